#pragma once

// Building a window in code: each control made, owned, parented, named and
// placed in one call. Every window of the program builds through this kit.
//
//     const TFormKit K(this);                       // the form owns and holds
//     Btn_OK = K.Make<TLbButton>("Btn_OK", "OK", 236, 326, 80, 25);
//     L_Sel_Lang = K.On(TS_Language).Text("L_Sel_Lang", 8, 8);
//
// An empty name leaves the control unnamed; a width or height below zero
// keeps the control's own size.

#include "platform/ui/controls.h"
#include "platform/ui/labels.h"

#include <QString>

inline constexpr int Own_Size = -1;

// A control of type T owned by Owner on Parent, not yet placed.
template <class T> T *Make(TComponent *Owner, TWinControl *Parent, const QString &Name)
{
    T *C = new T(Owner);
    if (!Name.isEmpty())
        C->SetName(Name);
    C->SetParent(Parent);
    return C;
}

// The same, placed.
template <class T>
T *Make(TComponent *Owner, TWinControl *Parent, const QString &Name, int Left, int Top, int Width = Own_Size,
        int Height = Own_Size)
{
    T *C = Make<T>(Owner, Parent, Name);
    C->SetBounds(Left, Top, Width < 0 ? C->Width() : Width, Height < 0 ? C->Height() : Height);
    return C;
}

// The same with a caption (labels, buttons, check boxes, group boxes).
template <class T>
T *Make(TComponent *Owner, TWinControl *Parent, const QString &Name, const QString &Caption, int Left, int Top,
        int Width = Own_Size, int Height = Own_Size)
{
    T *C = Make<T>(Owner, Parent, Name, Left, Top, Width, Height);
    C->SetCaption(Caption);
    return C;
}

// Where the controls of a window go: made by Owner (the form), on Parent
// (the form, a panel, a group box, a page).
class TFormKit
{
public:
    explicit TFormKit(TWinControl *Form) : m_owner(Form), m_parent(Form) {}
    TFormKit(TComponent *Owner, TWinControl *Parent) : m_owner(Owner), m_parent(Parent) {}

    // The same owner, another parent.
    TFormKit On(TWinControl *Parent) const { return TFormKit(m_owner, Parent); }

    TComponent *Owner() const { return m_owner; }
    TWinControl *Parent() const { return m_parent; }

    template <class T> T *Make(const QString &Name) const { return ::Make<T>(m_owner, m_parent, Name); }
    template <class T>
    T *Make(const QString &Name, int Left, int Top, int Width = Own_Size, int Height = Own_Size) const
    {
        return ::Make<T>(m_owner, m_parent, Name, Left, Top, Width, Height);
    }
    template <class T>
    T *Make(const QString &Name, const QString &Caption, int Left, int Top, int Width = Own_Size,
            int Height = Own_Size) const
    {
        return ::Make<T>(m_owner, m_parent, Name, Caption, Left, Top, Width, Height);
    }

    // A label that sizes itself to its text.
    TLabel *Text(const QString &Name, int Left, int Top, const QString &Caption = {}) const
    {
        return Make<TLabel>(Name, Caption, Left, Top);
    }

private:
    TComponent *m_owner;
    TWinControl *m_parent;
};
