// The standard edit and masked edit: text and change notification, keys
// through the input path, the edit messages and the mask language.

#include "gui_test_controls.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/edits.h"
#include "platform/ui/maskedit.h"

using namespace lwtest;

namespace {

// A parent that logs the notifications its children send.
class TNotifyPanel : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    std::vector<TMessage> Commands;
    bool Swallow = false;
    void WndProc(TMessage &m) override
    {
        if (m.Msg == WM_COMMAND) {
            Commands.push_back(m);
            if (Swallow)
                return;
        }
        TCustomControl::WndProc(m);
    }
};

// Records what an edit's window procedure sees before its own handling.
class TSpyEdit : public TEdit
{
public:
    using TEdit::TEdit;
    MessageLog Log;
    bool BlockPaste = false;
    void WndProc(TMessage &m) override
    {
        Log.Messages.push_back(m);
        if (m.Msg == WM_PASTE && BlockPaste)
            return;
        TEdit::WndProc(m);
    }
};

struct Sel
{
    DWORD Start = 0, End = 0;
    LRESULT Packed = 0;
};

Sel GetSel(TWinControl *e)
{
    Sel s;
    s.Packed = e->Perform(EM_GETSEL, WPARAM(&s.Start), LPARAM(&s.End));
    return s;
}

} // namespace

class GuiEdits : public GuiTest
{
protected:
    template <class T = TEdit> T *NewEdit(TForm *f, int top = 10)
    {
        auto *e = new T(f);
        e->SetParent(f);
        e->SetBounds(10, top, 150, 21);
        return e;
    }
};

TEST_F(GuiEdits, TextFromCodeFiresOnChangeOnceAndClearsModified)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    QStringList seen;
    e->OnChange = [&](TObject *s) { seen << static_cast<TEdit *>(s)->Text(); };

    // Without a window, and then with one (the parent reflects EN_CHANGE).
    e->SetText(QStringLiteral("one"));
    EXPECT_EQ(seen, QStringList({"one"}));
    e->SetText(QStringLiteral("one"));
    EXPECT_EQ(seen.size(), 1) << "the same text is no change";
    f->Show();
    e->SetModified(true);
    e->SetText(QStringLiteral("two"));
    EXPECT_EQ(seen, QStringList({"one", "two"}));
    EXPECT_FALSE(e->Modified());
    const QString three = QStringLiteral("three");
    e->Perform(WM_SETTEXT, 0, LPARAM(&three));
    EXPECT_EQ(seen.back(), QStringLiteral("three"));
    EXPECT_EQ(seen.size(), 3);

    // While a form is being built, nothing fires.
    f->BeginLoading();
    e->SetText(QStringLiteral("loading"));
    f->EndLoading();
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(GuiEdits, ChangeGoesThroughTheParentAsWmCommand)
{
    TForm *f = NewForm();
    auto *p = new TNotifyPanel(f);
    p->SetParent(f);
    p->SetBounds(0, 0, 200, 100);
    auto *e = new TEdit(f);
    e->SetParent(p);
    int changes = 0;
    e->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    e->SetText(QStringLiteral("x"));
    ASSERT_EQ(p->Commands.size(), 1u);
    EXPECT_EQ(HiWord(p->Commands[0].WParam), int(EN_CHANGE));
    EXPECT_EQ(HWND(p->Commands[0].LParam), e->Handle());
    EXPECT_EQ(changes, 1);
    // A parent that keeps the notification to itself: no OnChange.
    p->Swallow = true;
    e->SetText(QStringLiteral("y"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e->Text(), QStringLiteral("y"));
}

TEST_F(GuiEdits, TypingGoesThroughKeyPressWhichMayReplaceOrDropTheKey)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    auto *other = NewEdit(f, 50);
    int changes = 0;
    e->OnChange = [&](TObject *) { ++changes; };
    e->OnKeyPress = [](TObject *, TKeyChar &k) {
        if (k == u'a')
            k = u'x';
        else if (k == u'#')
            k = 0;
    };
    f->Show();
    e->SetFocus();
    TypeText(QStringLiteral("ab#c"));
    EXPECT_EQ(e->Text(), QStringLiteral("xbc"));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(e->Modified());
    EXPECT_EQ(e->SelStart(), 3);

    // Backspace deletes on its character: dropping the character keeps the text.
    e->OnKeyPress = [](TObject *, TKeyChar &k) {
        if (k == 8)
            k = 0;
    };
    PressKey(VK_BACK);
    EXPECT_EQ(e->Text(), QStringLiteral("xbc"));
    e->OnKeyPress = nullptr;
    PressKey(VK_BACK);
    EXPECT_EQ(e->Text(), QStringLiteral("xb"));
    // Delete works on the key: a KeyDown handler that clears it keeps the text.
    PressKey(VK_HOME);
    bool eatDelete = true;
    e->OnKeyDown = [&](TObject *, WORD &k, TShiftState) {
        if (k == VK_DELETE && eatDelete)
            k = 0;
    };
    PressKey(VK_DELETE);
    EXPECT_EQ(e->Text(), QStringLiteral("xb"));
    eatDelete = false;
    PressKey(VK_DELETE);
    EXPECT_EQ(e->Text(), QStringLiteral("b"));
    // Shift+End selects; typing replaces the selection.
    PressKey(VK_HOME);
    PressKey(VK_END, ssShift);
    EXPECT_EQ(e->SelText(), QStringLiteral("b"));
    TypeText(QStringLiteral("Q"));
    EXPECT_EQ(e->Text(), QStringLiteral("Q"));

    // Characters sent from code take the same path.
    e->Perform(WM_CHAR, 'z', 0);
    EXPECT_EQ(e->Text(), QStringLiteral("Qz"));
    EXPECT_EQ(other->Text(), QString());
}

