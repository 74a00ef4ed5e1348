// Labels and link labels: accelerators, sizing, transparency and links.

#include "gui_test_controls.h"

#include "platform/ui/edits.h"
#include "platform/ui/labels.h"

using namespace lwtest;

class GuiLabels : public GuiTest
{
};

TEST_F(GuiLabels, CaptionAcceleratorsAndAutoSize)
{
    TForm *f = NewForm();
    auto *l = new TLabel(f);
    l->SetParent(f);
    l->SetLeft(10);
    struct Case
    {
        const char *caption;
        const char *shown;
        QChar accel;
    } cases[] = {
        {"&Name", "Name", u'N'},
        {"Save && &quit", "Save & quit", u'q'},
        {"a&&b", "a&b", QChar()},
        {"plain", "plain", QChar()},
    };
    TCanvas probe;
    QImage img(1, 1, QImage::Format_RGB32);
    probe.SetImage(&img);
    probe.Font()->Assign(l->Font());
    for (const Case &c : cases) {
        l->SetCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(l->DisplayCaption(), QString::fromLatin1(c.shown)) << c.caption;
        EXPECT_EQ(l->AccelChar(), c.accel) << c.caption;
        EXPECT_EQ(l->Width(), probe.TextWidth(QString::fromLatin1(c.shown))) << c.caption;
    }
    l->SetShowAccelChar(false);
    l->SetCaption(QStringLiteral("&Name"));
    EXPECT_EQ(l->Width(), probe.TextWidth(QStringLiteral("&Name")));
    EXPECT_TRUE(l->AccelChar().isNull());

    // A right-aligned label grows to the left.
    l->SetAlignment(taRightJustify);
    l->SetCaption(QStringLiteral("x"));
    const int right = l->Left() + l->Width();
    l->SetCaption(QStringLiteral("a much longer caption"));
    EXPECT_EQ(l->Left() + l->Width(), right);

    // Without AutoSize the bounds stay.
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 40, 30);
    l->SetCaption(QStringLiteral("another caption"));
    EXPECT_EQ(l->Width(), 40);
    EXPECT_EQ(l->Height(), 30);
}

TEST_F(GuiLabels, TheAcceleratorFocusesTheFocusControl)
{
    TForm *f = NewForm();
    auto *a = new TEdit(f);
    a->SetParent(f);
    auto *b = new TEdit(f);
    b->SetParent(f);
    b->SetTop(40);
    auto *l = new TLabel(f);
    l->SetParent(f);
    l->SetTop(80);
    l->SetCaption(QStringLiteral("&Second"));
    l->SetFocusControl(b);
    int clicks = 0;
    l->OnClick = [&](TObject *) { ++clicks; };
    f->Show();
    ASSERT_TRUE(a->Focused());
    PressKey('S', ssAlt);
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(a->Text(), QString());
    Click(l);
    EXPECT_EQ(clicks, 1);
    // A removed focus control is forgotten.
    delete b;
    EXPECT_EQ(l->FocusControl(), nullptr);
    a->SetFocus();
    PressKey('S', ssAlt);
    EXPECT_TRUE(a->Focused());
}

TEST_F(GuiLabels, TransparentLeavesTheParentVisible)
{
    TForm *f = NewForm(100, 60);
    f->SetColor(clWhite);
    auto *l = new TLabel(f);
    l->SetParent(f);
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 80, 40);
    l->SetCaption(QStringLiteral("."));
    l->SetParentColor(false);
    l->SetColor(clRed);
    l->SetLayout(tlBottom);
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(70, 5) & 0xFFFFFF, 0xFF0000u);
    l->SetTransparent(true);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(70, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GuiLabels, LinkLabelReportsTheLinkAndOpensNothing)
{
    TForm *f = NewForm();
    auto *ll = new TLinkLabel(f);
    ll->SetParent(f);
    ll->SetBounds(10, 10, 10, 10);
    ll->SetCaption(QStringLiteral("Get <a href=\"https://example.org/u\">the update</a> or <A ID='later'>later</A>"));
    EXPECT_EQ(ll->PlainText(), QStringLiteral("Get the update or later"));
    EXPECT_GT(ll->Width(), 60) << "sized to its text";
    std::vector<std::pair<QString, TSysLinkType>> got;
    ll->OnLinkClick = [&](TObject *, const QString &link, TSysLinkType t) { got.emplace_back(link, t); };
    f->Show();
    const auto &parts = ll->Parts();
    ASSERT_EQ(parts.size(), 4u);
    const TRect first = parts[1].Bounds, second = parts[3].Bounds;
    Click(ll, (first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
    Click(ll, (second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2);
    Click(ll, 2, (first.Top + first.Bottom) / 2); // on plain text
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, QStringLiteral("https://example.org/u"));
    EXPECT_EQ(got[0].second, sltURL);
    EXPECT_EQ(got[1].first, QStringLiteral("later"));
    EXPECT_EQ(got[1].second, sltID);
    // The keyboard activates the link that has the focus.
    ASSERT_TRUE(ll->Focused());
    PressKey(VK_RETURN);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].first, QStringLiteral("later"));
    // Without a handler a click does nothing at all.
    ll->OnLinkClick = nullptr;
    Click(ll, (first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
    EXPECT_EQ(Boxes->Count(), 0);
}

// Bold Tahoma: the bold face's widths with bold strokes (the metric-compatible
// bold face has regular outlines, so the canvas strengthens them).
TEST_F(GuiLabels, BoldTahomaIsDrawnBoldAtItsWidths)
{
    TForm *f = NewForm();
    f->SetColor(clWhite);
    f->SetClientWidth(200);
    f->SetClientHeight(44);
    TLabel *Regular = nullptr, *Bold = nullptr;
    for (TLabel **L : {&Regular, &Bold}) {
        *L = new TLabel(f);
        (*L)->SetParent(f);
        (*L)->Font()->SetName(QStringLiteral("Tahoma"));
        (*L)->Font()->SetHeight(-11);
        (*L)->SetCaption(QStringLiteral("TK 52307 Parameters"));
    }
    Regular->SetBounds(8, 6, Regular->Width(), Regular->Height());
    Bold->Font()->SetStyle(fsBold);
    Bold->SetLeft(8);
    Bold->SetTop(24);
    f->Show();
    EXPECT_GT(Bold->Width(), Regular->Width()) << "the bold face's advance widths";
    const QImage Shot = Screenshot(f);
    const auto Ink = [&Shot](const TLabel *L) {
        int N = 0;
        for (int Y = L->Top(); Y < L->Top() + L->Height(); ++Y)
            for (int X = L->Left(); X < L->Left() + L->Width() + 2; ++X)
                N += qGray(Shot.pixel(X, Y)) < 128;
        return N;
    };
    EXPECT_GT(Ink(Bold), Ink(Regular) * 13 / 10) << "bold strokes";
    EXPECT_TRUE(MatchesGolden(Shot, QStringLiteral("label_bold_tahoma")));
}
