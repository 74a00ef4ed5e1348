#pragma once

// The grids' drag and drop over the platform's: a drop target bound to one
// window that decides from the offered formats and its accept switches
// whether a drag is acceptable, which effect it takes and which drop
// operation runs; a drop source that ends a drag on Escape or on the
// released button; and the starts of a text drag and of a column drag.
// The operations a grid gives them meaning are virtual and empty here.

#include "platform/rtl/streams.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragdrop.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The formats a drag offers, as bits.
enum : unsigned {
    dfText = 1,
    dfFile = 2,
    dfCol = 4,
    dfRTF = 8,
    dfURL = 16,
    dfGridCells = 32,
};
using TDropFormats = unsigned;

// The process-wide switch of rich text: while on, drags offer rich text and
// drops take it (one switch for every grid).
void SetLSGDragFlag(bool Value);
bool LSGDragFlag();

// The formats of the grids' drags: "Grid Column" (the dragged column's
// index as 32-bit little-endian) and "Rich Text Format".
UINT GridColumnDragFormat();
UINT RichTextDragFormat();

// ---- The data of a grid drag, as the platform's data objects answer

// Answers of a data object and its format enumerator.
enum : int {
    DD_S_OK = 0,
    DD_S_FALSE = 1,
    DD_E_NOTIMPL = int(0x80004001u),
    DV_E_FORMATETC = int(0x80040064u),
    OLE_E_ADVISENOTSUPPORTED = int(0x80040003u),
};
enum : int { DVASPECT_CONTENT = 1, TYMED_HGLOBAL = 1, DATADIR_GET = 1 };

// One format entry: the format, its aspect, index and medium kinds.
struct TFormatEtc
{
    UINT Format = 0;
    int Aspect = DVASPECT_CONTENT;
    int Index = -1;
    int Tymed = TYMED_HGLOBAL;
};

// The formats a grid drag offers, in order: CF_TEXT, CF_UNICODETEXT,
// "Rich Text Format", then "Grid Column" and "TLoomStringGrid Cells" when
// the drag carries them.
class TSourceEnumFormatEtc
{
public:
    TSourceEnumFormatEtc(bool HasCol, bool HasGridCells, int Index = 0)
        : FIndex(Index), FHasCol(HasCol), FHasGridCells(HasGridCells)
    {
    }
    // Up to Count entries from the current one into Out; Fetched (when
    // given) the number copied. DD_S_OK when all were there, else DD_S_FALSE.
    int Next(int Count, TFormatEtc *Out, int *Fetched);
    int Skip(int Count);
    int Reset();
    std::unique_ptr<TSourceEnumFormatEtc> Clone() const;

private:
    std::vector<UINT> Entries() const;
    int FIndex;
    bool FHasCol, FHasGridCells;
};

// What a grid drag carries: its text (with the rich text while the rich-text
// switch is on), a column index (-1: none) and the cell stream (none when
// Cells is null; not owned). Each format is handed out as its block: text
// with a closing zero, the column as 32-bit little-endian, the cells as
// their length (32-bit little-endian), four zero bytes and the stream.
class TSourceDataObject
{
public:
    TSourceDataObject(const QString &Text, const QString &Rtf, int ColIdx, const QByteArray *Cells)
        : textdata(Text), rtfdata(Rtf), scolidx(ColIdx), memstr(Cells)
    {
    }
    int QueryGetData(const TFormatEtc &Format) const;
    // Medium becomes the format's block; DV_E_FORMATETC for a format the
    // object does not give.
    int GetData(const TFormatEtc &Format, QByteArray &Medium) const;
    int GetDataHere(const TFormatEtc &, QByteArray &) const { return DV_E_FORMATETC; }
    int SetData(const TFormatEtc &, const QByteArray &) { return DV_E_FORMATETC; }
    int EnumFormatEtc(int Direction, std::unique_ptr<TSourceEnumFormatEtc> &Out) const;
    int DAdvise() const { return OLE_E_ADVISENOTSUPPORTED; }
    int DUnadvise() const { return OLE_E_ADVISENOTSUPPORTED; }
    int EnumDAdvise() const { return OLE_E_ADVISENOTSUPPORTED; }
    // Every format the object gives, as the platform's drag carries it.
    TDragData DragData() const;

private:
    QString textdata, rtfdata;
    int scolidx;
    const QByteArray *memstr;
};

