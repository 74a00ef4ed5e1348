#pragma once

// The file-name dialog of the PROFINET GSDML export: the name is the model's
// fixed part, a part the engineer types and the date, side by side as they
// make the name. OK composes Name_File_XML and rejects nothing.

#include "platform/ui/forms.h"

#include <QString>

class TLabel;
class TEdit;
class TLbButton;

class TFProfinetFileName : public TForm
{
public:
    explicit TFProfinetFileName(TComponent *AOwner = nullptr);
    ~TFProfinetFileName() override;
    LW_CLASSNAME(TFProfinetFileName)

    QString Name_File_XML; // the composed name after OK

    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *L_XML_Fix1 = nullptr;
    TEdit *E_XML_User = nullptr; // keeps its text between showings
    TLabel *L_XML_Fix2 = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;

    void Set_Lang();
    void Btn_OKClick(TObject *Sender);

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
};

extern TFProfinetFileName *FProfinetFileName;
