#include "fieldbus/snmp_manager_table.h"

#include "core/codes.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "tables/access_form.h"
#include "tables/row_routines.h"

#include <QSet>

namespace {

constexpr TColor Rgb(int R, int G, int B) { return TColor(R) | TColor(G) << 8 | TColor(B) << 16; }

constexpr int Col_Enable = 1;
constexpr int Col_IP = 2;
constexpr int Col_Version = 3;
constexpr int Col_Community = 4;
constexpr int Col_OID = 5;
constexpr int Col_Type = 6;
constexpr int Col_Mode = 7;
constexpr int Col_On_Timer = 10;
constexpr int Col_Time = 11;
constexpr int Col_Req_Position = 12;
constexpr int Col_Num_Bytes = 13;
constexpr int Col_Convertion = 14;
constexpr int Col_User = 16;
constexpr int Col_Auth_Pass = 17;
constexpr int Col_Priv_Pass = 18;
constexpr int Col_Security_Level = 19;
constexpr int Col_Auth_Mode = 20;
constexpr int Col_Priv_Mode = 21;

// Texts of the checks (the reasons follow "Error row " and the row number).
constexpr int Text_Error_Row = 1132;
constexpr int Text_IP = 1133;
constexpr int Text_OID_First = 1134; // 1134 + Check_OID's result - 1
constexpr int Text_Time = 1140;
constexpr int Text_Num_Bytes = 1141;
constexpr int Text_Convertion = 1151;
constexpr int Text_Security_Level = 1965;
constexpr int Text_Auth_Mode = 1966;
constexpr int Text_Priv_Mode = 1967;
// What a request needs that the converter would otherwise take as a value
// nobody chose, and the end of the exchange area.
constexpr int Text_Version = 2548;
constexpr int Text_Community = 2549;
constexpr int Text_Type = 2550;
constexpr int Text_Mode = 2551;
constexpr int Text_Position = 2552;
constexpr int Text_Area = 2553;
constexpr int Area_Bytes = 1440;
constexpr int Text_Too_Many_Chars = 2332;
constexpr int Text_Text_Area = 2491; // which table and its limit, after 2332
// The image keeps the byte count of a request in one byte.
constexpr int Text_Num_Bytes_Byte = 2593;
// A rule below an empty IP Address would not be saved.
constexpr int Text_After_Empty_Row = 2592;
constexpr int Text_No_Key = 2452;
constexpr int Text_No_Key_End = 2453;
constexpr int Text_Not_Picked = 2456; // "... pick one of the list in column " + column
constexpr int Text_Unreadable = 2590;
constexpr int Text_Rows_Dropped = 2594;
constexpr int Text_Replace_Unreadable = 2591;
constexpr int Text_Replace_Dropped = 2595;
constexpr int Text_Delete_Row = 1142;
constexpr int Text_Paste_Not_Copied = 1043;
constexpr int Text_Paste_Bad_Copy = 1042;

constexpr int Max_Num_Bytes = 1024;
constexpr int Max_Num_Bytes_Image = 255;
constexpr int Max_Time = Schema::SNMP_Manager::Time_Max;

const QString Y = QStringLiteral("Y");

int Cell_Int(const QString &Text)
{
    int V = 0;
    return TryStrToInt(Text, V) ? V : -1;
}

bool Is_Check_Column(int Col)
{
    return SNMP_Manager_Columns()[size_t(Col)].Editor == edDataCheckBox;
}

} // namespace

// The table as the shared row commands see it: row 0 the (empty) header.
class TSNMP_Manager_Table::TRows : public TRow_Cells
{
public:
    explicit TRows(const TSNMP_Manager_Table &T) : m_t(const_cast<TSNMP_Manager_Table &>(T)) {}
    int Row_Count() const override { return SNMP_Manager_Rows + 1; }
    int Col_Count() const override { return SNMP_Manager_Cols; }
    QString Cell(int Col, int Row) const override { return m_t.Cell(Col, Row); }
    void Set_Cell(int Col, int Row, const QString &Text) override { m_t.Set_Cell(Col, Row, Text); }
    bool Is_Check_Column(int Col) const override { return ::Is_Check_Column(Col); }

private:
    TSNMP_Manager_Table &m_t;
};

