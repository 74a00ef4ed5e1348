// The special editors of the string grid: the one control of each kind,
// opening it over a cell loaded with the cell's value (ActivateCellEditor),
// reading its value back into the cell when the edit ends
// (CloseSpecialEditor), the shared combo's item list and the combo's
// notifications. An editor closed without a change writes nothing, so a
// value the editor cannot show (a text no item equals, a date outside the
// picker's range, a number the spin editor cannot read) stays as it was.

#include "grid/editlink.h"
#include "grid/grideditors.h"
#include "grid/gridunit.h"
#include "grid/loomrichedit.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/dateutils.h"

using namespace lwgrid;

namespace {

// An integer as the runtime's Val reads it, the error position ignored.
int ValInt(const QString &S)
{
    int v = 0, code = 0;
    Val(S, v, code);
    return v;
}

double ValFloat(const QString &S)
{
    double v = 0;
    int code = 0;
    Val(S, v, code);
    return v;
}

template <class T> T *Made(TLoomStringGrid *g, T *&Field)
{
    if (!Field) {
        Field = new T(g);
        Field->SetVisible(false);
        Field->SetEnabled(false);
        Field->SetParent(g);
    }
    return Field;
}

} // namespace

// ===========================================================================
// The controls

TGridCombo *TLoomStringGrid::Combobox() { return Made(this, FEditCombo); }
TGridCheckBox *TLoomStringGrid::EditCheck() { return Made(this, FEditCheck); }
TGridEditBtn *TLoomStringGrid::BtnEdit() { return Made(this, FEditBtn); }
TGridUnitEditBtn *TLoomStringGrid::BtnUnitEdit() { return Made(this, FUnitEditBtn); }
TGridButton *TLoomStringGrid::Btn() { return Made(this, FGridButton); }

TGridSpin *TLoomStringGrid::SpinEdit()
{
    if (!FSpinEdit) {
        Made(this, FSpinEdit);
        FSpinEdit->SetBorderStyle(bsNone);
        FSpinEdit->SetIsWinXP(FIsWinXP);
    }
    return FSpinEdit;
}

TGridDatePicker *TLoomStringGrid::DateTimePicker()
{
    if (!FDateTimePicker) {
        Made(this, FDateTimePicker);
        FDateTimePicker->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        FDateTimePicker->OnDropDown = [this](TObject *) { DatePickerDropDown(); };
        FDateTimePicker->OnChange = [this](TObject *) {
            DatePickerChanged(FDateTimePicker->Kind() == dtkTime, FDateTimePicker->DateTime());
        };
    }
    return FDateTimePicker;
}

TGridDateTimePicker *TLoomStringGrid::DateAndTimePicker()
{
    if (!FDateAndTimePicker) {
        Made(this, FDateAndTimePicker);
        FDateAndTimePicker->SetAutoTab(true);
        FDateAndTimePicker->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        FDateAndTimePicker->OnTimeChange = [this](TObject *) { DateTimeChanged(FDateAndTimePicker->DateTime()); };
    }
    return FDateAndTimePicker;
}

void TLoomStringGrid::SetEditLink(TComponent *Value)
{
    if (FEditLink == Value)
        return;
    FEditLink = Value;
    if (Value)
        Value->FreeNotification(this);
}

// ===========================================================================
// The shared combo's items

void TLoomStringGrid::ClearComboString() { Combobox()->Items()->Clear(); }
void TLoomStringGrid::AddComboString(const QString &S) { Combobox()->Items()->Add(S); }
void TLoomStringGrid::AddComboStringObject(const QString &S, TObject *AObject)
{
    Combobox()->Items()->AddObject(S, AObject);
}

bool TLoomStringGrid::RemoveComboString(const QString &S)
{
    const int i = Combobox()->Items()->IndexOf(S);
    if (i < 0)
        return false;
    Combobox()->Items()->Delete(i);
    return true;
}

bool TLoomStringGrid::SetComboSelectionString(const QString &S)
{
    const int i = Combobox()->Items()->IndexOf(S);
    if (i < 0)
        return false;
    FComboIdx = i;
    return true;
}

void TLoomStringGrid::SetComboSelection(int Idx) { FComboIdx = Idx; }
int TLoomStringGrid::GetComboCount() { return Combobox()->Items()->Count(); }

QString TLoomStringGrid::EllipsClick(const QString &S)
{
    QString r = S;
    Fire(OnEllipsClick, this, RealCol(), Row(), r);
    return r;
}

