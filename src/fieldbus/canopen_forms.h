#pragma once

// The CANopen tables of converter type 8, on the access-table form pattern:
// the objects the converter serves by SDO ("SDO_Server_CANopen.xml", 500 read
// and 500 write objects), the objects it reads from and writes into other
// nodes ("SDO_Client_CANopen.xml", 256 requests per list) and its receive and
// transmit PDOs ("PDO_CANopen.xml", 30 each). Each form shows its two lists
// on two pages; every number is read with the forms' integer reading
// (decimal, or hexadecimal after "$", "x", "X", "0x", "0X"), the reading the
// image builder and the EDS export use too.
//
// The position of a PDO in its list is its number in the EDS and in the
// image, so inserting or deleting a row renumbers the PDOs below it.

#include "tables/access_form.h"

// The converter whose tables these are.
inline constexpr int CANopen_Converter_Type = 8;

class TCANopen_Form : public TAccess_Form
{
public:
    LW_CLASSNAME(TCANopen_Form)

    ZAzoRadoroDero *sga = nullptr;
    ZAzoRadoroDero *sgb = nullptr;
    // The exchange-area bytes the byte addresses of the first and of the
    // second list may name; set at every showing.
    int PROFINET_NByte_IN = 0;
    int PROFINET_NByte_OUT = 0;
    static constexpr int Area_Bytes = 6000;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;

protected:
    struct TLayout
    {
        TProjectFileRole Role;
        int Client_Width;
        int Rows;              // data rows of each grid
        const char *Pages[2];  // the tab sheets
        const char *Lists[2];  // the file's lists
        int Texts;             // caption; then description, OK, Cancel, Delete, Insert, the two tabs
        int Error_Row;         // "Error row "
        int Delete_Row;        // "Are you sure to delete the Row number "
    };
    TCANopen_Form(TComponent *AOwner, const TLayout &Layout, std::vector<TAccess_Column> First,
                  std::vector<TAccess_Column> Second);

    // The cell as a number, -1 when it is not one.
    int Num(const TAccess_Table &T, int Col, int Row) const { return T.Cell_Int(Col, Row, -1); }
    static bool In(int V, int Lo, int Hi) { return V >= Lo && V <= Hi; }
    // The byte addresses in Col .. Col + Count - 1: the reason of the first
    // outside the exchange area (text First_Text + k for byte k + 1, followed
    // by the last byte's number), or an empty text.
    QString Address_Failure(const TAccess_Table &T, int Row, int Col, int Count, int First_Text, int Area) const;
    int Area_Of(const TAccess_Table &T) const { return &T == &Tables[0] ? PROFINET_NByte_IN : PROFINET_NByte_OUT; }

    const TLayout m_layout;
};

class TFSet_SDO_Server_Access : public TCANopen_Form
{
public:
    explicit TFSet_SDO_Server_Access(TComponent *AOwner);
    ~TFSet_SDO_Server_Access() override;
    LW_CLASSNAME(TFSet_SDO_Server_Access)

    static constexpr int Objects_Max = 500;
    static constexpr int Col_Index = 1, Col_SubIndex = 2, Col_NByte = 3, Col_Address_B1 = 4, Col_Mnemonic = 8;
    TLoomTabSheet *TS_SDO_Read = nullptr;
    TLoomTabSheet *TS_SDO_Write = nullptr;

    bool Controllo_dati() override;
};

class TFSet_SDO_Client_Access : public TCANopen_Form
{
public:
    explicit TFSet_SDO_Client_Access(TComponent *AOwner);
    ~TFSet_SDO_Client_Access() override;
    LW_CLASSNAME(TFSet_SDO_Client_Access)

    static constexpr int Requests_Max = 256;
    static constexpr int Col_Device_ID = 1, Col_Index = 2, Col_SubIndex = 3, Col_NByte = 4, Col_Poll_Time = 5;
    // The write list has "On Change" in column 6, so its addresses start one further.
    static constexpr int Col_On_Change = 6;
    static int Col_Address_B1(bool Write) { return Write ? 7 : 6; }
    TLoomTabSheet *TS_SDO_Read = nullptr;
    TLoomTabSheet *TS_SDO_Write = nullptr;

    bool Controllo_dati() override;
};

class TFSet_PDO_Access : public TCANopen_Form
{
public:
    explicit TFSet_PDO_Access(TComponent *AOwner);
    ~TFSet_PDO_Access() override;
    LW_CLASSNAME(TFSet_PDO_Access)

    static constexpr int PDO_Max = 30;
    static constexpr int Col_COB_ID = 1, Col_Dimension = 2, Col_Address_B1 = 3;
    // The receive PDOs' TimeOut, the transmit PDOs' Send Time.
    static constexpr int Col_Time = 11, Col_On_Change = 12;
    TLoomTabSheet *TS_Receive_PDO = nullptr;
    TLoomTabSheet *TS_Transmit_PDO = nullptr;

    bool Controllo_dati() override;
};

extern TFSet_SDO_Server_Access *FSet_SDO_Server_Access;
extern TFSet_SDO_Client_Access *FSet_SDO_Client_Access;
extern TFSet_PDO_Access *FSet_PDO_Access;
