#pragma once

#include "platform/ui/forms.h"

class TLabel;
class TEdit;
class TComboBox;
class TPanel;
class TShape;
class TLbButton;

// The BACnet engineering-unit picker. Callers write the current code into
// E_Selected_EU and "-> " + Desc_Unit into Label5, show the dialog, and on OK
// take E_Selected_EU's text back unchanged. The chosen category is kept
// between openings.
class TFBACnet_Eng_Unit : public TForm
{
public:
    explicit TFBACnet_Eng_Unit(TComponent *AOwner);
    ~TFBACnet_Eng_Unit() override;
    LW_CLASSNAME(TFBACnet_Eng_Unit)

    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TLabel *Label1;
    TEdit *E_Selected_EU;
    TLabel *Label5;
    TShape *Shape1;
    TShape *Shape2;
    TLabel *Label2;
    TLabel *Label3;
    TComboBox *CB_Select_Type;
    TLabel *Label4;
    TComboBox *CB_Select_Unit;
    TLbButton *Btn_Select_Eng_Unit;
    TPanel *P_Button;
    TLbButton *Btn_OK;
    TLbButton *Btn_Cancel;

    static QString Desc_Unit(int Num_Unit);

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void CB_Select_TypeSelect(TObject *Sender);
    void Btn_Select_Eng_UnitClick(TObject *Sender);
    void Set_Lang();

    // The caller's side of the protocol: Prepare writes the code text and its
    // name; Pick also shows the dialog and returns true with the new text
    // when the user confirms (any other close leaves Code_Text as it was).
    void Prepare(const QString &Code_Text);
    bool Pick(QString &Code_Text);
};

extern TFBACnet_Eng_Unit *FBACnet_Eng_Unit;
