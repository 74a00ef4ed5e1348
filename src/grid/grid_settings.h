#pragma once

#include "controls/intlist.h"
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printers.h"
#include "platform/rtl/strings.h"

#include <memory>

// Settings holders every grid creates with itself: auto-sizing while typing,
// saving and stretching column widths, the HTML export and printing. Settings
// whose writer does more than store are read with X() and written with
// SetX(v); the others are plain public members.

// ---- Sizing while typing ----------------------------------------------------------------

class TSizeWhileTyping : public TPersistent
{
public:
    TSizeWhileTyping() = default;
    LW_CLASSNAME(TSizeWhileTyping)

    bool Height = false;
    bool Width = false;
};

// ---- Column sizes -------------------------------------------------------------------------

enum TColumnSizeLocation : unsigned char { clRegistry, clIniFile };
enum TAutoSizeRows : unsigned char { arAll, arNormal, arFixed };

class TColumnSize : public TPersistent
{
public:
    explicit TColumnSize(TComponent *AOwner = nullptr) : FOwner(AOwner) {}
    LW_CLASSNAME(TColumnSize)

    // From another TColumnSize only; Stretch is stored without re-stretching.
    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }

    // Every write fires OnStretch, which the grid binds to stretching column
    // StretchColumn again when it has a parent control.
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);

    bool Save = false;
    QString Key;
    QString Section;
    int StretchColumn = -1;
    bool SynchWithGrid = false;
    bool SynchNormalCellsOnly = false;
    TColumnSizeLocation Location = clRegistry;
    TAutoSizeRows Rows = arAll;

    TNotifyEvent OnStretch;

private:
    TComponent *FOwner;
    bool FStretch = false;
};

// ---- HTML export ------------------------------------------------------------------------------

class THTMLSettings : public TPersistent
{
public:
    THTMLSettings();
    ~THTMLSettings() override;
    LW_CLASSNAME(THTMLSettings)

    // From another THTMLSettings only; ExportImages and ColWidths keep their values.
    void Assign(TPersistent *Source) override;

    bool AutoPreview = false;
    bool ConvertSpecialChars = false;
    bool NonBreakingText = false;
    bool SaveColor = true;
    bool SaveFonts = true;
    QString FooterFile;
    QString HeaderFile;
    int BorderSize = 1;
    int CellSpacing = 0;
    int CellPadding = 0;
    QString TableStyle;
    QString PrefixTag;
    QString SuffixTag;
    QString Summary;
    int Width = 100; // percent of the page
    bool XHTML = false;
    bool ExportImages = true;

    // Column widths for the export (owned, empty at first).
    TIntList *ColWidths() const { return FColWidths.get(); }

private:
    std::unique_ptr<TIntList> FColWidths;
};

// ---- Printing -------------------------------------------------------------------------------------

enum TPrintPosition : unsigned char {
    ppNone,
    ppTopLeft,
    ppTopRight,
    ppTopCenter,
    ppBottomLeft,
    ppBottomRight,
    ppBottomCenter,
};
enum TPrintBorders : unsigned char {
    pbNoborder,
    pbSingle,
    pbDouble,
    pbVertical,
    pbHorizontal,
    pbAround,
    pbAroundVertical,
    pbAroundHorizontal,
    pbCustom,
};
enum TFitToPage : unsigned char { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

class TPrintSettings : public TPersistent
{
public:
    explicit TPrintSettings(TComponent *AGrid = nullptr);
    ~TPrintSettings() override;
    LW_CLASSNAME(TPrintSettings)

    // The source must be a TPrintSettings (another class raises EInvalidCast).
    // Copies every setting, fonts and title lines by contents; not
    // FixedCellsAlways and not the grid.
    void Assign(TPersistent *Source) override;

    TComponent *Grid() const { return FGrid; }

    // The setters copy the given object into the owned one.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    TFont *FixedFont() const { return FFixedFont.get(); }
    void SetFixedFont(TFont *Value);
    TFont *HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont *Value);
    TFont *FooterFont() const { return FFooterFont.get(); }
    void SetFooterFont(TFont *Value);
    TStringList *TitleLines() const { return FTitleLines.get(); }
    void SetTitleLines(TStrings *Value);

    TPrintPosition Time = ppNone;
    TPrintPosition Date = ppNone;
    TPrintPosition PageNr = ppNone;
    QString PageNumSep = QStringLiteral("/");
    QString DateFormat = QStringLiteral("dd/mm/yyyy");
    TPrintPosition Title = ppNone;
    TPrintBorders Borders = pbSingle;
    TPenStyle BorderStyle = psSolid;
    QString TitleText;
    bool Centered = true;
    bool RepeatFixedRows = false;
    bool RepeatFixedCols = false;
    int FooterSize = 0;
    int HeaderSize = 0;
    int LeftSize = 0;
    int RightSize = 0;
    int ColumnSpacing = 0;
    int RowSpacing = 0;
    int TitleSpacing = 0;
    TPrinterOrientation Orientation = poPortrait;
    QString PagePrefix;
    QString PageSuffix;
    int FixedHeight = 0;
    bool UseFixedHeight = false;
    int FixedWidth = 0;
    bool UseFixedWidth = false;
    TFitToPage FitToPage = fpNever;
    bool NoAutoSize = false;
    bool PrintGraphics = false;
    QString JobName;
    bool NoAutoSizeRow = false;
    int PageNumberOffset = 0;
    int MaxPagesOffset = 0;
    bool UseDisplayFont = true;
    bool UseDefaultOrientation = false;
    bool FixedCellsAlways = false; // not stored with the form, not copied
    TColor BorderColor = clBlack;

private:
    TComponent *FGrid;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TFont> FFooterFont;
    std::unique_ptr<TFont> FFixedFont;
    std::unique_ptr<TStringList> FTitleLines;
};
