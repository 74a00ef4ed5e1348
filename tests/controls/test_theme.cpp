// Desktop theme detection: the office theme from the per-user store, the
// change notifier (message 2993 on the user-interface thread) and the theme
// painter behind the theme library binding.

#include "controls/theme.h"
#include "platform/ui/images.h"
#include "support/gui_kit.h"

#include <QTemporaryDir>
#include <thread>

using namespace lwtest;

namespace {

const QString Key14 = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common");
const QString Key12 = QStringLiteral("Software\\Microsoft\\Office\\12.0\\Common");

// A window that notes the theme messages it receives.
class TThemeListener : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    struct Note
    {
        WPARAM root;
        QString key;
        bool mainThread;
    };
    std::vector<Note> Notes;

protected:
    void WndProc(TMessage &m) override
    {
        if (m.Msg == WM_OFFICETHEMECHANGED)
            Notes.push_back({m.WParam, QString::fromUtf16(reinterpret_cast<const char16_t *>(m.LParam)), IsMainThread()});
        TCustomControl::WndProc(m);
    }
};

class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRegistry::SetUserStoreFile(m_dir.filePath(QStringLiteral("registry.ini")));
    }
    void TearDown() override
    {
        // Stopped monitor threads end on their own; let them go first.
        EXPECT_TRUE(WaitUntil([] { return RegMonitorThreadCount() == 0; }));
        for (TCustomForm *f : Forms)
            delete f;
        Forms.clear();
        ProcessMessages();
        TRegistry::SetUserStoreFile(QString());
    }
    static void WriteTheme(const QString &key, int value)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteInteger(QStringLiteral("Theme"), value);
    }
    static void CreateKey(const QString &key)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.CreateKey(key));
    }
    TForm *NewForm()
    {
        auto *f = new TForm(nullptr);
        f->SetClientSize(200, 100);
        Forms.push_back(f);
        return f;
    }
    std::vector<TCustomForm *> Forms;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ThemeTest, WithoutThemeDataTheLookIsClassic)
{
    EXPECT_EQ(CurrentOfficeTheme(), ot2003Classic);
    EXPECT_EQ(ReadOfficeThemeValue(Key14), -1);
    EXPECT_EQ(InstalledOfficeVersion(), 0);
    EXPECT_EQ(CurrentXPColorScheme(), 0);
    // A key without a "Theme" value, or a value that is not a number, counts as missing.
    CreateKey(Key14);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(Key12, true));
        reg.WriteString(QStringLiteral("Theme"), QStringLiteral("dark"));
    }
    EXPECT_EQ(ReadOfficeThemeValue(Key12), -1);
    EXPECT_EQ(CurrentOfficeTheme(), ot2003Classic);
}

TEST_F(ThemeTest, OfficeThemeValuesMapToThemes)
{
    struct Case
    {
        int v14, v12; // -1: not written
        TOfficeTheme expected;
    } cases[] = {
        {1, -1, ot2010Blue},  {2, -1, ot2010Silver}, {3, 2, ot2010Black}, {5, 3, ot2003Blue}, {0, -1, ot2003Blue},
        {-1, 1, ot2007Blue},  {-1, 2, ot2007Silver}, {-1, 3, ot2007Black}, {-1, 7, ot2003Blue},
    };
    for (const Case &c : cases) {
        {
            TRegistry reg;
            reg.DeleteKey(QStringLiteral("Software\\Microsoft"));
        }
        if (c.v14 != -1)
            WriteTheme(Key14, c.v14);
        if (c.v12 != -1)
            WriteTheme(Key12, c.v12);
        EXPECT_EQ(CurrentOfficeTheme(), c.expected) << c.v14 << "/" << c.v12;
    }
}

TEST_F(ThemeTest, PlatformProfileAndHandleList)
{
    EXPECT_TRUE(IsWinXPOrLater());
    EXPECT_TRUE(IsComCtlVersion6());
    EXPECT_EQ(DefaultUIFontName(), QStringLiteral("Segoe UI"));

    THandleList list;
    HWND a = reinterpret_cast<HWND>(std::intptr_t(0x10)), b = reinterpret_cast<HWND>(std::intptr_t(0x20));
    list.Add(a);
    list.Insert(0, b);
    list.Add(a);
    list.DeleteValue(reinterpret_cast<HWND>(std::intptr_t(0x30)));
    EXPECT_EQ(list.Count(), 3);
    list.DeleteValue(a);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), b);
    EXPECT_EQ(list.Items(1), a);
    EXPECT_TRUE(list.HasValue(a));
}

TEST_F(ThemeTest, WithoutOfficeTheNotifierIsInert)
{
    TForm *f = NewForm();
    TThemeNotifier n(f);
    EXPECT_EQ(n.RegMonitorThread(), nullptr);
    EXPECT_EQ(n.NotifierWindow(), nullptr);
    auto *w = new TThemeListener(f);
    w->SetParent(f);
    n.RegisterWindow(w->Handle());
    n.UnRegisterWindow(w->Handle());
}

