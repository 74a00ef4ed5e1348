#include "grid/grid_settings.h"

// ---- TColumnSize ----------------------------------------------------------------------------

void TColumnSize::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TColumnSize *>(Source);
    if (!s)
        return;
    Rows = s->Rows;
    Save = s->Save;
    Key = s->Key;
    Section = s->Section;
    FStretch = s->FStretch;
    StretchColumn = s->StretchColumn;
    SynchWithGrid = s->SynchWithGrid;
    SynchNormalCellsOnly = s->SynchNormalCellsOnly;
    Location = s->Location;
}

void TColumnSize::SetStretch(bool Value)
{
    FStretch = Value;
    if (OnStretch)
        OnStretch(this);
}

// ---- THTMLSettings ----------------------------------------------------------------------------

THTMLSettings::THTMLSettings() : FColWidths(std::make_unique<TIntList>()) {}

THTMLSettings::~THTMLSettings() = default;

void THTMLSettings::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<THTMLSettings *>(Source);
    if (!s)
        return;
    BorderSize = s->BorderSize;
    CellSpacing = s->CellSpacing;
    CellPadding = s->CellPadding;
    SaveColor = s->SaveColor;
    SaveFonts = s->SaveFonts;
    FooterFile = s->FooterFile;
    HeaderFile = s->HeaderFile;
    TableStyle = s->TableStyle;
    PrefixTag = s->PrefixTag;
    SuffixTag = s->SuffixTag;
    Summary = s->Summary;
    Width = s->Width;
    XHTML = s->XHTML;
    ConvertSpecialChars = s->ConvertSpecialChars;
    AutoPreview = s->AutoPreview;
    NonBreakingText = s->NonBreakingText;
}

// ---- TPrintSettings ---------------------------------------------------------------------------

TPrintSettings::TPrintSettings(TComponent *AGrid)
    : FGrid(AGrid),
      FFont(std::make_unique<TFont>()),
      FHeaderFont(std::make_unique<TFont>()),
      FFooterFont(std::make_unique<TFont>()),
      FFixedFont(std::make_unique<TFont>()),
      FTitleLines(std::make_unique<TStringList>())
{
}

TPrintSettings::~TPrintSettings() = default;

void TPrintSettings::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TPrintSettings *>(Source);
    if (!s)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    if (s == this)
        return;
    Time = s->Time;
    Date = s->Date;
    PageNr = s->PageNr;
    PageNumSep = s->PageNumSep;
    DateFormat = s->DateFormat;
    Title = s->Title;
    FFont->Assign(s->FFont.get());
    FHeaderFont->Assign(s->FHeaderFont.get());
    FFooterFont->Assign(s->FFooterFont.get());
    FFixedFont->Assign(s->FFixedFont.get());
    Borders = s->Borders;
    BorderStyle = s->BorderStyle;
    TitleText = s->TitleText;
    FTitleLines->Assign(s->FTitleLines.get());
    Centered = s->Centered;
    RepeatFixedRows = s->RepeatFixedRows;
    RepeatFixedCols = s->RepeatFixedCols;
    FooterSize = s->FooterSize;
    HeaderSize = s->HeaderSize;
    LeftSize = s->LeftSize;
    RightSize = s->RightSize;
    ColumnSpacing = s->ColumnSpacing;
    RowSpacing = s->RowSpacing;
    TitleSpacing = s->TitleSpacing;
    Orientation = s->Orientation;
    PagePrefix = s->PagePrefix;
    PageSuffix = s->PageSuffix;
    FixedHeight = s->FixedHeight;
    UseFixedHeight = s->UseFixedHeight;
    FixedWidth = s->FixedWidth;
    UseFixedWidth = s->UseFixedWidth;
    FitToPage = s->FitToPage;
    NoAutoSize = s->NoAutoSize;
    PrintGraphics = s->PrintGraphics;
    JobName = s->JobName;
    NoAutoSizeRow = s->NoAutoSizeRow;
    PageNumberOffset = s->PageNumberOffset;
    MaxPagesOffset = s->MaxPagesOffset;
    UseDisplayFont = s->UseDisplayFont;
    UseDefaultOrientation = s->UseDefaultOrientation;
    BorderColor = s->BorderColor;
}

void TPrintSettings::SetFont(TFont *Value)
{
    if (Value && Value != FFont.get())
        FFont->Assign(Value);
}

void TPrintSettings::SetFixedFont(TFont *Value)
{
    if (Value && Value != FFixedFont.get())
        FFixedFont->Assign(Value);
}

void TPrintSettings::SetHeaderFont(TFont *Value)
{
    if (Value && Value != FHeaderFont.get())
        FHeaderFont->Assign(Value);
}

void TPrintSettings::SetFooterFont(TFont *Value)
{
    if (Value && Value != FFooterFont.get())
        FFooterFont->Assign(Value);
}

void TPrintSettings::SetTitleLines(TStrings *Value)
{
    if (Value == FTitleLines.get())
        return;
    if (Value)
        FTitleLines->Assign(Value);
    else
        FTitleLines->Clear();
}