const std::array<TAccess_Column, SNMP_Manager_Cols> &SNMP_Manager_Columns()
{
    namespace S = Schema::SNMP_Manager;
    const TColor Enable = Rgb(255, 216, 176), Address = Rgb(224, 250, 254), Kind = Rgb(255, 255, 168),
                 Trigger = Rgb(168, 255, 168), Data = Rgb(252, 214, 244), Cancel = Rgb(213, 213, 255),
                 V3 = Rgb(145, 222, 255);
    constexpr TEditorType Check = edDataCheckBox, List = edComboList;
    static const std::array<TAccess_Column, SNMP_Manager_Cols> Columns = {{
        {.Header_Text = 1103, .Width = 40, .Color = clWindow},
        {.Header_Text = 1104, .Width = 50, .Attr = &S::Enable, .Editor = Check, .Color = Enable, .Hint_Text = 1118},
        {.Header_Text = 1105, .Width = 90, .Attr = &S::IP_Address, .Color = Address, .Hint_Text = 1119},
        {.Header_Text = 1106, .Width = 60, .Attr = &S::Version, .Editor = List, .Color = Address,
         .Items = {"1", "2", "3"}, .Hint_Text = 1120},
        {.Header_Text = 1107, .Width = 106, .Attr = &S::Community_String, .Editor = edComboEdit, .Color = Address,
         .Items = {"Tulpen", "Vendrak"}, .Hint_Text = 1121},
        {.Header_Text = 1108, .Width = 100, .Attr = &S::OID, .Color = Address, .Hint_Text = 1122, .Max_Length = 128},
        {.Header_Text = 1109, .Width = 65, .Attr = &S::Type, .Editor = List, .Color = Kind, .Items = {"String", "Int"},
         .Hint_Text = 1123},
        {.Header_Text = 1110, .Width = 65, .Attr = &S::Mode, .Editor = List, .Color = Kind,
         .Items = {"Get", "Set", "Trap"}, .Hint_Text = 1124},
        {.Header_Text = 1111, .Width = 75, .Attr = &S::On_Change, .Editor = Check, .Color = Trigger, .Hint_Text = 1125},
        {.Header_Text = 1112, .Width = 50, .Attr = &S::On_Command, .Editor = Check, .Color = Trigger, .Hint_Text = 1126},
        {.Header_Text = 1113, .Width = 65, .Attr = &S::On_Timer, .Editor = Check, .Color = Trigger, .Hint_Text = 1127},
        {.Header_Text = 1114, .Width = 65, .Attr = &S::Time, .Color = Trigger, .Hint_Text = 1128},
        {.Header_Text = 1115, .Width = 75, .Attr = &S::Position, .Editor = List, .Color = Data, .Hint_Text = 1129},
        {.Header_Text = 1116, .Width = 75, .Attr = &S::Number_Bytes, .Color = Data, .Hint_Text = 1130},
        {.Header_Text = 1149, .Width = 95, .Attr = &S::ConvertFrom, .Editor = List, .Color = Enable,
         .Items = {"None", "Float", "Float * 10", "Float * 100", "Float * 1000", "Float / 10", "Float / 100",
                   "Float / 1000"},
         .Hint_Text = 1150},
        {.Header_Text = 2342, .Width = 50, .Attr = &S::Cancel, .Editor = Check, .Color = Cancel, .Hint_Text = 2343},
        {.Header_Text = 1944, .Width = 70, .Attr = &S::User, .Color = V3, .Hint_Text = 1950},
        {.Header_Text = 1945, .Width = 70, .Attr = &S::Auth_Pass, .Color = V3, .Hint_Text = 1951},
        {.Header_Text = 1946, .Width = 70, .Attr = &S::Priv_Pass, .Color = V3, .Hint_Text = 1952},
        {.Header_Text = 1947, .Width = 100, .Attr = &S::Security_Level, .Editor = List, .Color = V3,
         .Items = {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}, .Hint_Text = 1953},
        {.Header_Text = 1948, .Width = 75, .Attr = &S::Auth_Mode, .Editor = List, .Color = V3, .Items = {"MD5", "SHA"},
         .Hint_Text = 1954},
        {.Header_Text = 1949, .Width = 75, .Attr = &S::Priv_Mode, .Editor = List, .Color = V3, .Items = {"DES", "AES"},
         .Hint_Text = 1955},
        {.Header_Text = 1117, .Width = 80, .Attr = &S::Mnemonic, .Color = clWindow, .Hint_Text = 1131},
    }};
    return Columns;
}

QStringList SNMP_Manager_Position_Items()
{
    QStringList L;
    L.reserve(1440);
    for (int i = 0; i < 1440; ++i)
        L << QString::number(i);
    return L;
}

