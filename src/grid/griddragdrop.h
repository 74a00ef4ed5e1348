#pragma once

// The grids' drag and drop over the platform's: a drop target bound to one
// window that decides from the offered formats and its accept switches
// whether a drag is acceptable, which effect it takes and which drop
// operation runs; a drop source that ends a drag on Escape or on the
// released button; and the starts of a text drag and of a column drag.
// The operations a grid gives them meaning are virtual and empty here.

#include "platform/rtl/streams.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragdrop.h"

#include <QString>
#include <QStringList>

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

    // The drop operations, each with the screen point of the drop; true when
    // the drop stored something (else it answers no effect, and a moving
    // source keeps its data).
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
    // Copy with Ctrl, else move when the source allows it, else copy.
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
