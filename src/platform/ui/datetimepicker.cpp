#include "platform/ui/datetimepicker.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kCheck = 13;

int Wrap(int v, int lo, int hi)
{
    const int n = hi - lo + 1;
    return lo + (((v - lo) % n) + n) % n;
}

TDateTime DatePart(TDateTime v) { return std::trunc(v); }
TDateTime TimePart(TDateTime v) { return std::fabs(v - std::trunc(v)); }
TDateTime Combine(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }

} // namespace

// ---------------------------------------------------------------------------
// TMonthCalendar

TMonthCalendar::TMonthCalendar(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    SetColor(clWindow);
    m_date = DatePart(::Date());
    int d = 0;
    DecodeDate(m_date, m_viewYear, m_viewMonth, d);
    const TSize s = MinSize();
    SetBounds(Left(), Top(), s.cx, s.cy);
}

TDateTime TMonthCalendar::Clamp(TDateTime v) const
{
    v = DatePart(v);
    if (MinDate != 0 && v < DatePart(MinDate))
        v = DatePart(MinDate);
    if (MaxDate != 0 && v > DatePart(MaxDate))
        v = DatePart(MaxDate);
    return v;
}

void TMonthCalendar::SetDate(TDateTime Value)
{
    Value = Clamp(Value);
    int d = 0;
    DecodeDate(Value, m_viewYear, m_viewMonth, d);
    Invalidate();
    if (Value == m_date)
        return;
    m_date = Value;
    if (OnChange)
        OnChange(this);
}

void TMonthCalendar::Metrics(int &cellW, int &cellH, int &titleH, int &left)
{
    TCanvas *m = ScreenCanvas();
    m->Font()->Assign(Font());
    cellW = m->TextWidth(QStringLiteral("Wed")) + 8;
    cellH = m->TextHeight(QStringLiteral("Wg")) + 4;
    titleH = cellH + 6;
    const bool weeks = WeekNumbers || (HandleAllocated() && (Style() & MCS_WEEKNUMBERS));
    left = 2 + (weeks ? cellW : 0);
}

TSize TMonthCalendar::MinSize()
{
    int cw = 0, ch = 0, th = 0, left = 0;
    Metrics(cw, ch, th, left);
    const bool today = ShowToday && !(HandleAllocated() && (Style() & MCS_NOTODAY));
    return TSize{left + 7 * cw + 2, th + ch + 6 * ch + (today ? ch : 0) + 4};
}

TDateTime TMonthCalendar::FirstShown() const
{
    const TDateTime first = EncodeDate(m_viewYear, m_viewMonth, 1);
    return first - (DayOfWeek(first) - 1);
}

bool TMonthCalendar::DateAtPos(int X, int Y, TDateTime &Value)
{
    int cw = 0, ch = 0, th = 0, left = 0;
    Metrics(cw, ch, th, left);
    const int top = th + ch;
    if (X < left || X >= left + 7 * cw || Y < top || Y >= top + 6 * ch)
        return false;
    Value = FirstShown() + ((Y - top) / ch) * 7 + (X - left) / cw;
    return true;
}

