// Cell graphics of the string grid: the graphic object and its payload
// ownership, attaching, finding and removing a cell's graphic, the family of
// per-kind operations, the sizes a graphic takes on screen and on paper, and
// the hit rectangles of cell buttons and expand buttons.

#include "grid/stringgrid_p.h"

#include "controls/filepicture.h"
#include "platform/ui/images.h"
#include "grid/order/order_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>

using namespace lwgrid;

// ===========================================================================
// TCellGraphic

TCellGraphic::~TCellGraphic()
{
    FreeBitmap();
    FreeIcon();
}

void TCellGraphic::FreeBitmap()
{
    if (FOwnsBitmap)
        delete FCellBitmap;
    FCellBitmap = nullptr;
    FOwnsBitmap = false;
}

void TCellGraphic::FreeIcon()
{
    if (FOwnsIcon)
        delete FCellIcon;
    FCellIcon = nullptr;
    FOwnsIcon = false;
}

void TCellGraphic::SetCellBitmap(TObject *Value, bool Owned)
{
    if (Value != FCellBitmap)
        FreeBitmap();
    FCellBitmap = Value;
    FOwnsBitmap = Value && Owned;
}

void TCellGraphic::SetCellIcon(TObject *Value, bool Owned)
{
    if (Value != FCellIcon)
        FreeIcon();
    FCellIcon = Value;
    FOwnsIcon = Value && Owned;
}

TObject *TCellGraphic::TakeCellBitmap()
{
    TObject *o = FCellBitmap;
    FCellBitmap = nullptr;
    FOwnsBitmap = false;
    return o;
}

void TCellGraphic::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TCellGraphic *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    CellType = s->CellType;
    CellVAlign = s->CellVAlign;
    CellHAlign = s->CellHAlign;
    CellIndex = s->CellIndex;
    CellTransparent = s->CellTransparent;
    CellValue = s->CellValue;
    CellAngle = s->CellAngle;
    CellBoolean = s->CellBoolean;
    CellErrFrom = s->CellErrFrom;
    CellErrLen = s->CellErrLen;
    CellText = s->CellText;
    CellCreated = s->CellCreated;
    // Colours live in the reference slots: they are values, so they come too.
    CellBitmapColor = s->CellBitmapColor;
    CellIconColor = s->CellIconColor;
}

void TCellGraphic::SetAngle(int AAngle)
{
    while (AAngle < 0)
        AAngle += 360;
    while (AAngle > 360)
        AAngle -= 360;
    CellAngle = AAngle;
}

TPoint TCellGraphic::GetPictureSize(int cw, int rh, bool) const
{
    int w = 0, h = 0;
    if (CellType == ctPicture) {
        if (auto *p = dynamic_cast<TPicture *>(FCellBitmap)) {
            w = p->Width();
            h = p->Height();
        }
    } else if (CellType == ctFilePicture) {
        if (auto *p = dynamic_cast<TFilePicture *>(FCellBitmap)) {
            w = p->Width();
            h = p->Height();
        }
    } else {
        return TPoint(0, 0);
    }
    cw -= CellIndex;
    rh -= CellIndex;
    // The current rounding mode rounds halves to even.
    auto aspect = [&](bool Limit) {
        double rx = w > 0 ? double(cw) / w : 1.0;
        double ry = h > 0 ? double(rh) / h : 1.0;
        if (Limit) {
            rx = std::min(rx, 1.0);
            ry = std::min(ry, 1.0);
        }
        if (rx >= ry)
            return TPoint(int(std::nearbyint(w * ry)), rh);
        return TPoint(cw, int(std::nearbyint(h * rx)));
    };
    switch (TStretchMode(CellAngle & 0xFF)) {
    case noStretch:
        return TPoint(w, h);
    case Stretch:
        return TPoint(cw, rh);
    case StretchWithAspectRatio:
        return aspect(false);
    case Shrink:
        return cw >= w && rh >= h ? TPoint(w, h) : TPoint(cw, rh);
    case ShrinkWithAspectRatio:
        return cw >= w && rh >= h ? TPoint(w, h) : aspect(true);
    }
    return TPoint(w, h);
}

bool IsCheckBoxKind(TCellType Kind)
{
    switch (Kind) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
        return true;
    default:
        return false;
    }
}

// ===========================================================================
// Finding, creating and removing a cell's graphic

