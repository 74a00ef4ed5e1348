#pragma once

// Building a window in code: a control made, parented and placed in one call.

#include "platform/ui/controls.h"
#include "platform/ui/labels.h"

// The owner is the parent unless another one is named (a control on a page
// that its form owns).
template <class T> T *Put(TWinControl *Parent, int Left, int Top, int Width, int Height, TComponent *Owner = nullptr)
{
    T *c = new T(Owner ? Owner : Parent);
    c->SetParent(Parent);
    c->SetBounds(Left, Top, Width, Height);
    return c;
}

// A label that sizes itself to its text, at its place.
inline TLabel *Text_At(TWinControl *Parent, int Left, int Top, const QString &Text = {})
{
    auto *L = new TLabel(Parent);
    L->SetParent(Parent);
    L->SetLeft(Left);
    L->SetTop(Top);
    L->SetCaption(Text);
    return L;
}