void TLoomStringGrid::ComboNotification(int Code)
{
    if ((Code != CBN_SELCHANGE && Code != CBN_EDITCHANGE) || !FEditMode || !FEditCombo)
        return;
    const int i = FEditCombo->ItemIndex();
    const QString s = i >= 0 ? FEditCombo->Items()->Strings(i) : FEditCombo->Text();
    Fire(OnComboChange, this, RealCol(), Row(), i, s);
    Fire(OnComboObjectChange, this, RealCol(), Row(), i, s, i >= 0 ? FEditCombo->Items()->Objects(i) : nullptr);
}

// ===========================================================================
// Opening

void TLoomStringGrid::OpenEditorControl(TWinControl *Ctrl, const TRect &R, int W, int H, TColor Color,
                                        bool StartChar)
{
    FEditMode = true;
    if (Ctrl->HandleAllocated())
        Ctrl->RecreateWnd();
    Ctrl->SetBounds(R.Left, R.Top, W, H);
    Ctrl->SetVisible(true);
    Ctrl->SetEnabled(true);
    if (Color != clNone)
        Ctrl->SetColor(Color);
    if (Ctrl->CanFocus())
        Ctrl->SetFocus();
    if (StartChar && !FStartEditChar.isNull() && FStartEditChar.unicode() != 0)
        PostMessage(Ctrl->Handle(), WM_CHAR, WPARAM(FStartEditChar.unicode()), 0);
    EditCtrl = Ctrl;
}

void TLoomStringGrid::ActivateComboEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                          const QString &Text)
{
    TGridCombo *c = Combobox();
    FEditMode = true;
    c->SetDropDownCount(FControlLook->DropDownCount);
    GetEditorProp(RC, ARow, FEditLink);
    if (c->HandleAllocated())
        c->RecreateWnd();
    if (EditControl == edComboEdit) {
        c->SetBounds(R.Left, R.Top, 0, 0);
        c->SetEnabled(true);
        c->SetDroppedDown(false);
        c->SetStyle(csDropDown);
        SendMessage(c->Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(std::max(1, H - 6)));
        c->SetBounds(R.Left, R.Top, W, c->ItemHeight() * (c->DropDownCount() + 1) + H);
        c->SetText(Text);
        // The application's preferred item fills an empty cell only: typed
        // text stays what it is.
        if (FComboIdx != -1 && c->ItemIndex() < 0 && Text.isEmpty())
            c->SetItemIndex(FComboIdx);
        c->SetColor(Color);
        c->SetMaxLength(MaxComboLength);
    } else {
        c->SetBounds(R.Left, R.Top, 0, 0);
        c->SetDroppedDown(false);
        c->SetEnabled(true);
        c->SetStyle(csDropDownList);
        // A text none of the items equals stays in the cell until the user
        // picks an item; the application's preferred item is only shown.
        c->LoadListValue(Cells(RC, ARow), -1);
        if (c->ItemIndex() < 0)
            c->LoadListValue(Text, FComboIdx);
        c->SetBounds(R.Left, R.Top, W, c->ItemHeight() * (c->DropDownCount() + 1) + H);
        c->SetColor(Color);
    }
    c->SetVisible(true);
    const bool soft = FLook == glSoft || FLook == glRAZ || FLook == glXP || FLook == glListView ||
                      FLook == glVista || FLook == glWin7 || FLook == glOffice2007;
    c->SetFlat(soft);
    c->SetEtched(soft);
    if (FNavigation->AutoComboDropSize)
        c->SizeDropDownWidth();
    else if (c->DropWidth() > 0)
        SendMessage(c->Handle(), CB_SETDROPPEDWIDTH, WPARAM(c->DropWidth()), 0);
    if (c->CanFocus())
        c->SetFocus();
    c->SetDroppedDown(FMouseActions->DirectComboDrop || FControlLook->DropDownAlwaysVisible);
    if (FMouseActions->DirectEdit && FMouseActions->DirectComboDrop)
        SelectionChanged(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom);
    if (!FStartEditChar.isNull() && FStartEditChar.unicode() != 0)
        PostMessage(c->Handle(), WM_CHAR, WPARAM(FStartEditChar.unicode()), 0);
    EditCtrl = c;
}

