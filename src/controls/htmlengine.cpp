#include "controls/htmlengine.h"

#include "controls/htmltext.h"
#include "platform/rtl/sysutils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Colours of the HI tag.
TColor g_hiBack = clHighlight;
TColor g_hiText = clHighlightText;

// Markup gives sizes as text: keep them in a range that cannot overflow the
// geometry (a cell is never wider than this).
constexpr int MaxMarkupPixels = 32767;

// List indent per level and the bullet characters of odd and even levels.
constexpr int ListIndent = 12;

int ClampPixels(int v) { return std::clamp(v, 0, MaxMarkupPixels); }

// The text between the first two double quotes after the attribute name
// (found A-Z case-insensitively after the tag's name).
QString AttrValue(const QString &Tag, const QString &Upper, QLatin1String Name, bool *Found = nullptr)
{
    if (Found)
        *Found = false;
    const qsizetype p = Upper.indexOf(Name, 2);
    if (p < 0)
        return QString();
    const qsizetype q1 = Tag.indexOf(u'"', p + Name.size());
    if (q1 < 0)
        return QString();
    const qsizetype q2 = Tag.indexOf(u'"', q1 + 1);
    if (q2 < 0)
        return QString();
    if (Found)
        *Found = true;
    return Tag.mid(q1 + 1, q2 - q1 - 1);
}

TColor ParseColor(const QString &Value)
{
    const QString v = Value.trimmed();
    if (v.startsWith(u'#'))
        return HtmlHexToColor(UpperCase(v));
    return HtmlColorByName(LowerCase(v));
}

