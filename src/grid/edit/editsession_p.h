#pragma once

// The edit session of a string grid: the in-place editor's and the special editors'
// state while a cell is edited, and the editor controls the grid owns. The editor
// classes reach it through TGridEditSession::Of instead of the grid's privates.

#include "grid/griddropdowneditors.h"
#include "grid/stringgrid.h"

#include <map>

struct TGridEditSession
{
    static TGridEditSession *Of(TLoomStringGrid *Grid) { return Grid->FSession.get(); }
    // What the editors hand back to the grid: keys they leave, the edit
    // limit, the cell they select, the edit link's window procedure.
    static void KeyDown(TLoomStringGrid *Grid, WORD &Key, TShiftState Shift) { Grid->KeyDown(Key, Shift); }
    static void KeyPress(TLoomStringGrid *Grid, TKeyChar &Key) { Grid->KeyPress(Key); }
    static int GetEditLimit(TLoomStringGrid *Grid) { return Grid->GetEditLimit(); }
    static bool CanSelectCell(TLoomStringGrid *Grid, int ACol, int ARow) { return Grid->CanSelectCell(ACol, ARow); }
    static TLoomRichEdit *RichEdit(TLoomStringGrid *Grid) { return Grid->FRichEdit; }
    // The cell's look computed into the grid's canvas (brush colour answered,
    // font left in the canvas), as every editor takes it.
    static TColor CellLook(TLoomStringGrid *Grid, int ACol, int ARow) { return Grid->CanvasToCellLook(ACol, ARow, true); }
    static void FormulaEditing(TLoomStringGrid *Grid, bool Active) { Grid->FormulaEditing(Active); }
    static void EditLinkControlWndProc(TLoomStringGrid *Grid, TWinControl *Control, TMessage &Message)
    {
        Grid->EditLinkControlWndProc(Control, Message);
    }
    // A press on another cell while an editor is open ends the edit as Enter
    // would: true when the value was refused (the press is then refused, and
    // the editor stays on its cell with the refused text).
    static bool PressRefused(TLoomStringGrid *Grid);

    // The fixed-cell editors (made on first use).
    TGridTransEdit *FEditTrans = nullptr;
    TGridTransCombo *FComboTrans = nullptr;
    bool FEditMode = false;
    bool FEditDisable = false;
    bool FEditChange = false;
    int FComboIdx = -1;
    bool FLastValidation = true;
    TEditorType FCurrentEditor = edNormal;
    bool FNoEditChange = false;
    TGridCombo *FEditCombo = nullptr;
    TGridCheckBox *FEditCheck = nullptr;
    TGridEditBtn *FEditBtn = nullptr;
    TGridUnitEditBtn *FUnitEditBtn = nullptr;
    TGridButton *FGridButton = nullptr;
    TGridSpin *FSpinEdit = nullptr;
    TGridDatePicker *FDateTimePicker = nullptr;
    TGridDateTimePicker *FDateAndTimePicker = nullptr;
    TComponent *FEditLink = nullptr;
    // The drop-down editors, one per kind, made on first use.
    std::map<TEditorType, TGridDropDownEditor *> FDropDownEditors;
    TDateTime FOriginalDateTime = 0;
    // The special editor's text after loading, and whether the user acted in
    // it since (typed, stepped, picked): a close without an action that finds
    // the text unchanged writes nothing into the cell, so what the editor
    // shows of a cell it cannot read ("abc" as 0) never replaces it, while a
    // value the user entered is written even when it equals that reading.
    QString FSpecialLoadText;
    bool FSpecialActed = false;
    bool SpecialUnchanged(const QString &Text) const
    {
        return !FSpecialActed && Text == FSpecialLoadText;
    }
    static void SpecialActed(TLoomStringGrid *Grid) { Of(Grid)->FSpecialActed = true; }
    QString FOldCellText;
    QString FNewCellText;
    QString FEditText;
    QString FCellCache;
    // The text the editor was loaded with: an edit that leaves it as it was
    // writes nothing back.
    QString FEditLoadText;
    QChar FStartEditChar;
    int FOldCol = -1;
    int FOldRow = -1;
    bool FOldModifiedValue = false;
    bool FBlockKill = false;
    bool FEditing = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    bool FValidating = false;
    bool FShowEditProcess = false;
    bool FNoAutoAdvance = false;
    bool FBlockFocus = false;
    bool FDisableChange = false;
    bool FInvokedFocusChange = false;
    bool FEditStart = false;
    std::function<void(TMessage &Message)> FGridControlWndProc;
    int FFixedColEdit = -1;
    int FFixedRowEdit = -1;
    TLoomRichEdit *FInplaceRichEdit = nullptr;
};
