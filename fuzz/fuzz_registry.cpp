// fuzz-lib: lw_rtl
// The per-user store is a file in the user's configuration folder that the
// user may edit: any bytes as the store let every key and value be read (a
// value of another type is an error, never a crash), and a value written
// into such a store reads back as written.
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/strings.h"

#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Reads the values of Key and walks its sub-keys, at most Budget keys in all.
void Walk(const QString &Key, int Depth, int &Budget)
{
    if (--Budget < 0 || Depth > 8)
        return;
    TRegistry r(KEY_READ);
    if (!r.OpenKeyReadOnly(Key))
        return;
    TStringList names;
    r.GetValueNames(&names);
    for (int i = 0; i < names.Count() && i < 64; ++i) {
        const QString n = names[i];
        if (!r.ValueExists(n))
            std::abort(); // a listed value exists
        try {
            if (r.GetDataType(n) == rdInteger)
                (void)r.ReadInteger(n);
            else
                (void)r.ReadString(n);
        } catch (const ERegistryException &) {
        }
    }
    TStringList keys;
    r.GetKeyNames(&keys);
    for (int i = 0; i < keys.Count(); ++i)
        Walk(Key + u'\\' + keys[i], Depth + 1, Budget);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString store = Fuzz_Scratch_Dir() + QStringLiteral("/registry.ini");
    TRegistry::SetUserStoreFile(store);
    Put_Fuzz_File(store, QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    int budget = 256;
    Walk(QStringLiteral("\\"), 0, budget);

    TRegistry w;
    if (!w.OpenKey(QStringLiteral("\\Software\\Loomwright\\Fuzz"), true))
        std::abort();
    const QString text = QStringLiteral(" two\r\nlines \\ \"quoted\" ");
    w.WriteString(QStringLiteral("Text"), text);
    w.WriteInteger(QStringLiteral("Number"), -42);
    TRegistry r(KEY_READ);
    if (!r.OpenKeyReadOnly(QStringLiteral("\\Software\\Loomwright\\Fuzz")) || r.ReadString(QStringLiteral("Text")) != text ||
        r.ReadInteger(QStringLiteral("Number")) != -42)
        std::abort();
    return 0;
}
