// The grids' drop target and drop source bases, and the starts of drags.

#include "grid/griddragdrop.h"

#include "grid/gridstreamio.h"
#include "grid/stringgrid.h"
#include "grid/gridunit.h"
#include "platform/rtl/codepage.h"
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
// The data of a drag

namespace {

UINT UrlFormat() { return RegisterClipboardFormat(QStringLiteral("UniformResourceLocator")); }

} // namespace

std::vector<UINT> TSourceEnumFormatEtc::Entries() const
{
    std::vector<UINT> e{CF_TEXT, CF_UNICODETEXT, RichTextDragFormat()};
    if (FHasCol)
        e.push_back(GridColumnDragFormat());
    if (FHasGridCells)
        e.push_back(GridCellsClipboardFormat());
    return e;
}

int TSourceEnumFormatEtc::Next(int Count, TFormatEtc *Out, int *Fetched)
{
    const std::vector<UINT> e = Entries();
    int n = 0;
    while (n < Count && FIndex < int(e.size())) {
        Out[n] = TFormatEtc{e[size_t(FIndex)]};
        ++n;
        ++FIndex;
    }
    if (Fetched)
        *Fetched = n;
    return n == Count ? DD_S_OK : DD_S_FALSE;
}

int TSourceEnumFormatEtc::Skip(int Count)
{
    const int size = int(Entries().size());
    FIndex += Count;
    if (FIndex > size) {
        FIndex = size;
        return DD_S_FALSE;
    }
    return DD_S_OK;
}

int TSourceEnumFormatEtc::Reset()
{
    FIndex = 0;
    return DD_S_OK;
}

std::unique_ptr<TSourceEnumFormatEtc> TSourceEnumFormatEtc::Clone() const
{
    return std::make_unique<TSourceEnumFormatEtc>(FHasCol, FHasGridCells, FIndex);
}

