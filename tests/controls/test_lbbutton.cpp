// The owner-drawn push button on a form: presets and kinds, mouse, keys,
// Default/Cancel, accelerators, focus before the click and the hot-track fade.

#include "controls/lbbutton.h"
#include "platform/ui/menus.h"
#include "support/gui_kit.h"

#include <QStringList>

using namespace lwtest;

namespace {

// A focusable stand-in for an edit: logs when it loses the focus.
class TFakeEdit : public TCustomControl
{
public:
    TFakeEdit(TComponent *AOwner, QStringList *Log, const QString &Cls = QStringLiteral("TFakeEdit"))
        : TCustomControl(AOwner), m_log(Log), m_class(Cls)
    {
        SetTabStop(true);
        SetBounds(0, 0, 80, 21);
    }
    QString ClassName() const override { return m_class; }

protected:
    void DoExit() override
    {
        m_log->append(QStringLiteral("commit"));
        TCustomControl::DoExit();
    }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clWindow);
        Canvas()->FillRect(ClientRect());
    }

private:
    QStringList *m_log;
    QString m_class;
};

// A fade clock stepped by the test: Advance(ms) fires a tick each full interval.
struct ManualClock : TLbFadeClock
{
    int Interval = 0;
    int Elapsed = 0;
    bool On = false;
    std::function<void()> Tick;
    void Start(int ms, std::function<void()> tick) override
    {
        Interval = ms;
        Tick = std::move(tick);
        Elapsed = 0;
        On = true;
    }
    void Stop() override { On = false; }
    bool Running() const override { return On; }
    void Advance(int ms)
    {
        for (int i = 0; i < ms && On; ++i)
            if (++Elapsed % Interval == 0)
                Tick();
    }
};

class LbButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { Application->ResetTerminated(); }
    void TearDown() override
    {
        SetLbFadeClockFactory(nullptr);
        for (TCustomForm *f : Forms)
            delete f;
        Forms.clear();
        ProcessMessages();
        Application->ResetTerminated();
    }
    TForm *NewForm(int cw = 420, int ch = 90)
    {
        auto *f = new TForm(nullptr);
        f->SetBorderStyle(bsSingle);
        f->SetClientSize(cw, ch);
        Forms.push_back(f);
        return f;
    }
    TLbButton *AddButton(TForm *f, int x, const QString &caption)
    {
        auto *b = new TLbButton(f);
        b->SetParent(f);
        b->SetBounds(x, 50, 90, 25);
        b->SetCaption(caption);
        b->OnClick = [this, caption](TObject *) { Log.append(QStringLiteral("click ") + caption); };
        return b;
    }
    // A form with an edit and the row OK (Default), Cancel, &Apply, Help.
    void MakeRow()
    {
        Form = NewForm();
        Edit = new TFakeEdit(Form, &Log);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Ok = AddButton(Form, 10, QStringLiteral("OK"));
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = AddButton(Form, 110, QStringLiteral("Cancel"));
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Apply = AddButton(Form, 210, QStringLiteral("&Apply"));
        Help = AddButton(Form, 310, QString());
        Help->SetKind(bkHelp);
        Help->OnClick = [this](TObject *) { Log.append(QStringLiteral("click Help")); };
        for (TLbButton *b : {Ok, Cancel, Apply, Help}) {
            b->SetStyle(bsEncarta);
            b->SetColor(0xEDF7F8);
            b->SetLightColor(clGray);
            b->SetHotTrackColor(clYellow);
            b->SetColorWhenDown(0x0080FF);
        }
        Form->Show();
        Edit->SetFocus();
        ProcessMessages();
        Log.clear();
    }

    std::vector<TCustomForm *> Forms;
    ScopedMessageBoxes Boxes;
    QStringList Log;
    TForm *Form = nullptr;
    TFakeEdit *Edit = nullptr;
    TLbButton *Ok = nullptr, *Cancel = nullptr, *Apply = nullptr, *Help = nullptr;
};

} // namespace