void TMonthCalendar::Paint()
{
    TCanvas *c = Canvas();
    int cw = 0, ch = 0, th = 0, left = 0;
    Metrics(cw, ch, th, left);
    const DWORD st = HandleAllocated() ? Style() : 0;
    const bool today = ShowToday && !(st & MCS_NOTODAY);
    const bool circle = ShowTodayCircle && !(st & MCS_NOTODAYCIRCLE);
    const bool weeks = WeekNumbers || (st & MCS_WEEKNUMBERS);
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());

    // Title with the month and the two arrows.
    TRect title(0, 0, ClientWidth(), th);
    c->Brush()->SetColor(clActiveCaption);
    c->FillRect(title);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clCaptionText);
    QString text = FormatSettings.LongMonthNames[m_viewMonth - 1] + QLatin1Char(' ') + QString::number(m_viewYear);
    c->DrawText(text, title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    TRect prev(2, (th - 16) / 2, 18, (th - 16) / 2 + 16), next(ClientWidth() - 18, prev.Top, ClientWidth() - 2, prev.Bottom);
    DrawFrameControl(c->Handle(), &prev, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_FLAT);
    DrawFrameControl(c->Handle(), &next, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT);

    c->Font()->SetColor(clWindowText);
    for (int i = 0; i < 7; ++i) {
        TRect r(left + i * cw, th, left + (i + 1) * cw, th + ch);
        c->DrawText(FormatSettings.ShortDayNames[i], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(left, th + ch - 1);
    c->LineTo(left + 7 * cw, th + ch - 1);

    const TDateTime first = FirstShown();
    const TDateTime now = DatePart(::Date());
    for (int w = 0; w < 6; ++w) {
        if (weeks) {
            const QDate qd = DateTimeToQt(first + w * 7 + 1).date();
            TRect r(2, th + ch + w * ch, left, th + ch + (w + 1) * ch);
            c->Brush()->SetStyle(bsClear);
            c->Font()->SetColor(clGrayText);
            c->DrawText(QString::number(qd.weekNumber()), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        for (int d = 0; d < 7; ++d) {
            const TDateTime day = first + w * 7 + d;
            int y = 0, m = 0, dd = 0;
            DecodeDate(day, y, m, dd);
            TRect r(left + d * cw, th + ch + w * ch, left + (d + 1) * cw, th + ch + (w + 1) * ch);
            const bool sel = day == m_date;
            if (sel) {
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
                c->FillRect(r);
            }
            if (circle && day == now) {
                c->Brush()->SetStyle(bsClear);
                c->Pen()->SetColor(clRed);
                c->Rectangle(r);
            }
            c->Brush()->SetStyle(bsClear);
            const bool outside = m != m_viewMonth;
            const bool disabled = (MinDate != 0 && day < DatePart(MinDate)) || (MaxDate != 0 && day > DatePart(MaxDate));
            c->Font()->SetColor(sel && Focused() ? clHighlightText : (outside || disabled ? clGrayText : clWindowText));
            c->DrawText(QString::number(dd), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (today) {
        TRect r(left, th + 7 * ch + 2, ClientWidth(), th + 8 * ch + 2);
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(clWindowText);
        c->DrawText(QStringLiteral("Today: ") + DateToStr(now), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CanFocus() && !Focused() && !(ExStyle() & WS_EX_NOACTIVATE))
        SetFocus();
    if (Button == mbLeft) {
        int cw = 0, ch = 0, th = 0, left = 0;
        Metrics(cw, ch, th, left);
        TDateTime v = 0;
        const DWORD st = HandleAllocated() ? Style() : 0;
        const bool today = ShowToday && !(st & MCS_NOTODAY);
        if (Y < th && X < 20) {
            m_viewMonth == 1 ? (m_viewMonth = 12, --m_viewYear) : --m_viewMonth;
            Invalidate();
        } else if (Y < th && X >= ClientWidth() - 20) {
            m_viewMonth == 12 ? (m_viewMonth = 1, ++m_viewYear) : ++m_viewMonth;
            Invalidate();
        } else if (DateAtPos(X, Y, v)) {
            SetDate(v);
            DayClicked();
        } else if (today && Y >= th + 7 * ch) {
            SetDate(::Date());
            DayClicked();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TMonthCalendar::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    int y = 0, m = 0, d = 0;
    DecodeDate(m_date, y, m, d);
    switch (Key) {
    case VK_LEFT: SetDate(m_date - 1); break;
    case VK_RIGHT: SetDate(m_date + 1); break;
    case VK_UP: SetDate(m_date - 7); break;
    case VK_DOWN: SetDate(m_date + 7); break;
    case VK_PRIOR: SetDate(IncMonth(m_date, (Shift & ssCtrl) ? -12 : -1)); break;
    case VK_NEXT: SetDate(IncMonth(m_date, (Shift & ssCtrl) ? 12 : 1)); break;
    case VK_HOME: SetDate(EncodeDate(y, m, 1)); break;
    case VK_END: SetDate(EncodeDate(y, m, DaysInAMonth(y, m))); break;
    default: return;
    }
    Key = 0;
}

void TMonthCalendar::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case MCM_GETCURSEL:
        if (auto *st = reinterpret_cast<SYSTEMTIME *>(m.LParam))
            *st = DateTimeToSystemTime(m_date);
        m.Result = 1;
        return;
    case MCM_SETCURSEL: {
        double v = 0;
        const auto *st = reinterpret_cast<const SYSTEMTIME *>(m.LParam);
        m.Result = st && SystemTimeToDateTime(*st, v) ? 1 : 0;
        if (m.Result)
            SetDate(v);
        return;
    }
    case MCM_GETMINREQRECT:
        if (auto *r = reinterpret_cast<TRect *>(m.LParam)) {
            const TSize s = MinSize();
            *r = TRect(0, 0, s.cx, s.cy);
        }
        m.Result = 1;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case CM_CTL3DCHANGED:
        if (HandleAllocated())
            RecreateWnd();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}

// ---------------------------------------------------------------------------
// The picker's drop-down calendar: a pop-up that never takes the focus; the
// picker keeps it and passes the keys on.

namespace {
class TDropCalendar : public TMonthCalendar
{
public:
    explicit TDropCalendar(TDateTimePicker *Picker) : TMonthCalendar(nullptr), m_picker(Picker)
    {
        SetVisibleValue(false);
        SetTabStop(false);
    }
    void Key(WORD key, TShiftState shift) { KeyDown(key, shift); }

protected:
    void CreateParams(TCreateParams &p) override
    {
        TMonthCalendar::CreateParams(p);
        p.Style = WS_POPUP | WS_BORDER | (p.Style & (MCS_NOTODAY | MCS_NOTODAYCIRCLE | MCS_WEEKNUMBERS));
        p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        p.WndParent = nullptr;
    }
    void DayClicked() override { PostMessage(m_picker->Handle(), WM_APP + 0x3D1, 0, 0); }

private:
    TDateTimePicker *m_picker;
};
constexpr UINT kCloseUpAccept = WM_APP + 0x3D1;
} // namespace

// ---------------------------------------------------------------------------
// TDateTimePicker

TDateTimePicker::TDateTimePicker(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 186, 21);
    m_dateTime = Now();
    ParseFormat();
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    // The sunken client edge, or a one-pixel border without 3D.
    if (Ctl3D())
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        Params.Style |= WS_BORDER;
}

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    if (m_kind == Value)
        return;
    CloseUp(false);
    m_kind = Value;
    ParseFormat();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
    m_dateMode = Value;
    CloseUp(false);
    Invalidate();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    m_dateFormat = Value;
    ParseFormat();
}

void TDateTimePicker::SetFormat(const QString &Value)
{
    m_format = Value;
    ParseFormat();
}

void TDateTimePicker::ParseFormat()
{
    m_fields.clear();
    auto addLiteral = [&](const QString &s) {
        if (!m_fields.empty() && m_fields.back().Kind == fkLiteral)
            m_fields.back().Text += s;
        else
            m_fields.push_back(TField{fkLiteral, 1, s});
    };
    auto run = [](const QString &f, int i) {
        int n = 1;
        while (i + n < f.size() && f[i + n] == f[i])
            ++n;
        return n;
    };
    if (!m_format.isEmpty()) {
        // The platform's picker letters (case matters: M month, m minute).
        const QString &f = m_format;
        for (int i = 0; i < f.size();) {
            const QChar ch = f[i];
            if (ch == u'\'') {
                const int end = f.indexOf(u'\'', i + 1);
                const QString lit = end < 0 ? f.mid(i + 1) : f.mid(i + 1, end - i - 1);
                addLiteral(lit.isEmpty() && end == i + 1 ? QStringLiteral("'") : lit);
                i = end < 0 ? f.size() : end + 1;
                continue;
            }
            const int n = run(f, i);
            TFieldKind k = fkLiteral;
            switch (ch.unicode()) {
            case u'd': k = n >= 3 ? fkDayName : fkDay; break;
            case u'M': k = n >= 3 ? fkMonthName : fkMonth; break;
            case u'y': k = fkYear; break;
            case u'h': k = fkHour12; break;
            case u'H': k = fkHour24; break;
            case u'm': k = fkMinute; break;
            case u's': k = fkSecond; break;
            case u't': k = fkAmPm; break;
            default: break;
            }
            if (k == fkLiteral)
                addLiteral(f.mid(i, n));
            else
                m_fields.push_back(TField{k, n, QString()});
            i += n;
        }
    } else {
        // The locale's patterns in the run-time library's letters.
        const QString f = m_kind == dtkTime ? FormatSettings.LongTimeFormat
                          : m_dateFormat == dfLong ? FormatSettings.LongDateFormat
                                                   : FormatSettings.ShortDateFormat;
        const QString lower = f.toLower();
        const bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("ampm")) ||
                            lower.contains(QLatin1String("a/p"));
        bool afterHour = false;
        for (int i = 0; i < f.size();) {
            const QChar ch = lower[i];
            if (ch == u'\'' || ch == u'"') {
                const int end = f.indexOf(f[i], i + 1);
                addLiteral(end < 0 ? f.mid(i + 1) : f.mid(i + 1, end - i - 1));
                i = end < 0 ? f.size() : end + 1;
                continue;
            }
            if (lower.mid(i, 5) == QLatin1String("am/pm") || lower.mid(i, 4) == QLatin1String("ampm") ||
                lower.mid(i, 3) == QLatin1String("a/p")) {
                m_fields.push_back(TField{fkAmPm, 2, QString()});
                i += lower.mid(i, 5) == QLatin1String("am/pm") ? 5 : lower.mid(i, 4) == QLatin1String("ampm") ? 4 : 3;
                continue;
            }
            int n = 1;
            while (i + n < lower.size() && lower[i + n] == ch)
                ++n;
            switch (ch.unicode()) {
            case u'd': m_fields.push_back(TField{n >= 3 ? fkDayName : fkDay, n, QString()}); break;
            case u'm':
                if (afterHour && n <= 2)
                    m_fields.push_back(TField{fkMinute, n, QString()});
                else
                    m_fields.push_back(TField{n >= 3 ? fkMonthName : fkMonth, n, QString()});
                break;
            case u'y': m_fields.push_back(TField{fkYear, n <= 2 ? 2 : 4, QString()}); break;
            case u'h': m_fields.push_back(TField{twelve ? fkHour12 : fkHour24, n, QString()}); break;
            case u'n': m_fields.push_back(TField{fkMinute, n, QString()}); break;
            case u's': m_fields.push_back(TField{fkSecond, n, QString()}); break;
            case u'z': break; // milliseconds are not shown
            case u'/': addLiteral(QString(FormatSettings.DateSeparator)); break;
            case u':': addLiteral(QString(FormatSettings.TimeSeparator)); break;
            default: addLiteral(f.mid(i, n)); break;
            }
            if (ch == u'h')
                afterHour = true;
            else if (ch != u':' && ch != u' ' && ch != u'm')
                afterHour = false;
            i += n;
        }
    }
    const int count = int(EditableFields().size());
    m_field = std::clamp(m_field, m_showCheckbox ? -1 : 0, std::max(0, count - 1));
    m_typed.clear();
    Invalidate();
}

std::vector<int> TDateTimePicker::EditableFields() const
{
    std::vector<int> out;
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[size_t(i)].Kind != fkLiteral && m_fields[size_t(i)].Kind != fkDayName)
            out.push_back(i);
    return out;
}

const TDateTimePicker::TField *TDateTimePicker::CurrentFieldPtr() const
{
    const std::vector<int> e = EditableFields();
    if (m_field < 0 || m_field >= int(e.size()))
        return nullptr;
    return &m_fields[size_t(e[size_t(m_field)])];
}

QString TDateTimePicker::FieldText(const TField &f) const
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(m_dateTime, y, mo, d, h, mi, s, ms);
    auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, u'0'); };
    switch (f.Kind) {
    case fkLiteral: return f.Text;
    case fkDay: return f.Width >= 2 ? pad(d, 2) : QString::number(d);
    case fkDayName: {
        const int dow = DayOfWeek(m_dateTime) - 1;
        return f.Width >= 4 ? FormatSettings.LongDayNames[dow] : FormatSettings.ShortDayNames[dow];
    }
    case fkMonth: return f.Width >= 2 ? pad(mo, 2) : QString::number(mo);
    case fkMonthName: return f.Width >= 4 ? FormatSettings.LongMonthNames[mo - 1] : FormatSettings.ShortMonthNames[mo - 1];
    case fkYear:
        if (f.Width == 1)
            return QString::number(y % 10);
        if (f.Width == 2)
            return pad(y % 100, 2);
        return pad(y, 4);
    case fkHour12: {
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        return f.Width >= 2 ? pad(h12, 2) : QString::number(h12);
    }
    case fkHour24: return f.Width >= 2 ? pad(h, 2) : QString::number(h);
    case fkMinute: return f.Width >= 2 ? pad(mi, 2) : QString::number(mi);
    case fkSecond: return f.Width >= 2 ? pad(s, 2) : QString::number(s);
    case fkAmPm: {
        QString t = h < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
        if (t.isEmpty())
            t = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        return f.Width == 1 ? t.left(1) : t;
    }
    }
    return QString();
}

QString TDateTimePicker::DisplayText() const
{
    QString s;
    for (const TField &f : m_fields)
        s += FieldText(f);
    return s;
}

TDateTime TDateTimePicker::ClampValue(TDateTime v) const
{
    // The limits bound the date; a time picker's limits are whole days too.
    if (m_minDate != 0 && v < m_minDate)
        v = m_minDate;
    if (m_maxDate != 0 && v > m_maxDate)
        v = m_maxDate;
    return v;
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

void TDateTimePicker::SetDateTime(TDateTime Value)
{
    Value = ClampValue(Value);
    if (Value == m_dateTime)
        return;
    m_dateTime = Value;
    m_typed.clear();
    Invalidate();
    Change();
}

TDateTime TDateTimePicker::Date() const { return DatePart(m_dateTime); }
TDateTime TDateTimePicker::Time() const { return TimePart(m_dateTime); }
void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(Combine(DatePart(Value), Time())); }
void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(Combine(Date(), TimePart(Value))); }

void TDateTimePicker::SetMinDate(TDateTime Value)
{
    if (Value != 0 && m_maxDate != 0 && Value > m_maxDate)
        throw EInvalidOperation(QStringLiteral("Date exceeds maximum of %1").arg(DateToStr(m_maxDate)));
    m_minDate = Value;
    SetDateTime(m_dateTime);
}

void TDateTimePicker::SetMaxDate(TDateTime Value)
{
    if (Value != 0 && m_minDate != 0 && Value < m_minDate)
        throw EInvalidOperation(QStringLiteral("Date is less than minimum of %1").arg(DateToStr(m_minDate)));
    m_maxDate = Value;
    SetDateTime(m_dateTime);
}

void TDateTimePicker::SetShowCheckbox(bool Value)
{
    if (m_showCheckbox == Value)
        return;
    m_showCheckbox = Value;
    if (!Value)
        m_checked = true;
    if (!Value && m_field < 0)
        m_field = 0;
    Invalidate();
}

void TDateTimePicker::SetChecked(bool Value)
{
    if (m_checked == Value)
        return;
    m_checked = Value;
    Invalidate();
    Change();
}

void TDateTimePicker::NotifyChange()
{
    NMDATETIMECHANGE nm;
    nm.nmhdr.hwndFrom = Handle();
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.dwFlags = (m_showCheckbox && !m_checked) ? DWORD(GDT_NONE) : DWORD(GDT_VALID);
    nm.st = DateTimeToSystemTime(m_dateTime);
    if (Parent())
        Parent()->Perform(WM_NOTIFY, 0, LPARAM(&nm));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&nm));
}