TCellGraphic *TLoomStringGrid::GetCellGraphic(int ACol, int ARow)
{
    if (ACol == 0 && d->FMouseActions->HotmailRowSelect()) {
        // The shared row check box, filled for the row it is asked for.
        TCellGraphic *g = d->FCellGraphic.get();
        g->CellType = ctRowCheckBox;
        if (ARow == 0) {
            const int sel = RowSelectCount();
            g->CellBoolean = sel >= RowCount() - FixedRows();
            g->CellAngle = sel > 0 && !g->CellBoolean ? 1 : 0;
        } else {
            g->CellAngle = 0;
            g->CellBoolean = ARow >= 0 && RowSelect(RealRowIndex(ARow));
        }
        g->CellTransparent = d->FControlLook->ControlStyle() == csFlat;
        return g;
    }
    if (ACol < 0 || ARow < 0)
        return nullptr;
    return dynamic_cast<TCellGraphic *>(GraphicObjects(ACol, ARow));
}

TCellType TLoomStringGrid::GetCellType(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return ctEmpty;
    if (ACol == 0 && d->FMouseActions->HotmailRowSelect())
        return ctRowCheckBox;
    if (auto *g = dynamic_cast<TCellGraphic *>(GraphicObjects(ACol, ARow)))
        return g->CellType;
    return ctEmpty;
}

bool TLoomStringGrid::IsNode(int ARow) { return GetCellType(0, ARow) == ctNode; }
bool TLoomStringGrid::IsSummary(int ARow) { return GetCellType(0, ARow) == ctSummary; }

void TLoomStringGrid::Private::RepaintDisplayedCell(int ACol, int ARow)
{
    if (!(q->ComponentState() & csDestroying))
        q->RepaintCell(q->DisplColIndex(ACol), ARow);
}

TCellGraphic *TLoomStringGrid::Private::BaseCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    const TPoint b = q->BaseCell(ACol, ARow);
    return q->GetCellGraphic(b.X, b.Y);
}

namespace {

// The graphic an Add just made: the cell's, or for a place outside the grid
// (which stores nothing) the spare one that holds it until the next.
TCellGraphic *MadeGraphic(TCellGraphic *Stored, const std::unique_ptr<TCellGraphic> &Spare)
{
    return Stored ? Stored : Spare.get();
}

} // namespace

TCellGraphic *TLoomStringGrid::Private::NewCellGraphic(int ACol, int ARow, TCellType Kind, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = q->CreateCellGraphic(ACol, ARow);
    g->CellType = Kind;
    g->CellHAlign = hal;
    g->CellVAlign = val;
    return g;
}

TCellGraphic *TLoomStringGrid::Private::GraphicOfKind(int ACol, int ARow, TCellType Kind, bool Base)
{
    TCellGraphic *g = Base ? BaseCellGraphic(ACol, ARow) : q->GetCellGraphic(ACol, ARow);
    return g && g->CellType == Kind ? g : nullptr;
}

TCellGraphic *TLoomStringGrid::CreateCellGraphic(int ACol, int ARow)
{
    auto g = std::make_unique<TCellGraphic>();
    TCellGraphic *raw = g.get();
    // Storing frees the graphic the cell held and keeps an empty text empty.
    SetGraphicObjects(ACol, ARow, raw);
    if (GraphicObjects(ACol, ARow) == raw)
        g.release();
    else
        d->FSpareGraphic = std::move(g); // a grid going away stores nothing
    if (NumHiddenColumns() > 0)
        d->RepaintDisplayedCell(ACol, ARow);
    return raw;
}

bool TLoomStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || !HasCellProperties(ACol, ARow))
        return false;
    TCellProperties *p = CellProperties(ACol, ARow);
    auto *g = dynamic_cast<TCellGraphic *>(p->GraphicObject());
    if (!g)
        return false;
    // A cell never holds a shared graphic, so what it holds is its own.
    delete p->TakeGraphicObject();
    d->RepaintDisplayedCell(ACol, ARow);
    return true;
}

bool TLoomStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind)
{
    if (GetCellType(ACol, ARow) != Kind || ACol < 0 || ARow < 0)
        return false;
    return RemoveCellGraphic(ACol, ARow);
}

TImageList *TLoomStringGrid::GetCellImageList(int, int) { return GridImages; }

