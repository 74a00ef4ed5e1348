#include "shell/version_check.h"

#include "platform/os/process.h"
#include "platform/rtl/sysutils.h"
#include "core/models.h"
#include "shell/about_info.h"

namespace {

// Anchor of the download page per type; types missing here use the default.
struct TAnchor
{
    int Type;
    const char *Anchor;
};
constexpr TAnchor Anchors[] = {
    {0, "QR52313"},  {1, "QR52302"},  {2, "QR52314"},  {3, "QR52315"},    {4, "QR52316"},
    {6, "QR52317"},  {7, "QR52318"},  {8, "QR52319"},  {9, "QR52320"},    {10, "QR52321"},
    {11, "QR52322"}, {12, "QR52323"}, {13, "QR52324"}, {14, "QR52325"},   {15, "QR52326"},
    {16, "QR52332"}, {17, "QR52327"}, {18, "QR52312"}, {19, "QR52307"},   {20, "QR52313"},
    {21, "QR52304"}, {1001, "QR52328"}, {1002, "QR52330"}, {1003, "QR52329"},
};
constexpr char Default_Anchor[] = "QR52313";

// The model's row of the version table, or null for a type without one.
const TModelInfo *Version_Row(int Type)
{
    if (!Is_Valid_Converter_Type(Type))
        return nullptr;
    const TModelInfo &M = Model_Info(Type);
    return M.Version && M.Version_Code ? &M : nullptr;
}

} // namespace

QString Version_Service_Base()
{
    QString Base = Version_Service.trimmed();
    while (Base.endsWith(u'/'))
        Base.chop(1);
    if (!Base.isEmpty() && !Base.contains(QLatin1String("://")))
        Base.prepend(QStringLiteral("http://"));
    return Base;
}

int Conv_Version(const QString &Ver_str)
{
    const qsizetype Blank = Ver_str.indexOf(u' ');
    const QString S = Trim(Blank < 0 ? Ver_str : Ver_str.mid(Blank + 1));
    QString Digits;
    for (const qsizetype Pos : {0, 2, 3, 4})
        if (Pos < S.size())
            Digits += S.at(Pos);
    return StrToIntDef(Digits, -1);
}

QString Version_Query_Url(const QString &Software_Code)
{
    return Version_Service_Base() + QLatin1String(Version_Service_Path) + QStringLiteral("?nomesw=")
           + HTTPEncodeQueryValue(Software_Code);
}

QString Download_Anchor(int Type)
{
    for (const TAnchor &A : Anchors)
        if (A.Type == Type)
            return QString::fromLatin1(A.Anchor);
    return QString::fromLatin1(Default_Anchor);
}

QString Download_Link(int Type)
{
    return Version_Service_Base() + QLatin1String(Download_Page_Path) + u'#' + Download_Anchor(Type);
}

QString Product_Page_Link(int Type)
{
    if (Type == 2016 || !Is_Valid_Converter_Type(Type))
        return {};
    return QStringLiteral("http://") + Maker_Web_Address() + QLatin1String(Product_Page_Path) + QStringLiteral("?frompg=")
           + HTTPEncodeQueryValue(QString::fromUtf8(Model_Info(Type).Code));
}

bool Open_Product_Page(int Type)
{
    const QString Link = Product_Page_Link(Type);
    return !Link.isEmpty() && ShellOpen(Link);
}

bool Check_Version(const THTTP &Http, int Type)
{
    const TModelInfo *Row = Version_Row(Type);
    // Without a built-in version no answer can be newer, and without a
    // service there is nobody to ask: send nothing.
    if (!Row || !Version_Service_Configured())
        return false;
    const QString Built_In = QString::fromUtf8(Row->Version);
    QString Answer;
    try {
        const THTTPResult R = Http.Request(Version_Query_Url(QString::fromUtf8(Row->Version_Code)));
        if (R.Ok)
            Answer = R.Body;
    } catch (...) {
        // Nothing the query does may reach the user: no answer means no update.
        Answer.clear();
    }
    return Is_Newer_Version(Built_In, Answer);
}

bool Is_Newer_Version(const QString &Built_In, const QString &Answer)
{
    const QString Trimmed = Trim(Answer);
    const QString Upper = UpperCase(Trimmed);
    if (Upper.isEmpty() || Upper == u"VER. 0.000")
        return false;
    const int A = Conv_Version(Built_In);
    const int B = Conv_Version(Trimmed);
    return A != -1 && B != -1 && A < B;
}

bool Check_Version(int Type)
{
    return Check_Version(THTTP(), Type);
}

TVersionLink Manual_Check_Link(bool Newer, int Type)
{
    if (Newer)
        return {true, Text_Check_Newer, Download_Link(Type)};
    return {true, Text_Check_No_Update, QString()};
}

TVersionLink No_Service_Link()
{
    return {true, Text_No_Version_Service, QString()};
}

TVersionLink Timer_Check_Link(bool Newer, int Type)
{
    if (Newer)
        return {true, Text_Update_Link, Download_Link(Type)};
    return {};
}

bool Open_Version_Link(const TVersionLink &Link)
{
    return !Link.Url.isEmpty() && ShellOpen(Link.Url);
}

// --- TUpdateTimer ---

TUpdateTimer::TUpdateTimer(TClock Clock, TCheck Check) : m_clock(std::move(Clock)), m_check(std::move(Check))
{
    if (!m_clock)
        m_clock = [] { return GetTickCount(); };
    if (!m_check)
        m_check = [] { return Check_Version(); };
}

void TUpdateTimer::Set_Enabled(bool Value)
{
    if (Value == m_enabled)
        return;
    m_enabled = Value;
    if (Value)
        m_started = m_clock();
    if (OnChange)
        OnChange();
}

void TUpdateTimer::Set_Interval(uint32_t Value)
{
    if (Value == m_interval)
        return;
    m_interval = Value;
    m_started = m_clock();
    if (OnChange)
        OnChange();
}

void TUpdateTimer::Apply_Options(bool Enable_Internet, bool Enable_Update)
{
    Set_Enabled(Enable_Internet && Enable_Update);
}

void TUpdateTimer::Tick()
{
    // A tick while one runs (a window message pumped during the query)
    // must not start a second query.
    if (m_inTick)
        return;
    m_inTick = true;
    Set_Enabled(false);
    bool Newer = false;
    try {
        Newer = m_check();
    } catch (...) {
        Newer = false;
    }
    m_link = Timer_Check_Link(Newer);
    Set_Interval(Update_Repeat_Interval_Ms);
    m_inTick = false;
    Set_Enabled(true);
}

bool TUpdateTimer::Poll()
{
    if (!m_enabled || m_inTick || uint32_t(m_clock() - m_started) < m_interval)
        return false;
    Tick();
    return true;
}
