#pragma once

// The template editor of the template-based M-Bus models: two grids, one of
// the BACnet objects a meter publishes and one of the M-Bus requests sent to
// it, checked and written as a new template file of the template folder. It
// always opens empty and never changes an existing template.

#include "mbus/template_file.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TLabel;
class TPanel;
class TLbButton;
class TLoomPageControl;
class TLoomTabSheet;
class TOpenDialog;
class ZAzoRadoroDero;

class TFTemplate_Creation : public TForm
{
public:
    explicit TFTemplate_Creation(TComponent *AOwner = nullptr);
    ~TFTemplate_Creation() override;
    LW_CLASSNAME(TFTemplate_Creation)

    static constexpr int Data_Rows = 2000;

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLoomPageControl *PageControl1 = nullptr;
    TLoomTabSheet *TS_BACnet_Objects = nullptr;
    TLoomTabSheet *TS_MBus_Requests = nullptr;
    ZAzoRadoroDero *ACG_BACnet = nullptr;
    ZAzoRadoroDero *ACG_MBus = nullptr;
    TPanel *P_Button = nullptr;
    TLbButton *Btn_Create_Template = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TLbButton *Btn_DelRow = nullptr;
    TLbButton *Btn_InsRow = nullptr;
    TLbButton *Btn_CopyRow = nullptr;
    TLbButton *Btn_PasteRow = nullptr;
    TLbButton *Btn_Import = nullptr;
    TLbButton *Btn_Erase = nullptr;
    TOpenDialog *OD_CSV = nullptr;

    std::vector<TStruct_BACnet> List_BACnet;
    std::vector<TStruct_MBus> List_MBus;
    QStringList Hint_BACnet; // headers of columns 1-12
    QStringList Hint_MBus;   // headers of columns 0-7
    bool Do_Copy_BACnet = false;
    bool Do_Copy_MBus = false;

    // The name dialog in its template mode: true with the full path of the
    // new template when the user named one. The shell sets it.
    std::function<bool(QString &Template_Name)> Ask_Template_Name;

    void Set_Lang();
    bool Controllo_dati();
    void Create_Template_XML_File(const QString &Path);
    void Import_CSV(ZAzoRadoroDero *Grid, const QString &File_Name, int Start_Col);
    void Erase_Table(ZAzoRadoroDero *Grid);
    void Delete_Lists();

    void Btn_Create_TemplateClick(TObject *Sender);
    void Btn_DelRowClick(TObject *Sender);
    void Btn_InsRowClick(TObject *Sender);
    void Btn_CopyRowClick(TObject *Sender);
    void Btn_PasteRowClick(TObject *Sender);
    void Btn_ImportClick(TObject *Sender);
    void Btn_EraseClick(TObject *Sender);

    // The grid of the page shown.
    ZAzoRadoroDero *Active_Grid() const;

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void ACG_ClickCell(TObject *Sender, int ARow, int ACol);
    void ACG_DblClickCell(TObject *Sender, int ARow, int ACol);
    void ACG_KeyPress(TObject *Sender, char16_t &Key);
    void ACG_GridHint(TObject *Sender, int ARow, int ACol, QString &Hint);
    bool Row_Error(ZAzoRadoroDero *Grid, int Prefix_Text, int Row, int Reason);
    // Rows from 1 up to the first whose column 1 is blank.
    static int Used_Rows(ZAzoRadoroDero *Grid);
    static QStringList Row_Cells(ZAzoRadoroDero *Grid, int Row);
};

extern TFTemplate_Creation *FTemplate_Creation;
