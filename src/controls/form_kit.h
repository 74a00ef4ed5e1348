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

#include "controls/form_colors.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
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

// ---- the frame of a dialog --------------------------------------------------------
// The small fixed dialogs: a dialog border that Escape cancels, centred on the
// screen, in the windows' colour and font, with their client size.
inline void Dialog_Frame(TForm *F, int Client_Width, int Client_Height)
{
    F->SetBorderStyle(bsDialog);
    F->EscapeCancels = true;
    F->SetPosition(poScreenCenter);
    F->SetColor(Form_Color);
    F->Font()->SetName("Verdana");
    F->Font()->SetHeight(-11);
    F->SetClientSize(Client_Width, Client_Height);
}

// ---- the title ---------------------------------------------------------------
// The title every window shows at its top left: the model's software code
// (L_SW_Code) over the window's description (L_SW_Desc), on a panel of their
// own (P_Title) or on the form. The looks differ by window; each names its own.
struct TTitle_Look
{
    int Panel_Height = 0;        // 0: the labels stand on the form itself
    int Panel_Width = 0;         // 0: the client width of the form
    bool Panel_Align_Top = true; // the panel is aligned to the top of the form
    TColor Panel_Color = clNone; // clNone: the panel keeps the form's colour
    int Left = 16;
    int Code_Top = 8;
    int Desc_Top = 42;
    int Code_Font_Height = 0;    // 0: the form's font
    bool Code_Bold = false;
    bool Desc_Bold = true;
    TColor Color = clNone;       // of both texts; clNone: the form's font colour
    int Label_Width = Own_Size;  // a fixed size for both labels (else their own)
    int Label_Height = Own_Size;
};

// The look of the table forms and the unit picker: grey, on a 69-pixel panel.
inline constexpr TTitle_Look Panel_Title_Look{.Panel_Height = 69, .Code_Font_Height = -32, .Color = clGray};

// The look of the options and update dialogs: the code in bold over the description.
inline constexpr TTitle_Look Dialog_Title_Look{.Desc_Top = 28, .Code_Bold = true, .Desc_Bold = false};

// The look of the small M-Bus dialogs (new node, start register): grey, bold code, on a 56-pixel panel.
inline constexpr TTitle_Look Small_Panel_Title_Look{
    .Panel_Height = 56, .Desc_Top = 32, .Code_Bold = true, .Desc_Bold = false, .Color = clGray};

struct TTitle
{
    TPanel *P_Title = nullptr; // none when the labels stand on the form
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
};

inline TTitle Make_Title(const TFormKit &K, const TTitle_Look &Look)
{
    TTitle T;
    TFormKit On = K;
    if (Look.Panel_Height > 0) {
        T.P_Title = K.Make<TPanel>("P_Title", 0, 0, Look.Panel_Width ? Look.Panel_Width : K.Parent()->ClientWidth(),
                                   Look.Panel_Height);
        if (Look.Panel_Align_Top)
            T.P_Title->SetAlign(alTop);
        T.P_Title->SetBevelOuter(bvNone);
        if (Look.Panel_Color != clNone)
            T.P_Title->SetColor(Look.Panel_Color);
        else
            T.P_Title->SetParentColor(true); // the form's colour, not the panels' grey
        On = K.On(T.P_Title);
    }
    T.L_SW_Code = On.Make<TLabel>("L_SW_Code", Look.Left, Look.Code_Top, Look.Label_Width, Look.Label_Height);
    T.L_SW_Desc = On.Make<TLabel>("L_SW_Desc", Look.Left, Look.Desc_Top, Look.Label_Width, Look.Label_Height);
    if (Look.Code_Font_Height)
        T.L_SW_Code->Font()->SetHeight(Look.Code_Font_Height);
    if (Look.Code_Bold)
        T.L_SW_Code->Font()->SetStyle(fsBold);
    if (Look.Desc_Bold)
        T.L_SW_Desc->Font()->SetStyle(fsBold);
    if (Look.Color != clNone)
        for (TLabel *L : {T.L_SW_Code, T.L_SW_Desc})
            L->Font()->SetColor(Look.Color);
    return T;
}
