#include "platform/ui/combobox.h"
#include "platform/ui/clipboard.h"

#include "platform/ui/edits.h"
#include "platform/ui/forms.h"
#include "platform/ui/item_messages_p.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

// ---------------------------------------------------------------------------
// TComboDropList

TComboDropList::TComboDropList(TCustomComboBox *combo) : TCustomListBox(combo), m_combo(combo)
{
    SetVisibleValue(false);
    SetTabStop(false);
}

void TComboDropList::CreateParams(TCreateParams &p)
{
    TCustomListBox::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // Owned by the combo's form, so the list takes input while that form is modal.
    p.WndParent = GetParentForm(m_combo);
}

void TComboDropList::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    m_combo->DrawListItem(Canvas(), index, rect, state);
}

void TComboDropList::MeasureItem(int index, int &h)
{
    m_combo->MeasureListItem(index, h);
}

void TComboDropList::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    // Only the scroll bar reacts to a press; an item is taken on release.
    if (b == mbLeft && ScrollBarShown() && BarLayout().Bar.Contains(TPoint(x, y))) {
        TCustomListBox::MouseDown(b, s, x, y);
        return;
    }
    const int i = ItemAtPos(TPoint(x, y), true);
    if (i >= 0)
        SetItemIndex(i);
    m_tracking = true;
}

void TComboDropList::MouseMove(TShiftState s, int x, int y)
{
    if (m_bar.Active()) {
        TCustomListBox::MouseMove(s, x, y);
        return;
    }
    // The highlight follows the pointer.
    const int i = ItemAtPos(TPoint(x, y), true);
    if (i >= 0 && i != ItemIndex())
        SetItemIndex(i);
}

void TComboDropList::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    if (m_bar.Active()) {
        TCustomListBox::MouseUp(b, s, x, y);
        return;
    }
    m_tracking = false;
    if (b != mbLeft)
        return;
    const int i = ItemAtPos(TPoint(x, y), true);
    if (i >= 0) {
        SetItemIndex(i);
        m_combo->CloseUpList(true);
    }
}

