// Typed input of the drop-down edit, through keys as a user types them: one
// table of (edit type, settings, edit text, selection, key) -> (edit text,
// selection); number formats with set separators; the normalisation when the
// focus leaves; the clipboard; the change notifications typing gives.

#include "dropdown/dropdown_kit.h"
#include "platform/ui/clipboard.h"
#include "support/gui_kit.h"

using namespace lwtest;
using namespace ddtest;

namespace {

struct Settings
{
    QString Prefix, Suffix;
    int Precision = 0;
    bool Signed = false;
    int LengthLimit = 0;
    QString ValidChars;
    bool ExcelDecimal = false;
};

struct Key
{
    QString Typed;      // characters typed, or
    WORD Vk = 0;        // a key pressed
    TShiftState Shift = 0;
};

Key Type(const char *t)
{
    return {QString::fromUtf8(t)};
}

Key Press(WORD vk, TShiftState shift = 0)
{
    return {QString(), vk, shift};
}

struct Case
{
    const char *Name;
    TDropDownEditType Type;
    Settings Set;
    const char *Before; // the whole edit text
    int SelStart, SelLength;
    Key Input;
    const char *After;
    int AfterStart, AfterLength;
};

void Apply(TLoomCustomDropDown *dd, const Case &c)
{
    dd->SetEditType(c.Type);
    dd->SetPrefix(c.Set.Prefix);
    dd->SetSuffix(c.Set.Suffix);
    dd->SetPrecision(c.Set.Precision);
    dd->SetSigned(c.Set.Signed);
    dd->SetLengthLimit(c.Set.LengthLimit);
    dd->SetValidChars(c.Set.ValidChars);
    dd->SetExcelStyleDecimalSeparator(c.Set.ExcelDecimal);
    dd->AssignEditText(QString::fromUtf8(c.Before));
    dd->SetSelStart(c.SelStart);
    dd->SetSelLength(c.SelLength);
}

} // namespace

