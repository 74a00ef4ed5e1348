#pragma once

// The column grid ZAzoRadoroDero: a string grid with one column definition
// (TGridColumnItem) for every real column, hidden ones included, in the
// collection TGridColumnCollection it publishes as Columns. The grid answers
// the string grid's per-cell hooks from the definition of the cell's column,
// so a form declares behaviour per column instead of handling events per
// cell, and keeps the number of definitions equal to the number of columns
// through every change of either.
//
// Files: columngrid_items.cpp (the definitions and their collection),
// columngrid.cpp (the grid).

#include "grid/stringgrid.h"
#include "platform/rtl/dateutils.h"

#include <memory>

class ZAzoRadoroDero;
class TGridColumnCollection;

enum TColumnPopupType : unsigned char {
    cpFixedCellsRClick,
    cpFixedCellsLClick,
    cpNormalCellsRClick,
    cpNormalCellsLClick,
    cpAllCellsRClick,
    cpAllCellsLClick
};

using TColumnPopupEvent = std::function<void(TObject *Sender, int ACol, int ARow, TPopupMenu *&PopupMenu)>;

// One column's definition. Definition i describes real column i of its grid.
class TGridColumnItem : public TCollectionItem
{
public:
    explicit TGridColumnItem(TCollection *ACollection = nullptr);
    ~TGridColumnItem() override;
    LW_CLASSNAME(TGridColumnItem)

    // From another definition only; values are stored as they are (no header
    // reaches the grid, nothing repaints). Width stays the grid column's.
    void Assign(TPersistent *Source) override;
    // As Assign, with the owning grid's colour and font and without the
    // combo items, drop-down count, header font, header, name and tag.
    void AssignVisuals(TPersistent *Source);
    QString DisplayName() const override { return GetDisplayName(); }
    QString GetDisplayName() const;
    // The grid this definition belongs to, or none.
    ZAzoRadoroDero *Grid() const;

    int AutoMinSize = 0;
    int AutoMaxSize = 0;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TCellBorders Borders() const { return FBorders; }
    void SetBorders(TCellBorders Value);
    TPen *BorderPen() const { return FBorderPen.get(); }
    void SetBorderPen(TPen *Value);
    QString CheckFalse = QStringLiteral("N");
    QString CheckTrue = QStringLiteral("Y");
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPopupMenu *ColumnPopup = nullptr;
    TColumnPopupType ColumnPopupType = cpFixedCellsRClick;
    TStringList *ComboItems() const { return FComboItems.get(); }
    void SetComboItems(TStrings *Value);
    int DropDownCount = 8;
    int EditLength = 0;
    TComponent *EditLink = nullptr;
    QString EditMask;
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType Value);
    TStringList *Filter() const { return FFilter.get(); }
    void SetFilter(TStrings *Value);
    bool FilterCaseSensitive = false;
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value);
    QString FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const QString &Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    QString Header() const { return FHeader; }
    void SetHeader(const QString &Value);
    TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void SetHeaderAlignment(TAlignment Value);
    TFont *HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont *Value);
    int MinSize = 0;
    int MaxSize = 0;
    QString Name;
    bool Password() const { return FPassword; }
    void SetPassword(bool Value);
    bool PrintBorderCustom = true;
    TCellBorders PrintBorders = CellBorderBit(cbTop) | CellBorderBit(cbLeft) | CellBorderBit(cbRight) |
                                CellBorderBit(cbBottom);
    TPen *PrintBorderPen() const { return FPrintBorderPen.get(); }
    void SetPrintBorderPen(TPen *Value);
    TColor PrintColor = clWhite;
    bool PrintFontCustom = true;
    TFont *PrintFont() const { return FPrintFont.get(); }
    void SetPrintFont(TFont *Value);
    bool ReadOnly = false;
    bool ShowBands() const { return FShowBands; }
    void SetShowBands(bool Value);
    TSortStyle SortStyle = ssAutomatic;
    QString SortPrefix;
    QString SortSuffix;
    int SpinMax = 0;
    int SpinMin = 0;
    int SpinStep = 1;
    int Tag = 0;
    // The grid's remembered width of the column (hidden columns too); 0 and
    // no effect for a definition outside a grid.
    int Width() const;
    void SetWidth(int Value);
    // The column's place in the grid's default organisation.
    int DefIdx = 0;

    // The grid cell of this column in row ARow.
    QString Rows(int ARow) const;
    void SetRows(int ARow, const QString &Value);
    int Ints(int ARow) const;
    void SetInts(int ARow, int Value);
    double Floats(int ARow) const;
    void SetFloats(int ARow, double Value);
    TDateTime Dates(int ARow) const;
    void SetDates(int ARow, TDateTime Value);
    TDateTime Times(int ARow) const;
    void SetTimes(int ARow, TDateTime Value);

