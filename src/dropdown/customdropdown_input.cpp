// The drop-down's typed input: the value between Prefix and Suffix, the
// character filter of each edit type, the caret rules around Prefix and
// Suffix, numbers in the program's format, the normalisation when the focus
// leaves, and the clipboard.

#include "controls/celltext.h"
#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"

#include <cmath>

namespace {

QChar DS()
{
    return FormatSettings.DecimalSeparator;
}

QChar TS()
{
    return FormatSettings.ThousandSeparator;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsHexLetter(QChar c)
{
    return (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Backspace, Tab, Enter.
bool IsEditKey(QChar c)
{
    return c == u'\b' || c == u'\t' || c == u'\r';
}

bool CtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// The keypad's decimal key: bit 22 of the key data (its scan code).
constexpr LPARAM kKeypadScanBit = LPARAM(1) << 22;

} // namespace

// ===========================================================================
// The value

QString TLoomCustomDropDown::GetText() const
{
    QString t = TCustomMaskEdit::GetText();
    if (!FPrefix.isEmpty() && t.startsWith(FPrefix))
        t.remove(0, FPrefix.size());
    if (!FSuffix.isEmpty())
        t.chop(std::min<qsizetype>(FSuffix.size(), t.size()));
    return t;
}

QString TLoomCustomDropDown::PlainNumber(double V)
{
    const QString t = FloatToStr(V);
    const int e = int(t.indexOf(u'E'));
    if (e < 0)
        return t;
    const QChar ds = FormatSettings.DecimalSeparator;
    QString mantissa = t.left(e);
    const int exponent = t.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    int point = int(mantissa.indexOf(ds));
    if (point < 0)
        point = int(mantissa.size());
    QString digits = mantissa;
    digits.remove(ds);
    point += exponent;
    QString out;
    if (point <= 0)
        out = QStringLiteral("0") + ds + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        out = digits + QString(point - digits.size(), u'0');
    else
        out = digits.left(point) + ds + digits.mid(point);
    return negative ? QStringLiteral("-") + out : out;
}

void TLoomCustomDropDown::SetTextValue(const QString &Value)
{
    QString v = Value;
    const bool number = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney || FEditType == etHex;
    if (v.isEmpty() && number)
        v = QStringLiteral("0");
    if (FPrecision > 0 && !v.isEmpty() && v != QLatin1String("Error")) {
        if (FEditType == etMoney)
            v = Format(QStringLiteral("%.%1n").arg(FPrecision), {TextToFloat(v)});
        else if (FEditType == etFloat)
            v = Format(QStringLiteral("%.%1f").arg(FPrecision), {TextToFloat(v)});
        // Past 15 digits the fixed formats turn to exponent form: the edit
        // keeps the plain decimal form, with its decimals.
        if (v.contains(u'E')) {
            const QChar ds = FormatSettings.DecimalSeparator;
            v = PlainNumber(TextToFloat(v));
            if (!v.contains(ds))
                v += ds;
            const int decimals = int(v.size() - v.indexOf(ds) - 1);
            if (decimals < FPrecision)
                v += QString(FPrecision - decimals, u'0');
            else
                v.chop(decimals - FPrecision);
        }
    }
    if (FEditType == etHex)
        v = v.toUpper();
    AssignEditText(FPrefix + v + FSuffix);
    FOldText = v;
    SetModifiedState(false);
}

void TLoomCustomDropDown::AssignEditText(const QString &S)
{
    TCustomMaskEdit::SetTextValue(S);
}

void TLoomCustomDropDown::TypeValue(const QString &Value, int Caret)
{
    TypeBuffer(FPrefix + Value + FSuffix, Caret);
}

void TLoomCustomDropDown::SetPrefix(const QString &Value)
{
    const QString v = Text();
    FPrefix = Value;
    AssignEditText(FPrefix + v + FSuffix);
}

void TLoomCustomDropDown::SetSuffix(const QString &Value)
{
    const QString v = Text();
    FSuffix = Value;
    AssignEditText(FPrefix + v + FSuffix);
}

void TLoomCustomDropDown::SetModifiedState(bool Flag)
{
    if (HasState(csLoading) || !FEditorEnabled || ReadOnly())
        return;
    SetModified(Flag);
    FIsModified = Flag;
}

void TLoomCustomDropDown::Change()
{
    // The change a rewrite of the whole value made after typing counts once.
    if (FBlockChange) {
        FBlockChange = false;
        return;
    }
    TCustomMaskEdit::Change();
}

// ===========================================================================
// Numbers

double TLoomCustomDropDown::TextToFloat(const QString &S)
{
    QString s = S;
    if (s.contains(TS()))
        s = StripThousandSeparators(s);
    double v = 0;
    if (!TryStrToFloat(s, v))
        return 0;
    return v;
}

double TLoomCustomDropDown::GetFloatValue() const
{
    const QString value = Text();
    switch (FEditType) {
    case etString: {
        double v = 0;
        int code = 0;
        Val(value, v, code);
        return v;
    }
    case etNumeric:
    case etFloat:
        if (value.isEmpty() || value == QLatin1String("Error") || value == QLatin1String("-"))
            return 0;
        return TextToFloat(value);
    case etMoney: {
        if (value.isEmpty())
            return 0;
        QString s = StripThousandSeparators(value);
        if (s.endsWith(DS()))
            s.chop(1);
        if (s.isEmpty() || s == QLatin1String("-"))
            return 0;
        return TextToFloat(s);
    }
    case etHex:
        return value.isEmpty() ? 0 : HexToInt(value);
    default:
        return 0;
    }
}

void TLoomCustomDropDown::SetFloatText(double Value)
{
    const QString g = QStringLiteral("%g");
    switch (FEditType) {
    case etString:
    case etFloat:
        SetText(Format(FPrecision < 0 ? g : QStringLiteral("%.%1f").arg(FPrecision), {Value}));
        break;
    case etNumeric:
        SetText(Format(FPrecision < 0 ? g : QStringLiteral("%.%1n").arg(FPrecision), {Value}));
        break;
    case etMoney:
        SetText(Format(FPrecision < 0 ? g : QStringLiteral("%.%1f").arg(FPrecision), {Value}));
        FormatMoneyText();
        break;
    case etHex:
        SetText(QString::number(uint32_t(int64_t(std::trunc(Value))), 16).toUpper());
        break;
    default:
        break;
    }
    SetModifiedState(true);
}

void TLoomCustomDropDown::SetIntText(int Value)
{
    switch (FEditType) {
    case etNumeric:
    case etFloat:
        SetText(QString::number(Value));
        break;
    case etMoney:
        SetText(QString::number(Value));
        FormatMoneyText();
        break;
    case etHex:
        SetText(QString::number(uint32_t(Value), 16).toUpper());
        break;
    default:
        break;
    }
    SetModifiedState(true);
}

void TLoomCustomDropDown::FormatMoneyText()
{
    const QString value = Text();
    if (value.isEmpty())
        return;
    const int oldLength = value.size();
    const int oldStart = SelStart();
    const QString sign = value.startsWith(u'-') ? QStringLiteral("-") : QString();
    const int ds = value.indexOf(DS());
    const QString decimals = ds >= 0 ? value.mid(ds) : QString();
    const double whole = std::trunc(std::fabs(GetFloatValue()));
    QString integer = Format(FAutoThousandSeparator ? QStringLiteral("%n") : QStringLiteral("%f"), {whole});
    const int cut = integer.indexOf(DS());
    if (cut >= 0)
        integer.truncate(cut);
    const QString composed = FPrefix + sign + integer + decimals + FSuffix;
    const int precision = FPrecision;
    FPrecision = 0;
    FBlockChange = EditText() != composed;
    AssignEditText(composed);
    FPrecision = int16_t(precision);
    SetSelStart(oldStart + Text().size() - oldLength);
    SetSelLength(0);
}

void TLoomCustomDropDown::SetEditType(TDropDownEditType Value)
{
    if (Value == FEditType)
        return;
    FEditType = Value;
    if (Value == etPassword) {
        SetPasswordChar(u'*');
        FCanUndo = false;
        RecreateWnd();
    } else {
        SetPasswordChar(QChar());
    }
    const int code = ClassifyNumberText(Text());
    if (Value == etNumeric && code != 0)
        SetIntText(0);
    else if ((Value == etFloat || Value == etMoney) && code > 1)
        SetFloatText(0);
    else if (Value == etHex && code != 0 && code != 5)
        SetIntText(0);
    if (HasState(csDesigning) && Value == etFloat && FPrecision == 0)
        SetPrecision(2);
}

void TLoomCustomDropDown::SetPrecision(int Value)
{
    if (Value == FPrecision)
        return;
    if (FEditType != etString && FEditType != etFloat && FEditType != etMoney)
        return;
    FPrecision = int16_t(Value);
    if (ClassifyNumberText(Text()) > 1)
        SetFloatText(0);
    else
        SetFloatText(GetFloatValue());
}

// ===========================================================================
// Selection

void TLoomCustomDropDown::SelectAll()
{
    const int pl = FPrefix.size();
    SetSelection(pl, pl + Text().size());
}

void TLoomCustomDropDown::SelectAfterDecimal()
{
    const int p = Text().indexOf(DS());
    SetSelStart(FPrefix.size() + (p >= 0 ? p + 1 : 0));
}

void TLoomCustomDropDown::SelectBeforeDecimal()
{
    const int p = Text().indexOf(DS());
    SetSelStart(FPrefix.size() + (p >= 0 ? p : 0));
}

QString TLoomCustomDropDown::SelectedValuePart() const
{
    const int start = std::max(0, SelStart() - int(FPrefix.size()));
    return Text().mid(start, SelLength());
}

void TLoomCustomDropDown::ClampSelectionToValue()
{
    const int pl = FPrefix.size();
    const QString value = Text();
    if (pl > 0 && SelStart() < pl) {
        SetSelStart(pl);
        SetSelLength(value.size());
    }
    if (!FSuffix.isEmpty()) {
        const int e = pl + value.size();
        if (SelStart() > e) {
            SetSelStart(e);
            SetSelLength(0);
        }
        if (SelStart() + SelLength() > e)
            SetSelLength(e - SelStart());
    }
}

bool TLoomCustomDropDown::CaretKey(WORD &Key, TShiftState Shift)
{
    const int pl = FPrefix.size();
    const QString value = Text();
    const int e = pl + value.size();
    const int selEnd = SelStart() + SelLength();
    const bool suffix = !FSuffix.isEmpty(), prefix = !FPrefix.isEmpty();
    if (Key == VK_RIGHT && suffix && selEnd >= e)
        return false;
    if (Key == VK_DELETE && suffix) {
        if (selEnd >= e && SelLength() == 0)
            return false;
        SetModifiedState(true);
    }
    if (Key == VK_LEFT && prefix && selEnd <= pl)
        return false;
    if (Key == VK_END && suffix) {
        if (Shift & ssShift) {
            SetSelLength(e - SelStart());
        } else {
            SetSelStart(e);
            SetSelLength(0);
        }
        return false;
    }
    if (Key == VK_HOME && prefix) {
        if (Shift & ssShift)
            SetSelection(e, pl); // the value selected, anchored at its end
        else
            SetSelStart(pl);
        return false;
    }
    if (Key == VK_BACK && prefix) {
        // The character filter still decides on the Backspace itself.
        if (SelStart() <= pl + 1)
            return false;
        SetModifiedState(true);
    }
    if (Key == VK_DELETE && SelStart() >= pl) {
        QString rest = value;
        rest.remove(SelStart() - pl, std::max(1, SelLength()));
        if (FLengthLimit > 0 && IntegerPartLength(rest) - 1 > FLengthLimit)
            return false;
        SetModifiedState(true);
    }
    return true;
}

// ===========================================================================
// The character filter

bool TLoomCustomDropDown::IsSignKey(QChar Ch) const
{
    return Ch == u'-' && FSigned && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney);
}

int TLoomCustomDropDown::IntegerPartLength(const QString &Value) const
{
    const QString s = StripThousandSeparators(Value);
    const int ds = s.indexOf(DS());
    int n = ds >= 0 ? ds + 1 : s.size() + 1;
    if (FSigned && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney) && s.contains(u'-'))
        n -= 1;
    return n;
}

int TLoomCustomDropDown::DecimalPosition() const
{
    const QString value = Text();
    const int ds = value.indexOf(DS());
    if (ds >= 0)
        return ds + 1 + FPrefix.size();
    return FPrefix.size() + value.size() + FSuffix.size() + 1;
}

bool TLoomCustomDropDown::DecimalsFull(const QString &Value, int Start) const
{
    if (FPrecision <= 0)
        return false;
    const int caret = Start - FPrefix.size();
    if (Value.size() - caret > FPrecision)
        return false;
    const int ds = Value.indexOf(DS());
    if (ds < 0)
        return false;
    return caret >= ds + 1 && Value.size() - (ds + 1) >= FPrecision;
}

bool TLoomCustomDropDown::ThousandSeparatorBlocked(const QString &Value, int Start) const
{
    if (!Value.contains(TS()))
        return false;
    int c = Start - FPrefix.size();
    int d = Value.size();
    QString rest = Value;
    for (int p = rest.indexOf(TS()); p >= 0; p = rest.indexOf(TS())) {
        const int pos = p + 1;
        const int e = std::abs(pos - c);
        d = std::min(d, e);
        if (e < 3)
            return true;
        if (pos <= c)
            c -= pos;
        rest = rest.mid(pos);
    }
    // A separator goes exactly three characters from the nearest one.
    return d > 3;
}

bool TLoomCustomDropDown::ToggleSign(bool ModifiedBothWays)
{
    const int pl = FPrefix.size();
    QString value = Text();
    const int start = SelStart();
    if (value.contains(u'-')) {
        value.remove(0, 1);
        TypeValue(value, std::max(pl, start - 1));
    } else {
        TypeValue(QStringLiteral("-") + value, start + 1);
        SetModifiedState(true);
    }
    if (ModifiedBothWays)
        SetModifiedState(true);
    return false;
}

bool TLoomCustomDropDown::FilterFloatChar(QChar Ch)
{
    const QString value = Text();
    const int start = SelStart(), length = SelLength();
    const int pl = FPrefix.size();
    // Thousand-separator spacing, full decimals, "0" before a first separator, the sign.
    if ((Ch == TS() || Ch == DS()) && ThousandSeparatorBlocked(value, start))
        return false;
    if (DecimalsFull(value, start) && (IsDigit(Ch) || Ch == DS()) && length == 0) {
        if (IsDigit(Ch) && start < pl + value.size())
            SetSelLength(1); // overwrites the next decimal
        else
            return false;
    }
    if (start <= pl && value.isEmpty() && Ch == DS()) {
        TypeValue(QStringLiteral("0") + DS(), pl + 2);
        SetModifiedState(true);
        return false;
    }
    if (Ch == u'-' && SelLength() == 0)
        return ToggleSign(true);
    return true;
}

bool TLoomCustomDropDown::FilterChar(TMessage &m)
{
    QChar ch(char16_t(m.WParam));
    if (FExcelStyleDecimalSeparator && (ch == u'.' || ch == u',') && (m.LParam & kKeypadScanBit)) {
        ch = DS();
        m.WParam = ch.unicode();
    }
    const QString value = Text();
    const int start = SelStart(), length = SelLength();
    const int pl = FPrefix.size();
    const bool numberType = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney;
    auto accept = [&] {
        InheritedChar(m);
        if (Modified())
            SetModifiedState(true);
        return true;
    };
    if (ch == u'\b' && pl > 0 && start <= pl && length == 0)
        return false;
    if (FLengthLimit > 0 && length == 0 && IntegerPartLength(value) > FLengthLimit && start < DecimalPosition() &&
        !(ch == u'\b' || ch == DS() || IsSignKey(ch)))
        return false;
    if (ch == u'\b') {
        // Emptying a wholly selected value restores the change notification
        // swallowed for it; a last character deleted at the caret needs none.
        QString removed = value;
        const int at = start - pl - 1;
        if (at >= 0 && at < removed.size())
            removed.remove(at, length > 0 ? length : 1);
        InheritedChar(m);
        if (Text().isEmpty() && !removed.isEmpty())
            Change();
        return true;
    }
    if (ch.unicode() == 10 && CtrlDown())
        return false;
    if (numberType && !FSigned && ch == u'-')
        return false;

    switch (FEditType) {
    case etString:
    case etPassword:
        SetModifiedState(true);
        return accept();
    case etNumeric:
        if (ch == u'-') {
            if (length == value.size()) {
                TypeValue(QStringLiteral("-"), pl + 1);
                return false;
            }
            return ToggleSign(false);
        }
        if (IsEditKey(ch) || IsDigit(ch) || CtrlDown())
            return accept();
        return false;
    case etFloat: {
        if ((ch == u',' && DS() != u',' && TS() != u',') || (ch == u'.' && DS() != u'.' && TS() != u'.'))
            return false;
        if (!(IsEditKey(ch) || ch == u',' || ch == u'-' || ch == u'.' || IsDigit(ch)))
            return false;
        if (ch == DS() && !SelText().contains(DS()) && (value.contains(DS()) || FPrecision == 0)) {
            if (FPrecision > 0)
                SelectAfterDecimal();
            return false;
        }
        if (ch == u',' && value.contains(u',') && !SelText().contains(u',') && TS() != u',')
            return false;
        if (!FilterFloatChar(ch))
            return false;
        return accept();
    }
    case etMoney: {
        if (ch == DS() && (value.contains(DS()) || FPrecision == 0)) {
            if (FPrecision > 0) {
                if (length == value.size())
                    SetText(QStringLiteral("0") + DS() + QStringLiteral("0"));
                SelectAfterDecimal();
            }
            return false;
        }
        if (!(IsEditKey(ch) || ch == u'-' || IsDigit(ch) || ch == DS()))
            return false;
        if (!FilterFloatChar(ch))
            return false;
        accept();
        const QString now = Text();
        if (!now.isEmpty() && now != QLatin1String("-") && ch != DS()) {
            if (Modified())
                SetModifiedState(true);
            FormatMoneyText();
        }
        return true;
    }
    case etUppercase:
    case etLowerCase:
        ch = FEditType == etUppercase ? ch.toUpper() : ch.toLower();
        m.WParam = ch.unicode();
        return accept();
    case etMixedCase: {
        accept();
        // The whole value re-cased, the caret behind the new character.
        const QString cased = ToProperCase(Text());
        if (cased != Text())
            TypeValue(cased, start + 1);
        else
            SetSelStart(start + 1);
        return true;
    }
    case etRange: {
        if (!(IsEditKey(ch) || ch == u',' || ch == u'-' || ch == u';' || IsDigit(ch)))
            return false;
        SetModifiedState(true);
        if (IsRangeSeparator(ch)) {
            if (start <= pl)
                return false;
            const QString t = EditText() + QLatin1Char(' ');
            if (IsRangeSeparator(t[start - 1]) || (start < t.size() && IsRangeSeparator(t[start])))
                return false;
        }
        return accept();
    }
    case etHex:
        if (IsEditKey(ch) || ch == u'-' || IsDigit(ch) || IsHexLetter(ch)) {
            SetModifiedState(true);
            return accept();
        }
        return false;
    case etAlphaNumeric:
        if (IsEditKey(ch) || IsDigit(ch) || IsAsciiLetter(ch)) {
            SetModifiedState(true);
            return accept();
        }
        return false;
    case etValidChars:
        if (FValidChars.contains(ch) || ch == u'\b') {
            SetModifiedState(true);
            return accept();
        }
        return false;
    }
    return false;
}

// ===========================================================================
// Focus

void TLoomCustomDropDown::DoEnter()
{
    if (AutoSelect && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000))
        SelectAll();
    TCustomMaskEdit::DoEnter();
    if (!HasState(csLoading)) {
        if (FEditorEnabled) {
            if (AutoSelect)
                SelectAll();
            else if (FEditType == etFloat || FEditType == etMoney)
                SelectBeforeDecimal();
        } else {
            if (HandleAllocated())
                HideCaret(Handle());
            Invalidate();
        }
    }
    UpdateEditRect();
    RedrawBorder();
}

