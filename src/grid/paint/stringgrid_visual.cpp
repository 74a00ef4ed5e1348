// Cell visual properties: how a cell looks before it is painted, printed,
// measured or edited (brush and gradient, font, alignment, word wrap), the
// band and fixed-cell colours, the selected looks of every selection mode,
// the display text with its float format, and the selection colour mixer.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "grid/cellfont_p.h"
#include "controls/drawing.h"
#include "grid/grid_settings.h"
#include "platform/ui/colors.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>

using namespace lwgrid;

TColor TLoomStringGrid::MixColors(TColor A, TColor B, int P)
{
    if (P >= 100)
        return A;
    if (P < 1 || A == clNone)
        return B;
    if (B == clNone)
        return A;
    const TColor a = ColorToRGB(A), b = ColorToRGB(B);
    const double f = P / 100.0;
    auto channel = [&](int shift) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return std::min(255, int(std::lround(f * ca + (1 - f) * cb))) << shift;
    };
    return TColor(channel(0) | channel(8) | channel(16));
}

TColor TLoomStringGrid::MixSelectionColor(TColor CellColor) const
{
    return d->FSelState->ColorMixer() ? MixColors(d->FSelState->Color(), CellColor, d->FSelState->ColorMixerFactor()) : d->FSelState->Color();
}

bool TLoomStringGrid::CellSelected(int ACol, int ARow) const
{
    return d->FSelState->CellSelected(ACol, ARow);
}

void TLoomStringGrid::SetCellSelected(int ACol, int ARow, bool Value)
{
    d->FSelState->SetCellSelected(ACol, ARow, Value);
    d->RepaintDisplayedCell(ACol, ARow);
}

void TLoomStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select,
                                          bool Remap, TBrush *ABrush, TColor &AColorTo, TColor &AMirrorColor,
                                          TColor &AMirrorColorTo, TFont *AFont, TAlignment &HA, TVAlignment &VA,
                                          bool &WW, TCellGradientDirection &GD)
{
    const bool printFonts = Print && !d->FPrintSettings->UseDisplayFont;
    const bool normal = ACol >= FixedCols() && ARow >= FixedRows();
    if (normal)
        AFont->Assign(printFonts ? d->FPrintSettings->Font() : Font());
    else
        AFont->Assign(printFonts ? d->FPrintSettings->FixedFont() : d->FFixedFont.get());

    const int rc = Remap && ACol < ColCount() ? RealColIndex(ACol) : ACol;
    const bool disjunctRow = d->FMouseActions->DisjunctRowSelect();
    const int selRow = (disjunctRow && d->FMouseActions->RowSelectPersistent) || d->FSelState->EnabledRowTracking()
                           ? RealRowIndex(ARow)
                           : ARow;

    ABrush->SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;

    bool ownColor = false;
    if (HasCellProperties(rc, ARow)) {
        const TCellProperties *p = CellProperties(rc, ARow);
        const TCellType kind = GetCellType(rc, ARow);
        if (kind == ctNone || kind == ctRotated || kind == ctEmpty) {
            if (p->BrushColor() != clNone) {
                ABrush->SetColor(p->BrushColor());
                ownColor = true;
            }
        } else {
            ABrush->SetColor(p->BrushColor());
        }
        ApplyCellFont(p, AFont);
        WW = p->WordWrap();
        AColorTo = p->BrushColorTo();
        GD = p->GradientDirection();
    }
    if (AState & gdSelected)
        GD = GradientVertical;

    if (ABrush->Color() == clNone) {
        ABrush->SetColor(Color());
        if (d->FBands->Active() && (!Print || d->FBands->Print)) {
            const bool inBand = rc >= FixedCols() && rc <= ColCount() + NumHiddenColumns() - d->FFixedRightCols - 1 &&
                                ARow >= FixedRows() && ARow <= RowCount() - d->FFixedFooters - 1;
            const int len = d->FBands->PrimaryLength() + d->FBands->SecondaryLength();
            if (inBand && len > 0)
                ABrush->SetColor((ARow - FixedRows()) % len < d->FBands->PrimaryLength() ? d->FBands->PrimaryColor()
                                                                                     : d->FBands->SecondaryColor());
        }
        if (ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - d->FFixedRightCols ||
            ARow >= RowCount() - d->FFixedFooters)
            ABrush->SetColor(FixedColor());
    }

    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (fixed && !ownColor) {
        if (!Print) {
            ABrush->SetColor(FixedColor());
            AFont->Assign(d->FFixedFont.get());
            AState |= gdFixed;
        }
        if (d->FLook >= glRAZ) {
            ABrush->SetColor(RAZGradientFrom);
            AColorTo = RAZGradientTo;
            AMirrorColor = RAZGradientMirrorFrom;
            AMirrorColorTo = RAZGradientMirrorTo;
        }
    }

    if (Print)
        GetCellPrintColor(rc, ARow, AState, ABrush, AFont);
    else
        GetCellColor(rc, ARow, AState, ABrush, AFont);

    if (OnGetCellGradient) {
        TColor c = ABrush->Color();
        OnGetCellGradient(this, ARow, rc, c, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush->SetColor(c);
    }

    const TColor plainBrush = ABrush->Color();
    const TColor plainFont = AFont->Color();
    const TGridRect sel = Selection();
    const bool inSelection = ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;

    if (!fixed && !Print && d->FSelState->ShowSelection()) {
        auto selectedLook = [&] {
            ABrush->SetColor(d->FSelState->Color());
            AColorTo = d->FSelState->ColorTo();
            AMirrorColor = d->FSelState->MirrorColor();
            AMirrorColorTo = d->FSelState->MirrorColorTo();
            if (d->FSelState->TextColor() != clNone)
                AFont->SetColor(d->FSelState->TextColor());
        };
        const bool disjunctCol = d->FMouseActions->DisjunctColSelect();
        if (disjunctRow && Select && normal) {
            const bool inRows = RowSelect(selRow);
            bool looks;
            if (!d->FPointer->MouseDown())
                looks = inRows;
            else if (ARow != Row())
                looks = inRows || (AState & gdSelected);
            else
                looks = !inRows && (AState & gdSelected);
            if (looks) {
                AState = gdSelected;
                selectedLook();
            } else {
                AState &= ~TGridDrawState(gdSelected);
            }
        } else if (disjunctCol && Select && normal && ARow >= FixedRows()) {
            const bool inCols = d->FSelState->ColSelected(Remap ? ACol : DisplColIndex(ACol));
            if ((inCols && (!d->FPointer->MouseDown() || ACol != Col())) || (d->FPointer->MouseDown() && !inCols && (AState & gdSelected))) {
                AState = gdSelected;
                selectedLook();
            }
        } else if ((Select && inSelection) || ((AState & gdSelected) && d->FPointer->MouseDown())) {
            const TColor b = ABrush->Color();
            selectedLook();
            ABrush->SetColor(b == Color() ? d->FSelState->Color() : MixSelectionColor(b));
            AState |= gdSelected;
        }
        if (d->FMouseActions->DisjunctCellSelect()) {
            if (CellSelected(rc, ARow)) {
                selectedLook();
                AState |= gdSelected;
            } else if (ACol == Col() && ARow == Row()) {
                AState &= ~TGridDrawState(gdSelected);
                ABrush->SetColor(plainBrush);
                AFont->SetColor(plainFont);
                AColorTo = AMirrorColor = AMirrorColorTo = clNone;
            }
        }
    }

    if (UseDisabledFont && ((d->FSelState->EnabledRowTracking() && !RowEnabled(selRow)) || !Enabled()))
        AFont->SetColor(DisabledFontColor);

    if (inSelection && ARow != Row() && disjunctRow && d->FSelState->ColorTo() == clNone)
        ABrush->SetColor(ScaleColorPercent(ABrush->Color(), 7));

    GetCellWordWrap(rc, ARow, WW);
    ResolveCellAlignment(rc, ARow, HA, VA);
}

void TLoomStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState &AState, TFont *AFont,
                                        TBrush *ABrush, bool)
{
    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AFont->Assign(fixed ? d->FFixedFont.get() : Font());
    if (HasCellProperties(RCol, ARow))
        ApplyCellFont(CellProperties(RCol, ARow), AFont);
    GetCellColor(RCol, ARow, AState, ABrush, AFont);
}