void TLoomStringGrid::ActivateDateEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                         const QString &Text)
{
    FEditMode = true;
    if (EditControl == edDateTimeEdit) {
        TGridDateTimePicker *p = DateAndTimePicker();
        TDateTime d = 0;
        if (Text.isEmpty() || !TryStrToDateTime(Text, d))
            d = Now();
        FOriginalDateTime = d;
        p->SetDateTime(d);
        p->SetKind(dkDateTime);
        p->SetBorderStyle(bsNone);
        p->SetBounds(R.Left, R.Top, W, std::max(p->Height(), H));
        GetEditorProp(RC, ARow, FEditLink);
        p->SetEnabled(true);
        p->SetVisible(true);
        p->SetColor(Color);
        if (p->CanFocus())
            p->SetFocus();
        return; // the grid keeps no edit control for it
    }
    TGridDatePicker *p = DateTimePicker();
    p->ReCreate();
    if (EditControl == edTimeEdit) {
        TDateTime t = 0;
        if (Text.isEmpty() || !TryStrToTime(Text, t))
            t = Now();
        p->SetKind(dtkTime);
        p->SetTime(t);
        p->SetBounds(R.Left, R.Top, W, H);
        p->SetEnabled(true);
        p->SetVisible(true);
        p->SetColor(Color);
        GetEditorProp(RC, ARow, FEditLink);
        if (p->CanFocus())
            p->SetFocus();
        EditCtrl = p;
        return;
    }
    TDateTime d = Now();
    if (!Text.isEmpty()) {
        if (OnCustomStrToDate) {
            double v = Now();
            bool isDate = true;
            OnCustomStrToDate(this, Text, v, isDate);
            d = v;
        } else if (TryStrToDateTime(Text, d) || TryStrToDate(Text, d)) {
            // A date on a limit stays; one beyond moves to the limit.
            d = p->LimitDate(d);
        } else {
            d = Now();
        }
    }
    p->SetKind(dtkDate);
    p->SetDateMode(EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
    p->SetDateTime(d);
    GetEditorProp(RC, ARow, FEditLink);
    p->SetBounds(R.Left, R.Top, W, p->Height() != H ? H : p->Height());
    p->SetEnabled(true);
    p->SetVisible(true);
    p->SetColor(Color);
    if (p->CanFocus())
        p->SetFocus();
    if (FMouseActions->DirectDateDrop)
        p->Perform(WM_KEYDOWN, VK_F4, 0);
    if (!FStartEditChar.isNull() && FStartEditChar.unicode() != 0)
        PostMessage(p->Handle(), WM_CHAR, WPARAM(FStartEditChar.unicode()), 0);
    EditCtrl = p;
}

bool TLoomStringGrid::ActivateCustomEditor(int RC, int ARow, const TRect &R, TColor Color, const QString &Text)
{
    auto *link = dynamic_cast<TEditLink *>(FEditLink);
    if (!link)
        return false;
    link->SetGrid(this);
    link->SetEditCell(TPoint(RC, ARow));
    if (link->EditStyle == esPopup) {
        if (link->AutoPopupWidth)
            link->PopupWidth = R.Right - R.Left;
        if (!link->PopupForm()) {
            if (Application)
                if (TComponent *old = Application->FindComponent(QStringLiteral("gridform")))
                    delete old;
            auto *form = new TForm(Application);
            form->SetName(QStringLiteral("gridform"));
            link->SetPopupForm(form);
        }
        TForm *form = link->PopupForm();
        TPoint p(link->PopupLeft, link->PopupTop);
        if (p.X == -1 || p.Y == -1)
            p = ClientToScreen(TPoint(R.Left, R.Top));
        form->OnDeactivate = [link](TObject *Sender) { link->FormExit(Sender); };
        form->SetFormStyle(fsStayOnTop);
        form->SetBorderStyle(bsNone);
        form->SetBounds(p.X, p.Y, 0, 0);
        form->Show();
        form->SetBounds(p.X, p.Y, link->PopupWidth, link->PopupHeight);
        link->CreateEditor(form);
        link->SetRect(TRect(0, 0, link->PopupWidth, link->PopupHeight));
    } else {
        link->CreateEditor(this);
        link->SetRect(R);
    }
    link->SetVisible(true);
    link->SetCellProps(Color, Canvas()->Font());
    link->SetProperties();
    GetEditorProp(RC, ARow, link);
    link->SetEditorValue(Text);
    link->SetFocus(true);
    FEditActive = true;
    TWinControl *c = link->GetEditControl();
    if (c && !FStartEditChar.isNull() && FStartEditChar.unicode() != 0)
        PostMessage(c->Handle(), WM_CHAR, WPARAM(FStartEditChar.unicode()), 0);
    EditCtrl = c;
    return true;
}

void TLoomStringGrid::ActivateCellEditor(int ACol, int ARow)
{
    FEditing = true;
    FSpecialEditor = true;
    FEditActive = true;
    FEditLoadText = QString();

    TRect R = CellRect(ACol, ARow);
    if (BiDiMode() == bdRightToLeft)
        ++R.Left;
    const int W = R.Right - R.Left - 1;
    const int H = R.Bottom - R.Top - 1;
    const int RC = RealColIndex(ACol);
    TColor color = CanvasToCellLook(ACol, ARow, true);
    if (color == clNone)
        color = Color();
    EditCtrl = nullptr;
    if (EditControl != edCustom)
        FLastValidation = true;
    const QString text = GetEditText(ACol, ARow);

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
        TGridSpin *s = SpinEdit();
        FEditMode = true;
        s->ReCreate();
        FNoEditChange = true;
        switch (EditControl) {
        case edSpinEdit:
            s->SetSpinType(sptNormal);
            s->SetValue(ValInt(text));
            break;
        case edFloatSpinEdit: {
            s->SetSpinType(sptFloat);
            QString t = text;
            t.replace(FormatSettings.DecimalSeparator, u'.');
            s->SetFloatValue(ValFloat(t));
            break;
        }
        case edTimeSpinEdit:
            s->SetSpinType(sptTime);
            s->SetText(text);
            break;
        default: {
            TDateTime d = 0;
            if (text.isEmpty() || !TryStrToDate(text, d))
                d = Now();
            s->SetSpinType(sptDate);
            s->SetDateValue(d);
            break;
        }
        }
        FNoEditChange = false;
        s->SetExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator);
        OpenEditorControl(s, R, W, H, color, true);
        GetEditorProp(RC, ARow, FEditLink);
        // The press that opened the editor hit a spin button: it steps once.
        if (EditControl == edSpinEdit && FSpinUpClick)
            s->UpClick(s);
        else if (EditControl == edSpinEdit && FSpinDnClick)
            s->DownClick(s);
        FSpinUpClick = FSpinDnClick = false;
        break;
    }
    case edComboEdit:
    case edComboList:
        ActivateComboEditor(RC, ARow, R, W, H, color, text);
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn: {
        TGridEditBtn *e = BtnEdit();
        e->ReCreate();
        FNoEditChange = true;
        e->SetEditMask(EditControl == edMaskEditBtn ? GetEditMask(ACol, ARow) : QString());
        e->SetMaxLength(GetEditLimit());
        e->SetText(text);
        FNoEditChange = false;
        OpenEditorControl(e, R, W, H, color, true);
        e->SetHeight(H);
        break;
    }
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: {
        TGridUnitEditBtn *e = BtnUnitEdit();
        e->ReCreate();
        FNoEditChange = true;
        e->SetMaxLength(GetEditLimit());
        e->SetUnitID(QString());
        e->SetText(QString());
        e->SetTextAndUnit(text);
        FNoEditChange = false;
        GetEditorProp(RC, ARow, FEditLink);
        OpenEditorControl(e, R, W, H, color, true);
        e->SetHeight(H);
        break;
    }
    case edCheckBox: {
        TGridCheckBox *c = EditCheck();
        c->ReCreate();
        c->ClicksDisabled++;
        c->SetCaption(text);
        c->SetChecked(false);
        c->ClicksDisabled--;
        OpenEditorControl(c, R, W, H, color, false);
        EditCtrl = nullptr;
        break;
    }
    case edButton: {
        TGridButton *b = Btn();
        b->ReCreate();
        b->SetCaption(text);
        OpenEditorControl(b, TRect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), W + 2, H + 2, clNone, false);
        break;
    }
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
    case edDateTimeEdit:
        if (DatePickersAvailable())
            ActivateDateEditor(RC, ARow, R, W, H, color, text);
        break;
    case edRichEdit:
        ActivateRichEditor(RC, ARow, R, W, H, color);
        break;
    case edCustom:
        // Without a link nothing opens; the next hide ends the edit.
        ActivateCustomEditor(RC, ARow, R, color, text);
        break;
    default:
        break;
    }
    if (FDateTimePicker && EditCtrl == FDateTimePicker)
        FDateTimePicker->OpenValue = FDateTimePicker->DateTime();
    FSpecialLoadText = SpecialEditorText();
    FStartEditChar = QChar();
    FNoEditChange = false;
}

