// The header and footer looks of a drop-down's pop-up: values after
// creation, the button collections and which changes they report, and what
// Assign and AssignColors copy.

#include "controls/dropdown_appearance.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {
struct AppearanceCounter {
    int n = 0;
    TNotifyEvent fn() { return [this](TObject *) { ++n; }; }
};
} // namespace

TEST(DropDownAppearance, ValuesAfterCreation)
{
    TComponent owner(nullptr);
    THeaderAppearance h(&owner);
    TFooterAppearance f(&owner);
    // Both looks start alike; the stored forms rely on every one of these.
    for (TDropDownBarAppearance *a : {static_cast<TDropDownBarAppearance *>(&h), static_cast<TDropDownBarAppearance *>(&f)}) {
        SCOPED_TRACE(a->ClassName().toStdString());
        EXPECT_EQ(a->Color, TColor(0xC0C0C0));
        EXPECT_EQ(a->ColorTo, TColor(0xFFFFFF));
        EXPECT_TRUE(a->Caption.isEmpty());
        EXPECT_EQ(a->Font()->Name(), QStringLiteral("Tahoma"));
        EXPECT_EQ(a->Font()->Height(), -11);
        EXPECT_EQ(a->Font()->Color(), clWindowText);
        EXPECT_EQ(a->Font()->Charset(), DEFAULT_CHARSET);
        EXPECT_EQ(a->Font()->Style(), TFontStyles(0));
        EXPECT_EQ(a->GradientDirection, gdVertical);
        EXPECT_TRUE(a->Visible());
        EXPECT_EQ(a->Height, 22);
        EXPECT_EQ(a->BorderColor, TColor(0));
        EXPECT_EQ(a->BorderWidth, 1);
        EXPECT_EQ(a->ImageIndex, -1);
        EXPECT_EQ(a->ButtonAlignment, baRight);
        EXPECT_EQ(a->ButtonCollection()->Count(), 0);
        EXPECT_EQ(a->GetOwner(), &owner);
        EXPECT_EQ(a->ButtonCollection()->Owner(), &owner);
    }
    EXPECT_TRUE(f.SizeGrip);

    THeaderButton *hb = h.Buttons()->Add();
    TFooterButton *fb = f.Buttons()->Add();
    for (TDropDownButton *b : {static_cast<TDropDownButton *>(hb), static_cast<TDropDownButton *>(fb)}) {
        EXPECT_TRUE(b->Caption().isEmpty());
        EXPECT_EQ(b->ImageIndex, -1);
        EXPECT_TRUE(b->Enabled());
        EXPECT_EQ(b->Width(), 0);
        EXPECT_EQ(b->Height, 0);
    }
    EXPECT_EQ(fb->ModalResult, 0);
}

TEST(DropDownAppearance, ButtonsReportRealChangesOfCaptionEnabledAndWidth)
{
    THeaderAppearance h(nullptr);
    AppearanceCounter buttons, visible;
    h.OnButtonsChanged = buttons.fn();
    h.OnChange = visible.fn();

    THeaderButton *b = h.Buttons()->Add();
    h.Buttons()->Insert(0);
    EXPECT_EQ(buttons.n, 0) << "adding fires nothing";
    EXPECT_EQ(h.Buttons()->Items(1), b);

    struct Step {
        const char *what;
        std::function<void()> write;
        int reports;
    };
    const Step steps[] = {
        {"caption", [&] { b->SetCaption(QStringLiteral("OK")); }, 1},
        {"same caption", [&] { b->SetCaption(QStringLiteral("OK")); }, 0},
        {"enabled", [&] { b->SetEnabled(false); }, 1},
        {"same enabled", [&] { b->SetEnabled(false); }, 0},
        {"width", [&] { b->SetWidth(40); }, 1},
        {"image index", [&] { b->ImageIndex = 3; }, 0},
        {"height", [&] { b->Height = 30; }, 0},
        {"delete", [&] { h.Buttons()->Delete(0); }, 0},
    };
    for (const Step &s : steps) {
        const int before = buttons.n;
        s.write();
        EXPECT_EQ(buttons.n - before, s.reports) << s.what;
    }
    EXPECT_EQ(visible.n, 0) << "buttons do not touch the look's own event";

    h.SetVisible(true);
    EXPECT_EQ(visible.n, 0);
    h.SetVisible(false);
    EXPECT_EQ(visible.n, 1);
}

