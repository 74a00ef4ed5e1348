#pragma once

// The default levels of the DMX model's channels (type 18): one row per
// channel of the universe, as many as "DMX_Num_Channels" of the general
// parameters says, each with its level 0..255 and a mnemonic. No row
// commands: the rows are the channels. File "DMX_Default_Values.xml": root
// "DMX_Default_Values", one "Row" element per channel, every channel saved.

#include "tables/access_form.h"

class TFDMXDefVal : public TAccess_Form
{
public:
    explicit TFDMXDefVal(TComponent *AOwner);
    ~TFDMXDefVal() override;
    LW_CLASSNAME(TFDMXDefVal)

    static constexpr int Channels_Max = 512;
    static constexpr int Col_Default_Value = 1, Col_Mnemonic = 2;

    ZAzoRadoroDero *ACG_DMX_Def_Val = nullptr;
    int Channels = Channels_Max; // of the last showing

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang() override;
    bool Controllo_dati() override;
    void Btn_OKClick(TObject *Sender) { bitbtn1Click(Sender); }

    // "DMX_Num_Channels" of the project's general parameters; 512 when the
    // file, the setting or a number from 24 to 512 is not there.
    static int Channel_Count();
};

extern TFDMXDefVal *FDMXDefVal;