TEST(DropDownInput, KeysByEditType)
{
    // The program's separators: decimal ",", thousands ".".
    FormatGuard fmt(u',', u'.');
    const Settings none;
    Settings p2;
    p2.Precision = 2;
    Settings signedP2 = p2;
    signedP2.Signed = true;
    Settings isSigned;
    isSigned.Signed = true;
    Settings limit3 = p2;
    limit3.LengthLimit = 3;
    Settings dollar;
    dollar.Prefix = QStringLiteral("$");
    Settings kg;
    kg.Suffix = QStringLiteral(" kg");
    Settings abc;
    abc.ValidChars = QStringLiteral("abc");
    Settings excel = p2;
    excel.ExcelDecimal = true;

    const Case cases[] = {
        // Decimal numbers: "." is the thousand separator, three from the next one.
        {"thousands sep admitted", etFloat, none, "1234", 1, 0, Type("."), "1.234", 2, 0},
        {"thousands sep too near", etFloat, none, "1.234", 3, 0, Type("."), "1.234", 3, 0},
        {"second decimal sep", etFloat, p2, "12,5", 1, 0, Type(","), "12,5", 3, 0},
        {"second decimal sep, precision 0", etFloat, none, "12,5", 1, 0, Type(","), "12,5", 1, 0},
        {"decimals full at end", etFloat, p2, "12,34", 5, 0, Type("5"), "12,34", 5, 0},
        {"decimals full: overwrite", etFloat, p2, "12,34", 4, 0, Type("9"), "12,39", 5, 0},
        {"zero before first sep", etFloat, p2, "", 0, 0, Type(","), "0,", 2, 0},
        {"float sign added", etFloat, signedP2, "12,5", 2, 0, Type("-"), "-12,5", 3, 0},
        {"float sign unsigned", etFloat, p2, "12,5", 2, 0, Type("-"), "12,5", 2, 0},
        {"letters dropped", etFloat, none, "12", 2, 0, Type("a"), "12", 2, 0},
        {"keypad decimal key", etFloat, excel, "12", 2, 0, Press(VK_DECIMAL), "12,", 3, 0},
        {"main-row period", etFloat, excel, "12", 2, 0, Type("."), "12.", 3, 0},
        // Integers and the sign.
        {"numeric minus unsigned", etNumeric, none, "15", 1, 0, Type("-"), "15", 1, 0},
        {"numeric minus added", etNumeric, isSigned, "15", 1, 0, Type("-"), "-15", 2, 0},
        {"numeric minus removed", etNumeric, isSigned, "-15", 2, 0, Type("-"), "15", 1, 0},
        {"numeric minus over all", etNumeric, isSigned, "15", 0, 2, Type("-"), "-", 1, 0},
        {"numeric digit", etNumeric, none, "15", 2, 0, Type("7"), "157", 3, 0},
        {"numeric letter", etNumeric, none, "15", 2, 0, Type("x"), "15", 2, 0},
        // The length of the integer part.
        {"fourth digit dropped", etFloat, limit3, "123", 3, 0, Type("4"), "123", 3, 0},
        {"separator still goes in", etFloat, limit3, "123", 3, 0, Type(","), "123,", 4, 0},
        {"decimal still goes in", etFloat, limit3, "123,", 4, 0, Type("5"), "123,5", 5, 0},
        // Money regroups while typing, keeping the caret behind the digit.
        {"money regroups", etMoney, p2, "1234", 4, 0, Type("5"), "12.345", 6, 0},
        {"money second decimal sep", etMoney, p2, "12,50", 1, 0, Type(","), "12,50", 3, 0},
        // Ranges.
        {"range separator", etRange, none, "1-5,7", 5, 0, Type(";"), "1-5,7;", 6, 0},
        {"range double separator", etRange, none, "1-5,", 4, 0, Type("-"), "1-5,", 4, 0},
        {"range at start", etRange, none, "5", 0, 0, Type(","), "5", 0, 0},
        // Letter cases, hexadecimal, letters and digits, own characters.
        {"hex letter", etHex, none, "1A", 2, 0, Type("f"), "1Af", 3, 0},
        {"hex non-hex", etHex, none, "1A", 2, 0, Type("g"), "1A", 2, 0},
        {"upper case", etUppercase, none, "ab", 2, 0, Type("c"), "abC", 3, 0},
        {"lower case", etLowerCase, none, "AB", 2, 0, Type("C"), "ABc", 3, 0},
        {"mixed case", etMixedCase, none, "john", 4, 0, Type("x"), "Johnx", 5, 0},
        {"alphanumeric", etAlphaNumeric, none, "a1", 2, 0, Type("_"), "a1", 2, 0},
        {"valid chars in", etValidChars, abc, "ab", 2, 0, Type("c"), "abc", 3, 0},
        {"valid chars out", etValidChars, abc, "ab", 2, 0, Type("d"), "ab", 2, 0},
        // The caret stays out of a prefix.
        {"left at prefix", etString, dollar, "$12", 1, 0, Press(VK_LEFT), "$12", 1, 0},
        {"home to value start", etString, dollar, "$12", 3, 0, Press(VK_HOME), "$12", 1, 0},
        {"shift home selects value", etString, dollar, "$12", 3, 0, Press(VK_HOME, ssShift), "$12", 1, 2},
        {"backspace at prefix", etString, dollar, "$12", 1, 0, Press(VK_BACK), "$12", 1, 0},
        {"backspace in value", etString, dollar, "$12", 3, 0, Press(VK_BACK), "$1", 2, 0},
        // ... and out of a suffix.
        {"end before suffix", etString, kg, "12 kg", 0, 0, Press(VK_END), "12 kg", 2, 0},
        {"shift end", etString, kg, "12 kg", 0, 0, Press(VK_END, ssShift), "12 kg", 0, 2},
        {"right at suffix", etString, kg, "12 kg", 2, 0, Press(VK_RIGHT), "12 kg", 2, 0},
        {"delete at suffix", etString, kg, "12 kg", 2, 0, Press(VK_DELETE), "12 kg", 2, 0},
        {"delete in value", etString, kg, "12 kg", 0, 0, Press(VK_DELETE), "2 kg", 0, 0},
    };

    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Apply(dd, c);
        ASSERT_TRUE(dd->Focused());
        if (!c.Input.Typed.isEmpty())
            TypeText(c.Input.Typed);
        else
            PressKey(c.Input.Vk, c.Input.Shift);
        EXPECT_EQ(dd->EditText(), QString::fromUtf8(c.After));
        EXPECT_EQ(dd->SelStart(), c.AfterStart);
        EXPECT_EQ(dd->SelLength(), c.AfterLength);
    }
}

