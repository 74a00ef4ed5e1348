#pragma once

// The user's hand on the M-Bus windows: controls reached through their page's
// tab, edit fields retyped, list items picked with the keys, and actions run
// inside a dialog the next time it shows.

#include "support/gui_kit.h"

#include "controls/pagecontrol.h"
#include "platform/ui/application.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"

#include <functional>
#include <memory>

namespace lwtest {

// A control on a page is reached as the user reaches it: a click on its
// page's tab first when another page shows.
inline void Reach(TControl *C)
{
    for (TControl *P = C; P; P = P->Parent())
        if (auto *Sheet = dynamic_cast<TLoomTabSheet *>(P)) {
            TLoomPageControl *Pages = Sheet->LoomPageControl();
            if (Pages->ActivePage() != Sheet) {
                const TRect R = Pages->PageTabRect(Sheet->PageIndex());
                Click(Pages, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
                ASSERT_EQ(Pages->ActivePage(), Sheet);
            }
            return;
        }
}

inline void Press(TControl *C)
{
    Reach(C);
    Click(C);
}

inline void Retype(TEdit *E, const QString &Text)
{
    Press(E);
    E->SelectAll();
    PressKey(VK_DELETE);
    TypeText(Text);
}

// Opens the list, walks to item Index with the keys and takes it.
inline void Pick(TComboBox *C, int Index)
{
    Press(C);
    PressKey(VK_HOME);
    for (int i = 0; i < Index; ++i)
        PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_EQ(C->ItemIndex(), Index) << C->Name().toStdString();
}

// Runs Actions inside Form's modal loop the next time it is shown.
inline void When_Shown(TCustomForm *Form, std::function<void()> Actions)
{
    auto Pending = std::make_shared<std::function<void()>>(std::move(Actions));
    const TNotifyEvent Own = Form->OnShow;
    Form->OnShow = [Own, Pending](TObject *S) {
        if (Own)
            Own(S);
        if (*Pending) {
            Application->QueueCall(*Pending);
            *Pending = nullptr;
        }
    };
}

} // namespace lwtest
