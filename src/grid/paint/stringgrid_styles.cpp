// Looks, styles, colour tones and themes of the string grid: the predefined
// looks (Look), the office and desktop styles, the flat tone scheme, the XP
// colour schemes and following the desktop's office theme. They only store
// colours and looks into what painting reads, and repaint.

#include "grid/stringgrid_p.h"

#include "controls/drawing.h"
#include "platform/ui/canvas.h"
#include "grid/stringgrid_private_p.h"

#include <mutex>

using namespace lwgrid;

namespace {

constexpr TColor Keep = 0xFFFFFFFEu; // leaves a colour as it is
constexpr TColor Mirror = 0xFFFFFFFDu; // the grid's RAZGradientMirrorTo as it was

struct TStyleColors
{
    TRAZStyle Style;
    int Look; // -1: the look stays
    TColor Fixed[4];      // from, to, mirror from, mirror to
    TColor Active[2];     // active cell colour, colour to
    TColor Selection[3];  // colour, colour to, text colour
    TColor Lines[2];      // grid lines, fixed grid lines
    TColor Footer[2];     // search footer colour, colour to
};

// One row per style: the main colours the style writes.
const TStyleColors StyleTable[] = {
    {tsOffice2003Blue, glXP, {0xFCE1CB, 0xE0A57D, clNone, clNone}, {0x94E6FB, 0x1595EE},
     {0x94E6FB, 0x1595EE, 0x000000}, {0xC0C0C0, 0x808080}, {0xFCE1CB, clNone}},
    {tsOffice2003Silver, glXP, {0xECE2E1, 0xB39698, clNone, clNone}, {0x94E6FB, 0x1595EE},
     {0x94E6FB, 0x1595EE, 0x000000}, {0xC0C0C0, 0x808080}, {0xECE2E1, clNone}},
    {tsOffice2003Olive, glXP, {0xCFF0EA, 0x8CC0B1, clNone, clNone}, {0x94E6FB, 0x1595EE},
     {0x94E6FB, 0x1595EE, 0x000000}, {0xC0C0C0, 0x808080}, {0xCFF0EA, clNone}},
    {tsOffice2003Classic, glXP, {0xFFFFFF, 0xCCD4D8, clNone, clNone}, {0xD8D5D4, 0xD8D5D4}, {Keep, Keep, Keep},
     {0xC0C0C0, 0x808080}, {0xFFFFFF, clNone}},
    {tsOffice2007Luna, glOffice2007, {0xFBF9F6, 0xE8DBD2, clNone, clNone}, {0x9DD8F9, 0x5EC1F1},
     {0x5EC1F1, clNone, 0x000000}, {0xF1EDEB, 0xD1BBA4}, {0xFBF9F6, clNone}},
    {tsOffice2007Obsidian, glOffice2007, {0xF7F7F7, 0xDEDEDE, clNone, clNone}, {0x9DD8F9, 0x5EC1F1},
     {0x5EC1F1, clNone, 0x000000}, {0xE5D7D0, 0x808080}, {0xF7F7F7, clNone}},
    {tsWindowsXP, glXP, {clBtnFace, clBtnFace, clNone, clNone}, {clBtnFace, clBtnFace}, {Keep, Keep, Keep},
     {0xC0C0C0, 0x808080}, {clBtnFace, clNone}},
    {tsWhidbey, -1, {0xFFFFFF, clBtnFace, clNone, clNone}, {0x94E6FB, 0x1595EE}, {Keep, Keep, Keep},
     {0xC0C0C0, 0x808080}, {0xFFFFFF, clNone}},
    {tsCustom, -1, {Keep, Keep, Keep, Keep}, {Keep, Keep}, {clHighlight, clNone, clHighlightText}, {Keep, Keep}, {Keep, Keep}},
    {tsOffice2007Silver, glOffice2007, {0xF3F3F1, 0xCAC9C8, Keep, Keep}, {0x99CCFF, 0x699CFF},
     {0x95C7F5, clNone, 0x000000}, {0xE5D7D0, 0x808080}, {0xF3F3F1, Mirror}},
    {tsWindowsVista, glVista, {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1}, {0xFDF8F1, 0xFCEFD5},
     {0xEACAB6, clNone, 0x000000}, {0xECECF0, 0xD4D2D1}, {0xFFFFFF, 0xF4F2F1}},
    {tsWindows7, glWin7, {0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD}, {0xFCEBDC, 0xFCDBC1},
     {0xEACAB6, clNone, 0x000000}, {0xECECF0, 0xD4D2D1}, {0xFDFCFA, 0xF7E9DD}},
    {tsTerminal, glStandard, {Keep, Keep, Keep, Keep}, {Keep, Keep}, {clHighlight, clNone, clHighlightText}, {Keep, Keep}, {Keep, Keep}},
    {tsOffice2010Blue, glOffice2007, {0xF5E7DA, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA}, {0x5BD5FF, 0x71EFFF},
     {0xFFDBB7, clNone, 0x000000}, {0xC0C0C0, 0xC7B0A0}, {0xF5E7DA, 0xF5E7DA}},
    {tsOffice2010Silver, glOffice2007, {0xE8E3DF, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF}, {0x5BD5FF, 0x71EFFF},
     {0xFFDBB7, clNone, 0x000000}, {0xC0C0C0, 0xBAB5B1}, {0xE8E3DF, 0xE8E3DF}},
    {tsOffice2010Black, glOffice2007, {0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A}, {0x5BD5FF, 0x71EFFF},
     {0xFFDBB7, clNone, 0x000000}, {0xC0C0C0, 0x444444}, {0x6A6A6A, 0x6A6A6A}},
};

// Hover and pressed fixed cells, sort header and selection style of the
// styles that set them.
struct TStyleStates
{
    TRAZStyle Style;
    TColor Hover[5]; // from, to, mirror from, mirror to, border
    TColor Down[5];
    TColor Header[4]; // sort header colour, to, mirror, mirror to
    TGridSelectionStyle Selection;
};

constexpr TColor VistaHeader[4] = {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8};
constexpr TColor Office2010Hover[5] = {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8};
constexpr TColor Office2010Down[5] = {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2};

const TStyleStates StateTable[] = {
    {tsOffice2007Luna, {0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87},
     {0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D}, {clNone, clNone, clNone, clNone}, ssOffice2007},
    {tsWindowsVista, {0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
     {0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F},
     {VistaHeader[0], VistaHeader[1], VistaHeader[2], VistaHeader[3]}, ssVista},
    {tsWindows7, {0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3},
     {0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA},
     {VistaHeader[0], VistaHeader[1], VistaHeader[2], VistaHeader[3]}, ssWin7},
};

const TColor *Office2010Header(TRAZStyle s)
{
    static const TColor blue[4] = {0xD6CEC7, 0xD6CEC7, 0xD6CEC7, 0xD6CEC7};
    static const TColor silver[4] = {0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA};
    static const TColor black[4] = {0xBABABA, 0xBABABA, 0xBABABA, 0xBABABA};
    switch (s) {
    case tsOffice2010Blue: return blue;
    case tsOffice2010Silver: return silver;
    case tsOffice2010Black: return black;
    default: return nullptr;
    }
}

// The flat tone scheme's check box and radio glyphs.
void RegisterMetroGlyphs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto glyph = [](bool radio, bool on) {
            return [radio, on] {
                TBitmap b(15, 15);
                TCanvas *c = b.Canvas();
                c->Brush()->SetColor(clWhite);
                c->FillRect(TRect(0, 0, 15, 15));
                c->Pen()->SetColor(0x808080);
                c->Brush()->SetColor(clWhite);
                if (radio)
                    c->Ellipse(1, 1, 14, 14);
                else
                    c->Rectangle(1, 1, 14, 14);
                if (on) {
                    c->Brush()->SetColor(0x404040);
                    c->Pen()->SetColor(0x404040);
                    if (radio)
                        c->Ellipse(4, 4, 11, 11);
                    else
                        c->Rectangle(4, 4, 11, 11);
                }
                return b.Image();
            };
        };
        RegisterResourceBitmap(QStringLiteral("metrocheckon"), glyph(false, true));
        RegisterResourceBitmap(QStringLiteral("metrocheckoff"), glyph(false, false));
        RegisterResourceBitmap(QStringLiteral("metroradioon"), glyph(true, true));
        RegisterResourceBitmap(QStringLiteral("metroradiooff"), glyph(true, false));
    });
}

} // namespace

