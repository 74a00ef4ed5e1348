#pragma once

// Drag and drop over a string grid, its drag scrolling, column and row moves and
// panning with the wheel button.

#include "grid/stringgrid.h"

#include <functional>
#include <utility>

// What a drop on the grid asks of the grid: the grid fills it in with its
// own drop handling when it makes its drop target.
struct TGridDropHost
{
    std::function<void(const TPoint &Pt, bool &Allow, unsigned Formats)> DragOver;
    std::function<void()> DragLeave;
    std::function<bool(const TPoint &Pt, const QString &Text, unsigned Formats)> DropText;
    std::function<bool(const TPoint &Pt, TMemoryStream *Stream)> DropStream;
    std::function<bool(const TPoint &Pt, int DragCol, unsigned Formats)> DropCol;
    std::function<bool(const TPoint &Pt, const QString &Text, bool IsURL)> DropCellText;
    std::function<bool(const TPoint &Pt, const QStringList &Files)> DropFiles;
};

class TGridDragState
{
public:
    // ---- what the drop target asks: the grid's drop handling
    void SetDropHost(TGridDropHost Host) { FHost = std::move(Host); }
    void DragOver(const TPoint &Pt, bool &Allow, unsigned Formats) { FHost.DragOver(Pt, Allow, Formats); }
    void DragLeave() { FHost.DragLeave(); }
    bool DropText(const TPoint &Pt, const QString &Text, unsigned Formats) { return FHost.DropText(Pt, Text, Formats); }
    bool DropStream(const TPoint &Pt, TMemoryStream *Stream) { return FHost.DropStream(Pt, Stream); }
    bool DropCol(const TPoint &Pt, int DragCol, unsigned Formats) { return FHost.DropCol(Pt, DragCol, Formats); }
    bool DropCellText(const TPoint &Pt, const QString &Text, bool IsURL) { return FHost.DropCellText(Pt, Text, IsURL); }
    bool DropFiles(const TPoint &Pt, const QStringList &Files) { return FHost.DropFiles(Pt, Files); }
    // Whether the last drop stored only part of what it carried; cleared.
    bool TakeDropPart() { return std::exchange(FDropPart, false); }
    void NoteDropPart(bool Part) { FDropPart = Part; }

    // ---- what the grid's other concerns ask and set
    // The cells a drag of the grid's own takes along.
    const TGridRect &DragSource() const { return FDropSelection; }
    void NoteDragSource(const TGridRect &Cells) { FDropSelection = Cells; }
    // A column dragged out of the column list panel.
    void ColumnDragStarted(int Col, int Index, TListBox *List)
    {
        FOleDragCol = Col;
        FOleDragIndex = Index;
        FOleDragList = List;
    }
    bool WheelPanning() const { return FWheelPan; }

    int FOleDragCol = -1;
    int FMoveColInd = -1;
    int FMoveRowInd = -1;
    bool FSyncedMove = false;
    int FOleDragIndex = -1;
    TListBox *FOleDragList = nullptr;
    TArrowWindow *FArrows[4] = {nullptr, nullptr, nullptr, nullptr};
    TTimer *FDragTmr = nullptr;
    TDragScrollDirections FDragScrollDirection = 0;
    TGridDropTarget *FGridDropTarget = nullptr;
    bool FOleDropTargetAssigned = false;
    TGridRect FDropSelection = TGridRect(-1, -1, -1, -1);
    // What a drop of the grid's own drag stored in the grid: a move clears
    // only the dragged cells outside it.
    TGridRect FSelfDropped = TGridRect(-1, -1, -1, -1);
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    TCursor FWheelPanCursor = crDefault;
    TCursor FWheelPanPrevCursor = crDefault;
    bool FWheelPanShowHint = false;
    bool FWheelPanParentShowHint = true;

private:
    TGridDropHost FHost;
    // The last drop stored only part of what it carried (cells the user may
    // not paste into, a refusing handler, cells beyond the grid).
    bool FDropPart = false;
};
