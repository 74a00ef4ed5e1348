// The edit-with-button and unit editors on a form: the button and F4, the
// unit split of TextAndUnit, the unit menu, typing switched off, layout and
// looks.

#include "editor_test.h"

#include "controls/editors/lsgedit.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/images.h"
#include "platform/ui/menus.h"

#include <QStringList>

using namespace lwtest;

namespace {

class EditBtnTest : public EditorTest
{
protected:
    void MakeForm()
    {
        Form = NewForm();
        Edit = new TLsgEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 140, 22);
        Edit->OnClickBtn = [this](TObject *Sender) {
            Log.append(Sender == Edit ? QStringLiteral("editor") : Sender == Edit->Button() ? QStringLiteral("button")
                                                                                                : QStringLiteral("other"));
        };
        Units = new TLsgUnitEditBtn(Form);
        Units->SetParent(Form);
        Units->SetBounds(10, 50, 140, 22);
        Units->OnUnitChanged = [this](TObject *Sender, const QString &NewUnit) {
            Log.append((Sender == Units ? QStringLiteral("unit ") : QStringLiteral("? ")) + NewUnit);
        };
        Form->Show();
        Edit->SetFocus();
        ProcessMessages();
    }
    void SetUnits(const QStringList &l)
    {
        TStringList s;
        for (const QString &u : l)
            s.Add(u);
        Units->SetUnits(&s);
    }
    // Clicks the unit button and runs Pick while the menu is open (the click
    // event comes just before the menu).
    void PickUnit(const std::function<void()> &Pick)
    {
        bool ran = false;
        Units->OnClickBtn = [&](TObject *Sender) {
            Log.append(Sender == Units ? QStringLiteral("click editor") : QStringLiteral("click ?"));
            Application->QueueCall([&] {
                ran = true;
                if (!TPopupMenu::ActivePopupWindow()) {
                    ADD_FAILURE() << "the unit menu is not open";
                    return;
                }
                Pick();
                if (TPopupMenu::ActivePopupWindow()) {
                    ADD_FAILURE() << "the menu stayed open";
                    PressKey(VK_ESCAPE);
                }
            });
        };
        Click(Units->Button()->Button());
        ProcessMessages();
        EXPECT_TRUE(ran);
        Units->OnClickBtn = nullptr;
    }
    TForm *Form = nullptr;
    TLsgEditBtn *Edit = nullptr;
    TLsgUnitEditBtn *Units = nullptr;
    QStringList Log;
};

} // namespace

TEST_F(EditBtnTest, TextAndUnitSplitsAtTheFirstUnitThatEndsTheValue)
{
    MakeForm();
    struct Case
    {
        QStringList Units;
        const char *Value;
        const char *Text;
        const char *Unit;
    };
    const Case cases[] = {
        {{"ms", "s"}, "10 ms", "10 ", "ms"},
        {{"s", "ms"}, "10 ms", "10 m", "s"},
        {{"ms", "s"}, "5 s", "5 ", "s"},
        {{"%"}, "12.5%", "12.5", "%"},
        // A value that no unit ends stays whole, without a unit.
        {{"ms", "s"}, "10", "10", ""},
        {{"s"}, "s5s", "s5s", ""}, // the first "s" is not the end
        {{}, "7 V", "7 V", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Value);
        SetUnits(c.Units);
        Units->SetUnitID(QStringLiteral("old"));
        Units->SetTextAndUnit(QString::fromLatin1(c.Value));
        EXPECT_EQ(Units->Text(), QString::fromLatin1(c.Text));
        EXPECT_EQ(Units->UnitID(), QString::fromLatin1(c.Unit));
        EXPECT_EQ(Units->TextAndUnit(), QString::fromLatin1(c.Value)) << "nothing is lost";
    }

    // What is typed joins the unit.
    SetUnits({"ms", "s"});
    Units->SetTextAndUnit(QStringLiteral("10 ms"));
    Units->SetFocus();
    PressKey(VK_END);
    PressKey(VK_BACK);
    TypeText(QStringLiteral("5 "));
    EXPECT_EQ(Units->TextAndUnit(), QStringLiteral("105 ms"));
}