// ===========================================================================
// Looks

QString TLoomStringGrid::LookIdentifier(TGridLook Value)
{
    static const char *const ids[] = {"glStandard", "glSoft", "glClassic", "glRAZ", "glXP",
                                      "glListView", "glVista", "glWin7", "glOffice2007"};
    return Value < glCustom ? QString::fromLatin1(ids[Value]) : QString();
}

QString TLoomStringGrid::LookCaption(TGridLook Value)
{
    static const char *const names[] = {"Standard", "Soft", "Classic", "RAZ", "Windows XP",
                                        "ListView", "Windows Vista", "Windows 7", "Office2007"};
    return Value < glCustom ? QString::fromLatin1(names[Value]) : QString();
}

void TLoomStringGrid::SetLook(TGridLook Value)
{
    if (Value == d->FLook)
        return;
    d->FLook = Value;
    d->ApplyLookColors(Value);
}

void TLoomStringGrid::Private::ApplyLookColors(TGridLook Value)
{
    const bool loading = (q->ComponentState() & csLoading) != 0;
    const bool designing = (q->ComponentState() & csDesigning) != 0;
    TControlLook *cl = FControlLook.get();
    if (Value != glCustom) {
        cl->SetFixedGradient(fgNormal, fgMirrorFrom, clNone);
        cl->SetFixedGradient(fgNormal, fgMirrorTo, clNone);
        cl->SetFixedGradient(fgNormal, fgFrom, clNone);
        cl->SetFixedGradient(fgNormal, fgTo, clNone);
        q->RAZGradientFrom = q->RAZGradientTo = q->RAZGradientMirrorFrom = q->RAZGradientMirrorTo = clNone;
        FSortSettings->SetHeaderColor(clNone);
    }
    switch (Value) {
    case glVista:
        q->SetStyle(tsWindowsVista);
        FStyle = tsWindowsVista;
        q->SetSelectionStyle(ssVista);
        break;
    case glWin7:
        q->SetStyle(tsWindows7);
        FStyle = tsWindows7;
        q->SetSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        q->SetStyle(tsOffice2007Luna);
        FStyle = tsOffice2007Luna;
        q->SetSelectionStyle(ssOffice2007);
        break;
    case glCustom:
        break;
    default: {
        if (!designing)
            q->PassStyleToDropDowns(tsWindowsXP);
        q->SetSelectionStyle(ssDefault);
        if (loading)
            break;
        const bool plain = Value == glStandard || Value == glSoft || Value == glClassic;
        if (plain) {
            q->SetFixedColor(clBtnFace);
            cl->SetFixedGradient(fgNormal, fgFrom, clBtnFace);
            cl->SetFixedGradient(fgNormal, fgTo, clNone);
        } else {
            cl->SetFixedGradient(fgNormal, fgFrom, clWhite);
            cl->SetFixedGradient(fgNormal, fgTo, clBtnFace);
        }
        q->SetGridFixedLineColor(0x808080);
        cl->SetFixedGradient(fgNormal, fgMirrorFrom, clNone);
        cl->SetFixedGradient(fgNormal, fgMirrorTo, clNone);
        q->RAZGradientMirrorFrom = q->RAZGradientMirrorTo = clNone;
        q->SetGridLineColor(0xC0C0C0);
        if (plain || Value == glListView) {
            q->ActiveCellColor = 0x808080;
            q->ActiveCellColorTo = clNone;
            q->SetSelectionColor(clHighlight);
            q->SetSelectionTextColor(clHighlightText);
            FSearchFooter->SetColor(clBtnFace);
            FSearchFooter->SetColorTo(clBtnFace);
        } else { // glRAZ, glXP
            q->ActiveCellColor = 0xEACAB6;
            q->ActiveCellColorTo = clNone;
            q->SetSelectionColor(0xEACAB6);
            q->SetSelectionColorTo(clNone);
            q->SetSelectionTextColor(clBlack);
            cl->SetFixedGradient(fgNormal, fgFrom, clWhite);
            cl->SetFixedGradient(fgNormal, fgTo, Value == glXP ? clBtnFace : TColor(0xC0C0C0));
            FSearchFooter->SetColor(q->RAZGradientFrom);
            FSearchFooter->SetColorTo(q->RAZGradientTo);
            const TColor hover[4] = {0xCFD0D1, 0xBEC6C8, 0xBEC6C8, 0xABBCBF};
            const TColor down[4] = {0x868788, 0x737C7E, 0x737C7E, 0x627376};
            for (int p = 0; p < 4; ++p) {
                cl->SetFixedGradient(fgHover, TFixedGradientPart(p), hover[p]);
                cl->SetFixedGradient(fgDown, TFixedGradientPart(p), down[p]);
            }
        }
        break;
    }
    }
    q->SetScrollType(ssNormal);
    q->SetBorderStyle(bsSingle);
    FBorderColor = 0xB99D7F;
    q->Invalidate();
    if (!loading)
        q->UpdateFooter();
}