// ===========================================================================
// Closing

QString TLoomStringGrid::SpecialEditorText()
{
    switch (EditControl) {
    case edSpinEdit: case edFloatSpinEdit: case edTimeSpinEdit: case edDateSpinEdit:
        return FSpinEdit ? FSpinEdit->Text() : QString();
    case edComboEdit: case edComboList:
        return FEditCombo ? FEditCombo->EditValue() : QString();
    case edEditBtn: case edNumericEditBtn: case edFloatEditBtn: case edMaskEditBtn:
        return FEditBtn ? FEditBtn->Text() : QString();
    case edUnitEditBtn: case edNumericUnitEditBtn: case edFloatUnitEditBtn:
        return FUnitEditBtn ? FUnitEditBtn->TextAndUnit() : QString();
    case edDateEdit: case edDateEditUpDown:
        return FDateTimePicker ? (FDateTimePicker->Checked() ? FDateTimePicker->Text() : QString()) : QString();
    case edTimeEdit:
        return FDateTimePicker ? FDateTimePicker->Text() : QString();
    case edDateTimeEdit:
        if (!FDateAndTimePicker)
            return QString();
        return FDateAndTimePicker->Checked()
                   ? FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat,
                                    FDateAndTimePicker->DateTime())
                   : QString();
    case edCustom:
        if (auto *link = dynamic_cast<TEditLink *>(FEditLink))
            return link->GetEditorValue();
        return QString();
    case edRichEdit:
        return FInplaceRichEdit ? RichToString(FInplaceRichEdit) : QString();
    default:
        return QString();
    }
}