QStringList SNMP_Manager_Hints()
{
    QStringList L;
    for (int c = 1; c < SNMP_Manager_Cols; ++c)
        L << Lang(SNMP_Manager_Columns()[size_t(c)].Hint_Text);
    return L;
}

const std::array<TSNMP_Manager_Button, 6> &SNMP_Manager_Buttons()
{
    static const std::array<TSNMP_Manager_Button, 6> Buttons = {{
        {"Btn_OK", 1097, 1143, 18},
        {"Btn_Cancel", 1098, 1144, 134},
        {"Btn_DelRow", 1099, 1145, 252},
        {"Btn_InsRow", 1100, 1146, 370},
        {"Btn_CopyRow", 1101, 1147, 488},
        {"Btn_PasteRow", 1102, 1148, 606},
    }};
    return Buttons;
}

QString SNMP_Manager_Delete_Question(int Row)
{
    return Lang(Text_Delete_Row) + QString::number(Row);
}

QString SNMP_Manager_Paste_Message(TSNMP_Paste Result)
{
    switch (Result) {
    case TSNMP_Paste::Not_Copied: return Lang(Text_Paste_Not_Copied);
    case TSNMP_Paste::Bad_Copy: return Lang(Text_Paste_Bad_Copy);
    default: return QString();
    }
}

// ---- the table ----------------------------------------------------------------

TSNMP_Manager_Table::TSNMP_Manager_Table() : m_cells(size_t(SNMP_Manager_Rows * SNMP_Manager_Cols))
{
    Reset();
}

QString TSNMP_Manager_Table::Cell(int Col, int Row) const
{
    if (Col < 0 || Col >= SNMP_Manager_Cols || Row < 1 || Row > SNMP_Manager_Rows)
        return QString();
    return At(Col, Row);
}

void TSNMP_Manager_Table::Set_Cell(int Col, int Row, const QString &Text)
{
    if (Col < 0 || Col >= SNMP_Manager_Cols || Row < 1 || Row > SNMP_Manager_Rows)
        return;
    At(Col, Row) = Text;
}

void TSNMP_Manager_Table::Reset()
{
    for (int r = 1; r <= SNMP_Manager_Rows; ++r) {
        At(0, r) = QString::number(r);
        At(Col_Enable, r) = Y;
        for (int c = 2; c < SNMP_Manager_Cols; ++c)
            At(c, r).clear();
    }
    m_copied = false;
}

int TSNMP_Manager_Table::Load_Root(const IXMLNode &Root)
{
    Reset();
    int Row = 0, Dropped = 0;
    // Only elements are rules: a comment between them is not an empty rule
    // that would cut the table at the next save.
    for (const IXMLNode N : Root.ChildNodes()) {
        if (N.NodeType() != ntElement)
            continue;
        if (Row == SNMP_Manager_Rows) {
            ++Dropped;
            continue;
        }
        ++Row;
        for (int c = 1; c < SNMP_Manager_Cols; ++c) {
            const TSchema_Attr &A = *SNMP_Manager_Columns()[size_t(c)].Attr;
            At(c, Row) = N.AttributeDef(A.Key(), QString::fromLatin1(A.Default));
        }
    }
    return Dropped;
}

TSNMP_Manager_Load TSNMP_Manager_Table::Load(const QString &Path)
{
    Reset();
    TSNMP_Manager_Load Result;
    if (Path.isEmpty() || !FileExists(Path))
        return Result;
    Result.Exists = true;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &E) {
        Result.Error = E.Message;
        Result.Message = Lang(Text_Unreadable) + Path + QLatin1Char('\n') + E.Message;
        Result.Replace_Question = Lang(Text_Replace_Unreadable);
        return Result;
    }
    if (const IXMLNode Root = Doc.DocumentElement())
        Result.Rows_Dropped = Load_Root(Root);
    if (Result.Rows_Dropped > 0) {
        Result.Message = Lang(Text_Rows_Dropped) + QString::number(Result.Rows_Dropped);
        Result.Replace_Question = Lang(Text_Replace_Dropped);
    }
    return Result;
}

// One pass over the rules as the converter will take them.
struct TSNMP_Manager_Table::TVisit
{
    std::optional<TSNMP_Manager_Error> Error; // the first refusal of a rule
    int Total = 1;                            // T: the leading zero byte
    int Rules = 0;                            // rows before the first empty IP Address
};