// ===========================================================================
// Styles

void TLoomStringGrid::SetStyle(TRAZStyle AStyle)
{
    TControlLook *cl = d->FControlLook.get();
    // Every style starts from the default selection, sort header and
    // control look.
    SetSelectionColor(clHighlight);
    SetSelectionColorTo(clNone);
    SetSelectionTextColor(clHighlightText);
    SetSelectionStyle(ssDefault);
    d->FSortSettings->SetHeaderColor(clNone);
    d->FSortSettings->SetHeaderColorTo(clNone);
    d->FSortSettings->SetHeaderMirrorColor(clNone);
    d->FSortSettings->SetHeaderMirrorColorTo(clNone);
    cl->Init();

    const TStyleColors *row = nullptr;
    for (const TStyleColors &r : StyleTable)
        if (r.Style == AStyle)
            row = &r;
    if (!row)
        return;
    if (row->Look >= 0 && TGridLook(row->Look) != d->FLook) {
        // The look's own defaults first; the style's values override them.
        SetLook(TGridLook(row->Look));
        SetSelectionStyle(ssDefault);
        d->FSortSettings->SetHeaderColor(clNone);
        for (TFixedGradientState st : {fgHover, fgDown})
            for (TFixedGradientPart p : {fgMirrorFrom, fgMirrorTo})
                cl->SetFixedGradient(st, p, clNone);
    }

    const TColor oldMirrorTo = RAZGradientMirrorTo;
    auto set = [](TColor v, auto &&apply) {
        if (v != Keep)
            apply(v);
    };
    for (int p = 0; p < 4; ++p)
        set(row->Fixed[p], [&](TColor v) {
            cl->SetFixedGradient(fgNormal, TFixedGradientPart(p), v);
            // clNone never reaches the grid through the control look.
            if (v == clNone)
                SetRAZGradient(TFixedGradientPart(p), clNone);
        });
    set(row->Active[0], [&](TColor v) { ActiveCellColor = v; });
    set(row->Active[1], [&](TColor v) { ActiveCellColorTo = v; });
    set(row->Selection[0], [&](TColor v) { SetSelectionColor(v); });
    set(row->Selection[1], [&](TColor v) { SetSelectionColorTo(v); });
    set(row->Selection[2], [&](TColor v) { SetSelectionTextColor(v); });
    set(row->Lines[0], [&](TColor v) { SetGridLineColor(v); });
    set(row->Lines[1], [&](TColor v) { SetGridFixedLineColor(v); });
    set(row->Footer[0], [&](TColor v) { d->FSearchFooter->SetColor(v); });
    set(row->Footer[1], [&](TColor v) { d->FSearchFooter->SetColorTo(v == Mirror ? oldMirrorTo : v); });

    for (const TStyleStates &st : StateTable) {
        if (st.Style != AStyle)
            continue;
        for (int p = 0; p < 5; ++p) {
            cl->SetFixedGradient(fgHover, TFixedGradientPart(p), st.Hover[p]);
            cl->SetFixedGradient(fgDown, TFixedGradientPart(p), st.Down[p]);
        }
        d->FSortSettings->SetHeaderColor(st.Header[0]);
        d->FSortSettings->SetHeaderColorTo(st.Header[1]);
        d->FSortSettings->SetHeaderMirrorColor(st.Header[2]);
        d->FSortSettings->SetHeaderMirrorColorTo(st.Header[3]);
        SetSelectionStyle(st.Selection);
    }
    if (const TColor *h = Office2010Header(AStyle)) {
        for (int p = 0; p < 5; ++p) {
            cl->SetFixedGradient(fgHover, TFixedGradientPart(p), Office2010Hover[p]);
            cl->SetFixedGradient(fgDown, TFixedGradientPart(p), Office2010Down[p]);
        }
        d->FSortSettings->SetHeaderColor(h[0]);
        d->FSortSettings->SetHeaderColorTo(h[1]);
        d->FSortSettings->SetHeaderMirrorColor(h[2]);
        d->FSortSettings->SetHeaderMirrorColorTo(h[3]);
        SetSelectionStyle(ssDefault);
    }
    // Only the office styles keep their fixed gradient in the control look.
    const bool office = AStyle == tsOffice2003Blue || AStyle == tsOffice2003Silver || AStyle == tsOffice2003Olive ||
                        AStyle == tsOffice2007Luna || AStyle == tsOffice2007Obsidian ||
                        AStyle == tsOffice2007Silver;
    if (!office) {
        // Straight into the look's store: clNone must not reach the grid.
        const TColor from = RAZGradientFrom, to = RAZGradientTo;
        cl->SetFixedGradient(fgNormal, fgFrom, clNone);
        cl->SetFixedGradient(fgNormal, fgTo, clNone);
        RAZGradientFrom = from;
        RAZGradientTo = to;
    }
    Invalidate();
}

