#pragma once
#include "platform/controls.h"

// A line of static text of a dialog (the label role): windowless, painted by
// its parent through the canvas in the control's font and colour, on the
// parent's background. Its width follows the text when AutoSize is on.
class TFormCaption : public TGraphicControl
{
public:
    explicit TFormCaption(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TFormCaption)

    bool AutoSize = true;
    void Paint() override;

protected:
    void Dispatch(TMessage &Message) override;

private:
    void Fit();
};