TSNMP_Manager_Table::TVisit TSNMP_Manager_Table::Visit() const
{
    TVisit V;
    auto Refuse = [&V](int Row, int Text) {
        V.Error = TSNMP_Manager_Error{Row, Text, Lang(Text_Error_Row) + QString::number(Row) + Lang(Text)};
        return V;
    };
    // The builder's reading of a check box, so that no row it takes goes unchecked.
    auto Ticked = [this](int Col, int Row) { return Flag_Ticked(At(Col, Row)); };
    // The texts the image's string pool takes, each distinct text once, as
    // the image builder pools them.
    QSet<QString> Pooled;
    auto Pool = [&](const QString &Text) {
        if (!Pooled.contains(Text)) {
            Pooled.insert(Text);
            V.Total += int(Text.size()) + 1;
        }
    };
    // A list cell left unpicked would be built as some default choice; the
    // builder reads these in any case, but untrimmed. An empty cell is not
    // refused here: it has its own message below.
    auto Picked = [this](int Col, int Row) {
        return Trim(At(Col, Row)).isEmpty() ||
               SNMP_Manager_Columns()[size_t(Col)].Items.contains(At(Col, Row), Qt::CaseInsensitive);
    };
    for (int r = 1; r <= SNMP_Manager_Rows; ++r) {
        if (Trim(At(Col_IP, r)).isEmpty())
            break;
        V.Rules = r;
        if (!Ticked(Col_Enable, r))
            continue;
        if (Check_IP_Address(At(Col_IP, r)))
            return Refuse(r, Text_IP);
        for (const int Col : {Col_Version, Col_Type, Col_Mode})
            if (!Picked(Col, r)) {
                V.Error = TSNMP_Manager_Error{r, Text_Not_Picked,
                                              Lang(Text_Error_Row) + QString::number(r) + Lang(Text_Not_Picked) +
                                                  Lang(SNMP_Manager_Columns()[size_t(Col)].Header_Text)};
                return V;
            }
        const QString &OID = At(Col_OID, r);
        if (const int Bad = Check_OID(OID))
            return Refuse(r, Text_OID_First + Bad - 1);
        Pool(OID);
        // The image holds the Time whether On Timer is ticked or not: a typed
        // Time is held to the range either way, and only an empty one left
        // with On Timer off takes the usual second.
        if (Ticked(Col_On_Timer, r) || !Trim(At(Col_Time, r)).isEmpty()) {
            const int Time = Cell_Int(At(Col_Time, r));
            if (Time < 0 || Time > Max_Time)
                return Refuse(r, Text_Time);
        }
        const int Bytes = Cell_Int(At(Col_Num_Bytes, r));
        if (Bytes < 0 || Bytes > Max_Num_Bytes)
            return Refuse(r, Text_Num_Bytes);
        if (Bytes > Max_Num_Bytes_Image)
            return Refuse(r, Text_Num_Bytes_Byte);
        const int Version = Cell_Int(At(Col_Version, r));
        if (Trim(At(Col_Version, r)).isEmpty())
            return Refuse(r, Text_Version);
        if (Version != 3 && Trim(At(Col_Community, r)).isEmpty())
            return Refuse(r, Text_Community);
        if (Trim(At(Col_Type, r)).isEmpty())
            return Refuse(r, Text_Type);
        if (Trim(At(Col_Mode, r)).isEmpty())
            return Refuse(r, Text_Mode);
        if (Trim(At(Col_Req_Position, r)).isEmpty())
            return Refuse(r, Text_Position);
        const int Position = Cell_Int(At(Col_Req_Position, r));
        if (Position < 0 || Position + Bytes > Area_Bytes)
            return Refuse(r, Text_Area);
        if (Trim(At(Col_Convertion, r)).isEmpty())
            return Refuse(r, Text_Convertion);
        if (Version != 3) {
            Pool(At(Col_Community, r));
            continue;
        }
        // A v3 rule pools its user and both pass phrases, used or not.
        Pool(At(Col_User, r));
        Pool(At(Col_Auth_Pass, r));
        Pool(At(Col_Priv_Pass, r));
        const int Level = SNMPv3_Level_Code(At(Col_Security_Level, r));
        if (Level < 0)
            return Refuse(r, Text_Security_Level);
        if ((Level & 1) && Trim(At(Col_Auth_Mode, r)).isEmpty())
            return Refuse(r, Text_Auth_Mode);
        if ((Level & 2) && Trim(At(Col_Priv_Mode, r)).isEmpty())
            return Refuse(r, Text_Priv_Mode);
    }
    return V;
}

