#pragma once

// The request tables of the Modbus master models: "Set Modbus Access".
// Two grids, the requests by which the converter reads coils, inputs and
// registers of its slaves into the input exchange area ("Modbus Read") and
// writes coils and holding registers from the output area ("Modbus Write");
// each row one request: slave, object type, address, number of points, poll
// time, error limit, place in the exchange area (byte Position, Start Bit),
// the value conversion and a mnemonic.
//
//   TFSetAccess     type 0, Modbus RTU master: "ModbusM_SetAccess.xml",
//                   slaves 1 .. 247;
//   TFSetAccessTCP  type 3, Modbus TCP master: "ModbusTCPM_SetAccess.xml",
//                   each row first names its slave's IP address and port,
//                   unit identifiers 0 .. 255.
//
// File: root "BACnet_to_Modbus", lists "Modbus_Read" then "Modbus_Write",
// one attribute per column; the key is the first data column.

#include "tables/access_form.h"

class ZAzoRadoroDero;

// The part both request forms share: the two grids, their columns (the TCP
// form's shifted by the address and port), the exchange size and the checks.
class TModbus_Access_Base : public TAccess_Form
{
public:
    const bool TCP;
    ZAzoRadoroDero *ACG_Modbus_Read = nullptr;
    ZAzoRadoroDero *ACG_Modbus_Write = nullptr;
    TLoomTabSheet *TS_Modbus_Read = nullptr;
    TLoomTabSheet *TS_Modbus_Write = nullptr;
    int NByte_IN = 1439;
    int NByte_OUT = 1439;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    bool Controllo_dati() override;

    // Real column indexes of a grid (Write: the write grid).
    int Col_Slave_ID() const { return 1 + Shift(); }
    int Col_Type() const { return 2 + Shift(); }
    int Col_Address() const { return 3 + Shift(); }
    int Col_NPoint() const { return 4 + Shift(); }
    int Col_Poll_Time() const { return 5 + Shift(); }
    int Col_Max_Error(bool Write) const { return 6 + Shift() + Write; }
    int Col_Position(bool Write) const { return 7 + Shift() + Write; }
    int Col_Bit(bool Write) const { return 8 + Shift() + Write; }
    int Col_Float_Conv(bool Write) const { return 9 + Shift() + Write; }
    int Col_Endian(bool Write) const { return 10 + Shift() + Write; }
    int Col_Operation(bool Write) const { return 11 + Shift() + Write; }

    // A bit request (coils, inputs): its span counts bits from its Start Bit;
    // any other Type is a register request, two bytes a point.
    static bool Is_Bit_Request(const QString &Type, bool Write);

protected:
    TModbus_Access_Base(TComponent *AOwner, bool ATCP);
    int Shift() const { return TCP ? 2 : 0; }
    // Captions from text First on (form, L_SW_Desc, the four buttons, the two
    // pages) and the header texts of the read and write grids, column 0 on.
    void Apply_Texts(int First, const std::vector<int> &Read_Headers, const std::vector<int> &Write_Headers);

private:
    QString Check_Row(const TAccess_Table &T, int Row, bool Write, int &Prefix) const;
};

class TFSetAccess : public TModbus_Access_Base
{
public:
    explicit TFSetAccess(TComponent *AOwner);
    ~TFSetAccess() override;
    LW_CLASSNAME(TFSetAccess)
    void Set_Lang() override;
};

class TFSetAccessTCP : public TModbus_Access_Base
{
public:
    explicit TFSetAccessTCP(TComponent *AOwner);
    ~TFSetAccessTCP() override;
    LW_CLASSNAME(TFSetAccessTCP)
    void Set_Lang() override;
};

// The forms of the build's converter type, created at start-up.
extern TFSetAccess *FSetAccess;
extern TFSetAccessTCP *FSetAccessTCP;
