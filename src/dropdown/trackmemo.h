#pragma once

// Two small drop-downs, each with one standard control in its pop-up:
// TLoomTrackBarDropDown edits an integer with a track bar (the edit shows
// the number and cannot be typed into; Up and Down and a drag on the edit
// change it too), TLoomMemoDropDown edits lines of text in a memo while the
// edit shows the first line. The string grid uses both as cell editors.

#include "dropdown/customdropdown.h"
#include "platform/rtl/strings.h"

#include <memory>

class TTrackBar;
class TMemo;

class TLoomTrackBarDropDown : public TLoomCustomDropDown
{
public:
    explicit TLoomTrackBarDropDown(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLoomTrackBarDropDown)

    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int Value);
    TNotifyEvent OnTrackChange;

    TTrackBar *TrackBar() const { return FTrackBar; }
    // Escape (a cancelled close) puts back the value the pop-up opened with.
    void ClosePopup(bool Cancel) override;

protected:
    void BuildPopup() override;
    void PrepareDropDown() override;
    void Change() override;
    void WndProc(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void TrackBarChanged();

    TTrackBar *FTrackBar = nullptr;
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FPageSize = 2;
    int FFrequency = 1;
    int FLastX = 0;
    bool FDragging = false;
    int FOpenPosition = 0; // the value when the pop-up opened
};

class TLoomMemoDropDown : public TLoomCustomDropDown
{
public:
    explicit TLoomMemoDropDown(TComponent *AOwner = nullptr);
    ~TLoomMemoDropDown() override;
    LW_CLASSNAME(TLoomMemoDropDown)

    // The committed value; the memo's lines are the working copy while the
    // pop-up is open.
    TStringList *MemoText() const { return FMemoText.get(); }
    void SetMemoText(TStrings *Value);
    TComponent *MemoPopup = nullptr;
    TScrollStyle MemoScrollBars = ssNone;
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool Value);
    bool AutoDrop = false;
    TNotifyEvent OnMemoChange;

    TMemo *Memo() const { return FMemo; }
    void ClosePopup(bool Cancel) override;

protected:
    void BuildPopup() override;
    void PrepareDropDown() override;
    void PopupHidden(TObject *Sender) override;
    void ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyPress(TObject *Sender, TKeyChar &Key) override;
    void DoEnter() override;
    void Change() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void MemoKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    // The edit's text from MemoText: its first line, marked or shortened.
    void UpdateEditText();

    std::unique_ptr<TStringList> FMemoText;
    TMemo *FMemo = nullptr;
    bool FMemoReadOnly = false;
    bool FInternalUpdate = false;
};