TIntList *TLoomStringGrid::GetCellImages(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctImages ? dynamic_cast<TIntList *>(g->CellBitmap()) : nullptr;
}

intptr_t TLoomStringGrid::CellGraphicHandle(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return -1;
    switch (g->CellType) {
    case ctBitmap:
        return reinterpret_cast<intptr_t>(g->CellBitmap());
    case ctIcon:
        return reinterpret_cast<intptr_t>(g->CellIcon());
    case ctImageList:
        return g->CellIndex;
    default:
        return -1;
    }
}

// ===========================================================================
// Per-kind operations

namespace {

template <class T> T *ObjectOf(TCellGraphic *g, TCellType Kind)
{
    return g && g->CellType == Kind ? dynamic_cast<T *>(g->CellBitmap()) : nullptr;
}

} // namespace

void TLoomStringGrid::AddBitmap(int ACol, int ARow, TBitmap *ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctBitmap, hal, val);
    g->SetCellBitmap(ABmp);
    g->CellTransparent = Transparent;
}

TBitmap *TLoomStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = CreateCellGraphic(ACol, ARow);
    auto *bmp = new TBitmap;
    g->CellType = ctBitmap;
    g->SetCellBitmap(bmp, true);
    g->CellCreated = true;
    g->CellTransparent = Transparent;
    g->CellHAlign = hal;
    g->CellVAlign = val;
    return bmp;
}

bool TLoomStringGrid::HasBitmap(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctBitmap, true) != nullptr;
}

TBitmap *TLoomStringGrid::GetBitmap(int ACol, int ARow) { return ObjectOf<TBitmap>(GetCellGraphic(ACol, ARow), ctBitmap); }
bool TLoomStringGrid::RemoveBitmap(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }

void TLoomStringGrid::AddPicture(int ACol, int ARow, TPicture *APicture, bool Transparent, TStretchMode StretchMode,
                                 int Padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctPicture, hal, val);
    g->SetCellBitmap(APicture);
    g->CellTransparent = Transparent;
    g->CellAngle = StretchMode;
    g->CellIndex = Padding;
}

TPicture *TLoomStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                         TCellHAlign hal, TCellVAlign val)
{
    auto *pic = new TPicture;
    AddPicture(ACol, ARow, nullptr, Transparent, StretchMode, Padding, hal, val);
    TCellGraphic *g = MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic);
    g->SetCellBitmap(pic, true);
    g->CellCreated = true;
    return pic;
}

bool TLoomStringGrid::HasPicture(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctPicture, true) != nullptr;
}

TPicture *TLoomStringGrid::GetPicture(int ACol, int ARow)
{
    return ObjectOf<TPicture>(GetCellGraphic(ACol, ARow), ctPicture);
}

bool TLoomStringGrid::RemovePicture(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctPicture); }

void TLoomStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture *AFilePicture, bool Transparent,
                                     TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctFilePicture, hal, val);
    g->SetCellBitmap(AFilePicture);
    g->CellTransparent = Transparent;
    g->CellAngle = StretchMode;
    g->CellIndex = Padding;
}

TFilePicture *TLoomStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                 int Padding, TCellHAlign hal, TCellVAlign val)
{
    auto *pic = new TFilePicture;
    AddFilePicture(ACol, ARow, nullptr, Transparent, StretchMode, Padding, hal, val);
    TCellGraphic *g = MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic);
    g->SetCellBitmap(pic, true);
    g->CellCreated = true;
    return pic;
}

TFilePicture *TLoomStringGrid::GetFilePicture(int ACol, int ARow)
{
    return ObjectOf<TFilePicture>(GetCellGraphic(ACol, ARow), ctFilePicture);
}

bool TLoomStringGrid::RemoveFilePicture(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctFilePicture);
}

void TLoomStringGrid::AddIcon(int ACol, int ARow, TIcon *AIcon, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctIcon, hal, val);
    g->SetCellIcon(AIcon);
}

TIcon *TLoomStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    auto *icon = new TIcon;
    AddIcon(ACol, ARow, nullptr, hal, val);
    TCellGraphic *g = MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic);
    g->SetCellIcon(icon, true);
    g->CellCreated = true;
    return icon;
}

bool TLoomStringGrid::RemoveIcon(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctIcon); }

