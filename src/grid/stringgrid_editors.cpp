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
#include "grid/input/pointer_p.h"
#include "grid/edit/editsession_p.h"

#include <algorithm>
#include <limits>

using namespace lwgrid;

namespace {

// An integer as the runtime's Val reads it, the error position ignored; a
// number beyond the int range reads as the range's end (Val alone would stop
// before the digit that overflows and keep the first ones).
int ValInt(const QString &S)
{
    int64_t v = 0;
    int code = 0;
    Val(S, v, code);
    if (code > 0 && code <= S.size() && S[code - 1].isDigit())
        v = S.trimmed().startsWith(u'-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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

TGridEditSession *TLoomStringGrid::EditSession() const { return FSession.get(); }

TGridCombo *TLoomStringGrid::Combobox() { return Made(this, FSession->FEditCombo); }
TGridCheckBox *TLoomStringGrid::EditCheck() { return Made(this, FSession->FEditCheck); }
TGridEditBtn *TLoomStringGrid::BtnEdit() { return Made(this, FSession->FEditBtn); }
TGridUnitEditBtn *TLoomStringGrid::BtnUnitEdit() { return Made(this, FSession->FUnitEditBtn); }
TGridButton *TLoomStringGrid::Btn() { return Made(this, FSession->FGridButton); }

TGridSpin *TLoomStringGrid::SpinEdit()
{
    if (!FSession->FSpinEdit) {
        Made(this, FSession->FSpinEdit);
        FSession->FSpinEdit->SetBorderStyle(bsNone);
        FSession->FSpinEdit->SetIsWinXP(FIsWinXP);
    }
    return FSession->FSpinEdit;
}

TGridDatePicker *TLoomStringGrid::DateTimePicker()
{
    if (!FSession->FDateTimePicker) {
        Made(this, FSession->FDateTimePicker);
        FSession->FDateTimePicker->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        FSession->FDateTimePicker->OnDropDown = [this](TObject *) { DatePickerDropDown(); };
        // A day picked in the calendar is the user's value, also the one
        // the editor showed.
        FSession->FDateTimePicker->OnUserInput = [this](TObject *) { FSession->NoteUserAction(); };
        FSession->FDateTimePicker->OnChange = [this](TObject *) {
            DatePickerChanged(FSession->FDateTimePicker->Kind() == dtkTime, FSession->FDateTimePicker->DateTime());
        };
    }
    return FSession->FDateTimePicker;
}

TGridDateTimePicker *TLoomStringGrid::DateAndTimePicker()
{
    if (!FSession->FDateAndTimePicker) {
        Made(this, FSession->FDateAndTimePicker);
        FSession->FDateAndTimePicker->SetAutoTab(true);
        FSession->FDateAndTimePicker->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        // A day picked in the calendar is the user's value, also the one
        // the editor showed.
        FSession->FDateAndTimePicker->OnUserInput = [this](TObject *) { FSession->NoteUserAction(); };
        FSession->FDateAndTimePicker->OnTimeChange = [this](TObject *) { DateTimeChanged(FSession->FDateAndTimePicker->DateTime()); };
    }
    return FSession->FDateAndTimePicker;
}

TGridDropDownEditorFactory &GridDropDownEditorFactory()
{
    static TGridDropDownEditorFactory factory;
    return factory;
}

bool IsDropDownEditorKind(TEditorType Kind)
{
    return Kind >= edTrackbarDropDown && Kind <= edLoomGridDropDown && Kind != edValidChars;
}

TGridDropDownEditor *TLoomStringGrid::DropDownEditor(TEditorType Kind)
{
    auto &editors = FSession->FDropDownEditors;
    if (auto it = editors.find(Kind); it != editors.end())
        return it->second;
    if (!GridDropDownEditorFactory() || !IsDropDownEditorKind(Kind))
        return nullptr;
    TGridDropDownEditor *e = GridDropDownEditorFactory()(this, Kind);
    if (e) {
        TWinControl *c = e->Control();
        c->SetVisible(false);
        c->SetEnabled(false);
        c->SetParent(this);
    }
    editors[Kind] = e;
    return e;
}

void TLoomStringGrid::ActivateDropDownEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                             const QString &Text)
{
    TGridDropDownEditor *e = DropDownEditor(EditControl);
    if (!e)
        return;
    TWinControl *c = e->Control();
    FSession->FEditMode = true;
    e->TakeLooks(FControlLook->DropDownHeader(), FControlLook->DropDownFooter(), FStyle);
    GetEditorProp(RC, ARow, FSession->FEditLink);
    c->SetBounds(R.Left, R.Top, 0, 0);
    c->SetEnabled(true);
    c->SetBounds(R.Left, R.Top, W, H);
    e->Load(RC, ARow, Text);
    if (Color != clNone)
        c->SetColor(Color);
    c->SetVisible(true);
    if (c->CanFocus())
        c->SetFocus();
    if (!FSession->FStartEditChar.isNull() && FSession->FStartEditChar.unicode() != 0)
        PostMessage(c->Handle(), WM_CHAR, WPARAM(FSession->FStartEditChar.unicode()), 0);
    if (FMouseActions->DirectComboDrop)
        e->OpenDropDown();
    e->Loaded();
    EditCtrl = c;
}

void TLoomStringGrid::SetEditLink(TComponent *Value)
{
    if (FSession->FEditLink == Value)
        return;
    FSession->FEditLink = Value;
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
    FSession->FComboIdx = i;
    return true;
}

void TLoomStringGrid::SetComboSelection(int Idx) { FSession->FComboIdx = Idx; }
int TLoomStringGrid::GetComboCount() { return Combobox()->Items()->Count(); }

QString TLoomStringGrid::EllipsClick(const QString &S)
{
    QString r = S;
    Fire(OnEllipsClick, this, RealCol(), Row(), r);
    return r;
}

void TLoomStringGrid::ComboNotification(int Code)
{
    if ((Code != CBN_SELCHANGE && Code != CBN_EDITCHANGE) || !FSession->FEditMode || !FSession->FEditCombo)
        return;
    const int i = FSession->FEditCombo->ItemIndex();
    const QString s = i >= 0 ? FSession->FEditCombo->Items()->Strings(i) : FSession->FEditCombo->Text();
    Fire(OnComboChange, this, RealCol(), Row(), i, s);
    Fire(OnComboObjectChange, this, RealCol(), Row(), i, s, i >= 0 ? FSession->FEditCombo->Items()->Objects(i) : nullptr);
}

// ===========================================================================
// Opening

void TLoomStringGrid::OpenEditorControl(TWinControl *Ctrl, const TRect &R, int W, int H, TColor Color,
                                        bool StartChar)
{
    FSession->FEditMode = true;
    if (Ctrl->HandleAllocated())
        Ctrl->RecreateWnd();
    Ctrl->SetBounds(R.Left, R.Top, W, H);
    Ctrl->SetVisible(true);
    Ctrl->SetEnabled(true);
    if (Color != clNone)
        Ctrl->SetColor(Color);
    if (Ctrl->CanFocus())
        Ctrl->SetFocus();
    if (StartChar && !FSession->FStartEditChar.isNull() && FSession->FStartEditChar.unicode() != 0)
        PostMessage(Ctrl->Handle(), WM_CHAR, WPARAM(FSession->FStartEditChar.unicode()), 0);
    EditCtrl = Ctrl;
}

void TLoomStringGrid::ActivateComboEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                          const QString &Text)
{
    TGridCombo *c = Combobox();
    FSession->FEditMode = true;
    c->SetDropDownCount(FControlLook->DropDownCount);
    GetEditorProp(RC, ARow, FSession->FEditLink);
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
        if (FSession->FComboIdx != -1 && c->ItemIndex() < 0 && Text.isEmpty())
            c->SetItemIndex(FSession->FComboIdx);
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
            c->LoadListValue(Text, FSession->FComboIdx);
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
    if (!FSession->FStartEditChar.isNull() && FSession->FStartEditChar.unicode() != 0)
        PostMessage(c->Handle(), WM_CHAR, WPARAM(FSession->FStartEditChar.unicode()), 0);
    EditCtrl = c;
}

void TLoomStringGrid::ActivateDateEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                         const QString &Text)
{
    FSession->FEditMode = true;
    if (EditControl == edDateTimeEdit) {
        TGridDateTimePicker *p = DateAndTimePicker();
        TDateTime d = 0;
        if (Text.isEmpty() || !TryStrToDateTime(Text, d))
            d = Now();
        FSession->FOriginalDateTime = d;
        p->SetDateTime(d);
        p->SetKind(dkDateTime);
        p->SetBorderStyle(bsNone);
        p->SetBounds(R.Left, R.Top, W, std::max(p->Height(), H));
        GetEditorProp(RC, ARow, FSession->FEditLink);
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
        GetEditorProp(RC, ARow, FSession->FEditLink);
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
    GetEditorProp(RC, ARow, FSession->FEditLink);
    p->SetBounds(R.Left, R.Top, W, p->Height() != H ? H : p->Height());
    p->SetEnabled(true);
    p->SetVisible(true);
    p->SetColor(Color);
    if (p->CanFocus())
        p->SetFocus();
    if (FMouseActions->DirectDateDrop)
        p->Perform(WM_KEYDOWN, VK_F4, 0);
    if (!FSession->FStartEditChar.isNull() && FSession->FStartEditChar.unicode() != 0)
        PostMessage(p->Handle(), WM_CHAR, WPARAM(FSession->FStartEditChar.unicode()), 0);
    EditCtrl = p;
}

bool TLoomStringGrid::ActivateCustomEditor(int RC, int ARow, const TRect &R, TColor Color, const QString &Text)
{
    auto *link = dynamic_cast<TEditLink *>(FSession->FEditLink);
    if (!link)
        return false;
    link->SetGrid(this);
    link->SetEditCell(TPoint(RC, ARow));
    if (link->EditStyle == esPopup) {
        if (link->AutoPopupWidth)
            link->PopupWidth = R.Right - R.Left;
        if (!link->PopupForm()) {
            // Each link owns its own pop-up form: another link's form may be
            // open or about to be used again, so it is never freed from here.
            auto *form = new TForm(link);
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
        // Shown once at its final place and size: a window shown small and
        // sized afterwards reaches a window manager as two requests.
        form->SetBounds(p.X, p.Y, link->PopupWidth, link->PopupHeight);
        form->Show();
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
    FSession->FEditActive = true;
    TWinControl *c = link->GetEditControl();
    if (c && !FSession->FStartEditChar.isNull() && FSession->FStartEditChar.unicode() != 0)
        PostMessage(c->Handle(), WM_CHAR, WPARAM(FSession->FStartEditChar.unicode()), 0);
    EditCtrl = c;
    return true;
}

void TLoomStringGrid::ActivateCellEditor(int ACol, int ARow)
{
    FSession->FEditing = true;
    FSession->FSpecialEditor = true;
    FSession->FEditActive = true;
    FSession->FEditLoadText = QString();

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
        FSession->FLastValidation = true;
    const QString text = GetEditText(ACol, ARow);

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
        TGridSpin *s = SpinEdit();
        FSession->FEditMode = true;
        s->ReCreate();
        FSession->FNoEditChange = true;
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
        FSession->FNoEditChange = false;
        s->SetExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator);
        OpenEditorControl(s, R, W, H, color, true);
        GetEditorProp(RC, ARow, FSession->FEditLink);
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
        FSession->FNoEditChange = true;
        e->SetEditMask(EditControl == edMaskEditBtn ? GetEditMask(ACol, ARow) : QString());
        e->SetMaxLength(GetEditLimit());
        e->SetText(text);
        FSession->FNoEditChange = false;
        OpenEditorControl(e, R, W, H, color, true);
        e->SetHeight(H);
        break;
    }
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: {
        TGridUnitEditBtn *e = BtnUnitEdit();
        e->ReCreate();
        FSession->FNoEditChange = true;
        e->SetMaxLength(GetEditLimit());
        e->SetUnitID(QString());
        e->SetText(QString());
        e->SetTextAndUnit(text);
        FSession->FNoEditChange = false;
        GetEditorProp(RC, ARow, FSession->FEditLink);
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
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        ActivateDropDownEditor(RC, ARow, R, W, H, color, text);
        break;
    case edCustom:
        // Without a link nothing opens; the next hide ends the edit.
        ActivateCustomEditor(RC, ARow, R, color, text);
        break;
    default:
        break;
    }
    if (FSession->FDateTimePicker && EditCtrl == FSession->FDateTimePicker)
        FSession->FDateTimePicker->OpenValue = FSession->FDateTimePicker->DateTime();
    FSession->FSpecialLoadText = SpecialEditorText();
    FSession->FSpecialActed = false;
    // The press that opened a spin editor hit a spin button: it steps once,
    // a change of the user's after the load.
    if (EditControl == edSpinEdit && FSession->FSpinEdit && EditCtrl == FSession->FSpinEdit) {
        if (FPointer->FSpinUpClick)
            FSession->FSpinEdit->UpClick(FSession->FSpinEdit);
        else if (FPointer->FSpinDnClick)
            FSession->FSpinEdit->DownClick(FSession->FSpinEdit);
    }
    FPointer->FSpinUpClick = FPointer->FSpinDnClick = false;
    FSession->FStartEditChar = QChar();
    FSession->FNoEditChange = false;
}

// ===========================================================================
// Closing

QString TLoomStringGrid::SpecialEditorText()
{
    switch (EditControl) {
    case edSpinEdit: case edFloatSpinEdit: case edTimeSpinEdit: case edDateSpinEdit:
        return FSession->FSpinEdit ? FSession->FSpinEdit->Text() : QString();
    case edComboEdit: case edComboList:
        return FSession->FEditCombo ? FSession->FEditCombo->EditValue() : QString();
    case edEditBtn: case edNumericEditBtn: case edFloatEditBtn: case edMaskEditBtn:
        return FSession->FEditBtn ? FSession->FEditBtn->Text() : QString();
    case edUnitEditBtn: case edNumericUnitEditBtn: case edFloatUnitEditBtn:
        return FSession->FUnitEditBtn ? FSession->FUnitEditBtn->TextAndUnit() : QString();
    case edDateEdit: case edDateEditUpDown:
        return FSession->FDateTimePicker ? (FSession->FDateTimePicker->Checked() ? FSession->FDateTimePicker->Text() : QString()) : QString();
    case edTimeEdit:
        return FSession->FDateTimePicker ? FSession->FDateTimePicker->Text() : QString();
    case edDateTimeEdit:
        if (!FSession->FDateAndTimePicker)
            return QString();
        return FSession->FDateAndTimePicker->Checked()
                   ? FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat,
                                    FSession->FDateAndTimePicker->DateTime())
                   : QString();
    case edCustom:
        if (auto *link = dynamic_cast<TEditLink *>(FSession->FEditLink))
            return link->GetEditorValue();
        return QString();
    case edRichEdit:
        return FSession->FInplaceRichEdit ? RichToString(FSession->FInplaceRichEdit) : QString();
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        if (auto it = FSession->FDropDownEditors.find(EditControl); it != FSession->FDropDownEditors.end() && it->second)
            return it->second->Value();
        return QString();
    default:
        return QString();
    }
}

