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
#include "platform/ui/forms.h"
#include "grid/input/pointer_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/stringgrid_private_p.h"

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

} // namespace

// ===========================================================================
// The controls

TGridEditSession *TLoomStringGrid::EditSession() const { return d->FSession.get(); }

TGridCombo *TLoomStringGrid::Combobox() { return d->FSession->MakeCombo(); }
TGridCheckBox *TLoomStringGrid::EditCheck() { return d->FSession->MakeCheck(); }
TGridEditBtn *TLoomStringGrid::BtnEdit() { return d->FSession->MakeEditBtn(); }
TGridUnitEditBtn *TLoomStringGrid::BtnUnitEdit() { return d->FSession->MakeUnitEditBtn(); }
TGridButton *TLoomStringGrid::Btn() { return d->FSession->MakeButton(); }

TGridSpin *TLoomStringGrid::SpinEdit()
{
    bool made = false;
    TGridSpin *s = d->FSession->MakeSpin(made);
    if (made) {
        s->SetBorderStyle(bsNone);
        s->SetIsWinXP(d->FIsWinXP);
    }
    return s;
}

TGridDatePicker *TLoomStringGrid::DateTimePicker()
{
    bool made = false;
    TGridDatePicker *p = d->FSession->MakeDatePicker(made);
    if (made) {
        p->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        p->OnDropDown = [this](TObject *) { DatePickerDropDown(); };
        // A day picked in the calendar is the user's value, also the one
        // the editor showed.
        p->OnUserInput = [this](TObject *) { d->FSession->NoteUserAction(); };
        p->OnChange = [this, p](TObject *) { DatePickerChanged(p->Kind() == dtkTime, p->DateTime()); };
    }
    return p;
}

TGridDateTimePicker *TLoomStringGrid::DateAndTimePicker()
{
    bool made = false;
    TGridDateTimePicker *p = d->FSession->MakeDateAndTimePicker(made);
    if (made) {
        p->SetAutoTab(true);
        p->OnCloseUp = [this](TObject *) { DatePickerCloseUp(); };
        // A day picked in the calendar is the user's value, also the one
        // the editor showed.
        p->OnUserInput = [this](TObject *) { d->FSession->NoteUserAction(); };
        p->OnTimeChange = [this, p](TObject *) { DateTimeChanged(p->DateTime()); };
    }
    return p;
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

TGridDropDownEditor *TLoomStringGrid::DropDownEditor(TEditorType Kind) { return d->FSession->DropDownEditor(Kind); }

void TLoomStringGrid::Private::ActivateDropDownEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                             const QString &Text)
{
    TGridDropDownEditor *e = q->DropDownEditor(q->EditControl);
    if (!e)
        return;
    TWinControl *c = e->Control();
    FSession->EnterEditMode();
    e->TakeLooks(FControlLook->DropDownHeader(), FControlLook->DropDownFooter(), FStyle);
    q->GetEditorProp(RC, ARow, FSession->EditLink());
    c->SetBounds(R.Left, R.Top, 0, 0);
    c->SetEnabled(true);
    c->SetBounds(R.Left, R.Top, W, H);
    e->Load(RC, ARow, Text);
    if (Color != clNone)
        c->SetColor(Color);
    c->SetVisible(true);
    if (c->CanFocus())
        c->SetFocus();
    FSession->PassStartChar(c);
    if (FMouseActions->DirectComboDrop)
        e->OpenDropDown();
    e->Loaded();
    q->EditCtrl = c;
}

void TLoomStringGrid::SetEditLink(TComponent *Value)
{
    if (!d->FSession->AttachEditLink(Value))
        return;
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
    d->FSession->PreferComboItem(i);
    return true;
}

void TLoomStringGrid::SetComboSelection(int Idx) { d->FSession->PreferComboItem(Idx); }
int TLoomStringGrid::GetComboCount() { return Combobox()->Items()->Count(); }

QString TLoomStringGrid::EllipsClick(const QString &S)
{
    QString r = S;
    Fire(OnEllipsClick, this, RealCol(), Row(), r);
    return r;
}