std::optional<TSNMP_Manager_Error> TSNMP_Manager_Table::Validate() const
{
    const TVisit V = Visit();
    if (V.Error)
        return V.Error;
    // Saving stops at the first empty IP Address: a rule typed below it
    // would be lost without a word.
    // The row that ends the table must be empty too: its cells would be dropped.
    if (const int End = V.Rules + 1; End <= SNMP_Manager_Rows && !Rows_Is_Free(TRows(*this), End))
        return TSNMP_Manager_Error{End, Text_No_Key,
                                   Lang(Text_Error_Row) + QString::number(End) + Lang(Text_No_Key) +
                                       Lang(SNMP_Manager_Columns()[size_t(Col_IP)].Header_Text) + Lang(Text_No_Key_End)};
    for (int r = V.Rules + 2; r <= SNMP_Manager_Rows; ++r)
        if (!Rows_Is_Free(TRows(*this), r))
            return TSNMP_Manager_Error{r, Text_After_Empty_Row,
                                           Lang(Text_Error_Row) + QString::number(r) + Lang(Text_After_Empty_Row)};
    if (V.Total > SNMP_Manager_Text_Room)
        return TSNMP_Manager_Error{0, Text_Too_Many_Chars,
                                   Lang(Text_Too_Many_Chars) + Lang(Text_Text_Area) +
                                       QString::number(SNMP_Manager_Text_Room)};
    return std::nullopt;
}

int TSNMP_Manager_Table::Text_Total() const
{
    return Visit().Total;
}

int TSNMP_Manager_Table::Rule_Count() const
{
    int n = 0;
    while (n < SNMP_Manager_Rows && !Trim(At(Col_IP, n + 1)).isEmpty())
        ++n;
    return n;
}

void TSNMP_Manager_Table::Write(TXMLDocument &Doc) const
{
    Doc.Clear();
    const TFile_Schema &File = *File_Schema(TProjectFileRole::SNMP_Manager);
    IXMLNode Root = Doc.AddChild(QString::fromLatin1(File.Root));
    Doc.ChildNodes().Add(Doc.CreateNode(QStringLiteral("SW_VERSION = ") + Schema_Version(File, 19), ntComment));
    const int Rules = Rule_Count();
    for (int r = 1; r <= Rules; ++r) {
        IXMLNode Row = Root.AddChild(QString::fromLatin1(File.Only_Rows().Row));
        for (int c = 1; c < SNMP_Manager_Cols; ++c)
            Row.SetAttribute(SNMP_Manager_Columns()[size_t(c)].Attribute(), At(c, r));
    }
}

void TSNMP_Manager_Table::Save(const QString &Path) const
{
    TXMLDocument Doc;
    Write(Doc);
    // SNMPv3 users and pass phrases: readable by their owner only.
    Doc.SaveToFile(Path, File_Schema(TProjectFileRole::SNMP_Manager)->Private ? waOwnerOnly : waKeep);
}

void TSNMP_Manager_Table::Insert_Row(int Row)
{
    TRows Rows(*this);
    Rows_Insert(Rows, Row);
}

void TSNMP_Manager_Table::Delete_Row(int Row)
{
    TRows Rows(*this);
    Rows_Delete(Rows, Row);
}

void TSNMP_Manager_Table::Copy_Row(int Row)
{
    if (Row < 1 || Row > SNMP_Manager_Rows)
        return;
    Rows_Copy(TRows(*this), Row);
    m_copied = true;
}

TSNMP_Paste TSNMP_Manager_Table::Paste_Row(int Row, const std::function<bool()> &Confirm)
{
    if (!m_copied)
        return TSNMP_Paste::Not_Copied;
    if (Row_Clipboard.size() != SNMP_Manager_Cols - 1)
        return TSNMP_Paste::Bad_Copy;
    if (Row < 1 || Row > SNMP_Manager_Rows)
        return TSNMP_Paste::Declined;
    if (!Rows_Is_Free(TRows(*this), Row) && !(Confirm && Confirm()))
        return TSNMP_Paste::Declined;
    for (int c = 1; c < SNMP_Manager_Cols; ++c)
        At(c, Row) = Row_Clipboard[c - 1];
    return TSNMP_Paste::Pasted;
}