void TLoomStringGrid::AddInterfacedCell(int ACol, int ARow, TPersistent *AObject)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctInterface);
    g->SetCellBitmap(AObject);
}

TPersistent *TLoomStringGrid::GetInterfacedCell(int ACol, int ARow)
{
    return ObjectOf<TPersistent>(GetCellGraphic(ACol, ARow), ctInterface);
}

bool TLoomStringGrid::RemoveInterfacedCell(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctInterface);
}

void TLoomStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctProgressPie, haBeforeText, vaTop);
    g->CellBitmapColor = Color;
    g->CellAngle = Value;
}

void TLoomStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctProgressPie);
    if (!g)
        return;
    g->CellAngle = Value;
    d->RepaintDisplayedCell(ACol, ARow);
}

bool TLoomStringGrid::RemoveProgressPie(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctProgressPie);
}

void TLoomStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, clNone, BKColor, clNone, QString(), 0, 100);
    MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic)->CellBoolean = false;
}

void TLoomStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                    TColor BKTextColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, QString(), 0, 100);
}

void TLoomStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                           TColor BKTextColor, const QString &Fmt, int Min, int Max)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctProgress);
    g->CellBitmapColor = FGColor;
    g->CellIconColor = BKColor;
    g->CellIndex = int(FGTextColor);
    g->CellAngle = int(BKTextColor);
    g->CellErrFrom = Min;
    g->CellErrLen = Max;
    g->CellText = Fmt;
    g->CellBoolean = true;
    if (AutoNumAlign)
        CellProperties(ACol, ARow)->SetAlignment(taRightJustify);
}

bool TLoomStringGrid::HasProgress(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctProgress, true) != nullptr;
}

bool TLoomStringGrid::RemoveProgress(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctProgress); }

void TLoomStringGrid::AddLoomProgress(int ACol, int ARow, int Min, int Max)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctXPProgress);
    g->CellErrFrom = Min;
    g->CellErrLen = Max;
    g->CellText.clear();
}

bool TLoomStringGrid::RemoveLoomProgress(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctXPProgress);
}

void TLoomStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                        bool ShowValue)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctRangeIndicator);
    g->CellIndex = Range;
    g->CellBitmapColor = NegColor;
    g->CellIconColor = PosColor;
    g->CellBoolean = ShowValue;
}

bool TLoomStringGrid::RemoveRangeIndicator(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctRangeIndicator);
}

void TLoomStringGrid::AddComment(int ACol, int ARow, const QString &Comment)
{
    AddColorComment(ACol, ARow, Comment, d->FControlLook->CommentColor);
}

void TLoomStringGrid::AddColorComment(int ACol, int ARow, const QString &Comment, TColor Color)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctComment);
    g->CellText = Comment;
    g->CellIndex = int(Color);
}

bool TLoomStringGrid::IsComment(int ACol, int ARow, QString &Comment)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctComment);
    if (!g)
        return false;
    Comment = g->CellText;
    return true;
}

QString TLoomStringGrid::GetComment(int ACol, int ARow)
{
    QString s;
    IsComment(ACol, ARow, s);
    return s;
}

void TLoomStringGrid::SetComment(int ACol, int ARow, const QString &Comment)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        AddComment(ACol, ARow, Comment);
    else if (g->CellType == ctComment) {
        g->CellText = Comment;
        d->RepaintDisplayedCell(ACol, ARow);
    }
}

bool TLoomStringGrid::RemoveComment(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctComment); }

void TLoomStringGrid::RemoveAllComments()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            RemoveComment(c, r);
}

void TLoomStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                               TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctShape, hal, val);
    g->CellAngle = int(Shape) & 0xFF;
    g->CellIndex = int(FillColor);
    g->CellBitmapColor = LineColor;
}

void TLoomStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctShape);
    if (!g)
        return;
    g->CellIndex = int(FillColor);
    d->RepaintDisplayedCell(ACol, ARow);
}

TColor TLoomStringGrid::GetShapeColor(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctShape ? TColor(g->CellIndex) : clNone;
}

bool TLoomStringGrid::RemoveShape(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctShape); }

void TLoomStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctRating);
    g->CellAngle = Scale;
    g->CellIndex = int(FillColor);
    g->CellBitmapColor = EmptyColor;
    g->CellHAlign = haFull;
}

