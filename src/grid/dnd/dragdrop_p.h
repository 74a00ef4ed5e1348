#pragma once

// Drag and drop over a string grid, its drag scrolling, column and row moves and
// panning with the wheel button.

#include "grid/stringgrid.h"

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
    static void OleDropText(TLoomStringGrid *Grid, const TPoint &Pt, const QString &Text, unsigned Formats)
    {
        Grid->OleDropText(Pt, Text, Formats);
    }
    static void OleDropStream(TLoomStringGrid *Grid, const TPoint &Pt, TMemoryStream *Stream)
    {
        Grid->OleDropStream(Pt, Stream);
    }
    static void OleDropCol(TLoomStringGrid *Grid, const TPoint &Pt, int DragCol, unsigned Formats)
    {
        Grid->OleDropCol(Pt, DragCol, Formats);
    }
    static void OleDropCellText(TLoomStringGrid *Grid, const TPoint &Pt, const QString &Text, bool IsURL)
    {
        Grid->OleDropCellText(Pt, Text, IsURL);
    }
    static void OleDropFiles(TLoomStringGrid *Grid, const TPoint &Pt, const QStringList &Files)
    {
        Grid->OleDropFiles(Pt, Files);
    }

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
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    TCursor FWheelPanCursor = crDefault;
    TCursor FWheelPanPrevCursor = crDefault;
    bool FWheelPanShowHint = false;
    bool FWheelPanParentShowHint = true;
};
