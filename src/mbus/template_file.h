#pragma once

// A device template of the template-based M-Bus models: the rows the
// template editor validates (one per BACnet object, one per M-Bus request),
// their checks, and the template file they make. The element names are those
// of core/template_files.h; a template, once written, is never changed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One validated row of the BACnet object grid: one "Var" of the file.
struct TStruct_BACnet
{
    int32_t FrameNumber = 0;
    int32_t PositionInFrame = 0;
    int32_t Dimension = 0;
    int32_t UsedInMoreVars = 0;
    int32_t ObjectType = 0;
    int32_t PostOperation = 0;
    int32_t LengthWriteFrame = 0;
    std::vector<uint8_t> WriteFrame;
    int32_t Units = 0;
    int32_t Options = 0;
    QString ObjectName;
    QString ON_Split1;
    QString ON_Split2;
    QString ON_Split3;
    QString ON_Split4;
    QString Description;
};

// One validated row of the M-Bus request grid: one "Request" of the file.
struct TStruct_MBus
{
    int32_t Step = 0;
    int32_t FrameNumber = 0;
    int32_t FrameLength = 0;
    std::vector<uint8_t> Frame;
    int32_t ByteToChange = 0;
    int32_t Reply = 0;
    int32_t NextStep = 0;
    int32_t VariablesForFrame = 0;
};

// Texts of the checks the converter's image adds to the editor's own.
inline constexpr int Text_Object_Type_Byte = 1560;
inline constexpr int Text_Write_Frame_Room = 1561;
inline constexpr int Text_Frame_Byte = 1562;
inline constexpr int Text_Request_Frame_Room = 1563;
inline constexpr int Text_Next_Step_Byte = 1564;
inline constexpr int Text_Too_Many_Requests = 1565;
inline constexpr int Text_Frame_Num_Byte = 1566;

// A frame typed as hexadecimal byte pairs without blanks: the trimmed text,
// with a "0" put in front when its length is odd, cut into pairs from the
// left. False when a pair is not a hexadecimal byte; empty text, no bytes.
bool Hex_Frame(const QString &Text, std::vector<uint8_t> &Bytes);

// Splits the object-name pattern at "xx'", "yy'" and "zzz'" into ObjectName
// and ON_Split1..4 of Out (each placeholder's apostrophe heads the part after
// it). Returns 0, or the reason text of the first placeholder missing.
int Split_Object_Name(const QString &Typed, TStruct_BACnet &Out);

// The checks of the object grid, row after row from row 1: Cells holds the
// row's real columns 0-12. Returns 0 with Out filled, or the reason text.
class TBACnet_Row_Check
{
public:
    int Check(int Row, const QStringList &Cells, TStruct_BACnet &Out);

private:
    int m_prev_frame = -1;
    int m_prev_position = -1;
};

// The checks of request row Step (1 the first): Cells holds columns 0-7.
int Check_Request_Row(int Step, const QStringList &Cells, TStruct_MBus &Out);

// The template file of the rows: "Template" with "List_Variables",
// "List_Requests" and "Device_Type"/"Type" "0".
QByteArray Template_Xml(const std::vector<TStruct_BACnet> &Vars, const std::vector<TStruct_MBus> &Requests);
// Writes it to Path (whole or not at all); raises on failure.
void Write_Template_File(const QString &Path, const std::vector<TStruct_BACnet> &Vars,
                         const std::vector<TStruct_MBus> &Requests);

// A semicolon-separated import: line 0 is a header; line k fills grid row k.
struct TCsv_Row
{
    int Row = 0;
    QStringList Fields; // trimmed, in column order from the start column
};
struct TCsv_Import
{
    std::vector<TCsv_Row> Rows; // the lines that are not empty, within the grid
    int Rows_Left_Out = 0;      // lines beyond the grid's last row that held text
};
TCsv_Import Read_Template_Csv(const QByteArray &Data, int Data_Rows);