void TLoomStringGrid::SetComponentStyle(TRAZStyle AStyle)
{
    d->FStyle = AStyle;
    SetStyle(AStyle);
    // A look the style brings remembers its own style; the grid keeps the
    // one it was given.
    d->FStyle = AStyle;
    if (!(ComponentState() & csDesigning))
        PassStyleToDropDowns(AStyle);
    if (AStyle != tsCustom && ScrollType == ssMetro)
        SetScrollType(ssNormal);
}

void TLoomStringGrid::PassStyleToDropDowns(TRAZStyle AStyle)
{
    // The drop-down cell editors the grid created (owned by it) take looks
    // through the style interface, in the order they were created.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *s = dynamic_cast<IRAZStyle *>(Components(i)))
            s->SetComponentStyle(AStyle);
}

// ===========================================================================
// Colour tones, XP schemes and the office theme

void TLoomStringGrid::SetColorTones(const TColorTones &ATones)
{
    d->FTones = ATones;
    SetLook(glClassic);
    SetFlat(true);
    SetScrollType(ssMetro);
    SetFixedColor(ATones.Foreground.BrushColor);
    d->FFixedFont->SetColor(ATones.Foreground.TextColor);
    d->FFixedFont->SetName(DefaultUIFontName());
    SetColor(ATones.Background.BrushColor);
    Font()->SetName(DefaultUIFontName());
    Font()->SetColor(ATones.Background.TextColor);
    SetSelectionColor(ATones.Selected.BrushColor);
    SetSelectionTextColor(ATones.Selected.TextColor);
    SetSelectionColorTo(clNone);
    SetGridLineColor(0xE6E6E6);
    SetGridFixedLineColor(ScaleColorPercent(ATones.Foreground.BrushColor, -20));
    SetBorderStyle(bsNone);
    RegisterMetroGlyphs();
    d->FControlLook->SetControlStyle(csGlyph);
    d->FControlLook->CheckedGlyph()->LoadFromResourceName(QStringLiteral("metrocheckon"));
    d->FControlLook->UnCheckedGlyph()->LoadFromResourceName(QStringLiteral("metrocheckoff"));
    d->FControlLook->RadioOffGlyph()->LoadFromResourceName(QStringLiteral("metroradiooff"));
    d->FControlLook->RadioOnGlyph()->LoadFromResourceName(QStringLiteral("metroradioon"));
    // The cell editors and drop-downs the grid created take the tones.
    if (!(ComponentState() & csDesigning))
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto *t = dynamic_cast<IRAZTones *>(Components(i)))
                t->SetColorTones(ATones);
    d->FControlLook->SetFlatButton(true);
    d->FFloatingFooter->SetColor(ATones.Foreground.BrushColor);
    d->FSearchFooter->SetColor(ATones.Foreground.BrushColor);
    d->FSearchFooter->SetColorTo(ATones.Foreground.BrushColor);
    d->FCellNode->SetNodeType(cnFlat);
}