TEST(DropDownAppearance, AssignCopiesTheWholeLookOfItsOwnKindOnly)
{
    TFooterAppearance src(nullptr);
    src.Color = clRed;
    src.ColorTo = clNone;
    src.Caption = QStringLiteral("<b>Total</b>");
    src.Font()->SetName(QStringLiteral("Arial"));
    src.Font()->SetHeight(-14);
    src.GradientDirection = gdHorizontal;
    src.SetVisible(false);
    src.Height = 30;
    src.BorderColor = clBlue;
    src.BorderWidth = 2;
    src.ImageIndex = 4;
    src.SizeGrip = false;
    src.ButtonAlignment = baLeft;
    TFooterButton *sb = src.Buttons()->Add();
    sb->SetCaption(QStringLiteral("Cancel"));
    sb->ImageIndex = 2;
    sb->SetEnabled(false);
    sb->SetWidth(60);
    sb->Height = 18;
    sb->ModalResult = 2;

    TFooterAppearance f(nullptr);
    AppearanceCounter visible;
    f.OnChange = visible.fn();
    f.Buttons()->Add();
    f.Buttons()->Add();
    f.Assign(&src);
    EXPECT_EQ(f.Color, clRed);
    EXPECT_EQ(f.ColorTo, clNone);
    EXPECT_EQ(f.Caption, src.Caption);
    EXPECT_EQ(f.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(f.Font()->Height(), -14);
    EXPECT_EQ(f.GradientDirection, gdHorizontal);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(visible.n, 1) << "Visible is copied through its setter";
    EXPECT_EQ(f.Height, 30);
    EXPECT_EQ(f.BorderColor, clBlue);
    EXPECT_EQ(f.BorderWidth, 2);
    EXPECT_EQ(f.ImageIndex, 4);
    EXPECT_FALSE(f.SizeGrip);
    EXPECT_EQ(f.ButtonAlignment, baLeft);
    ASSERT_EQ(f.Buttons()->Count(), 1) << "the buttons are replaced, not added to";
    TFooterButton *fb = f.Buttons()->Items(0);
    EXPECT_NE(fb, sb);
    EXPECT_EQ(fb->Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(fb->ImageIndex, 2);
    EXPECT_FALSE(fb->Enabled());
    EXPECT_EQ(fb->Width(), 60);
    EXPECT_EQ(fb->Height, 18);
    EXPECT_EQ(fb->ModalResult, 2);
    // The copy is its own: changing the source later leaves it alone.
    src.Font()->SetName(QStringLiteral("Courier New"));
    sb->SetCaption(QStringLiteral("Close"));
    EXPECT_EQ(f.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(fb->Caption(), QStringLiteral("Cancel"));

    // A header look is not a footer look: nothing is copied either way.
    THeaderAppearance h(nullptr);
    h.Color = clLime;
    f.Assign(&h);
    EXPECT_EQ(f.Color, clRed);
    h.Assign(&f);
    EXPECT_EQ(h.Color, clLime);
    EXPECT_TRUE(h.Visible());

    // Nor is a header button a footer button.
    THeaderButton *hb = h.Buttons()->Add();
    EXPECT_THROW(fb->Assign(hb), EConvertError);
}

TEST(DropDownAppearance, AssignColorsTakesTheColourPartOnly)
{
    THeaderAppearance src(nullptr), h(nullptr);
    src.Color = clRed;
    src.ColorTo = clBlue;
    src.BorderColor = clGreen;
    src.GradientDirection = gdHorizontal;
    src.Font()->SetColor(clMaroon);
    src.Caption = QStringLiteral("Pick");
    src.Height = 40;
    src.Buttons()->Add();
    h.AssignColors(&src);
    EXPECT_EQ(h.Color, clRed);
    EXPECT_EQ(h.ColorTo, clBlue);
    EXPECT_EQ(h.BorderColor, clGreen);
    EXPECT_EQ(h.GradientDirection, gdHorizontal);
    EXPECT_EQ(h.Font()->Color(), clMaroon);
    EXPECT_TRUE(h.Caption.isEmpty());
    EXPECT_EQ(h.Height, 22);
    EXPECT_EQ(h.Buttons()->Count(), 0);
}