void TLoomCustomDropDown::DoExit()
{
    if (!HasState(csLoading)) {
        const bool decimal = FEditType == etFloat || FEditType == etMoney;
        if (FPrecision > 0 && decimal && (!Text().isEmpty() || !FAllowNumericNullValue)) {
            const bool m = GetModifiedState();
            SetFloatText(GetFloatValue());
            SetModifiedState(m);
        }
        if (FEditType == etNumeric && Text().isEmpty() && !FAllowNumericNullValue)
            SetText(QStringLiteral("0"));
        if (decimal && Text().isEmpty() && !FAllowNumericNullValue)
            SetFloatText(0);
    }
    TCustomMaskEdit::DoExit();
    if (!FEditorEnabled)
        Invalidate();
    RedrawBorder();
}

// ===========================================================================
// The clipboard

void TLoomCustomDropDown::WMCut(TMessage &m)
{
    if (!FEditorEnabled || ReadOnly())
        return;
    bool allow = true;
    FBlockCopy = true;
    if (OnClipboardCut)
        OnClipboardCut(this, SelectedValuePart(), allow);
    if (allow)
        TCustomMaskEdit::WndProc(m);
    FBlockCopy = false;
}

void TLoomCustomDropDown::WMCopy(TMessage &m)
{
    bool allow = true;
    if (OnClipboardCopy && !FBlockCopy)
        OnClipboardCopy(this, SelectedValuePart(), allow);
    FBlockCopy = false;
    if (allow)
        TCustomMaskEdit::WndProc(m);
}

