#include "image_builder/can.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

std::array<TCAN_Frame_Rec, CAN_Frame_Entries> CAN_Frames;

uint32_t CAN_Baud_Rate(int32_t I)
{
    static const uint32_t rates[11] = {10000, 20000, 50000, 62500, 100000, 125000,
                                       250000, 500000, 800000, 1000000, 90909};
    return I >= 0 && I < 11 ? rates[I] : 1000000;
}

void Clear_CAN_Frames()
{
    CAN_Frames.fill(TCAN_Frame_Rec());
}

void Read_Gen_Par_CAN()
{
    Gen_Par.Model_Code = 0x24;
    Gen_Par.CAN_Kind = 1;
    Gen_Par.Field_58 = 0;
    Gen_Par.CAN_Table_Addr = 0x60000;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    Read_Gen_Par_BACnet(p);
    Gen_Par.Baud_Fieldbus = CAN_Baud_Rate(p.Int(QStringLiteral("CAN_BAUDRATE"), 9));
}

// The rows of a frame file: the children of its list element.
static void Read_Frame_Rows(const QString &Path, TProjectFileRole Role, bool Send, int &E, int &Count)
{
    namespace C = Schema::CAN_Frames;
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return;
    const QString file = Build_File_Name(Path);
    int row_no = 0;
    for (const TXml_Node &row : Schema_List(*root, File_Schema(Role)->Only_Rows(), file).Children) {
        ++row_no;
        const TRow_Reader r(row, file, row_no);
        if (E >= CAN_Frame_Entries)
            throw Build_Error(file, row_no, QStringLiteral("more than %1 frames in all (limit %1 frames)").arg(CAN_Frame_Entries));
        TCAN_Frame_Rec &f = CAN_Frames[size_t(E)];
        f = TCAN_Frame_Rec();
        f.Identifier = uint32_t(r.Must_Int(C::Cob_Id));
        if (r.Text(C::Type) == QStringLiteral("2.0B (29 bits)"))
            f.Identifier += 0x80000000u;
        const int32_t dim = r.Must_Int(C::Dimension);
        if (dim < 0 || dim > 8)
            throw Build_Error(file, row_no, QStringLiteral("\"Dimension\" is %1 (limit 8 data bytes)").arg(dim));
        f.Length = uint8_t(dim);
        if (!Send) {
            f.Time_Out = uint32_t(r.Must_Int(C::TimeOut));
        } else {
            f.Send_Period = uint32_t(r.Must_Int(C::Timer_Send));
            if (UpperCase(r.Text(C::Send_Type)) == QStringLiteral("ON DATA CHANGE"))
                f.Send_Period = 0;
            f.Direction = 1;
        }
        ++E;
        ++Count;
    }
}

// Info rows are the root's children; row i maps the data bytes of frame First + i.
static void Read_Info_Rows(const QString &Path, int First, int Count)
{
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return;
    const QString file = Build_File_Name(Path);
    const int n = std::min(Count, int(root->Children.size()));
    for (int i = 0; i < n; ++i) {
        const TRow_Reader r(root->Children[size_t(i)], file, i + 1);
        TCAN_Frame_Rec &f = CAN_Frames[size_t(First + i)];
        for (int j = 1; j <= f.Length; ++j) {
            const TSchema_Attr &A = *Schema::CAN_Info::Bytes[j - 1];
            // "-1" is none, as the map form reads it: the 16 bits of 65535.
            f.Slots[size_t(j - 1)] = r.Must_Int(A) == -1 ? uint16_t(0xFFFF) : r.Must_Int_As<uint16_t>(A);
        }
    }
}

void Read_CAN_Frames()
{
    int e = 0, r = 0, s = 0;
    if (Build_File_Exists(Build_Files.File_CAN_Rec_Frames)) {
        Read_Frame_Rows(Build_Files.File_CAN_Rec_Frames, TProjectFileRole::CAN_Rec_Frames, false, e, r);
        Read_Info_Rows(Build_Files.File_CAN_Rec_Info, 0, r);
    }
    if (Build_File_Exists(Build_Files.File_CAN_Send_Frames)) {
        Read_Frame_Rows(Build_Files.File_CAN_Send_Frames, TProjectFileRole::CAN_Send_Frames, true, e, s);
        Read_Info_Rows(Build_Files.File_CAN_Send_Info, r, s);
    }
    Gen_Par.N_CAN_Frames = uint32_t(e);
}

void Write_Bank_CAN()
{
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    TBinWriter w(Bank_Buf, Bank_Buf.Len, QStringLiteral("CAN frame table"));
    w.Reserve(CAN_Frame_Entries * 32);
    for (const TCAN_Frame_Rec &f : CAN_Frames) {
        w.U32(f.Identifier);
        w.U32(f.Send_Period);
        w.U32(f.Time_Out);
        w.U8(0);
        w.U8(f.Direction);
        w.U8(f.Length);
        w.U8(0);
        for (uint16_t s : f.Slots)
            w.U16(s);
    }
    Bank_Buf.Len = w.Pos();
    Write_Gen_Par(Bank_Buf, Bank_Buf.Len);
    Bank_Buf.Len += 2048;
}

void Build_Bin_CAN()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_CAN_Frames();
    Clear_BDT();
    Read_Gen_Par_CAN();
    Read_BACnet_Objects();
    Read_CAN_Frames();
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x68800;
    Write_Bank_CAN();
    Bank_Buf.Len = Write_BDT(Bank_Buf.Len, Bank_Buf);
}
