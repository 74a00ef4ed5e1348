#pragma once

// The platform's date-time picker and month calendar, painted through the
// canvas. The picker shows its value as fields (day, month, year, hours ...)
// that the keyboard edits one at a time: Left/Right choose the field, Up/Down
// step it (wrapping inside the field), digits type it (a digit that another
// may still follow, as "1" of "12", is taken with that one or when the field
// is left; a year takes all its digits), Space toggles the
// check box, F4 or Alt+Down opens the calendar of a date picker. Every change
// the user makes is told to the parent as DTN_DATETIMECHANGE (WM_NOTIFY,
// reflected back as CN_NOTIFY, which fires OnChange); DTN_DROPDOWN and
// DTN_CLOSEUP bracket the calendar. Values are TDateTime days.

#include "platform/ui/commctrl.h"
#include "platform/ui/controls.h"
#include "platform/rtl/dateutils.h"

#include <memory>
#include <vector>

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateMode { dmComboBox, dmUpDown };
enum TDTDateFormat { dfShort, dfLong };

// A month view: a title with the month and year, arrows to the neighbouring
// months, a grid of six weeks starting on Sunday and, unless MCS_NOTODAY, a
// "Today" line. Arrow keys move the date by a day or a week, PgUp/PgDn by a
// month, Home/End to the month's ends.
class TMonthCalendar : public TCustomControl
{
public:
    explicit TMonthCalendar(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TMonthCalendar)

    TDateTime Date() const { return m_date; }
    // The time of day is dropped; the value is kept inside MinDate..MaxDate.
    // Fires OnChange when the date changes.
    void SetDate(TDateTime Value);
    TDateTime MinDate = 0; // 0: no limit
    TDateTime MaxDate = 0;
    bool ShowToday = true;
    bool ShowTodayCircle = true;
    bool WeekNumbers = false;
    // The smallest size that shows a whole month.
    TSize MinSize();
    // The day under a client point, or -1 when none.
    bool DateAtPos(int X, int Y, TDateTime &Value);

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void Dispatch(TMessage &Message) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }
    // A click on a day (after the date moved to it).
    virtual void DayClicked() {}

private:
    friend class TDateTimePicker;
    void Metrics(int &cellW, int &cellH, int &titleH, int &left);
    TDateTime FirstShown() const; // the Sunday on or before the 1st of the shown month
    TDateTime Clamp(TDateTime v) const;
    TDateTime m_date;
    int m_viewYear = 0, m_viewMonth = 0;
};

class TDateTimePicker : public TCustomControl
{
public:
    explicit TDateTimePicker(TComponent *AOwner = nullptr);
    ~TDateTimePicker() override;
    LW_CLASSNAME(TDateTimePicker)

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind Value);
    TDTDateMode DateMode() const { return m_dateMode; }
    void SetDateMode(TDTDateMode Value);
    TDTDateFormat DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    // The platform's field pattern: d dd ddd dddd M MM MMM MMMM y yy yyyy
    // h hh (12-hour) H HH (24-hour) m mm s ss t tt, text in '' quotes.
    // Empty: the locale's short or long date format, or its long time format.
    QString Format() const { return m_format; }
    void SetFormat(const QString &Value);

    TDateTime DateTime() const { return m_dateTime; }
    // Setting a value fires OnChange when it differs (no notification goes to
    // the parent, as with DTM_SETSYSTEMTIME); it is kept inside
    // MinDate..MaxDate. Date and Time writes come through here.
    virtual void SetDateTime(TDateTime Value);
    TDateTime Date() const;
    void SetDate(TDateTime Value);  // keeps the time of day
    TDateTime Time() const;
    void SetTime(TDateTime Value);  // keeps the date
    TDateTime MinDate() const { return m_minDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return m_maxDate; }
    void SetMaxDate(TDateTime Value);

    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool Value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool Value);

    bool DroppedDown() const { return m_calendar != nullptr && m_calendar->Visible(); }
    void DropDown();
    void CloseUp(bool Accept);
    // The open calendar, or null.
    TMonthCalendar *Calendar() const { return DroppedDown() ? m_calendar.get() : nullptr; }
    // Calendar look passed to the drop-down (MCS_NOTODAY ...).
    DWORD CalendarStyle = 0;

    // The shown text, and the field the keyboard edits (index into the
    // editable fields; -1 for the check box).
    QString DisplayText() const;
    int CurrentField() const { return m_field; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    // The user changed the value, or picked a day in the calendar (also the
    // one shown).
    TNotifyEvent OnUserInput;

protected:
    virtual void Change();
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    QString GetText() const override { return DisplayText(); }

public:
    enum TFieldKind { fkLiteral, fkDay, fkDayName, fkMonth, fkMonthName, fkYear, fkHour12, fkHour24, fkMinute,
                      fkSecond, fkAmPm };
    struct TField
    {
        TFieldKind Kind = fkLiteral;
        int Width = 1; // letters in the pattern
        QString Text;  // literal text
    };

private:
    void ParseFormat();
    QString FieldText(const TField &f) const;
    std::vector<int> EditableFields() const;
    const TField *CurrentFieldPtr() const;
    // A value from the user: kept in range, told to the parent.
    void UserSet(TDateTime Value, bool CheckedAfter = true);
    void NotifyChange();
    void StepField(int Delta);
    void TypeDigit(int Digit);
    void CommitTyping();
    void MoveField(int Delta);
    TRect CheckRect() const;
    TRect ButtonRect() const;
    TDateTime ClampValue(TDateTime v) const;

    TDateTimeKind m_kind = dtkDate;
    TDTDateMode m_dateMode = dmComboBox;
    TDTDateFormat m_dateFormat = dfShort;
    QString m_format;
    TDateTime m_dateTime = 0;
    TDateTime m_minDate = 0;
    TDateTime m_maxDate = 0;
    bool m_showCheckbox = false;
    bool m_checked = true;
    std::vector<TField> m_fields;
    int m_field = 0;      // index into EditableFields()
    QString m_typed;      // digits typed into the current field
    std::unique_ptr<TMonthCalendar> m_calendar;
};