// A reader over the data of a drag that comes in: which formats it offers
// and their contents (empty text, column -1, no stream, no files when
// absent). Unicode text counts as text; the cells come out of their block.
class TEnumFormats
{
public:
    explicit TEnumFormats(const TDragData &Data) : FData(Data) {}
    bool HasFormat(UINT ClipFormat) const;
    bool HasText() const { return HasFormat(CF_UNICODETEXT); }
    bool HasFile() const { return HasFormat(CF_HDROP); }
    bool HasRTF() const;
    bool HasCol() const { return HasFormat(GridColumnDragFormat()); }
    bool HasURL() const;
    bool HasGridCells() const;
    QString Text() const { return FData.HasText() ? FData.Text() : QString(); }
    QString RTF() const;
    int Col() const;
    // A new stream of the cells, or null.
    std::unique_ptr<TMemoryStream> Stream() const;
    QStringList Files() const { return FData.Files(); }
    QString URL() const { return FData.URL(); }

private:
    const TDragData &FData;
};

class TLSGDropTarget : public IDropTarget
{
public:
    explicit TLSGDropTarget(TWinControl *AWindow) : FWindow(AWindow) {}
    TWinControl *Window() const { return FWindow; }

    void DragEnter(const TDragData &Data, int KeyState, const TPoint &Point, int &Effect) override;
    void DragOver(int KeyState, const TPoint &Point, int &Effect) override;
    void DragLeave() override;
    void Drop(const TDragData &Data, int KeyState, const TPoint &Point, int &Effect) override;

    bool FOk = false; // the current drag is acceptable
    bool FAcceptText = true;
    bool FAcceptFiles = true;
    bool FAcceptURLs = true;
    bool FAcceptCols = false;
    TDropFormats FDropFormats = 0;

    // Set by a drop operation that stored only part of what it carried: the
    // drop then answers copy, so a moving source keeps all of its data.
    bool FStoredPart = false;
    // The drop operations, each with the screen point of the drop; true when
    // the drop stored something (else it answers no effect, and a moving
    // source keeps its data). A file or an address dropped is taken as a
    // copy.
    virtual bool DropText(const TPoint &Pt, const QString &Text) { (void)Pt, (void)Text; return false; }
    virtual bool DropStream(const TPoint &Pt, TMemoryStream *Stream) { (void)Pt, (void)Stream; return false; }
    virtual bool DropCol(const TPoint &Pt, int Col) { (void)Pt, (void)Col; return false; }
    virtual bool DropRTF(const TPoint &Pt, const QString &Text) { (void)Pt, (void)Text; return false; }
    virtual bool DropFiles(const TPoint &Pt, const QStringList &Files) { (void)Pt, (void)Files; return false; }
    virtual bool DropURL(const TPoint &Pt, const QString &URL) { (void)Pt, (void)URL; return false; }
    virtual void DragMouseMove(const TPoint &Pt, bool &Allow, TDropFormats DropFormats)
    {
        (void)Pt, (void)Allow, (void)DropFormats;
    }
    virtual void DragMouseEnter() {}
    virtual void DragMouseLeave() {}

private:
    // Copy with Ctrl, else move when the source allows it, else copy; none
    // when the source allows not even that.
    int EffectOf(int KeyState, int Allowed) const;
    TWinControl *FWindow;
    int FAllowed = DROPEFFECT_NONE;
};

class TLSGDropSource : public IDropSource
{
public:
    int QueryContinueDrag(bool EscapePressed, int KeyState) override;
    int GiveFeedback(int Effect) override;
    // Whether the last feedback had no effect.
    bool NoAccept() const { return FNoAccept; }

    virtual void DragStopped() {}
    virtual void CurrentEffect(int Effect) { (void)Effect; }
    virtual void QueryDrag() {}

private:
    bool FNoAccept = false;
};

// A drag of text from Window: plain text, the rich text while the rich-text
// switch is on (RTF not empty), and the grid cell stream when given.
// Returns the drag's result; DRAGDROP_S_CANCEL when the last feedback had
// no effect.
int BeginTextDragDrop(TWinControl *Window, TLSGDropSource *Source, const QString &Text, const QString &RTF,
                      int &Effect, int AllowedEffects, const QByteArray *CellStream);
// A drag of one column (its index), with the index as text too.
int BeginColumnDragDrop(TWinControl *Window, TLSGDropSource *Source, int Column, int AllowedEffects, int &Effect);
