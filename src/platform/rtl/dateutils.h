#pragma once

// Date and time values of the run-time library: a TDateTime counts days from
// 1899-12-30 (day 0); its fraction is the time of day. Texts follow
// FormatSettings.

#include "platform/rtl/sysutils.h"

#include <QDateTime>

#include <cstdint>

using TDateTime = double;

constexpr int64_t MSecsPerDay = 86400000;

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);

// Year 1..9999, month 1..12, day 1..DaysInAMonth. EncodeDate raises
// EConvertError "Invalid argument to date encode".
bool TryEncodeDate(int year, int month, int day, TDateTime &date);
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int &year, int &month, int &day);
// Hour 0..23, minute and second 0..59, msec 0..999. EncodeTime raises
// EConvertError "Invalid argument to time encode".
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &time);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Reads the fraction, rounded to the millisecond (never hour 24).
void DecodeTime(TDateTime time, int &hour, int &min, int &sec, int &msec);
void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &min,
                    int &sec, int &msec);

// Adds months; the day is clamped to the end of the target month and the time
// of day is kept.
TDateTime IncMonth(TDateTime date, int months = 1);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime date);

TDateTime Now();
TDateTime Date();
TDateTime Time();

TDateTime DateTimeFromQt(const QDateTime &dt);
QDateTime DateTimeToQt(TDateTime value);

// Pattern letters: c d dd ddd dddd ddddd dddddd m mm mmm mmmm (minutes right
// after h/hh) yy yyyy h hh n nn s ss z zzz t tt am/pm a/p ampm / : and
// literals in '' or "". Letters are case-insensitive.
QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);

// Numbers in the order of ShortDateFormat, separated by DateSeparator; the
// year may be left out (this year) or have two digits (century window).
// Raise EConvertError "'<s>' is not a valid date" / "... time" /
// "... date and time".
TDateTime StrToDate(const QString &s);
TDateTime StrToTime(const QString &s);
TDateTime StrToDateTime(const QString &s);
bool TryStrToDate(const QString &s, TDateTime &value);
bool TryStrToTime(const QString &s, TDateTime &value);
bool TryStrToDateTime(const QString &s, TDateTime &value);
bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs);
bool TryStrToTime(const QString &s, TDateTime &value, const TFormatSettings &fs);
bool TryStrToDateTime(const QString &s, TDateTime &value, const TFormatSettings &fs);
TDateTime StrToDateDef(const QString &s, TDateTime def);
TDateTime StrToTimeDef(const QString &s, TDateTime def);
TDateTime StrToDateTimeDef(const QString &s, TDateTime def);
