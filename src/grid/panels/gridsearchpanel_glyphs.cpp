// The pictures of the search panel's buttons: the close cross (plain, hot
// and pressed), the find-next and find-previous arrows and the highlight
// marker, each with its disabled form. They are drawn once on a key colour
// (the buttons take the bottom-left pixel as transparent) and registered as
// bitmap resources under their names.

#include "grid/gridsearchpanel.h"

#include "controls/gridbutton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/images.h"

#include <functional>
#include <memory>
#include <mutex>

namespace {

constexpr TColor kKey = 0xFF00FF;

TBitmap *Blank(TBitmap &b, int Size)
{
    b.SetSize(Size, Size);
    TCanvas *c = b.Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kKey);
    c->FillRect(TRect(0, 0, Size, Size));
    return &b;
}

QImage Cross(TColor Ink, int Shift)
{
    TBitmap b;
    TCanvas *c = Blank(b, 10)->Canvas();
    c->Pen()->SetColor(Ink);
    c->Pen()->SetWidth(2);
    c->MoveTo(1 + Shift, 1 + Shift);
    c->LineTo(8 + Shift, 8 + Shift);
    c->MoveTo(8 + Shift, 1 + Shift);
    c->LineTo(1 + Shift, 8 + Shift);
    return b.Image().copy();
}

QImage ArrowGlyph(bool Down, bool Enabled)
{
    TBitmap b;
    TCanvas *c = Blank(b, 16)->Canvas();
    const TColor ink = Enabled ? 0x2E8B2E : 0xA0A0A0;
    c->Pen()->SetColor(Enabled ? 0x1E5E1E : 0x808080);
    c->Brush()->SetColor(ink);
    if (Down)
        c->Polygon({TPoint(6, 2), TPoint(10, 2), TPoint(10, 8), TPoint(13, 8), TPoint(8, 13), TPoint(3, 8),
                    TPoint(6, 8)});
    else
        c->Polygon({TPoint(8, 2), TPoint(13, 7), TPoint(10, 7), TPoint(10, 13), TPoint(6, 13), TPoint(6, 7),
                    TPoint(3, 7)});
    return b.Image().copy();
}

QImage Marker(bool Enabled)
{
    TBitmap b;
    TCanvas *c = Blank(b, 16)->Canvas();
    c->Pen()->SetColor(Enabled ? 0x606060 : 0x909090);
    c->Brush()->SetColor(Enabled ? 0x00FFFF : 0xD0D0D0);
    c->Polygon({TPoint(9, 1), TPoint(14, 6), TPoint(7, 13), TPoint(2, 8)});
    c->Brush()->SetColor(Enabled ? 0x404040 : 0xA0A0A0);
    c->Polygon({TPoint(2, 8), TPoint(7, 13), TPoint(3, 14), TPoint(1, 12)});
    return b.Image().copy();
}

// Every grid has a search panel, and a window may hold several grids: each
// picture is drawn on its first use and shared after (QImage is implicitly
// shared, so a button's copy costs nothing until it changes it).
template <class Draw> std::function<QImage()> Drawn_Once(Draw D)
{
    auto Cache = std::make_shared<QImage>();
    return [D, Cache] {
        if (Cache->isNull())
            *Cache = D();
        return *Cache;
    };
}

void RegisterGlyphs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const auto Add = [](const char *Name, auto Draw) {
            RegisterResourceBitmap(QString::fromLatin1(Name), Drawn_Once(Draw));
        };
        Add("LSGCLOSE", [] { return Cross(0x505050, 0); });
        Add("LSGCLOSEH", [] { return Cross(0x2020C0, 0); });
        Add("LSGCLOSED", [] { return Cross(0x101080, 1); });
        Add("LSGARDOWN", [] { return ArrowGlyph(true, true); });
        Add("LSGARDOWND", [] { return ArrowGlyph(true, false); });
        Add("LSGARUP", [] { return ArrowGlyph(false, true); });
        Add("LSGARUPD", [] { return ArrowGlyph(false, false); });
        Add("LSGHI", [] { return Marker(true); });
        Add("LSGHID", [] { return Marker(false); });
    });
}

void Load(TLoomGridButton *Button, void (TLoomGridButton::*Set)(TBitmap *), const char *Name)
{
    TBitmap b;
    b.LoadFromResourceName(QString::fromLatin1(Name));
    (Button->*Set)(&b);
}

} // namespace

void TSearchPanel::LoadGlyphs()
{
    RegisterGlyphs();
    Load(ExitButton, &TLoomGridButton::SetGlyph, "LSGCLOSE");
    Load(ExitButton, &TLoomGridButton::SetGlyphHot, "LSGCLOSEH");
    Load(ExitButton, &TLoomGridButton::SetGlyphDown, "LSGCLOSED");
    // The disabled pictures first: a glyph set without one greys its own.
    Load(ForwardButton, &TLoomGridButton::SetGlyphDisabled, "LSGARDOWND");
    Load(ForwardButton, &TLoomGridButton::SetGlyph, "LSGARDOWN");
    Load(BackwardButton, &TLoomGridButton::SetGlyphDisabled, "LSGARUPD");
    Load(BackwardButton, &TLoomGridButton::SetGlyph, "LSGARUP");
    Load(HiliteButton, &TLoomGridButton::SetGlyphDisabled, "LSGHID");
    Load(HiliteButton, &TLoomGridButton::SetGlyph, "LSGHI");
}