void TLoomStringGrid::CloseSpecialEditor(int ACol, int ARow)
{
    if (ComponentState() & csDestroying)
        return;
    FSession->FSpecialEditor = false;
    FSession->FBlockKill = true;
    const int RC = RealColIndex(ACol);
    FSession->FStartEditChar = QChar();
    // Only an open edit writes, and only what the user changed.
    const bool open = FSession->FEditActive;
    const QString value = SpecialEditorText();
    const bool write = open && !FSession->SpecialUnchanged(value);
    auto close = [&](TWinControl *c) {
        if (!c)
            return;
        c->SetEnabled(false);
        c->SetVisible(false);
        FSession->FEditMode = false;
    };

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
        if (write) {
            if (FSession->FSpinEdit->AllowEmptyValue() && FSession->FSpinEdit->Text().trimmed().isEmpty())
                SetCells(RC, ARow, QString());
            else if (EditControl == edSpinEdit)
                SetInts(RC, ARow, FSession->FSpinEdit->Value());
            else if (EditControl == edFloatSpinEdit)
                SetFloats(RC, ARow, FSession->FSpinEdit->FloatValue());
            else if (EditControl == edTimeSpinEdit)
                StoreEditorText(RC, ARow, FSession->FSpinEdit->Text());
            else
                SetDates(RC, ARow, FSession->FSpinEdit->DateValue());
        }
        if (open)
            close(FSession->FSpinEdit);
        break;
    case edComboEdit:
    case edComboList:
        if (open && FSession->FEditMode && FSession->FEditCombo) {
            FSession->FEditCombo->SetDroppedDown(false);
            if (write)
                StoreEditorText(RC, ARow, value);
            close(FSession->FEditCombo);
        }
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
        if (open && FSession->FEditMode && FSession->FEditBtn) {
            if (write)
                StoreEditorText(RC, ARow, value);
            close(FSession->FEditBtn);
        }
        break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FSession->FUnitEditBtn);
        break;
    case edCheckBox:
        if (open)
            close(FSession->FEditCheck);
        break;
    case edButton:
        if (open)
            close(FSession->FGridButton);
        break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open) {
            if (FSession->FDateTimePicker && FSession->FDateTimePicker->DroppedDown())
                FSession->FDateTimePicker->CloseUp(false);
            close(FSession->FDateTimePicker);
        }
        break;
    case edDateTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FSession->FDateAndTimePicker);
        break;
    case edRichEdit:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(FSession->FInplaceRichEdit);
        break;
    case edCustom:
        if (FControlLook->DropDownAlwaysVisible) {
            TEditorType e = EditControl;
            GetCellEditorEx(RC, ARow, e);
        }
        if (auto *link = dynamic_cast<TEditLink *>(FSession->FEditLink); link && open) {
            if (write)
                StoreEditorText(RC, ARow, value);
            link->RestoreWinProc();
            FSession->FEditMode = false;
        }
        break;
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        if (auto it = FSession->FDropDownEditors.find(EditControl);
            open && FSession->FEditMode && it != FSession->FDropDownEditors.end() && it->second) {
            it->second->CloseDropDown();
            if (write)
                it->second->Store(RC, ARow);
            close(it->second->Control());
        }
        break;
    default:
        break;
    }
    if (EditControl != edNormal && FSession->FEditActive)
        EditingDone(RC, ARow);
    FSession->FBlockKill = false;
    FSession->FEditActive = false;
    EditCtrl = nullptr;
}
