#include "core/codes.h"

#include "platform/rtl/sysutils.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Strict decimal integer, as the platform converts table cells.
bool Parse_Int(const QString &Text, int &Value) { return TryStrToInt(Text, Value); }

// A part of an address: trimmed, -1 when it is not an integer.
int Part_Value(const QString &Part)
{
    int V = 0;
    return Parse_Int(Part.trimmed(), V) ? V : -1;
}

bool In_Range(int V, int Lo, int Hi) { return V >= Lo && V <= Hi; }

} // namespace

int Read_Write_Code(const QString &Text)
{
    const QString U = Text.toUpper();
    if (U == u"WRITE")
        return 128;
    if (U == u"READ")
        return 0;
    int V = 0;
    return Parse_Int(Text, V) ? V : 0;
}

int KNX_Priority_Code(const QString &Text)
{
    const QString U = Text.toUpper();
    if (U == u"SYSTEM")
        return 0;
    if (U == u"NORMAL")
        return 1;
    if (U == u"URGENT")
        return 2;
    if (U == u"LOW")
        return 3;
    return 2;
}

namespace {

// Text is N digits.
bool All_Digits(QStringView Text, qsizetype N)
{
    if (Text.size() != N)
        return false;
    for (const QChar C : Text)
        if (C < u'0' || C > u'9')
            return false;
    return true;
}

} // namespace