TEST(DropDownInput, NumberFormatsWithSetSeparators)
{
    FormatGuard fmt(u',', u'.');
    TLoomCustomDropDown dd;
    dd.SetEditType(etFloat);
    dd.SetPrecision(2);
    dd.SetText(QStringLiteral("1234,5"));
    EXPECT_EQ(dd.Text(), QStringLiteral("1234,50"));
    dd.SetFloatText(3.14159);
    EXPECT_EQ(dd.Text(), QStringLiteral("3,14"));
    dd.AssignEditText(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(dd.GetFloatValue(), 1234.5);
    dd.SetText(QStringLiteral("Error"));
    EXPECT_EQ(dd.Text(), QStringLiteral("Error")) << "left unformatted";
    EXPECT_EQ(dd.GetFloatValue(), 0);

    dd.SetEditType(etMoney);
    dd.SetText(QStringLiteral("1234567,891"));
    EXPECT_EQ(dd.Text(), QStringLiteral("1.234.567,89"));
    EXPECT_DOUBLE_EQ(dd.GetFloatValue(), 1234567.89);
    dd.SetText(QString());
    EXPECT_EQ(dd.Text(), QStringLiteral("0,00"));
    dd.SetIntText(-9876);
    EXPECT_EQ(dd.Text(), QStringLiteral("-9.876,00"));

    // General format without a precision; the edit text keeps Prefix and Suffix.
    TLoomCustomDropDown g;
    g.SetEditType(etFloat);
    g.SetPrecision(-1);
    g.SetPrefix(QStringLiteral("~"));
    g.SetSuffix(QStringLiteral(" m"));
    g.SetFloatText(1234567.5);
    EXPECT_EQ(g.Text(), QStringLiteral("1234567,5"));
    EXPECT_EQ(g.EditText(), QStringLiteral("~1234567,5 m"));

    TLoomCustomDropDown h;
    h.SetEditType(etHex);
    h.SetFloatText(255.7);
    EXPECT_EQ(h.Text(), QStringLiteral("FF"));
    h.SetText(QStringLiteral("a0"));
    EXPECT_EQ(h.Text(), QStringLiteral("A0"));
    EXPECT_EQ(h.GetFloatValue(), 160);

    // A new type that cannot hold the value starts from zero.
    TLoomCustomDropDown n;
    n.SetText(QStringLiteral("abc"));
    n.SetEditType(etNumeric);
    EXPECT_EQ(n.Text(), QStringLiteral("0"));
    n.SetPrecision(3);
    EXPECT_EQ(n.Precision(), 0) << "only string, float and money edits keep a precision";
    n.SetEditType(etPassword);
    EXPECT_FALSE(n.CanUndo());
    EXPECT_EQ(n.PasswordChar(), QChar(u'*'));
}

TEST(DropDownInput, LeavingTheEditNormalisesNumbers)
{
    FormatGuard fmt(u',', u'.');
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    auto *other = new TEdit(f.Form.get());
    other->SetParent(f.Form.get());
    other->SetBounds(30, 120, 100, 21);

    struct Leave
    {
        TDropDownEditType Type;
        int Precision;
        bool AllowNull;
        const char *Before, *After;
    };
    const Leave cases[] = {
        {etNumeric, 0, false, "", "0"},
        {etNumeric, 0, true, "", ""},
        {etFloat, 2, false, "", "0,00"},
        {etFloat, 2, false, "3,1", "3,10"},
        {etMoney, 2, false, "1234,5", "1.234,50"},
        {etFloat, 2, true, "", ""},
    };
    for (const Leave &c : cases) {
        SCOPED_TRACE(c.Before);
        dd->SetEditType(c.Type);
        dd->SetPrecision(c.Precision);
        dd->SetAllowNumericNullValue(c.AllowNull);
        dd->SetFocus();
        dd->AssignEditText(QString::fromUtf8(c.Before));
        PressKey(VK_TAB);
        EXPECT_TRUE(other->Focused());
        EXPECT_EQ(dd->Text(), QString::fromUtf8(c.After));
    }
    // Arriving selects the value alone, or puts the caret before the decimals.
    dd->SetEditType(etFloat);
    dd->SetPrefix(QStringLiteral("$"));
    dd->SetText(QStringLiteral("12,50"));
    dd->SetFocus();
    EXPECT_EQ(dd->SelStart(), 1);
    EXPECT_EQ(dd->SelLength(), 5);
    dd->AutoSelect = false;
    other->SetFocus();
    dd->SetFocus();
    EXPECT_EQ(dd->SelStart(), 3);
    EXPECT_EQ(dd->SelLength(), 0);
}

TEST(DropDownInput, Clipboard)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    // Pasting what the type cannot hold does nothing.
    dd->SetEditType(etNumeric);
    dd->SetText(QStringLiteral("7"));
    Clipboard()->SetAsText(QStringLiteral("1.5"));
    dd->SetSelStart(1);
    PressKey('V', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("7"));
    Clipboard()->SetAsText(QStringLiteral("42"));
    dd->SetSelStart(1);
    PressKey('V', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("742"));
    EXPECT_EQ(dd->SelStart(), 3) << "the caret behind the pasted text";
    EXPECT_TRUE(dd->GetModifiedState());
    dd->SetEditType(etHex);
    dd->SetText(QStringLiteral("A"));
    Clipboard()->SetAsText(QStringLiteral("B"));
    PressKey('V', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("A"));

    // The events see the value's part (Prefix left out) and may refuse.
    dd->SetEditType(etString);
    dd->SetPrefix(QStringLiteral("#"));
    dd->SetText(QStringLiteral("abcd"));
    QStringList seen;
    bool allow = true;
    dd->OnClipboardCopy = [&](TObject *, const QString &v, bool &a) { seen << QStringLiteral("copy:") + v; a = allow; };
    dd->OnClipboardCut = [&](TObject *, const QString &v, bool &a) { seen << QStringLiteral("cut:") + v; a = allow; };
    dd->OnClipboardPaste = [&](TObject *, const QString &v, bool &a) { seen << QStringLiteral("paste:") + v; a = allow; };
    dd->SetSelStart(2);
    dd->SetSelLength(2);
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("bc"));
    PressKey('X', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("ad")) << "a cut's copy fires no copy event";
    dd->SetSelStart(2);
    PressKey('V', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("abcd"));
    EXPECT_EQ(dd->SelStart(), 4);
    allow = false;
    dd->SetSelStart(1);
    PressKey('V', ssCtrl);
    EXPECT_EQ(dd->Text(), QStringLiteral("abcd"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("copy:bc"), QStringLiteral("cut:bc"), QStringLiteral("paste:abcd"),
                                 QStringLiteral("paste:bcabcd")}));
}

