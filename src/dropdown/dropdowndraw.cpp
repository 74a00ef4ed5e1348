#include "dropdown/dropdowndraw.h"

#include "controls/drawing.h"
#include "controls/htmlengine.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/images.h"

#include <algorithm>

void DrawGradient(TCanvas *Canvas, TColor From, TColor To, bool LeftToRight, TRect R, int Steps)
{
    // The tab gradient lays bands the same way; this one first gives up the
    // rectangle's last column or row.
    if (LeftToRight)
        R.Right -= 1;
    else
        R.Bottom -= 1;
    DrawTabGradient(Canvas, From, To, LeftToRight, R, Steps);
}

TColor BlendColor(TColor Color1, TColor Color2, int Percent)
{
    if (Percent >= 100)
        return Color1;
    if (Percent <= 0)
        return Color2;
    const TColor a = ColorToRGB(Color1), b = ColorToRGB(Color2);
    const double p = Percent / 100.0;
    auto mix = [p](int x, int y) { return int(Round(p * x + (1.0 - p) * y)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

TColor ShadeColor(TColor Color, int DR, int DG, int DB)
{
    const TColor c = ColorToRGB(Color);
    auto shade = [](int v, int d) {
        if (v == 0)
            return std::max(0, d);
        return int(Round(std::min(100, 100 + d) / 100.0 * v));
    };
    return RGB(shade(GetRValue(c), DR), shade(GetGValue(c), DG), shade(GetBValue(c), DB));
}

void DrawRectangle(TCanvas *Canvas, const TRect &R, TColor From, bool Vertical, int BorderWidth, TColor BorderColor,
                   TColor To)
{
    if (!Canvas)
        return;
    if (To != clNone) {
        DrawGradient(Canvas, From, To, !Vertical, R, 80);
    } else if (From != clNone) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(From);
        Canvas->FillRect(R);
    }
    if (BorderColor != clNone && BorderWidth > 0) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(BorderWidth);
        Canvas->Pen()->SetColor(BorderColor);
        Canvas->Rectangle(R);
    }
}

void DrawImageAndText(TCanvas *Canvas, const TRect &R, const QString &Text, int ImageIndex, TImageList *Images)
{
    if (!Canvas)
        return;
    TRect tr = R;
    const bool image = ImageIndex >= 0 && Images;
    if (image) {
        Images->Draw(Canvas, R.Left + 4, R.Top + (R.Height() - Images->Height()) / 2, ImageIndex);
        tr.Left = R.Left + Images->Width() + 8;
    }
    if (Text.isEmpty())
        return;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (!image)
        flags |= DT_CENTER;
    Canvas->DrawText(Text, tr, flags);
}

void DrawTransparentGlyph(TCanvas *Canvas, TBitmap *Glyph, TColor Background, const TRect &R)
{
    if (!Canvas || !Glyph)
        return;
    const int save = Canvas->SaveDC();
    Canvas->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
    DrawTransparentBitmap(Canvas, Glyph, Background, R);
    Canvas->RestoreDC(save);
}

TSize GetTextSize(TCanvas *Canvas, const QString &Text)
{
    if (Text.isEmpty() || !Canvas)
        return TSize(0, 0);
    TRect r(0, 0, 1000, 500);
    Canvas->DrawText(Text, r, DT_CALCRECT | DT_SINGLELINE);
    return TSize(r.Right, r.Bottom);
}

QString FitTextToWidth(TCanvas *Canvas, const QString &Text, int Width, bool Ellipsis)
{
    if (GetTextSize(Canvas, Text).cx <= Width)
        return Text;
    for (int cut = 1; cut <= Text.size(); ++cut) {
        QString candidate = Text.left(Text.size() - cut);
        if (Ellipsis)
            candidate += QStringLiteral("...");
        if (GetTextSize(Canvas, candidate).cx < Width)
            return candidate;
    }
    return Text;
}

TSize DrawHtmlText(TCanvas *Canvas, const QString &Text, const TRect &R, TPictureContainer *Pictures,
                   bool MeasureOnly, TImageList *Images)
{
    if (Text.isEmpty() || !Canvas)
        return TSize(0, 0);
    THtmlCellParams p;
    p.Images = Images;
    p.PictureContainer = Pictures;
    p.MeasureOnly = MeasureOnly;
    p.URLColor = 0x808080;
    p.HoverColor = clNone;
    p.HoverFontColor = clNone;
    p.ShadowColor = 0xFF0000;
    THtmlCellResult res;
    DrawHtmlCell(Canvas, Text, R, p, res);
    return TSize(res.XSize, res.YSize);
}

bool IsRangeSeparator(QChar C)
{
    return C == u',' || C == u'-' || C == u';';
}

int ClassifyNumberText(const QString &S)
{
    if (S.isEmpty())
        return 2;
    const QChar ds = FormatSettings.DecimalSeparator, ts = FormatSettings.ThousandSeparator;
    bool hex = true, integer = true, isFloat = true;
    int signs = 0, separators = 0, lastTS = 0;
    for (int i = 1; i <= S.size(); ++i) {
        const QChar c = S[i - 1];
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (!(digit || c == u'-' || hexLetter))
            hex = false;
        if (!(digit || c == u'-'))
            integer = false;
        if (!(digit || c == u',' || c == u'-' || c == u'.'))
            isFloat = false;
        if (c == ts) {
            // Groups of at least three digits: the first separator not at the start.
            if (lastTS == 0 ? i == 1 : i - lastTS < 3)
                isFloat = false;
            lastTS = i;
        }
        if (c == u'-')
            ++signs;
        if (c == ds)
            ++separators;
    }
    int code = hex && !integer ? 5 : 2;
    if (integer)
        code = 0;
    else if (isFloat)
        code = 1;
    if (signs > 1 || separators > 1)
        code = 2;
    return code;
}

QString StripThousandSeparators(const QString &S)
{
    QString r = S;
    r.remove(FormatSettings.ThousandSeparator);
    return r;
}

int HexDigitValue(QChar C)
{
    const char16_t u = C.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return 0;
}

int HexToInt(const QString &S)
{
    // Wraps like the platform's 32-bit arithmetic instead of overflowing.
    uint32_t v = 0, weight = 1;
    for (int i = S.size() - 1; i >= 0; --i) {
        v += uint32_t(HexDigitValue(S[i])) * weight;
        weight *= 16u;
    }
    return int(v);
}

QString UpperUnless(const QString &S, bool Keep)
{
    return Keep ? S : AnsiUpperCase(S);
}
