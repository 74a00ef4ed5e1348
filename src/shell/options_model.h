#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The state behind the options dialog TFSoftOptions: the language pages with
// their six slots, the language choice, the connection check boxes and what
// OK stores. The dialog binds its controls to this state and calls these
// operations from its handlers; the state itself shows nothing.

inline constexpr int Language_Slot_Count = 6;

struct TLanguageSlot
{
    bool Visible = false;   // picture and label of the slot
    QString Name;           // language name (file name without ".lng")
    QString Picture;        // flag picture to load; empty: the picture is hidden
};

// Enabling of the connection page's controls (Update_CheckBox). Checked
// states are never changed by it.
struct TConnectionEnabling
{
    bool Update_Enabled = false;        // CB_Update
    bool Check_Update_Enabled = false;  // Btn_Check_Update
};
TConnectionEnabling Update_CheckBox(bool En_Con_Checked, bool Update_Checked);

// Whether the connection page is offered for a type (hidden for 2016).
bool Shows_Connection_Options(int Type = Converter_Type);

class TSoftOptionsModel
{
public:
    // The language files found (file names with ".lng"), sorted without regard to case.
    QStringList SL_Languages;
    // The language page shown, from 1.
    int Show_Page = 1;
    // The language chosen in the dialog; becomes Language_Name on OK.
    QString Language_In_Use;

    // The four check boxes.
    bool En_Con_Checked = false;
    bool Update_Checked = false;
    bool Jump_Table_Checked = false;
    bool DoubleClick_Auto_Size_Checked = false;

    // The language page as Update_Lang_Page left it.
    std::array<TLanguageSlot, Language_Slot_Count> Slots;
    bool Prev_Visible = false;
    bool Next_Visible = false;
    QString Sel_Lang_Caption;   // L_Sel_Lang: text 42 + Language_In_Use
    QString Page_Caption;       // L_Page_Lang: text 43 + page + text 44 + pages

    // Asks the user to confirm the language change (a Yes/No box with the
    // given text); true for Yes. Without it every change is refused.
    std::function<bool(const QString &Question)> Confirm;
    // Makes every form apply the texts now in Language_List
    // (TFLoomwrightFirmWare.Change_Language).
    std::function<void()> Change_Language;
    // Shows an error (a language file that cannot be read).
    std::function<void(const QString &Text)> Report_Error;

    // FormShow: Language_In_Use from Language_Name, the language list from
    // Language_Dir and the check boxes from the four flags.
    void Show();
    // Lists the ".lng" files of Language_Dir and shows page 1.
    void Create_Lang_List();
    int Page_Count() const { return int((SL_Languages.size() + 5) / 6); }
    void Update_Lang_Page(int Num_Page);
    // The paging buttons (Btn_NextClick): a step beyond the first or last
    // page is ignored.
    void Next_Page();
    void Previous_Page();
    // A click on the picture or label of slot 1-6 (LangClick). Returns true
    // when the texts changed. A slot that holds no language is ignored.
    bool Lang_Click(int Slot);

    // OK: Language_Name and the four flags from the dialog. The caller then
    // saves the settings and sets the update timer from the flags.
    void Apply_OK();
    // Cancel changes nothing; a language chosen already stays in use.
};