TEST_F(ThemeTest, ChangeIsSentOnTheUserInterfaceThreadToEachWindowOnce)
{
    CreateKey(Key14 + QStringLiteral("\\General"));
    TForm *f = NewForm();
    f->Show();
    auto *w1 = new TThemeListener(f);
    w1->SetParent(f);
    auto *w2 = new TThemeListener(f);
    w2->SetParent(f);

    auto *n = new TThemeNotifier(f);
    ASSERT_NE(n->RegMonitorThread(), nullptr);
    ASSERT_NE(n->NotifierWindow(), nullptr);
    EXPECT_EQ(n->RegMonitorThread()->Key(), Key14);
    EXPECT_EQ(n->RegMonitorThread()->Filter(), 4);
    int fired = 0;
    n->OnOfficeThemeChange = [&fired](TObject *) { ++fired; };

    n->RegisterWindow(w1->Handle());
    n->RegisterWindow(w1->Handle());
    n->RegisterWindow(w2->Handle());
    n->UnRegisterWindow(reinterpret_cast<HWND>(std::intptr_t(0x1234)));
    EXPECT_EQ(n->RegMonitorThread()->Windows().size(), 2u) << "the same window registered twice is one entry";

    // The change comes from another thread; the windows hear of it on this one.
    std::thread writer([] { WriteTheme(Key14, 3); });
    writer.join();
    ASSERT_TRUE(WaitUntil([&] { return !w2->Notes.empty(); }));
    ASSERT_EQ(w1->Notes.size(), 1u);
    EXPECT_TRUE(w1->Notes[0].mainThread);
    EXPECT_TRUE(w2->Notes[0].mainThread);
    EXPECT_EQ(w1->Notes[0].root, WPARAM(HKEY_CURRENT_USER));
    EXPECT_EQ(w1->Notes[0].key, Key14);
    EXPECT_EQ(fired, 1) << "the notifier's own window fires its event";
    EXPECT_EQ(CurrentOfficeTheme(), ot2010Black);

    // An unregistered window hears nothing more.
    n->UnRegisterWindow(w1->Handle());
    WriteTheme(Key14, 1);
    ASSERT_TRUE(WaitUntil([&] { return w2->Notes.size() == 2; }));
    EXPECT_EQ(w1->Notes.size(), 1u);
    delete n;
}

TEST_F(ThemeTest, RegisteringWhileChangesArriveIsSafe)
{
    CreateKey(Key12 + QStringLiteral("\\General"));
    TForm *f = NewForm();
    f->Show();
    auto *n = new TThemeNotifier(f);
    ASSERT_NE(n->RegMonitorThread(), nullptr);
    EXPECT_EQ(n->RegMonitorThread()->Key(), Key12);
    std::vector<TThemeListener *> windows;
    for (int i = 0; i < 8; ++i) {
        auto *w = new TThemeListener(f);
        w->SetParent(f);
        windows.push_back(w);
    }
    std::atomic<bool> done{false};
    std::thread writer([&done] {
        for (int i = 0; i < 50; ++i)
            WriteTheme(Key12, i % 3 + 1);
        done = true;
    });
    int round = 0;
    while (!done) {
        for (TThemeListener *w : windows) {
            if (round % 2 == 0)
                n->RegisterWindow(w->Handle());
            else
                n->UnRegisterWindow(w->Handle());
        }
        ++round;
        ProcessMessages();
    }
    writer.join();
    ProcessMessages();
    for (TThemeListener *w : windows)
        for (const auto &note : w->Notes)
            EXPECT_TRUE(note.mainThread);
    delete n;
}

TEST_F(ThemeTest, SharedNotifierIsRecreatedAfterItIsDestroyed)
{
    CreateKey(Key14 + QStringLiteral("\\General"));
    TForm *f = NewForm();
    TThemeNotifier *a = SharedThemeNotifier(f);
    EXPECT_EQ(SharedThemeNotifier(f), a);
    TRegMonitorThread *t = a->RegMonitorThread();
    ASSERT_NE(t, nullptr);
    delete a;
    TThemeNotifier *b = SharedThemeNotifier(f);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->RegMonitorThread(), nullptr);
    delete b;
}

TEST_F(ThemeTest, ThemeBindingIsLoadedAndDrawsThroughThePainter)
{
    EXPECT_TRUE(UxThemeLoaded());
    EXPECT_TRUE(IsThemeActive());
    QString file, scheme, size;
    ASSERT_TRUE(GetCurrentThemeName(&file, &scheme, &size));
    EXPECT_TRUE(scheme.isEmpty()) << "no colour scheme: the office theme stays classic";

    HTHEME t = OpenThemeData(nullptr, QStringLiteral("BUTTON"));
    ASSERT_NE(t, nullptr);
    TBitmap bmp(20, 20);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(Rect(0, 0, 20, 20));
    const TRect r(0, 0, 20, 20);
    EXPECT_EQ(DrawThemeBackground(t, bmp.Canvas(), BP_PUSHBUTTON, PBS_NORMAL, &r, nullptr), S_OK);
    CloseThemeData(t);

    // Without the binding nothing is themed, and the look stays classic.
    FreeUxTheme();
    EXPECT_FALSE(IsThemeActive());
    EXPECT_FALSE(GetCurrentThemeName(&file, &scheme, &size));
    EXPECT_EQ(CurrentXPColorScheme(), 0);
    EXPECT_EQ(CurrentOfficeTheme(), ot2003Classic);
    EXPECT_TRUE(LoadUxThemeEntries());
    EXPECT_TRUE(IsThemeActive());
}
