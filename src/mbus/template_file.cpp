#include "mbus/template_file.h"

#include "core/export_fields.h"
#include "core/int_reading.h"
#include "core/template_files.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/codepage.h"

#include <limits>

namespace T = Schema::Template;

namespace {

// A cell as the checks read it: -1 when it is not a number (empty included).
int Cell_Int(const QStringList &Cells, int Col)
{
    return Int_Or(Col < Cells.size() ? Cells[Col] : QString(), TInt_Reading::Val, -1);
}

QString Cell(const QStringList &Cells, int Col) { return Col < Cells.size() ? Cells[Col] : QString(); }

// A cell read into Out: Reason when its number lies outside Lo..Hi (a cell
// that is no number included), else 0.
int Ranged(const QStringList &Cells, int Col, int Lo, int Hi, int32_t &Out, int Reason)
{
    Out = Cell_Int(Cells, Col);
    return Out < Lo || Out > Hi ? Reason : 0;
}

// A cell whose number the image keeps in one byte: Reason outside 0..Hi,
// Too_Big past the byte, each with its own message.
int Byte_Cell(const QStringList &Cells, int Col, int Hi, int32_t &Out, int Reason, int Too_Big)
{
    if (const int E = Ranged(Cells, Col, 0, Hi, Out, Reason))
        return E;
    return Out > T::Max_Byte_Value ? Too_Big : 0;
}

constexpr int No_Limit = std::numeric_limits<int32_t>::max();

// Reasons of the object grid and of the request grid.
enum : int {
    R_Frame = 1462, R_Frame_Zero, R_Frame_Order, R_Position, R_Position_Order, R_Dimension, R_More_Vars,
    R_Object_Type, R_Post_Operation, R_Length_Write, R_Write_Empty, R_Write_Bad, R_Unit, R_Options,
    R_Split3, R_Split2, R_Split1,
};
enum : int {
    Q_Frame_Num = 1480, Q_Frame_Length, Q_Frame_Empty, Q_Frame_Bad, Q_Change_Byte, Q_Reply, Q_Next_Step,
    Q_Vars_Frame,
};

void Put(IXMLNode &Parent, const char *Name, const QString &Text) { Parent.AddChild(QLatin1String(Name)).SetText(Text); }
void Put(IXMLNode &Parent, const char *Name, int32_t Value) { Put(Parent, Name, QString::number(Value)); }

void Put_Frame(IXMLNode &Parent, const std::vector<uint8_t> &Bytes)
{
    IXMLNode F = Parent.AddChild(QLatin1String(T::Frame));
    for (uint8_t B : Bytes)
        Put(F, T::Byte_Frame, int32_t(B));
}

} // namespace

bool Hex_Frame(const QString &Text, std::vector<uint8_t> &Bytes)
{
    Bytes.clear();
    QString S = Text.trimmed();
    if (S.size() % 2)
        S.prepend(QLatin1Char('0'));
    for (int i = 0; i < S.size(); i += 2) {
        int32_t V;
        if (!Read_Int(QStringLiteral("0x") + S.mid(i, 2), TInt_Reading::Val, V) || V < 0 || V > 255)
            return false;
        Bytes.push_back(uint8_t(V));
    }
    return true;
}

int Split_Object_Name(const QString &Typed, TStruct_BACnet &Out)
{
    Out.ObjectName = Typed.trimmed();
    const QString &Name = Out.ObjectName;
    const int X = Name.indexOf(QLatin1String("xx'"));
    if (X < 0)
        return R_Split1;
    Out.ON_Split1 = Name.left(X).trimmed();
    const QString Rest1 = Name.mid(X + 2).trimmed();
    const int Y = Rest1.indexOf(QLatin1String("yy'"));
    if (Y < 0)
        return R_Split2;
    Out.ON_Split2 = Rest1.left(Y).trimmed();
    const QString Rest2 = Rest1.mid(Y + 2).trimmed();
    const int Z = Rest2.indexOf(QLatin1String("zzz'"));
    if (Z < 0)
        return R_Split3;
    Out.ON_Split3 = Rest2.left(Z).trimmed();
    Out.ON_Split4 = Rest2.mid(Z + 3).trimmed();
    return 0;
}