TEST_F(GuiEdits, MaxLengthCharCaseReadOnlyAndPassword)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    f->Show();
    e->SetFocus();
    e->SetMaxLength(4);
    e->SetCharCase(ecUpperCase);
    TypeText(QStringLiteral("abcdef"));
    EXPECT_EQ(e->Text(), QStringLiteral("ABCD"));
    // A Text write is not limited, but the case applies.
    e->SetText(QStringLiteral("longer text"));
    EXPECT_EQ(e->Text(), QStringLiteral("LONGER TEXT"));
    e->SetCharCase(ecLowerCase);
    EXPECT_EQ(e->Text(), QStringLiteral("longer text"));

    e->SetReadOnly(true);
    e->SelectAll();
    TypeText(QStringLiteral("x"));
    PressKey(VK_DELETE);
    e->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(e->Text(), QStringLiteral("longer text"));
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("longer text")) << "a read-only edit still copies";
    e->SetReadOnly(false);

    // A password edit shows stars and never gives its text to the clipboard.
    Clipboard()->SetAsText(QStringLiteral("before"));
    e->Perform(EM_SETPASSWORDCHAR, '*', 0);
    EXPECT_EQ(e->PasswordChar(), QChar(u'*'));
    e->SelectAll();
    e->Perform(WM_COPY, 0, 0);
    e->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("before"));
    EXPECT_EQ(e->Text(), QStringLiteral("longer text"));
}

