#pragma once

#include "platform/ui/forms.h"
#include "platform/os/xmldoc.h"
#include "tables/pargen_file.h"
#include "tables/pargen_layout.h"

#include <map>

class TLabel;
class TEdit;
class TComboBox;
class TCheckBox;
class TGroupBox;
class TPanel;
class TLbButton;

// "Set Communication": the general parameters of the open project, saved as
// "ParGen.xml". One instance lives for the whole run; every opening reloads
// the file. Controls carry the names the file's element table uses, so the
// codec and the checks reach them by name.
class TFParGen : public TForm, public TParGen_Controls
{
public:
    explicit TFParGen(TComponent *AOwner, int AType);
    ~TFParGen() override;
    LW_CLASSNAME(TFParGen)

    const int Type;
    bool Is_Change = false;
    TXMLDocument *XML1;
    TParGen_Collapse_State Collapse_State;

    // The controls by name (groups, labels, value controls, buttons).
    TControl *Control(const QString &Name) const;
    TEdit *Edit(const QString &Name) const;
    TComboBox *Combo(const QString &Name) const;
    TCheckBox *Check(const QString &Name) const;
    TGroupBox *Group(const QString &Name) const;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormActivate(TObject *Sender);
    void Btn_OK_Click(TObject *Sender);
    void Btn_Cancel_Click(TObject *Sender);
    void On_Change(TObject *Sender);
    void On_Click(TObject *Sender);
    void KeyPress_Octet(TObject *Sender, char16_t &Key);
    void Btn_GB_Collapse(TObject *Sender);
    void Btn_GB_Expande(TObject *Sender);
    int Used_Bytes_Configuration();
    bool Controllo_Dati();
    void RePosition_Objects();
    void Collapse_Expand_Creation();
    void Set_Lang();

    // TParGen_Controls over the dialog's controls.
    QString Text(const QString &Control) const override;
    void Set_Text(const QString &Control, const QString &Value) override;
    bool Checked(const QString &Control) const override;
    void Set_Checked(const QString &Control, bool Value) override;
    int Item_Index(const QString &Control) const override;
    void Set_Item_Index(const QString &Control, int Index) override;

protected:
    void DoClose(TCloseAction &Action) override;

private:
    void Build();
    void Fit_Description();
    TGroupBox *Add_Group(const QString &Name, int Height);
    TLabel *Add_Label(TWinControl *Parent, const QString &Name, const QString &Text, int Left, int Top);
    TEdit *Add_Edit(TGroupBox *G, const QString &Name, int Left, int Top, int Width, int MaxLength = 0);
    TComboBox *Add_Combo(TGroupBox *G, const QString &Name, int Left, int Top, int Width);
    TCheckBox *Add_Check(TGroupBox *G, const QString &Name, const QString &Text, int Left, int Top, int Width = 200);
    void Add_Address(TGroupBox *G, const QString &Label_Prefix, const QStringList &Labels, const QString &Gat_Box,
                     const std::function<QString(const char *, int)> &Edit_Name, int Top);
    void Field_Past_Label(const QString &Field, int By);
    void Add_Row(TGroupBox *G, const QString &Label, const QString &Label_Text, const QString &Value, int Top,
                 bool Combo, int Width = 130, int MaxLength = 0);
    void Apply_Layout(const TParGen_Layout &L);
    void Load_File();
    bool m_loading = false;
    bool m_unreadable = false; // the file on disk could not be read at the last opening
    std::map<QString, TControl *> m_controls;
    std::map<TControl *, QString> m_button_group; // collapse/expand button -> its group
    std::vector<TControl *> m_cut_rows;           // rows hidden where their group's height ends
};

// The dialog for the build's converter type, created at start-up.
extern TFParGen *FParGen;