TEST_F(EditBtnTest, TheUnitMenuOffersTheUnitsInListOrder)
{
    MakeForm();
    SetUnits({"ms", "s", "min"});
    Units->SetTextAndUnit(QStringLiteral("10 ms"));

    // Another unit: one change event; the menu's second item is "s".
    PickUnit([this] {
        TPopupMenuWindow *w = TPopupMenu::ActivePopupWindow();
        EXPECT_EQ(w->Left(), Units->ClientToScreen(TPoint(Units->ClientWidth() - 15, 0)).X);
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(Log, (QStringList{"click editor", "unit s"}));
    EXPECT_EQ(Units->TextAndUnit(), QStringLiteral("10 s"));
    EXPECT_TRUE(Units->Focused()) << "the click gives the focus to the editor";

    // The unit already shown: no change event.
    Log.clear();
    PickUnit([] {
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(Log, QStringList{"click editor"});
    EXPECT_EQ(Units->UnitID(), QStringLiteral("s"));

    // A command that names no unit, and the edit's own change code, change nothing.
    Units->Perform(WM_COMMAND, 9, 0);
    Units->Perform(WM_COMMAND, MakeWParam(1, 768), 0);
    EXPECT_EQ(Units->UnitID(), QStringLiteral("s"));

    // An empty list has nothing to offer: the click is told, the unit stays.
    SetUnits({});
    Log.clear();
    Units->OnClickBtn = [this](TObject *) {
        Log.append(QStringLiteral("click"));
        Application->QueueCall([] { EXPECT_EQ(TPopupMenu::ActivePopupWindow(), nullptr); });
    };
    Click(Units->Button()->Button());
    ProcessMessages();
    EXPECT_EQ(Log, QStringList{"click"});
    EXPECT_EQ(Units->UnitID(), QStringLiteral("s"));
}

TEST_F(EditBtnTest, F4ClicksTheButtonOnlyWithoutCtrlOrAlt)
{
    MakeForm();
    PressKey(VK_F4);
    PressKey(VK_F4, ssCtrl);
    PressKey(VK_F4, ssAlt);
    PressKey(VK_F4, ssShift);
    EXPECT_EQ(Log, (QStringList{"editor", "editor"})) << "plain F4 and Shift+F4";
    EXPECT_TRUE(Form->Visible());

    Log.clear();
    Units->SetFocus();
    Click(Edit->Button()->Button());
    EXPECT_EQ(Log, QStringList{"button"});
    EXPECT_TRUE(Edit->Focused()) << "the button hands the focus to its editor";

    // Released beside the button: the pressed button held the mouse, so it counts.
    Log.clear();
    TLoomSpeedButton *b = Edit->Button()->Button();
    MouseDown(b);
    MouseUp(b, b->Width() + 20, 3);
    EXPECT_EQ(Log, QStringList{"button"});
    Click(b, -1, -1, Qt::RightButton);
    EXPECT_EQ(Log, QStringList{"button"}) << "other mouse buttons do nothing";
}

TEST_F(EditBtnTest, WithTypingOffNothingGetsInAndNothingBeeps)
{
    MakeForm();
    Edit->SetText(QStringLiteral("abc"));
    Edit->SetEditorEnabled(false);
    Clipboard()->SetAsText(QStringLiteral("XYZ"));
    Beeps();
    PressKey(VK_END);
    TypeText(QStringLiteral("d"));
    PressKey(VK_BACK);
    PressKey('V', ssCtrl);
    Edit->SelectAll();
    Edit->Perform(WM_CUT, 0, 0);
    Edit->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), QStringLiteral("abc"));
    EXPECT_EQ(Beeps(), 0u);

    Edit->SetEditorEnabled(true);
    PressKey(VK_END);
    TypeText(QStringLiteral("d"));
    Edit->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), QStringLiteral("abcdXYZ"));
    Edit->SetReadOnly(true);
    Edit->SelectAll();
    Edit->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), QStringLiteral("abcdXYZ")) << "no cut from a read-only editor";
}