TEST_F(LbButtonTest, NewButtonDefaults)
{
    TForm *f = NewForm();
    f->Font()->SetName(QStringLiteral("MS Sans Serif"));
    TLbButton b(f);
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 23);
    EXPECT_EQ(b.ControlStyle, unsigned(csCaptureMouse | csSetCaption));
    EXPECT_TRUE(b.TabStop());
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.Alignment(), taCenter);
    EXPECT_EQ(b.ShadowColor(), 0x808080u);
    EXPECT_EQ(b.LightColor(), 0xFFFFFFu);
    EXPECT_EQ(b.ColorWhenDown(), clNone);
    EXPECT_EQ(b.HotTrackColor(), clNone);
    EXPECT_EQ(b.Style(), bsNormal);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.NumGlyphs(), 0);
    EXPECT_EQ(b.HotTrackFont()->Name(), QStringLiteral("MS Sans Serif")) << "a copy of the form's font";
    ASSERT_NE(b.FadeThread(), nullptr);
    EXPECT_TRUE(b.FadeThread()->Suspended());
}

TEST_F(LbButtonTest, ColorPresetsApplyTheirRowAndReadBackCustom)
{
    struct Row
    {
        TLbColorStyle style;
        TColor color, light, shadow, down, hot;
        bool flat;
        TLbButtonStyle face;
        TColor font;
    } rows[] = {
        {lcsGold, 0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, false, bsModern, 0},
        {lcsChrome, 0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, false, bsModern, 0},
        {lcsBlue, 0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, false, bsModern, 0},
        {lcsRed, 0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, false, bsModern, 0},
        {lcsUltraFlat1, clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, true, bsNormal, 0},
        {lcsUltraFlat2, clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, true, bsNormal, 0},
        {lcsUltraFlatXP, 0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, true, bsNormal, 0},
        {lcsAqua, 0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, false, bsModern, 0},
        {lcsDefault, clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal, 0},
        {lcsQuicken, 0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, false, bsQuicken, 0xFFFFFF},
    };
    TLbButton b(nullptr);
    for (const Row &r : rows) {
        b.SetColorStyle(r.style);
        EXPECT_EQ(b.ColorStyle(), lcsCustom) << int(r.style);
        EXPECT_EQ(b.Color(), r.color) << int(r.style);
        EXPECT_EQ(b.LightColor(), r.light) << int(r.style);
        EXPECT_EQ(b.ShadowColor(), r.shadow) << int(r.style);
        EXPECT_EQ(b.ColorWhenDown(), r.down) << int(r.style);
        EXPECT_EQ(b.HotTrackColor(), r.hot) << int(r.style);
        EXPECT_EQ(b.Flat(), r.flat) << int(r.style);
        EXPECT_EQ(b.Style(), r.face) << int(r.style);
        EXPECT_EQ(b.Font()->Color(), r.font) << int(r.style);
    }
    // lcsCustom changes nothing; Quicken's white caption goes black again with Gold.
    b.SetColorStyle(lcsCustom);
    EXPECT_EQ(b.Color(), 0x603000u);
    EXPECT_EQ(b.Font()->Color(), 0xFFFFFFu);
    b.SetColorStyle(lcsGold);
    EXPECT_EQ(b.Font()->Color(), 0u);
}