void TLoomStringGrid::ComboNotification(int Code)
{
    TGridCombo *c = d->FSession->Combo();
    if ((Code != CBN_SELCHANGE && Code != CBN_EDITCHANGE) || !d->FSession->InEditMode() || !c)
        return;
    const int i = c->ItemIndex();
    const QString s = i >= 0 ? c->Items()->Strings(i) : c->Text();
    Fire(OnComboChange, this, RealCol(), Row(), i, s);
    Fire(OnComboObjectChange, this, RealCol(), Row(), i, s, i >= 0 ? c->Items()->Objects(i) : nullptr);
}

// ===========================================================================
// Opening

void TLoomStringGrid::Private::OpenEditorControl(TWinControl *Ctrl, const TRect &R, int W, int H, TColor Color,
                                        bool StartChar)
{
    FSession->EnterEditMode();
    if (Ctrl->HandleAllocated())
        Ctrl->RecreateWnd();
    Ctrl->SetBounds(R.Left, R.Top, W, H);
    Ctrl->SetVisible(true);
    Ctrl->SetEnabled(true);
    if (Color != clNone)
        Ctrl->SetColor(Color);
    if (Ctrl->CanFocus())
        Ctrl->SetFocus();
    if (StartChar)
        FSession->PassStartChar(Ctrl);
    q->EditCtrl = Ctrl;
}

