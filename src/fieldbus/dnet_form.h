#pragma once

// The DeviceNet network of converter type 10: up to 64 slaves, each with its
// address (0-63), its numbers of input and output bytes and a mnemonic, in
// "DNETM_Net.xml". The offset form takes its slaves from this file by
// position; addresses may repeat.

#include "tables/access_form.h"

class TFDNet : public TAccess_Form
{
public:
    explicit TFDNet(TComponent *AOwner);
    ~TFDNet() override;
    LW_CLASSNAME(TFDNet)

    ZAzoRadoroDero *LSG = nullptr;

    static constexpr int Slaves_Max = 64;
    static constexpr int Col_ID = 1, Col_NB_IN = 2, Col_NB_OUT = 3, Col_Mnemonic = 4;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
};

extern TFDNet *FDNet;
