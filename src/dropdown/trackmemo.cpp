#include "dropdown/trackmemo.h"

#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/edits.h"
#include "platform/ui/images.h"
#include "platform/ui/trackbar.h"

// ===========================================================================
// Track bar

TLoomTrackBarDropDown::TLoomTrackBarDropDown(TComponent *AOwner) : TLoomCustomDropDown(AOwner)
{
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetEditType(etNumeric);
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    SetForceShadow(true);
    if (!HasState(csDesigning))
        BuildPopup();
}

void TLoomTrackBarDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTrackBar)
        FTrackBar = nullptr;
}

void TLoomTrackBarDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm() || FTrackBar)
        return;
    FTrackBar = new TTrackBar(this);
    FTrackBar->SetParent(DropDownForm());
    FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    FTrackBar->OnChange = [this](TObject *) { TrackBarChanged(); };
}

void TLoomTrackBarDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    if (!FTrackBar)
        return;
    FTrackBar->SetMin(FMin);
    FTrackBar->SetMax(FMax);
    FTrackBar->SetPosition(FPosition);
    FTrackBar->SetPageSize(FPageSize);
    FTrackBar->SetFrequency(FFrequency);
    SetDropDownControl(FTrackBar);
    // The pop-up is sized from the track bar: the edit's width.
    FTrackBar->SetAlign(alNone);
    FTrackBar->SetBounds(0, 0, Width(), 40);
    FOpenPosition = FPosition;
}

void TLoomTrackBarDropDown::ClosePopup(bool Cancel)
{
    const bool open = DropDownForm() && DropDownForm()->Visible();
    if (open && Cancel)
        FOldText = QString::number(FOpenPosition);
    TLoomCustomDropDown::ClosePopup(Cancel);
    if (open && Cancel)
        SetPosition(FOpenPosition);
}

void TLoomTrackBarDropDown::SetMin(int Value)
{
    FMin = Value;
    if (FTrackBar) {
        FTrackBar->SetMin(Value);
        FMin = FTrackBar->Min();
    }
}

void TLoomTrackBarDropDown::SetMax(int Value)
{
    FMax = Value;
    if (FTrackBar) {
        FTrackBar->SetMax(Value);
        FMax = FTrackBar->Max();
    }
}

void TLoomTrackBarDropDown::SetPosition(int Value)
{
    FPosition = Value;
    if (FTrackBar) {
        FTrackBar->SetPosition(Value);
        FPosition = FTrackBar->Position();
    }
}

void TLoomTrackBarDropDown::SetPageSize(int Value)
{
    FPageSize = Value;
    if (FTrackBar)
        FTrackBar->SetPageSize(Value);
}

void TLoomTrackBarDropDown::SetFrequency(int Value)
{
    FFrequency = Value;
    if (FTrackBar)
        FTrackBar->SetFrequency(Value);
}

void TLoomTrackBarDropDown::Change()
{
    TLoomCustomDropDown::Change();
    // A text that is no integer raises the conversion error; Position stays.
    SetPosition(StrToInt(GetText()));
}

void TLoomTrackBarDropDown::TrackBarChanged()
{
    FPosition = FTrackBar->Position();
    AssignEditText(QString::number(FPosition));
    if (OnTrackChange)
        OnTrackChange(this);
}

void TLoomTrackBarDropDown::WndProc(TMessage &m)
{
    // Read before the base handles the key: the Alt of Alt+Up closes the
    // pop-up, and the focus moving back to the edit forgets the key state.
    const bool alt = KeyIsDown(VK_MENU);
    TLoomCustomDropDown::WndProc(m);
    if (m.Msg != WM_KEYDOWN || EditorEnabled() || alt)
        return;
    // Up lowers the value and Down raises it, within Min..Max.
    if (m.WParam == VK_UP && FPosition - FFrequency >= FMin)
        SetPosition(FPosition - FFrequency);
    else if (m.WParam == VK_DOWN && FPosition + FFrequency <= FMax)
        SetPosition(FPosition + FFrequency);
}

void TLoomTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomCustomDropDown::MouseDown(Button, Shift, X, Y);
    if (DropDownEnabled() && !EditorEnabled()) {
        FLastX = X;
        FDragging = true;
    }
}

void TLoomTrackBarDropDown::MouseMove(TShiftState Shift, int X, int Y)
{
    TLoomCustomDropDown::MouseMove(Shift, X, Y);
    if (!FDragging || !DropDownEnabled() || EditorEnabled() || FPageSize == 0)
        return;
    // Moves shorter than PageSize pixels change nothing.
    SetPosition(FPosition + (X - FLastX) / FPageSize);
    FLastX = X;
}

void TLoomTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomCustomDropDown::MouseUp(Button, Shift, X, Y);
    FDragging = false;
}