TEST_F(GuiEdits, SelectionMessagesRoundTrip)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    e->SetText(QStringLiteral("abcdefgh"));
    f->Show();
    struct Case
    {
        int wp, lp;
        int start, end, caret;
    } cases[] = {
        {2, 5, 2, 5, 5},
        {5, 2, 2, 5, 2},    // reversed: anchored at 5, caret at 2
        {0, -1, 0, 8, 8},   // to the end
        {3, 100, 3, 8, 8},  // clamped
        {4, 4, 4, 4, 4},
    };
    for (const Case &c : cases) {
        e->Perform(EM_SETSEL, WPARAM(c.wp), LPARAM(c.lp));
        const Sel s = GetSel(e);
        EXPECT_EQ(int(s.Start), c.start) << c.wp << "," << c.lp;
        EXPECT_EQ(int(s.End), c.end) << c.wp << "," << c.lp;
        EXPECT_EQ(LoWord(std::uintptr_t(s.Packed)), c.start);
        EXPECT_EQ(HiWord(std::uintptr_t(s.Packed)), c.end);
        EXPECT_EQ(e->SelStart(), c.start);
        EXPECT_EQ(e->SelLength(), c.end - c.start);
        EXPECT_EQ(e->CaretPosition(), c.caret);
    }
    // Shift+Right from a reversed selection moves its caret end, as the anchor stays.
    e->SetFocus();
    e->Perform(EM_SETSEL, 5, 2);
    PressKey(VK_RIGHT, ssShift);
    EXPECT_EQ(e->SelStart(), 3);
    EXPECT_EQ(e->SelLength(), 2);
    // -1 as start removes the selection and keeps the caret.
    e->Perform(EM_SETSEL, WPARAM(-1), 0);
    EXPECT_EQ(e->SelLength(), 0);
    EXPECT_EQ(e->SelStart(), 3);

    e->SetSelStart(1);
    e->SetSelLength(3);
    EXPECT_EQ(e->SelText(), QStringLiteral("bcd"));
    e->SetSelText(QStringLiteral("XY"));
    EXPECT_EQ(e->Text(), QStringLiteral("aXYefgh"));
    EXPECT_EQ(e->SelStart(), 3);
}

TEST_F(GuiEdits, CharacterPositionsAgreeBothWays)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    e->SetText(QStringLiteral("Hello world"));
    f->Show();
    int lastX = -1;
    for (int i = 0; i < 11; ++i) {
        const LRESULT r = e->Perform(EM_POSFROMCHAR, WPARAM(i), 0);
        ASSERT_NE(r, -1);
        const int x = GetXLParam(r), y = GetYLParam(r);
        EXPECT_GT(x, lastX);
        lastX = x;
        // A point just inside a character's left half gives that character.
        const LRESULT c = e->Perform(EM_CHARFROMPOS, 0, MakeLParam(x + 1, y + 2));
        EXPECT_EQ(LoWord(std::uintptr_t(c)), i);
        EXPECT_EQ(HiWord(std::uintptr_t(c)), 0);
    }
    EXPECT_EQ(e->Perform(EM_POSFROMCHAR, 11, 0), -1) << "past the last character";
    const LRESULT end = e->Perform(EM_CHARFROMPOS, 0, MakeLParam(140, 5));
    EXPECT_EQ(LoWord(std::uintptr_t(end)), 11);

    // A click places the caret before the OnMouseDown handler runs.
    int atDown = -1;
    e->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { atDown = e->SelStart(); };
    const TPoint p = e->PosFromChar(6);
    Click(e, p.X + 1, p.Y + 3);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(atDown, 6);
    EXPECT_EQ(e->SelStart(), 6);
    EXPECT_EQ(e->SelLength(), 0) << "a click does not select all";
}