void TDateTimePicker::UserSet(TDateTime Value, bool CheckedAfter)
{
    Value = ClampValue(Value);
    const bool checkChange = CheckedAfter && m_showCheckbox && !m_checked;
    if (Value == m_dateTime && !checkChange)
        return;
    m_dateTime = Value;
    if (checkChange)
        m_checked = true;
    Invalidate();
    if (OnUserInput)
        OnUserInput(this);
    NotifyChange();
}

void TDateTimePicker::StepField(int Delta)
{
    const TField *f = CurrentFieldPtr();
    if (!f)
        return;
    m_typed.clear();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(m_dateTime, y, mo, d, h, mi, s, ms);
    switch (f->Kind) {
    case fkDay: d = Wrap(d + Delta, 1, DaysInAMonth(y, mo)); break;
    case fkMonth:
    case fkMonthName: mo = Wrap(mo + Delta, 1, 12); break;
    case fkYear: y = std::clamp(y + Delta, 1, 9999); break;
    case fkHour24: h = Wrap(h + Delta, 0, 23); break;
    case fkHour12: h = (h / 12) * 12 + Wrap(h % 12 + Delta, 0, 11); break;
    case fkMinute: mi = Wrap(mi + Delta, 0, 59); break;
    case fkSecond: s = Wrap(s + Delta, 0, 59); break;
    case fkAmPm: h = (h + 12) % 24; break;
    default: return;
    }
    d = std::min(d, DaysInAMonth(y, mo));
    UserSet(Combine(EncodeDate(y, mo, d), EncodeTime(h, mi, s, ms)));
}

