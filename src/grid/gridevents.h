#pragma once

// The event types of the string grid. Every event is fired with the grid as
// Sender. The events that name a cell by row first say so in their names
// (ARow, ACol); every other one passes the column first.

#include "controls/gridoptions.h"
#include "controls/gridtypes.h"
#include "controls/intlist.h"
#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/rtl/strings.h"

#include <QString>
#include <cstdint>
#include <functional>

class TCanvas;
class TBrush;
class TFont;
class TPen;
class TPopupMenu;

enum TSearchAction : unsigned char { saFindFirst, saFindPrevious, saFindNext };
// Directions of a drag scroll (a set: bit masks).
enum TDragScrollDirection : unsigned { dsdUp = 1u << 0, dsdDown = 1u << 1, dsdLeft = 1u << 2, dsdRight = 1u << 3 };
using TDragScrollDirections = unsigned;
enum TBalloonIcon : unsigned char { biNone, biInfo, biWarning, biError };
// The directions the wheel button pans in.
enum TIntelliPan : unsigned char { ipVertical, ipHorizontal, ipBoth, ipNone };

// ---- find options and progress states (the grid's find and exports)
// TFindParams is a set of TFindParameters: bit n for the n-th value.
enum TFindParameters : unsigned {
    fnMatchCase,
    fnMatchFull,
    fnMatchRegular,
    fnDirectionLeftRight,
    fnMatchStart,
    fnFindInCurrentRow,
    fnFindInCurrentCol,
    fnIncludeFixed,
    fnAutoGoto,
    fnIgnoreHTMLTags,
    fnBackward,
    fnIncludeHiddenColumns,
    fnFindInPresetCol,
    fnFindInPresetRow,
    fnSelectedCells,
    fnIncludeHiddenRows,
};
using TFindParams = uint16_t;
constexpr TFindParams FindBit(TFindParameters p) { return TFindParams(1u << unsigned(p)); }
// The progress of an export or a search, reported to ExportNotification.
enum TGridExportState : unsigned char {
    esExportStart, esExportNewRow, esExportDone, esExportSelRow, esExportFail, esExportNextRow
};
// The progress of a paste, reported to ImportNotification.
enum TGridImportState : unsigned char { isImportStart, isImportNewRow, isImportDone, isImportSelRow };
// The last clipboard operation, reported to ClipboardPasted.
enum TClipOperation : unsigned char { coCut, coCopy };

// ---- cells named row first
using TCellRowColEvent = std::function<void(TObject *Sender, int ARow, int ACol)>;
using TCellRowColAllowEvent = std::function<void(TObject *Sender, int ARow, int ACol, bool &Allow)>;
using TGridColorEvent = std::function<void(TObject *Sender, int ARow, int ACol, TGridDrawState AState, TBrush *ABrush,
                                           TFont *AFont)>;
using TGridGradientEvent = std::function<void(TObject *Sender, int ARow, int ACol, TColor &Color, TColor &ColorTo,
                                              TColor &ColorMirror, TColor &ColorMirrorTo,
                                              TCellGradientDirection &GD)>;
using TGridBorderEvent = std::function<void(TObject *Sender, int ARow, int ACol, TPen *APen, TCellBorders &Borders)>;
using TGridBorderPropEvent = std::function<void(TObject *Sender, int ARow, int ACol, TPen *LeftPen, TPen *TopPen,
                                                TPen *RightPen, TPen *BottomPen)>;
using TGridAlignEvent = std::function<void(TObject *Sender, int ARow, int ACol, TAlignment &HAlign,
                                           TVAlignment &VAlign)>;
using TGridHintEvent = std::function<void(TObject *Sender, int ARow, int ACol, QString &HintStr)>;
using TCellChangingEvent = std::function<void(TObject *Sender, int OldRow, int OldCol, int NewRow, int NewCol,
                                              bool &Allow)>;
using TAutoAdvanceEvent = std::function<void(TObject *Sender, int ARow, int ACol, int &NewRow, int &NewCol,
                                             bool &Allow)>;
using TAnchorClickEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &Anchor,
                                             bool &AutoHandle)>;
using TAnchorEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &Anchor)>;
using TAnchorHintEvent = std::function<void(TObject *Sender, int ARow, int ACol, QString &Anchor)>;
using TControlEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &CtrlID,
                                         const QString &CtrlType, const QString &CtrlVal)>;
using TControlComboListEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &CtrlID,
                                                  const QString &CtrlType, const QString &CtrlVal, TStrings *Values,
                                                  bool &Edit, int &DropCount)>;
using TControlComboSelectEvent = std::function<void(TObject *Sender, int ARow, int ACol, int ItemIndex,
                                                    const QString &CtrlID, const QString &CtrlValue)>;
