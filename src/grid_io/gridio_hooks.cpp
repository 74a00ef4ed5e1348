#include "grid_io/gridio_hooks.h"

#include "grid/stringgrid.h"
#include "grid_io/grid_binstream.h"
#include "grid_io/grid_csv.h"
#include "grid_io/gridoffice.h"

void InstallGridIOHooks()
{
    InstallOfficeHooks();
    TGridIOHooks &hooks = GridIOHooks();
    hooks.LoadFromCSV = [](TLoomStringGrid *Grid, const QString &FileName, int MaxRows) {
        LoadFromCSV(Grid, FileName, MaxRows);
    };
    hooks.PasteAtPointFromBinStream = [](TLoomStringGrid *Grid, const TPoint &Cell, TStream *Stream) {
        return PasteAtPointFromBinStream(Grid, Cell, Stream);
    };
    hooks.SaveRectToBinStream = [](TLoomStringGrid *Grid, const TGridRect &Rect, TStream *Stream) {
        SaveRectToBinStream(Grid, Rect, Stream);
    };
    hooks.CheckBinStream = [](TStream *Stream, int &Cols, int &Rows, int32_t &ID) {
        CheckBinStream(Stream, Cols, Rows, ID);
    };
}