TEST_F(GuiEdits, FormattingRectangleOnlyWithTheMultiLineStyle)
{
    class TMultiEdit : public TEdit
    {
    public:
        using TEdit::TEdit;

    protected:
        void CreateParams(TCreateParams &p) override
        {
            TEdit::CreateParams(p);
            p.Style |= ES_MULTILINE;
        }
    };
    TForm *f = NewForm();
    auto *single = NewEdit(f);
    auto *multi = NewEdit<TMultiEdit>(f, 40);
    single->SetText(QStringLiteral("abc"));
    multi->SetText(QStringLiteral("abc"));
    f->Show();
    TRect want(3, 3, multi->ClientWidth() - 2, multi->ClientHeight());
    TRect before;
    single->Perform(EM_GETRECT, 0, LPARAM(&before));
    single->Perform(EM_SETRECTNP, 0, LPARAM(&want));
    TRect got;
    single->Perform(EM_GETRECT, 0, LPARAM(&got));
    EXPECT_EQ(got, before) << "a single-line edit keeps its rectangle";

    multi->Perform(EM_SETRECTNP, 0, LPARAM(&want));
    multi->Perform(EM_GETRECT, 0, LPARAM(&got));
    EXPECT_EQ(got, want);
    EXPECT_EQ(GetXLParam(multi->Perform(EM_POSFROMCHAR, 0, 0)), 3);
    EXPECT_EQ(GetYLParam(multi->Perform(EM_POSFROMCHAR, 0, 0)), 3);
    // Enter in a multi-line edit breaks the line; the lines are counted.
    multi->SetFocus();
    multi->Perform(EM_SETSEL, 1, 1);
    multi->Perform(WM_CHAR, 13, 0);
    EXPECT_EQ(multi->Text(), QStringLiteral("a\r\nbc"));
    EXPECT_EQ(multi->Perform(EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(multi->Perform(EM_LINEFROMCHAR, 3, 0), 1);
    EXPECT_EQ(multi->Perform(EM_LINEINDEX, 1, 0), 3);
}

TEST_F(GuiEdits, ClipboardMessagesAndKeys)
{
    TForm *f = NewForm();
    auto *e = NewEdit<TSpyEdit>(f);
    e->SetText(QStringLiteral("hello world"));
    f->Show();
    e->SetFocus();
    e->Perform(EM_SETSEL, 0, 5);
    // Ctrl+C and Ctrl+X arrive as characters and become WM_COPY / WM_CUT.
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("hello"));
    EXPECT_EQ(e->Log.Count(WM_COPY), 1);
    PressKey('X', ssCtrl);
    EXPECT_EQ(e->Text(), QStringLiteral(" world"));
    // Cut is a copy and a clear, so a WM_COPY handler sees a cut too.
    EXPECT_EQ(e->Log.Count(WM_COPY), 2);
    EXPECT_EQ(e->Log.Count(WM_CLEAR), 1);
    PressKey(VK_END);
    PressKey('V', ssCtrl);
    EXPECT_EQ(e->Text(), QStringLiteral(" worldhello"));
    // Only the first line of pasted text goes into a single-line edit.
    Clipboard()->SetAsText(QStringLiteral("AB\r\nCD"));
    PressKey(VK_INSERT, ssShift);
    EXPECT_EQ(e->Text(), QStringLiteral(" worldhelloAB"));
    // A window procedure that keeps WM_PASTE stops the paste.
    e->BlockPaste = true;
    PressKey('V', ssCtrl);
    EXPECT_EQ(e->Text(), QStringLiteral(" worldhelloAB"));
    // Undo takes back the last change.
    EXPECT_TRUE(e->CanUndo());
    PressKey('Z', ssCtrl);
    EXPECT_EQ(e->Text(), QStringLiteral(" worldhello"));
}

TEST_F(GuiEdits, AutoSelectOnTabButNotOnClick)
{
    TForm *f = NewForm();
    auto *a = NewEdit(f);
    auto *b = NewEdit(f, 50);
    b->SetText(QStringLiteral("text"));
    f->Show();
    ASSERT_TRUE(a->Focused());
    PressKey(VK_TAB);
    ASSERT_TRUE(b->Focused());
    EXPECT_EQ(b->SelLength(), 4);
    PressKey(VK_TAB);
    ASSERT_TRUE(a->Focused());
    Click(b, 2, 5);
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(b->SelLength(), 0);
}

TEST_F(GuiEdits, AutoSizeFollowsTheFont)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    f->Show();
    const int h = e->Height();
    EXPECT_GE(h, 17);
    e->Font()->SetSize(e->Font()->Size() * 2);
    EXPECT_GT(e->Height(), h + 5);
    e->SetAutoSize(false);
    e->SetHeight(40);
    EXPECT_EQ(e->Height(), 40);
}

// ---- the masked edit -----------------------------------------------------------