void TLoomStringGrid::Private::ActivateComboEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                          const QString &Text)
{
    TGridCombo *c = q->Combobox();
    FSession->EnterEditMode();
    c->SetDropDownCount(FControlLook->DropDownCount);
    q->GetEditorProp(RC, ARow, FSession->EditLink());
    if (c->HandleAllocated())
        c->RecreateWnd();
    if (q->EditControl == edComboEdit) {
        c->SetBounds(R.Left, R.Top, 0, 0);
        c->SetEnabled(true);
        c->SetDroppedDown(false);
        c->SetStyle(csDropDown);
        SendMessage(c->Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(std::max(1, H - 6)));
        c->SetBounds(R.Left, R.Top, W, c->ItemHeight() * (c->DropDownCount() + 1) + H);
        c->SetText(Text);
        // The application's preferred item fills an empty cell only: typed
        // text stays what it is.
        if (FSession->ComboSelection() != -1 && c->ItemIndex() < 0 && Text.isEmpty())
            c->SetItemIndex(FSession->ComboSelection());
        c->SetColor(Color);
        c->SetMaxLength(q->MaxComboLength);
    } else {
        c->SetBounds(R.Left, R.Top, 0, 0);
        c->SetDroppedDown(false);
        c->SetEnabled(true);
        c->SetStyle(csDropDownList);
        // A text none of the items equals stays in the cell until the user
        // picks an item; the application's preferred item is only shown.
        c->LoadListValue(q->Cells(RC, ARow), -1);
        if (c->ItemIndex() < 0)
            c->LoadListValue(Text, FSession->ComboSelection());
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
        q->SelectionChanged(q->Selection().Left, q->Selection().Top, q->Selection().Right, q->Selection().Bottom);
    FSession->PassStartChar(c);
    q->EditCtrl = c;
}

void TLoomStringGrid::Private::ActivateDateEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color,
                                         const QString &Text)
{
    FSession->EnterEditMode();
    if (q->EditControl == edDateTimeEdit) {
        TGridDateTimePicker *p = q->DateAndTimePicker();
        TDateTime d = 0;
        if (Text.isEmpty() || !TryStrToDateTime(Text, d))
            d = Now();
        FSession->NoteOriginalDateTime(d);
        p->SetDateTime(d);
        p->SetKind(dkDateTime);
        p->SetBorderStyle(bsNone);
        p->SetBounds(R.Left, R.Top, W, std::max(p->Height(), H));
        q->GetEditorProp(RC, ARow, FSession->EditLink());
        p->SetEnabled(true);
        p->SetVisible(true);
        p->SetColor(Color);
        if (p->CanFocus())
            p->SetFocus();
        return; // the grid keeps no edit control for it
    }
    TGridDatePicker *p = q->DateTimePicker();
    p->ReCreate();
    if (q->EditControl == edTimeEdit) {
        TDateTime t = 0;
        if (Text.isEmpty() || !TryStrToTime(Text, t))
            t = Now();
        p->SetKind(dtkTime);
        p->SetTime(t);
        p->SetBounds(R.Left, R.Top, W, H);
        p->SetEnabled(true);
        p->SetVisible(true);
        p->SetColor(Color);
        q->GetEditorProp(RC, ARow, FSession->EditLink());
        if (p->CanFocus())
            p->SetFocus();
        q->EditCtrl = p;
        return;
    }
    TDateTime d = Now();
    if (!Text.isEmpty()) {
        if (q->OnCustomStrToDate) {
            double v = Now();
            bool isDate = true;
            q->OnCustomStrToDate(q, Text, v, isDate);
            d = v;
        } else if (TryStrToDateTime(Text, d) || TryStrToDate(Text, d)) {
            // A date on a limit stays; one beyond moves to the limit.
            d = p->LimitDate(d);
        } else {
            d = Now();
        }
    }
    p->SetKind(dtkDate);
    p->SetDateMode(q->EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
    p->SetDateTime(d);
    q->GetEditorProp(RC, ARow, FSession->EditLink());
    p->SetBounds(R.Left, R.Top, W, p->Height() != H ? H : p->Height());
    p->SetEnabled(true);
    p->SetVisible(true);
    p->SetColor(Color);
    if (p->CanFocus())
        p->SetFocus();
    if (FMouseActions->DirectDateDrop)
        p->Perform(WM_KEYDOWN, VK_F4, 0);
    FSession->PassStartChar(p);
    q->EditCtrl = p;
}

bool TLoomStringGrid::Private::ActivateCustomEditor(int RC, int ARow, const TRect &R, TColor Color, const QString &Text)
{
    auto *link = dynamic_cast<TEditLink *>(FSession->EditLink());
    if (!link)
        return false;
    link->SetGrid(q);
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
            p = q->ClientToScreen(TPoint(R.Left, R.Top));
        // Wholly inside the work area, as the drop-downs' pop-ups are.
        if (Screen) {
            const TRect work = Screen->MonitorFromPoint(p).WorkareaRect;
            if (work.Right > work.Left && work.Bottom > work.Top) {
                p.X = std::max(work.Left, std::min(p.X, work.Right - link->PopupWidth));
                p.Y = std::max(work.Top, std::min(p.Y, work.Bottom - link->PopupHeight));
            }
        }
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
        link->CreateEditor(q);
        link->SetRect(R);
    }
    link->SetVisible(true);
    link->SetCellProps(Color, q->Canvas()->Font());
    link->SetProperties();
    q->GetEditorProp(RC, ARow, link);
    link->SetEditorValue(Text);
    link->SetFocus(true);
    FSession->Activate();
    TWinControl *c = link->GetEditControl();
    FSession->PassStartChar(c);
    q->EditCtrl = c;
    return true;
}