bool TLoomStringGrid::HasRating(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctRating, true) != nullptr;
}

bool TLoomStringGrid::RemoveRating(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRating); }

bool TLoomStringGrid::RatingChange(int ACol, int ARow, double &NewRate)
{
    bool allow = true;
    Fire(OnRatingChange, this, ACol, ARow, NewRate, allow);
    return allow;
}

void TLoomStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctScrollbar);
    g->CellIndex = 0;
    g->CellAngle = 0;
    g->CellErrFrom = 100;
    g->CellBoolean = AutoRange;
}

bool TLoomStringGrid::HasScrollBar(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctScrollbar, true) != nullptr;
}

bool TLoomStringGrid::HasAutoRangeScrollBar(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && g->CellType == ctScrollbar && g->CellBoolean;
}

void TLoomStringGrid::SetScrollPosition(int ACol, int ARow, int Position)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctScrollbar, true);
    if (!g)
        return;
    g->CellIndex = Position;
    const TPoint b = BaseCell(ACol, ARow);
    d->RepaintDisplayedCell(b.X, b.Y);
}

int TLoomStringGrid::GetScrollPosition(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && g->CellType == ctScrollbar ? g->CellIndex : -1;
}

void TLoomStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctScrollbar, true);
    if (!g)
        return;
    g->CellAngle = Prop.PageSize;
    g->CellErrFrom = Prop.Range;
    const TPoint b = BaseCell(ACol, ARow);
    d->RepaintDisplayedCell(b.X, b.Y);
}

TScrollProp TLoomStringGrid::GetScrollProp(int ACol, int ARow)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctScrollbar, true);
    if (!g)
        return TScrollProp{-1, -1};
    return TScrollProp{g->CellAngle, g->CellErrFrom};
}

bool TLoomStringGrid::RemoveScrollBar(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctScrollbar); }

void TLoomStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || g->IsShared()) {
        g = CreateCellGraphic(ACol, ARow);
        g->CellType = ctEmpty;
    }
    g->CellErrFrom = ErrPos;
    g->CellErrLen = ErrLen;
    d->RepaintDisplayedCell(ACol, ARow);
}

void TLoomStringGrid::GetMarker(int ACol, int ARow, int &ErrPos, int &ErrLen)
{
    ErrPos = 0;
    ErrLen = 0;
    if (TCellGraphic *g = GetCellGraphic(ACol, ARow)) {
        ErrPos = g->CellErrFrom;
        ErrLen = g->CellErrLen;
    }
}

void TLoomStringGrid::RemoveMarker(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return;
    if (g->CellType == ctEmpty) {
        RemoveCellGraphic(ACol, ARow);
        return;
    }
    if (g->IsShared())
        return;
    g->CellErrFrom = 0;
    g->CellErrLen = 0;
    d->RepaintDisplayedCell(ACol, ARow);
}

void TLoomStringGrid::RemoveAllMarkers()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            RemoveMarker(c, r);
}

void TLoomStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TCellHAlign hal,
                                TCellVAlign val)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctButton, hal, val);
    g->CellIndex = int((unsigned(bh & 0xFFFF) << 16) | unsigned(bw & 0xFFFF));
    g->CellText = Caption;
}

void TLoomStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TBitmap *Glyph,
                                   TCellHAlign hal, TCellVAlign val)
{
    AddButton(ACol, ARow, bw, bh, Caption, hal, val);
    TCellGraphic *g = MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic);
    g->CellType = ctBitButton;
    g->SetCellBitmap(Glyph);
}

TBitmap *TLoomStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption,
                                          TCellHAlign hal, TCellVAlign val)
{
    auto *glyph = new TBitmap;
    AddBitButton(ACol, ARow, bw, bh, Caption, nullptr, hal, val);
    TCellGraphic *g = MadeGraphic(GetCellGraphic(ACol, ARow), d->FSpareGraphic);
    g->SetCellBitmap(glyph, true);
    g->CellCreated = true;
    return glyph;
}

void TLoomStringGrid::SetButtonText(int ACol, int ARow, const QString &Caption)
{
    const int c = RealColIndex(ACol);
    TCellGraphic *g = GetCellGraphic(c, ARow);
    if (!g || (g->CellType != ctButton && g->CellType != ctBitButton))
        return;
    g->CellText = Caption;
    RepaintCell(ACol, ARow);
}

