// fuzz-lib: lw_shell
// fuzz-seconds: 5
// The version service's answer comes from the network: any Content-Type and
// body decode to text, and reading that text against the built-in version
// never calls an answer newer unless it names a larger number. Input: the
// Content-Type header, a line feed, then the body.
#include "platform/os/http.h"
#include "platform/rtl/sysutils.h"
#include "shell/version_check.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray in(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const qsizetype nl = in.indexOf('\n');
    const QByteArray type = nl < 0 ? QByteArray() : in.left(nl);
    const QByteArray body = nl < 0 ? in : in.mid(nl + 1);
    const QString answer = HTTP_Decode_Body(body, type);
    static const QString built_in[] = {QStringLiteral("1.207"), QStringLiteral("VER. 2.010"), QStringLiteral("0.000")};
    for (const QString &v : built_in) {
        const bool newer = Is_Newer_Version(v, answer);
        if (newer && Conv_Version(Trim(answer)) <= Conv_Version(v))
            std::abort();
        if (Is_Newer_Version(Trim(answer), answer))
            std::abort(); // no version is newer than itself
    }
    return 0;
}
