// Painting of cell graphics: where a graphic sits beside the cell text and
// how each kind is drawn (check boxes and radios in every control style,
// images, buttons, value bars, nodes, shapes, ratings, rotated and rich
// text), and the sort glyph of the header.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "grid/loomrichedit.h"

#include "controls/celltext.h"
#include "controls/drawing.h"
#include "controls/theme.h"
#include "platform/ui/uxtheme.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lwgrid;

namespace {

// Painting never raises: a cell whose text is no integer draws as 0.
int PaintedInt(const QString &Stripped)
{
    int v = 0;
    return TryStrToInt(Stripped.trimmed(), v) ? v : 0;
}

// Painting never raises: a malformed number ("1.2.3", "1e5e") is no value,
// and its cell draws as empty.
bool PaintedFloat(TLoomStringGrid *Grid, int ACol, int ARow, double &Value)
{
    try {
        Value = Grid->Floats(ACol, ARow);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

namespace {

constexpr TColor kGlyphKey = 0xFF00FF; // the transparent colour of the glyphs below

// The check-box and radio glyphs of the bitmap styles: a framed box or
// circle on the key colour, ticked or dotted when checked, grey when
// disabled. The XP kind is 16 pixels, the RAZ kind 20.
QImage CheckGlyph(int size, bool radio, bool checked, bool enabled, bool raz)
{
    TBitmap b(size, size);
    TCanvas *c = b.Canvas();
    c->Brush()->SetColor(kGlyphKey);
    c->FillRect(TRect(0, 0, size, size));
    const TColor frame = !enabled ? 0xB0B0B0 : raz ? 0x8B6A4A : 0x7B561C;
    const TColor face = enabled ? clWhite : 0xF0F0F0;
    const TColor mark = enabled ? (raz ? 0x6B3A1F : 0x21A121) : 0xA0A0A0;
    c->Pen()->SetColor(frame);
    c->Brush()->SetColor(face);
    const TRect box(2, 2, size - 1, size - 1);
    if (radio)
        c->Ellipse(box);
    else
        c->Rectangle(box);
    if (checked) {
        c->Pen()->SetColor(mark);
        c->Brush()->SetColor(mark);
        if (radio) {
            TRect dot = box;
            InflateRect(dot, -(size / 4), -(size / 4));
            c->Ellipse(dot);
        } else {
            c->Pen()->SetWidth(2);
            const int s = size;
            c->MoveTo(s / 4 + 1, s / 2);
            c->LineTo(s / 2 - 1, s - s / 4 - 1);
            c->LineTo(s - s / 4, s / 4 + 1);
        }
    }
    return b.Image().copy();
}

// The filter glyph of the header: a funnel.
QImage FilterGlyph()
{
    TBitmap b(16, 16);
    TCanvas *c = b.Canvas();
    c->Brush()->SetColor(kGlyphKey);
    c->FillRect(TRect(0, 0, 16, 16));
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(0x404040);
    c->Polygon({TPoint(3, 4), TPoint(12, 4), TPoint(9, 8), TPoint(9, 12), TPoint(7, 13), TPoint(7, 8)});
    return b.Image().copy();
}

void EnsureGridGlyphs()
{
    static const bool done = [] {
        // LSGCHK01..04 / LSGRAD01..04: checked, unchecked, checked disabled,
        // unchecked disabled in the RAZ look; 05..08 the same in the XP look.
        // DrawCheckBox and DrawRadioGroup pick them by that order.
        for (int i = 1; i <= 8; ++i) {
            const bool raz = i <= 4;
            const int k = (i - 1) % 4;
            const bool checked = k == 0 || k == 2, enabled = k == 0 || k == 1;
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString chk = QStringLiteral("LSGCHK") + n, rad = QStringLiteral("LSGRAD") + n;
            if (!ResourceBitmapExists(chk))
                RegisterResourceBitmap(chk, [=] { return CheckGlyph(raz ? 20 : 16, false, checked, enabled, raz); });
            if (!ResourceBitmapExists(rad))
                RegisterResourceBitmap(rad, [=] { return CheckGlyph(16, true, checked, enabled, raz); });
        }
        if (!ResourceBitmapExists(QStringLiteral("LSGFILT")))
            RegisterResourceBitmap(QStringLiteral("LSGFILT"), FilterGlyph);
        return true;
    }();
    (void)done;
}

void DrawGlyphAt(TCanvas *C, const QString &Name, int X, int Y, TColor Background)
{
    EnsureGridGlyphs();
    const QImage img = FindResourceBitmap(Name);
    if (img.isNull())
        return;
    DrawResourceBitmap(C, Background, TRect(X, Y, X + img.width(), Y + img.height()), Name);
}

// A bitmap drawn with the colour of its top-left pixel left out.
void DrawBitmapTransparent(TCanvas *C, TBitmap *B, int X, int Y)
{
    if (!B || B->Empty())
        return;
    DrawTransparentBitmap(C, B, C->Brush()->Color(), TRect(X, Y, X + B->Width(), Y + B->Height()));
}

bool IsBoxKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
           t == ctRadioButton || t == ctTriStateCheckBox;
}

} // namespace

int TLoomStringGrid::ClampPercent(double X)
{
    if (!(X > 0))
        return 0;
    return X > 100 ? 100 : int(std::lround(X));
}

TCellGraphic *TLoomStringGrid::GetCellGraphicLayout(int ACol, int ARow, int &W, int &H, bool &TextShown,
                                                    TCellHAlign &HAlign, TCellVAlign &VAlign)
{
    W = H = 0;
    TextShown = true;
    HAlign = haLeft;
    VAlign = vaTop;
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    HAlign = g->CellHAlign;
    VAlign = g->CellVAlign;
    const int check = d->FControlLook->CheckSize;
    switch (g->CellType) {
    case ctBitmap:
        if (auto *b = dynamic_cast<TBitmap *>(g->CellBitmap())) {
            W = b->Width();
            H = b->Height();
        }
        break;
    case ctIcon:
        if (auto *i = dynamic_cast<TIcon *>(g->CellIcon())) {
            W = i->Width();
            H = i->Height();
        }
        break;
    case ctImageList:
    case ctDataImage:
        if (TImageList *il = GetCellImageList(ACol, ARow)) {
            W = il->Width();
            H = il->Height();
        }
        TextShown = g->CellType == ctImageList;
        break;
    case ctCheckBox:
    case ctTriStateCheckBox:
        W = H = check;
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        W = H = check;
        TextShown = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
        TextShown = false;
        break;
    case ctImages:
        if (TImageList *il = GetCellImageList(ACol, ARow)) {
            const int n = GetCellImages(ACol, ARow) ? GetCellImages(ACol, ARow)->Count() : 0;
            W = g->CellBoolean ? n * il->Width() : il->Width();
            H = g->CellBoolean ? il->Height() : n * il->Height();
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        const TPoint p = CalcCellGraphicSize(ACol, ARow, 0);
        W = p.X;
        H = p.Y;
        break;
    }
    case ctButton:
    case ctBitButton:
        W = g->CellIndex & 0xFFFF;
        H = (unsigned(g->CellIndex) >> 16) & 0xFFFF;
        break;
    case ctProgressPie:
        W = H = 20;
        break;
    case ctInterface:
        if (auto *i = dynamic_cast<IGridCellInterface *>(g->CellBitmap())) {
            W = i->GetExtentX();
            H = i->GetExtentY();
        }
        break;
    case ctRadioButton:
        W = H = d->FControlLook->RadioSize + 4;
        break;
    case ctShape:
        W = H = (ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight()) - 2 * XYOffset.Y;
        break;
    case ctRating:
        W = g->CellAngle * 18;
        H = 16;
        TextShown = false;
        break;
    default:
        break;
    }
    return g;
}

void TLoomStringGrid::DrawCheckBox(TCanvas *C, const TRect &R, bool Checked, int TriStateValue, bool TriState,
                                   TGridControlStyle Style, bool Grayed, bool Enabled)
{
    if (d->FControlLook->NoDisabledCheckRadioLook || d->FControlLook->CheckAlwaysActive)
        Enabled = true;
    if (Style == csTheme && !(IsComCtlVersion6() && IsThemeActive()))
        Style = csClassic;
    if (TriState) {
        Checked = TriStateValue == 1;
        Grayed = TriStateValue == 2;
    }
    const int cs = d->FControlLook->CheckSize;
    switch (Style) {
    case csClassic:
    case csFlat: {
        TRect b(R.Left + (R.Width() - cs) / 2, R.Top + (R.Height() - cs) / 2, 0, 0);
        b.Right = b.Left + cs;
        b.Bottom = b.Top + cs;
        UINT st = DFCS_BUTTONCHECK;
        if (Checked)
            st |= DFCS_CHECKED;
        if (Grayed)
            st |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (Style == csFlat)
            st |= DFCS_FLAT;
        if (!Enabled)
            st |= DFCS_INACTIVE;
        DrawFrameControl(C->Handle(), &b, DFC_BUTTON, st);
        break;
    }
    case csWinXP:
    case csRAZ: {
        const int base = Style == csWinXP ? 5 : 1;
        const int k = Checked || Grayed ? (Enabled ? 0 : 2) : (Enabled ? 1 : 3);
        DrawGlyphAt(C, QStringLiteral("LSGCHK%1").arg(base + k, 2, 10, QLatin1Char('0')), R.Left, R.Top,
                    C->Brush()->Color());
        break;
    }
    case csBorland: {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
        C->Pen()->SetColor(clBtnFace);
        C->Pen()->SetWidth(1);
        C->Rectangle(R);
        C->Pen()->SetColor(clBtnHighlight);
        PenLine(C, R.Left, R.Bottom - 1, R.Left, R.Top);
        PenLine(C, R.Left, R.Top, R.Right, R.Top);
        C->Pen()->SetColor(clBtnShadow);
        PenLine(C, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
        PenLine(C, R.Right - 1, R.Bottom - 1, R.Left, R.Bottom - 1);
        if (Checked) {
            // A grey tick would vanish on the disabled box's grey face.
            C->Pen()->SetColor(Enabled ? d->FControlLook->Color : clBtnFace);
            C->Pen()->SetWidth(2);
            const int midY = R.Top + R.Height() / 2;
            PenLine(C, R.Left + 2, midY, R.Left + 2, R.Bottom - 2);
            PenLine(C, R.Left + 3, midY, R.Left + 3, R.Bottom - 2);
            PenLine(C, R.Left + 2, R.Bottom - 2, R.Right - 2, R.Top + 2);
            C->Pen()->SetWidth(1);
        }
        break;
    }
    case csGlyph: {
        TBitmap *g = Checked ? d->FControlLook->CheckedGlyph() : d->FControlLook->UnCheckedGlyph();
        DrawBitmapTransparent(C, g, R.Left, R.Top);
        break;
    }
    case csTheme: {
        int state = Grayed ? 9 : Checked ? 5 : 1;
        if (!Enabled)
            state += 3;
        if (HTHEME th = OpenThemeData(Handle(), QStringLiteral("button"))) {
            TRect b(R.Left, R.Top, R.Left + cs, R.Top + cs);
            DrawThemeBackground(th, C->Handle(), BP_CHECKBOX, state, &b, nullptr);
            CloseThemeData(th);
        }
        break;
    }
    }
}

void TLoomStringGrid::DrawRadioGroup(TCanvas *C, const TRect &R, bool Horizontal, double Scale,
                                     TGridControlStyle Style, int ARow, int ACol, bool Selected, TStrings *Items,
                                     bool Disabled, int CheckedIndex, int Count)
{
    if (d->FControlLook->NoDisabledCheckRadioLook || d->FControlLook->RadioAlwaysActive)
        Disabled = false;
    if (Style == csTheme && !IsThemeActive())
        Style = csClassic;
    int checked = CheckedIndex;
    if (checked == -1 && Items) {
        const QString t = Cells(ACol, ARow);
        checked = -1;
        for (int i = 0; i < Items->Count(); ++i)
            if (Items->Get(i) == t)
                checked = i;
    }
    const bool bitmapStyle = Style == csWinXP || Style == csRAZ || Style == csGlyph || Style == csBorland;
    int lineH = C->TextHeight(QStringLiteral("gh"));
    if (bitmapStyle)
        lineH = std::max(lineH, 16);
    const int size = int(std::lround((d->FControlLook->RadioSize + (Style == csFlat ? 2 : 0)) * Scale));
    const TColor oldFont = C->Font()->Color();
    if (Selected && d->FSelState->ShowSelection() && d->FSelState->TextColor() != clNone)
        C->Font()->SetColor(d->FSelState->TextColor());
    const bool captions = Items && Items->Count() > 0;

    auto radio = [&](int x, int y, bool on) {
        TRect b(x, y, x + size, y + size);
        switch (Style) {
        case csClassic:
        case csFlat: {
            UINT st = DFCS_BUTTONRADIO;
            if (Style == csFlat)
                st |= DFCS_FLAT;
            if (Disabled)
                st |= DFCS_INACTIVE;
            if (on)
                st |= DFCS_CHECKED;
            DrawFrameControl(C->Handle(), &b, DFC_BUTTON, st);
            break;
        }
        case csBorland: {
            const int cx = x + 6, cy = y + 6;
            C->Brush()->SetColor(clBtnFace);
            C->Pen()->SetColor(on ? clWhite : 0x808080);
            C->Polygon({TPoint(cx, cy - 6), TPoint(cx + 6, cy), TPoint(cx, cy + 6), TPoint(cx - 6, cy)});
            C->Pen()->SetColor(on ? 0x808080 : clWhite);
            PenLine(C, cx - 6, cy, cx, cy - 6);
            PenLine(C, cx, cy - 6, cx + 6, cy);
            if (on) {
                C->Brush()->SetColor(d->FControlLook->Color);
                C->Pen()->SetColor(d->FControlLook->Color);
                C->Polygon({TPoint(cx, cy - 3), TPoint(cx + 3, cy), TPoint(cx, cy + 3), TPoint(cx - 3, cy)});
            }
            break;
        }
        case csTheme:
            if (HTHEME th = OpenThemeData(Handle(), QStringLiteral("button"))) {
                int state = on ? 5 : 1;
                if (Disabled)
                    state += 3;
                DrawThemeBackground(th, C->Handle(), BP_RADIOBUTTON, state, &b, nullptr);
                CloseThemeData(th);
            }
            break;
        case csWinXP:
        case csRAZ: {
            const int base = Style == csWinXP ? 5 : 1;
            const int k = on ? (Disabled ? 2 : 0) : (Disabled ? 3 : 1);
            DrawGlyphAt(C, QStringLiteral("LSGRAD%1").arg(base + k, 2, 10, QLatin1Char('0')), x, y,
                        C->Brush()->Color());
            break;
        }
        case csGlyph:
            DrawBitmapTransparent(C, on ? d->FControlLook->RadioOnGlyph() : d->FControlLook->RadioOffGlyph(), x, y);
            break;
        }
    };

    C->SetBkMode(TRANSPARENT);
    const TBrushStyle oldStyle = C->Brush()->Style();
    if (!captions) {
        for (int i = 0; i < Count; ++i) {
            const int x = Horizontal ? R.Left + i * (size + 4) : R.Left + (R.Width() - size) / 2;
            const int y = Horizontal ? R.Top + (R.Height() - size) / 2 : R.Top + i * lineH;
            radio(x, y, i == checked);
        }
    } else {
        int x = R.Left + 2, y = R.Top + 2;
        for (int i = 0; i < Count; ++i) {
            radio(x, y + (lineH - size) / 2, i == checked);
            const QString cap = i < Items->Count() ? Items->Get(i) : QString();
            C->Brush()->SetStyle(bsClear);
            C->TextOut(x + size + 4, y + (lineH - C->TextHeight(cap)) / 2, cap);
            C->Brush()->SetStyle(oldStyle);
            if (Horizontal)
                x += size + 8 + C->TextWidth(cap);
            else
                y += lineH;
        }
    }
    C->Font()->SetColor(oldFont);
}

void TLoomStringGrid::DrawSortGlyph(TCanvas *C, int ACol, int Y, int X)
{
    TBitmap *up = d->FSortSettings->UpGlyph(), *down = d->FSortSettings->DownGlyph();
    if (BiDiMode() == bdRightToLeft) {
        const int gw = !up->Empty() ? up->Width() + 7 : 7;
        X = ClientWidth() - X - 4 - gw;
    }
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    const int k = d->FSortIndexes->FindIndex(ACol);
    if (d->FSortSettings->IndexShow && k >= 0) {
        const bool ascending = d->FSortIndexes->SortDirections(k);
        C->Brush()->SetColor(d->FSortSettings->IndexColor);
        C->Pen()->SetColor(clBlack);
        TBitmap *g = ascending ? d->FSortSettings->IndexDownGlyph() : d->FSortSettings->IndexUpGlyph();
        if (!g->Empty())
            DrawBitmapTransparent(C, g, X - 7, ascending ? Y - 7 : Y - 7);
        else if (!ascending)
            C->Polygon({TPoint(X - 7, Y - 5), TPoint(X + 7, Y - 5), TPoint(X, Y + 8)});
        else
            C->Polygon({TPoint(X - 6, Y + 8), TPoint(X + 6, Y + 8), TPoint(X, Y - 4)});
        TFont old;
        old.Assign(C->Font());
        C->Font()->SetSize(6);
        C->Font()->SetColor(clBlack);
        C->Font()->SetStyle(0);
        C->SetBkMode(TRANSPARENT);
        const TBrushStyle bs = C->Brush()->Style();
        C->Brush()->SetStyle(bsClear);
        C->TextOut(X - 2, ascending ? Y - 2 : Y - 4, QString::number(k + 1));
        C->Brush()->SetStyle(bs);
        C->Font()->Assign(&old);
        return;
    }
    if (d->FSortSettings->Direction == sdDescending) {
        if (!down->Empty()) {
            DrawBitmapTransparent(C, down, X - 4, Y - 4);
            C->SetBkColor(FixedColor());
            return;
        }
        C->Pen()->SetColor(clWhite);
        C->MoveTo(X + 4, Y - 4);
        C->LineTo(X, Y + 4);
        C->Pen()->SetColor(0x808080);
        C->LineTo(X - 4, Y - 4);
        C->LineTo(X + 4, Y - 4);
    } else {
        if (!up->Empty()) {
            DrawBitmapTransparent(C, up, X - 4, Y - 4);
            C->SetBkColor(FixedColor());
            return;
        }
        C->Pen()->SetColor(clWhite);
        C->MoveTo(X - 4, Y + 4);
        C->LineTo(X + 4, Y + 4);
        C->LineTo(X, Y - 4);
        C->Pen()->SetColor(0x808080);
        C->LineTo(X - 4, Y + 4);
    }
}

void TLoomStringGrid::DrawRichTextCell(int ACol, int ARow, const TRect &R, TCanvas *C)
{
    if (ComponentState() & csDesigning)
        return;
    const bool rowSel = d->FMouseActions->DisjunctRowSelect() && RowSelect(ARow);
    const TGridRect sel = Selection();
    const bool inSel = ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom &&
                       !(DisplColIndex(ACol) == Col() && ARow == Row() && !(Options() & goDrawFocusSelected));
    const bool looksSelected = (inSel && !d->FMouseActions->DisjunctRowSelect()) || rowSel ||
                               (d->FMouseActions->DisjunctColSelect() && d->FSelState->ColSelected(DisplColIndex(ACol)));
    const TColor old = C->Font()->Color();
    TRect r = R;
    const int inset = XYOffset.X * C->LogPixelsX() / 96;
    InflateRect(r, -inset, -inset);
    TLoomRichEdit *e = RichEdit();
    CellToRich(ACol, ARow, e);
    // The whole text laid out to the cell's width, as a page of that size.
    e->PaintTo(C, r, true, looksSelected && !SelectionRTFKeep ? d->FSelState->TextColor() : clNone);
    C->Font()->SetColor(old);
}

void TLoomStringGrid::DrawNodeGlyph(TGridCellPaint &P, const TRect &R, TCellGraphic *G)
{
    TCanvas *C = P.Canvas;
    const int ARow = P.Row;
    const int indent = d->FCellNode->NodeIndent();
    TRect area = R;
    area.Left = R.Left + GetNodeIndent(ARow) - indent;
    const bool collapsed = G->CellBoolean;
    if (d->FCellNode->ShowTree() && ARow >= FixedRows()) {
        int left = area.Left;
        if (P.Fixed && !d->FFlat && (d->FLook == glSoft || d->FLook == glRAZ || d->FLook == glXP || d->FLook == glListView))
            ++left;
        const int mx = left + indent / 2 + 2;
        const int mid = R.Top + R.Height() / 2;
        C->Pen()->SetColor(d->FCellNode->TreeColor());
        C->Pen()->SetWidth(1);
        // Levels of every row, children included (they carry no node of their own).
        const int own = RowNodeLevel(this, ARow);
        const int next = ARow + 1 < RowCount() ? RowNodeLevel(this, ARow + 1) : 0;
        // Down to the next row while it is a child or a sibling; a collapsed
        // node whose next shown row lies shallower ends here.
        if (next >= own && next > 0)
            PenLine(C, mx, mid, mx, R.Bottom);
        if (ARow > FixedRows() && RowNodeLevel(this, ARow - 1) >= own)
            PenLine(C, mx, R.Top, mx, R.Top + 6);
    }
    TColor key = C->Brush()->Color();
    if (key == clNone)
        key = FixedCols() == 0 ? Color() : FixedColor();
    if (d->FMouseActions->DisjunctRowSelect() && (Options() & goRowSelect) && RowSelect(P.SelRow))
        key = d->FSelState->Color();
    const int x = R.Left + GetNodeIndent(ARow) - indent / 2 - 4;
    if (d->FCellNode->NodeType() == cn3D) {
        C->Brush()->SetColor(d->FCellNode->Color);
        C->FillRect(area);
        TRect e = area;
        DrawEdge(C->Handle(), &e, BDR_RAISEDINNER, BF_RECT);
    }
    auto centred = [&](int h) { return R.Top + (R.Height() - h) / 2; };
    switch (d->FCellNode->NodeType()) {
    case cnLeaf:
        DrawGlyphAt(C, collapsed ? QStringLiteral("LSGLEAFCLOSE") : QStringLiteral("LSGLEAFOPEN"), x, centred(12),
                    key);
        return;
    case cnXP:
        DrawGlyphAt(C, collapsed ? QStringLiteral("XPNODEC") : QStringLiteral("XPNODEO"), x + 4, centred(10), key);
        return;
    case cnGlyph:
        if (!d->FCellNode->ContractGlyph()->Empty() && !d->FCellNode->ExpandGlyph()->Empty()) {
            TBitmap *g = collapsed ? d->FCellNode->ContractGlyph() : d->FCellNode->ExpandGlyph();
            DrawTransparentBitmap(C, g, key, TRect(x, centred(g->Height()), x + g->Width(), centred(g->Height()) + g->Height()));
            return;
        }
        break;
    default:
        break;
    }
    TRect box(area.Left + 4, centred(8), area.Left + 12, centred(8) + 8);
    if (d->FCellNode->NodeType() == cnFlat) {
        C->Brush()->SetColor(clWhite);
        C->Pen()->SetColor(d->FCellNode->NodeColor);
        C->Rectangle(box);
        PenLine(C, box.Left + 2, box.Top + 4, box.Right - 2, box.Top + 4);
        if (collapsed)
            PenLine(C, box.Left + 4, box.Top + 2, box.Left + 4, box.Bottom - 2);
    } else {
        DrawEdge(C->Handle(), &box, collapsed ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
    }
}

void TLoomStringGrid::DrawCellGraphic(TGridCellPaint &P, TRect &R, TCellGraphic *G, TVAlignment TextVAlign)
{
    TCanvas *C = P.Canvas;
    const int rc = P.RCol, ARow = P.Row;
    const TCellType kind = G->CellType;
    const TRect cell = R;
    if (kind == ctNode) {
        DrawNodeGlyph(P, R, G);
        return;
    }
    if (kind != ctProgress && kind != ctRangeIndicator && kind != ctXPProgress)
        InflateRect(R, -(XYOffset.X - 1), -(XYOffset.Y - 1));
    int tw = P.TextWidth;
    if (tw > 0)
        tw += 2;
    const int W = P.GW, H = P.GH;
    const int rw = R.Width(), rh = R.Height();

    int x = R.Left + 1;
    switch (P.GHA) {
    case haRight: x = R.Right - 1 - W; break;
    case haCenter: x = W < rw ? R.Left + (rw - W) / 2 : R.Left + 1; break;
    case haBeforeText:
        x = P.HA == taRightJustify ? R.Right - tw - W : P.HA == taCenter ? R.Left + (rw - tw - W) / 2 : R.Left + 1;
        break;
    case haAfterText:
        x = P.HA == taRightJustify ? R.Right - 1 - W : P.HA == taCenter ? R.Left + tw + (rw - tw - W) / 2 : R.Left + tw;
        break;
    case haFull: x = R.Left; break;
    default: break;
    }
    TCellVAlign va = P.GVA;
    if (IsBoxKind(kind) && TextVAlign != VAlignment)
        va = TextVAlign == vtaTop ? vaTop : TextVAlign == vtaCenter ? vaCenter : vaBottom;
    int y = R.Top + 1;
    switch (va) {
    case vaBottom: y = R.Bottom - 1 - H; break;
    case vaCenter: y = H < rh ? R.Top + (rh - H) / 2 : R.Top + 1; break;
    case vaUnderText: y = R.Bottom - H; break;
    case vaFull: y = R.Top; break;
    default: break;
    }
    if (IsBoxKind(kind)) {
        const bool withText = kind == ctCheckBox || kind == ctRadioButton || kind == ctTriStateCheckBox;
        if (P.HA == taRightJustify)
            x = (withText ? R.Right - tw - 1 : R.Right - 1) - W;
        else if (P.HA == taCenter)
            x = withText && tw > 0 ? R.Left + std::max(0, R.Right - tw - R.Left) / 2 - W
                                   : R.Left + std::max(0, rw - W) / 2;
        else
            x = R.Left + 1;
    }
    if (x < R.Left)
        x = R.Left + 1;
    TRect g(x, y, x + (P.GHA == haFull ? rw : W), y + (va == vaFull ? rh : H));
    bool canEdit = true;
    CanEditCellEx(rc, ARow, canEdit);
    const TGridControlStyle style = d->FControlLook->ControlStyle();
    const bool selected = P.State & gdSelected;

    switch (kind) {
    case ctBitmap:
        if (auto *b = dynamic_cast<TBitmap *>(G->CellBitmap())) {
            if (G->CellTransparent)
                DrawTransparentBitmap(C, b, C->Brush()->Color(), g);
            else
                C->Draw(g.Left, g.Top, b);
        }
        break;
    case ctIcon:
        if (auto *i = dynamic_cast<TIcon *>(G->CellIcon()))
            C->Draw(g.Left, g.Top, i);
        break;
    case ctImageList:
        if (TImageList *il = GetCellImageList(rc, ARow))
            il->Draw(C, g.Left, g.Top, G->CellIndex);
        break;
    case ctDataImage:
        if (TImageList *il = GetCellImageList(rc, ARow)) {
            const int idx = PaintedInt(GetStrippedCell(rc, ARow)) + G->CellIndex;
            if (idx >= 0 && idx < il->Count())
                il->Draw(C, g.Left, g.Top, idx);
        }
        break;
    case ctImages:
        if (TImageList *il = GetCellImageList(rc, ARow)) {
            if (TIntList *list = GetCellImages(rc, ARow)) {
                int px = g.Left, py = g.Top;
                for (int i = 0; i < list->Count(); ++i) {
                    il->Draw(C, px, py, list->Items(i));
                    if (G->CellBoolean)
                        px += il->Width();
                    else
                        py += il->Height();
                }
            }
        }
        break;
    case ctCheckBox:
    case ctRowCheckBox:
        DrawCheckBox(C, g, G->CellBoolean, 0, false, style, G->CellAngle > 0, canEdit);
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString t = CheckTrue;
        GetCheckTrue(rc, ARow, t);
        DrawCheckBox(C, g, Cells(rc, ARow) == t, 0, false, style, false, canEdit);
        break;
    }
    case ctTriStateCheckBox:
        DrawCheckBox(C, g, false, int(G->CellCheckBoxState == cbChecked ? 1 : G->CellCheckBoxState == cbGrayed ? 2 : 0),
                     true, style, false, canEdit);
        break;
    case ctRadioButton: {
        const int s = d->FControlLook->RadioSize;
        DrawRadioGroup(C, TRect(g.Left + XYOffset.X, g.Top, g.Left + XYOffset.X + s, g.Top + s), false, 1.0, style,
                       ARow, rc, selected, nullptr, !canEdit, G->CellBoolean ? 0 : -2, 1);
        break;
    }
    case ctRadio: {
        auto *items = dynamic_cast<TStrings *>(G->CellBitmap());
        const int n = items ? items->Count() : 0;
        DrawRadioGroup(C, R, G->CellBoolean, 1.0, style, ARow, rc, selected, items, !canEdit, G->CellIndex, n);
        break;
    }
    case ctRotated: {
        const QString text = Cells(rc, ARow);
        TFont old;
        old.Assign(C->Font());
        C->Font()->SetOrientation(G->CellAngle * 10);
        const UINT oldAlign = C->SetTextAlign(0);
        TRect r = cell;
        InflateRect(r, -2, -2);
        // The rotated text's box, placed in the cell by the alignments.
        const double a = G->CellAngle * std::numbers::pi / 180.0;
        const int w = C->TextWidth(text), h = C->TextHeight(text);
        const double xs[4] = {0, w * std::cos(a), h * std::sin(a), w * std::cos(a) + h * std::sin(a)};
        const double ys[4] = {0, -w * std::sin(a), h * std::cos(a), -w * std::sin(a) + h * std::cos(a)};
        const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
        const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
        const int bw = int(std::lround(maxX - minX)), bh = int(std::lround(maxY - minY));
        int bx = r.Left, by = r.Top;
        if (P.HA == taRightJustify)
            bx = r.Right - bw;
        else if (P.HA == taCenter)
            bx = r.Left + (r.Width() - bw) / 2;
        if (P.VA == vtaBottom)
            by = r.Bottom - bh;
        else if (P.VA == vtaCenter)
            by = r.Top + (r.Height() - bh) / 2;
        const int sx = bx - int(std::lround(minX)), sy = by - int(std::lround(minY));
        C->Brush()->SetStyle(bsClear);
        C->SetBkMode(TRANSPARENT);
        const int saved = C->SaveDC();
        C->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
        C->TextOut(sx, sy, text);
        C->RestoreDC(saved);
        C->Brush()->SetStyle(bsSolid);
        C->SetTextAlign(oldAlign);
        C->Font()->Assign(&old);
        if (IsSortHeaderCell(P.Col, rc, ARow) && (!(d->FSortIndexes->FindIndex(rc) > 0) || d->FSortSettings->IndexShow))
            DrawSortGlyph(C, rc, g.Top + 8, g.Right - 10);
        break;
    }
    case ctPicture:
        if (auto *pic = dynamic_cast<TPicture *>(G->CellBitmap()); pic && pic->Graphic()) {
            if (G->CellAngle != noStretch)
                C->StretchDraw(g, pic->Graphic());
            else
                C->Draw(g.Left, g.Top, pic->Graphic());
        }
        break;
    case ctFilePicture:
        if (auto *fp = dynamic_cast<TFilePicture *>(G->CellBitmap()))
            fp->DrawPicture(C, g);
        break;
    case ctProgress: {
        double value = 0;
        if (!PaintedFloat(this, rc, ARow, value))
            break;
        if ((style == csWinXP || style == csTheme) && IsThemeActive() && d->FControlLook->ProgressXP) {
            if (HTHEME th = OpenThemeData(Handle(), QStringLiteral("Progress"))) {
                TRect bar = R;
                InflateRect(bar, -d->FControlLook->ProgressMarginX, -d->FControlLook->ProgressMarginY);
                DrawThemeBackground(th, C->Handle(), PP_BAR, 0, &bar, nullptr);
                TRect chunk = bar;
                InflateRect(chunk, -2, -2);
                chunk.Right = chunk.Left + int(std::lround(ClampPercent(value) * chunk.Width() / 100.0));
                DrawThemeBackground(th, C->Handle(), PP_CHUNK, 1, &chunk, nullptr);
                CloseThemeData(th);
            }
        } else {
            TRect bar = R;
            InflateRect(bar, -2, -2);
            const TColor fg = G->CellBitmapColor, bk = G->CellIconColor;
            const TColor fgText = G->CellBoolean ? TColor(G->CellIndex) : TColor(ColorToRGB(fg) ^ 0xFFFFFF);
            const TColor bkText = G->CellBoolean ? TColor(G->CellAngle) : TColor(ColorToRGB(bk) ^ 0xFFFFFF);
            DrawProgressBar(C, bar, fg, fgText, bk, bkText, value, d->FControlLook->ProgressMarginX,
                            d->FControlLook->ProgressMarginY, G->CellErrFrom, G->CellErrLen, G->CellText,
                            d->FControlLook->ProgressBorderColor, false);
        }
        break;
    }
    case ctComment:
        if (d->FControlLook->CommentColor != clNone) {
            const TColor c = G->CellIndex != 0 && TColor(G->CellIndex) != clNone ? TColor(G->CellIndex)
                                                                                 : d->FControlLook->CommentColor;
            C->Brush()->SetColor(c);
            C->Pen()->SetColor(c);
            C->Polygon({TPoint(cell.Right - 7, cell.Top), TPoint(cell.Right - 2, cell.Top),
                        TPoint(cell.Right - 2, cell.Top + 5)});
            C->Brush()->SetColor(Color());
        }
        break;
    case ctButton:
    case ctBitButton:
    case ctExpand: {
        TRect b = g;
        if (kind == ctExpand)
            b = TRect(R.Right - 13, R.Top, R.Right, R.Top + 13);
        G->CellValue = double((unsigned(std::max(0, b.Top - cell.Top)) << 16) | unsigned(std::max(0, b.Left - cell.Left)));
        int look = d->FControlLook->FlatButton() ? blFlat : IsThemeActive() ? blThemed : blClassic;
        if (d->FFlat && d->FTones.Background.BrushColor != clNone)
            look = blTones;
        const TPoint at(P.Col, ARow);
        int state = G->CellBoolean ? bstPressed : (d->FPointer->PushedCellButton() == at || d->FPointer->HoverButton() == at ? bstHot : bstNormal);
        if (kind != ctExpand && !d->FControlLook->NoDisabledButtonLook && !canEdit)
            state = bstDisabled;
        C->Brush()->SetColor(clBtnFace);
        DrawPushButtonGlyph(C, Handle(), b, look, state, d->FTones);
        const int shift = state == bstPressed ? 1 : 0;
        if (kind == ctExpand) {
            C->Pen()->SetColor(clBlack);
            C->Pen()->SetWidth(1);
            const bool open = G->CellVar.toBool();
            const int l = b.Right, t = b.Top;
            if (open)
                C->Polyline({TPoint(l - 10, t + 8), TPoint(l - 7, t + 5), TPoint(l - 3, t + 9)});
            else
                C->Polyline({TPoint(l - 10, t + 5), TPoint(l - 7, t + 8), TPoint(l - 3, t + 4)});
            break;
        }
        TRect tr = b;
        OffsetRect(tr, shift, shift);
        if (kind == ctBitButton) {
            if (auto *glyph = dynamic_cast<TBitmap *>(G->CellBitmap()); glyph && !glyph->Empty()) {
                const int room = b.Width() - glyph->Width();
                if (!G->CellText.isEmpty() || room < 1) {
                    const int gy = room < 1 ? 3 : (b.Height() - glyph->Height()) / 2;
                    DrawBitmapTransparent(C, glyph, b.Left + 3 + shift, b.Top + gy + shift);
                    tr.Left += glyph->Width() + 4;
                } else {
                    DrawBitmapTransparent(C, glyph, b.Left + room / 2 + shift,
                                          b.Top + (b.Height() - glyph->Height()) / 2 + shift);
                }
            }
        }
        if (!G->CellText.isEmpty()) {
            QString t = G->CellText;
            ++tr.Left;
            UINT fmt = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
            fmt |= t.contains(QChar(13)) ? DT_WORDBREAK : DT_SINGLELINE;
            const TColor oldFont = C->Font()->Color();
            if (look == blTones) {
                const TColorTone &tone = state == bstHot ? d->FTones.Hover : state == bstPressed ? d->FTones.Selected
                                         : state == bstDisabled ? d->FTones.Disabled : d->FTones.Background;
                C->Font()->SetColor(tone.TextColor);
            }
            C->Brush()->SetStyle(bsClear);
            C->SetBkMode(TRANSPARENT);
            C->DrawTextEx(t, tr, fmt);
            C->Brush()->SetStyle(bsSolid);
            C->Font()->SetColor(oldFont);
        }
        break;
    }
    case ctProgressPie:
        DrawProgressPie(C, TRect(g.Left, g.Top, g.Left + 20, g.Top + 20), G->CellBitmapColor, G->CellAngle, false);
        break;
    case ctRangeIndicator: {
        TRect bar = R;
        InflateRect(bar, -d->FControlLook->ProgressMarginX, -d->FControlLook->ProgressMarginY);
        DrawCenteredValueBar(C, bar, PaintedInt(GetStrippedCell(rc, ARow)), G->CellIndex, G->CellBoolean, G->CellBitmapColor,
                             G->CellIconColor);
        break;
    }
    case ctXPProgress: {
        TRect bar = R;
        InflateRect(bar, -d->FControlLook->ProgressMarginX, -d->FControlLook->ProgressMarginY);
        --bar.Right;
        --bar.Bottom;
        const TGridProgressAppearance *pa = d->FProgressAppearance.get();
        ProgressBarLook look;
        look.Level0Color = pa->Level0Color();
        look.Level0ColorTo = pa->Level0ColorTo();
        look.Level1Color = pa->Level1Color();
        look.Level1ColorTo = pa->Level1ColorTo();
        look.Level2Color = pa->Level2Color();
        look.Level2ColorTo = pa->Level2ColorTo();
        look.Level3Color = pa->Level3Color();
        look.Level3ColorTo = pa->Level3ColorTo();
        look.Level1Perc = pa->Level1Perc();
        look.Level2Perc = pa->Level2Perc();
        look.BorderColor = pa->BorderColor();
        look.ShowBorder = pa->ShowBorder();
        look.Stacked = pa->Stacked();
        look.ShowPercentage = pa->ShowPercentage();
        look.Font = Font();
        look.FontColor = pa->CompleteFontColor();
        look.CompletionSmooth = pa->CompletionSmooth();
        look.ShowGradient = pa->ShowGradient();
        look.Steps = pa->Steps();
        look.UnCompleteColor = pa->UnCompleteColor() != clNone ? pa->UnCompleteColor() : C->Brush()->Color();
        // An empty range counts as nothing done.
        const int mn = G->CellErrFrom, mx = G->CellErrLen;
        const int percent =
            mx == mn ? 0 : ClampPercent(std::fabs(double(PaintedInt(GetStrippedCell(rc, ARow)) - mn)) / double(mx - mn) * 100.0);
        DrawStyledProgressBar(C, bar, percent, look);
        break;
    }
    case ctInterface:
        if (auto *i = dynamic_cast<IGridCellInterface *>(G->CellBitmap()))
            i->Draw(C, TRect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), this, selected, ARow, rc);
        break;
    case ctShape:
        DrawCellShape(C, g.Left, g.Top, g.Width() - 1, g.Height() - 1, G->CellAngle & 0xFF, TColor(G->CellIndex),
                      G->CellBitmapColor);
        break;
    case ctRating: {
        double read = 0;
        const double value = PaintedFloat(this, rc, ARow, read) ? std::trunc(read * 2.0) / 2.0 : 0;
        for (int i = 1; i <= G->CellAngle; ++i) {
            const int sx = g.Left + (i - 1) * 18;
            const bool on = i <= value;
            DrawCellShape(C, sx, g.Top, 16, 16, csStar, on ? TColor(G->CellIndex) : G->CellBitmapColor,
                          on ? TColor(G->CellIndex) : G->CellBitmapColor);
            if (i - 1 < value && i > value)
                DrawCellShape(C, sx, g.Top, 16, 16, csHalfStar, TColor(G->CellIndex), TColor(G->CellIndex));
        }
        break;
    }
    default:
        break;
    }
    R = g;
}
