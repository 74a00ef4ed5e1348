#include "platform/rtl/dateutils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DateUtils : public ::testing::Test
{
protected:
    void SetUp() override { SetUSFormatSettings(); }
    void TearDown() override { SetUSFormatSettings(); }
};

TEST_F(DateUtils, EncodeDecodeRoundTrip)
{
    const struct
    {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},    {1899, 12, 29, -1},   {1900, 1, 1, 2},
        {1900, 3, 1, 61},      {2000, 1, 1, 36526},  {2000, 2, 29, 36585}, {2024, 2, 29, 45351},
        {1970, 1, 1, 25569},   {1, 1, 1, -693593},   {9999, 12, 31, 2958465},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
        // The time of day does not move the date.
        DecodeDate(c.serial + (c.serial >= 0 ? 0.75 : -0.75), y, m, d);
        EXPECT_EQ(d, c.d);
    }
}

TEST_F(DateUtils, InvalidDatesAreRefused)
{
    const int bad[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                          {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const auto &b : bad) {
        SCOPED_TRACE(testing::Message() << b[0] << "-" << b[1] << "-" << b[2]);
        TDateTime v = 123;
        EXPECT_FALSE(TryEncodeDate(b[0], b[1], b[2], v));
        EXPECT_EQ(v, 123);
        EXPECT_THROW(EncodeDate(b[0], b[1], b[2]), EConvertError);
    }
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

TEST_F(DateUtils, TimeEncodeDecode)
{
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    for (int ms : {0, 1, 999, 1000, 59999, 3600000, 43200001, 86399999}) {
        SCOPED_TRACE(ms);
        const TDateTime t = EncodeTime(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        int h, mi, s, z;
        DecodeTime(45000 + t, h, mi, s, z); // on a date, fraction precision is lower
        EXPECT_EQ(((h * 60 + mi) * 60 + s) * 1000 + z, ms);
    }
    int h, mi, s, z;
    DecodeTime(1.0 - 1e-12, h, mi, s, z); // never 24:00
    EXPECT_EQ(h, 23);
    DecodeTime(-1.25, h, mi, s, z);       // before day 0 the fraction counts as positive
    EXPECT_EQ(h, 6);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST_F(DateUtils, IncMonthClampsTheDay)
{
    const struct
    {
        int y, m, d, months;
        int ey, em, ed;
    } cases[] = {
        {2024, 1, 31, 1, 2024, 2, 29}, {2023, 1, 31, 1, 2023, 2, 28}, {2024, 3, 31, -1, 2024, 2, 29},
        {2024, 12, 15, 1, 2025, 1, 15}, {2024, 1, 15, -1, 2023, 12, 15}, {2024, 5, 31, 12, 2025, 5, 31},
        {2024, 2, 29, 12, 2025, 2, 28}, {2024, 8, 31, -6, 2024, 2, 29}, {2024, 6, 10, 0, 2024, 6, 10},
        {2024, 1, 31, -25, 2021, 12, 31},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " + " << c.months);
        const TDateTime r = IncMonth(EncodeDate(c.y, c.m, c.d) + 0.5, c.months);
        int y, m, d;
        DecodeDate(r, y, m, d);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(m, c.em);
        EXPECT_EQ(d, c.ed);
        EXPECT_DOUBLE_EQ(r - std::trunc(r), 0.5); // time of day kept
    }
}

TEST_F(DateUtils, DayOfWeekAndClock)
{
    EXPECT_EQ(DayOfWeek(0), 7);                        // 1899-12-30 was a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 9)), 1);   // a Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 12)), 4);
    EXPECT_EQ(DayOfWeek(-1), 6);
    EXPECT_EQ(DayOfWeek(-7), 7);

    const QDateTime before = QDateTime::currentDateTime();
    const TDateTime now = Now();
    EXPECT_NEAR(now, DateTimeFromQt(before), 2.0 / 86400);
    EXPECT_EQ(Date(), std::trunc(now)) << "unless run across midnight";
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
    const QDateTime q(QDate(2024, 2, 29), QTime(13, 45, 30, 250));
    EXPECT_EQ(DateTimeToQt(DateTimeFromQt(q)), q);
    EXPECT_DOUBLE_EQ(DateTimeFromQt(q), EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250));
}

TEST_F(DateUtils, FormatDateTimeSpecifiers)
{
    const TDateTime v = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); // a Tuesday
    const struct
    {
        const char *fmt;
        const char *text;
    } cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"h:n:s.z", "14:7:9.45"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"hh:mm", "14:07"},                 // m right after h is minutes
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},
        {"yyyy-mm-dd\"T\"hh:nn", "2024-03-05T14:07"},
        {"'day' d", "day 5"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"c", "3/5/2024 2:07:09 PM"},
        {"YYYY", "2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.fmt), v), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/2024"); // midnight: no time
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 5, 0, 0)), "12:05 am");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(12, 5, 0, 0)), "12:05 pm");
}