void TLoomStringGrid::SetTheme(TXPColorScheme Scheme)
{
    struct TSchemeColors
    {
        TColor Fixed[4];
        TColor Active[2];
        TColor Footer[2];
    };
    static const TSchemeColors schemes[] = {
        /* xpNone */ {{0xFFFFFF, clBtnFace, clNone, clNone}, {0xFFFFFF, 0xFFD9B3}, {0xFFFFFF, 0xFFD9B3}},
        /* xpBlue */ {{0xFCE1CB, 0xE0A57D, clNone, clNone}, {0x94E6FB, 0x1595EE}, {0xFCE1CB, 0xE0A57D}},
        /* xpGreen */ {{0xCFF0EA, 0x8CC0B1, clNone, clNone}, {0x94E6FB, 0x1595EE}, {0xCFF0EA, 0x8CC0B1}},
        /* xpGray */ {{0xECE2E1, 0xB39698, clNone, clNone}, {0x94E6FB, 0x1595EE}, {0xECE2E1, 0xB39698}},
        /* vistaAero */ {{0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1}, {0x94E6FB, 0x1595EE}, {0xECE2E1, 0xB39698}},
    };
    const TSchemeColors &s = schemes[Scheme];
    // Straight into the fields: the scheme repaints nothing itself.
    RAZGradientFrom = ColorToRGB(s.Fixed[0]);
    RAZGradientTo = ColorToRGB(s.Fixed[1]);
    RAZGradientMirrorFrom = s.Fixed[2];
    RAZGradientMirrorTo = s.Fixed[3];
    ActiveCellColor = s.Active[0];
    ActiveCellColorTo = s.Active[1];
    d->FSearchFooter->SetColor(s.Footer[0]);
    d->FSearchFooter->SetColorTo(s.Footer[1]);
    const TColor from = RAZGradientFrom, to = RAZGradientTo;
    TControlLook *cl = d->FControlLook.get();
    cl->SetFixedGradient(fgNormal, fgFrom, Scheme == xpNone ? clNone : s.Fixed[0]);
    cl->SetFixedGradient(fgNormal, fgTo, Scheme == xpNone ? clNone : s.Fixed[1]);
    RAZGradientFrom = from;
    RAZGradientTo = to;
}

void TLoomStringGrid::AdaptToOfficeTheme()
{
    if (ComponentState() & csDesigning)
        return;
    const TOfficeTheme theme = CurrentOfficeTheme();
    if (theme == d->FOldOfficeTheme)
        return;
    static const TRAZStyle styles[] = {tsOffice2003Blue,   tsOffice2003Silver, tsOffice2003Olive, tsOffice2003Classic,
                                       tsOffice2007Luna,   tsOffice2007Silver, tsOffice2007Obsidian,
                                       tsOffice2010Blue,   tsOffice2010Silver, tsOffice2010Black};
    if (theme != otUnknown)
        SetComponentStyle(styles[theme]);
    d->FOldOfficeTheme = theme;
}

void TLoomStringGrid::SetSyncGrid(TSyncGrid *Value) { d->FSyncGrid->Assign(Value); }