void TDateTimePicker::TypeDigit(int Digit)
{
    const TField *f = CurrentFieldPtr();
    if (!f)
        return;
    int maxV = 59, maxLen = 2;
    switch (f->Kind) {
    case fkDay: maxV = 31; break;
    case fkMonth:
    case fkMonthName: maxV = 12; break;
    case fkYear: maxV = 9999; maxLen = f->Width <= 2 ? 2 : 4; break;
    case fkHour12: maxV = 12; break;
    case fkHour24: maxV = 23; break;
    case fkMinute:
    case fkSecond: break;
    default: return;
    }
    QString buf = m_typed + QChar(u'0' + Digit);
    if (buf.size() > maxLen || buf.toInt() > maxV)
        buf = QString(QChar(u'0' + Digit));
    m_typed = buf;
    // The field waits while a further digit could still belong to it ("1" of
    // "12"); the next digit or leaving the field takes what was typed.
    if (buf.size() < maxLen && buf.toInt() * 10 <= maxV)
        return;
    CommitTyping();
}

void TDateTimePicker::CommitTyping()
{
    const TField *f = CurrentFieldPtr();
    const QString typed = m_typed;
    m_typed.clear();
    if (!f || typed.isEmpty())
        return;
    const int v = typed.toInt();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(m_dateTime, y, mo, d, h, mi, s, ms);
    switch (f->Kind) {
    case fkDay:
        if (v < 1)
            return;
        d = std::min(v, DaysInAMonth(y, mo));
        break;
    case fkMonth:
    case fkMonthName:
        if (v < 1)
            return;
        mo = v;
        d = std::min(d, DaysInAMonth(y, mo));
        break;
    case fkYear:
        // Two digits name a year of this century.
        if (f->Width <= 2)
            y = (y / 100) * 100 + v;
        else
            y = typed.size() <= 2 ? 2000 + v : std::max(1, v);
        d = std::min(d, DaysInAMonth(y, mo));
        break;
    case fkHour12:
        if (v < 1)
            return;
        h = (h / 12) * 12 + v % 12;
        break;
    case fkHour24: h = v; break;
    case fkMinute: mi = v; break;
    case fkSecond: s = v; break;
    default: return;
    }
    UserSet(Combine(EncodeDate(y, mo, d), EncodeTime(h, mi, s, ms)));
}

