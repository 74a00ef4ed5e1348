#include "dropdown/gridcelleditors.h"

#include "dropdown/dropdownform.h"
#include "grid/cellgraphics.h"
#include "grid/stringgrid.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/edits.h"

// ===========================================================================
// What every member shares

template <class Base>
TGridDropDownMember<Base>::TGridDropDownMember(TLoomStringGrid *Grid) : Base(Grid), FGrid(Grid)
{
    // The focus comes back from the pop-up to the editor.
    this->SetTabStop(true);
}

template <class Base>
void TGridDropDownMember<Base>::TakeLooks(THeaderAppearance *Header, TFooterAppearance *Footer, TRAZStyle Style)
{
    this->SetDropDownFooter(Footer);
    this->SetDropDownHeader(Header);
    this->SetComponentStyle(Style);
    TLoomStringGrid *g = FGrid;
    this->OnDropDownHeaderButtonClick = [g](TObject *, int Index) { g->DropDownHeaderButtonClick(Index); };
    this->OnDropDownFooterButtonClick = [g](TObject *, int Index) { g->DropDownFooterButtonClick(Index); };
    this->SetBorderStyle(bsNone);
}

template <class Base>
void TGridDropDownMember<Base>::Load(int, int, const QString &Text)
{
    this->SetText(Text);
}

template <class Base>
void TGridDropDownMember<Base>::CloseDropDown()
{
    if (this->DroppedDown())
        this->HideDropDown(false);
}

template <class Base>
void TGridDropDownMember<Base>::Store(int RC, int ARow)
{
    FGrid->StoreEditorText(RC, ARow, Value());
}

template <class Base>
void TGridDropDownMember<Base>::Restore()
{
    this->SetText(FGrid->CurrentCell());
}

template <class Base>
TGridEditorKeys TGridDropDownMember<Base>::EditorKeys() const
{
    TGridEditorKeys k;
    k.Ends = gk::Enter | gk::Tab | gk::Escape | gk::Page | gk::End | gk::UpDown;
    k.Validates = gk::Enter | gk::Tab | gk::UpDown;
    k.Claims = ClaimedKeys();
    k.Tab = TGridTabRule::WantedOrKept;
    k.ClaimTab = TGridTabRule::Wanted;
    k.OnEnter = k.OnOther = TGridEditEnd::DoneReopen;
    k.OnEscape = TGridEditEnd::Hide;
    k.AltDownOwn = true;
    return k;
}

template <class Base>
bool TGridDropDownMember<Base>::KeyLeft(WORD &Key, TShiftState)
{
    // Up and Down step the open list, not the grid.
    if ((Key == VK_UP || Key == VK_DOWN) && this->DroppedDown()) {
        Key = 0;
        return false;
    }
    return true;
}

template <class Base>
void TGridDropDownMember<Base>::Settled(bool Accepted, uint16_t What)
{
    if (Accepted)
        return;
    this->SetText(TGridEditorCommon::NewCellText(FGrid));
    this->SelectAll();
    this->Invalidate();
    if (What == gk::Tab)
        this->SetSelStart(this->Text().size());
}

template <class Base>
void TGridDropDownMember<Base>::Revert()
{
    if (this->DroppedDown())
        this->HideDropDown(true);
    Restore();
}

template <class Base>
bool TGridDropDownMember<Base>::EndingStep(WORD &Key, TShiftState Shift)
{
    if (this->DroppedDown()) {
        FGrid->HideInplaceEdit();
        if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) {
            Key = 0;
            return true;
        }
    } else if (Key == VK_END) {
        Base::KeyDown(Key, Shift);
        return true;
    }
    return false;
}

template <class Base>
void TGridDropDownMember<Base>::KeyDown(WORD &Key, TShiftState Shift)
{
    Forced = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (!TGridEditorCommon::KeyDown(FGrid, *this, Key, Shift))
        Base::KeyDown(Key, Shift);
}

template <class Base>
void TGridDropDownMember<Base>::KeyPress(TKeyChar &Key)
{
    if (FGrid->OnKeyPress)
        FGrid->OnKeyPress(this, Key);
    if (Key == 27 || Key == 13 || Key == 9) {
        Key = 0;
        return;
    }
    // A key the control takes is the user's value, also where it leaves
    // the value the control read from the cell.
    Base::KeyPress(Key);
    if (Key != 0)
        TGridEditorCommon::NoteUserAction(FGrid);
}

