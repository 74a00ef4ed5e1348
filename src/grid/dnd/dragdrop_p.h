#pragma once

// Drag and drop over a string grid, its drag scrolling, column and row moves and
// panning with the wheel button.

#include "grid/stringgrid.h"

#include <utility>

struct TGridDragState
{
    // The grid's drop handling, for its drop target and source and the
    // drag-and-drop settings.
    static void ApplyOleDropTarget(TLoomStringGrid *Grid, bool Value) { Grid->ApplyOleDropTarget(Value); }
    static void HideOleDropFeedback(TLoomStringGrid *Grid) { Grid->HideOleDropFeedback(); }
    static void OleDragMouseMove(TLoomStringGrid *Grid, const TPoint &Pt, bool &Allow, unsigned Formats)
    {
        Grid->OleDragMouseMove(Pt, Allow, Formats);
    }
    static bool OleDropText(TLoomStringGrid *Grid, const TPoint &Pt, const QString &Text, unsigned Formats)
    {
        return Grid->OleDropText(Pt, Text, Formats);
    }
    static bool OleDropStream(TLoomStringGrid *Grid, const TPoint &Pt, TMemoryStream *Stream)
    {
        return Grid->OleDropStream(Pt, Stream);
    }
    static bool OleDropCol(TLoomStringGrid *Grid, const TPoint &Pt, int DragCol, unsigned Formats)
    {
        return Grid->OleDropCol(Pt, DragCol, Formats);
    }
    static bool OleDropCellText(TLoomStringGrid *Grid, const TPoint &Pt, const QString &Text, bool IsURL)
    {
        return Grid->OleDropCellText(Pt, Text, IsURL);
    }
    static bool OleDropFiles(TLoomStringGrid *Grid, const TPoint &Pt, const QStringList &Files)
    {
        return Grid->OleDropFiles(Pt, Files);
    }
    // Whether the last drop stored only part of what it carried; cleared.
    static bool TakeDropPart(TLoomStringGrid *Grid) { return std::exchange(Grid->FDragState->FDropPart, false); }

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
    // The last drop stored only part of what it carried (cells the user may
    // not paste into, a refusing handler, cells beyond the grid).
    bool FDropPart = false;
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    TCursor FWheelPanCursor = crDefault;
    TCursor FWheelPanPrevCursor = crDefault;
    bool FWheelPanShowHint = false;
    bool FWheelPanParentShowHint = true;
};