QString TLoomStringGrid::GetButtonText(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(RealColIndex(ACol), ARow);
    return g && (g->CellType == ctButton || g->CellType == ctBitButton) ? g->CellText : QString();
}

void TLoomStringGrid::PushButton(int ACol, int ARow, bool Push)
{
    TCellGraphic *g = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!g || g->CellType == ctNode || g->IsShared())
        return;
    g->CellBoolean = Push;
    RepaintCell(ACol, ARow);
}

bool TLoomStringGrid::HasButton(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && (g->CellType == ctButton || g->CellType == ctBitButton);
}

bool TLoomStringGrid::RemoveBitButton(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitButton); }

bool TLoomStringGrid::RemoveButton(int ACol, int ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctButton) || RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TLoomStringGrid::RemoveAllButtons()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount() + NumHiddenColumns(); ++c)
            RemoveButton(c, r);
}

void TLoomStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages)
        return;
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctImageList, hal, val);
    g->CellIndex = Aidx;
}

bool TLoomStringGrid::GetImageIdx(int ACol, int ARow, int &Idx)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!GridImages || !g || g->CellType != ctImageList)
        return false;
    Idx = g->CellIndex;
    return true;
}

void TLoomStringGrid::SetImageIdx(int ACol, int ARow, int Idx)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!GridImages || !g || g->CellType != ctImageList)
        return;
    g->CellIndex = Idx;
    d->RepaintDisplayedCell(ACol, ARow);
}

bool TLoomStringGrid::RemoveImageIdx(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImageList); }

void TLoomStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages)
        return;
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctDataImage, hal, val);
    g->CellIndex = Aidx;
    if (Cells(ACol, ARow).isEmpty())
        SetInts(ACol, ARow, Aidx);
}

bool TLoomStringGrid::HasDataImage(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctDataImage, true) != nullptr;
}

void TLoomStringGrid::RemoveDataImage(int ACol, int ARow)
{
    RemoveCellGraphicOfType(ACol, ARow, ctDataImage);
    SetCells(ACol, ARow, QString());
}

void TLoomStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages)
        return;
    TCellGraphic *g = CreateCellGraphic(ACol, ARow);
    auto *list = new TIntList(ACol, ARow);
    // Each change of the list repaints its cell (the list knows its cell).
    list->OnChange = [this](TObject *, int c, int r) { d->RepaintDisplayedCell(c, r); };
    g->CellType = ctImages;
    g->SetCellBitmap(list, true);
    g->CellBoolean = Dir == 0;
    g->CellHAlign = hal;
    g->CellVAlign = val;
}

bool TLoomStringGrid::RemoveMultiImage(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImages); }

void TLoomStringGrid::AddRotated(int ACol, int ARow, int AAngle, const QString &s)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctRotated);
    g->SetAngle(AAngle);
    SetCells(ACol, ARow, s);
}

void TLoomStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || g->IsShared())
        g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctRotated;
    g->SetAngle(AAngle);
    d->RepaintDisplayedCell(ACol, ARow);
}

bool TLoomStringGrid::IsRotated(int ACol, int ARow, int &aAngle)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctRotated);
    if (!g)
        return false;
    aAngle = g->CellAngle;
    return true;
}

bool TLoomStringGrid::RemoveRotated(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRotated); }

// ===========================================================================
// Sizes

TPoint TLoomStringGrid::GetCellGraphicSize(int ACol, int ARow) { return CalcCellGraphicSize(ACol, ARow, 0); }