// ---------------------------------------------------------------------------
// TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TCustomControl(AOwner),
      m_items(std::make_unique<TControlItems>([this](TControlItems::Change k, int i, int j) { ItemsChanged(k, i, j); }))
{
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle = csCaptureMouse | csSetCaption | csOpaque | csDoubleClicks;
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox()
{
    m_list = nullptr; // owned (and freed) as a component
}

void TCustomComboBox::CreateParams(TCreateParams &p)
{
    TCustomControl::CreateParams(p);
}

TRect TCustomComboBox::InnerRect() const
{
    // Inside the sunken edge the combo paints in its client area.
    TRect r = ClientRect();
    InflateRect(r, -kComboEdge, -kComboEdge);
    return r;
}

TComboDropList *TCustomComboBox::DropList()
{
    if (!m_list) {
        m_list = new TComboDropList(this);
        m_list->SetColor(Color());
    }
    return m_list;
}

void TCustomComboBox::ItemsChanged(TControlItems::Change kind, int i, int)
{
    const int n = m_items->Count();
    switch (kind) {
    case TControlItems::Inserted:
        if (m_itemIndex >= i)
            ++m_itemIndex;
        break;
    case TControlItems::Deleted:
        if (m_itemIndex == i)
            m_itemIndex = -1;
        else if (m_itemIndex > i)
            --m_itemIndex;
        break;
    case TControlItems::Cleared:
        m_itemIndex = -1;
        if (HasEdit()) {
            m_text.clear();
            m_anchor = m_caret = 0;
        }
        break;
    default:
        if (m_itemIndex >= n)
            m_itemIndex = -1;
        break;
    }
    if (m_droppedDown && m_list) {
        m_list->Items()->Assign(m_items.get());
        m_list->SetItemIndex(m_itemIndex);
    }
    Invalidate();
}

void TCustomComboBox::SetItemIndex(int v)
{
    if (v < 0 || v >= m_items->Count())
        v = -1;
    m_itemIndex = v;
    if (HasEdit()) {
        // Removing the selection clears the edit field too, as the platform does.
        m_text = v >= 0 ? m_items->Strings(v) : QString();
        m_anchor = 0;
        m_caret = int(m_text.size());
        m_scrollX = 0;
    }
    if (m_list)
        m_list->SetItemIndex(v);
    Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle v)
{
    if (m_style == v)
        return;
    m_style = v;
    if (HasEdit())
        m_text = m_itemIndex >= 0 ? m_items->Strings(m_itemIndex) : QString();
    AdjustHeight();
    Invalidate();
}

int TCustomComboBox::ItemHeight() const
{
    if (m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable)
        return m_itemHeight;
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(const_cast<TCustomComboBox *>(this)->Font());
    return std::max(1, c->TextHeight(QStringLiteral("Wg")));
}

void TCustomComboBox::SetItemHeight(int v)
{
    if (v < 1)
        return;
    m_itemHeight = v;
    AdjustHeight();
    Invalidate();
}

int TCustomComboBox::FieldHeight() const
{
    if (m_fieldHeight > 0)
        return m_fieldHeight;
    if (m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable)
        return m_itemHeight;
    return ItemHeight() + 2;
}

void TCustomComboBox::AdjustHeight()
{
    SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetBounds(int l, int t, int w, int h)
{
    // The height follows the selection field, whatever is asked.
    if (m_style != csSimple)
        h = FieldHeight() + 6;
    TCustomControl::SetBounds(l, t, w, h);
}

void TCustomComboBox::SetMaxLength(int v)
{
    m_maxLength = std::max(0, v);
    if (m_maxLength > 0 && m_text.size() > m_maxLength)
        SetEditText(m_text.left(m_maxLength), false);
}

void TCustomComboBox::SetCharCase(TEditCharCase v)
{
    m_charCase = v;
    if (HasEdit())
        SetEditText(ApplyCase(m_text), false);
}

QString TCustomComboBox::ApplyCase(const QString &s) const
{
    switch (m_charCase) {
    case ecUpperCase: return s.toUpper();
    case ecLowerCase: return s.toLower();
    default: return s;
    }
}

QString TCustomComboBox::GetText() const
{
    if (HasEdit())
        return m_text;
    return m_itemIndex >= 0 ? m_items->Strings(m_itemIndex) : QString();
}

void TCustomComboBox::SetTextValue(const QString &v)
{
    if (HasEdit()) {
        SetEditText(ApplyCase(v), false);
        const int i = FindExact(m_text);
        m_itemIndex = i;
        if (m_list)
            m_list->SetItemIndex(i);
    } else {
        // A list style shows only items: the text picks one (or none).
        const int i = m_items->IndexOf(v);
        m_itemIndex = i;
        if (m_list)
            m_list->SetItemIndex(i);
    }
    Invalidate();
    TCustomControl::SetTextValue(GetText());
}

void TCustomComboBox::SetEditText(const QString &text, bool)
{
    m_text = m_maxLength > 0 ? text.left(m_maxLength) : text;
    m_anchor = m_caret = int(m_text.size());
    m_scrollX = 0;
    Invalidate();
}

int TCustomComboBox::FindPrefix(const QString &prefix, int after) const
{
    const int n = m_items->Count();
    if (n == 0 || prefix.isEmpty())
        return -1;
    // The search starts behind "after", which may lie before the first item
    // (-1 for none, -2 when a second typed letter follows no selection).
    const int start = ((after + 1) % n + n) % n;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (m_items->Strings(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int TCustomComboBox::FindExact(const QString &text) const
{
    for (int i = 0; i < m_items->Count(); ++i)
        if (m_items->Strings(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TCustomComboBox::SetSelStart(int v)
{
    v = std::clamp(v, 0, int(Text().size()));
    m_anchor = m_caret = v;
    MakeCaretVisible();
    Invalidate();
}

void TCustomComboBox::SetSelLength(int v)
{
    const int start = SelStart();
    m_anchor = start;
    m_caret = std::clamp(start + std::max(0, v), 0, int(Text().size()));
    MakeCaretVisible();
    Invalidate();
}

void TCustomComboBox::SelectAll()
{
    m_anchor = 0;
    m_caret = int(Text().size());
    Invalidate();
}

TRect TCustomComboBox::ButtonRect() const
{
    const TRect cr = InnerRect();
    const int bw = m_style == csSimple ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    return TRect(std::max(cr.Left, cr.Right - bw), cr.Top, cr.Right, cr.Bottom);
}

TRect TCustomComboBox::FieldRect() const
{
    const TRect cr = InnerRect();
    const TRect b = ButtonRect();
    return TRect(cr.Left, cr.Top, b.Left, cr.Bottom);
}

int TCustomComboBox::TextX() const
{
    return FieldRect().Left + 2 - m_scrollX;
}

int TCustomComboBox::PosFromChar(int index)
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    const QString t = Text();
    return TextX() + c->TextWidth(t.left(std::clamp(index, 0, int(t.size()))));
}

int TCustomComboBox::CharFromPos(int x)
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    const QString t = Text();
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i <= t.size(); ++i) {
        const int px = TextX() + c->TextWidth(t.left(i));
        const int d = std::abs(px - x);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

void TCustomComboBox::MakeCaretVisible()
{
    if (!HasEdit())
        return;
    const TRect f = FieldRect();
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    const int x = c->TextWidth(m_text.left(m_caret));
    const int room = std::max(1, f.Width() - 4);
    if (x - m_scrollX > room)
        m_scrollX = x - room;
    if (x - m_scrollX < 0)
        m_scrollX = x;
    if (m_scrollX < 0)
        m_scrollX = 0;
}

void TCustomComboBox::Notify(int code)
{
    HWND self = Handle();
    if (Parent())
        SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, code), LPARAM(self));
    else
        Perform(CN_COMMAND, MakeWParam(0, code), LPARAM(self));
}

void TCustomComboBox::UserSelect(int index)
{
    if (index < 0 || index >= m_items->Count())
        return;
    SetItemIndex(index);
    if (HasEdit())
        SelectAll();
    Notify(CBN_SELCHANGE);
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCustomComboBox::SetDroppedDown(bool v)
{
    if (v == m_droppedDown)
        return;
    if (v)
        DropDownList();
    else
        CloseUpList(false);
}

namespace {

// The open list's width: the combo's, or the width asked for when larger,
// and never narrower than its longest item (its indent, the list's border and,
// when the list scrolls, its bar), so that no item is cut. Owner-drawn items
// are measured by their owner.
int Drop_List_Width(TCustomComboBox *Combo)
{
    const int Asked = std::max(Combo->Width(), Combo->DroppedWidth());
    if (Combo->Style() == csOwnerDrawFixed || Combo->Style() == csOwnerDrawVariable)
        return Asked;
    TCanvas *C = ScreenCanvas();
    C->Font()->Assign(Combo->Font());
    int Widest = 0;
    for (int I = 0; I < Combo->Items()->Count(); ++I)
        Widest = std::max(Widest, C->TextWidth(Combo->Items()->Strings(I)));
    if (Widest == 0)
        return Asked;
    const int Bar = Combo->Items()->Count() > Combo->DropDownCount() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    return std::max(Asked, Widest + 2 + 2 + 2 + Bar);
}

} // namespace

void TCustomComboBox::DropDownList()
{
    if (m_droppedDown || !IsEnabledInTree())
        return;
    HWND self = Handle();
    Notify(CBN_DROPDOWN);
    if (FindControl(self) != this || m_droppedDown)
        return;
    TComboDropList *list = DropList();
    list->Font()->Assign(Font());
    list->SetColor(Color());
    list->SetStyle(m_style == csOwnerDrawVariable ? lbOwnerDrawVariable
                   : m_style == csOwnerDrawFixed  ? lbOwnerDrawFixed
                                                  : lbStandard);
    list->SetItemHeight(m_itemHeight);
    list->Items()->Assign(m_items.get());
    const int n = m_items->Count();
    int rows = std::clamp(n, 1, m_dropDownCount);
    int h = 0;
    for (int i = 0; i < rows; ++i) {
        int ih = ItemHeight();
        if (m_style == csOwnerDrawVariable && i < n)
            MeasureItem(i, ih);
        h += ih;
    }
    h += 2; // the border
    const int w = Drop_List_Width(this);
    TPoint p = Parent() ? Parent()->ClientToScreen(TPoint(Left(), Top() + Height())) : TPoint(Left(), Top() + Height());
    if (DropDownRightAligned)
        p.X -= w - Width();
    if (Screen && p.Y + h > Screen->Height() && p.Y - Height() - h >= 0)
        p.Y -= Height() + h; // no room below: open upwards
    list->SetBounds(p.X, p.Y, w, h);
    list->HandleNeeded();
    list->SetItemIndex(m_itemIndex);
    m_droppedDown = true;
    // The platform lets the owner adjust the open list here (its window in LParam).
    Perform(WM_CTLCOLORLISTBOX, WPARAM(list->Canvas()), LPARAM(list->Handle()));
    list->SetShown(true);
    list->ShowWindow(SW_SHOWNOACTIVATE);
    list->Invalidate();
    Invalidate();
}

void TCustomComboBox::CloseUpList(bool accept)
{
    if (!m_droppedDown)
        return;
    m_droppedDown = false;
    const int picked = m_list ? m_list->ItemIndex() : -1;
    if (m_list) {
        m_list->SetShown(false);
        m_list->ShowWindow(SW_HIDE);
    }
    Invalidate();
    HWND self = Handle();
    if (accept) {
        Notify(CBN_SELENDOK);
        if (FindControl(self) != this)
            return;
        if (picked >= 0 && picked != m_itemIndex)
            UserSelect(picked);
        else if (picked >= 0 && HasEdit() && m_text != m_items->Strings(picked))
            UserSelect(picked);
    } else {
        Notify(CBN_SELENDCANCEL);
    }
    if (FindControl(self) != this)
        return;
    Notify(CBN_CLOSEUP);
}

void TCustomComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas *c = Canvas();
    if ((m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable) && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    c->FillRect(rect);
    if (index >= 0 && index < m_items->Count()) {
        TRect r = rect;
        r.Left += 2;
        QString s = m_items->Strings(index);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(s, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DrawTextBiDiModeFlagsReadingOnly());
    }
}

void TCustomComboBox::MeasureItem(int index, int &h)
{
    if (OnMeasureItem)
        OnMeasureItem(this, index, h);
}

void TCustomComboBox::DrawListItem(TCanvas *target, int index, TRect rect, TOwnerDrawState state)
{
    // The combo's Canvas draws on the list for the call, as the platform's
    // owner-draw hands the list's device context to the combo.
    TCanvas *own = Canvas();
    QImage *mine = own->Image();
    const TPoint org = own->ViewportOrg();
    const QRegion clip = own->ClipRegion();
    const bool hadClip = own->HasClip();
    own->SetImage(target->Image());
    own->SetViewportOrg(target->ViewportOrg().X, target->ViewportOrg().Y);
    {
        QRegion tc = target->ClipRegion();
        own->SelectClipRgn(target->HasClip() ? &tc : nullptr);
    }
    own->Font()->Assign(target->Font());
    own->Brush()->Assign(target->Brush());
    auto restore = [&] {
        own->SetImage(mine);
        own->SetViewportOrg(org.X, org.Y);
        own->SelectClipRgn(hadClip ? &clip : nullptr);
    };
    try {
        DrawItem(index, rect, state);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

LRESULT TCustomComboBox::DialogCode()
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_droppedDown)
        code |= DLGC_WANTALLKEYS;
    return code;
}

void TCustomComboBox::Paint()
{
    TCanvas *c = Canvas();
    const TRect field = FieldRect();
    const bool enabled = IsEnabledInTree();
    const bool focused = Focused();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(enabled ? Color() : clBtnFace);
    c->FillRect(ClientRect());
    TRect edge = ClientRect();
    DrawEdge(c->Handle(), &edge, EDGE_SUNKEN, BF_RECT);
    if (!enabled)
        c->Font()->SetColor(clGrayText);

    if (HasEdit()) {
        const int save = c->SaveDC();
        c->IntersectClipRect(field.Left + 1, field.Top, field.Right - 1, field.Bottom);
        const QString t = m_text;
        const int th = c->TextHeight(QStringLiteral("Wg"));
        const int y = field.Top + (field.Height() - th) / 2;
        c->Brush()->SetStyle(bsClear);
        c->TextOut(TextX(), y, t);
        if (focused && SelLength() > 0) {
            const int x1 = PosFromChar(SelStart()), x2 = PosFromChar(SelStart() + SelLength());
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clHighlight);
            c->FillRect(TRect(x1, y, x2, y + th));
            c->Font()->SetColor(clHighlightText);
            c->Brush()->SetStyle(bsClear);
            c->TextOut(x1, y, t.mid(SelStart(), SelLength()));
        } else if (focused) {
            const int x = PosFromChar(m_caret);
            c->Pen()->SetColor(clWindowText);
            c->Pen()->SetMode(pmCopy);
            c->MoveTo(x, y);
            c->LineTo(x, y + th);
        }
        c->RestoreDC(save);
    } else {
        TRect r = field;
        InflateRect(r, -1, -1);
        TOwnerDrawState st = odComboBoxEdit;
        const bool highlight = focused && !m_droppedDown;
        if (highlight)
            st |= odSelected | odFocused;
        if (!enabled)
            st |= odDisabled | odGrayed;
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(highlight ? clHighlight : (enabled ? Color() : clBtnFace));
        if (highlight)
            c->Font()->SetColor(clHighlightText);
        const int save = c->SaveDC();
        c->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
        if (m_itemIndex >= 0 || m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable)
            DrawItem(m_itemIndex, r, st);
        else
            c->FillRect(r);
        c->RestoreDC(save);
        if (highlight) {
            c->Brush()->SetColor(Color());
            c->Font()->SetColor(clWindowText);
            c->DrawFocusRect(r);
        }
    }
    if (m_style != csSimple) {
        TRect b = ButtonRect();
        UINT fs = DFCS_SCROLLCOMBOBOX;
        if (m_droppedDown || m_buttonDown)
            fs |= DFCS_PUSHED | DFCS_FLAT;
        if (!enabled)
            fs |= DFCS_INACTIVE;
        DrawFrameControl(c->Handle(), &b, DFC_SCROLL, fs);
    }
}

void TCustomComboBox::ReplaceSelection(const QString &s)
{
    const int start = SelStart();
    QString t = m_text;
    t.remove(start, SelLength());
    QString ins = ApplyCase(s);
    if (m_maxLength > 0)
        ins = ins.left(std::max(0, m_maxLength - int(t.size())));
    t.insert(start, ins);
    m_text = t;
    m_anchor = m_caret = start + int(ins.size());
}

void TCustomComboBox::EditChanged(bool completed)
{
    // The item list follows what was typed: completed from the first item that
    // starts with it, or the item that equals it.
    int idx = -1;
    if (completed && AutoComplete && m_caret == m_text.size() && !m_text.isEmpty()) {
        idx = FindPrefix(m_text, -1);
        if (idx >= 0) {
            const int typed = int(m_text.size());
            m_text = m_items->Strings(idx);
            m_anchor = typed;
            m_caret = int(m_text.size());
        }
    } else {
        idx = FindExact(m_text);
    }
    m_itemIndex = idx;
    if (m_list)
        m_list->SetItemIndex(idx);
    MakeCaretVisible();
    Invalidate();
    Notify(CBN_EDITCHANGE);
}

void TCustomComboBox::CopyToClipboard()
{
    if (SelLength() > 0)
        Clipboard()->SetAsText(SelText());
}

void TCustomComboBox::PasteFromClipboard()
{
    QString s = Clipboard()->AsText();
    const int nl = s.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (nl >= 0)
        s = s.left(nl);
    ReplaceSelection(s);
    EditChanged(false);
}

void TCustomComboBox::KeyDown(WORD &key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key == 0)
        return;
    HWND self = Handle();
    const bool alt = (shift & ssAlt) != 0;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (m_droppedDown)
            CloseUpList(true);
        else
            DropDownList();
        key = 0;
        return;
    }
    if (m_droppedDown) {
        TComboDropList *list = DropList();
        const int n = m_items->Count();
        int i = list->ItemIndex();
        switch (key) {
        case VK_RETURN: CloseUpList(true); key = 0; return;
        case VK_ESCAPE: CloseUpList(false); key = 0; return;
        case VK_UP: i = i < 0 ? 0 : i - 1; break;
        case VK_DOWN: i = i + 1; break;
        case VK_PRIOR: i -= std::max(1, m_dropDownCount - 1); break;
        case VK_NEXT: i += std::max(1, m_dropDownCount - 1); break;
        case VK_HOME: if (HasEdit()) break; i = 0; break;
        case VK_END: if (HasEdit()) break; i = n - 1; break;
        default: break;
        }
        if (n > 0 && i != list->ItemIndex() && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
                                                ((key == VK_HOME || key == VK_END) && !HasEdit()))) {
            // Moving in the open list selects as it goes, as the platform's list does.
            UserSelect(std::clamp(i, 0, n - 1));
            if (FindControl(self) != this)
                return;
            list->SetItemIndex(m_itemIndex);
            key = 0;
            return;
        }
    } else {
        const int n = m_items->Count();
        int i = m_itemIndex;
        bool move = true;
        switch (key) {
        case VK_UP: i = i < 0 ? 0 : i - 1; break;
        case VK_DOWN: i = i + 1; break;
        case VK_PRIOR: i -= std::max(1, m_dropDownCount - 1); break;
        case VK_NEXT: i += std::max(1, m_dropDownCount - 1); break;
        case VK_LEFT: if (HasEdit()) move = false; else i = i < 0 ? 0 : i - 1; break;
        case VK_RIGHT: if (HasEdit()) move = false; else i = i + 1; break;
        case VK_HOME: if (HasEdit()) move = false; else i = 0; break;
        case VK_END: if (HasEdit()) move = false; else i = n - 1; break;
        default: move = false; break;
        }
        if (move) {
            if (n > 0) {
                i = std::clamp(i, 0, n - 1);
                if (i != m_itemIndex)
                    UserSelect(i);
            }
            key = 0;
            return;
        }
    }
    if (!HasEdit())
        return;
    // The edit field's keys.
    const bool extend = (shift & ssShift) != 0;
    const int len = int(m_text.size());
    auto moveTo = [&](int pos) {
        m_caret = std::clamp(pos, 0, len);
        if (!extend)
            m_anchor = m_caret;
        MakeCaretVisible();
        Invalidate();
    };
    switch (key) {
    case VK_LEFT:
        if (!extend && SelLength() > 0)
            moveTo(SelStart());
        else
            moveTo(m_caret - 1);
        break;
    case VK_RIGHT:
        if (!extend && SelLength() > 0)
            moveTo(SelStart() + SelLength());
        else
            moveTo(m_caret + 1);
        break;
    case VK_HOME: moveTo(0); break;
    case VK_END: moveTo(len); break;
    case VK_DELETE:
        if (shift & ssShift) {
            CopyToClipboard();
        }
        if (SelLength() == 0 && m_caret < len) {
            m_anchor = m_caret + 1;
        }
        if (SelLength() > 0) {
            ReplaceSelection(QString());
            EditChanged(false);
        }
        break;
    case VK_INSERT:
        if (shift & ssCtrl)
            CopyToClipboard();
        else if (shift & ssShift)
            PasteFromClipboard();
        break;
    default:
        return;
    }
}

void TCustomComboBox::KeyPress(TKeyChar &key)
{
    TCustomControl::KeyPress(key);
    if (key == 0)
        return;
    if (!HasEdit()) {
        if (key < 32)
            return;
        const unsigned now = unsigned(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
        const int i = TypedItemSearch(m_search, m_searchTime, m_items.get(), QChar(key), m_itemIndex, now);
        if (i >= 0 && i != m_itemIndex) {
            UserSelect(i);
            if (m_droppedDown && m_list)
                m_list->SetItemIndex(m_itemIndex);
        }
        return;
    }
    switch (key) {
    case 3: // Ctrl+C
        CopyToClipboard();
        return;
    case 24: // Ctrl+X
        CopyToClipboard();
        if (SelLength() > 0) {
            ReplaceSelection(QString());
            EditChanged(false);
        }
        return;
    case 22: // Ctrl+V
        PasteFromClipboard();
        return;
    case 1: // Ctrl+A
        SelectAll();
        return;
    case 8: // Backspace deletes on its character
        if (SelLength() == 0 && m_caret > 0)
            m_anchor = m_caret - 1;
        if (SelLength() > 0) {
            ReplaceSelection(QString());
            EditChanged(false);
        }
        return;
    default:
        break;
    }
    if (key < 32)
        return;
    if (m_maxLength > 0 && m_text.size() - SelLength() >= m_maxLength) {
        MessageBeep(0);
        return;
    }
    ReplaceSelection(QString(QChar(key)));
    EditChanged(true);
    if (AutoDropDown && !m_droppedDown)
        DropDownList();
}

bool TCustomComboBox::DoMouseWheel(TShiftState shift, int delta, TPoint pos)
{
    if (TCustomControl::DoMouseWheel(shift, delta, pos))
        return true;
    const int n = m_items->Count();
    if (n == 0)
        return true;
    if (m_droppedDown && m_list) {
        m_list->SetTopIndex(m_list->TopIndex() - delta / 120 * 3);
        return true;
    }
    const int step = delta > 0 ? -1 : 1;
    const int i = std::clamp(m_itemIndex < 0 ? 0 : m_itemIndex + step, 0, n - 1);
    if (i != m_itemIndex)
        UserSelect(i);
    return true;
}

void TCustomComboBox::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    HWND self = Handle();
    if (b == mbLeft && IsEnabledInTree()) {
        if (CanFocus() && !Focused())
            SetFocus();
        if (FindControl(self) != this)
            return;
        const TPoint p(x, y);
        if (m_style != csSimple && (!HasEdit() || ButtonRect().Contains(p))) {
            m_buttonDown = true;
            if (m_droppedDown)
                CloseUpList(false);
            else
                DropDownList();
            if (FindControl(self) != this)
                return;
        } else if (HasEdit() && FieldRect().Contains(p)) {
            const int c = CharFromPos(x);
            if (s & ssDouble) {
                SelectAll();
            } else {
                m_caret = c;
                if (!(s & ssShift))
                    m_anchor = c;
                m_selecting = true;
            }
            Invalidate();
        }
    }
    TCustomControl::MouseDown(b, s, x, y);
}

void TCustomComboBox::MouseMove(TShiftState s, int x, int y)
{
    if (m_selecting) {
        m_caret = CharFromPos(x);
        MakeCaretVisible();
        Invalidate();
    }
    TCustomControl::MouseMove(s, x, y);
}

void TCustomComboBox::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    if (b == mbLeft) {
        m_selecting = false;
        if (m_buttonDown) {
            m_buttonDown = false;
            Invalidate();
        }
    }
    TCustomControl::MouseUp(b, s, x, y);
}

void TCustomComboBox::Dispatch(TMessage &m)
{
    static constexpr TItemMessageCodes itemCodes{CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_ADDSTRING,
                                                 CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT};
    if (HandleItemMessage(m, m_items.get(), itemCodes))
        return;
    switch (m.Msg) {
    case CN_COMMAND:
        switch (HiWord(m.WParam)) {
        case CBN_SELCHANGE:
            Click();
            Select();
            break;
        case CBN_EDITCHANGE:
            Change();
            break;
        case CBN_DROPDOWN:
            DropDown();
            break;
        case CBN_CLOSEUP:
            CloseUp();
            break;
        default:
            break;
        }
        m.Result = 0;
        return;
    case EM_SHOWBALLOONTIP:
        // Only the edit field of an edit-style combo shows balloons.
        if (m.LParam && HasEdit()) {
            const auto *tip = reinterpret_cast<const TEditBalloonTip *>(m.LParam);
            BalloonTitle = tip->Title;
            BalloonText = tip->Text;
            const TRect f = FieldRect();
            ShowEditBalloon(this, TPoint(f.Left, f.Bottom), *tip);
            m.Result = 1;
        }
        return;
    case EM_HIDEBALLOONTIP:
        if (HasEdit()) {
            HideEditBalloon();
            m.Result = 1;
        }
        return;
    case CB_GETCURSEL:
        m.Result = m_itemIndex;
        return;
    case CB_SETCURSEL:
        SetItemIndex(int(std::intptr_t(m.WParam)));
        m.Result = m_itemIndex >= 0 ? LRESULT(m_itemIndex) : LRESULT(CB_ERR);
        return;
    case CB_GETCOUNT:
        m.Result = m_items->Count();
        return;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
        const QString s = ItemMessageString(m);
        const int after = int(std::intptr_t(m.WParam));
        int found = -1;
        const int n = m_items->Count();
        for (int k = 0; k < n && found < 0; ++k) {
            const int i = ((after < 0 ? -1 : after) + 1 + k) % n;
            const QString item = m_items->Strings(i);
            if (m.Msg == CB_FINDSTRINGEXACT ? item.compare(s, Qt::CaseInsensitive) == 0
                                            : item.startsWith(s, Qt::CaseInsensitive))
                found = i;
        }
        if (m.Msg == CB_SELECTSTRING && found >= 0)
            SetItemIndex(found);
        m.Result = found >= 0 ? LRESULT(found) : LRESULT(CB_ERR);
        return;
    }
    case CB_GETITEMDATA: {
        const int i = int(std::intptr_t(m.WParam));
        m.Result = i < 0 || i >= m_items->Count() ? CB_ERR : LRESULT(m_items->Objects(i));
        return;
    }
    case CB_SETITEMDATA: {
        const int i = int(std::intptr_t(m.WParam));
        if (i < 0 || i >= m_items->Count()) {
            m.Result = CB_ERR;
            return;
        }
        m_items->SetObjects(i, reinterpret_cast<TObject *>(m.LParam));
        m.Result = 1;
        return;
    }
    case CB_SETDROPPEDWIDTH:
        SetDroppedWidth(int(m.WParam));
        m.Result = std::max(Width(), m_droppedWidth);
        return;
    case CB_GETDROPPEDWIDTH:
        m.Result = Drop_List_Width(this);
        return;
    case CB_SHOWDROPDOWN:
        SetDroppedDown(m.WParam != 0);
        m.Result = 1;
        return;
    case CB_GETDROPPEDSTATE:
        m.Result = m_droppedDown ? 1 : 0;
        return;
    case CB_GETDROPPEDCONTROLRECT:
        if (m.LParam) {
            TComboDropList *list = DropList();
            TRect *r = reinterpret_cast<TRect *>(m.LParam);
            if (m_droppedDown) {
                *r = list->BoundsRect();
            } else {
                const TPoint p = Parent() ? Parent()->ClientToScreen(TPoint(Left(), Top())) : TPoint(Left(), Top());
                *r = TRect(p.X, p.Y, p.X + Drop_List_Width(this), p.Y + Height());
            }
        }
        m.Result = 1;
        return;
    case CB_SETITEMHEIGHT: {
        const int h = int(m.LParam);
        if (h <= 0 || h > 255) {
            m.Result = CB_ERR;
            return;
        }
        if (std::intptr_t(m.WParam) == -1 || int(m.WParam) == 0xFFFF) {
            m_fieldHeight = h; // the selection field
            AdjustHeight();
        } else {
            m_itemHeight = h;
        }
        Invalidate();
        m.Result = 0;
        return;
    }
    case CB_GETITEMHEIGHT:
        m.Result = (std::intptr_t(m.WParam) == -1) ? FieldHeight() : ItemHeight();
        return;
    case CB_LIMITTEXT:
        SetMaxLength(int(m.WParam));
        m.Result = 1;
        return;
    case CB_GETEDITSEL:
    case EM_GETSEL: {
        const int s = SelStart(), e = SelStart() + SelLength();
        if (m.WParam)
            *reinterpret_cast<DWORD *>(m.WParam) = DWORD(s);
        if (m.LParam)
            *reinterpret_cast<DWORD *>(m.LParam) = DWORD(e);
        m.Result = MakeLParam(s, e);
        return;
    }
    case CB_SETEDITSEL:
    case EM_SETSEL: {
        int s, e;
        if (m.Msg == CB_SETEDITSEL) {
            s = int(std::int16_t(LoWord(std::uintptr_t(m.LParam))));
            e = int(std::int16_t(HiWord(std::uintptr_t(m.LParam))));
        } else {
            s = int(std::intptr_t(m.WParam));
            e = int(std::intptr_t(m.LParam));
        }
        const int len = int(Text().size());
        if (s < 0) {
            m_anchor = m_caret; // -1 removes the selection
        } else {
            if (e < 0 || e > len)
                e = len;
            m_anchor = std::min(s, len);
            m_caret = e;
        }
        MakeCaretVisible();
        Invalidate();
        m.Result = 1;
        return;
    }
    case EM_CHARFROMPOS: {
        const int c = CharFromPos(GetXLParam(m.LParam));
        m.Result = MakeLParam(c, 0);
        return;
    }
    case EM_POSFROMCHAR: {
        const int i = int(m.WParam);
        if (i < 0 || i > Text().size()) {
            m.Result = -1;
            return;
        }
        const TRect f = FieldRect();
        m.Result = MakeLParam(PosFromChar(i), f.Top + 1);
        return;
    }
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_CUT:
    case WM_CLEAR:
        if (HasEdit() && SelLength() > 0) {
            if (m.Msg == WM_CUT)
                CopyToClipboard();
            ReplaceSelection(QString());
            EditChanged(false);
        }
        return;
    case WM_PASTE:
        if (HasEdit())
            PasteFromClipboard();
        return;
    case WM_SETFOCUS:
        // Type-ahead starts afresh with each arrival: a box reused over many
        // places (a grid's cell editor) must not carry letters across them.
        m_search.clear();
        TCustomControl::Dispatch(m);
        if (HasEdit())
            SelectAll();
        Invalidate();
        return;
    case WM_KILLFOCUS:
        if (m_droppedDown)
            CloseUpList(false);
        Invalidate();
        TCustomControl::Dispatch(m);
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // A press on the open list itself is the list's own click.
        if (m_droppedDown && !(m.Msg == CM_CANCELMODE && m_list && m.LParam == LPARAM(m_list)))
            CloseUpList(false);
        TCustomControl::Dispatch(m);
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(m);
        AdjustHeight();
        return;
    case CM_ENABLEDCHANGED:
        if (!Enabled() && m_droppedDown)
            CloseUpList(false);
        TCustomControl::Dispatch(m);
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

bool GetComboBoxInfo(HWND combo, TComboBoxInfo *info)
{
    auto *c = dynamic_cast<TCustomComboBox *>(FindControl(combo));
    if (!c || !info)
        return false;
    info->rcItem = c->FieldRect();
    info->rcButton = c->ButtonRect();
    info->ButtonPressed = c->DroppedDown();
    info->hwndCombo = combo;
    info->hwndItem = c->HasEdit() ? combo : nullptr;
    info->hwndList = c->DropList()->Handle();
    return true;
}
