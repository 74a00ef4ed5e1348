#include "shell/options_model.h"

#include "platform/rtl/fileutils.h"
#include "core/language.h"

TConnectionEnabling Update_CheckBox(bool En_Con_Checked, bool Update_Checked)
{
    TConnectionEnabling E;
    E.Update_Enabled = En_Con_Checked;
    E.Check_Update_Enabled = E.Update_Enabled && Update_Checked;
    return E;
}

bool Shows_Connection_Options(int Type)
{
    return Type <= 2000;
}

void TSoftOptionsModel::Show()
{
    Language_In_Use = Language_Name;
    Create_Lang_List();
    En_Con_Checked = enable_internet;
    Update_Checked = enable_update;
    Jump_Table_Checked = enable_jump_field_tables;
    DoubleClick_Auto_Size_Checked = Double_Click_Auto_Size;
}

void TSoftOptionsModel::Create_Lang_List()
{
    // Plain writable files only: a read-only file, a link or a folder named
    // "*.lng" is not a language to offer.
    SL_Languages = Language_Dir.isEmpty()
                       ? QStringList()
                       : ListFiles(Language_Dir, QStringLiteral("*.lng"), flPlainFilesOnly | flExcludeReadOnly);
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TSoftOptionsModel::Update_Lang_Page(int Num_Page)
{
    const int Count = int(SL_Languages.size());
    const int Pages = Page_Count();
    Sel_Lang_Caption = Lang(42) + Language_In_Use;
    // With no language there is still the one (empty) page to show.
    Page_Caption = Lang(43) + QString::number(Num_Page) + Lang(44) + QString::number(qMax(Pages, 1));
    Prev_Visible = Num_Page > 1;
    Next_Visible = Num_Page < Pages;

    const int K = qBound(0, Count - 6 * (Num_Page - 1), Language_Slot_Count);
    for (int J = 0; J < Language_Slot_Count; ++J) {
        TLanguageSlot &S = Slots[J];
        S = TLanguageSlot();
        if (J >= K)
            continue;
        S.Visible = true;
        S.Name = SL_Languages.at(6 * (Num_Page - 1) + J).chopped(4);
        const QString Own = Join_Path(Language_Dir, S.Name + QStringLiteral(".bmp"));
        const QString Default = Join_Path(Language_Dir, QStringLiteral("DefaultFlag.bmp"));
        if (FileExists(Own))
            S.Picture = Own;
        else if (FileExists(Default))
            S.Picture = Default;
    }
}

void TSoftOptionsModel::Next_Page()
{
    if (Page_Count() >= Show_Page + 1)
        ++Show_Page;
    Update_Lang_Page(Show_Page);
}

void TSoftOptionsModel::Previous_Page()
{
    if (Show_Page - 1 > 0)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

bool TSoftOptionsModel::Lang_Click(int Slot)
{
    if (Slot < 1 || Slot > Language_Slot_Count || !Slots[Slot - 1].Visible)
        return false;
    const int Index = 6 * Show_Page - 7 + Slot;
    if (Index < 0 || Index >= SL_Languages.size())
        return false;
    const QString New_Name = SL_Languages.at(Index).chopped(4);
    const QString Question = Lang(54) + Language_In_Use + Lang(55) + New_Name + Lang(56);
    if (!Confirm || !Confirm(Question))
        return false;

    Language_In_Use = New_Name;
    // Load the new texts without changing the language of the next start:
    // only OK does that.
    const QString Remembered = Language_Name;
    Language_Name = New_Name;
    QString Failure;
    const bool Loaded = Load_Language(&Failure);
    Language_Name = Remembered;
    // The built-in texts are in place then; the user is told why.
    if (!Loaded && Report_Error)
        Report_Error(Lang(Text_Language_Unreadable) + Failure);

    if (Change_Language)
        Change_Language();
    // Change_Language makes the dialog apply its fixed captions, which name
    // page 1 of 1; show the page that is really shown, in the new texts.
    Update_Lang_Page(Show_Page);
    return true;
}

void TSoftOptionsModel::Apply_OK()
{
    Language_Name = Language_In_Use;
    enable_internet = En_Con_Checked;
    enable_update = Update_Checked;
    enable_jump_field_tables = Jump_Table_Checked;
    Double_Click_Auto_Size = DoubleClick_Auto_Size_Checked;
}