TEST_F(GuiEdits, MaskParsingAndTextWithAndWithoutLiterals)
{
    TForm *f = NewForm();
    auto *m = NewEdit<TMaskEdit>(f);
    struct Case
    {
        const char *mask;
        const char *text;     // written to Text
        const char *editText; // what the window shows
        const char *back;     // Text read back
    } cases[] = {
        {"!>L0;1;_", "a5", "A5", "A5"},
        {"!>L0;1;_", "", "__", "  "},
        {"(000) 000;1;_", "(123) 45", "(123) 45_", "(123) 45 "},
        {"(000) 000;0;_", "12345", "(123) 45_", "12345"},
        {"(000) 000;0;*", "123456", "(123) 456", "123456"},
        {"!90:00:00;1; ", "7:05:09", " 7:05:09", " 7:05:09"},
        {"!90:00:00;1; ", "07:05:09", "07:05:09", "07:05:09"},
        {"!999;0;_", "42", "_42", "42"},
        {"999;0;_", "42", "42_", "42"},
        {"\\A00;0;_", "12", "A12", "12"},
        {"<LL>LL;1;_", "AbcD", "abCD", "abCD"},
        {"00/00;1;_", "1x/34", "1_/34", "1 /34"},
        {"000", "123", "123", "123"},
    };
    for (const Case &c : cases) {
        m->SetEditMask(QString());
        m->SetText(QString());
        m->SetEditMask(QString::fromLatin1(c.mask));
        ASSERT_TRUE(m->IsMasked()) << c.mask;
        m->SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(m->EditText(), QString::fromLatin1(c.editText)) << c.mask << " / " << c.text;
        EXPECT_EQ(m->Text(), QString::fromLatin1(c.back)) << c.mask << " / " << c.text;
    }
    m->SetEditMask(QString());
    EXPECT_FALSE(m->IsMasked());
    m->SetText(QStringLiteral("free text"));
    EXPECT_EQ(m->Text(), QStringLiteral("free text"));
    EXPECT_EQ(m->EditText(), QStringLiteral("free text"));
}