private:
    friend class ZAzoRadoroDero; // stores headers taken from the grid
    TGridColumnCollection *Columns() const;
    void CollectionUpdate();
    void RepaintGrid() const;

    TAlignment FAlignment = taLeftJustify;
    TAlignment FHeaderAlignment = taLeftJustify;
    TCellBorders FBorders = 0;
    TColor FColor = 0;
    TEditorType FEditor = edNormal;
    bool FFixed = false;
    bool FPassword = false;
    bool FShowBands = false;
    bool FAssigning = false;
    QString FFloatFormat;
    QString FHeader;
    std::unique_ptr<TPen> FBorderPen, FPrintBorderPen;
    std::unique_ptr<TFont> FFont, FHeaderFont, FPrintFont;
    std::unique_ptr<TStringList> FComboItems, FFilter;
};

class TGridColumnCollection : public TCollection
{
public:
    explicit TGridColumnCollection(ZAzoRadoroDero *AOwner);
    LW_CLASSNAME(TGridColumnCollection)

    // A new definition; from the second on it takes the look of the one
    // before it (AssignVisuals).
    TGridColumnItem *Add();
    // A definition with its values after creation at Index.
    TGridColumnItem *Insert(int Index);
    TGridColumnItem *Items(int Index) const { return ItemsAs<TGridColumnItem>(Index); }
    // Assigns Value into the definition at Index.
    void SetItems(int Index, TGridColumnItem *Value) { TCollection::SetItems(Index, Value); }
    TPersistent *Owner() const override;
    ZAzoRadoroDero *Grid() const { return FOwner; }

    // Brings the definitions to the grid's column count and records each
    // definition's position as its DefIdx.
    void SetOrganization();
    // Moves the grid's columns back to their recorded positions.
    void ResetOrganization();
    // A definition added or inserted takes a DefIdx of its own; after
    // removals the DefIdx values close up to 0..Count-1.
    void GiveDefIdx(TGridColumnItem *Item);
    void CompactDefIdx();

    // Set by the grid while it adds or removes definitions itself.
    bool FNoRecursiveUpdate = false;
    // The organization is recorded (the grid was loaded): from then on each
    // definition's DefIdx is its own.
    bool FOrganized = false;

    // The collection update: runs after every change of the collection and
    // after the writes of the definitions that change the grid's look.
    void Update(TCollectionItem *Item) override;

private:
    ZAzoRadoroDero *FOwner;
};

// The carrier of a column stream: a collection of definitions owned by the
// grid being saved or loaded, so that their widths are that grid's
// (columngrid_persist.cpp).
class ZAzoRadoroDeroIO : public TComponent
{
public:
    explicit ZAzoRadoroDeroIO(ZAzoRadoroDero *AGrid);
    ~ZAzoRadoroDeroIO() override;
    LW_CLASSNAME(ZAzoRadoroDeroIO)
    TGridColumnCollection *Items() const { return FItems.get(); }

private:
    std::unique_ptr<TGridColumnCollection> FItems;
};

class ZAzoRadoroDero : public TLoomStringGrid
{
public:
    explicit ZAzoRadoroDero(TComponent *AOwner = nullptr);
    ~ZAzoRadoroDero() override;
    LW_CLASSNAME(ZAzoRadoroDero)

    TGridColumnCollection *Columns() const { return FColumnCollection.get(); }
    // The definitions are replaced by copies of Value's.
    void SetColumns(TGridColumnCollection *Value);
    // The first definition named exactly Name (case counts), or none.
    TGridColumnItem *GetColumnByName(const QString &Name) const;
    TGridColumnItem *ColumnByName(const QString &Name) const { return GetColumnByName(Name); }