template <class Base>
void TGridDropDownMember<Base>::DoEnter()
{
    Base::DoEnter();
    if (CaretAtClick())
        TGridEditorCommon::CaretAtClick(FGrid, this);
}

template <class Base>
void TGridDropDownMember<Base>::DoExit()
{
    // The focus going into the member's own pop-up does not end the edit.
    if (!this->DroppedDown() && !(this->DropDownForm() && this->DropDownForm()->Visible()))
        TGridEditorCommon::Exit(FGrid);
    Base::DoExit();
}

template <class Base>
void TGridDropDownMember<Base>::Change()
{
    Base::Change();
    if (this->Visible() && this->Enabled())
        TGridEditorCommon::FireEditChange(FGrid, this->Text());
}

template <class Base>
void TGridDropDownMember<Base>::WndProc(TMessage &Message)
{
    if (TGridEditorCommon::Claims(FGrid, *this, Message))
        return;
    Base::WndProc(Message);
}

template class TGridDropDownMember<TLoomTrackBarDropDown>;
template class TGridDropDownMember<TLoomMemoDropDown>;
template class TGridDropDownMember<TLoomCalculatorDropdown>;
template class TGridDropDownMember<TLoomTimePickerDropDown>;
template class TGridDropDownMember<TLoomDetailDropDown>;
template class TGridDropDownMember<TLoomMultiColumnDropDown>;
template class TGridDropDownMember<TCustomLoomGridDropDown>;
template class TGridDropDownMember<TLoomColorPickerDropDown>;
template class TGridDropDownMember<TLoomImagePickerDropDown>;

// ===========================================================================
// The members

namespace {

int ValInteger(const QString &S)
{
    int v = 0, code = 0;
    Val(S, v, code);
    return v;
}

TCellType GraphicKind(TLoomStringGrid *G, int RC, int ARow)
{
    const TCellGraphic *g = G->GetCellGraphic(G->DisplColIndex(RC), ARow);
    return g ? g->CellType : ctNone;
}

} // namespace

void TGridTrackbarDropDown::Load(int, int, const QString &Text)
{
    // The cell is typed into like the other drop-downs.
    SetEditorEnabled(true);
    SetPosition(ValInteger(Text));
}

TGridMemoDropDown::TGridMemoDropDown(TLoomStringGrid *Grid) : TGridDropDownMember(Grid)
{
    OnMemoChange = [this](TObject *) {
        if (Visible())
            FGrid->MemoDropDownChange(Value());
    };
}

QString TGridMemoDropDown::Value()
{
    // The lines as one text, without the break after the last.
    QString s = MemoText()->Text();
    if (s.endsWith(QStringLiteral("\r\n")))
        s.chop(2);
    else if (s.endsWith(u'\n'))
        s.chop(1);
    return s;
}

void TGridMemoDropDown::Loaded()
{
    SetSelStart(0);
    SetSelLength(0);
}

void TGridMemoDropDown::Store(int RC, int ARow)
{
    FGrid->StoreEditorText(RC, ARow, Value());
}

void TGridCalculatorDropDown::BeforeValidate(uint16_t What)
{
    if (What == gk::Enter)
        CalcResult();
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TLoomStringGrid *Grid) : TGridDropDownMember(Grid)
{
    SetFocusDraw(false);
}

void TGridTimepickerDropDown::Load(int, int, const QString &Text)
{
    // An empty or unreadable cell opens as 0, not as the cell edited before
    // (the time is written even where it equals the last one).
    TDateTime v = 0;
    if (!ReadTimeText(Text, v) && !ReadTypedTime(Text, v))
        v = 0;
    SetTime(v + 1);
    SetTime(v);
    TDateTime typed = 0;
    if (ReadTypedTime(Text, typed))
        SetText(Text);
    SetEditorEnabled(true);
}

QString TGridTimepickerDropDown::Value()
{
    // What was typed is stored only as a time of day.
    FixTypedTime();
    return Text();
}

void TGridDetailPickerDropDown::Load(int, int, const QString &Text)
{
    SetText(Text);
    SetEditorEnabled(true);
}

void TGridDetailPickerDropDown::Loaded()
{
    const int i = Items()->IndexOf(Text());
    if (i >= 0)
        SetItemIndex(i);
}

