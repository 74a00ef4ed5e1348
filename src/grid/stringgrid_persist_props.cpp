// The visual properties file (colours, fonts, look, bands, grouping and
// background as "name=value" lines) and the print settings section of an INI
// file.
//
// A visual properties file is outside input: every value is read and checked
// before the first one is applied, so a file with a value that is no number
// or colour is refused whole (EConvertError naming the key) and the grid stays
// as it was.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"


#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

using namespace lwgrid;

namespace {

using G = TLoomStringGrid;

// Glyph sizes and line widths beyond this are no look a grid can paint.
constexpr int MaxGlyphSize = 1000;

enum class TPropKind { Colour, Bool, Int, Style, Text, Enum };

// A value read from the file: Number for colours, integers, styles and
// enumerations (-1: none of the names), Flag for Booleans, Text for texts.
struct TPropValue
{
    qint64 Number = 0;
    bool Flag = false;
    QString Text;
};

struct TVisualProp
{
    const char *Key;
    TPropKind Kind;
    std::function<QString(G *)> Get;
    std::function<void(G *, const TPropValue &)> Set;
    QStringList Names = {}; // enumeration names by ordinal
    int Min = INT_MIN, Max = INT_MAX;
};

QString ColourText(TColor c) { return ColorToString(c); }
QString PropBoolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

const char *const StyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

QString StyleText(TFontStyles s)
{
    QStringList names;
    for (int i = 0; i < 4; ++i)
        if (s & (1u << i))
            names << QLatin1String(StyleNames[i]);
    return names.join(u',');
}

TFontStyles StyleFromText(const QString &v)
{
    TFontStyles s = 0;
    for (int i = 0; i < 4; ++i)
        if (v.contains(QLatin1String(StyleNames[i]), Qt::CaseInsensitive))
            s |= 1u << i;
    return s;
}

TVisualProp Colour(const char *Key, std::function<TColor(G *)> Get, std::function<void(G *, TColor)> Set)
{
    return {Key, TPropKind::Colour, [Get](G *g) { return ColourText(Get(g)); },
            [Set](G *g, const TPropValue &v) { Set(g, TColor(v.Number)); }};
}

TVisualProp Bool(const char *Key, std::function<bool(G *)> Get, std::function<void(G *, bool)> Set)
{
    return {Key, TPropKind::Bool, [Get](G *g) { return PropBoolText(Get(g)); },
            [Set](G *g, const TPropValue &v) { Set(g, v.Flag); }};
}

TVisualProp Int(const char *Key, std::function<int(G *)> Get, std::function<void(G *, int)> Set, int Min = INT_MIN,
                int Max = INT_MAX)
{
    TVisualProp p{Key, TPropKind::Int, [Get](G *g) { return QString::number(Get(g)); },
                  [Set](G *g, const TPropValue &v) { Set(g, int(v.Number)); }};
    p.Min = Min;
    p.Max = Max;
    return p;
}

TVisualProp Enum(const char *Key, QStringList Names, std::function<int(G *)> Get, std::function<void(G *, int)> Set)
{
    TVisualProp p{Key, TPropKind::Enum,
                  [Names, Get](G *g) {
                      const int i = Get(g);
                      return i >= 0 && i < Names.size() ? Names[i] : QString();
                  },
                  [Set](G *g, const TPropValue &v) {
                      if (v.Number >= 0)
                          Set(g, int(v.Number));
                  }};
    p.Names = std::move(Names);
    return p;
}

// The four lines of a font, named Prefix + ".Color" and so on.
void AddFont(std::vector<TVisualProp> &L, const char *Color, const char *Style, const char *Size, const char *Name,
             std::function<TFont *(G *)> F)
{
    L.push_back(Colour(Color, [F](G *g) { return F(g)->Color(); }, [F](G *g, TColor c) { F(g)->SetColor(c); }));
    L.push_back({Style, TPropKind::Style, [F](G *g) { return StyleText(F(g)->Style()); },
                 [F](G *g, const TPropValue &v) { F(g)->SetStyle(TFontStyles(v.Number)); }});
    L.push_back(Int(Size, [F](G *g) { return F(g)->Size(); }, [F](G *g, int v) { F(g)->SetSize(v); }, 1, 1638));
    L.push_back({Name, TPropKind::Text, [F](G *g) { return F(g)->Name(); },
                 [F](G *g, const TPropValue &v) { F(g)->SetName(v.Text); }});
}

// The settings of the file, in the order they are written.
const std::vector<TVisualProp> &VisualProps()
{
    static const std::vector<TVisualProp> props = [] {
        std::vector<TVisualProp> L;
        L.push_back(Colour("Color", [](G *g) { return g->Color(); }, [](G *g, TColor c) { g->SetColor(c); }));
        L.push_back(Colour("HintColor", [](G *g) { return g->HintColor; }, [](G *g, TColor c) { g->HintColor = c; }));
        L.push_back(Colour("SelectionColor", [](G *g) { return g->SelectionColor(); },
                           [](G *g, TColor c) { g->SetSelectionColor(c); }));
        L.push_back(Colour("SelectionColorTo", [](G *g) { return g->SelectionColorTo(); },
                           [](G *g, TColor c) { g->SetSelectionColorTo(c); }));
        L.push_back(Colour("SelectionMirrorColor", [](G *g) { return g->SelectionMirrorColor(); },
                           [](G *g, TColor c) { g->SetSelectionMirrorColor(c); }));
        L.push_back(Colour("SelectionMirrorColorTo", [](G *g) { return g->SelectionMirrorColorTo(); },
                           [](G *g, TColor c) { g->SetSelectionMirrorColorTo(c); }));
        L.push_back(Colour("SelectionTextColor", [](G *g) { return g->SelectionTextColor(); },
                           [](G *g, TColor c) { g->SetSelectionTextColor(c); }));
        L.push_back(Colour("URLColor", [](G *g) { return g->URLColor; }, [](G *g, TColor c) { g->SetURLColor(c); }));
        L.push_back(Bool("URLShow", [](G *g) { return g->URLShow; }, [](G *g, bool b) { g->SetURLShow(b); }));
        L.push_back(Bool("URLShowInText", [](G *g) { return g->URLShowInText; },
                         [](G *g, bool b) { g->SetURLShowInText(b); }));
        L.push_back(
            Colour("ScrollColor", [](G *g) { return g->ScrollColor; }, [](G *g, TColor c) { g->SetScrollColor(c); }));
        L.push_back(Colour("ActiveRowColor", [](G *g) { return g->ActiveRowColor(); },
                           [](G *g, TColor c) { g->SetActiveRowColor(c); }));
        L.push_back(Bool("ActiveRowShow", [](G *g) { return g->ActiveRowShow(); },
                         [](G *g, bool b) { g->SetActiveRowShow(b); }));
        L.push_back(Bool("ActiveCellShow", [](G *g) { return g->ActiveCellShow; },
                         [](G *g, bool b) { g->SetActiveCellShow(b); }));
        AddFont(L, "Font.Color", "Font.Style", "Font.Size", "Font.Name", [](G *g) { return g->Font(); });
        L.push_back(Colour("ActiveCellColor", [](G *g) { return g->ActiveCellColor; },
                           [](G *g, TColor c) { g->SetActiveCellColor(c); }));
        L.push_back(Colour("ActiveCellColorTo", [](G *g) { return g->ActiveCellColorTo; },
                           [](G *g, TColor c) { g->SetActiveCellColorTo(c); }));
        AddFont(L, "ActiveCellFont.Color", "ActiveCellFont.Style", "ActiveCellFont.Size", "ActiveCellFont.Name",
                [](G *g) { return g->ActiveCellFont(); });
        AddFont(L, "FixedFont.Color", "FixedFont.Style", "FixedFont.Size", "FixedFont.Name",
                [](G *g) { return g->FixedFont(); });
        L.push_back(Colour("Balloon.BackgroundColor", [](G *g) { return g->Balloon()->BackgroundColor; },
                           [](G *g, TColor c) { g->Balloon()->BackgroundColor = c; }));
        L.push_back(Colour("Balloon.TextColor", [](G *g) { return g->Balloon()->TextColor; },
                           [](G *g, TColor c) { g->Balloon()->TextColor = c; }));
        L.push_back(Int(
            "Balloon.Transparency", [](G *g) { return int(g->Balloon()->Transparency); },
            [](G *g, int v) { g->Balloon()->Transparency = static_cast<unsigned char>(v); }, 0, 255));
        L.push_back(Colour("Bands.PrimaryColor", [](G *g) { return g->Bands()->PrimaryColor(); },
                           [](G *g, TColor c) { g->Bands()->SetPrimaryColor(c); }));
        L.push_back(Colour("Bands.SecondaryColor", [](G *g) { return g->Bands()->SecondaryColor(); },
                           [](G *g, TColor c) { g->Bands()->SetSecondaryColor(c); }));
        L.push_back(Bool("Bands.Active", [](G *g) { return g->Bands()->Active(); },
                         [](G *g, bool b) { g->Bands()->SetActive(b); }));
        L.push_back(Colour("SortSettings.IndexColor", [](G *g) { return g->SortSettings()->IndexColor; },
                           [](G *g, TColor c) { g->SortSettings()->IndexColor = c; }));
        L.push_back(Colour("FloatingFooter.Color", [](G *g) { return g->FloatingFooter()->Color(); },
                           [](G *g, TColor c) { g->FloatingFooter()->SetColor(c); }));
        L.push_back(Int(
            "ControlLook.CheckSize", [](G *g) { return g->ControlLook()->CheckSize; },
            [](G *g, int v) { g->ControlLook()->CheckSize = v; }, 0, MaxGlyphSize));
        L.push_back(Colour("ControlLook.Color", [](G *g) { return g->ControlLook()->Color; },
                           [](G *g, TColor c) { g->ControlLook()->Color = c; }));
        L.push_back(Colour("ControlLook.CommentColor", [](G *g) { return g->ControlLook()->CommentColor; },
                           [](G *g, TColor c) { g->ControlLook()->CommentColor = c; }));
        L.push_back(Enum(
            "ControlLook.ControlStyle",
            {"csClassic", "csFlat", "csWinXP", "csBorland", "csRAZ", "csGlyph", "csTheme"},
            [](G *g) { return int(g->ControlLook()->ControlStyle()); },
            [](G *g, int v) { g->ControlLook()->SetControlStyle(TGridControlStyle(v)); }));
        L.push_back(Colour("ControlLook.FixedGradientFrom",
                           [](G *g) { return g->ControlLook()->FixedGradient(fgNormal, fgFrom); },
                           [](G *g, TColor c) { g->ControlLook()->SetFixedGradient(fgNormal, fgFrom, c); }));
        L.push_back(Colour("ControlLook.FixedGradientTo",
                           [](G *g) { return g->ControlLook()->FixedGradient(fgNormal, fgTo); },
                           [](G *g, TColor c) { g->ControlLook()->SetFixedGradient(fgNormal, fgTo, c); }));
        L.push_back(Int(
            "ControlLook.RadioSize", [](G *g) { return g->ControlLook()->RadioSize; },
            [](G *g, int v) { g->ControlLook()->RadioSize = v; }, 0, MaxGlyphSize));
        L.push_back(Bool("ControlLook.FlatButton", [](G *g) { return g->ControlLook()->FlatButton(); },
                         [](G *g, bool b) { g->ControlLook()->SetFlatButton(b); }));
        L.push_back(Colour("ControlLook.ProgressBorderColor", [](G *g) { return g->ControlLook()->ProgressBorderColor; },
                           [](G *g, TColor c) { g->ControlLook()->ProgressBorderColor = c; }));
        L.push_back(Bool("ControlLook.ProgressXP", [](G *g) { return g->ControlLook()->ProgressXP; },
                         [](G *g, bool b) { g->ControlLook()->ProgressXP = b; }));
        QStringList looks;
        for (int i = glStandard; i < glCustom; ++i)
            looks << G::LookIdentifier(TGridLook(i));
        L.push_back(Enum(
            "Look", looks, [](G *g) { return int(g->Look()); }, [](G *g, int v) { g->SetLook(TGridLook(v)); }));
        L.push_back(Colour("SearchFooter.Color", [](G *g) { return g->SearchFooter()->Color(); },
                           [](G *g, TColor c) { g->SearchFooter()->SetColor(c); }));
        L.push_back(Colour("SearchFooter.ColorTo", [](G *g) { return g->SearchFooter()->ColorTo(); },
                           [](G *g, TColor c) { g->SearchFooter()->SetColorTo(c); }));
        L.push_back(Colour("Grouping.HeaderColor", [](G *g) { return g->Grouping()->HeaderColor; },
                           [](G *g, TColor c) { g->Grouping()->HeaderColor = c; }));
        L.push_back(Colour("Grouping.HeaderColorTo", [](G *g) { return g->Grouping()->HeaderColorTo; },
                           [](G *g, TColor c) { g->Grouping()->HeaderColorTo = c; }));
        L.push_back(Colour("Grouping.HeaderTextColor", [](G *g) { return g->Grouping()->HeaderTextColor; },
                           [](G *g, TColor c) { g->Grouping()->HeaderTextColor = c; }));
        L.push_back(Bool("Grouping.HeaderUnderline", [](G *g) { return g->Grouping()->HeaderUnderline; },
                         [](G *g, bool b) { g->Grouping()->HeaderUnderline = b; }));
        L.push_back(Colour("Grouping.HeaderLineColor", [](G *g) { return g->Grouping()->HeaderLineColor; },
                           [](G *g, TColor c) { g->Grouping()->HeaderLineColor = c; }));
        L.push_back(Int(
            "Grouping.HeaderLineWidth", [](G *g) { return g->Grouping()->HeaderLineWidth; },
            [](G *g, int v) { g->Grouping()->HeaderLineWidth = v; }, 0, MaxGlyphSize));
        L.push_back(Colour("Grouping.SummaryColor", [](G *g) { return g->Grouping()->SummaryColor; },
                           [](G *g, TColor c) { g->Grouping()->SummaryColor = c; }));
        L.push_back(Colour("Grouping.SummaryColorTo", [](G *g) { return g->Grouping()->SummaryColorTo; },
                           [](G *g, TColor c) { g->Grouping()->SummaryColorTo = c; }));
        L.push_back(Colour("Grouping.SummaryTextColor", [](G *g) { return g->Grouping()->SummaryTextColor; },
                           [](G *g, TColor c) { g->Grouping()->SummaryTextColor = c; }));
        L.push_back(Bool("Grouping.SummaryLine", [](G *g) { return g->Grouping()->SummaryLine; },
                         [](G *g, bool b) { g->Grouping()->SummaryLine = b; }));
        L.push_back(Colour("Grouping.SummaryLineColor", [](G *g) { return g->Grouping()->SummaryLineColor; },
                           [](G *g, TColor c) { g->Grouping()->SummaryLineColor = c; }));
        L.push_back(Int(
            "Grouping.SummaryLineWidth", [](G *g) { return g->Grouping()->SummaryLineWidth; },
            [](G *g, int v) { g->Grouping()->SummaryLineWidth = v; }, 0, MaxGlyphSize));
        L.push_back(Colour("GridLineColor", [](G *g) { return g->GridLineColor(); },
                           [](G *g, TColor c) { g->SetGridLineColor(c); }));
        L.push_back(Colour("GridFixedLineColor", [](G *g) { return g->GridFixedLineColor(); },
                           [](G *g, TColor c) { g->SetGridFixedLineColor(c); }));
        L.push_back(Int(
            "BackGround.Top", [](G *g) { return g->BackGround()->Top(); },
            [](G *g, int v) { g->BackGround()->SetTop(v); }));
        L.push_back(Int(
            "BackGround.Left", [](G *g) { return g->BackGround()->Left(); },
            [](G *g, int v) { g->BackGround()->SetLeft(v); }));
        L.push_back(Enum(
            "BackGround.Display", {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"},
            [](G *g) { return int(g->BackGround()->Display()); },
            [](G *g, int v) { g->BackGround()->SetDisplay(TBackGroundDisplay(v)); }));
        L.push_back(Enum(
            "BackGround.Cells", {"bcNormal", "bcFixed", "bcAll"}, [](G *g) { return int(g->BackGround()->Cells()); },
            [](G *g, int v) { g->BackGround()->SetCells(TBackGroundCells(v)); }));
        L.push_back(Colour("BackGround.Color", [](G *g) { return g->BackGround()->Color(); },
                           [](G *g, TColor c) { g->BackGround()->SetColor(c); }));
        L.push_back(Colour("BackGround.ColorTo", [](G *g) { return g->BackGround()->ColorTo(); },
                           [](G *g, TColor c) { g->BackGround()->SetColorTo(c); }));
        return L;
    }();
    return props;
}

// The order of loading: the grid line colours come before the grouping keys.
std::vector<const TVisualProp *> LoadOrder()
{
    std::vector<const TVisualProp *> order, lines;
    for (const TVisualProp &p : VisualProps())
        if (QLatin1String(p.Key) == QLatin1String("GridLineColor") ||
            QLatin1String(p.Key) == QLatin1String("GridFixedLineColor"))
            lines.push_back(&p);
    // The look first: it sets colours of its own, and the saved ones (which
    // may have been set after it) then hold.
    for (const TVisualProp &p : VisualProps())
        if (QLatin1String(p.Key) == QLatin1String("Look"))
            order.push_back(&p);
    bool placed = false;
    for (const TVisualProp &p : VisualProps()) {
        if (QLatin1String(p.Key) == QLatin1String("Look"))
            continue;
        if (!placed && QLatin1String(p.Key).startsWith(QLatin1String("Grouping."))) {
            order.insert(order.end(), lines.begin(), lines.end());
            placed = true;
        }
        if (std::find(lines.begin(), lines.end(), &p) == lines.end())
            order.push_back(&p);
    }
    return order;
}

[[noreturn]] void BadValue(const char *Key, const QString &Why)
{
    throw EConvertError(QLatin1String(Key) + QStringLiteral(": ") + Why);
}

TPropValue ParseValue(const TVisualProp &p, const QString &Raw, bool Present)
{
    TPropValue v;
    switch (p.Kind) {
    case TPropKind::Colour:
        if (Raw.isEmpty()) {
            v.Number = clNone;
            break;
        }
        try {
            v.Number = qint64(StringToColor(Raw));
        } catch (const EConvertError &) {
            BadValue(p.Key, QStringLiteral("'%1' is not a valid colour").arg(Raw));
        }
        break;
    case TPropKind::Bool:
        v.Flag = Raw.toUpper() == QLatin1String("TRUE");
        break;
    case TPropKind::Int: {
        int n = 0;
        if (!Present)
            BadValue(p.Key, QStringLiteral("the line is missing"));
        if (!TryStrToInt(Raw, n))
            BadValue(p.Key, QStringLiteral("'%1' is not a valid integer value").arg(Raw));
        if (n < p.Min || n > p.Max)
            BadValue(p.Key, QStringLiteral("%1 is outside %2..%3").arg(n).arg(p.Min).arg(p.Max));
        v.Number = n;
        break;
    }
    case TPropKind::Style:
        v.Number = StyleFromText(Raw);
        break;
    case TPropKind::Text:
        v.Text = Raw;
        break;
    case TPropKind::Enum:
        v.Number = -1;
        for (int i = 0; i < p.Names.size(); ++i)
            if (Raw.toUpper() == p.Names[i].toUpper())
                v.Number = i;
        break;
    }
    return v;
}

QString YN(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

// ===========================================================================
// Visual properties

void TLoomStringGrid::SaveVisualProps(const QString &FileName)
{
    QString text;
    for (const TVisualProp &p : VisualProps())
        text += QLatin1String(p.Key) + u'=' + p.Get(this) + QStringLiteral("\r\n");
    try {
        AtomicWriteFile(FileName, StringToAnsi(text));
    } catch (const EFCreateError &) {
        throw EFCreateError(QStringLiteral("Cannot Create ") + FileName);
    }
}

void TLoomStringGrid::LoadVisualProps(const QString &FileName)
{
    // The one reader of regular files: a FIFO or a device under the name is
    // refused, never waited on or read without end.
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(FileName);
    } catch (const EFOpenError &) {
        throw EFOpenError(QStringLiteral("Cannot open file ") + FileName);
    }
    const QStringList lines = SplitLines(DecodeText(bytes));
    // Every value is read and checked first; then they are applied in order.
    std::vector<std::pair<const TVisualProp *, TPropValue>> values;
    for (const TVisualProp *p : LoadOrder()) {
        const QString key = QLatin1String(p->Key);
        QString raw;
        bool present = false;
        for (const QString &line : lines) {
            const int eq = line.indexOf(u'=');
            if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0) {
                raw = line.mid(eq + 1);
                present = true;
                break;
            }
        }
        values.emplace_back(p, ParseValue(*p, raw, present));
    }
    for (const auto &[p, v] : values)
        p->Set(this, v);
    Invalidate();
}

// ===========================================================================
// Print settings

void TLoomStringGrid::SavePrintSettings(const QString &Key, const QString &Section)
{
    TMemIniFile ini(Key);
    const TPrintSettings *s = d->FPrintSettings.get();
    const QString &sec = Section;
    ini.WriteInteger(sec, QStringLiteral("ColumnSpacing"), s->ColumnSpacing);
    ini.WriteInteger(sec, QStringLiteral("RowSpacing"), s->RowSpacing);
    ini.WriteInteger(sec, QStringLiteral("TitleSpacing"), s->TitleSpacing);
    ini.WriteInteger(sec, QStringLiteral("FixedHeight"), s->FixedHeight);
    ini.WriteInteger(sec, QStringLiteral("FixedWidth"), s->FixedWidth);
    ini.WriteString(sec, QStringLiteral("Centered"), YN(s->Centered));
    ini.WriteString(sec, QStringLiteral("NoAutoSize"), YN(s->NoAutoSize));
    ini.WriteString(sec, QStringLiteral("UseFixedHeight"), YN(s->UseFixedHeight));
    ini.WriteString(sec, QStringLiteral("UseFixedWidth"), YN(s->UseFixedWidth));
    ini.WriteString(sec, QStringLiteral("RepeatFixedRows"), YN(s->RepeatFixedRows));
    ini.WriteString(sec, QStringLiteral("RepeatFixedCols"), YN(s->RepeatFixedCols));
    ini.WriteString(sec, QStringLiteral("UseDisplFont"), YN(s->UseDisplayFont));
    ini.WriteString(sec, QStringLiteral("UseDefOrientation"), YN(s->UseDefaultOrientation));
    ini.WriteInteger(sec, QStringLiteral("Borders"), int(s->Borders));
    ini.WriteInteger(sec, QStringLiteral("BorderColor"), int(s->BorderColor));
    ini.WriteInteger(sec, QStringLiteral("BorderStyle"), int(s->BorderStyle));
    ini.WriteInteger(sec, QStringLiteral("Date"), int(s->Date));
    ini.WriteInteger(sec, QStringLiteral("PageNr"), int(s->PageNr));
    ini.WriteInteger(sec, QStringLiteral("Title"), int(s->Title));
    ini.WriteInteger(sec, QStringLiteral("Time"), int(s->Time));
    ini.WriteString(sec, QStringLiteral("DateFormat"), s->DateFormat);
    ini.WriteString(sec, QStringLiteral("TitleText"), s->TitleText);
    ini.WriteInteger(sec, QStringLiteral("FooterSize"), s->FooterSize);
    ini.WriteInteger(sec, QStringLiteral("HeaderSize"), s->HeaderSize);
    ini.WriteInteger(sec, QStringLiteral("LeftSize"), s->LeftSize);
    ini.WriteInteger(sec, QStringLiteral("RightSize"), s->RightSize);
    ini.WriteInteger(sec, QStringLiteral("FitToPage"), int(s->FitToPage));
    const std::pair<const char *, TFont *> fonts[] = {
        {"", s->Font()}, {"Header", s->HeaderFont()}, {"Footer", s->FooterFont()}};
    for (const auto &[prefix, font] : fonts) {
        const QString p = QLatin1String(prefix);
        ini.WriteString(sec, p + QStringLiteral("FontName"), font->Name());
        ini.WriteInteger(sec, p + QStringLiteral("FontSize"), font->Size());
        ini.WriteInteger(sec, p + QStringLiteral("FontStyle"), int(font->Style() & 15u));
        ini.WriteInteger(sec, p + QStringLiteral("FontColor"), int(font->Color()));
    }
    ini.WriteString(sec, QStringLiteral("PageNumSep"), s->PageNumSep);
    ini.WriteString(sec, QStringLiteral("PageSuffix"), s->PageSuffix);
    ini.WriteString(sec, QStringLiteral("PagePrefix"), s->PagePrefix);
    ini.WriteInteger(sec, QStringLiteral("Orientation"), int(s->Orientation));
    ini.WriteString(sec, QStringLiteral("TitleLines"), s->TitleLines()->ToStringList().join(QStringLiteral("\\n")));
    ini.WriteString(sec, QStringLiteral("PrintGraphics"), YN(s->PrintGraphics));
    ini.UpdateFile();
}

void TLoomStringGrid::LoadPrintSettings(const QString &Key, const QString &Section)
{
    TMemIniFile ini(Key);
    TPrintSettings *s = d->FPrintSettings.get();
    const QString &sec = Section;
    auto num = [&](const char *k, int Def) { return ini.ReadInteger(sec, QLatin1String(k), Def); };
    auto yes = [&](const char *k, const char *Def) {
        return ini.ReadString(sec, QLatin1String(k), QLatin1String(Def)) == QLatin1String("Y");
    };
    auto text = [&](const char *k) { return ini.ReadString(sec, QLatin1String(k), QString()); };
    // Corner positions: 1..6 as read, anything else prints nothing.
    auto pos = [&](const char *k) {
        const int v = num(k, 0);
        return v >= 1 && v <= 6 ? TPrintPosition(v) : ppNone;
    };
    s->ColumnSpacing = num("ColumnSpacing", 20);
    s->RowSpacing = num("RowSpacing", 20);
    s->TitleSpacing = num("TitleSpacing", 20);
    s->FixedHeight = num("FixedHeight", 0);
    s->FixedWidth = num("FixedWidth", 0);
    s->Centered = yes("Centered", "Y");
    s->NoAutoSize = yes("NoAutoSize", "N");
    s->UseFixedHeight = yes("UseFixedHeight", "N");
    s->UseFixedWidth = yes("UseFixedWidth", "N");
    s->RepeatFixedRows = yes("RepeatFixedRows", "N");
    s->RepeatFixedCols = yes("RepeatFixedCols", "N");
    s->UseDisplayFont = yes("UseDisplFont", "N");
    s->UseDefaultOrientation = yes("UseDefOrientation", "N");
    if (const int v = num("Borders", 0); v >= 0 && v <= 8)
        s->Borders = TPrintBorders(v);
    s->BorderColor = TColor(num("BorderColor", 0));
    if (const int v = num("BorderStyle", 0); v >= 0 && v <= 6)
        s->BorderStyle = TPenStyle(v);
    s->Date = pos("Date");
    s->PageNr = pos("PageNr");
    s->Title = pos("Title");
    s->Time = pos("Time");
    s->DateFormat = text("DateFormat");
    s->TitleText = text("TitleText");
    s->FooterSize = num("FooterSize", 100);
    s->HeaderSize = num("HeaderSize", 100);
    s->LeftSize = num("LeftSize", 100);
    s->RightSize = num("RightSize", 100);
    if (const int v = num("FitToPage", 0); v >= 0 && v <= 4)
        s->FitToPage = TFitToPage(v);
    const std::pair<const char *, TFont *> fonts[] = {
        {"", s->Font()}, {"Header", s->HeaderFont()}, {"Footer", s->FooterFont()}};
    for (const auto &[prefix, font] : fonts) {
        const QString p = QLatin1String(prefix);
        font->SetName(ini.ReadString(sec, p + QStringLiteral("FontName"), QStringLiteral("Arial")));
        const int size = ini.ReadInteger(sec, p + QStringLiteral("FontSize"), 10);
        if (size > 0 && size <= 1638)
            font->SetSize(size);
        // Loading adds styles; it never takes one away.
        const int style = ini.ReadInteger(sec, p + QStringLiteral("FontStyle"), 0);
        font->SetStyle(font->Style() | (TFontStyles(style) & 15u));
        font->SetColor(TColor(ini.ReadInteger(sec, p + QStringLiteral("FontColor"), 0)));
    }
    s->PageNumSep = text("PageNumSep");
    s->PageSuffix = text("PageSuffix");
    s->PagePrefix = text("PagePrefix");
    if (const int v = num("Orientation", 0); v == 0 || v == 1)
        s->Orientation = TPrinterOrientation(v);
    const QString title = text("TitleLines");
    s->TitleLines()->Clear();
    if (!title.isEmpty())
        for (const QString &line : title.split(QStringLiteral("\\n")))
            s->TitleLines()->Add(line);
    s->PrintGraphics = yes("PrintGraphics", "N");
}
