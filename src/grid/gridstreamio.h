#pragma once

// The records of the grid binary stream: tiny components whose published
// fields are a record's fields, written and read in this order by the
// stream of cells (header, then per cell its text, properties, graphic and
// the graphic's payload). Each record owns what it creates.

#include "controls/basegrid.h"
#include "controls/filepicture.h"
#include "grid/cellgraphics.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/strings.h"
#include "platform/ui/images.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A record's fields as the stream writes them: name and text, in order,
// without those equal to their default (an empty string).
using TGridRecordFields = std::vector<std::pair<QString, QString>>;

class TLoomStringGrid;

// The number a grid writes into its streams' header (ID), the same for the
// grid's life and different from every other grid's in the program, so a
// paste can tell its own cells.
int32_t GridStreamID(TLoomStringGrid *Grid);

// A cell stream pasted or dropped: the cells it carried, those written, and
// the block's columns and rows.
struct TCellStreamPaste
{
    int Cells = 0;
    int Stored = 0;
    int Cols = 0;
    int Rows = 0;
};

// The largest grid a pasted or dropped cell stream may grow the grid to:
// the sizes the grid's file readers accept.
constexpr int MaxStreamGridCols = 65536;
constexpr int MaxStreamGridRows = 10000000;

// The columns, rows and ID of the header record of the cell stream at the
// stream's position, which is kept. A stream without one raises EReadError.
void ReadGridStreamHeader(TStream *Stream, int &Cols, int &Rows, int32_t &ID);

class TGridPropIO : public TComponent
{
public:
    explicit TGridPropIO(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TGridPropIO)
    int32_t ColCount = 0;
    int32_t RowCount = 0;
    QString ColWidths;  // decimal widths joined by ","
    QString RowHeights; // decimal heights joined by ","
    bool FullGrid = false;
    int32_t ID = 0;
    TGridRecordFields Fields() const;
};

class TGridCellIO : public TComponent
{
public:
    explicit TGridCellIO(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TGridCellIO)
    uint16_t Col = 0;
    uint16_t Row = 0;
    QString Cell;
    bool HasProp = false; // a TGridCellPropIO follows
    TGridRecordFields Fields() const;
};

class TGridCellPropIO : public TComponent
{
public:
    // The properties are made for the owner grid (when the owner is one) and
    // cell (0, 0).
    explicit TGridCellPropIO(TComponent *AOwner = nullptr);
    ~TGridCellPropIO() override;
    LW_CLASSNAME(TGridCellPropIO)
    TCellProperties *CellProperties() const { return FCellProperties.get(); }
    void SetCellProperties(TCellProperties *Value) { FCellProperties->Assign(Value); }
    bool HasGraphic = false; // a TGridGraphicIO follows

private:
    std::unique_ptr<TCellProperties> FCellProperties;
};

class TGridGraphicIO : public TComponent
{
public:
    explicit TGridGraphicIO(TComponent *AOwner = nullptr)
        : TComponent(AOwner), FCellGraphic(std::make_unique<TCellGraphic>())
    {
    }
    LW_CLASSNAME(TGridGraphicIO)
    TCellGraphic *CellGraphic() const { return FCellGraphic.get(); }

private:
    std::unique_ptr<TCellGraphic> FCellGraphic;
};

// The payload records: one owned object each.
template <class T> class TGridPayloadIO : public TComponent
{
public:
    explicit TGridPayloadIO(TComponent *AOwner = nullptr) : TComponent(AOwner), FObject(std::make_unique<T>()) {}
    T *Object() const { return FObject.get(); }

private:
    std::unique_ptr<T> FObject;
};

class TGridBMPIO : public TGridPayloadIO<TBitmap>
{
public:
    using TGridPayloadIO::TGridPayloadIO;
    LW_CLASSNAME(TGridBMPIO)
    TBitmap *Bitmap() const { return Object(); }
};

class TGridIconIO : public TGridPayloadIO<TIcon>
{
public:
    using TGridPayloadIO::TGridPayloadIO;
    LW_CLASSNAME(TGridIconIO)
    TIcon *Icon() const { return Object(); }
};

class TGridPicIO : public TGridPayloadIO<TPicture>
{
public:
    using TGridPayloadIO::TGridPayloadIO;
    LW_CLASSNAME(TGridPicIO)
    TPicture *Picture() const { return Object(); }
};

class TGridFilePicIO : public TGridPayloadIO<TFilePicture>
{
public:
    using TGridPayloadIO::TGridPayloadIO;
    LW_CLASSNAME(TGridFilePicIO)
    TFilePicture *Picture() const { return Object(); }
};

class TGridSLIO : public TGridPayloadIO<TStringList>
{
public:
    using TGridPayloadIO::TGridPayloadIO;
    LW_CLASSNAME(TGridSLIO)
    TStringList *Strings() const { return Object(); }
};