void TLoomStringGrid::ResolveCellAlignment(int ACol, int ARow, TAlignment &HA, TVAlignment &VA)
{
    HA = DefaultAlignment;
    VA = VAlignment;
    bool formula = false;
    if (AutoNumAlign) {
        QString s = Cells(ACol, ARow);
        formula = s.startsWith(u'=') || (s.startsWith(QStringLiteral("|\\")) && s.size() > 3 && s.at(3) == u'=');
        if (formula)
            s = GetCellTextForFilter(ACol, ARow);
        const int kind = NumberTextKind(s.trimmed());
        if (kind == ntkInteger || kind == ntkDecimal || kind == ntkExponent)
            HA = taRightJustify;
    }
    if (!formula && HasCellProperties(ACol, ARow)) {
        const TCellProperties *p = CellProperties(ACol, ARow);
        HA = p->Alignment();
        VA = p->VAlignment();
    }
    GetCellAlign(ACol, ARow, HA, VA);
}

QString TLoomStringGrid::GetFormattedCell(int ACol, int ARow)
{
    // Not const: returned as it is, the text is moved out, not copied (a
    // copy costs two atomic operations on every cell an export reads).
    QString s = Cells(ACol, ARow);
    if (!OnGetFloatFormat)
        return s;
    const int kind = NumberTextKind(s);
    if (kind != ntkInteger && kind != ntkDecimal && kind != ntkExponent)
        return s;
    bool isFloat = true;
    QString fmt = FloatFormat;
    OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
    if (!isFloat || fmt.isEmpty())
        return s;
    try {
        if (fmt.contains(u'd'))
            return Format(fmt, {Ints(ACol, ARow)});
        return Format(fmt, {Floats(ACol, ARow)});
    } catch (const Exception &) {
        return s; // a value the format cannot take keeps its plain text
    }
}

TColor TLoomStringGrid::Private::CanvasToCellLook(int ACol, int ARow, bool Select)
{
    TBrush brush;
    TFont font;
    TColor to = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    TCellGradientDirection gd = GradientVertical;
    TGridDrawState state = 0;
    q->GetVisualProperties(ACol, ARow, state, false, Select, true, &brush, to, mirror, mirrorTo, &font, ha, va, ww, gd);
    q->Canvas()->Brush()->SetColor(brush.Color());
    q->Canvas()->Font()->Assign(&font);
    return brush.Color();
}