    // One definition per real column: adds (each taking the look of the one
    // before) or frees the last ones.
    void SyncColumns();
    // ColumnHeaders rebuilt from the definitions (an empty header takes the
    // text of the header cell).
    void UpdateColumnHeaders();
    bool ColMoving() const { return FColMoving; }
    TCellGraphic *DataCheckGraphic() const { return FCellGraphic.get(); }
    TGridColumnItem *SaveCol() const { return FSaveCol.get(); }

    void InsertCols(int ColIndex, int CCount) override;
    void RemoveCols(int ColIndex, int CCount) override;
    // The grouped column's definition is kept aside until ungrouping.
    void Group(int ColIndex) override;
    void UnGroup() override;

    int GetVersionNr() override { return 0x01000000; }

    // ==== Persistence (columngrid_persist.cpp)
    // The definitions as a column stream; a load replaces them by copies and
    // sets the widths, leaves ColCount alone, and refuses a broken stream
    // (EReadError) or one with more definitions than columns (ELoomGridError
    // "Grid index out of range") before anything changes.
    void SaveColumnsToStream(TStream *Stream);
    void LoadColumnsFromStream(TStream *Stream);
    // The column order as "CP"+position = DefIdx in Section of the INI file
    // Key; a missing or inconsistent key restores nothing.
    void SaveColumnPositions(const QString &Key, const QString &Section);
    void LoadColumnPositions(const QString &Key, const QString &Section);
    // With ColumnSize.Location clIniFile the two above, else the string grid's.
    void SaveColPositions() override;
    void LoadColPositions() override;
    // ==== end of persistence

    bool AutoFilterDisplay = false;
    TColumnPopupEvent OnColumnPopup;
    TMovedEvent OnAfterColumnMoved;

    // ---- the string grid's hooks, answered from the column definitions
    void Loaded() override;
    void GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo, TColor &MirrorColor,
                               TColor &MirrorColorTo, TAlignment &HAlign, TVAlignment &VAlign, bool &WordWrap,
                               TCellGradientDirection &GD) override;
    QString GetFormattedCell(int ACol, int ARow) override;
    QString GetColFloatFormat(int ACol) override;
    TCellType GetCellType(int ACol, int ARow) override;
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override;
    void DoUpdateColumnSize(int ACol, int &AWidth) override;
    void DoUpdateAutoColumnSize(int ACol, int &AWidth) override;
    void ColumnHeadersChanged() override;
    void RecalcFooters() override;
    void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont) override;
    void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont) override;
    void GetCellBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders) override;
    void GetCellPrintBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders) override;
    void GetCellAlign(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign) override;
    void GetColFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix) override;
    void GetCellEditorType(int ACol, int ARow, TEditorType &AEditor) override;
    void GetCellEditorEx(int ACol, int ARow, TEditorType &AEditor) override;
    void IsFixedCell(int ACol, int ARow, bool &IsFixed) override;
    void CanEditCellEx(int ACol, int ARow, bool &CanEdit) override;
    void IsPasswordCell(int ACol, int ARow, bool &IsPassword) override;
    bool HasComboBox(int ACol, int ARow) override;
    void GetCheckTrue(int ACol, int ARow, QString &Value) override;
    void GetCheckFalse(int ACol, int ARow, QString &Value) override;
    bool GetColumnFilter(int ACol) override;
    void FilterListSelect(int ItemIndex) override;

protected:
    virtual std::unique_ptr<TGridColumnCollection> CreateColumns();
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;
    void ChangeScale(int M, int D) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    int GetEditLimit() override;
    QString GetEditMask(int ACol, int ARow) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // The definition of real column c, or none.
    TGridColumnItem *ColumnOf(int ACol) const;
    // A cell with a definition inside the normal (non-fixed) range.
    bool IsNormalCell(int ACol, int ARow) const;
    void EditorSettingsFrom(const TGridColumnItem *Item);

    std::unique_ptr<TGridColumnCollection> FColumnCollection;
    std::unique_ptr<TGridColumnItem> FSaveCol;
    std::unique_ptr<TCellGraphic> FCellGraphic;
    bool FColMoving = false;
    // Set while a column operation of the string grid changes the count, so
    // that the definitions follow the operation rather than the count.
    bool FSyncHeld = false;
};
