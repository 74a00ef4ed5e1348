#pragma once

#include "platform/ui/forms.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>

class TLabel;
class TEdit;
class TListBox;
class TLbButton;

// The new-project dialog. In its second mode (Type_Form 1) it names a new
// M-Bus device template for the template editor, which sets the mode before
// showing it, puts it back afterwards and reads Template_Name on OK.
class TFNew_Project : public TForm
{
public:
    explicit TFNew_Project(TComponent *AOwner = nullptr);
    ~TFNew_Project() override;
    LW_CLASSNAME(TFNew_Project)

    int Type_Form = 0;     // 0 new project, 1 new template
    QString Template_Name; // template mode: the full path chosen

    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *Label1 = nullptr;
    TEdit *E_New_Proj = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;

    void Set_Lang();
    void Btn_OKClick(TObject *Sender);

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    int m_type = Converter_Type;
};

// The open-project dialog: the project folders in a list, the open project
// selected.
class TFOpenConf : public TForm
{
public:
    explicit TFOpenConf(TComponent *AOwner = nullptr);
    ~TFOpenConf() override;
    LW_CLASSNAME(TFOpenConf)

    QStringList SL;   // the project folder names, rebuilt at each showing
    QString Name_Conf; // the name chosen

    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *Label1 = nullptr;
    TListBox *ListBox1 = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;

    void Set_Lang();

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void ListBox1Click(TObject *Sender);
};

extern TFNew_Project *FNew_Project;
extern TFOpenConf *FOpenConf;

// The template editor's question for the name of a new template: the
// new-project dialog in its template mode. True with the full path on OK.
bool Ask_New_Template_Name(QString &Template_Name);

