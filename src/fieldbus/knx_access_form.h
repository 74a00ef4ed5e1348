#pragma once

// The KNX telegram table of the BACnet/KNX models (types 16 and 2016): 512
// rows, each one telegram the converter exchanges: its source and
// destination address, APCI, priority, data format, when it is sent and
// where its value lies in the 1439-byte exchange area. File
// "KNX_SetAccess.xml": root "BACnet_to_KNX", the list "KNX_in_Read" always
// empty, the rows in "KNX_in_Write"; the key is the source address.

#include "tables/access_form.h"

class TFKNXAccess : public TAccess_Form
{
public:
    TFKNXAccess(TComponent *AOwner, int AType);
    ~TFKNXAccess() override;
    LW_CLASSNAME(TFKNXAccess)

    static constexpr int Rows_Max = 512;
    static constexpr int Area_Bytes = 1439;

    static constexpr int Col_Enable = 1, Col_Source = 2, Col_Dest = 3, Col_APCI = 4, Col_Priority = 5, Col_Format = 6,
                         Col_Factor = 7, Col_Extended = 8, Col_ReTest = 9, Col_On_Command = 10, Col_On_Change = 11,
                         Col_On_Timer = 12, Col_Poll_Time = 13, Col_Position = 14, Col_Bit_Mode = 15,
                         Col_Length = 16, Col_TimeOut = 17, Col_Mnemonic = 18;

    ZAzoRadoroDero *ACG_KNX_in_Write = nullptr;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    void ACG_KNX_in_WriteClickCell(TObject *Sender, int ARow, int ACol);
};

extern TFKNXAccess *FKNXAccess;
