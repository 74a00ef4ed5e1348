#pragma once

// What the drop-down tests share: a drop-down with a focusable content
// control in its pop-up (as every member of the family has), on a form that
// the tests show, and a guard for the number format a test sets.

#include "dropdown/customdropdown.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "platform/os/process.h"
#include "platform/rtl/sysutils.h"
#include "dropdown/user_input.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"

#include <memory>
#include <vector>

namespace ddtest {

// The middle of a cell or item, where a user clicks it.
inline TPoint Centre(const TRect &r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The pop-up's content: takes the focus, records the keys it is given.
class TProbeContent : public TCustomControl
{
public:
    explicit TProbeContent(TComponent *AOwner) : TCustomControl(AOwner)
    {
        SetTabStop(true);
        SetBounds(0, 0, 150, 90);
    }
    LW_CLASSNAME(TProbeContent)

protected:
    // As the lists and grids of the family: arrows, Enter and Escape are its own.
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(0x00E0E0);
        Canvas()->FillRect(ClientRect());
    }
};

class TTestDropDown : public TLoomCustomDropDown
{
public:
    explicit TTestDropDown(TComponent *AOwner) : TLoomCustomDropDown(AOwner) { BuildPopup(); }
    LW_CLASSNAME(TTestDropDown)
    TProbeContent *Content = nullptr;
    using TLoomCustomDropDown::DropDownControl;

protected:
    // The content takes its own size before the pop-up is sized from it.
    void PrepareDropDown() override
    {
        Content->SetAlign(alNone);
        Content->SetBounds(0, 0, 150, 90);
        TLoomCustomDropDown::PrepareDropDown();
    }
    void BuildPopup() override
    {
        TLoomCustomDropDown::BuildPopup();
        if (Content)
            return;
        Content = new TProbeContent(this);
        Content->SetParent(DropDownForm());
        SetDropDownControl(Content);
        FFocusControl = Content;
    }
};

// A shown form with one drop-down on it (its owner), the drop-down focused.
struct DropDownOnForm
{
    explicit DropDownOnForm(int formLeft = 100, int formTop = 100)
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(formLeft, formTop, 420, 300);
        DropDown = new TTestDropDown(Form.get());
        DropDown->SetParent(Form.get());
        DropDown->SetBounds(30, 40, 180, 21);
        DropDown->SetTabStop(true);
        Form->Show();
        // On an X server the window manager activates the form late: a
        // pop-up opened before that would see the activation.
        Hands().WaitForActive(Form.get());
        DropDown->SetFocus();
    }
    std::unique_ptr<TForm> Form;
    TTestDropDown *DropDown = nullptr;
};

// A clock for the button's rule after a deactivation: every reading is a
// second later than the last, so a test's next click never falls inside it.
class SteppingClock
{
public:
    SteppingClock() { SetTickCountSource([this] { return m_now += 1000; }); }
    ~SteppingClock() { SetTickCountSource({}); }

private:
    uint32_t m_now = 100000;
};

// A shown form with one member of the family on it (its owner), focused,
// and the clock the button's reopening rule reads.
template <class T>
struct ControlOnForm
{
    explicit ControlOnForm(int width = 160)
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 400, 300);
        Control = new T(Form.get());
        Control->SetParent(Form.get());
        Control->SetBounds(20, 20, width, 21);
        Control->SetTabStop(true);
        Form->Show();
        Hands().WaitForActive(Form.get());
        Control->SetFocus();
    }
    // Clicks the drop-down button; the pop-up must open.
    bool Open()
    {
        // The window system's answer to an earlier closing (the form active
        // again) comes first: late, it would close this opening.
        Hands().WaitForActive(Form.get());
        lwtest::Click(Control->Button()->SpeedButton());
        return Control->DroppedDown();
    }
    SteppingClock Clock;
    std::unique_ptr<TForm> Form;
    T *Control = nullptr;
};

// Sets the program's separators for a test and puts them back after it.
class FormatGuard
{
public:
    FormatGuard(QChar ds, QChar ts) : m_saved(FormatSettings)
    {
        FormatSettings.DecimalSeparator = ds;
        FormatSettings.ThousandSeparator = ts;
    }
    ~FormatGuard() { FormatSettings = m_saved; }

private:
    TFormatSettings m_saved;
};

} // namespace ddtest
