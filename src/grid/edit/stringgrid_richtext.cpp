// Rich-text cells: the grid's two rich edits, the conversions between a
// cell's RTF bytes and a rich edit, the plain text of a rich cell, and the
// in-place rich editor of edRichEdit cells.

#include "grid/gridunit.h"
#include "grid/loomrichedit.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/streams.h"
#include "grid/edit/editsession_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// Loads the low byte of each character of Text; an empty text clears.
void LoadRichBytes(TCustomRichEdit *E, const QString &Text)
{
    if (Text.isEmpty()) {
        E->Clear();
        return;
    }
    QByteArray bytes;
    bytes.reserve(Text.size());
    for (QChar c : Text)
        bytes += char(c.unicode() & 0xFF);
    TMemoryStream ms;
    ms.WriteBuffer(bytes);
    ms.SetPosition(0);
    E->LoadFromStream(&ms);
}

} // namespace

TLoomRichEdit *TLoomStringGrid::RichEdit()
{
    if (!d->FRichEdit) {
        d->FRichEdit = new TLoomRichEdit(this);
        d->FRichEdit->SetVisible(false);
        d->FRichEdit->SetBorderStyle(bsNone);
        d->FRichEdit->SetBounds(0, 0, 0, 0);
        d->FRichEdit->SetParent(this);
        SetTransparentExStyle(d->FRichEdit);
    }
    return d->FRichEdit;
}

TLoomRichEdit *TLoomStringGrid::InplaceRichEdit()
{
    if (!d->FSession->InplaceRichEdit()) {
        auto *e = new TLoomRichEdit(this);
        e->SetVisible(false);
        e->SetEnabled(false);
        e->SetParent(this);
        e->OnSelectionChange = [this](TObject *) { Fire(OnRichEditSelectionChange, this); };
        d->FSession->AdoptInplaceRichEdit(e);
    }
    return d->FSession->InplaceRichEdit();
}

void TLoomStringGrid::CellToRich(int ACol, int ARow, TCustomRichEdit *ARichEdit)
{
    if (!ARichEdit)
        return;
    LoadRichBytes(ARichEdit, Cells(ACol, ARow));
}

void TLoomStringGrid::RichToCell(int ACol, int ARow, TCustomRichEdit *ARichEdit)
{
    SetCells(ACol, ARow, RichToString(ARichEdit));
}

QString TLoomStringGrid::RichToString(TCustomRichEdit *ARichEdit)
{
    if (!ARichEdit || (ComponentState() & csDestroying))
        return QString();
    TMemoryStream ms;
    ARichEdit->SaveToStream(&ms);
    const QByteArray &b = ms.Bytes();
    QString s(b.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        s[i] = QChar(char16_t(static_cast<unsigned char>(b[i])));
    return s;
}

QString TLoomStringGrid::RichCellPlainText(const QString &Text)
{
    TLoomRichEdit *e = RichEdit();
    LoadRichBytes(e, Text);
    return e->Text();
}

void TLoomStringGrid::Private::ActivateRichEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color)
{
    TLoomRichEdit *e = q->InplaceRichEdit();
    e->ReCreate();
    e->BeginLock();
    {
        TGridEditSession::TLoading loading(FSession.get());
        q->CellToRich(RC, ARow, e);
    }
    e->SetBorderStyle(bsNone);
    e->SetHideSelection(false);
    OpenEditorControl(e, R, W, H, Color, true);
    TRect text(2, 2, R.Right - R.Left - 2, R.Bottom - R.Top - 2);
    e->Perform(EM_SETRECT, 0, LPARAM(&text));
    if (FNavigation->EditSelectAll)
        e->SelectAll();
    q->GetEditorProp(RC, ARow, FSession->EditLink());
    e->EndLock();
}