TEST_F(DateUtils, SeparatorsAndFormatsApplyToDateText)
{
    const TDateTime v = EncodeDate(2024, 3, 5) + EncodeTime(9, 30, 0, 0);
    FormatSettings.DateSeparator = u'.';
    FormatSettings.TimeSeparator = u'-';
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    EXPECT_EQ(DateToStr(v), "05.03.2024");
    EXPECT_EQ(TimeToStr(v), "09-30-00");
    EXPECT_EQ(DateTimeToStr(v), "05.03.2024 09-30-00");
    EXPECT_EQ(StrToDate("05.03.2024"), EncodeDate(2024, 3, 5));
    EXPECT_THROW(StrToDate("05/03/2024"), EConvertError);
    EXPECT_DOUBLE_EQ(StrToDateTime("05.03.2024 09-30"), v);
    EXPECT_DOUBLE_EQ(StrToTime(TimeToStr(v)), EncodeTime(9, 30, 0, 0));
}

TEST_F(DateUtils, StrToDateFollowsTheShortDateOrder)
{
    const int thisYear = QDate::currentDate().year();
    const struct
    {
        const char *shortFormat;
        const char *text;
        int y, m, d; // y 0: this year
    } cases[] = {
        {"m/d/yyyy", "3/5/2024", 2024, 3, 5},
        {"m/d/yyyy", " 12/31/1999 ", 1999, 12, 31},
        {"dd/mm/yyyy", "31/12/1999", 1999, 12, 31},
        {"yyyy/mm/dd", "2024/02/29", 2024, 2, 29},
        {"m/d/yyyy", "3/5", 0, 3, 5},
        {"d/m/yyyy", "5/3", 0, 3, 5},
        {"m/d/yyyy", "1/2/0099", 99, 1, 2}, // four digits: taken as written
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        FormatSettings.ShortDateFormat = QString::fromLatin1(c.shortFormat);
        EXPECT_EQ(StrToDate(QString::fromLatin1(c.text)), EncodeDate(c.y ? c.y : thisYear, c.m, c.d));
    }
    FormatSettings.ShortDateFormat = "m/d/yy";
    int y, m, d;
    DecodeDate(StrToDate("1/2/03"), y, m, d);
    EXPECT_EQ(y % 100, 3);
    EXPECT_LE(std::abs(y - thisYear), 50); // two digits land within the century window

    FormatSettings.ShortDateFormat = "m/d/yyyy";
    for (const char *bad : {"", "2/30/2024", "13/1/2024", "1/2/2024x", "1-2-2024", "abc", "1/", "12345/1/1"}) {
        SCOPED_TRACE(bad);
        TDateTime v = 7;
        EXPECT_FALSE(TryStrToDate(QString::fromLatin1(bad), v));
        EXPECT_EQ(v, 7);
        EXPECT_EQ(StrToDateDef(QString::fromLatin1(bad), -1), -1);
    }
    try {
        StrToDate("2/30/2024");
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'2/30/2024' is not a valid date");
    }
}

TEST_F(DateUtils, StrToTimeAndDateTime)
{
    const struct
    {
        const char *text;
        bool ok;
        int h, n, s, z;
    } cases[] = {
        {"10:30", true, 10, 30, 0, 0},      {"10:30:15", true, 10, 30, 15, 0},
        {"23:59:59.5", true, 23, 59, 59, 500}, {" 7:05 PM", true, 19, 5, 0, 0},
        {"12:00 am", true, 0, 0, 0, 0},     {"12:00 PM", true, 12, 0, 0, 0},
        {"9 AM", true, 9, 0, 0, 0},         {"24:00", false, 0, 0, 0, 0},
        {"10:60", false, 0, 0, 0, 0},       {"13:00 PM", false, 0, 0, 0, 0},
        {"10", false, 0, 0, 0, 0},          {"10:", false, 0, 0, 0, 0},
        {"10:30 x", false, 0, 0, 0, 0},     {"", false, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime v = 7;
        EXPECT_EQ(TryStrToTime(QString::fromLatin1(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, EncodeTime(c.h, c.n, c.s, c.z));
        } else {
            EXPECT_EQ(v, 7);
        }
    }
    try {
        StrToTime("25:00");
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'25:00' is not a valid time");
    }

    EXPECT_DOUBLE_EQ(StrToDateTime("3/5/2024 14:07:09"), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("3/5/2024"), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(StrToDateTime("14:07"), EncodeTime(14, 7, 0, 0));
    EXPECT_THROW(StrToDateTime("3/5/2024 25:00"), EConvertError);
    // What DateTimeToStr writes, StrToDateTime reads back (to the second).
    const TDateTime v = EncodeDate(2031, 11, 20) + EncodeTime(23, 1, 2, 0);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(v)), v);
}

} // namespace