bool Is_PROFINET_Station_Name(const QString &Name)
{
    if (Name.isEmpty() || Name.size() > 240)
        return false;
    const QStringList Labels = Name.split(QLatin1Char('.'));
    bool Numbers = Labels.size() == 4;
    for (const QString &Label : Labels) {
        if (Label.isEmpty() || Label.size() > 63 || Label.startsWith(QLatin1Char('-')) ||
            Label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar C : Label)
            if (!((C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9') || C == u'-'))
                return false;
        Numbers = Numbers && Label.size() <= 3 && All_Digits(Label, Label.size());
    }
    // Names a device could take for an IP address or a port.
    if (Numbers)
        return false;
    const QStringView First = Labels.first();
    if (First.startsWith(u"port-") && All_Digits(First.mid(5, 3), 3) &&
        (First.size() == 8 || (First.size() == 14 && First[8] == u'-' && All_Digits(First.mid(9), 5))))
        return false;
    return true;
}

int Post_Operation_Code(const QString &Text)
{
    static const char *const Names[] = {"NONE",           "SWAP16",         "SWAP32",
                                        "SWAP ALL",       "INT TO FLOAT",   "FLOAT TO INT",
                                        "FLOAT16 TO FLOAT32", "FLOAT16 TO INT", "FLOAT16 TO INT * 10",
                                        "FLOAT16 TO INT * 100"};
    const QString U = Text.toUpper();
    for (int i = 0; i < int(std::size(Names)); ++i)
        if (U == QLatin1String(Names[i]))
            return i * 0x1000;
    return 0;
}

int SNMPv3_Level_Index(const QString &Text)
{
    const QString U = Text.trimmed().toUpper();
    if (U == u"AUTH NOPRIV")
        return 1;
    if (U == u"AUTH PRIV")
        return 2;
    return 0;
}

int SNMPv3_Auth_Index(const QString &Text) { return Text.trimmed().toUpper() == u"SHA" ? 1 : 0; }

int SNMPv3_Priv_Index(const QString &Text) { return Text.trimmed().toUpper() == u"AES" ? 1 : 0; }

int SNMPv3_Level_Code(const QString &Text)
{
    const QString U = Text.toUpper().trimmed();
    if (U == u"AUTH NOPRIV")
        return 1;
    if (U == u"AUTH PRIV")
        return 3;
    if (U.isEmpty())
        return -1;
    return 0;
}

int SNMPv3_Auth_Code(const QString &Text)
{
    const QString U = Text.toUpper().trimmed();
    if (U == u"MD5")
        return 1;
    if (U == u"SHA")
        return 2;
    return 0;
}

int SNMPv3_Priv_Code(const QString &Text)
{
    const QString U = Text.toUpper().trimmed();
    if (U == u"DES")
        return 1;
    if (U == u"AES")
        return 2;
    return 0;
}

bool Is_Group_Address(const QString &Text) { return !Text.contains(u'.'); }

int Check_KNX_Address(const QString &Text, bool Group_Mode, bool Allow_Zero)
{
    const QChar Sep = Group_Mode ? u'/' : u'.';
    const QChar Foreign = Group_Mode ? u'.' : u'/';
    if (Text.contains(Foreign))
        return 1;
    const qsizetype First = Text.indexOf(Sep);
    if (First < 0)
        return In_Range(Part_Value(Text), 1, 65535) ? 0 : 1;
    const int Head = Part_Value(Text.left(First));
    const QString Rest = Text.mid(First + 1);
    const qsizetype Second = Rest.indexOf(Sep);
    if (Second < 0) {
        if (!Group_Mode)
            return 1; // "area.device": the individual form needs three parts
        const int Sub = Part_Value(Rest);
        const bool Ok = In_Range(Head, 0, 31) && In_Range(Sub, 0, 2047) && !(Head == 0 && Sub == 0);
        return Ok ? 0 : 1;
    }
    const QString Tail = Rest.mid(Second + 1);
    if (Tail.contains(Sep))
        return 1;
    const int Middle = Part_Value(Rest.left(Second));
    const int Last = Part_Value(Tail);
    if (Group_Mode) {
        const bool Ok = In_Range(Head, 0, 31) && In_Range(Middle, 0, 7) && In_Range(Last, 0, 255) &&
                        !(Head == 0 && Middle == 0 && Last == 0);
        return Ok ? 0 : 1;
    }
    if (!(In_Range(Head, 0, 15) && In_Range(Middle, 0, 15) && In_Range(Last, 0, 255)))
        return 1;
    if (Head == 0 && Middle == 0 && Last == 0 && !Allow_Zero)
        return 1;
    return 0;
}

int Check_OID(const QString &Text)
{
    if (Text.size() > 128)
        return 1;
    if (Text.isEmpty())
        return 2;
    for (QChar C : Text)
        if (!(C == u'.' || (C >= u'0' && C <= u'9')))
            return 2;
    if (Text.front() == u'.')
        return 3;
    if (Text.back() == u'.')
        return 4;
    if (Text.contains(QLatin1String("..")))
        return 5;
    for (const QString &Part : Text.split(u'.')) {
        bool Ok = false;
        qlonglong V = Part.trimmed().toLongLong(&Ok, 10);
        if (!Ok)
            V = 10000000000LL;
        if (V < 0 || V > 4294967295LL)
            return 6;
    }
    return 0;
}

bool IP_To_Bytes(const QString &Text, uint8_t &B1, uint8_t &B2, uint8_t &B3, uint8_t &B4)
{
    uint8_t *Bytes[4] = {&B1, &B2, &B3, &B4};
    for (uint8_t *B : Bytes)
        *B = 0;
    if (Text.isEmpty())
        return true;
    bool Bad = false;
    QString Work = Text;
    for (int k = 0; k < 4; ++k) {
        const qsizetype Dot = Work.indexOf(u'.');
        QString Piece;
        if (k < 3)
            Piece = Dot >= 0 ? Work.left(Dot) : QString();
        else
            Piece = Work;
        int V = 0;
        if (!Parse_Int(Piece, V))
            V = -1;
        if (In_Range(V, 0, 255)) {
            *Bytes[k] = uint8_t(V);
        } else {
            *Bytes[k] = 0;
            Bad = true;
        }
        if (Dot >= 0)
            Work = Work.mid(Dot + 1);
    }
    return Bad;
}

bool Str_To_Float_Dec(const QString &Text, QChar Separator, float &Value)
{
    QString S = Text;
    if (Separator == u'.')
        S.replace(u',', u'.');
    else
        S.replace(u'.', u',');
    float V = 0;
    if (TryStrToFloat(S, V)) {
        Value = V;
        return true;
    }
    Value = 1.0f;
    return false;
}

QChar Get_Decimal_Separator()
{
    const QChar Sep = SystemDecimalSeparator();
    return (Sep == u',' || Sep == u'.') ? Sep : QChar(u',');
}

int Get_XML_Code_Dev(int Type)
{
    if (Type == 1)
        return 6;
    if (Type == 21)
        return 12;
    return 0;
}

int Is_Wireless_Form(int Type) { return Type == 21 ? 1 : 0; }

std::function<int(int, int)> BACnet_EngUnit_Provider;

int Get_BACnet_EngUnit(int Type_Of_Data, int Extension)
{
    return BACnet_EngUnit_Provider ? BACnet_EngUnit_Provider(Type_Of_Data, Extension) : 0;
}

// --- Serial ports ---

namespace {

// Orders "ttyS2" before "ttyS10".
bool Port_Less(const QString &A, const QString &B)
{
    auto Split = [](const QString &S) {
        qsizetype i = S.size();
        while (i > 0 && S[i - 1].isDigit())
            --i;
        return std::pair<QString, qlonglong>(S.left(i).toLower(), S.mid(i).toLongLong());
    };
    const auto PA = Split(A), PB = Split(B);
    if (PA.first != PB.first)
        return PA.first < PB.first;
    return PA.second < PB.second;
}

} // namespace

QStringList List_COM_Ports_In(const QStringList &Candidates)
{
    QStringList Found;
    for (const QString &Path : Candidates) {
        const QByteArray Native = QFile::encodeName(Path);
        const int Fd = ::open(Native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (Fd >= 0) {
            ::close(Fd);
            Found << Path;
        } else if (errno == EACCES || errno == EBUSY || errno == EPERM) {
            Found << Path; // present, held by another program or not ours to open
        }
    }
    std::sort(Found.begin(), Found.end(), Port_Less);
    return Found;
}

QStringList List_COM_Ports()
{
    QDir Dev(QStringLiteral("/dev"));
    QStringList Candidates;
    const QStringList Names =
        Dev.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                      QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &N : Names)
        Candidates << Dev.filePath(N);
    return List_COM_Ports_In(Candidates);
}
