// Panning with the wheel button: a press of the wheel button marks an origin
// and captures the mouse; every 10 ms the grid then steps one row (column)
// towards the pointer while it is more than 5 pixels away from the origin,
// showing a cursor for the direction and the origin mark. Any button press or
// key ends it. The origin marks ("INTLI1" two-way, "INTLI2" horizontal,
// "INTLI3" vertical) and the panning cursors (8000 still, 8001 .. 8008 the
// eight directions) are drawn here and registered once.

#include "grid/stringgrid_p.h"

#include "platform/ui/forms.h"
#include "platform/ui/images.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>
#include <mutex>

using namespace lwgrid;

namespace {

constexpr UINT_PTR PanTimer = 999;
constexpr int PanInterval = 10;
constexpr int PanDeadZone = 5;
constexpr int MarkSize = 32;
constexpr TColor Key = 0xFF00FF;
constexpr TCursor PanStill = 8000;

// A filled triangle pointing along (DX, DY) from the centre: its base Near
// pixels out, its tip Far pixels out, HalfWidth to each side.
void PanArrow(TCanvas *C, double CX, double CY, double DX, double DY, double Near, double Far, double HalfWidth)
{
    const double len = std::hypot(DX, DY);
    DX /= len;
    DY /= len;
    auto at = [&](double along, double across) {
        return TPoint(int(std::lround(CX + DX * along - DY * across)), int(std::lround(CY + DY * along + DX * across)));
    };
    C->Polygon({at(Far, 0), at(Near, HalfWidth), at(Near, -HalfWidth)});
}

TBitmap *OnKey(TBitmap &B, int Size)
{
    B.SetSize(Size, Size);
    TCanvas *c = B.Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Key);
    c->FillRect(TRect(0, 0, Size, Size));
    return &B;
}

// The origin mark: a grey disc with a dot and the arrows of the directions
// it pans in, on the key colour (its top-left pixel).
QImage OriginMark(bool Vertical, bool Horizontal)
{
    constexpr int size = 27;
    TBitmap b;
    TCanvas *c = OnKey(b, size)->Canvas();
    c->Pen()->SetColor(0x404040);
    c->Brush()->SetColor(0xF0F0F0);
    c->Ellipse(1, 1, size - 1, size - 1);
    c->Brush()->SetColor(0x202020);
    const double m = (size - 1) / 2.0;
    c->Ellipse(int(m) - 1, int(m) - 1, int(m) + 3, int(m) + 3);
    if (Vertical) {
        PanArrow(c, m + 0.5, m + 0.5, 0, -1, 4, 10, 4);
        PanArrow(c, m + 0.5, m + 0.5, 0, 1, 4, 10, 4);
    }
    if (Horizontal) {
        PanArrow(c, m + 0.5, m + 0.5, -1, 0, 4, 10, 4);
        PanArrow(c, m + 0.5, m + 0.5, 1, 0, 4, 10, 4);
    }
    return b.Image().copy();
}

// A panning cursor: the dot of the origin and an arrow towards (DX, DY), or
// the four small arrows of the still cursor; black with a white rim, the key
// colour transparent. The hot spot is the centre.
std::unique_ptr<TIcon> PanCursorImage(int DX, int DY)
{
    TBitmap b;
    TCanvas *c = OnKey(b, MarkSize)->Canvas();
    const double m = MarkSize / 2.0;
    c->Pen()->SetColor(clWhite);
    c->Brush()->SetColor(clBlack);
    c->Ellipse(int(m) - 3, int(m) - 3, int(m) + 3, int(m) + 3);
    if (DX == 0 && DY == 0) {
        for (const auto &[dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
            PanArrow(c, m, m, dx, dy, 5, 11, 4);
    } else {
        PanArrow(c, m, m, DX, DY, 5, 15, 6);
    }
    QImage img = b.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key)
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
    auto icon = std::make_unique<TIcon>();
    icon->SetImage(img);
    return icon;
}

// The cursor of a direction: V down +1, up -1; H right +1, left -1.
TCursor PanCursorOf(int V, int H)
{
    static const TCursor table[3][3] = {
        // H = -1, 0, +1
        {8006, 8004, 8005}, // V = -1
        {8002, 8000, 8003}, // V = 0
        {8008, 8001, 8007}, // V = +1
    };
    return table[V + 1][H + 1];
}

void RegisterPanResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResourceBitmap(QStringLiteral("INTLI1"), [] { return OriginMark(true, true); });
        RegisterResourceBitmap(QStringLiteral("INTLI2"), [] { return OriginMark(false, true); });
        RegisterResourceBitmap(QStringLiteral("INTLI3"), [] { return OriginMark(true, false); });
    });
    if (!Screen || Screen->HasCursor(PanStill))
        return;
    for (int v = -1; v <= 1; ++v)
        for (int h = -1; h <= 1; ++h)
            Screen->SetCursorImage(PanCursorOf(v, h), *PanCursorImage(h, v), MarkSize / 2, MarkSize / 2);
}

} // namespace

// ===========================================================================
// The origin mark

