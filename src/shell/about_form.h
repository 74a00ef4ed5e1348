#pragma once
#include "platform/ui/forms.h"
#include "core/shared_state.h"

class TImage;
class TLbButton;
class TLabel;

// The About dialog: the model's title, software code and version and the
// manual's code, in fixed English; the maker's logo and web address open the
// product page (the partner-branded model shows the partner's logo and no link).
class TFAbout : public TForm
{
public:
    explicit TFAbout(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TFAbout)

    TImage *Image2, *I_Tarvel;
    TLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label8, *Label9, *Label10, *Label12;
    TLbButton *LbButton1;
    int Type = Converter_Type; // the build's model; tests set others

    void FormShow();
    void Label4Click();

protected:
    void DoShow() override;
};

inline constexpr int About_Client_Width = 406;
inline constexpr int About_Client_Height = 148;