void TDateTimePicker::MoveField(int Delta)
{
    CommitTyping();
    const int count = int(EditableFields().size());
    m_field = std::clamp(m_field + Delta, m_showCheckbox ? -1 : 0, std::max(0, count - 1));
    Invalidate();
}

void TDateTimePicker::DropDown()
{
    if (m_kind != dtkDate || m_dateMode != dmComboBox || DroppedDown())
        return;
    if (!m_calendar)
        m_calendar = std::make_unique<TDropCalendar>(this);
    m_calendar->Font()->Assign(Font());
    m_calendar->MinDate = m_minDate;
    m_calendar->MaxDate = m_maxDate;
    m_calendar->m_date = Date();
    int d = 0;
    DecodeDate(Date(), m_calendar->m_viewYear, m_calendar->m_viewMonth, d);
    m_calendar->HandleNeeded();
    m_calendar->SetWindowLong(GWL_STYLE, (m_calendar->Style() & ~DWORD(MCS_NOTODAY | MCS_NOTODAYCIRCLE |
                                                                     MCS_WEEKNUMBERS)) |
                                             CalendarStyle);
    const TSize s = m_calendar->MinSize();
    // Below the window's bottom-left corner (the border is outside the client area).
    const TRect nc = NonClientInsets();
    const TPoint p = ClientToScreen(TPoint(-nc.Left, Height() - nc.Top));
    m_calendar->SetBounds(p.X, p.Y, s.cx, s.cy);
    m_calendar->SetVisibleValue(true);
    m_calendar->ShowWindow(SW_SHOWNOACTIVATE);
    m_calendar->Invalidate();
    Invalidate();
    NMHDR h;
    h.hwndFrom = Handle();
    h.code = DTN_DROPDOWN;
    if (Parent())
        Parent()->Perform(WM_NOTIFY, 0, LPARAM(&h));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&h));
}