void TLoomStringGrid::DrawWheelPanMarker()
{
    const char *name = IntelliPan == ipVertical ? "INTLI3" : IntelliPan == ipHorizontal ? "INTLI2" : "INTLI1";
    if (IntelliPan == ipNone || !HandleAllocated())
        return;
    RegisterPanResources();
    TBitmap picture;
    picture.LoadFromResourceName(QString::fromLatin1(name));
    const int w = picture.Width(), h = picture.Height();
    // The picture's background (its top-left colour) shows white.
    TBitmap mark(w, h);
    mark.Canvas()->Brush()->SetColor(clWhite);
    mark.Canvas()->BrushCopy(TRect(0, 0, w, h), &picture, TRect(0, 0, w, h), picture.Canvas()->Pixels(0, 0));
    const TPoint at = d->FDragState->WheelPanOrigin();
    Canvas()->Draw(at.X, at.Y, &mark);
}

void TLoomStringGrid::EraseWheelPanMarker()
{
    const TPoint at = d->FDragState->WheelPanOrigin();
    const TRect r(at.X, at.Y, at.X + MarkSize, at.Y + MarkSize);
    TWinControl::InvalidateRect(&r);
}

// ===========================================================================
// The messages

bool TLoomStringGrid::Private::WheelPanMessageHandled(TMessage &Message)
{
    if (q->ComponentState() & csDestroying)
        return false;
    if (FDragState->WheelPanning()) {
        switch (Message.Msg) {
        case WM_TIMER:
            if (Message.WParam != PanTimer)
                return false;
            WheelPanStep();
            return true;
        case WM_SETCURSOR:
            // The mouse is captured: the panning cursor stays.
            q->ShowCursorShape(FDragState->WheelPanCursor());
            Message.Result = 1;
            return true;
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_CANCELMODE:
        case WM_DESTROY:
            // Ends the panning; the message then goes its usual way.
            EndWheelPan();
            return false;
        default:
            return false;
        }
    }
    if (Message.Msg == WM_MBUTTONDOWN && FWheelMessage != 0 && q->IntelliPan != ipNone && q->RowCount() > q->FixedRows())
        StartWheelPan(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
    return false;
}

void TLoomStringGrid::Private::StartWheelPan(int X, int Y)
{
    RegisterPanResources();
    // No hints while panning; the grid's own setting comes back after it.
    FDragState->BeginWheelPan(TPoint(X, Y), PanStill, q->Cursor(), q->ShowHint(), q->ParentShowHint());
    q->ShowCursorShape(FDragState->WheelPanCursor());
    q->SetTimer(PanTimer, PanInterval);
    q->SetMouseCapture(true);
    if (Application)
        Application->CancelHint();
    q->SetShowHint(false);
    q->DrawWheelPanMarker();
}

void TLoomStringGrid::Private::EndWheelPan()
{
    q->SetMouseCapture(false);
    q->KillTimer(PanTimer);
    const TGridDragState::TWheelPanRestore before = FDragState->EndWheelPan();
    q->ShowCursorShape(before.Cursor);
    q->SetShowHint(before.ShowHint);
    q->SetParentShowHint(before.ParentShowHint);
    q->EraseWheelPanMarker();
}

void TLoomStringGrid::Private::WheelPanStep()
{
    const TPoint p = q->ScreenToClient(GetCursorPos());
    const TPoint s = FDragState->WheelPanOrigin();
    int v = p.Y < s.Y - PanDeadZone ? -1 : p.Y > s.Y + PanDeadZone ? 1 : 0;
    int h = p.X > s.X + PanDeadZone ? 1 : p.X < s.X - PanDeadZone ? -1 : 0;
    if (q->IntelliPan == ipHorizontal)
        v = 0;
    if (q->IntelliPan == ipVertical)
        h = 0;
    FDragState->ShowWheelPanCursor(PanCursorOf(v, h));

    const TGridRect before = q->Selection();
    const int firstRow = q->FixedRows(), lastRow = q->RowCount() - q->FixedFooters() - 1;
    const int firstCol = q->FixedCols(), lastCol = q->ColCount() - q->FixedRightCols() - 1;
    if (lastRow >= firstRow && (q->Row() < firstRow || q->Row() > lastRow))
        q->SetRow(std::clamp(q->Row(), firstRow, lastRow));
    if (lastCol >= firstCol && (q->Col() < firstCol || q->Col() > lastCol))
        q->SetCol(std::clamp(q->Col(), firstCol, lastCol));
    if (FMouseActions->WheelAction() == waScroll) {
        if (h == -1 && q->LeftCol() > q->FixedCols()) {
            q->EraseWheelPanMarker();
            q->SetLeftCol(q->LeftCol() - 1);
        } else if (h == 1 && q->LeftCol() < q->ColCount() - q->VisibleColCount()) {
            q->EraseWheelPanMarker();
            q->SetLeftCol(q->LeftCol() + 1);
        }
        if (v == -1 && q->TopRow() > q->FixedRows()) {
            q->EraseWheelPanMarker();
            q->SetTopRow(q->TopRow() - 1);
        } else if (v == 1 && q->TopRow() < q->RowCount() - q->VisibleRowCount()) {
            q->EraseWheelPanMarker();
            q->SetTopRow(q->TopRow() + 1);
        }
    } else {
        const int c = std::clamp(q->Col() + h, firstCol, std::max(firstCol, lastCol));
        const int r = std::clamp(q->Row() + v, firstRow, std::max(firstRow, lastRow));
        if (c != q->Col()) {
            q->EraseWheelPanMarker();
            q->SetCol(c);
        }
        if (r != q->Row()) {
            q->EraseWheelPanMarker();
            q->SetRow(r);
        }
    }
    q->ShowCursorShape(FDragState->WheelPanCursor());
    q->DrawWheelPanMarker();
    const TGridRect after = q->Selection();
    if (!(after == before))
        q->SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}
