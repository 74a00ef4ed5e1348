#pragma once

// What the owner-drawn push controls (the push button, the search panel's
// check box) share about a press of the left button.

#include "platform/ui/controls.h"

#include <memory>

// A press or a release reaching a push control: Base, the base class's
// handling, runs first (it may free the control); true when the control
// outlived it (Alive) and the left button made it.
template <class F> bool LeftButtonOutlives(const std::shared_ptr<bool> &Alive, TMouseButton Button, F &&Base)
{
    Base();
    return *Alive && Button == mbLeft;
}

// A held press dragged over the control: it shows pressed while the pointer
// is Inside. True when the look changes.
inline bool FollowPress(bool &Down, bool Inside)
{
    if (Inside == Down)
        return false;
    Down = Inside;
    return true;
}
