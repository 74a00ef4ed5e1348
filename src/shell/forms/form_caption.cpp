#include "shell/forms/form_caption.h"
#include "platform/canvas.h"
#include "platform/messages.h"

TFormCaption::TFormCaption(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 13);
}

void TFormCaption::Fit()
{
    if (!AutoSize || !Parent())
        return;
    TCanvas *C = Canvas();
    if (!C)
        return;
    C->SetFont(Font());
    const QString T = Caption();
    SetBounds(Left(), Top(), T.isEmpty() ? 0 : C->TextWidth(T), C->TextHeight(QStringLiteral("Wg")));
}

void TFormCaption::Dispatch(TMessage &Message)
{
    TGraphicControl::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        Fit();
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        Invalidate();
}

void TFormCaption::Paint()
{
    TCanvas *C = Canvas();
    C->SetFont(Font());
    C->Brush()->SetStyle(bsClear);
    C->TextOut(0, 0, Caption());
}
