#pragma once

#include "platform/os/http.h"
#include "core/shared_state.h"

#include <QString>
#include <cstdint>
#include <functional>

// Asking the maker's version service whether a newer configurator exists,
// the links that offer it, the product page, and the timer that repeats the
// question while both internet options are on.

// The version service's base address: Version_Service of the settings file,
// "http://" put before it when it names no scheme; empty when none is
// configured.
QString Version_Service_Base();
inline bool Version_Service_Configured() { return !Version_Service_Base().isEmpty(); }

inline constexpr char Version_Service_Path[] = "/home/download/GetversionSW.asp";
inline constexpr char Download_Page_Path[] = "/home/download/download.asp";
inline constexpr char Product_Page_Path[] = "/home/product.asp";

// Text numbers of the version links.
inline constexpr int Text_Update_Link = 19;        // main window, newer version
inline constexpr int Text_Check_Newer = 52;        // options dialog, newer version
inline constexpr int Text_Check_No_Update = 53;    // options dialog, nothing newer
inline constexpr int Text_No_Version_Service = 2598; // options dialog, no service to ask

// The update timer's intervals.
inline constexpr uint32_t Update_First_Interval_Ms = 60000;
inline constexpr uint32_t Update_Repeat_Interval_Ms = 7200000;

// "x.yyy" or "VER. x.yyy" to the number xyyy: the text after the first blank
// (all of it when there is none), trimmed; its characters 1, 3, 4 and 5 (those
// that exist) joined and read as a decimal integer; -1 when that is empty or
// not an integer. Character 2 is skipped whatever it is ("VER. 2.1" gives 21).
int Conv_Version(const QString &Ver_str);

// The query address of the version service for a software code.
QString Version_Query_Url(const QString &Software_Code);
// The download page of the version service with the model's anchor ("...#QR52307").
QString Download_Link(int Type = Converter_Type);
// Anchor of the download page: "QR" + the code's digits for most models;
// "QR52313" for type 20 and for types without a row.
QString Download_Anchor(int Type = Converter_Type);
// The product page on the maker's web address (Maker_Web_Address, the text
// the labels show) with frompg=<software code>; empty for type 2016 and for
// types without a row (they have no page to open).
QString Product_Page_Link(int Type = Converter_Type);
// Opens the product page through the platform's "open" service; false when the
// type has no page or the service could not start.
bool Open_Product_Page(int Type = Converter_Type);

// True when the service names a newer version than the one built in. Every
// failure (no connection, error status, time-out, answer in another format)
// gives false; nothing is raised. A type without a built-in version (2016),
// and any type while no version service is configured, give false without
// asking anything (no name is looked up).
bool Check_Version(const THTTP &Http, int Type = Converter_Type);
bool Check_Version(int Type = Converter_Type);
// The service's answer read against the built-in version: false for an empty
// answer, "VER. 0.000" and anything Conv_Version cannot read.
bool Is_Newer_Version(const QString &Built_In, const QString &Answer);

// What a version link shows: Visible, the text number and the target.
struct TVersionLink
{
    bool Visible = false;
    int Text = 0;   // Language_List number; 0 while hidden
    QString Url;    // empty when there is nothing to open
};

// The options dialog's manual check: text 52 with the download link, or
// text 53 without a link. Always visible.
TVersionLink Manual_Check_Link(bool Newer, int Type = Converter_Type);
// The manual check while no version service is configured: text 2598, no link.
TVersionLink No_Service_Link();
// The main window's link after a timer check: text 19 with the download link,
// or hidden.
TVersionLink Timer_Check_Link(bool Newer, int Type = Converter_Type);
// Hands a clicked link to the platform's "open" service; false for an empty
// link or when the service could not start.
bool Open_Version_Link(const TVersionLink &Link);

// The logic of the main window's Timer_Update. The window keeps its platform
// timer in step with Enabled() and Interval() (OnChange tells it when they
// change) and calls Tick() when the timer fires. Without a platform timer,
// Poll() fires the tick from the clock given in the constructor.
class TUpdateTimer
{
public:
    using TClock = std::function<uint32_t()>;
    using TCheck = std::function<bool()>;

    // Clock: milliseconds, wrapping (GetTickCount when empty). Check: the
    // version check (Check_Version() when empty).
    explicit TUpdateTimer(TClock Clock = {}, TCheck Check = {});

    bool Enabled() const { return m_enabled; }
    uint32_t Interval() const { return m_interval; }
    // The main window's link LL_Update as the last tick left it.
    const TVersionLink &Link() const { return m_link; }

    // Start-up and after the options dialog's OK: enabled exactly when both
    // flags are on. Enabling a stopped timer starts its wait anew; an enabled
    // timer keeps its interval and its wait.
    void Apply_Options(bool Enable_Internet = enable_internet, bool Enable_Update = enable_update);

    // One tick: stops the timer, runs the check, sets the link, then runs
    // again every Update_Repeat_Interval_Ms.
    void Tick();
    // Fires Tick() when enabled and the interval has passed since the wait
    // began; returns whether it did.
    bool Poll();

    // Called after Enabled or Interval changed.
    std::function<void()> OnChange;

private:
    void Set_Enabled(bool Value);
    void Set_Interval(uint32_t Value);

    TClock m_clock;
    TCheck m_check;
    bool m_enabled = false;
    bool m_inTick = false;
    uint32_t m_interval = Update_First_Interval_Ms;
    uint32_t m_started = 0;
    TVersionLink m_link;
};