void TLoomStringGrid::ActivateCellEditor(int ACol, int ARow)
{
    d->FSession->BeginSpecial();

    TRect R = CellRect(ACol, ARow);
    if (BiDiMode() == bdRightToLeft)
        ++R.Left;
    const int W = R.Right - R.Left - 1;
    const int H = R.Bottom - R.Top - 1;
    const int RC = RealColIndex(ACol);
    TColor color = d->CanvasToCellLook(ACol, ARow, true);
    if (color == clNone)
        color = Color();
    EditCtrl = nullptr;
    if (EditControl != edCustom)
        d->FSession->ForgetRefusal();
    const QString text = GetEditText(ACol, ARow);

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
        TGridSpin *s = SpinEdit();
        d->FSession->EnterEditMode();
        s->ReCreate();
        d->FSession->BeginLoading();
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
        d->FSession->EndLoading();
        s->SetExcelStyleDecimalSeparator(ExcelStyleDecimalSeparator);
        d->OpenEditorControl(s, R, W, H, color, true);
        GetEditorProp(RC, ARow, d->FSession->EditLink());
        break;
    }
    case edComboEdit:
    case edComboList:
        d->ActivateComboEditor(RC, ARow, R, W, H, color, text);
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn: {
        TGridEditBtn *e = BtnEdit();
        e->ReCreate();
        d->FSession->BeginLoading();
        e->SetEditMask(EditControl == edMaskEditBtn ? GetEditMask(ACol, ARow) : QString());
        e->SetMaxLength(GetEditLimit());
        e->SetText(text);
        d->FSession->EndLoading();
        d->OpenEditorControl(e, R, W, H, color, true);
        e->SetHeight(H);
        break;
    }
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: {
        TGridUnitEditBtn *e = BtnUnitEdit();
        e->ReCreate();
        d->FSession->BeginLoading();
        e->SetMaxLength(GetEditLimit());
        e->SetUnitID(QString());
        e->SetText(QString());
        e->SetTextAndUnit(text);
        d->FSession->EndLoading();
        GetEditorProp(RC, ARow, d->FSession->EditLink());
        d->OpenEditorControl(e, R, W, H, color, true);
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
        d->OpenEditorControl(c, R, W, H, color, false);
        EditCtrl = nullptr;
        break;
    }
    case edButton: {
        TGridButton *b = Btn();
        b->ReCreate();
        b->SetCaption(text);
        d->OpenEditorControl(b, TRect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), W + 2, H + 2, clNone, false);
        break;
    }
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
    case edDateTimeEdit:
        if (DatePickersAvailable())
            d->ActivateDateEditor(RC, ARow, R, W, H, color, text);
        break;
    case edRichEdit:
        d->ActivateRichEditor(RC, ARow, R, W, H, color);
        break;
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        d->ActivateDropDownEditor(RC, ARow, R, W, H, color, text);
        break;
    case edCustom:
        // Without a link nothing opens; the next hide ends the edit.
        d->ActivateCustomEditor(RC, ARow, R, color, text);
        break;
    default:
        break;
    }
    d->FSession->SpecialOpened(EditCtrl, d->SpecialEditorText());
    // The press that opened a spin editor hit a spin button: it steps once,
    // a change of the user's after the load.
    if (TGridSpin *s = d->FSession->Spin(); EditControl == edSpinEdit && s && EditCtrl == s) {
        if (d->FPointer->SpinUpClick())
            s->UpClick(s);
        else if (d->FPointer->SpinDnClick())
            s->DownClick(s);
    }
    d->FPointer->ClearSpinClicks();
    d->FSession->ForgetStartChar();
    d->FSession->EndLoading();
}

// ===========================================================================
// Closing

QString TLoomStringGrid::Private::SpecialEditorText()
{
    switch (q->EditControl) {
    case edSpinEdit: case edFloatSpinEdit: case edTimeSpinEdit: case edDateSpinEdit:
        return FSession->Spin() ? FSession->Spin()->Text() : QString();
    case edComboEdit: case edComboList:
        return FSession->Combo() ? FSession->Combo()->EditValue() : QString();
    case edEditBtn: case edNumericEditBtn: case edFloatEditBtn: case edMaskEditBtn:
        return FSession->EditBtn() ? FSession->EditBtn()->Text() : QString();
    case edUnitEditBtn: case edNumericUnitEditBtn: case edFloatUnitEditBtn:
        return FSession->UnitEditBtn() ? FSession->UnitEditBtn()->TextAndUnit() : QString();
    case edDateEdit: case edDateEditUpDown:
        return FSession->DatePicker() ? (FSession->DatePicker()->Checked() ? FSession->DatePicker()->Text() : QString()) : QString();
    case edTimeEdit:
        return FSession->DatePicker() ? FSession->DatePicker()->Text() : QString();
    case edDateTimeEdit:
        if (!FSession->DateAndTimePicker())
            return QString();
        return FSession->DateAndTimePicker()->Checked()
                   ? FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat,
                                    FSession->DateAndTimePicker()->DateTime())
                   : QString();
    case edCustom:
        if (auto *link = dynamic_cast<TEditLink *>(FSession->EditLink()))
            return link->GetEditorValue();
        return QString();
    case edRichEdit:
        return FSession->InplaceRichEdit() ? q->RichToString(FSession->InplaceRichEdit()) : QString();
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        if (TGridDropDownEditor *e = FSession->MadeDropDownEditor(q->EditControl))
            return e->Value();
        return QString();
    default:
        return QString();
    }
}