void TLoomStringGrid::CloseSpecialEditor(int ACol, int ARow)
{
    if (ComponentState() & csDestroying)
        return;
    FSpecialEditor = false;
    FBlockKill = true;
    const int RC = RealColIndex(ACol);
    FStartEditChar = QChar();
    // Only an open edit writes, and only what the user changed.
    const bool open = FEditActive;
    const QString value = SpecialEditorText();
    const bool write = open && value != FSpecialLoadText;
    auto close = [&](TWinControl *c) {
        if (!c)
            return;
        c->SetEnabled(false);
        c->SetVisible(false);
        FEditMode = false;
    };

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
        if (write) {
            if (FSpinEdit->AllowEmptyValue() && FSpinEdit->Text().trimmed().isEmpty())
                SetCells(RC, ARow, QString());
            else if (EditControl == edSpinEdit)
                SetInts(RC, ARow, FSpinEdit->Value());
            else if (EditControl == edFloatSpinEdit)
                SetFloats(RC, ARow, FSpinEdit->FloatValue());
            else if (EditControl == edTimeSpinEdit)
                StoreEditorText(RC, ARow, FSpinEdit->Text());
            else
                SetDates(RC, ARow, FSpinEdit->DateValue());
        }
        if (open)
            close(FSpinEdit);
        break;
    case edComboEdit:
    case edComboList:
        if (open && FEditMode && FEditCombo) {
            FEditCombo->SetDroppedDown(false);
            if (write)
                StoreEditorText(RC, ARow, value);
            close(FEditCombo);
        }
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
        if (open && FEditMode && FEditBtn) {
            if (write)
                StoreEditorText(RC, ARow, value);
            close(FEditBtn);
        }
        break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FUnitEditBtn);
        break;
    case edCheckBox:
        if (open)
            close(FEditCheck);
        break;
    case edButton:
        if (open)
            close(FGridButton);
        break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open) {
            if (FDateTimePicker && FDateTimePicker->DroppedDown())
                FDateTimePicker->CloseUp(false);
            close(FDateTimePicker);
        }
        break;
    case edDateTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FDateAndTimePicker);
        break;
    case edRichEdit:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FInplaceRichEdit);
        break;
    case edCustom:
        if (FControlLook->DropDownAlwaysVisible) {
            TEditorType e = EditControl;
            GetCellEditorEx(RC, ARow, e);
        }
        if (auto *link = dynamic_cast<TEditLink *>(FEditLink); link && open) {
            if (write)
                StoreEditorText(RC, ARow, value);
            link->RestoreWinProc();
            FEditMode = false;
        }
        break;
    default:
        break;
    }
    if (EditControl != edNormal && FEditActive)
        EditingDone(RC, ARow);
    FBlockKill = false;
    FEditActive = false;
    EditCtrl = nullptr;
}
