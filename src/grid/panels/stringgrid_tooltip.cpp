// The balloon tool tip window a string grid owns while Balloon.Enable is on:
// made once with the grid as its one tool, which it asks for each tip's text
// (stringgrid_balloon.cpp answers), and destroyed when balloons go off.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/drawing.h"
#include "platform/ui/tooltips.h"
#include "grid/panels/panels_p.h"

#include <array>

using namespace lwgrid;

void TLoomStringGrid::BalloonInit()
{
    // Without a window yet, window creation makes the tip.
    if (d->FBalloonSettings->Initialized || !HandleAllocated())
        return;
    d->FBalloonSettings->Initialized = true;
    d->FPanels->SetToolTip(CreateToolTipWindow(Handle(), TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON));
    if (!d->FPanels->ToolTip())
        return;
    TWinControl *tip = FindControl(d->FPanels->ToolTip());
    tip->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);

    TOOLINFOW ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = Handle();
    ti.uId = UINT_PTR(Handle());
    ti.rect = ClientRect();
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessage(d->FPanels->ToolTip(), TTM_ADDTOOLW, 0, LPARAM(&ti));
    // The title goes through a zero-filled buffer of 256 characters.
    std::array<QChar, 256> title{};
    const QString text = QStringLiteral("ToolTipText");
    std::copy(text.begin(), text.end(), title.begin());
    constexpr int icon = TTI_ERROR;
    SendMessage(d->FPanels->ToolTip(), TTM_SETTITLEW, WPARAM(icon >= 0 && icon <= 3 ? icon : 0), LPARAM(title.data()));

    const TBalloonSettings *b = d->FBalloonSettings.get();
    if (b->InitialDelay != -1)
        SendMessage(d->FPanels->ToolTip(), TTM_SETDELAYTIME, TTDT_INITIAL, LPARAM(b->InitialDelay));
    if (b->ReshowDelay != -1)
        SendMessage(d->FPanels->ToolTip(), TTM_SETDELAYTIME, TTDT_RESHOW, LPARAM(b->ReshowDelay));
    if (b->AutoHideDelay != -1)
        SendMessage(d->FPanels->ToolTip(), TTM_SETDELAYTIME, TTDT_AUTOPOP, LPARAM(b->AutoHideDelay));
    if (b->Transparency > 0) {
        // The constant alpha alone: a window whose alpha is set this way
        // takes no picture of its own from UpdateLayeredWindow.
        tip->SetWindowLong(GWL_EXSTYLE, tip->GetWindowLong(GWL_EXSTYLE) | WS_EX_LAYERED);
        CallSetLayeredWindowAttributes(d->FPanels->ToolTip(), 0, BYTE(255 - b->Transparency), LWA_ALPHA);
    }
}

void TLoomStringGrid::BalloonDone()
{
    // A window made while balloons were on goes in any case: the grid never
    // leaves one behind.
    if (d->FPanels->ToolTip())
        DestroyToolTipWindow(d->FPanels->TakeToolTip());
    if (d->FBalloonSettings)
        d->FBalloonSettings->Initialized = false;
}

void TLoomStringGrid::BalloonEnableChanged()
{
    if (ComponentState() & csLoading)
        return;
    if (d->FBalloonSettings->Enable())
        BalloonInit();
    else
        BalloonDone();
}
