// Two services of the string grid that live on window messages: the
// notifications of its tool tip and of an in-cell date picker (the balloon
// tip of the cell under the mouse is filled here), and the quick
// configuration panel a grid shows in the form designer.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"
#include "platform/ui/menus.h"
#include "platform/ui/tooltips.h"
#include "grid/panels/panels_p.h"

using namespace lwgrid;

namespace {

// Tip texts longer than this are cut to what the tool tip takes.
constexpr int MaxTipText = 2048;

QString LeadingTrimmed(const QString &s)
{
    int i = 0;
    while (i < s.size() && (s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
        ++i;
    return s.mid(i);
}

} // namespace

// ===========================================================================
// Notifications

bool TLoomStringGrid::NotifyMessageHandled(TMessage &Message)
{
    if (Message.Msg == CM_DESIGNHITTEST) {
        TBaseGrid::WndProc(Message);
        if (!(ComponentState() & csDesigning) || !ShowDesignHelper)
            return true;
        const int item = DesignHelperHitTest(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
        if (item != d->FPanels->DesignHelperItem()) {
            const TRect cr = ClientRect();
            const TRect area(cr.Right - 150, cr.Bottom - 70, cr.Right, cr.Bottom);
            TWinControl::InvalidateRect(&area);
        }
        d->FPanels->SetDesignHelperItem(item);
        if (item >= 1 && item <= 4)
            Message.Result = 1;
        return true;
    }
    if (Message.Msg == WM_OFFICETHEMECHANGED) {
        AdaptToOfficeTheme();
        return true;
    }
    if (Message.Msg != WM_NOTIFY || !Message.LParam)
        return false;
    auto *hdr = reinterpret_cast<NMHDR *>(Message.LParam);
    switch (hdr->code) {
    case DTN_DATETIMECHANGE: {
        if (OnDateTimeChange) {
            const SYSTEMTIME &st = reinterpret_cast<NMDATETIMECHANGE *>(hdr)->st;
            double dt = 0;
            if (st.wYear && st.wMonth && st.wDay && !SystemTimeToDateTime(st, dt))
                dt = 0;
            OnDateTimeChange(this, Col(), Row(), dt);
        }
        return false; // the platform's handling follows
    }
    case TTN_GETDISPINFOW: {
        if (!d->FBalloonSettings->Enable())
            return true;
        auto *info = reinterpret_cast<NMTTDISPINFOW *>(hdr);
        const TPoint p = ScreenToClient(GetCursorPos());
        int c = -1, r = -1;
        MouseToCell(p.X, p.Y, c, r);
        QString text;
        const bool onCell = c >= 0 && r >= 0;
        if (onCell) {
            int bc = c, br = r;
            ResolveBaseCell(c, r, bc, br);
            c = RealColIndex(bc);
            r = br;
            text = Cells(c, r);
            switch (ClassifyCellText(text, EnableHTML)) {
            case ctkHtml: text = HtmlToPlainText(text); break;
            case ctkRichText: text = RichCellPlainText(text); break;
            case ctkWide: text = DecodeWideCellText(text); break;
            default: break;
            }
        }
        text.replace(u'\t', u' ');
        text = LeadingTrimmed(text);
        if (text.size() > MaxTipText)
            text = text.left(MaxTipText - 3) + QStringLiteral("...");
        QString title = QStringLiteral(" ");
        TBalloonIcon icon = biInfo;
        if (onCell) {
            // A balloon of the cell's own gives the title, text and icon.
            QString ownTitle, ownText;
            TBalloonIcon ownIcon = biInfo;
            if (IsBalloon(c, r, ownTitle, ownText, ownIcon)) {
                title = ownTitle;
                text = ownText;
                icon = ownIcon;
            }
            Fire(OnCellBalloon, this, c, r, title, text, icon);
        }
        if (title.size() > 100)
            title = title.left(97) + QStringLiteral("...");
        TBalloonTip tip;
        tip.Text = text;
        tip.Title = title;
        tip.Icon = int(icon);
        tip.MaxTipWidth = 300;
        tip.TextColor = d->FBalloonSettings->TextColor;
        tip.BackgroundColor = d->FBalloonSettings->BackgroundColor;
        d->FPanels->NoteBalloon(TPoint(c, r), tip);
        info->lpszText = d->FPanels->BalloonTip().Text.constData();
        if (hdr->hwndFrom) {
            SendMessage(hdr->hwndFrom, TTM_SETTITLEW, WPARAM(d->FPanels->BalloonTip().Icon), LPARAM(d->FPanels->BalloonTip().Title.constData()));
            SendMessage(hdr->hwndFrom, TTM_SETMAXTIPWIDTH, 0, d->FPanels->BalloonTip().MaxTipWidth);
            if (d->FPanels->BalloonTip().BackgroundColor != clNone)
                SendMessage(hdr->hwndFrom, TTM_SETTIPBKCOLOR, WPARAM(ColorToRGB(d->FPanels->BalloonTip().BackgroundColor)), 0);
            if (d->FPanels->BalloonTip().TextColor != clNone)
                SendMessage(hdr->hwndFrom, TTM_SETTIPTEXTCOLOR, WPARAM(ColorToRGB(d->FPanels->BalloonTip().TextColor)), 0);
        }
        return true;
    }
    case TTN_SHOW:
    case TTN_POP:
        return true;
    default:
        return false;
    }
}

// ===========================================================================
// The design-time quick configuration panel

namespace {

struct THelperMetrics
{
    int t = 0; // text height of "gh"
    int L = 0;
    int P = 0; // panel height
};

THelperMetrics HelperMetrics(TCanvas *cv)
{
    cv->Font()->SetName(QStringLiteral("Tahoma"));
    cv->Font()->SetSize(8);
    THelperMetrics m;
    m.t = cv->TextHeight(QStringLiteral("gh"));
    m.L = m.t + 2;
    m.P = 4 * m.t + 18;
    return m;
}

} // namespace

int TLoomStringGrid::DesignHelperHitTest(int X, int Y)
{
    TBitmap measure(1, 1);
    TCanvas *cv = measure.Canvas();
    const THelperMetrics m = HelperMetrics(cv);
    const TRect cr = ClientRect();
    const int R = cr.Right, B = cr.Bottom, top = B - m.P;
    int item = -1;
    if (X > R - 16 && Y > top && Y < top + 16)
        item = 4;
    if (X > R - 150 && X < R - 132 + cv->TextWidth(QStringLiteral("Allow edit")) && Y > top + m.L + 4 &&
        Y < top + 2 * m.L + 4)
        item = 1;
    if (X > R - 150 && X < R - 132 + cv->TextWidth(QStringLiteral("Column numbers")) && Y > top + 2 * m.L + 4 &&
        Y < top + 3 * m.L + 4)
        item = 2;
    if (X > R - 150 && X < R - 150 + cv->TextWidth(QStringLiteral("Set look: ") + LookCaption(d->FLook)) &&
        Y > top + 3 * m.L + 4 && Y < top + 4 * m.L + 4)
        item = 3;
    return item;
}

void TLoomStringGrid::PaintDesignHelper()
{
    if (!(ComponentState() & csDesigning) || !ShowDesignHelper)
        return;
    TCanvas *cv = Canvas();
    const THelperMetrics m = HelperMetrics(cv);
    const TRect cr = ClientRect();
    const TRect panel(cr.Right - 150, cr.Bottom - m.P, cr.Right, cr.Bottom);
    cv->Brush()->SetColor(clInfoBk);
    cv->Pen()->SetColor(0x808080);
    cv->Rectangle(panel);
    cv->Font()->SetColor(0x800000);
    auto styled = [&](int item) {
        cv->Font()->SetStyle(d->FPanels->DesignHelperItem() == item ? TFontStyles(fsUnderline) : TFontStyles(0));
    };
    styled(0);
    cv->TextOut(panel.Left + 4, panel.Top + 4, QStringLiteral("Quick config [v") + Version() + u']');
    try {
        TBitmap close;
        close.LoadFromResourceName(QStringLiteral("LSGCLOSE"));
        cv->Draw(cr.Right - 16, panel.Top + 2, &close);
    } catch (const EResNotFound &) {
        cv->TextOut(cr.Right - 14, panel.Top + 2, QStringLiteral("x"));
    }
    auto box = [&](int x, int y, bool checked) {
        cv->Brush()->SetColor(clWindow);
        cv->Pen()->SetColor(0x808080);
        cv->Rectangle(x, y, x + 16, y + 16);
        if (checked) {
            cv->Pen()->SetColor(clBlack);
            cv->MoveTo(x + 4, y + 8);
            cv->LineTo(x + 7, y + 11);
            cv->LineTo(x + 12, y + 4);
        }
        cv->Brush()->SetColor(clInfoBk);
    };
    box(panel.Left + 4, panel.Top + m.t + 4, (Options() & goEditing) != 0);
    styled(1);
    cv->TextOut(panel.Left + 22, panel.Top + m.t + 6, QStringLiteral("Allow edit"));
    box(panel.Left + 4, panel.Top + 2 * m.t + 6, d->FPanels->ShowColNrs());
    styled(2);
    cv->TextOut(panel.Left + 22, panel.Top + 2 * m.t + 8, QStringLiteral("Column numbers"));
    styled(3);
    cv->TextOut(panel.Left + 4, panel.Top + 3 * m.t + 10, QStringLiteral("Set look: ") + LookCaption(d->FLook));
    cv->Font()->SetStyle(TFontStyles(0));
}

void TLoomStringGrid::DesignHelperClick(int X, int Y)
{
    const int item = DesignHelperHitTest(X, Y);
    switch (item) {
    case 1: SetOptions(Options() ^ TGridOptions(goEditing)); break;
    case 2:
        d->FPanels->ToggleColNrs();
        Invalidate();
        break;
    case 3: {
        // The looks in the menu's order; each item's command is its look + 1.
        static const TGridLook order[] = {glStandard, glSoft,  glClassic, glRAZ,  glListView,
                                          glOffice2007, glXP, glVista,   glWin7};
        auto *menu = new TPopupMenu(this);
        for (TGridLook l : order) {
            auto *mi = new TMenuItem(menu);
            mi->SetCaption(l == glOffice2007 ? QStringLiteral("Office 2007") : LookCaption(l));
            mi->Command = UINT(l) + 1;
            mi->SetChecked(l == d->FLook);
            mi->OnClick = [this, l](TObject *) { SetLook(l); };
            menu->Items()->Add(mi);
        }
        const TPoint p = ClientToScreen(TPoint(X, Y));
        menu->Popup(p.X, p.Y);
        break;
    }
    case 4:
        SetShowDesignHelper(false);
        return;
    default: return;
    }
    // The designer records a change when the form's size moves.
    if (TCustomForm *f = FindParentForm(this)) {
        f->SetWidth(f->Width() - 1);
        f->SetWidth(f->Width() + 1);
    }
}
