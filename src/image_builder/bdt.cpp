#include "image_builder/bdt.h"

#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "core/codes.h"
#include "platform/rtl/sysutils.h"

std::array<TBDT_Entry, BDT_Entries> BDT_Table;

void Clear_BDT()
{
    BDT_Table.fill(TBDT_Entry());
}

bool Build_IP_To_Bytes(const QString &S, uint8_t Out[4])
{
    return IP_To_Bytes(S, Out[0], Out[1], Out[2], Out[3]);
}

uint32_t IP_Bytes_To_U32(const uint8_t B[4])
{
    return (uint32_t(B[0]) << 24) | (uint32_t(B[1]) << 16) | (uint32_t(B[2]) << 8) | B[3];
}

void Read_BDT_Entry(const TRow_Reader &R, TBDT_Entry &E)
{
    E.Enable = UpperCase(R.Text(QStringLiteral("Enable"), QString())) == QStringLiteral("Y") ? 1 : 0;
    uint8_t b[4];
    // Only a valid address is taken; anything else leaves the field as it is.
    if (!Build_IP_To_Bytes(R.Text(QStringLiteral("IP_Address"), QString()), b))
        E.IP_Address = IP_Bytes_To_U32(b);
    if (!Build_IP_To_Bytes(R.Text(QStringLiteral("SubNet_Mask"), QString()), b))
        E.SubNet_Mask = IP_Bytes_To_U32(b);
    E.Port = R.Int_As<uint16_t>(QStringLiteral("Port"), 0);
}

void Read_BDT()
{
    Gen_Par.BDT_Addr = 0x68800;
    const std::optional<TXml_Node> root = Load_Project_Xml(Build_Files.File_BDT);
    if (!root)
        return;
    const QString file = Build_File_Name(Build_Files.File_BDT);
    int i = 0;
    for (const TXml_Node &row : root->Children) {
        if (i >= BDT_Entries)
            throw Build_Error(file, i + 1,
                              QStringLiteral("more than %1 rows (limit %1 entries)").arg(BDT_Entries));
        Read_BDT_Entry(TRow_Reader(row, file, i + 1), BDT_Table[size_t(i)]);
        ++i;
    }
}

void Write_BDT_Entry(TBinWriter &W, const TBDT_Entry &E)
{
    W.U8(E.Enable);
    W.U8(0);
    W.U16(E.Port);
    W.U32(E.IP_Address);
    W.U32(E.SubNet_Mask);
}

int32_t Write_BDT(int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("broadcast distribution table"));
    w.Reserve(BDT_Entries * 12);
    for (const TBDT_Entry &e : BDT_Table)
        Write_BDT_Entry(w, e);
    return w.Pos();
}