// ===========================================================================
// Memo

TLoomMemoDropDown::TLoomMemoDropDown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FMemoText(std::make_unique<TStringList>())
{
    FMemoText->OnChange = [this](TObject *) { UpdateEditText(); };
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomMemoDropDown::~TLoomMemoDropDown()
{
    FMemoText->OnChange = nullptr;
}

void TLoomMemoDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMemo)
        FMemo = nullptr;
}

void TLoomMemoDropDown::SetMemoText(TStrings *Value)
{
    FMemoText->Assign(Value);
    if (FMemo)
        FMemo->Lines()->Assign(Value);
}

void TLoomMemoDropDown::SetMemoReadOnly(bool Value)
{
    FMemoReadOnly = Value;
    if (FMemo && DroppedDown())
        FMemo->SetReadOnly(Value);
}

void TLoomMemoDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm() || FMemo)
        return;
    FMemo = new TMemo(this);
    FMemo->SetParent(DropDownForm());
    FMemo->SetHeight(100);
    FMemo->OnChange = [this](TObject *) {
        if (OnMemoChange)
            OnMemoChange(this);
    };
    FMemo->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { MemoKeyDown(s, k, sh); };
    FMemo->SetBorderStyle(bsNone);
    SetDropDownControl(FMemo);
    FFocusControl = FMemo;
}

void TLoomMemoDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    if (!FMemo)
        return;
    // The pop-up is sized from the memo: the edit's width.
    FMemo->SetAlign(alNone);
    FMemo->SetBounds(0, 0, Width(), 100);
    FMemo->Lines()->SetText(FMemoText->Text());
    FMemo->SetPopupMenu(MemoPopup);
    FMemo->SetMaxLength(MaxLength());
    FMemo->SetScrollBars(MemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
}

void TLoomMemoDropDown::ClosePopup(bool Cancel)
{
    const bool autoDrop = AutoDrop;
    AutoDrop = false;
    if (Cancel && FMemo && DropDownForm() && DropDownForm()->Visible())
        FMemo->Lines()->Assign(FMemoText.get());
    TLoomCustomDropDown::ClosePopup(Cancel);
    AutoDrop = autoDrop;
}

void TLoomMemoDropDown::PopupHidden(TObject *Sender)
{
    TLoomCustomDropDown::PopupHidden(Sender);
    if (!FMemo)
        return;
    FMemoText->SetText(FMemo->Lines()->Text());
    UpdateEditText();
    SetSelStart(0);
    SetSelLength(0);
}

void TLoomMemoDropDown::ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if ((Shift & ssCtrl) && Key == 'A' && FMemo)
        FMemo->SelectAll();
    if ((Shift & ssAlt) || Key == VK_ESCAPE || Key == VK_F4)
        TLoomCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TLoomMemoDropDown::ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if ((Shift & ssAlt) || Key == VK_ESCAPE || Key == VK_F4)
        TLoomCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TLoomMemoDropDown::ControlKeyPress(TObject *Sender, TKeyChar &Key)
{
    if (KeyIsDown(VK_MENU) || Key == 27)
        TLoomCustomDropDown::ControlKeyPress(Sender, Key);
}

void TLoomMemoDropDown::MemoKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        ClosePopup(true);
    } else if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
        if (DroppedDown())
            ClosePopup(true);
        else
            ShowDropDown();
    }
}

void TLoomMemoDropDown::DoEnter()
{
    TLoomCustomDropDown::DoEnter();
    if (AutoDrop)
        ShowDropDown();
}

void TLoomMemoDropDown::UpdateEditText()
{
    QString text;
    if (FMemoText->Count() == 0 || EditorEnabled()) {
        text = FMemoText->Text();
        // Lines joined by line breaks: the last one has none.
        if (text.endsWith(FMemoText->LineBreak))
            text.chop(FMemoText->LineBreak.size());
    } else {
        text = FMemoText->Strings(0);
        TBitmap measure;
        measure.SetSize(1, 1);
        TCanvas *c = measure.Canvas();
        c->Font()->Assign(Font());
        const int room = FEditRect.Width() > 0 ? FEditRect.Width() : ClientWidth() - DropDownButtonWidth();
        if (c->TextWidth(text) < room) {
            if (FMemoText->Count() > 1)
                text += QStringLiteral("...");
        } else {
            text = FitTextToWidth(c, text, room, true);
        }
    }
    FInternalUpdate = true;
    SetText(text);
    FInternalUpdate = false;
}

void TLoomMemoDropDown::Change()
{
    if (!FInternalUpdate) {
        const TNotifyEvent handler = FMemoText->OnChange;
        FMemoText->OnChange = nullptr;
        FMemoText->SetText(GetText());
        FMemoText->OnChange = handler;
    }
    TLoomCustomDropDown::Change();
}
