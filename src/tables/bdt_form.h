#pragma once

// The BACnet/IP broadcast distribution table: "Set BDT Access" of the models
// that have one. Up to ten peers (BBMDs), each with an enable flag, IP
// address, subnet mask, UDP port and a description. One grid; the only table
// form with copy and paste row buttons, Enter to the next cell, column sizing
// on a header double click and hints on the headers.
//
// File "BACnet_BDT.xml": root "BACnet_BDT", the "row" elements directly under
// it, attributes "Enable", "IP_Address", "SubNet_Mask", "Port", "Mnemonic",
// every one optional ("Enable" defaults to "Y"). The key is the IP address.

#include "tables/access_form.h"

#include <memory>

class ZAzoRadoroDero;
class TStringList;

class TFBACnet_BDT : public TAccess_Form
{
public:
    TFBACnet_BDT(TComponent *AOwner, int AType);
    ~TFBACnet_BDT() override;
    LW_CLASSNAME(TFBACnet_BDT)

    ZAzoRadoroDero *ACG = nullptr;
    std::unique_ptr<TStringList> Hint_BDT; // the hints of the headers of columns 1 .. 5

    static constexpr int Col_Enable = 1, Col_IP_Address = 2, Col_SubNet_Mask = 3, Col_Port = 4, Col_Mnemonic = 5;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    void Btn_OKClick(TObject *Sender) { bitbtn1Click(Sender); }
    void Btn_DelRowClick(TObject *Sender) { Btn_DelRow_Click(Sender); }
    void ACGKeyPress(TObject *Sender, char16_t &Key);
    void ACGDblClickCell(TObject *Sender, int ARow, int ACol);
    void ACGGridHint(TObject *Sender, int ARow, int ACol, QString &hintstr);
};

extern TFBACnet_BDT *FBACnet_BDT;