void TLoomStringGrid::CloseSpecialEditor(int ACol, int ARow)
{
    if (ComponentState() & csDestroying)
        return;
    // Only an open edit writes, and only what the user changed.
    const bool open = d->FSession->BeginClosingSpecial();
    const int RC = RealColIndex(ACol);
    const QString value = d->SpecialEditorText();
    const bool write = open && d->FSession->SpecialChanged(value);
    auto close = [&](TWinControl *c) {
        if (!c)
            return;
        c->SetEnabled(false);
        c->SetVisible(false);
        d->FSession->LeaveEditMode();
    };

    switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
        if (write) {
            if (d->FSession->Spin()->AllowEmptyValue() && d->FSession->Spin()->Text().trimmed().isEmpty())
                SetCells(RC, ARow, QString());
            else if (EditControl == edSpinEdit)
                SetInts(RC, ARow, d->FSession->Spin()->Value());
            else if (EditControl == edFloatSpinEdit)
                SetFloats(RC, ARow, d->FSession->Spin()->FloatValue());
            else if (EditControl == edTimeSpinEdit)
                StoreEditorText(RC, ARow, d->FSession->Spin()->Text());
            else
                SetDates(RC, ARow, d->FSession->Spin()->DateValue());
        }
        if (open)
            close(d->FSession->Spin());
        break;
    case edComboEdit:
    case edComboList:
        if (open && d->FSession->InEditMode() && d->FSession->Combo()) {
            d->FSession->Combo()->SetDroppedDown(false);
            if (write)
                StoreEditorText(RC, ARow, value);
            close(d->FSession->Combo());
        }
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
        if (open && d->FSession->InEditMode() && d->FSession->EditBtn()) {
            if (write)
                StoreEditorText(RC, ARow, value);
            close(d->FSession->EditBtn());
        }
        break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(d->FSession->UnitEditBtn());
        break;
    case edCheckBox:
        if (open)
            close(d->FSession->Check());
        break;
    case edButton:
        if (open)
            close(d->FSession->Button());
        break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open) {
            if (d->FSession->DatePicker() && d->FSession->DatePicker()->DroppedDown())
                d->FSession->DatePicker()->CloseUp(false);
            close(d->FSession->DatePicker());
        }
        break;
    case edDateTimeEdit:
        if (!DatePickersAvailable())
            break;
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(d->FSession->DateAndTimePicker());
        break;
    case edRichEdit:
        if (write)
            StoreEditorText(RC, ARow, value);
        if (open)
            close(d->FSession->InplaceRichEdit());
        break;
    case edCustom:
        if (d->FControlLook->DropDownAlwaysVisible) {
            TEditorType e = EditControl;
            GetCellEditorEx(RC, ARow, e);
        }
        if (auto *link = dynamic_cast<TEditLink *>(d->FSession->EditLink()); link && open) {
            if (write)
                StoreEditorText(RC, ARow, value);
            link->RestoreWinProc();
            d->FSession->LeaveEditMode();
        }
        break;
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edLoomGridDropDown:
        if (TGridDropDownEditor *e = d->FSession->MadeDropDownEditor(EditControl); open && d->FSession->InEditMode() && e) {
            e->CloseDropDown();
            if (write)
                e->Store(RC, ARow);
            close(e->Control());
        }
        break;
    default:
        break;
    }
    if (EditControl != edNormal && d->FSession->Active())
        EditingDone(RC, ARow);
    d->FSession->EndClosingSpecial();
    EditCtrl = nullptr;
}