TEST_F(EditBtnTest, LayoutLeavesRoomForTheButtonAndTheUnit)
{
    MakeForm();
    Edit->SetBounds(10, 10, 140, 24);
    EXPECT_EQ(Edit->Button()->BoundsRect(), TRect(140 - 18 - 5, 0, 140 - 5, 24 - 5));
    EXPECT_EQ(Edit->Button()->Button()->BoundsRect(), TRect(0, 0, 18, 19)) << "the button fills its part";
    TRect fr;
    Edit->Perform(EM_GETRECT, 0, LPARAM(&fr));
    EXPECT_EQ(fr, TRect(1, 1, Edit->ClientWidth() - (18 + 5), Edit->ClientHeight() + 1));
    Edit->SetButtonWidth(24);
    EXPECT_EQ(Edit->Button()->Width(), 24);
    Edit->SetBounds(10, 10, 150, 24);
    EXPECT_EQ(Edit->Button()->Left(), 150 - 24 - 5);

    Units->SetBounds(10, 50, 140, 24);
    Units->Perform(EM_GETRECT, 0, LPARAM(&fr));
    EXPECT_EQ(fr.Right, Units->ClientWidth() - (18 + 20 + 5) - 3);
    Units->SetUnitSpace(0);
    Units->Perform(EM_GETRECT, 0, LPARAM(&fr));
    EXPECT_EQ(fr.Right, Units->ClientWidth() - (18 + 5));

    // Too low a height grows to the font's minimum.
    Edit->SetHeight(5);
    EXPECT_GT(Edit->Height(), 5);
}

TEST_F(EditBtnTest, GoldenLooks)
{
    Form = NewForm(330, 120);
    auto add = [&](TLsgEditBtn *e, int x, int y) {
        e->SetParent(Form);
        e->SetBounds(x, y, 150, 22);
        return e;
    };
    add(new TLsgEditBtn(Form), 10, 10)->SetButtonCaption(QStringLiteral("..."));
    TLsgEditBtn *themed = add(new TLsgEditBtn(Form), 170, 10);
    themed->SetIsWinXP(true);
    themed->SetButtonCaption(QStringLiteral("..."));
    TLsgEditBtn *flat = add(new TLsgEditBtn(Form), 10, 45);
    flat->Button()->SetFlat(true);
    TBitmap glyph;
    glyph.SetSize(8, 8);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect(0, 0, 8, 8));
    glyph.Canvas()->Brush()->SetColor(clNavy);
    glyph.Canvas()->FillRect(TRect(2, 1, 6, 7));
    glyph.Canvas()->SetPixels(0, 7, clFuchsia);
    flat->SetGlyph(&glyph);
    TLsgEditBtn *coloured = add(new TLsgEditBtn(Form), 170, 45);
    coloured->Button()->ButtonColor = 0xB0E0F0;
    coloured->Button()->ButtonColorHot = 0x80C0E0;
    coloured->Button()->ButtonColorDown = 0x4080C0;
    coloured->SetButtonCaption(QStringLiteral("v"));
    auto *units = static_cast<TLsgUnitEditBtn *>(add(new TLsgUnitEditBtn(Form), 10, 80));
    TStringList l;
    l.Add(QStringLiteral("kWh"));
    units->SetUnits(&l);
    units->SetUnitSpace(26);
    units->SetTextAndUnit(QStringLiteral("42.5kWh"));
    auto *disabled = static_cast<TLsgUnitEditBtn *>(add(new TLsgUnitEditBtn(Form), 170, 80));
    disabled->SetUnits(&l);
    disabled->SetTextAndUnit(QStringLiteral("7kWh"));
    disabled->SetEnabled(false);
    Form->Show();
    ProcessMessages();
    MouseMove(coloured->Button()->Button());
    MouseMove(themed->Button()->Button());
    EXPECT_TRUE(MatchesGolden(Screenshot(Form), QStringLiteral("editbtn_looks")));
}