void TLoomCustomDropDown::WMPaste(TMessage &)
{
    if (ReadOnly() || !(Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_UNICODETEXT)))
        return;
    bool allow = true;
    const QString t = Clipboard()->AsText();
    const QString value = Text();
    const int start = SelStart(), length = SelLength();
    const int at = std::clamp(start - int(FPrefix.size()), 0, int(value.size()));
    const QString v = value.left(at) + t + value.mid(at + length);
    if (OnClipboardPaste)
        OnClipboardPaste(this, v, allow);
    if (!allow)
        return;
    if (MaxLength() > 0 && t.size() + value.size() - length > MaxLength())
        return;
    switch (FEditType) {
    case etString:
    case etPassword:
        SetText(v);
        break;
    case etNumeric:
        if (ClassifyNumberText(v) == 0 && (FSigned || !v.contains(u'-'))) {
            SetText(v);
            SetModifiedState(true);
        }
        break;
    case etFloat:
    case etMoney:
        if (ClassifyNumberText(v) > 1 || (FPrecision == 0 && t.contains(DS())) || (!FSigned && v.contains(u'-')))
            break;
        SetText(v);
        SetFloatText(GetFloatValue());
        SetModifiedState(true);
        break;
    case etUppercase:
        SetText(AnsiUpperCase(v));
        break;
    case etLowerCase:
        SetText(AnsiLowerCase(v));
        break;
    case etMixedCase:
        SetText(ToProperCase(v));
        break;
    case etAlphaNumeric:
    case etValidChars: {
        bool ok = true;
        for (QChar c : v)
            if (FEditType == etAlphaNumeric ? !(IsDigit(c) || IsAsciiLetter(c)) : !FValidChars.contains(c))
                ok = false;
        if (ok) {
            SetText(v);
            SetModifiedState(true);
        }
        break;
    }
    case etRange:
    case etHex:
        break;
    }
    if (FEditType == etMoney && Text().size() > 3) {
        SelectAll();
    } else if (length > 0) {
        SetSelStart(start);
        SetSelLength(t.size());
    } else {
        SetSelStart(start + t.size());
    }
    if (FEditType == etString || (FEditType >= etUppercase && FEditType <= etPassword))
        SetModifiedState(true);
}
