// The grids' drop target and drop source bases, and the starts of drags.

#include "grid/griddragdrop.h"

#include "grid/gridunit.h"
#include "platform/ui/clipboard.h"

#include <QtEndian>

namespace {

bool &RichTextSwitch()
{
    static bool on = false;
    return on;
}

QByteArray ColumnBytes(int Column)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(Column, b.data());
    return b;
}

int ColumnOfBytes(const QByteArray &b)
{
    if (b.size() < 4)
        return -1;
    return qFromLittleEndian<qint32>(b.constData());
}

} // namespace

void SetLSGDragFlag(bool Value) { RichTextSwitch() = Value; }
bool LSGDragFlag() { return RichTextSwitch(); }

UINT GridColumnDragFormat() { return RegisterClipboardFormat(QStringLiteral("Grid Column")); }
UINT RichTextDragFormat() { return RegisterClipboardFormat(QStringLiteral("Rich Text Format")); }

// ===========================================================================
// TLSGDropTarget

void TLSGDropTarget::DragEnter(const TDragData &Data, int KeyState, const TPoint &, int &Effect)
{
    FDropFormats = 0;
    if (Data.HasText())
        FDropFormats |= dfText;
    if (!Data.Files().isEmpty())
        FDropFormats |= dfFile;
    if (Data.HasFormat(GridColumnDragFormat()))
        FDropFormats |= dfCol;
    if (Data.HasFormat(RichTextDragFormat()))
        FDropFormats |= dfRTF;
    if (!Data.URL().isEmpty())
        FDropFormats |= dfURL;
    if (Data.HasFormat(GridCellsClipboardFormat()))
        FDropFormats |= dfGridCells;
    const TDropFormats f = FDropFormats;
    FOk = ((f & dfText) && FAcceptText) || ((f & dfFile) && FAcceptFiles) ||
          ((f & dfRTF) && LSGDragFlag() && FAcceptText) || ((f & dfCol) && FAcceptCols) ||
          ((f & dfURL) && FAcceptURLs) || (f & dfGridCells);
    FAllowed = Effect;
    Effect = FOk ? EffectOf(KeyState, FAllowed) : DROPEFFECT_NONE;
    DragMouseEnter();
}

int TLSGDropTarget::EffectOf(int KeyState, int Allowed) const
{
    if (!FOk)
        return DROPEFFECT_NONE;
    if (KeyState & MK_CONTROL)
        return DROPEFFECT_COPY;
    if (Allowed & DROPEFFECT_MOVE)
        return DROPEFFECT_MOVE;
    return DROPEFFECT_COPY;
}

void TLSGDropTarget::DragOver(int KeyState, const TPoint &Point, int &Effect)
{
    FAllowed = Effect;
    Effect = EffectOf(KeyState, FAllowed);
    bool allow = Effect != DROPEFFECT_NONE;
    DragMouseMove(Point, allow, FDropFormats);
    if (!allow)
        Effect = DROPEFFECT_NONE;
}

void TLSGDropTarget::DragLeave() { DragMouseLeave(); }

void TLSGDropTarget::Drop(const TDragData &Data, int KeyState, const TPoint &Point, int &Effect)
{
    FAllowed = Effect;
    const int effect = EffectOf(KeyState, FAllowed);
    // No effect until something is stored: a moving source deletes its data
    // on the answer, also when a handler raises half-way.
    Effect = DROPEFFECT_NONE;
    if (!FOk)
        return;
    bool stored = false;
    if (Data.HasFormat(GridColumnDragFormat())) {
        if (DropCol(Point, ColumnOfBytes(Data.Data(GridColumnDragFormat()))))
            Effect = effect;
        return;
    }
    if (Data.HasFormat(GridCellsClipboardFormat())) {
        TMemoryStream s;
        s.SetBytes(Data.Data(GridCellsClipboardFormat()));
        stored = DropStream(Point, &s);
    } else if (Data.HasFormat(RichTextDragFormat()) && LSGDragFlag()) {
        QByteArray rtf = Data.Data(RichTextDragFormat());
        while (rtf.endsWith('\0'))
            rtf.chop(1);
        stored = DropRTF(Point, QString::fromLatin1(rtf));
    } else if (Data.HasText()) {
        stored = DropText(Point, Data.Text());
    }
    if (!Data.Files().isEmpty())
        stored = DropFiles(Point, Data.Files()) || stored;
    if (!Data.URL().isEmpty())
        stored = DropURL(Point, Data.URL()) || stored;
    if (stored)
        Effect = effect;
}

// ===========================================================================
// TLSGDropSource

int TLSGDropSource::QueryContinueDrag(bool EscapePressed, int KeyState)
{
    QueryDrag();
    if (EscapePressed) {
        DragStopped();
        return DRAGDROP_S_CANCEL;
    }
    if (!(KeyState & MK_LBUTTON)) {
        DragStopped();
        return DRAGDROP_S_DROP;
    }
    return 0;
}

int TLSGDropSource::GiveFeedback(int Effect)
{
    FNoAccept = Effect == DROPEFFECT_NONE;
    CurrentEffect(Effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ===========================================================================
// Starting drags

int BeginTextDragDrop(TWinControl *Window, TLSGDropSource *Source, const QString &Text, const QString &RTF,
                      int &Effect, int AllowedEffects, const QByteArray *CellStream)
{
    TDragData d;
    d.SetText(Text);
    if (LSGDragFlag() && !RTF.isEmpty())
        d.SetData(RichTextDragFormat(), RTF.toLatin1());
    if (CellStream)
        d.SetData(GridCellsClipboardFormat(), *CellStream);
    const int r = DoDragDrop(Window, d, Source, AllowedEffects, Effect);
    if (Source && Source->NoAccept())
        return DRAGDROP_S_CANCEL;
    return r;
}

int BeginColumnDragDrop(TWinControl *Window, TLSGDropSource *Source, int Column, int AllowedEffects, int &Effect)
{
    TDragData d;
    d.SetText(QString::number(Column));
    d.SetData(GridColumnDragFormat(), ColumnBytes(Column));
    const int r = DoDragDrop(Window, d, Source, AllowedEffects, Effect);
    if (Source && Source->NoAccept())
        return DRAGDROP_S_CANCEL;
    return r;
}
