#pragma once

#include "platform/ui/forms.h"

#include <functional>

class TLabel;
class TEdit;
class TPanel;
class TRadioButton;
class TLbButton;

// The identity of a pasted node: the primary or secondary address of a wired
// node (Form_Type 1), or the radio address of a wireless one (any other
// value). The caller fills the fields before showing and reads them after
// OK; the dialog keeps its texts from one use to the next.
class TFNewIDNode : public TForm
{
public:
    explicit TFNewIDNode(TComponent *AOwner);
    ~TFNewIDNode() override;
    LW_CLASSNAME(TFNewIDNode)

    int Form_Type = 1;

    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TLabel *Label1;
    TRadioButton *RB_ID_Primary;
    TRadioButton *RB_ID_Secondary;
    TEdit *E_New_Node_ID_Pri;
    TEdit *E_New_Node_ID_Sec;
    TLabel *L_wMBus_Add;
    TEdit *E_wMBus_Add;
    TLbButton *LbButton2; // OK
    TLbButton *LbButton1; // Cancel

    // Whether a node of the network already has this identifier of this kind
    // (0 primary, 1 secondary): the network editor's check.
    std::function<bool(int Identifier, int Kind)> Check_Node_ID2;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void LbButton2Click(TObject *Sender);
    void Set_Lang();
};

extern TFNewIDNode *FNewIDNode;
