#include "shell/about_form.h"
#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/extctrls.h"
#include "shell/about_info.h"
#include "shell/version_check.h"
#include "shell/logos.h"
#include "platform/ui/labels.h"
#include "core/shared_state.h"

TFAbout::TFAbout(TComponent *AOwner) : TForm(AOwner)
{
    SetCaption(QStringLiteral("About..."));
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    EscapeCancels = true;
    SetColor(Form_Color);
    const TFormKit K(this);
    for (TImage **I : {&Image2, &I_Tarvel}) {
        *I = K.Make<TImage>(I == &Image2 ? "Image2" : "I_Tarvel", 32, 24, 81, 81);
        (*I)->SetStretch(true);
        (*I)->SetCursor(crHandPoint);
        (*I)->OnClick = [this](TObject *) { Label4Click(); };
    }
    Image2->Picture()->Assign(Maker_Logo(Image2->Width()).get());
    I_Tarvel->SetVisible(false);
    Label1 = K.Text("Label1", 128, 24, QStringLiteral("Software Loomwright "));
    Label2 = K.Text("Label2", 128, 39);
    Label2->Font()->SetStyle(TFontStyles(fsBold));
    Label6 = K.Text("Label6", 128, 62, QStringLiteral("Software Code : "));
    Label9 = K.Text("Label9", 240, 62);
    Label3 = K.Text("Label3", 128, 77, QStringLiteral("Version :"));
    Label10 = K.Text("Label10", 240, 77);
    Label8 = K.Text("Label8", 128, 93, QStringLiteral("Document Code :"));
    Label12 = K.Text("Label12", 240, 93);
    Label4 = K.Text("Label4", 297, 131, Maker_Web_Address());
    Label4->SetCursor(crHandPoint);
    Label4->Font()->SetColor(Link_Color);
    Label4->OnClick = [this](TObject *) { Label4Click(); };
    Label4->SetShowHint(true);
    LbButton1 = K.Make<TLbButton>("LbButton1", QStringLiteral("OK"), 32, 115, 81, 22);
    LbButton1->SetModalResult(mrOk);
    SetClientWidth(About_Client_Width);
    SetClientHeight(About_Client_Height);
}

void TFAbout::DoShow()
{
    FormShow();
    TForm::DoShow();
}

void TFAbout::FormShow()
{
    // The label names the site; its hint the page the click opens.
    Label4->SetHint(Product_Page_Link(Type));
    I_Tarvel->SetVisible(false);
    Image2->SetVisible(true);
    Label4->SetVisible(true);
    TAboutInfo Info;
    if (About_Info(Type, Info)) {
        Label2->SetCaption(Info.Title);
        Label9->SetCaption(Info.Software_Code);
        Label10->SetCaption(Info.Version);
        Label12->SetCaption(Info.Document_Code);
        if (Info.Partner_Logo) {
            // Drawn on first showing: other models never show it.
            if (!I_Tarvel->Picture()->Graphic())
                I_Tarvel->Picture()->Assign(Partner_Logo(I_Tarvel->Width(), I_Tarvel->Height()).get());
            I_Tarvel->SetVisible(true);
            Image2->SetVisible(false);
            Label4->SetVisible(false);
        }
    }
    SetClientWidth(About_Client_Width);
    SetClientHeight(About_Client_Height);
}

void TFAbout::Label4Click()
{
    About_Link_Click(Type);
}