int TBACnet_Row_Check::Check(int Row, const QStringList &Cells, TStruct_BACnet &Out)
{
    Out = TStruct_BACnet();
    int32_t Frame;
    if (const int E = Byte_Cell(Cells, 1, No_Limit, Frame, R_Frame, Text_Frame_Byte))
        return E;
    if ((Row == 1 || Row == 2) && Frame != 0)
        return R_Frame_Zero;
    if (Frame < m_prev_frame)
        return R_Frame_Order;
    if (Frame != m_prev_frame)
        m_prev_position = -1;
    m_prev_frame = Frame;
    int32_t Position;
    if (const int E = Ranged(Cells, 2, 0, 100, Position, R_Position))
        return E;
    // Two variables at one place would read the same bytes; the header rows
    // of frame 0 hold no place of their own.
    if (Position < m_prev_position || (Frame != 0 && Position == m_prev_position))
        return R_Position_Order;
    m_prev_position = Position;
    Out.FrameNumber = Frame;
    Out.PositionInFrame = Position;
    if (const int E = Ranged(Cells, 3, 0, 192, Out.Dimension, R_Dimension))
        return E;
    if (Cell_Int(Cells, 4) != 0)
        return R_More_Vars;
    if (const int E = Byte_Cell(Cells, 5, 1024, Out.ObjectType, R_Object_Type, Text_Object_Type_Byte))
        return E;
    if (const int E = Ranged(Cells, 6, 0, 12, Out.PostOperation, R_Post_Operation))
        return E;
    if (const int E = Ranged(Cells, 7, 0, 10, Out.LengthWriteFrame, R_Length_Write))
        return E;
    const QString Write = Cell(Cells, 8).trimmed();
    if (Out.LengthWriteFrame >= 1 && Write.isEmpty())
        return R_Write_Empty;
    if (!Hex_Frame(Write, Out.WriteFrame))
        return R_Write_Bad;
    if (int(Out.WriteFrame.size()) > T::Write_Frame_Room)
        return Text_Write_Frame_Room;
    const QString Unit = Cell(Cells, 9).trimmed();
    Out.Units = Int_Or(Unit.isEmpty() ? QStringLiteral("95") : Unit, TInt_Reading::Val, -1);
    if (Out.Units < 0 || Out.Units > 65535)
        return R_Unit;
    Out.Options = Cell_Int(Cells, 10);
    if (Out.Options != 0 && Out.Options != 3)
        return R_Options;
    if (Breaks_Export_Field(Cell(Cells, 11)) || Breaks_Export_Field(Cell(Cells, 12)))
        return Text_Export_Field_Row;
    if (Outside_Windows_1252(Cell(Cells, 11)) || Outside_Windows_1252(Cell(Cells, 12)))
        return Text_Export_Field_Row_Not_Ansi;
    if (const int Split = Split_Object_Name(Cell(Cells, 11), Out))
        return Split;
    Out.Description = Cell(Cells, 12).trimmed();
    return 0;
}

int Check_Request_Row(int Step, const QStringList &Cells, TStruct_MBus &Out)
{
    Out = TStruct_MBus();
    Out.Step = Step;
    if (Step > T::Max_Requests)
        return Text_Too_Many_Requests;
    if (const int E = Byte_Cell(Cells, 1, No_Limit, Out.FrameNumber, Q_Frame_Num, Text_Frame_Num_Byte))
        return E;
    if (const int E = Ranged(Cells, 2, 1, 26, Out.FrameLength, Q_Frame_Length))
        return E;
    const QString Frame = Cell(Cells, 3).trimmed();
    if (Frame.isEmpty())
        return Q_Frame_Empty;
    if (!Hex_Frame(Frame, Out.Frame))
        return Q_Frame_Bad;
    if (int(Out.Frame.size()) > T::Request_Frame_Room)
        return Text_Request_Frame_Room;
    if (const int E = Ranged(Cells, 4, 1, 26, Out.ByteToChange, Q_Change_Byte))
        return E;
    Out.Reply = Cell_Int(Cells, 5);
    if (Out.Reply != 229 && Out.Reply != 255)
        return Q_Reply;
    if (const int E = Byte_Cell(Cells, 6, No_Limit, Out.NextStep, Q_Next_Step, Text_Next_Step_Byte))
        return E;
    if (const int E = Ranged(Cells, 7, 0, 100, Out.VariablesForFrame, Q_Vars_Frame))
        return E;
    return 0;
}