TEST_F(LbButtonTest, KindSetsCaptionGlyphAndModalResult)
{
    struct Row
    {
        TLbButtonKind kind;
        TModalResult result;
        const char16_t *caption;
        int glyphHeight;
    } rows[] = {
        {bkOK, mrOk, u"OK", 18},          {bkCancel, mrCancel, u"Abbrechen", 18}, {bkHelp, mrNone, u"Hilfe", 18},
        {bkYes, mrYes, u"Ja", 18},        {bkNo, mrNo, u"Nein", 18},              {bkClose, mrNone, u"Schließen", 18},
        {bkAbort, mrAbort, u"Abbrechen", 18}, {bkRetry, mrRetry, u"Wiederholen", 18},
        {bkIgnore, mrIgnore, u"Ignorieren", 18}, {bkAll, mrAll, u"Alle", 19},
    };
    TLbButton b(nullptr);
    for (const Row &r : rows) {
        b.SetKind(r.kind);
        EXPECT_EQ(b.Kind(), r.kind);
        EXPECT_EQ(b.ModalResult(), r.result) << int(r.kind);
        EXPECT_EQ(b.Caption(), QString::fromUtf16(r.caption)) << int(r.kind);
        EXPECT_EQ(b.NumGlyphs(), 2) << int(r.kind);
        EXPECT_EQ(b.Glyph()->Width(), 36) << int(r.kind);
        EXPECT_EQ(b.Glyph()->Height(), r.glyphHeight) << int(r.kind);
    }
    // ModalResult or a glyph makes the kind custom; the kind written again restores all.
    b.SetKind(bkOK);
    b.SetModalResult(mrNone);
    EXPECT_EQ(b.Kind(), bkCustom);
    b.SetCaption(QStringLiteral("Go"));
    b.SetKind(bkOK);
    EXPECT_EQ(b.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(b.ModalResult(), mrOk);
    TBitmap wide(54, 18), tall(18, 54);
    b.SetGlyph(&wide);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.NumGlyphs(), 3);
    b.SetGlyph(&tall);
    EXPECT_EQ(b.NumGlyphs(), 0);
    b.SetGlyph(nullptr);
    EXPECT_EQ(b.Glyph()->Height(), 0);
    EXPECT_EQ(b.NumGlyphs(), 0);
}

TEST_F(LbButtonTest, MouseClickNeedsTheReleaseOnTheButton)
{
    MakeRow();
    const int off = Apply->Width() + 30;
    // Pressed, dragged off and released outside: no click, and it springs up when off.
    MouseMove(Apply);
    MouseDown(Apply);
    EXPECT_TRUE(Apply->IsDown());
    MouseMove(Apply, off, 5, Qt::LeftButton);
    EXPECT_FALSE(Apply->IsDown());
    MouseUp(Apply, off, 5);
    ProcessMessages();
    EXPECT_TRUE(Log.filter(QStringLiteral("click")).isEmpty()) << Log.join(QLatin1Char('|')).toStdString();

    // Dragged off and back again: the release clicks.
    MouseDown(Apply);
    MouseMove(Apply, off, 5, Qt::LeftButton);
    MouseMove(Apply, 10, 10, Qt::LeftButton);
    EXPECT_TRUE(Apply->IsDown());
    MouseUp(Apply, 10, 10);
    ProcessMessages();
    EXPECT_EQ(Log.filter(QStringLiteral("click")), QStringList{QStringLiteral("click &Apply")});
    EXPECT_FALSE(Apply->IsDown());

    // The right button does not click.
    Log.clear();
    Click(Apply, -1, -1, Qt::RightButton);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(LbButtonTest, MouseDownTakesTheFocusSoTheEditCommitsFirst)
{
    MakeRow();
    MouseMove(Apply);
    MouseDown(Apply);
    EXPECT_EQ(Log, QStringList{QStringLiteral("commit")}) << "the edit has committed before the release";
    EXPECT_TRUE(Apply->Focused());
    MouseUp(Apply);
    ProcessMessages();
    EXPECT_EQ(Log, (QStringList{QStringLiteral("commit"), QStringLiteral("click &Apply")}));

    // A disabled button neither takes the focus nor clicks nor looks pressed.
    Log.clear();
    Edit->SetFocus();
    Log.clear();
    Apply->SetEnabled(false);
    Click(Apply);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_FALSE(Apply->IsDown());
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(LbButtonTest, EnterAndEscapeReachTheRightButton)
{
    MakeRow();
    // Enter in the edit: the Default button.
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click OK")});
    EXPECT_EQ(Form->ModalResult(), mrOk);
    Form->SetModalResult(mrNone);

    // Enter on a focused button clicks that button, not the Default one.
    Apply->SetFocus();
    Log.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click &Apply")});
    EXPECT_EQ(Form->ModalResult(), mrNone);

    // Space clicks the focused button, on release.
    Log.clear();
    KeyDown(VK_SPACE);
    EXPECT_TRUE(Apply->IsDown());
    EXPECT_TRUE(Log.isEmpty());
    KeyUp(VK_SPACE);
    ProcessMessages();
    EXPECT_EQ(Log, QStringList{QStringLiteral("click &Apply")});

    // Escape with a button focused is still the Cancel button's.
    Log.clear();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Log, (QStringList{QStringLiteral("click Cancel")}));
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    Form->SetModalResult(mrNone);

    // From the edit: Escape with Shift is ignored; plain Escape clicks Cancel.
    Edit->SetFocus();
    Log.clear();
    PressKey(VK_ESCAPE, ssShift);
    EXPECT_TRUE(Log.isEmpty());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Log, (QStringList{QStringLiteral("click Cancel")}));
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    Form->SetModalResult(mrNone);

    // A radio button focused: Enter goes to the Default button.
    auto *radio = new TFakeEdit(Form, &Log, QStringLiteral("TRadioButton"));
    radio->SetParent(Form);
    radio->SetBounds(200, 10, 80, 21);
    radio->SetFocus();
    Log.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click OK")});
}

