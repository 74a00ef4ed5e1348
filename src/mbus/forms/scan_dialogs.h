#pragma once

// The three small dialogs of the scan form: the AES key of an encrypted
// wireless meter, the start Modbus register of a result added to an existing
// network file, and the Modbus start address of every scanned meter. Each
// checks its input on OK and stays open until it is right; Cancel checks
// nothing. The scan form reads their fields after they close.

#include "platform/ui/forms.h"

#include <QString>
#include <cstdint>
#include <vector>

class TLabel;
class TEdit;
class TPanel;
class TCheckBox;
class TLbButton;
class ZAzoRadoroDero;

class TFInsertKeyWireless : public TForm
{
public:
    explicit TFInsertKeyWireless(TComponent *AOwner);
    ~TFInsertKeyWireless() override;
    LW_CLASSNAME(TFInsertKeyWireless)

    TLabel *L_InsKey;
    TEdit *E_Key;
    TLbButton *Btn_OK;
    TLbButton *Btn_Cancel;

    void FormCreate(TObject *Sender);
    // Every character a digit or an upper-case letter A-F.
    static bool Check_Data(const QString &Key);
    void Btn_OKClick(TObject *Sender);

protected:
    // Texts are taken when the dialog is made, not on a language change.
    void Set_Lang();
};

class TFScanModbusStart : public TForm
{
public:
    explicit TFScanModbusStart(TComponent *AOwner);
    ~TFScanModbusStart() override;
    LW_CLASSNAME(TFScanModbusStart)

    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TLabel *L_StartModAdd;
    TEdit *E_StartModAdd;
    TLbButton *Btn_OK;
    TLbButton *Btn_Cancel;
    // The register accepted by the last OK (1-65535).
    int32_t StartModAdd = 0;

    void FormCreate(TObject *Sender);
    void Btn_OKClick(TObject *Sender);

protected:
    void Set_Lang();
};

class TFModbusStartAdd_SD : public TForm
{
public:
    explicit TFModbusStartAdd_SD(TComponent *AOwner);
    ~TFModbusStartAdd_SD() override;
    LW_CLASSNAME(TFModbusStartAdd_SD)

    TPanel *P_Title;
    TLabel *L_SW_Code;
    TLabel *L_SW_Desc;
    TCheckBox *CB_En_NodeState;
    TCheckBox *CB_En_IndNum;
    ZAzoRadoroDero *sga;
    TLbButton *Btn_OK;
    TLbButton *Btn_Cancel;

    void FormCreate(TObject *Sender);
    // The rows from 1 down, stopping at the first error with its message.
    bool Check_Data();
    void Btn_OKClick(TObject *Sender);
    // One row per meter: its name in column 0 and "1" in column 1.
    void Fill(const QStringList &Meters);
    // Column 1 of every data row read as an integer, 1 when not a number.
    std::vector<int32_t> Start_Addresses();
    // The meters of the last Fill.
    int Data_Rows() const;

protected:
    void Set_Lang();

private:
    int m_meters = 0;
};

extern TFInsertKeyWireless *FInsertKeyWireless;
extern TFScanModbusStart *FScanModbusStart;
extern TFModbusStartAdd_SD *FModbusStartAdd_SD;
