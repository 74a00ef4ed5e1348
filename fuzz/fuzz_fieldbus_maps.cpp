// fuzz-lib: lw_fieldbus
// fuzz-seconds: 5
// Arbitrary bytes as one of the files the CAN byte maps and the DeviceNet
// offsets read (the first byte picks: the receive map, its frame file, the
// offsets, the network), loaded by the form as it opens: whatever the file
// holds, the form reports what it cannot take, never indexes outside the
// exchange area and never crashes or hangs; what OK then saves loads back
// whole and saves to the same bytes.
#include "core/language.h"
#include "core/shared_state.h"
#include "fieldbus/can_info_form.h"
#include "fieldbus/def_offset_form.h"
#include "platform/ui/dialogs.h"

#include "fuzz_app.h"
#include "fuzz_files.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

// Says Yes to every question and keeps what the boxes said.
struct TBoxes : TMessageBoxService
{
    QStringList Texts;
    int Show(const TMessageBoxRequest &r) override
    {
        Texts << r.Text;
        return r.Buttons.Contains(mbYes) ? mrYes : mrOk;
    }
};

QByteArray Read(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens Form, presses OK; when it saved, the saved file opens without a
// report of its own and saves to the same bytes.
template <class F> void Round_Trip(F &Form, TBoxes &Boxes, const QString &Saved_Path)
{
    Form.SetModalResult(mrNone);
    Form.FormShow(nullptr);
    Form.bitbtn1Click(nullptr);
    if (Form.ModalResult() != mrOk)
        return; // refused (a clash), nothing saved
    const QByteArray First = Read(Saved_Path);
    Boxes.Texts.clear();
    Form.FormShow(nullptr);
    // The other file may still be what the fuzzer wrote; the saved one reads whole.
    for (const QString &T : Boxes.Texts)
        if (T.startsWith(Lang(2590) + Saved_Path))
            std::abort();
    Form.bitbtn1Click(nullptr);
    if (Read(Saved_Path) != First)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_fieldbus_maps");
    static TBoxes Boxes;
    static TF_Rec_Info *Info = nullptr;
    static TFDefOffset *Offsets = nullptr;
    if (!Info) {
        Fill_Default_Language();
        Fill_Default_Language_2();
        Fill_Project_Files(Project_Files, Fuzz_Scratch_Dir(), 7);
        TProject_Files DNet;
        Fill_Project_Files(DNet, Fuzz_Scratch_Dir(), 10);
        Project_Files.File_DNETM_Net = DNet.File_DNETM_Net;
        Project_Files.File_DNETM_DefOff = DNet.File_DNETM_DefOff;
        SetMessageBoxService(&Boxes);
        Info = new TF_Rec_Info(nullptr);
        Offsets = new TFDefOffset(nullptr);
    }
    if (Size < 1 || Size > 64 * 1024)
        return 0;
    const QByteArray Bytes(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1));
    const QByteArray Frames = "<PROFINET_to_Receive_CAN><Receive_Frames>"
                              "<row Cob_Id=\"1\" Dimension=\"8\"/><row Cob_Id=\"2\" Dimension=\"2\"/>"
                              "<row Cob_Id=\"3\" Dimension=\"0\"/></Receive_Frames></PROFINET_to_Receive_CAN>";
    const QByteArray Net = "<DNET_Net><row ID=\"1\" NB_IN=\"2\" NB_OUT=\"3\"/><row ID=\"2\" NB_IN=\"0\" NB_OUT=\"1\"/></DNET_Net>";
    Boxes.Texts.clear();
    switch (Data[0] % 4) {
    case 0:
        Put_Fuzz_File(Project_Files.File_CAN_Rec_Frames, Frames);
        Put_Fuzz_File(Project_Files.File_CAN_Rec_Info, Bytes);
        Round_Trip(*Info, Boxes, Project_Files.File_CAN_Rec_Info);
        break;
    case 1:
        Put_Fuzz_File(Project_Files.File_CAN_Rec_Frames, Bytes);
        QFile::remove(Project_Files.File_CAN_Rec_Info);
        Round_Trip(*Info, Boxes, Project_Files.File_CAN_Rec_Info);
        break;
    case 2:
        Put_Fuzz_File(Project_Files.File_DNETM_Net, Net);
        Put_Fuzz_File(Project_Files.File_DNETM_DefOff, Bytes);
        Round_Trip(*Offsets, Boxes, Project_Files.File_DNETM_DefOff);
        break;
    default:
        // A network of many bytes would only be slow, not wrong.
        if (Bytes.size() > 2048)
            return 0;
        Put_Fuzz_File(Project_Files.File_DNETM_Net, Bytes);
        QFile::remove(Project_Files.File_DNETM_DefOff);
        Round_Trip(*Offsets, Boxes, Project_Files.File_DNETM_DefOff);
        break;
    }
    return 0;
}