void TGridGridDropDown::Load(int, int, const QString &Text)
{
    SetEditorEnabled(true);
    BeginUpdate();
    EndUpdate();
    SetItemIndex(Text.isEmpty() ? 0 : GetItemIndex(Text));
    SetText(Text);
}

void TGridLoomGridDropDown::Load(int, int, const QString &Text)
{
    SetEditorEnabled(true);
    if (Grid())
        Grid()->FixedRowAlways = true;
    BeginUpdate();
    EndUpdate();
    if (UseItems) {
        QString full;
        int found = -1;
        for (int i = 0; i < Items()->Count() && found < 0; ++i)
            if (Items()->Items(i)->TextOf(LookupColumn) == Text)
                found = i;
        SetItemIndex(Text.isEmpty() ? 0 : found);
    }
    SetText(Text);
}

TGridColorDropDown::TGridColorDropDown(TLoomStringGrid *Grid) : TGridDropDownMember(Grid)
{
    AddDefaultColors();
    OnSelect = [this](TObject *) {
        if (Visible())
            FGrid->ColorSelectedInEditor(SelectedColor(), SelectedColorText());
    };
}

void TGridColorDropDown::Load(int RC, int ARow, const QString &)
{
    FLoaded = GraphicKind(FGrid, RC, ARow) == ctShape ? FGrid->GetShapeColor(RC, ARow) : FGrid->Colors(RC, ARow);
    SetSelectedColor(FLoaded);
}

void TGridColorDropDown::Store(int RC, int ARow)
{
    TColor c = SelectedColor();
    QString s = SelectedColorText();
    if (FGrid->OnColorSelect)
        FGrid->OnColorSelect(FGrid, RC, ARow, c, s);
    FGrid->StoreEditorText(RC, ARow, s);
    if (GraphicKind(FGrid, RC, ARow) == ctShape)
        FGrid->SetShapeColor(RC, ARow, c);
    else
        FGrid->SetColors(RC, ARow, c);
}

TGridImageDropDown::TGridImageDropDown(TLoomStringGrid *Grid) : TGridDropDownMember(Grid)
{
    OnSelect = [this](TObject *) {
        if (Visible())
            FGrid->ImageSelectedInEditor(ImageIndex());
    };
}

void TGridImageDropDown::Load(int RC, int ARow, const QString &)
{
    const TCellType kind = GraphicKind(FGrid, RC, ARow);
    if (kind == ctImageList || kind == ctDataImage) {
        SetImages(FGrid->GridImages);
        if (Items()->Count() == 0)
            AddImagesFromImageList();
        int idx = -1;
        if (kind == ctImageList)
            FGrid->GetImageIdx(RC, ARow, idx);
        else
            idx = FGrid->Ints(RC, ARow);
        SetImageIndex(idx);
    }
    FLoaded = ItemIndex();
    SetText(ItemIndex() >= 0 ? Items()->Items(ItemIndex())->Caption() : QString());
}

void TGridImageDropDown::Store(int RC, int ARow)
{
    int i = ImageIndex();
    if (FGrid->OnImageSelect)
        FGrid->OnImageSelect(FGrid, RC, ARow, i);
    const TCellType kind = GraphicKind(FGrid, RC, ARow);
    if (kind == ctImageList)
        FGrid->SetImageIdx(RC, ARow, i);
    else if (kind == ctDataImage)
        FGrid->StoreEditorText(RC, ARow, QString::number(i));
}


// ===========================================================================

void InstallGridDropDownEditors()
{
    GridDropDownEditorFactory() = [](TLoomStringGrid *Grid, TEditorType Kind) -> TGridDropDownEditor * {
        switch (Kind) {
        case edTrackbarDropDown: return new TGridTrackbarDropDown(Grid);
        case edMemoDropDown: return new TGridMemoDropDown(Grid);
        case edCalculatorDropDown: return new TGridCalculatorDropDown(Grid);
        case edTimePickerDropDown: return new TGridTimepickerDropDown(Grid);
        case edDetailDropDown: return new TGridDetailPickerDropDown(Grid);
        case edGridDropDown: return new TGridGridDropDown(Grid);
        case edColorPickerDropDown: return new TGridColorDropDown(Grid);
        case edImagePickerDropDown: return new TGridImageDropDown(Grid);
        case edLoomGridDropDown: return new TGridLoomGridDropDown(Grid);
        default: return nullptr;
        }
    };
}