TPoint TLoomStringGrid::CalcCellGraphicSize(int ACol, int ARow, int Extra)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return TPoint(0, 0);
    const bool hasText = !Cells(ACol, ARow).isEmpty();
    const bool sideBySide = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText || !hasText;
    const bool stacked = g->CellVAlign == vaUnderText || g->CellVAlign == vaAboveText || !hasText;
    TCanvas *cv = Canvas();
    cv->Font()->Assign(Font());
    const TPoint cs = CellSize(DisplColIndex(ACol), ARow);
    int w = 0, h = 0;
    switch (g->CellType) {
    case ctIcon:
        if (auto *icon = dynamic_cast<TIcon *>(g->CellIcon())) {
            w = sideBySide ? icon->Width() : 0;
            h = icon->Height();
        }
        break;
    case ctBitmap:
        if (auto *bmp = dynamic_cast<TBitmap *>(g->CellBitmap())) {
            w = sideBySide ? bmp->Width() : 0;
            h = stacked ? bmp->Height() : 0;
        }
        break;
    case ctImageList:
    case ctDataImage:
        if (TImageList *il = GetCellImageList(ACol, ARow)) {
            w = sideBySide ? il->Width() : 0;
            h = stacked ? il->Height() : 0;
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        const int xo = XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X;
        const int yo = XYOffsetTopLeftOnly ? XYOffset.Y : 2 * XYOffset.Y;
        const TPoint p = g->GetPictureSize(cs.X - 1 - xo, cs.Y - 1 - yo - Extra, hasText);
        w = p.X;
        h = p.Y;
        break;
    }
    case ctButton:
    case ctBitButton: {
        w = g->CellIndex & 0xFFFF;
        h = (unsigned(g->CellIndex) >> 16) & 0xFFFF;
        if (hasText) {
            if (g->CellHAlign == haCenter)
                w = 0;
            else if (g->CellHAlign == haFull)
                w = cv->TextWidth(g->CellText) + 4;
            if (g->CellVAlign == vaUnderText || g->CellVAlign == vaAboveText)
                w = 0;
            else
                h = 0;
        } else if (g->CellHAlign == haFull) {
            w = cv->TextWidth(g->CellText) + 4;
        }
        break;
    }
    case ctInterface:
        if (auto *i = dynamic_cast<IGridCellInterface *>(g->CellBitmap())) {
            w = i->GetExtentX();
            h = i->GetExtentY();
            if (w == 0 || h == 0) {
                w = cs.X;
                h = cs.Y;
            }
        }
        break;
    case ctProgressPie:
        w = h = 20;
        break;
    case ctRadioButton:
        w = h = d->FControlLook->RadioSize;
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
        w = h = d->FControlLook->CheckSize;
        break;
    case ctRadio:
        if (auto *items = dynamic_cast<TStrings *>(g->CellBitmap())) {
            const int th = cv->TextHeight(QStringLiteral("gh"));
            if (g->CellBoolean) {
                for (int i = 0; i < items->Count(); ++i)
                    w += cv->TextWidth(items->Get(i)) + 12;
                h = th;
            } else {
                w = 12;
                for (int i = 0; i < items->Count(); ++i)
                    w = std::max(w, cv->TextWidth(items->Get(i)) + 12);
                h = std::max(16, th) * items->Count();
            }
        }
        break;
    case ctRating:
        w = g->CellAngle * 18;
        h = 16;
        break;
    case ctImages:
        if (TIntList *l = dynamic_cast<TIntList *>(g->CellBitmap()); l && GetCellImageList(ACol, ARow)) {
            TImageList *il = GetCellImageList(ACol, ARow);
            w = g->CellBoolean ? l->Count() * il->Width() : il->Width();
            h = g->CellBoolean ? il->Height() : l->Count() * il->Height();
        }
        break;
    default:
        break;
    }
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    if (g->CellVAlign == vaFull)
        h = r.Height();
    if (g->CellHAlign == haFull) {
        const bool keep = g->CellVAlign != vaFull &&
                          (g->CellType == ctRating ||
                           ((g->CellType == ctButton || g->CellType == ctBitButton) && !g->CellText.isEmpty() &&
                            !hasText));
        if (!keep)
            w = r.Width();
    }
    return TPoint(w, h);
}

