// fuzz-lib: lw_tables
// fuzz-seconds: 5
// Arbitrary bytes as the BACnet object file of type 19, loaded by its form as
// it opens: whatever the file holds, the form reports what it cannot take
// and never crashes or hangs; the table it then saves loads back whole (no
// unreadable file, no row left out) and saves to the same bytes.
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/dialogs.h"
#include "tables/bacnet_access_form.h"

#include "fuzz_app.h"
#include "fuzz_files.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

// Answers every box with its default button and keeps what it said.
struct TBoxes : TMessageBoxService
{
    QStringList Texts;
    int Show(const TMessageBoxRequest &r) override
    {
        Texts << r.Text;
        int i = 0;
        for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel})
            if (r.Buttons.Contains(b) && i++ == r.DefaultButton)
                return ButtonResult(b);
        return mrOk;
    }
};

struct TProbe : TFBACnetSetAccess_ModSlave
{
    TProbe() : TFBACnetSetAccess_ModSlave(nullptr, 19) {}
    using TAccess_Form::Save_Tables;
};

QByteArray Read(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_access_form");
    static TBoxes Boxes;
    static TProbe *F = [] {
        Fill_Default_Language();
        Fill_Default_Language_2();
        Fill_Project_Files(Project_Files, Fuzz_Scratch_Dir(), 19);
        SetMessageBoxService(&Boxes);
        return new TProbe;
    }();
    if (Size > 256 * 1024)
        return 0;
    const QString Path = F->File_Path();
    const QString Saved = Fuzz_Scratch_Dir() + QStringLiteral("/saved.xml");
    Put_Fuzz_File(Path, QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));

    Boxes.Texts.clear();
    F->FormShow(nullptr);
    F->Save_Tables(Saved);
    const QByteArray First = Read(Saved);

    // The saved table is the form's own file: it loads whole.
    Put_Fuzz_File(Path, First);
    Boxes.Texts.clear();
    F->FormShow(nullptr);
    for (const QString &T : Boxes.Texts)
        if (T.startsWith(Lang(2590)) || T.startsWith(Lang(2594)))
            std::abort();
    F->Save_Tables(Saved);
    if (Read(Saved) != First)
        std::abort();
    return 0;
}