TEST_F(LbButtonTest, OnlyTheReleaseOfItsOwnKeyPressClicks)
{
    MakeRow();
    // The release of an Enter or Space that went down elsewhere (in a dialog
    // that closed on it) reaches the focused button: no click.
    Apply->SetFocus();
    Log.clear();
    for (WORD Key : {WORD(VK_RETURN), WORD(VK_SPACE)}) {
        KeyUp(Key);
        ProcessMessages();
        EXPECT_TRUE(Log.isEmpty()) << Key;
        EXPECT_FALSE(Apply->IsDown());
    }
    // A press of Space released as Enter is no click either; the next full
    // press is one.
    KeyDown(VK_SPACE);
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_TRUE(Log.isEmpty());
    KeyUp(VK_SPACE);
    ProcessMessages();
    EXPECT_EQ(Log, QStringList{QStringLiteral("click &Apply")});
    // A key held while the focus moves on clicks neither button.
    Log.clear();
    KeyDown(VK_SPACE);
    Help->SetFocus();
    EXPECT_FALSE(Apply->IsDown());
    KeyUp(VK_SPACE);
    ProcessMessages();
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(LbButtonTest, DisabledOrHiddenDefaultButtonUsesUpEnter)
{
    // Enter reaches a disabled or hidden Default button, which uses the key
    // up without a click and without staying pressed.
    MakeRow();
    auto *other = AddButton(Form, 410, QStringLiteral("Other"));
    other->SetDefault(true); // would click if the key went on
    Ok->SetEnabled(false);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_FALSE(Ok->IsDown());
    EXPECT_EQ(Form->ModalResult(), mrNone);
    Ok->SetEnabled(true);
    Ok->SetVisible(false);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_FALSE(Ok->IsDown());
    // Escape: a hidden Cancel button leaves it alone.
    Cancel->SetVisible(false);
    EXPECT_EQ(Cancel->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 0);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(LbButtonTest, AcceleratorsAndTabWalkTheRow)
{
    MakeRow();
    PressKey('A', ssAlt);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click &Apply")});

    // Tab from the edit walks the buttons in order; Space clicks each.
    Edit->SetFocus();
    Log.clear();
    for (int i = 0; i < 4; ++i) {
        PressKey(VK_TAB);
        PressKey(VK_SPACE);
    }
    EXPECT_EQ(Log, (QStringList{QStringLiteral("commit"), QStringLiteral("click OK"), QStringLiteral("click Cancel"),
                                QStringLiteral("click &Apply"), QStringLiteral("click Help")}));
}

TEST_F(LbButtonTest, ModalResultClosesTheModalForm)
{
    MakeRow();
    Form->Hide();
    const int r = RunModal(Form, [&] { Click(Cancel); });
    EXPECT_EQ(r, mrCancel);
    // bkHelp has ModalResult 0: its click closes nothing.
    const int r2 = RunModal(Form, [&] {
        Click(Help);
        EXPECT_TRUE(Form->Visible());
        Edit->SetFocus();
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(r2, mrOk);
}

TEST_F(LbButtonTest, PopupMenuOpensUnderTheButtonAfterOnClick)
{
    // The drop-down arrow's menu is a platform pop-up menu: a click fires
    // OnClick, then opens the menu at the button's bottom-left corner.
    MakeRow();
    auto *menu = new TPopupMenu(Form);
    auto *item = new TMenuItem(menu);
    item->SetCaption(QStringLiteral("Copy"));
    item->OnClick = [this](TObject *) { Log.append(QStringLiteral("item Copy")); };
    menu->Items()->Add(item);
    Apply->SetPopupMenu(menu);
    bool opened = false;
    Application->QueueCall([&] {
        TPopupMenuWindow *w = TPopupMenu::ActivePopupWindow();
        ASSERT_NE(w, nullptr) << "the menu is not open";
        opened = true;
        Log.append(QStringLiteral("menu open"));
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    Click(Apply);
    ProcessMessages();
    EXPECT_TRUE(opened);
    const TPoint p = Apply->ClientToScreen(TPoint(0, Apply->Height()));
    EXPECT_EQ(menu->PopupPoint(), p);
    EXPECT_EQ(menu->PopupComponent, Apply);
    EXPECT_EQ(Log, (QStringList{QStringLiteral("commit"), QStringLiteral("click &Apply"), QStringLiteral("menu open"),
                                QStringLiteral("item Copy")}));
}

TEST_F(LbButtonTest, HotTrackFadesInEightStepsOf30ms)
{
    ManualClock *clock = nullptr;
    SetLbFadeClockFactory([&clock] {
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        return c;
    });
    MakeRow();
    Apply->SetColor(clWhite);
    Apply->SetHotTrackColor(0x000000);
    // Switching the fade off and on again gives Apply a fade clock of its own.
    Apply->SetSlowDecease(false);
    clock = nullptr;
    Apply->SetSlowDecease(true);
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->Running()) << "created suspended";

    auto face = [&] {
        const QImage shot = Screenshot(Form);
        const TPoint p = Apply->ClientToScreen(TPoint(Apply->Width() - 3, 3));
        const TPoint o = Form->ClientOrigin();
        const QRgb v = shot.pixel(p.X - o.X, p.Y - o.Y);
        return RGB(qRed(v), qGreen(v), qBlue(v));
    };

    MouseMove(Apply);
    EXPECT_TRUE(Apply->CursorOnButton());
    EXPECT_EQ(Apply->HotTrackStep(), 8);
    EXPECT_EQ(face(), 0x000000u);
    MouseMove(Form, 5, 80);
    EXPECT_FALSE(Apply->CursorOnButton());
    EXPECT_EQ(clock->Interval, LbFadeInterval);
    EXPECT_EQ(LbFadeInterval, 30);
    for (int step = 7; step >= 0; --step) {
        clock->Advance(29);
        EXPECT_EQ(Apply->HotTrackStep(), step + 1);
        clock->Advance(1);
        EXPECT_EQ(Apply->HotTrackStep(), step);
        EXPECT_EQ(face(), BlendHotTrackColor(clWhite, 0x000000, step)) << "step " << step;
    }
    EXPECT_FALSE(clock->Running()) << "the fade rests at step 0";

    // Coming back during a fade stops it: the pointer keeps the hot look.
    MouseMove(Apply);
    MouseMove(Form, 5, 80);
    clock->Advance(60);
    EXPECT_EQ(Apply->HotTrackStep(), 6);
    MouseMove(Apply);
    EXPECT_EQ(Apply->HotTrackStep(), 8);
    EXPECT_FALSE(clock->Running());
    clock->Advance(300);
    EXPECT_EQ(Apply->HotTrackStep(), 8);

    // Without SlowDecease leaving ends the hot look at once.
    Apply->SetSlowDecease(false);
    EXPECT_EQ(Apply->FadeThread(), nullptr);
    MouseMove(Apply);
    MouseMove(Form, 5, 80);
    EXPECT_EQ(Apply->HotTrackStep(), 0);
    EXPECT_EQ(face(), 0xFFFFFFu);
}

TEST_F(LbButtonTest, GoldenRowOfButtons)
{
    MakeRow();
    Apply->SetLayout(blGlyphRight);
    Apply->SetAlignment(taLeftJustify);
    Cancel->SetEnabled(false);
    Ok->SetFocus();
    MouseMove(Help);
    ProcessMessages();
    EXPECT_TRUE(MatchesGolden(Screenshot(Form), QStringLiteral("lbbutton_row")));
}