int TSourceDataObject::QueryGetData(const TFormatEtc &F) const
{
    if (F.Aspect != DVASPECT_CONTENT || F.Tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    if ((F.Format == CF_TEXT || F.Format == CF_UNICODETEXT) && !textdata.isEmpty())
        return DD_S_OK;
    // Rich text only with some: an empty one would be dropped in place of
    // the text.
    if (F.Format == RichTextDragFormat() && !textdata.isEmpty() && !rtfdata.isEmpty() && LSGDragFlag())
        return DD_S_OK;
    if (F.Format == GridCellsClipboardFormat() && memstr)
        return DD_S_OK;
    if (F.Format == GridColumnDragFormat() && scolidx != -1)
        return DD_S_OK;
    return DV_E_FORMATETC;
}

int TSourceDataObject::GetData(const TFormatEtc &F, QByteArray &Medium) const
{
    Medium.clear();
    if (QueryGetData(F) != DD_S_OK)
        return DV_E_FORMATETC;
    if (F.Format == CF_TEXT) {
        Medium = StringToAnsi(textdata) + '\0';
    } else if (F.Format == CF_UNICODETEXT) {
        Medium = QByteArray(reinterpret_cast<const char *>(textdata.utf16()), textdata.size() * 2);
        Medium.append(2, '\0');
    } else if (F.Format == RichTextDragFormat()) {
        Medium = StringToAnsi(rtfdata) + '\0';
    } else if (F.Format == GridColumnDragFormat()) {
        Medium = ColumnBytes(scolidx);
    } else {
        Medium = ColumnBytes(int(memstr->size())) + QByteArray(4, '\0') + *memstr;
    }
    return DD_S_OK;
}

int TSourceDataObject::EnumFormatEtc(int Direction, std::unique_ptr<TSourceEnumFormatEtc> &Out) const
{
    Out.reset();
    if (Direction != DATADIR_GET)
        return DD_E_NOTIMPL;
    Out = std::make_unique<TSourceEnumFormatEtc>(scolidx != -1, memstr != nullptr);
    return DD_S_OK;
}

TDragData TSourceDataObject::DragData() const
{
    TDragData d;
    std::unique_ptr<TSourceEnumFormatEtc> e;
    EnumFormatEtc(DATADIR_GET, e);
    TFormatEtc f;
    while (e->Next(1, &f, nullptr) == DD_S_OK) {
        QByteArray block;
        if (GetData(f, block) != DD_S_OK)
            continue;
        if (f.Format == CF_UNICODETEXT)
            d.SetText(textdata);
        else if (f.Format != CF_TEXT)
            d.SetData(f.Format, block);
    }
    return d;
}

bool TEnumFormats::HasFormat(UINT ClipFormat) const
{
    if (ClipFormat == CF_UNICODETEXT)
        return FData.HasText();
    if (ClipFormat == CF_HDROP)
        return !FData.Files().isEmpty();
    if (ClipFormat == UrlFormat())
        return !FData.URL().isEmpty();
    return FData.HasFormat(ClipFormat);
}

bool TEnumFormats::HasRTF() const { return HasFormat(RichTextDragFormat()); }
bool TEnumFormats::HasURL() const { return HasFormat(UrlFormat()); }
bool TEnumFormats::HasGridCells() const { return HasFormat(GridCellsClipboardFormat()); }

QString TEnumFormats::RTF() const
{
    QByteArray rtf = FData.Data(RichTextDragFormat());
    const int zero = int(rtf.indexOf('\0'));
    if (zero >= 0)
        rtf.truncate(zero);
    return AnsiToString(rtf);
}

int TEnumFormats::Col() const { return HasCol() ? ColumnOfBytes(FData.Data(GridColumnDragFormat())) : -1; }

std::unique_ptr<TMemoryStream> TEnumFormats::Stream() const
{
    if (!HasGridCells())
        return nullptr;
    const QByteArray block = FData.Data(GridCellsClipboardFormat());
    // The stream's length, four zero bytes, the stream; a block shorter
    // than its length gives what it holds.
    const int length = std::max(0, ColumnOfBytes(block));
    auto s = std::make_unique<TMemoryStream>();
    s->SetBytes(block.mid(8, length));
    return s;
}

// ===========================================================================
// TLSGDropTarget

namespace {

// Whether the grid cells a drag carries can be read: the drag is told so
// while it hovers, not after the drop.
bool UsableCellStream(const TEnumFormats &e)
{
    const std::unique_ptr<TMemoryStream> s = e.Stream();
    if (!s || s->Size() == 0)
        return false;
    int cols = 0, rows = 0;
    int32_t id = 0;
    try {
        if (GridIOHooks().CheckBinStream)
            GridIOHooks().CheckBinStream(s.get(), cols, rows, id);
        else
            ReadGridStreamHeader(s.get(), cols, rows, id);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

void TLSGDropTarget::DragEnter(const TDragData &Data, int KeyState, const TPoint &, int &Effect)
{
    const TEnumFormats e(Data);
    FDropFormats = 0;
    // An empty text gives nothing to drop.
    if (e.HasText() && !e.Text().isEmpty())
        FDropFormats |= dfText;
    if (e.HasFile())
        FDropFormats |= dfFile;
    if (e.HasCol())
        FDropFormats |= dfCol;
    if (e.HasRTF())
        FDropFormats |= dfRTF;
    if (e.HasURL())
        FDropFormats |= dfURL;
    if (e.HasGridCells() && UsableCellStream(e))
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
    // A file or an address is taken as a copy from the start, so the source
    // hears no move on the way either.
    const bool copy = (KeyState & MK_CONTROL) || !(Allowed & DROPEFFECT_MOVE) || (FDropFormats & (dfFile | dfURL));
    const int e = copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    // Never an effect the source does not allow (a link-only source).
    return (Allowed & e) ? e : DROPEFFECT_NONE;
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
    const TEnumFormats e(Data);
    if (e.HasCol()) {
        if (DropCol(Point, e.Col()))
            Effect = effect;
        return;
    }
    bool stored = false;
    FStoredPart = false;
    if (FDropFormats & dfGridCells) {
        const std::unique_ptr<TMemoryStream> s = e.Stream();
        stored = DropStream(Point, s.get());
    } else if (e.HasRTF() && LSGDragFlag()) {
        stored = DropRTF(Point, e.RTF());
    } else if (FDropFormats & dfText) {
        stored = DropText(Point, e.Text());
    }
    // The source of a file or an address keeps it: never a move.
    bool copied = stored && FStoredPart;
    if (e.HasFile() && DropFiles(Point, e.Files()))
        stored = copied = true;
    if (e.HasURL() && DropURL(Point, e.URL()))
        stored = copied = true;
    if (!stored)
        return;
    Effect = copied && effect == DROPEFFECT_MOVE ? (FAllowed & DROPEFFECT_COPY ? DROPEFFECT_COPY : DROPEFFECT_NONE)
                                                  : effect;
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
    const TDragData d = TSourceDataObject(Text, RTF, -1, CellStream).DragData();
    const int r = DoDragDrop(Window, d, Source, AllowedEffects, Effect);
    if (Source && Source->NoAccept())
        return DRAGDROP_S_CANCEL;
    return r;
}

int BeginColumnDragDrop(TWinControl *Window, TLSGDropSource *Source, int Column, int AllowedEffects, int &Effect)
{
    TDragData d = TSourceDataObject(QString(), QString(), Column, nullptr).DragData();
    // The enumerator lists text for a column drag too, and receivers accept
    // the drag for it: the platform's drag carries the index as its text.
    d.SetText(QString::number(Column));
    const int r = DoDragDrop(Window, d, Source, AllowedEffects, Effect);
    if (Source && Source->NoAccept())
        return DRAGDROP_S_CANCEL;
    return r;
}