TPoint TLoomStringGrid::CalcPrintGraphicSize(int ACol, int ARow, int W, int H, double Factor)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return TPoint(0, 0);
    const bool hasText = !Cells(ACol, ARow).isEmpty();
    switch (g->CellType) {
    case ctBitmap:
        if (auto *bmp = dynamic_cast<TBitmap *>(g->CellBitmap()))
            return TPoint(bmp->Width(), bmp->Height());
        return TPoint(0, 0);
    case ctIcon:
        if (auto *icon = dynamic_cast<TIcon *>(g->CellIcon()))
            return TPoint(icon->Width(), icon->Height());
        return TPoint(0, 0);
    case ctPicture:
    case ctFilePicture: {
        const TPoint p = g->GetPictureSize(W, H, hasText);
        if (Factor == 0)
            return p;
        return TPoint(int(std::nearbyint(p.X / Factor)), int(std::nearbyint(p.Y / Factor)));
    }
    case ctButton:
    case ctBitButton:
        return TPoint(g->CellIndex & 0xFFFF, (unsigned(g->CellIndex) >> 16) & 0xFFFF);
    case ctInterface:
        if (auto *i = dynamic_cast<IGridCellInterface *>(g->CellBitmap())) {
            const TRect r = CellRect(DisplColIndex(ACol), ARow);
            const int w = i->GetExtentX(), h = i->GetExtentY();
            return TPoint(w ? w : r.Width(), h ? h : r.Height());
        }
        return TPoint(0, 0);
    case ctDataImage:
        if (TImageList *il = GetCellImageList(ACol, ARow))
            return TPoint(il->Width(), il->Height());
        return TPoint(0, 0);
    case ctImageList:
        if (TImageList *il = GetCellImageList(ACol, ARow)) {
            const bool side = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText || !hasText;
            return TPoint(side ? il->Width() : 0, il->Height());
        }
        return TPoint(0, 0);
    case ctRadioButton:
        return TPoint(d->FControlLook->RadioSize, d->FControlLook->RadioSize);
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
        return TPoint(d->FControlLook->CheckSize, d->FControlLook->CheckSize);
    case ctProgressPie:
    case ctNode:
        return TPoint(20, 20);
    case ctRadio: {
        TPoint p = CalcCellGraphicSize(ACol, ARow, 0);
        if (!g->CellBoolean)
            if (auto *items = dynamic_cast<TStrings *>(g->CellBitmap()))
                p.Y = Canvas()->TextHeight(QStringLiteral("gh")) * items->Count();
        return p;
    }
    case ctImages:
        return CalcCellGraphicSize(ACol, ARow, 0);
    case ctProgress:
    case ctXPProgress: {
        const int d = DisplColIndex(ACol);
        return TPoint(d < ColCount() ? ColWidths(d) : 0, ARow < RowCount() ? RowHeights(ARow) : 0);
    }
    case ctShape: {
        const int side = (ARow < RowCount() ? RowHeights(ARow) : 0) - 2 * XYOffset.Y;
        return TPoint(side, side);
    }
    default:
        return TPoint(0, 0);
    }
}

// ===========================================================================
// Hit rectangles, nodes and the sort row

TRect TLoomStringGrid::CellButtonRect(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!g)
        return TRect(0, 0, 0, 0);
    const TRect r = CellRect(ACol, ARow);
    // The painter keeps where it drew the button: x low 16 bits, y high.
    const unsigned offset = unsigned(int64_t(g->CellValue));
    const int x = r.Left + int(offset & 0xFFFF);
    const int y = r.Top + int((offset >> 16) & 0xFFFF);
    int w = g->CellIndex & 0xFFFF;
    int h = (unsigned(g->CellIndex) >> 16) & 0xFFFF;
    if (g->CellVAlign == vaFull)
        h = r.Height();
    if (g->CellHAlign == haFull)
        w = r.Width();
    return TRect(x, y, x + w, y + h);
}

TRect TLoomStringGrid::ExpandButtonRect(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(RealColIndex(ACol), ARow);
    if (!g || g->CellType != ctExpand)
        return TRect(0, 0, 0, 0);
    const TRect r = CellRect(ACol, ARow);
    return TRect(r.Right - 13, r.Top + 2, r.Right - 2, r.Top + 13);
}

int TLoomStringGrid::GetNodeIndent(int ARow)
{
    if (!HasNodes() || ARow < 0 || !HasCellProperties(0, ARow))
        return 0;
    return CellProperties(0, ARow)->NodeLevel() * d->FCellNode->NodeIndent();
}

bool TLoomStringGrid::HasNodes() { return d->FOrder->NodeCount() > 0; }

bool TLoomStringGrid::IsSortIndicatorRow(int ACol, int ARow)
{
    int r = ARow;
    if (IsMergedCell(ACol, ARow))
        r = ARow + CellSpan(ACol, ARow).Y;
    return r == d->FSortSettings->Row && d->FSortSettings->Show && FixedRows() + 1 < RowCount();
}