TEST(DropDownInput, ChangeNotificationsOfTyping)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    int changes = 0;
    dd->OnChange = [&](TObject *) { ++changes; };
    dd->SetText(QStringLiteral("ab"));
    EXPECT_EQ(changes, 1);
    // Typing over the whole value: its notification is swallowed...
    dd->SelectAll();
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(dd->Text(), QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    TypeText(QStringLiteral("y"));
    EXPECT_EQ(changes, 2);
    // ... and Backspace emptying a wholly selected value still tells once.
    dd->SelectAll();
    PressKey(VK_BACK);
    EXPECT_EQ(dd->Text(), QString());
    EXPECT_EQ(changes, 3);
    // The last character deleted at the caret tells once too.
    TypeText(QStringLiteral("z"));
    PressKey(VK_BACK);
    EXPECT_EQ(changes, 5);
}

TEST(DropDownInput, EnterAndEscapeGoToTheForm)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    auto *next = new TEdit(f.Form.get());
    next->SetParent(f.Form.get());
    next->SetBounds(30, 120, 100, 21);
    dd->SetFocus();
    std::vector<WORD> formKeys;
    f.Form->OnKeyDown = [&](TObject *, WORD &k, TShiftState) { formKeys.push_back(k); };
    // Escape (with CanUndo) selects the value and leaves the key to the form.
    dd->SetText(QStringLiteral("abc"));
    dd->SetSelStart(1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(dd->SelLength(), 3);
    EXPECT_EQ(formKeys, std::vector<WORD>({VK_ESCAPE}));
    // Without the default handling Enter goes to the form as well.
    formKeys.clear();
    dd->SetDefaultHandling(false);
    PressKey(VK_RETURN);
    EXPECT_EQ(formKeys, std::vector<WORD>({VK_RETURN}));
    // Enter as Tab moves on.
    dd->SetReturnIsTab(true);
    PressKey(VK_RETURN);
    EXPECT_TRUE(next->Focused());
}

TEST(DropDownInput, TypingOffMakesAPureButton)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    dd->SetText(QStringLiteral("fixed"));
    dd->SetEditorEnabled(false);
    TypeText(QStringLiteral("abc"));
    EXPECT_EQ(dd->Text(), QStringLiteral("fixed"));
    EXPECT_FALSE(dd->DroppedDown());
}