// The references decoded in a run of text, in one left-to-right pass (what a
// reference produces is never read again). Names match in any A-Z case.
QString DecodeRun(const QString &Run)
{
    static const struct {
        const char *Name;
        char16_t Ch;
    } refs[] = {
        {"amp;", u'&'},      {"quot;", u'"'},     {"sect;", u'\u00A7'}, {"permil;", u'\u2030'},
        {"reg;", u'\u00AE'}, {"copy;", u'\u00A9'}, {"para;", u'\u00B6'}, {"trade;", u'\u2122'},
        {"euro;", u'\u20AC'}, {"nbsp;", u' '},     {"lt;", u'<'},        {"gt;", u'>'},
    };
    if (!Run.contains(u'&'))
        return Run;
    QString out;
    out.reserve(Run.size());
    for (qsizetype i = 0; i < Run.size(); ++i) {
        if (Run[i] == u'&') {
            bool done = false;
            for (const auto &r : refs) {
                const QLatin1String name(r.Name);
                if (Run.size() - i - 1 >= name.size() &&
                    QStringView(Run).mid(i + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    out += QChar(r.Ch);
                    i += name.size();
                    done = true;
                    break;
                }
            }
            if (done)
                continue;
        }
        out += Run[i];
    }
    return out;
}

TColor BrushColorOf(TCanvas *c) { return c->Brush()->Style() == bsClear ? clNone : c->Brush()->Color(); }

void SetBrushColor(TCanvas *c, TColor v)
{
    if (v == clNone)
        c->Brush()->SetStyle(bsClear);
    else
        c->Brush()->SetColor(v);
}

void SetFontStyle(TCanvas *c, TFontStyle s, bool on)
{
    TFontStyles st = c->Font()->Style();
    st = on ? (st | s) : (st & ~unsigned(s));
    c->Font()->SetStyle(st);
}

// Remembered font orientations of SelectRotatedFont, innermost last.
thread_local std::vector<int> g_rotatedPrevious;

enum THtmlLineAlign { alLeftText, alRightText, alCenterText };

// Everything a line's painting pass starts from again.
struct TEngineState
{
    bool Sub = false, Sup = false, Shadow = false, Hidden = false, ErrUnder = false, Blinked = false;
    bool InLink = false, LinkHovered = false, LinkBrushSet = false, LinkFontSet = false, PointOnLink = false;
    QString LinkHref, LinkTitle;
    TColor KeptLinkBrush = clNone, KeptLinkFont = clNone, KeptFontBrush = clNone, KeptParaBrush = clNone;
    TColor KeptHiFont = clNone, KeptHiBrush = clNone;
    bool ParaBg = false;
    TColor ParaColor = clNone;
    int LinkNo = 0, ListLevel = 0, ImageNo = 0;
    THtmlLineAlign Align = alLeftText;
    int Indent = 0;
    int Rotations = 0;
};

struct TLineResult
{
    int Consumed = 0;   // characters of the markup this line used
    int Width = 0;
    int Height = 0;
    int SubSpace = 0;
    int SupSpace = 0;
    int Raise = 0;
    bool DropRest = false;
    bool LinkHit = false; // the point lies horizontally on a link of this line
    bool HardHit = false; // a control or a linked image under the point
    TColor ParaFill = clNone; // a P BGCOLOR on this line: the whole line is filled first
    THtmlLineAlign Align = alLeftText; // alignment and indent of this line
    int Indent = 0;
};

class THtmlEngine
{
public:
    THtmlEngine(TCanvas *c, const QString &text, const TRect &rect, const THtmlCellParams &p, THtmlCellResult &r)
        : C(c), S(text), Area(rect), P(p), R(r)
    {
    }

    bool Run();

private:
    // One line from From (at most To): the layout pass (Paint false: measures
    // and decides where the line ends) or the painting pass (Paint true: draws
    // unless HitTestOnly, and hit-tests, on exactly the text the layout used).
    TLineResult Line(int From, int To, const TRect &Rect, bool Paint, const TLineResult *Layout);

    int TextH(const QString &s);
    int TextW(const QString &s);
    int GhHeight() { return TextH(QStringLiteral("gh")); }
    bool Drawing(bool paint) const { return paint && !P.HitTestOnly; }
    bool PointIn(int l, int t, int r, int b) const { return P.XPos >= l && P.XPos < r && P.YPos >= t && P.YPos < b; }

    void DrawRun(const QString &run, int x, const TRect &rect, int bottom, int width);
    void DrawErrorUnderline(int x, int width, int y);
    void DrawControl(const QString &type, const QString &value, int x, int W, int B, int drawH, int C, bool pointOn);

    // The picture of an IMG/BODY source, nullptr when there is none.
    THTMLPicture *FindPicture(const QString &src);
    void TileBackground(const QString &src);

    struct TSaved
    {
        TEngineState State;
        TFont Font;
        TBrushStyle BrushStyle = bsSolid;
        TColor BrushColor = clWhite;
    };
    void Save(TSaved &s)
    {
        s.State = St;
        s.Font.Assign(C->Font());
        s.BrushStyle = C->Brush()->Style();
        s.BrushColor = C->Brush()->Color();
    }
    void Restore(const TSaved &s)
    {
        St = s.State;
        C->Font()->Assign(const_cast<TFont *>(&s.Font));
        C->Brush()->SetColor(s.BrushColor);
        C->Brush()->SetStyle(s.BrushStyle);
    }

    TCanvas *C;
    const QString S;
    TRect Area;
    const THtmlCellParams &P;
    THtmlCellResult &R;
    TFont Base;
    TEngineState St;
    UINT Format = 0;
    bool ControlHitIdMode = false;
};

int THtmlEngine::TextH(const QString &s)
{
    TRect r(0, 0, 1 << 20, 0);
    return C->DrawText(s, r, (Format | DT_CALCRECT) & ~UINT(DT_END_ELLIPSIS));
}

int THtmlEngine::TextW(const QString &s)
{
    if (s.isEmpty())
        return 0;
    TRect r(0, 0, 1 << 20, 0);
    C->DrawText(s, r, (Format | DT_CALCRECT) & ~UINT(DT_END_ELLIPSIS));
    return r.Width();
}

void THtmlEngine::DrawErrorUnderline(int x, int width, int y)
{
    const TColor oldColor = C->Pen()->Color();
    const int oldWidth = C->Pen()->Width();
    C->Pen()->SetColor(0x0000FF);
    C->Pen()->SetWidth(1);
    std::vector<TPoint> pts;
    // Steps of 2 pixels, up and down by 2; the phase follows x so that
    // neighbouring runs join.
    for (int px = x; px <= x + width; px += 2)
        pts.push_back(TPoint(px, (px & 3) < 2 ? y : y - 2));
    if (pts.size() >= 2)
        C->Polyline(pts);
    C->Pen()->SetColor(oldColor);
    C->Pen()->SetWidth(oldWidth);
}

void THtmlEngine::DrawRun(const QString &run, int x, const TRect &rect, int bottom, int width)
{
    if (St.Blinked)
        return;
    const bool rtl = (Format & DT_RTLREADING) != 0;
    TRect tr(x, rect.Top, rect.Right, bottom);
    UINT fmt = Format;
    if (rtl) {
        // Placed from the right: the used width counts from the right edge.
        tr = TRect(rect.Left, rect.Top, rect.Right - (x - rect.Left), bottom);
        fmt |= DT_RIGHT;
    }
    const bool rotated = C->Font()->Orientation() != 0;
    auto out = [&](const TRect &r) {
        if (rotated) {
            C->TextOut(r.Left, r.Bottom - TextH(run), run);
        } else {
            TRect rr = r;
            C->DrawText(run, rr, fmt);
        }
    };
    if (St.Shadow) {
        const TColor keep = C->Font()->Color();
        C->Font()->SetColor(P.ShadowColor);
        TRect sr = tr;
        OffsetRect(sr, P.ShadowOffset, P.ShadowOffset);
        out(sr);
        C->Font()->SetColor(keep);
    }
    out(tr);
    if (St.ErrUnder)
        DrawErrorUnderline(x, width, bottom - 1);
}

THTMLPicture *THtmlEngine::FindPicture(const QString &src)
{
    if (src.isEmpty())
        return nullptr;
    if (!src.contains(u':'))
        return P.PictureContainer ? P.PictureContainer->FindPicture(src) : nullptr;
    if (src.contains(QLatin1String("://")) && P.PictureCache) {
        THTMLPicture *pic = P.PictureCache->FindPicture(src);
        if (!pic) {
            pic = P.PictureCache->AddPicture();
            pic->SetAsynch(false);
            pic->SetID(src);
            try {
                pic->LoadFromURL(src);
            } catch (const Exception &) {
                // A resource that does not decode shows nothing.
            }
            pic->SetID(src);
        }
        return pic;
    }
    return nullptr;
}

void THtmlEngine::TileBackground(const QString &src)
{
    THTMLPicture *pic = FindPicture(src);
    if (!pic || pic->Empty())
        return;
    const int w = pic->Width(), h = pic->Height();
    if (w <= 0 || h <= 0)
        return;
    const int level = C->SaveDC();
    C->IntersectClipRect(Area.Left - 1, Area.Top, Area.Right, Area.Bottom);
    for (int y = Area.Top; y < Area.Bottom; y += h)
        for (int x = Area.Left - 1; x < Area.Right; x += w)
            pic->Draw(C, Bounds(x, y, w, h));
    C->RestoreDC(level);
}

void THtmlEngine::DrawControl(const QString &type, const QString &value, int x, int W, int B, int drawH, int Ch,
                              bool pointOn)
{
    const TColor penColor = C->Pen()->Color();
    const TBrushStyle brushStyle = C->Brush()->Style();
    const TColor brushColor = C->Brush()->Color();
    // Classic drawing: the desktop theme library is not used on this platform.
    C->Pen()->SetColor(clGray);
    C->Brush()->SetColor(clWhite);
    const UINT textFmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (type == QLatin1String("EDIT") || type == QLatin1String("PASSWORD") || type == QLatin1String("MASK") ||
        type == QLatin1String("COMBO")) {
        C->Rectangle(x, B - drawH + 4, x + W, B + 2);
        C->Brush()->SetStyle(bsClear);
        const QString shown = type == QLatin1String("PASSWORD") ? MaskText(value) : value;
        if (type == QLatin1String("COMBO")) {
            TRect tr(x + 4, B - drawH + 4, x + W - 18, B);
            C->DrawText(shown, tr, textFmt);
            TRect br(x + W - 18, B - drawH + 5, x + W - 1, B + 1);
            DrawFrameControl(C, &br, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        } else {
            TRect tr(x + 2, B - drawH + 4, x + W, B);
            C->DrawText(shown, tr, textFmt);
        }
    } else if (type == QLatin1String("CHECK")) {
        TRect br(x + 2, B - 15, x + 15, B);
        DrawFrameControl(C, &br, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | (UpperCase(value) == QLatin1String("TRUE") ? UINT(DFCS_CHECKED) : 0u));
    } else if (type == QLatin1String("RADIO")) {
        TRect br(x + 2, B - 14, x + 14, B);
        DrawFrameControl(C, &br, DFC_BUTTON,
                         DFCS_BUTTONRADIO | DFCS_FLAT | (UpperCase(value) == QLatin1String("TRUE") ? UINT(DFCS_CHECKED) : 0u));
    } else if (type == QLatin1String("BUTTON")) {
        TRect br(x + 2, B - Ch, x + W - 2, B);
        DrawFrameControl(C, &br, DFC_BUTTON, DFCS_BUTTONPUSH | (pointOn && P.MouseDown ? UINT(DFCS_PUSHED) : 0u));
        C->Brush()->SetStyle(bsClear);
        TRect tr = br;
        InflateRect(tr, -2, -2);
        C->DrawText(value, tr, textFmt | DT_CENTER);
    }
    C->Pen()->SetColor(penColor);
    C->Brush()->SetColor(brushColor);
    C->Brush()->SetStyle(brushStyle);
}

TLineResult THtmlEngine::Line(int From, int To, const TRect &Rect, bool Paint, const TLineResult *Layout)
{
    TLineResult L;
    const bool draw = Drawing(Paint);
    const bool fit = !Paint;
    if (Layout) {
        L.SubSpace = Layout->SubSpace;
        L.SupSpace = Layout->SupSpace;
        L.Raise = Layout->Raise;
    }
    int H = GhHeight();
    int X = 0;
    int x = Rect.Left;
    const int width = Rect.Width();
    const int lineBottom = Rect.Bottom - L.SubSpace;
    QString lineText;
    bool placed = false;  // text, an image or a control stands on the line
    bool hadBullet = false;
    int trailingBlank = 0; // width of a blank that ends the line's text
    int linkStartX = Rect.Left;
    bool pointOnLinkHere = false;

    // The paragraph background goes under the whole line, also when its P
    // tag stands after text of the line.
    const TColor paraFill = (Layout && Layout->ParaFill != clNone) ? Layout->ParaFill
                            : St.ParaBg                             ? St.ParaColor
                                                                    : clNone;
    if (paraFill != clNone && draw) {
        const TColor keep = BrushColorOf(C);
        SetBrushColor(C, paraFill);
        C->FillRect(TRect(Area.Left - 1, Rect.Top, Area.Right, Rect.Bottom));
        SetBrushColor(C, keep);
    }

    auto endLinkArea = [&](int linkNo) {
        // The link under the point: its rectangle on this line and its number.
        R.AnchorRect = TRect(linkStartX, Rect.Top, x, lineBottom);
        R.MouseLink = linkNo;
    };
    auto focusFrame = [&]() {
        if (draw && St.InLink && St.LinkNo == P.FocusLink + 1 && x > linkStartX) {
            TRect fr(linkStartX - 1, Rect.Top, x + 1, lineBottom);
            C->DrawFocusRect(fr);
        }
    };

    L.Align = St.Align;
    L.Indent = St.Indent;
    int i = From;
    bool ended = false;
    while (i < To && !ended) {
        if (S[i] != u'<') {
            int end = int(S.indexOf(u'<', i));
            if (end < 0 || end > To)
                end = To;
            if (P.WordWrap) {
                const int b = int(S.indexOf(u' ', i));
                if (b >= 0 && b < end)
                    end = b + 1;
            }
            const QString run = DecodeRun(S.mid(i, end - i));
            const int th = TextH(run);
            if (St.Sub)
                L.SubSpace = std::max(L.SubSpace, th / 4);
            if (St.Sup)
                L.SupSpace = std::max(L.SupSpace, th / 4);
            H = std::max(H, th);
            if (St.Hidden) {
                i = end;
                continue;
            }
            const int w = TextW(run);
            if (fit) {
                // A run that carries on the line's last word stays with it. Without
                // word wrap a run starting with a blank begins a new word.
                const bool continues = !lineText.isEmpty() && !lineText.endsWith(u' ') &&
                                       (P.WordWrap || !run.startsWith(u' '));
                // A run as wide as the rectangle or wider stays where it is:
                // it fits no line better.
                const bool fits = X + w < width || w >= width || continues;
                if (!fits) {
                    if (P.WordWrap)
                        break; // the line ends before the run; a word is never split
                    if (!lineText.isEmpty())
                        L.DropRest = true;
                }
            }
            if (draw) {
                int bottom = lineBottom - L.Raise;
                if (St.Sup)
                    bottom -= L.SupSpace;
                if (St.Sub)
                    bottom += L.SubSpace;
                DrawRun(run, x, Rect, bottom, w);
            }
            if (Paint && St.InLink && P.XPos >= x && P.XPos < x + w) {
                L.LinkHit = true;
                if (P.YPos >= Rect.Top && P.YPos < Rect.Bottom) {
                    R.AnchorValue = St.LinkHref;
                    R.AnchorTitle = St.LinkTitle;
                    St.PointOnLink = true;
                    pointOnLinkHere = true;
                }
            }
            x += w;
            X += w;
            lineText += run;
            placed = true;
            trailingBlank = run.endsWith(u' ') ? TextW(QStringLiteral(" ")) : 0;
            i = end;
            if (L.DropRest)
                break;
            continue;
        }

        // A tag.
        if (To - i - 1 < 2) {
            i = To;
            break;
        }
        int gt = int(S.indexOf(u'>', i));
        const int tagEnd = (gt < 0 || gt >= To) ? To : gt + 1;
        const QString tag = S.mid(i, tagEnd - i);
        const QString U = UpperCase(tag);
        auto startsWith = [&](const char *s) { return U.startsWith(QLatin1String(s)); };
        bool consume = true;

        if (startsWith("</")) {
            if (startsWith("</A")) {
                if (St.InLink) {
                    if (!P.HoverOnly || St.LinkHovered) {
                        SetFontStyle(C, fsUnderline, false);
                        if (St.LinkBrushSet)
                            SetBrushColor(C, St.KeptLinkBrush);
                        if (St.LinkFontSet)
                            C->Font()->SetColor(St.KeptLinkFont);
                    }
                    if (!P.Selected)
                        C->Font()->SetColor(Base.Color());
                    if (Paint && St.PointOnLink)
                        endLinkArea(St.LinkNo);
                    focusFrame();
                }
                St.InLink = false;
                St.PointOnLink = false;
            } else if (startsWith("</B>")) {
                SetFontStyle(C, fsBold, false);
            } else if (startsWith("</B")) {
                C->Font()->SetColor(Base.Color());
                St.Blinked = false;
            } else if (startsWith("</E")) {
                St.ErrUnder = false;
            } else if (startsWith("</F")) {
                C->Font()->SetName(Base.Name());
                C->Font()->SetHeight(Base.Height());
                if (!P.Selected) {
                    C->Font()->SetColor(Base.Color());
                    SetBrushColor(C, St.KeptFontBrush);
                }
            } else if (startsWith("</HI")) {
                C->Font()->SetColor(St.KeptHiFont);
                SetBrushColor(C, St.KeptHiBrush);
            } else if (startsWith("</I")) {
                SetFontStyle(C, fsItalic, false);
            } else if (startsWith("</L")) {
                ended = true;
            } else if (startsWith("</P")) {
                // The paragraph's background ends; its alignment and indent
                // stay in force until a P tag changes them.
                ended = true;
                St.ParaBg = false;
                SetBrushColor(C, St.KeptParaBrush);
            } else if (startsWith("</R")) {
                if (St.Rotations > 0) {
                    RestoreRotatedFont(C);
                    --St.Rotations;
                }
            } else if (startsWith("</SH")) {
                St.Shadow = false;
            } else if (startsWith("</SUB") || startsWith("</SUP")) {
                St.Sub = false;
                St.Sup = false;
            } else if (startsWith("</S")) {
                SetFontStyle(C, fsStrikeOut, false);
            } else if (startsWith("</UL")) {
                if (St.ListLevel > 0)
                    --St.ListLevel;
                else
                    SetFontStyle(C, fsUnderline, false);
            } else if (startsWith("</U")) {
                SetFontStyle(C, fsUnderline, false);
            } else if (startsWith("</Z")) {
                St.Hidden = false;
            }
        } else if (startsWith("<A")) {
            ++St.LinkNo;
            St.InLink = true;
            St.PointOnLink = false;
            St.LinkHref = DecodeHtmlEntities(AttrValue(tag, U, QLatin1String("HREF")), false);
            St.LinkTitle = DecodeHtmlEntities(AttrValue(tag, U, QLatin1String("TITLE")), false);
            St.LinkHovered = St.LinkNo == P.HoverLink;
            St.LinkBrushSet = false;
            St.LinkFontSet = false;
            // Without HoverOnly every link takes the hover look (underline
            // and hover colours); with it only the hovered one does. The URL
            // colour then wins, except over the hovered link's own colour.
            const bool hoverLook = !P.HoverOnly || St.LinkHovered;
            if (hoverLook) {
                SetFontStyle(C, fsUnderline, true);
                if (P.HoverColor != clNone) {
                    St.KeptLinkBrush = BrushColorOf(C);
                    SetBrushColor(C, P.HoverColor);
                    St.LinkBrushSet = true;
                }
                if (P.HoverFontColor != clNone) {
                    St.KeptLinkFont = C->Font()->Color();
                    C->Font()->SetColor(P.HoverFontColor);
                    St.LinkFontSet = true;
                }
            }
            if (!P.Selected && !(P.HoverOnly && St.LinkHovered && P.HoverFontColor != clNone))
                C->Font()->SetColor(P.URLColor);
            linkStartX = x;
            if (St.LinkNo == P.FocusLink + 1)
                R.FocusAnchor = St.LinkHref;
        } else if (startsWith("<BR")) {
            ended = true;
        } else if (startsWith("<BL")) {
            if (!P.BlinkOn)
                St.Blinked = true;
        } else if (startsWith("<BO")) {
            if (draw) {
                bool has = false;
                const QString bg = AttrValue(tag, U, QLatin1String("BACKGROUND"), &has);
                if (has)
                    TileBackground(bg);
                const QString col = AttrValue(tag, U, QLatin1String("BGCOLOR"), &has);
                if (has) {
                    const TColor keep = BrushColorOf(C);
                    SetBrushColor(C, ParseColor(col));
                    C->FillRect(TRect(Area.Left - 1, Area.Top, Area.Right, Area.Bottom));
                    SetBrushColor(C, keep);
                }
            }
        } else if (startsWith("<B")) {
            SetFontStyle(C, fsBold, true);
        } else if (startsWith("<C")) {
            QString type, id, value, wText, hText, prop, maxLen;
            ParseControlTag(tag, type, id, value, wText, hText, prop, maxLen);
            if (!wText.isEmpty()) {
                int W = ClampPixels(LeadingInt(wText));
                const int Ch = ClampPixels(StrToIntDef(hText.trimmed(), 25));
                const bool box = type == QLatin1String("CHECK") || type == QLatin1String("RADIO");
                int drawH = box ? 16 : 23;
                if (Ch > 25)
                    drawH = Ch - 2;
                int hitH = GhHeight() + 10;
                if (type == QLatin1String("BUTTON") || type == QLatin1String("COMBO"))
                    hitH = 25;
                if (box) {
                    hitH = 16;
                    W = 16;
                }
                if (fit && placed && X + W > width && W <= width) {
                    consume = false;
                    ended = true;
                } else {
                    const bool pointOn = PointIn(x, Rect.Top, x + W, Rect.Top + hitH);
                    if (draw)
                        DrawControl(type, value, x, W, lineBottom, drawH, Ch, pointOn);
                    if (Paint && (pointOn || (ControlHitIdMode && id == P.ControlID))) {
                        R.AnchorValue = QStringLiteral("ctrl");
                        R.ControlRect = TRect(x, Rect.Top, x + W, Rect.Top + hitH);
                        R.ControlValue = value;
                        R.ControlID = id;
                        R.ControlType = type;
                        L.HardHit = true;
                    }
                    x += W;
                    X += W;
                    H = std::max(H, hitH);
                    placed = true;
                    trailingBlank = 0;
                }
            }
        } else if (startsWith("<E")) {
            St.ErrUnder = true;
        } else if (startsWith("<F")) {
            bool has = false;
            const QString face = AttrValue(U, U, QLatin1String("FACE"), &has);
            if (has && !face.isEmpty())
                C->Font()->SetName(face);
            const QString col = AttrValue(U, U, QLatin1String(" COLOR"), &has);
            if (has && !P.Selected)
                C->Font()->SetColor(ParseColor(col));
            const QString bg = AttrValue(U, U, QLatin1String("BGCOLOR"), &has);
            if (has && !P.Selected && draw) {
                St.KeptFontBrush = BrushColorOf(C);
                SetBrushColor(C, ParseColor(bg));
            }
            const qsizetype sp = U.indexOf(QLatin1String("SIZE"), 2);
            if (sp >= 0) {
                const qsizetype eq = U.indexOf(u'=', sp);
                if (eq >= 0) {
                    qsizetype k = eq + 1;
                    while (k < U.size() && (U[k] == u' ' || U[k] == u'"'))
                        ++k;
                    const int n = LeadingInt(U.mid(k, 12));
                    static const int sizes[] = {8, 10, 12, 14, 16};
                    const int pt = (n >= 1 && n <= 5) ? sizes[n - 1] : n;
                    if (pt >= 1)
                        C->Font()->SetSize(std::min(pt, 400));
                }
            }
        } else if (startsWith("<HI")) {
            St.KeptHiFont = C->Font()->Color();
            St.KeptHiBrush = BrushColorOf(C);
            if (draw) {
                C->Font()->SetColor(g_hiText);
                SetBrushColor(C, g_hiBack);
            }
        } else if (startsWith("<HR")) {
            ended = true;
            if (draw) {
                const TColor keep = C->Pen()->Color();
                C->Pen()->SetColor(clBlack);
                C->MoveTo(Rect.Left, lineBottom + 1);
                C->LineTo(Rect.Right, lineBottom + 1);
                C->Pen()->SetColor(keep);
            }
        } else if (startsWith("<IN")) {
            bool has = false;
            const QString v = AttrValue(tag, U, QLatin1String("X"), &has);
            bool ok = false;
            const int n = v.trimmed().toInt(&ok);
            if (has && ok && n > X) {
                X = ClampPixels(n);
                x = std::max(x, Rect.Left + X);
            }
        } else if (startsWith("<IM")) {
            ++St.ImageNo;
            // Sources keep their written case: file names are case-sensitive here.
            QString src = AttrValue(tag, U, QLatin1String("SRC"));
            const QString alt = AttrValue(tag, U, QLatin1String("ALT"));
            bool hasW = false, hasH = false;
            int wantW = ClampPixels(LeadingInt(AttrValue(U, U, QLatin1String("WIDTH"), &hasW)));
            int wantH = ClampPixels(LeadingInt(AttrValue(U, U, QLatin1String("HEIGHT"), &hasH)));
            const QString align = AttrValue(U, U, QLatin1String("ALIGN"));
            const int ppi = C->LogPixelsX();
            const QString srcU = UpperCase(src);
            int iw = 0, ih = 0;
            THTMLPicture *pic = nullptr;
            int idx = -1;
            bool sys = false, large = false;
            if (srcU.startsWith(QLatin1String("IDX:"))) {
                bool ok = false;
                idx = src.mid(4).trimmed().toInt(&ok);
                if (ok && P.Images && idx >= 0 && idx < P.Images->Count()) {
                    iw = MulDiv(P.Images->Width(), ppi, 96);
                    ih = MulDiv(P.Images->Height(), ppi, 96);
                    if (P.ForPrinter) {
                        iw = int(std::lround(iw * P.ResFactor));
                        ih = int(std::lround(ih * P.ResFactor));
                    }
                } else {
                    idx = -1;
                }
            } else if (srcU.startsWith(QLatin1String("SSYS:")) || srcU.startsWith(QLatin1String("LSYS:"))) {
                large = srcU.startsWith(u'L');
                int size = 0;
                DrawSystemIcon(C, 0, 0, src.mid(5), large, false, P.ForPrinter, P.ResFactor, size);
                if (size > 0) {
                    sys = true;
                    iw = ih = MulDiv(size, ppi, 96);
                }
            } else {
                pic = FindPicture(src);
                if (pic && !pic->Empty()) {
                    const int mw = pic->MaxWidth(), mh = pic->MaxHeight();
                    if (hasW && hasH) {
                        iw = wantW;
                        ih = wantH;
                    } else if (hasW) {
                        iw = wantW;
                        ih = mw > 0 ? MulDiv(mh, wantW, mw) : 0;
                    } else if (hasH) {
                        ih = wantH;
                        iw = mh > 0 ? MulDiv(mw, wantH, mh) : 0;
                    } else {
                        iw = mw;
                        ih = mh;
                    }
                    iw = ClampPixels(MulDiv(iw, ppi, 96));
                    ih = ClampPixels(MulDiv(ih, ppi, 96));
                } else {
                    pic = nullptr;
                }
            }
            const bool any = idx >= 0 || sys || pic;
            if (any && fit && placed && X + iw > width && iw <= width) {
                consume = false;
                ended = true;
            } else if (any) {
                const bool pointOn = PointIn(x, Rect.Top, x + iw, Rect.Top + ih);
                if (draw) {
                    if (idx >= 0) {
                        if (P.ForPrinter) {
                            TBitmap bmp;
                            if (P.Images->GetBitmap(idx, &bmp))
                                C->StretchDraw(Bounds(x, Rect.Top, iw, ih), &bmp);
                        } else {
                            P.Images->Draw(C, x, Rect.Top, idx);
                        }
                    } else if (sys) {
                        int size = 0;
                        DrawSystemIcon(C, x, Rect.Top, src.mid(5), large, true, P.ForPrinter, P.ResFactor, size);
                    } else {
                        THTMLPicture *shown = pic;
                        // A linked picture under the point shows its ALT picture.
                        if (St.InLink && pointOn && !alt.isEmpty()) {
                            if (THTMLPicture *hover = FindPicture(alt); hover && !hover->Empty())
                                shown = hover;
                        }
                        if (hasW || hasH) {
                            const bool keep = shown->Stretch();
                            shown->SetStretch(true);
                            shown->Draw(C, Bounds(x, Rect.Top, iw, ih));
                            shown->SetStretch(keep);
                        } else {
                            if (shown->FrameCount() > 1 && BrushColorOf(C) != clNone)
                                C->FillRect(Bounds(x, Rect.Top, iw, ih));
                            // The reader places the frame inside the animation's
                            // screen itself, so the frame offset is already in it.
                            shown->Draw(C, Bounds(x, Rect.Top, iw, ih));
                        }
                    }
                }
                if (Paint && St.InLink && pointOn) {
                    R.AnchorValue = St.LinkHref;
                    R.AnchorTitle = St.LinkTitle;
                    St.PointOnLink = true;
                    pointOnLinkHere = true;
                    L.HardHit = true;
                }
                x += iw;
                X += iw;
                H = std::max(H, ih);
                placed = true;
                trailingBlank = 0;
                if (!Paint) {
                    const int gh = GhHeight();
                    if (align.startsWith(QLatin1String("TOP")))
                        L.Raise = std::max(0, H - gh);
                    else if (align.startsWith(QLatin1String("MIDDLE")))
                        L.Raise = std::max(0, (H - gh) / 2);
                }
            }
        } else if (startsWith("<I")) {
            SetFontStyle(C, fsItalic, true);
        } else if (startsWith("<LI")) {
            if (hadBullet) {
                consume = false;
                ended = true;
            } else {
                hadBullet = true;
                const int level = std::max(1, St.ListLevel);
                X += level * ListIndent;
                if (draw) {
                    TFont saved;
                    saved.Assign(C->Font());
                    const TBrushStyle bs = C->Brush()->Style();
                    C->Brush()->SetStyle(bsClear);
                    // Odd levels a bullet, even levels a small circle.
                    const QString bullet = (level % 2 == 1) ? QString(QChar(0x2022)) : QString(QChar(0x25E6));
                    TRect br(x + (level - 1) * ListIndent, Rect.Top, Rect.Right, Rect.Bottom);
                    C->DrawText(bullet, br, DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
                    if (bs != bsClear)
                        C->Brush()->SetStyle(bs);
                    C->Font()->Assign(&saved);
                }
                x += level * ListIndent;
            }
        } else if (startsWith("<P")) {
            bool has = false;
            const QString a = UpperCase(AttrValue(tag, U, QLatin1String("ALIGN"), &has));
            if (has) {
                if (a.contains(QLatin1String("RIGHT")))
                    St.Align = alRightText;
                else if (a.contains(QLatin1String("LEFT")))
                    St.Align = alLeftText;
                else if (a.contains(QLatin1String("CENTER")))
                    St.Align = alCenterText;
            }
            const QString ind = AttrValue(tag, U, QLatin1String("INDENT"), &has);
            if (has)
                St.Indent = ClampPixels(LeadingInt(ind));
            L.Align = St.Align;
            L.Indent = St.Indent;
            const QString bg = AttrValue(tag, U, QLatin1String("BGCOLOR"), &has);
            if (has) {
                St.KeptParaBrush = BrushColorOf(C);
                St.ParaBg = true;
                St.ParaColor = ParseColor(bg);
                if (!Paint)
                    L.ParaFill = St.ParaColor;
            }
        } else if (startsWith("<R")) {
            const int angle = LeadingInt(AttrValue(tag, U, QLatin1String("A")));
            SelectRotatedFont(C, angle % 360);
            ++St.Rotations;
        } else if (startsWith("<SH")) {
            St.Shadow = true;
        } else if (startsWith("<SUB>")) {
            St.Sub = true;
        } else if (startsWith("<SUP>")) {
            St.Sup = true;
        } else if (startsWith("<S")) {
            SetFontStyle(C, fsStrikeOut, true);
        } else if (startsWith("<UL")) {
            ++St.ListLevel;
            ended = true;
        } else if (startsWith("<U")) {
            SetFontStyle(C, fsUnderline, true);
        } else if (startsWith("<Z")) {
            St.Hidden = true;
        }
        if (consume)
            i = tagEnd;
    }

    if (Paint && St.InLink) {
        focusFrame();
        if (pointOnLinkHere && i >= int(S.size()))
            endLinkArea(St.LinkNo); // a link left open to the end of the text
    }
    L.Consumed = i - From;
    L.Height = H;
    L.Width = std::max(0, X - trailingBlank);
    return L;
}

bool THtmlEngine::Run()
{
    // Results start empty (AnchorRect is only written when a link is hit).
    R.Hit = false;
    R.AnchorValue.clear();
    R.FocusAnchor.clear();
    R.AnchorTitle.clear();
    R.XSize = 0;
    R.YSize = 0;
    R.AnchorCount = 0;
    R.MouseLink = -1;
    R.ControlRect = TRect();
    R.ControlID = P.HitTestOnly ? P.ControlID : QString();
    R.ControlValue.clear();
    R.ControlType.clear();
    ControlHitIdMode = P.HitTestOnly && !P.ControlID.isEmpty();
    if (!C)
        return false;

    const TColor penColor = C->Pen()->Color();
    const int penWidth = C->Pen()->Width();
    const TColor brushColor = C->Brush()->Color();
    const TBrushStyle brushStyle = C->Brush()->Style();
    const int bkMode = C->BkMode();
    TFont savedFont;
    savedFont.Assign(C->Font());
    Base.Assign(C->Font());
    const size_t rotationDepth = g_rotatedPrevious.size();

    SetBrushColor(C, clNone);
    C->SetBkMode(TRANSPARENT);
    Format = ApplyBiDiFlags(DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX, P.BiDiMode);
    if (!P.WordWrap)
        Format |= DT_END_ELLIPSIS;

    Area.Left += 1;
    int top = Area.Top;
    bool hit = false;
    int pos = 0;
    const int size = int(S.size());
    while (pos < size) {
        // Sub- and superscript end with their line.
        St.Sub = false;
        St.Sup = false;
        TSaved start;
        Save(start);
        const int ghStart = GhHeight();
        TRect layoutRect(Area.Left + St.Indent, top, Area.Right, Area.Bottom);
        TLineResult L = Line(pos, size, layoutRect, false, nullptr);
        if (L.Consumed <= 0)
            L.Consumed = 1; // never stand still on malformed markup
        R.XSize = std::max(R.XSize, L.Width);
        const int lineH = L.Height + L.SubSpace + L.SupSpace;
        if (!P.MeasureOnly) {
            TRect lr(Area.Left, top, Area.Right, top + lineH);
            const int room = Area.Width() - L.Width;
            if (L.Align == alRightText && room > 0)
                lr.Left = Area.Right - L.Width;
            else if (L.Align == alCenterText && room > 0)
                lr.Left += room / 2;
            lr.Left += L.Indent;
            TSaved afterLayout;
            Save(afterLayout);
            Restore(start);
            const TLineResult Pp = Line(pos, pos + L.Consumed, lr, true, &L);
            const int gh = GhHeight();
            if (Pp.LinkHit && P.YPos > lr.Bottom - L.Raise - gh && P.YPos < lr.Bottom - L.Raise)
                hit = true;
            if (Pp.HardHit)
                hit = true;
            // Alignment and indent of this line come from the layout pass.
            St.Align = afterLayout.State.Align;
            St.Indent = afterLayout.State.Indent;
        }
        pos += L.Consumed;
        if (L.DropRest)
            pos = size;
        top += lineH;
        R.YSize += lineH;
        if (!P.MeasureOnly && Area.Bottom - top < ghStart)
            break;
    }
    if (R.YSize == 0)
        R.YSize = GhHeight();
    R.AnchorCount = St.LinkNo;

    while (g_rotatedPrevious.size() > rotationDepth)
        RestoreRotatedFont(C);
    C->Pen()->SetColor(penColor);
    C->Pen()->SetWidth(penWidth);
    C->Brush()->SetColor(brushColor);
    C->Brush()->SetStyle(brushStyle);
    C->Font()->Assign(&savedFont);
    C->SetBkMode(bkMode);
    R.Hit = hit;
    return hit;
}

} // namespace

bool DrawHtmlCell(TCanvas *Canvas, const QString &Text, const TRect &Rect, const THtmlCellParams &Params,
                  THtmlCellResult &Result)
{
    // Character references that stand for text are read run by run during
    // layout, so a "&lt;B&gt;" written in the data never becomes a tag.
    const QString text = LineBreaksToBrTags(UnwrapHashTags(Text), true);
    THtmlEngine engine(Canvas, text, Rect, Params, Result);
    return engine.Run();
}

bool DrawHtmlCellText(TCanvas *Canvas, const QString &Text, const TRect &Rect, TImageList *Images, int XPos,
                      int YPos, int FocusLink, int HoverLink, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                      bool ForPrinter, bool Selected, bool BlinkOn, bool HoverOnly, bool WordWrap, bool MouseDown,
                      double ResFactor, TColor URLColor, TColor HoverColor, TColor HoverFontColor,
                      TColor ShadowColor, QString &AnchorValue, QString &FocusAnchor, QString &AnchorTitle,
                      int &XSize, int &YSize, int &AnchorCount, int &MouseLink, TRect &AnchorRect,
                      TRect &ControlRect, QString &ControlID, QString &ControlValue, QString &ControlType,
                      THTMLPictureCache *PictureCache, TPictureContainer *PictureContainer, HWND Window,
                      int BiDiMode)
{
    THtmlCellParams p;
    p.Images = Images;
    p.XPos = XPos;
    p.YPos = YPos;
    p.FocusLink = FocusLink;
    p.HoverLink = HoverLink;
    p.ShadowOffset = ShadowOffset;
    p.HitTestOnly = HitTestOnly;
    p.MeasureOnly = MeasureOnly;
    p.ForPrinter = ForPrinter;
    p.Selected = Selected;
    p.BlinkOn = BlinkOn;
    p.HoverOnly = HoverOnly;
    p.WordWrap = WordWrap;
    p.MouseDown = MouseDown;
    p.ResFactor = ResFactor;
    p.URLColor = URLColor;
    p.HoverColor = HoverColor;
    p.HoverFontColor = HoverFontColor;
    p.ShadowColor = ShadowColor;
    p.ControlID = ControlID;
    p.PictureCache = PictureCache;
    p.PictureContainer = PictureContainer;
    p.Window = Window;
    p.BiDiMode = BiDiMode;
    THtmlCellResult r;
    r.AnchorRect = AnchorRect;
    const bool hit = DrawHtmlCell(Canvas, Text, Rect, p, r);
    AnchorValue = r.AnchorValue;
    FocusAnchor = r.FocusAnchor;
    AnchorTitle = r.AnchorTitle;
    XSize = r.XSize;
    YSize = r.YSize;
    AnchorCount = r.AnchorCount;
    MouseLink = r.MouseLink;
    AnchorRect = r.AnchorRect;
    ControlRect = r.ControlRect;
    ControlID = r.ControlID;
    ControlValue = r.ControlValue;
    ControlType = r.ControlType;
    return hit;
}

void SetHtmlHighlightColors(TColor BackgroundColor, TColor TextColor)
{
    g_hiBack = BackgroundColor;
    g_hiText = TextColor;
}

UINT ApplyBiDiFlags(UINT Flags, int BiDiMode)
{
    if (QLocale::system().textDirection() != Qt::RightToLeft)
        return Flags;
    if (BiDiMode == 1) {
        if (Flags & DT_RIGHT)
            Flags &= ~UINT(DT_RIGHT);
        else if (!(Flags & DT_CENTER))
            Flags |= DT_RIGHT;
    }
    if (BiDiMode != 0)
        Flags |= DT_RTLREADING;
    return Flags;
}

void SelectRotatedFont(TCanvas *Canvas, int Angle)
{
    if (!Canvas)
        return;
    g_rotatedPrevious.push_back(Canvas->Font()->Orientation());
    Canvas->Font()->SetOrientation(Angle * 10);
}

void RestoreRotatedFont(TCanvas *Canvas)
{
    if (!Canvas || g_rotatedPrevious.empty())
        return;
    Canvas->Font()->SetOrientation(g_rotatedPrevious.back());
    g_rotatedPrevious.pop_back();
}

void DrawSystemIcon(TCanvas *Canvas, int X, int Y, const QString &Path, bool Large, bool Draw, bool ForPrinter,
                    double ResFactor, int &Size)
{
    Size = 0;
    bool isNumber = false;
    Path.trimmed().toInt(&isNumber);
    if (isNumber || Path.isEmpty())
        return;
    TIcon icon;
    if (!SystemFileIcon(Path, Large, icon) || icon.Width() <= 0)
        return;
    Size = icon.Width();
    if (!Draw || !Canvas)
        return;
    if (!ForPrinter) {
        Canvas->Draw(X, Y, &icon);
    } else {
        const int s = int(std::lround(Size * ResFactor));
        Canvas->StretchDraw(Bounds(X, Y, s, s), &icon);
    }
}

void StretchDrawBitmap(TCanvas *Canvas, const TRect &Rect, TBitmap *Bitmap)
{
    if (!Canvas || !Bitmap || Bitmap->Empty())
        return;
    Canvas->StretchBlt(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Bitmap->Canvas(), 0, 0, Bitmap->Width(),
                       Bitmap->Height(), SRCCOPY);
}
