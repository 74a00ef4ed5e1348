// The grid's balloon tool tip window: made when the pointer first moves over
// a grid whose Balloon is enabled, told of the pointer's moves from cell to
// cell, and given the title, icon and colours the grid's answer to the
// tip's text request chose (stringgrid_balloon.cpp).

#include "grid/stringgrid_p.h"

#include "controls/balloontip.h"

using namespace lwgrid;

void TLoomStringGrid::TrackBalloonTip(int X, int Y)
{
    const bool wanted = FBalloonSettings->Enable() && FBalloonSettings->Initialized &&
                        !(ComponentState() & csDesigning);
    if (!wanted) {
        if (FBalloonWnd) {
            delete FBalloonWnd;
            FBalloonWnd = nullptr;
            FBalloonCell = TPoint(-1, -1);
        }
        return;
    }
    if (!FBalloonWnd) {
        FBalloonWnd = new TBalloonToolTip(this);
        FBalloonWnd->SetTool(this);
        FBalloonWnd->SetDelays(FBalloonSettings->InitialDelay, FBalloonSettings->ReshowDelay,
                               FBalloonSettings->AutoHideDelay);
        FBalloonWnd->SetTransparency(FBalloonSettings->Transparency);
        FBalloonWnd->OnShowing = [this](TBalloonToolTip *Tip) { BalloonShowing(Tip); };
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const TPoint cell(c, r);
    FBalloonWnd->RelayMove(ClientToScreen(TPoint(X, Y)), cell != FBalloonCell);
    FBalloonCell = cell;
}

void TLoomStringGrid::BalloonShowing(TBalloonToolTip *Tip)
{
    Tip->SetTitle(FBalloonTip.Icon, FBalloonTip.Title);
    Tip->SetTipColors(FBalloonTip.TextColor, FBalloonTip.BackgroundColor);
    Tip->SetMaxTipWidth(FBalloonTip.MaxTipWidth);
}