void TDateTimePicker::CloseUp(bool Accept)
{
    if (!DroppedDown())
        return;
    const TDateTime chosen = m_calendar->Date();
    m_calendar->SetVisibleValue(false);
    m_calendar->ShowWindow(SW_HIDE);
    Invalidate();
    if (Accept && chosen != Date())
        UserSet(Combine(chosen, Time()));
    else if (Accept && OnUserInput)
        OnUserInput(this); // the day shown picked: the user's value all the same
    NMHDR h;
    h.hwndFrom = Handle();
    h.code = DTN_CLOSEUP;
    if (Parent())
        Parent()->Perform(WM_NOTIFY, 0, LPARAM(&h));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&h));
}

TRect TDateTimePicker::CheckRect() const
{
    const TRect c = ClientRect();
    const int y = (c.Height() - kCheck) / 2;
    return TRect(1, y, 1 + kCheck, y + kCheck);
}

TRect TDateTimePicker::ButtonRect() const
{
    const TRect c = ClientRect();
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    return TRect(std::max(c.Left, c.Right - w), c.Top, c.Right, c.Bottom);
}

void TDateTimePicker::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(IsEnabledInTree() ? Color() : clBtnFace);
    c->FillRect(r);
    int x = 2;
    if (m_showCheckbox) {
        TRect cb = CheckRect();
        DrawFrameControl(c->Handle(), &cb, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | (m_checked ? UINT(DFCS_CHECKED) : 0u));
        if (Focused() && m_field < 0) {
            TRect f = cb;
            InflateRect(f, 1, 1);
            c->DrawFocusRect(f);
        }
        x = cb.Right + 4;
    }
    const std::vector<int> editable = EditableFields();
    const int current = m_field >= 0 && m_field < int(editable.size()) ? editable[size_t(m_field)] : -1;
    const int textH = c->TextHeight(QStringLiteral("Wg"));
    const int y = (r.Height() - textH) / 2;
    c->Brush()->SetStyle(bsClear);
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const QString t = FieldText(m_fields[size_t(i)]);
        const int w = c->TextWidth(t);
        const bool hot = i == current && Focused() && m_checked && !DroppedDown();
        if (hot) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clHighlight);
            c->FillRect(TRect(x, y, x + w, y + textH));
            c->Brush()->SetStyle(bsClear);
        }
        c->Font()->SetColor(!IsEnabledInTree() || !m_checked ? clGrayText : (hot ? clHighlightText : Font()->Color()));
        c->TextOut(x, y, t);
        x += w;
    }
    TRect b = ButtonRect();
    if (m_kind == dtkDate && m_dateMode == dmComboBox) {
        DrawFrameControl(c->Handle(), &b, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (DroppedDown() ? UINT(DFCS_PUSHED) : 0u) |
                             (IsEnabledInTree() ? 0u : UINT(DFCS_INACTIVE)));
    } else {
        TRect up(b.Left, b.Top, b.Right, b.Top + b.Height() / 2), down(b.Left, up.Bottom, b.Right, b.Bottom);
        DrawFrameControl(c->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(c->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CanFocus() && !Focused())
        SetFocus();
    if (Button == mbLeft && IsEnabledInTree()) {
        const TPoint p(X, Y);
        const TRect b = ButtonRect();
        if (m_showCheckbox && PtInRect(CheckRect(), p)) {
            CommitTyping();
            m_field = -1;
            m_checked = !m_checked;
            Invalidate();
            NotifyChange();
        } else if (PtInRect(b, p)) {
            if (m_kind == dtkDate && m_dateMode == dmComboBox) {
                if (DroppedDown())
                    CloseUp(false);
                else
                    DropDown();
            } else {
                if (m_field < 0)
                    m_field = 0;
                StepField(Y < b.Top + b.Height() / 2 ? 1 : -1);
            }
        } else {
            // The field under the mouse becomes the current one.
            TCanvas *m = ScreenCanvas();
            m->Font()->Assign(Font());
            int x = m_showCheckbox ? CheckRect().Right + 4 : 2;
            const std::vector<int> e = EditableFields();
            for (int i = 0; i < int(m_fields.size()); ++i) {
                const int w = m->TextWidth(FieldText(m_fields[size_t(i)]));
                const auto it = std::find(e.begin(), e.end(), i);
                if (X >= x && X < x + w && it != e.end()) {
                    CommitTyping();
                    m_field = int(it - e.begin());
                    Invalidate();
                    break;
                }
                x += w;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDateTimePicker::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (DroppedDown()) {
        switch (Key) {
        case VK_RETURN: CloseUp(true); break;
        case VK_ESCAPE: CloseUp(false); break;
        case VK_F4: CloseUp(true); break;
        case VK_UP:
            if (Shift & ssAlt) {
                CloseUp(true);
                break;
            }
            [[fallthrough]];
        default: static_cast<TDropCalendar *>(m_calendar.get())->Key(Key, Shift); break;
        }
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_LEFT: MoveField(-1); break;
    case VK_RIGHT: MoveField(1); break;
    case VK_HOME: CommitTyping(); m_field = 0; Invalidate(); break;
    case VK_END: CommitTyping(); m_field = std::max(0, int(EditableFields().size()) - 1); Invalidate(); break;
    case VK_F4: DropDown(); break;
    case VK_DOWN:
        if ((Shift & ssAlt) && m_kind == dtkDate && m_dateMode == dmComboBox) {
            DropDown();
            break;
        }
        [[fallthrough]];
    case VK_UP:
        if (m_field >= 0) {
            CommitTyping();
            StepField(Key == VK_UP ? 1 : -1);
        }
        break;
    default: return;
    }
    Key = 0;
}

void TDateTimePicker::KeyPress(TKeyChar &Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == 0 || DroppedDown())
        return;
    if (Key == u' ' && m_showCheckbox) {
        m_checked = !m_checked;
        Invalidate();
        NotifyChange();
        Key = 0;
        return;
    }
    if (Key >= u'0' && Key <= u'9') {
        if (m_field >= 0)
            TypeDigit(int(Key - u'0'));
        Key = 0;
        return;
    }
    const TField *f = CurrentFieldPtr();
    if (f && f->Kind == fkAmPm) {
        const QChar ch = QChar(Key).toUpper();
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDateTime(m_dateTime, y, mo, d, h, mi, s, ms);
        if (ch == u'A' && h >= 12)
            StepField(1);
        else if (ch == u'P' && h < 12)
            StepField(1);
        Key = 0;
    }
}

void TDateTimePicker::DoExit()
{
    CloseUp(false);
    CommitTyping();
    TCustomControl::DoExit();
}

void TDateTimePicker::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CN_NOTIFY: {
        const auto *h = reinterpret_cast<const NMHDR *>(m.LParam);
        if (!h)
            break;
        if (h->code == DTN_DATETIMECHANGE) {
            Change();
            m.Result = 0;
            return;
        }
        if (h->code == DTN_DROPDOWN) {
            if (OnDropDown)
                OnDropDown(this);
            m.Result = 0;
            return;
        }
        if (h->code == DTN_CLOSEUP) {
            if (OnCloseUp)
                OnCloseUp(this);
            m.Result = 0;
            return;
        }
        break;
    }
    case kCloseUpAccept:
        CloseUp(true);
        return;
    case DTM_GETSYSTEMTIME:
        if (auto *st = reinterpret_cast<SYSTEMTIME *>(m.LParam))
            *st = DateTimeToSystemTime(m_dateTime);
        m.Result = (m_showCheckbox && !m_checked) ? GDT_NONE : GDT_VALID;
        return;
    case DTM_SETSYSTEMTIME:
        if (LRESULT(m.WParam) == GDT_NONE) {
            m.Result = m_showCheckbox ? 1 : 0;
            if (m_showCheckbox)
                SetChecked(false);
            return;
        } else {
            double v = 0;
            const auto *st = reinterpret_cast<const SYSTEMTIME *>(m.LParam);
            m.Result = st && SystemTimeToDateTime(*st, v) ? 1 : 0;
            if (m.Result) {
                SetDateTime(v);
                SetChecked(true);
            }
            return;
        }
    case DTM_GETMONTHCAL:
        m.Result = DroppedDown() ? LRESULT(m_calendar->Handle()) : 0;
        return;
    case DTM_SETFORMAT: {
        const auto *s = reinterpret_cast<const char16_t *>(m.LParam);
        SetFormat(s ? QString::fromUtf16(s) : QString());
        m.Result = 1;
        return;
    }
    case WM_GETDLGCODE:
        // The open calendar takes Enter and Escape.
        m.Result = DialogCode() | (DroppedDown() ? LRESULT(DLGC_WANTALLKEYS) : 0);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case CM_CTL3DCHANGED:
        if (HandleAllocated())
            RecreateWnd();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}