using TDragScrollEvent = std::function<void(TObject *Sender, int TopRow, int LeftCol,
                                            TDragScrollDirections &DragScrollDir, bool &CanScroll)>;
using TOleDragEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &Data, bool &Allow)>;
using TOleDropEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &Data, bool &Allow)>;
using TOleDropFileEvent = std::function<void(TObject *Sender, int ARow, int ACol, const QString &FileName,
                                             bool &Allow)>;
using TOleDroppedEvent = std::function<void(TObject *Sender, const TGridRect &ARect)>;
using TOleDropColEvent = std::function<void(TObject *Sender, int ARow, int ACol, int DropCol)>;
using TOleDragOverEvent = std::function<void(TObject *Sender, int ARow, int ACol, bool &Allow)>;

// ---- cells named column first
using TCellEvent = std::function<void(TObject *Sender, int ACol, int ARow)>;
using TCellAllowEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &Allow)>;
using TCellTextEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)>;
using TCellValueEvent = std::function<void(TObject *Sender, int ACol, int ARow, const QString &Value)>;
using TCellBoolEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool State)>;
using TCellIndexEvent = std::function<void(TObject *Sender, int ACol, int ARow, int Index)>;
using TCellValidateEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value, bool &Valid)>;
using TCustomCellDrawEvent = std::function<void(TObject *Sender, TCanvas *Canvas, int ACol, int ARow,
                                                TGridDrawState AState, const TRect &ARect, bool Printing)>;
using TCustomCellSizeEvent = std::function<void(TObject *Sender, TCanvas *Canvas, int ACol, int ARow, TPoint &ASize,
                                                bool Saving)>;
using TGridCursorEvent = std::function<void(TObject *Sender, int ACol, int ARow, int X, int Y, TCursor &ACursor)>;
using TGetEditorTypeEvent = std::function<void(TObject *Sender, int ACol, int ARow, TEditorType &AEditor)>;
using TGetEditorPropEvent = std::function<void(TObject *Sender, int ACol, int ARow, TObject *AEditLink)>;
using TFloatFormatEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &IsFloat,
                                             QString &FloatFormat)>;
using TGetFormatEvent = std::function<void(TObject *Sender, int ACol, TSortStyle &AStyle, QString &APrefix,
                                           QString &ASuffix)>;
using TColumnFilterEvent = std::function<void(TObject *Sender, int Column, TStrings *Filter)>;
using TFilterSelectEvent = std::function<void(TObject *Sender, int Column, int ItemIndex,
                                              const QString &FriendlyName, QString &FilterCondition)>;
using TFilterCheckEvent = std::function<void(TObject *Sender, int Column, int ItemIndex,
                                             const QString &FriendlyName, QString &FilterCondition,
                                             TStrings *CheckList)>;
using TCustomFilterEvent = std::function<void(TObject *Sender, int ARow, bool &AcceptRow)>;
using TColumnCalcEvent = std::function<void(TObject *Sender, int ACol, int FromRow, int ToRow, double &Res)>;
using TCustomStrToDateEvent = std::function<void(TObject *Sender, const QString &Value, double &ADate, bool &IsDate)>;
using TCellBalloonEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &ATitle, QString &AText,
                                             TBalloonIcon &AIcon)>;
using TRowEvent = std::function<void(TObject *Sender, int ARow)>;
using TRowAllowEvent = std::function<void(TObject *Sender, int ARow, bool &Allow)>;
using TColAllowEvent = std::function<void(TObject *Sender, int ACol, bool &Allow)>;
using TColEvent = std::function<void(TObject *Sender, int ACol)>;
using TColSizeEvent = std::function<void(TObject *Sender, int ACol, int &AWidth)>;
using TColSizingEvent = std::function<void(TObject *Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(TObject *Sender, int ARow, int RowSize)>;
using TIndexChangeEvent = std::function<void(TObject *Sender, int OldIndex, int NewIndex, bool &Allow)>;
using TRowChangedEvent = std::function<void(TObject *Sender, int OldRow, int NewRow)>;
using TCanAddRowEvent = std::function<void(TObject *Sender, bool &CanAdd)>;
using TAllowEvent = std::function<void(TObject *Sender, bool &Allow)>;
using TNodeEvent = std::function<void(TObject *Sender, int ARow, int ARowReal)>;
using TNodeAllowEvent = std::function<void(TObject *Sender, int ARow, int ARowReal, bool &Allow)>;
using TCustomCompareEvent = std::function<void(TObject *Sender, const QString &Str1, const QString &Str2, int &Res)>;
using TRawCompareEvent = std::function<void(TObject *Sender, int ACol, int Row1, int Row2, int &Res)>;
using TSearchEditChangeEvent = std::function<void(TObject *Sender, const QString &Value, bool &DefaultSearch)>;
using TSearchFooterActionEvent = std::function<void(TObject *Sender, const QString &Value, int ACol, int ARow,
                                                    TSearchAction SearchAction)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject *Sender, int ACol, bool &CanShow)>;
using TFixedDropDownClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, TPopupMenu *&AMenu,
                                                    bool &KeepFixedCellHighlighted)>;
using TFixedEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, TGridFixedCellEditor &AEditor,
                                           TStrings *Values)>;
using TClipboardTextEvent = std::function<void(TObject *Sender, QString &Value, bool &Allow)>;
using TClipboardAfterPasteEvent = std::function<void(TObject *Sender, int ACol, int ARow, const QString &Value)>;
using TClipboardBeforePasteEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value,
                                                      bool &Allow)>;
using TCellsChangedEvent = std::function<void(TObject *Sender, const TRect &R)>;
using TProgressEvent = std::function<void(TObject *Sender, short Progress)>;
using TEllipsClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &S)>;
using TComboChangeEvent = std::function<void(TObject *Sender, int ACol, int ARow, int AItemIndex,
                                             const QString &ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject *Sender, int ACol, int ARow, int AItemIndex,
                                                   const QString &ASelection, TObject *AObject)>;
using TColorSelectEvent = std::function<void(TObject *Sender, int ACol, int ARow, TColor &AColor, QString &AText)>;
using TColorSelectedEvent = std::function<void(TObject *Sender, int ACol, int ARow, TColor AColor,
                                               const QString &AText)>;
using TImageSelectEvent = std::function<void(TObject *Sender, int ACol, int ARow, int &AImageIndex)>;
using TImageSelectedEvent = std::function<void(TObject *Sender, int ACol, int ARow, int AImageIndex)>;
using TRatingChangeEvent = std::function<void(TObject *Sender, int ACol, int ARow, double &NewRate, bool &Allow)>;
using TSpinClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TFloatSpinClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, double AValue, bool UpDown)>;
using TDateTimeChangeEvent = std::function<void(TObject *Sender, int ACol, int ARow, double ADateTime)>;
using TDropDownButtonClickEvent = std::function<void(TObject *Sender, int ACol, int ARow, int ButtonIndex)>;
using TFooterPaintEvent = std::function<void(TObject *Sender, int AColumn, TCanvas *Canvas, const TRect &ARect)>;
using TFooterCalcEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)>;
using TRowDisjunctSelectEvent = std::function<void(TObject *Sender, int ARow, bool AState, bool &Allow)>;
using TSelectionChangedEvent = std::function<void(TObject *Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TSelectionResizeEvent = std::function<void(TObject *Sender, const TGridRect &OrigSelection,
                                                 TGridRect &NewSelection)>;
using TSelectionResizedEvent = std::function<void(TObject *Sender, const TGridRect &OrigSelection,
                                                  const TGridRect &NewSelection)>;
using TUnitChangedEvent = std::function<void(TObject *Sender, int ACol, int ARow, const QString &NewUnit)>;
using TScrollHintEvent = std::function<void(TObject *Sender, int ARow, QString &Hint)>;
using TScrollCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, int ScrollPosition, int ScrollMin,
                                            int ScrollMax)>;
using TOleDragStopEvent = std::function<void(TObject *Sender, int OLEEffect)>;
using TPrintPageEvent = std::function<void(TObject *Sender, TCanvas *Canvas, int PageNr, int PageXSize,
                                           int PageYSize)>;
using TPrintPageNumEvent = std::function<void(TObject *Sender, int PageNum, int PageColNum, QString &PageNumString)>;
using TPrintPageDoneEvent = std::function<void(TObject *Sender, TCanvas *Canvas, int LastRow, int LastRowOffset,
                                               int LastPage, int PageXSize, int PageYSize)>;
using TFitToPageEvent = std::function<void(TObject *Sender, double &ScaleFactor, bool &Allow)>;
using TPrintStartEvent = std::function<void(TObject *Sender, int NrOfPages, int &FromPage, int &ToPage)>;
using TPrintCancelEvent = std::function<void(TObject *Sender, int PageNr, bool &Cancel)>;
using TPrintNewPageEvent = std::function<void(TObject *Sender, int ARow, bool &NewPage)>;
using TPrintColumnWidthEvent = std::function<void(TObject *Sender, int ACol, int &Width)>;
using TPrintRowHeightEvent = std::function<void(TObject *Sender, int ARow, int &Height)>;
using TEditingDoneEvent = TNotifyEvent;