TEST_F(GuiEdits, TypingIntoAMaskKeepsTheLiterals)
{
    TForm *f = NewForm();
    auto *m = NewEdit<TMaskEdit>(f);
    m->SetEditMask(QStringLiteral("(000) 000-0000;1;_"));
    int changes = 0;
    m->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    m->SetFocus();
    m->SetSelStart(0);
    // Letters do not fit digit places: they are dropped.
    TypeText(QStringLiteral("5a55123"));
    EXPECT_EQ(m->EditText(), QStringLiteral("(555) 123-____"));
    EXPECT_EQ(changes, 6);
    // Typing a literal where it stands steps over it.
    m->SetSelStart(9);
    TypeText(QStringLiteral("-4567"));
    EXPECT_EQ(m->EditText(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(m->Text(), QStringLiteral("(555) 123-4567"));
    // Backspace blanks the position before the caret, skipping literals.
    m->SetSelStart(10);
    PressKey(VK_BACK);
    EXPECT_EQ(m->EditText(), QStringLiteral("(555) 12_-4567"));
    EXPECT_EQ(m->SelStart(), 8);
    // Delete blanks the selection and leaves every literal in place.
    m->Perform(EM_SETSEL, 0, 14);
    PressKey(VK_DELETE);
    EXPECT_EQ(m->EditText(), QStringLiteral("(___) ___-____"));
    // A paste types its characters one by one.
    Clipboard()->SetAsText(QStringLiteral("(030) 555-0000"));
    m->SetSelStart(0);
    m->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(m->EditText(), QStringLiteral("(030) 555-0000"));

    // Without saved literals, Text is the digits alone.
    m->SetEditMask(QStringLiteral("(000) 000-0000;0;_"));
    EXPECT_EQ(m->EditText(), QStringLiteral("(030) 555-0000"));
    EXPECT_EQ(m->Text(), QStringLiteral("0305550000"));
}

TEST_F(GuiEdits, MaskKeyPressAndUpperCase)
{
    TForm *f = NewForm();
    auto *m = NewEdit<TMaskEdit>(f);
    m->SetEditMask(QStringLiteral("!>LL-00;1;_"));
    m->OnKeyPress = [](TObject *, TKeyChar &k) {
        if (k == u'x')
            k = u'y';
        if (k == u'9')
            k = 0;
    };
    f->Show();
    m->SetFocus();
    m->SetSelStart(0);
    TypeText(QStringLiteral("ax193"));
    EXPECT_EQ(m->EditText(), QStringLiteral("AY-13"));
}

TEST_F(GuiEdits, ValidateEditRefusesMissingRequiredCharacters)
{
    TForm *f = NewForm();
    auto *m = NewEdit<TMaskEdit>(f);
    m->SetEditMask(QStringLiteral("00-99;1;_"));
    int pos = -1;
    EXPECT_FALSE(m->Validate(QStringLiteral("1_-__"), pos));
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(m->Validate(QStringLiteral("12-__"), pos));
    // Unchanged by the user, nothing is checked.
    EXPECT_NO_THROW(m->ValidateEdit());
    f->Show();
    m->SetFocus();
    m->SetSelStart(0);
    TypeText(QStringLiteral("1"));
    try {
        m->ValidateEdit();
        ADD_FAILURE() << "no error";
    } catch (const EDBEditError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    }
    EXPECT_EQ(m->SelStart(), 1) << "the caret goes to the missing character";
    // Escape puts back the text of when the edit got the focus.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m->EditText(), QStringLiteral("__-__"));
}

// Positions come from the advances added up once per layout: each equals the
// width the canvas measures for the text before it (tabs at their stops),
// wrapped lines start at the left again, and a long text lays out whole.
TEST_F(GuiEdits, LaidOutPositionsAreTheMeasuredWidths)
{
    TForm *f = NewForm();
    auto *e = NewEdit(f);
    f->Show();
    TCanvas *m = ScreenCanvas();
    m->Font()->Assign(e->Font());
    const QString texts[] = {
        QStringLiteral("Hello world, AVA Wo. 1.234"),
        QStringLiteral(u"Temp\u00E9rature \u20AC \U0001F600 end"),
        QStringLiteral("a\tbb\tccc x"),
    };
    // The width of a text as the edit measures it: pieces between tabs, each
    // tab to the next stop of eight average characters.
    const int tab = std::max(1, m->TextWidth(QStringLiteral("x")) * 8);
    auto width = [&](const QString &s) {
        int x = 0, from = 0;
        for (int i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == u'\t') {
                x += m->TextWidth(s.mid(from, i - from));
                if (i < s.size())
                    x = (x / tab + 1) * tab;
                from = i + 1;
            }
        return x;
    };
    for (const QString &t : texts) {
        e->SetText(t);
        const int x0 = e->PosFromChar(0).X;
        for (int i = 0; i <= t.size(); ++i)
            if (i == t.size() || !t[i].isLowSurrogate())
                EXPECT_EQ(e->PosFromChar(i).X - x0, width(t.left(i))) << t.toStdString() << " at " << i;
    }

    // A wrapped memo: every line starts at the left, and its characters are
    // found again from their positions.
    auto *memo = new TMemo(f);
    memo->SetParent(f);
    memo->SetBounds(10, 60, 120, 200);
    memo->SetWordWrap(true);
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    memo->SetText(words);
    ASSERT_GT(memo->LineCount(), 5);
    const int left = memo->PosFromChar(0).X;
    for (int l = 0; l < memo->LineCount(); ++l) {
        const int start = memo->LineIndex(l);
        EXPECT_EQ(memo->PosFromChar(start).X, left) << l;
        EXPECT_EQ(memo->LineFromChar(start), l);
        const TPoint p = memo->PosFromChar(start + 2);
        if (p.Y >= 0 && p.Y < 190)
            EXPECT_EQ(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(p.X + 1, p.Y + 2)) & 0xFFFF, start + 2) << l;
    }

    // A long text: the caret's place at its end is the width of the whole.
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("cell%1;").arg(i % 10);
    e->SetText(big);
    EXPECT_EQ(e->PosFromChar(int(big.size()) - 1).X - e->PosFromChar(0).X, m->TextWidth(big.left(big.size() - 1)));
}