static void Fill_Template(TXMLDocument &Doc, const std::vector<TStruct_BACnet> &Vars,
                          const std::vector<TStruct_MBus> &Requests)
{
    Doc.Clear();
    IXMLNode Root = Doc.AddChild(QLatin1String(T::Root));
    IXMLNode List = Root.AddChild(QLatin1String(T::List_Variables));
    for (const TStruct_BACnet &V : Vars) {
        IXMLNode E = List.AddChild(QLatin1String(T::Var));
        Put(E, T::FrameNumber, V.FrameNumber);
        Put(E, T::PositionInFrame, V.PositionInFrame);
        Put(E, T::Dimension, V.Dimension);
        Put(E, T::UsedInMoreVars, V.UsedInMoreVars);
        Put(E, T::ObjectType, V.ObjectType);
        Put(E, T::PostOperation, V.PostOperation);
        Put(E, T::LengthWriteFrame, V.LengthWriteFrame);
        Put_Frame(E, V.WriteFrame);
        Put(E, T::Units, V.Units);
        Put(E, T::Options, V.Options);
        Put(E, T::ObjectName, V.ObjectName);
        Put(E, T::ON_Split1, V.ON_Split1);
        Put(E, T::ON_Split2, V.ON_Split2);
        Put(E, T::ON_Split3, V.ON_Split3);
        Put(E, T::ON_Split4, V.ON_Split4);
        Put(E, T::Description, V.Description);
    }
    IXMLNode Reqs = Root.AddChild(QLatin1String(T::List_Requests));
    for (const TStruct_MBus &R : Requests) {
        IXMLNode E = Reqs.AddChild(QLatin1String(T::Request));
        Put(E, T::Step, R.Step);
        Put(E, T::FrameNumber, R.FrameNumber);
        Put(E, T::FrameLength, R.FrameLength);
        Put_Frame(E, R.Frame);
        Put(E, T::ByteToChange, R.ByteToChange);
        Put(E, T::Reply, R.Reply);
        Put(E, T::NextStep, R.NextStep);
        Put(E, T::VariablesForFrame, R.VariablesForFrame);
    }
    IXMLNode Type = Root.AddChild(QLatin1String(T::Device_Type));
    Put(Type, T::Type, 0);
}

QByteArray Template_Xml(const std::vector<TStruct_BACnet> &Vars, const std::vector<TStruct_MBus> &Requests)
{
    TXMLDocument Doc;
    Fill_Template(Doc, Vars, Requests);
    return Doc.SaveToBytes();
}

void Write_Template_File(const QString &Path, const std::vector<TStruct_BACnet> &Vars,
                         const std::vector<TStruct_MBus> &Requests)
{
    TXMLDocument Doc;
    Fill_Template(Doc, Vars, Requests);
    Doc.SaveToFile(Path);
}

TCsv_Import Read_Template_Csv(const QByteArray &Data, int Data_Rows)
{
    TCsv_Import Out;
    // Read as the platform reads a text file: UTF-8 after its mark, else ANSI.
    int Bom = 0;
    const QString Text = DetectBOM(Data, &Bom) == TBomKind::UTF8 ? QString::fromUtf8(Data.mid(Bom)) : AnsiToString(Data);
    const QStringList Lines = Text.split(QLatin1Char('\n'));
    for (int k = 1; k < Lines.size(); ++k) {
        const QString Line = Lines[k].trimmed();
        if (Line.isEmpty())
            continue;
        if (k > Data_Rows) {
            ++Out.Rows_Left_Out;
            continue;
        }
        QStringList Fields = Line.split(QLatin1Char(';'));
        if (Line.endsWith(QLatin1Char(';')))
            Fields.removeLast();
        for (QString &F : Fields)
            F = F.trimmed();
        Out.Rows.push_back({k, Fields});
    }
    return Out;
}
