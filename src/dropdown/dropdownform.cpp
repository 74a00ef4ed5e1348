#include "dropdown/dropdownform.h"

#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "platform/os/process.h"
#include "platform/ui/popupwindows.h"

TDropDownForm::TDropDownForm(TComponent *AOwner) : TForm(AOwner)
{
    Shadow = true;
    CancelOnDeActivate = true;
}

TDropDownForm::~TDropDownForm()
{
    Include(csDestroying);
}

void TDropDownForm::CreateParams(TCreateParams &p)
{
    TForm::CreateParams(p);
    p.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    // Owned by the drop-down's form: it stays above that form, goes with it,
    // and takes input while that form is modal.
    FOwnerForm = FLoomDropDown ? GetParentForm(FLoomDropDown) : nullptr;
    p.WndParent = FOwnerForm;
}

void TDropDownForm::FollowOwnerForm()
{
    // A drop-down moved onto another form takes its pop-up along.
    if (HandleAllocated() && FLoomDropDown && GetParentForm(FLoomDropDown) != FOwnerForm)
        RecreateWnd();
}

void TDropDownForm::AdjustClientRect(TRect &Rect)
{
    TForm::AdjustClientRect(Rect);
    const int w = FLoomDropDown ? FLoomDropDown->DropDownBorderWidth() : 0;
    InflateRect(Rect, -w, -w);
}

void TDropDownForm::Paint()
{
    PopupBorderPaint(Canvas());
}

void TDropDownForm::PopupBorderPaint(TCanvas *c)
{
    if (!FLoomDropDown)
        return;
    const int w = FLoomDropDown->DropDownBorderWidth();
    TRect r = ClientRect();
    InflateRect(r, -w, -w);
    const TColor color = FLoomDropDown->DropDownColor(), colorTo = FLoomDropDown->DropDownColorTo();
    if (color != clNone && colorTo != clNone) {
        DrawGradient(c, color, colorTo, FLoomDropDown->DropDownGradient() == gdHorizontal, r, 80);
    } else if (color != clNone) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(color);
        c->FillRect(r);
    }
    if (w > 0) {
        r = ClientRect();
        r.Left += w / 2;
        r.Top += w / 2;
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(w);
        c->Pen()->SetColor(FLoomDropDown->DropDownBorderColor());
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(r);
    }
}

LRESULT TDropDownForm::DialogCode()
{
    // Arrows, Tab, Enter and Escape reach the key events and through them
    // the edit (the calculator closes on Tab); a focused content control
    // answers for itself.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void TDropDownForm::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_NCHITTEST: {
        // Only the sizing corner answers: the bare background takes no clicks
        // (the bars and the content control get their own).
        const TPoint p = ScreenToClient(TPoint(short(LoWord(m.LParam)), short(HiWord(m.LParam))));
        m.Result = Sizeable && p.X > Width() - 10 && p.Y > Height() - 10 ? HTBOTTOMRIGHT : HTNOWHERE;
        return;
    }
    case WM_SIZING:
        TForm::WndProc(m);
        FUserSized = true;
        if (OnSizing)
            OnSizing(this);
        return;
    case WM_SIZE:
        TForm::WndProc(m);
        Invalidate();
        return;
    case WM_ACTIVATE:
        TForm::WndProc(m);
        WMActivate(m);
        return;
    default:
        TForm::WndProc(m);
        return;
    }
}

void TDropDownForm::WMActivate(TMessage &m)
{
    if (BlockActivate)
        return;
    if (LoWord(m.WParam) != WA_INACTIVE) {
        // The application's window keeps its active caption.
        if (FLoomDropDown) {
            TWinControl *top = FLoomDropDown;
            while (top->Parent())
                top = top->Parent();
            top->Perform(WM_NCACTIVATE, 1, 0);
        }
        return;
    }
    if (!Visible())
        return;
    FDeActivate = GetTickCount();
    // A window of the pop-up's own (a child, or a window it owns) keeps it open.
    for (HWND h = GetParent(HWND(m.LParam)); h; h = GetParent(h))
        if (HandleAllocated() && h == Handle())
            return;
    // The form is inactive from here on, as the platform's own handling of
    // this message would leave it, so closing does not activate another form.
    Deactivate();
    if (FLoomDropDown)
        FLoomDropDown->ClosePopup(CancelOnDeActivate);
    else
        Hide();
}

void TDropDownForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FHeader)
        FHeader = nullptr;
    if (AComponent == FFooter)
        FFooter = nullptr;
}

namespace {

// Refreshes a bar, or makes it when its look is visible and it has none.
template <class Bar>
void UpdateBar(TDropDownForm *Form, Bar *&Item, TLoomCustomDropDown *DropDown, TDropDownBarAppearance *Look,
               TAlign Side, const TDrawBackGroundEvent &OnDraw, const TGetTextEvent &OnText)
{
    if (Item) {
        Item->SetLoomDropDown(DropDown);
        Item->UpdateButtons();
        Item->SetVisible(Look->Visible());
    } else if (Look->Visible()) {
        Item = new Bar(Form);
        Item->SetParent(Form);
        Item->SetHeight(Look->Height);
        Item->SetLoomDropDown(DropDown);
        Item->UpdateButtons();
        Item->SetAlign(Side);
    }
    if (Item) {
        Item->OnDrawBackGround = OnDraw;
        Item->OnGetText = OnText;
    }
}

} // namespace

void TDropDownForm::InitializeAndUpdate()
{
    TLoomCustomDropDown *dd = FLoomDropDown;
    if (!dd)
        return;
    UpdateBar(this, FHeader, dd, dd->DropDownHeader(), alTop, dd->OnDrawHeader, dd->OnGetHeaderText);
    UpdateBar(this, FFooter, dd, dd->DropDownFooter(), alBottom, dd->OnDrawFooter, dd->OnGetFooterText);
}
