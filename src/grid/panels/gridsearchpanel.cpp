// The search footer bar: its controls, their places and the events it
// reports to the grid.

#include "grid/gridsearchpanel.h"

#include "controls/drawing.h"
#include "grid/stringgrid.h"
#include "platform/ui/graphics.h"

// ===========================================================================
// TRetEdit

void TRetEdit::CreateParams(TCreateParams &Params)
{
    TEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE;
}

void TRetEdit::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        Key = 0;
        const TNotifyEvent &event = (Shift & ssCtrl) ? OnCtrlReturn : OnReturn;
        if (event)
            event(this);
        return;
    }
    TEdit::KeyDown(Key, Shift);
}

void TRetEdit::KeyPress(TKeyChar &Key)
{
    if (Key == u'\r' || Key == u'\n') {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}

// ===========================================================================
// TSearchPanel

TSearchPanel::TSearchPanel(TComponent *AOwner) : TCustomPanel(AOwner), FGrid(AOwner)
{
    SetAlign(alBottom);
    SetHeight(0);
    SetBorderWidth(0);
    SetBevelOuter(bvNone);
    SetShowCaption(false);
    EditControl = new TRetEdit(this);
    ExitButton = new TLoomGridButton(this);
    ForwardButton = new TLoomGridButton(this);
    BackwardButton = new TLoomGridButton(this);
    HiliteButton = new TLoomGridButton(this);
    MatchCase = new TLoomCheckBox(this);
    PlaceControls();
    LoadGlyphs();
}

void TSearchPanel::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
}

void TSearchPanel::PlaceControls()
{
    EditControl->SetParent(this);
    EditControl->SetBounds(25, 6, 110, EditControl->Height());
    EditControl->OnChange = [this](TObject *) { EditChanged(); };
    EditControl->OnReturn = [this](TObject *) {
        if (OnForwardClick)
            OnForwardClick(this);
    };
    EditControl->OnCtrlReturn = [this](TObject *) {
        if (OnBackwardClick)
            OnBackwardClick(this);
    };
    EditControl->OnKeyDown = [](TObject *, WORD &, TShiftState) {};

    auto button = [this](TLoomGridButton *b, int Left, int Top, int Width, int Height, const QString &Hint,
                         const QString &Caption, TNotifyEvent TSearchPanel::*Event) {
        b->SetParent(this);
        b->SetBounds(Left, Top, Width, Height);
        b->SetHint(Hint);
        b->SetShowHint(!Hint.isEmpty());
        b->SetCaption(Caption);
        b->OnClick = [this, Event](TObject *) {
            if (this->*Event)
                (this->*Event)(this);
        };
        b->SetParentFont(true);
    };
    button(ForwardButton, 140, 5, 90, 23, HintFindNext, FindNextCaption, &TSearchPanel::OnForwardClick);
    ForwardButton->SetEnabled(false);
    button(BackwardButton, 235, 5, 90, 23, HintFindPrev, FindPrevCaption, &TSearchPanel::OnBackwardClick);
    BackwardButton->SetEnabled(false);
    button(ExitButton, 5, 7, 14, 14, HintClose, QString(), &TSearchPanel::OnExitClick);
    button(HiliteButton, 330, 5, 90, 23, HintHighlight, HighLightCaption, &TSearchPanel::OnHighlightClick);
    HiliteButton->SetStyle(tasCheck);
    HiliteButton->SetEnabled(false);

    MatchCase->SetParent(this);
    MatchCase->SetTop(8);
    MatchCase->SetLeft(HiliteButton->Visible() ? 425 : 330);
    MatchCase->SetCaption(MatchCaseCaption);

    if (BiDiMode() == bdRightToLeft)
        for (TControl *c : {static_cast<TControl *>(EditControl), static_cast<TControl *>(ForwardButton),
                            static_cast<TControl *>(BackwardButton), static_cast<TControl *>(ExitButton),
                            static_cast<TControl *>(HiliteButton)})
            c->SetLeft(Width() - c->Width() - c->Left());
}

void TSearchPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    PlaceControls();
    if (auto *g = dynamic_cast<TLoomStringGrid *>(FGrid); g && g->OnCreatedSearchFooter)
        g->OnCreatedSearchFooter(g);
}

void TSearchPanel::EditChanged()
{
    const bool any = !EditControl->Text().isEmpty();
    ForwardButton->SetEnabled(any);
    BackwardButton->SetEnabled(any);
    HiliteButton->SetEnabled(any);
    if (OnEditChange)
        OnEditChange(this);
}

void TSearchPanel::Paint()
{
    TCustomPanel::Paint();
    TCanvas *c = Canvas();
    const TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(Color());
    if (FColorTo == clNone)
        c->FillRect(r);
    else
        DrawTabGradient(c, Color(), FColorTo, false, r, 32);
    TColor line = clGray;
    if (auto *g = dynamic_cast<TLoomStringGrid *>(FGrid))
        line = g->GridLineColor();
    c->Pen()->SetColor(line);
    c->MoveTo(0, 0);
    c->LineTo(Width(), 0);
}
