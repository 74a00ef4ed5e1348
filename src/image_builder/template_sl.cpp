#include "image_builder/template_sl.h"

#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"
#include "core/shared_state.h"
#include "core/exchange_layout.h"
#include "core/template_files.h"

#include <map>

namespace T = Schema::Template;
namespace D = Schema::Device_List;

const std::array<int, SL_Obj_Type_Count> SL_Obj_Types = {0, 1, 3, 4, 46, 44, 48, 40, 45, 13, 14, 19, 2, 5, 23};

TGen_Par_SL Gen_Par_SL;
std::array<TBDT_Entry, BDT_Entries> BDT_SL;
std::vector<TNodo_Bank> Dev_List_SL;
std::vector<TVar_BACnet> Obj_List_SL;
std::vector<TDevice_Reqs> Req_List_SL;

static constexpr uint32_t SL_Image_Base = 0x50800;
static constexpr uint32_t SL_Devices_Addr = 0x51000;
static constexpr int Write_Frame_Room = Schema::Template::Write_Frame_Room;
static constexpr int Request_Frame_Room = Schema::Template::Request_Frame_Room;

// ---- Settings block ----

void Default_Par_SL()
{
    Gen_Par_SL = TGen_Par_SL();
}

static void Read_Interface_SL(const TParGen_Reader &P, const QString &Prefix, uint8_t Last_Octet)
{
    const uint8_t ip[4] = {192, 168, 0, Last_Octet};
    TGen_Par_SL &g = Gen_Par_SL;
    Read_Address_Group(P, Prefix, ip, g.IP, g.SM, g.GAT);
}

// The M-Bus line settings every model reads.
static void Read_Meter_SL(const TParGen_Reader &P)
{
    TGen_Par_SL &g = Gen_Par_SL;
    static const uint32_t baud[8] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    const int32_t b = P.Int(QStringLiteral("Meter_Baud"), 0);
    g.Meter_Baud = b >= 0 && b < 8 ? baud[b] : 2400;
    const int32_t par = P.Int(QStringLiteral("Meter_Par"), 2);
    g.Meter_Parity = par == 0 ? 0 : par == 1 ? 3 : 2;
    g.Cyclic_Delay = uint32_t(P.Int(QStringLiteral("Meter_Req_Delay"), 60));
    g.Wait_Answer = P.Is_One(QStringLiteral("Enable_Wait_Answer")) ? uint32_t(P.Int(QStringLiteral("Wait_Answer"), 0)) : 0;
    g.Idle_Time = P.Is_One(QStringLiteral("Enable_Idle_Time")) ? uint32_t(P.Int(QStringLiteral("Idle_Time"), 0)) : 0;
}

void Read_Gen_Par_SL()
{
    TParGen_Reader P;
    if (!P.Load(Build_Files.File_ParGen))
        return;
    TGen_Par_SL &g = Gen_Par_SL;
    Read_Interface_SL(P, QStringLiteral("BACnet_"), 5);
    g.BACnet_Port = uint16_t(P.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
    g.Name_Sta = P.Text(QStringLiteral("BACnet_NAME_STA"), QStringLiteral("devicename1"));
    g.Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    if (P.Is_One(QStringLiteral("BACnet_EN_BBMD")))
        g.BDT_Flags |= 1;
    if (P.Is_One(QStringLiteral("BACnet_EN_FDR")))
        g.BDT_Flags |= 2;
    Read_Meter_SL(P);
}

void Read_Gen_Par_SL_PROFINET()
{
    TParGen_Reader P;
    if (!P.Load(Build_Files.File_ParGen))
        return;
    TGen_Par_SL &g = Gen_Par_SL;
    Read_Interface_SL(P, QStringLiteral("PROFINET_"), 10);
    g.NB_Out = g.NB_Out_2 = uint32_t(P.Int(QStringLiteral("PROFINET_NB_OUT"), 1439));
    g.Name_Sta = P.Text(QStringLiteral("PROFINET_NAME_STA"), QStringLiteral("devicename1"));
    Read_Meter_SL(P);
}

void Read_Gen_Par_SL_ModbusTCPS()
{
    TParGen_Reader P;
    if (!P.Load(Build_Files.File_ParGen))
        return;
    TGen_Par_SL &g = Gen_Par_SL;
    Read_Interface_SL(P, QStringLiteral("Modbus_TCP_Slave_"), 10);
    g.Port_54 = g.Port_56 = P.Int_As<uint16_t>(QStringLiteral("ModbusTCPS_PORT"), 502);
    Read_Meter_SL(P);
}

int32_t Write_Par_SL(int32_t Pos, TBankBuffer &Buf)
{
    const TGen_Par_SL &g = Gen_Par_SL;
    TBinWriter w(Buf, Pos, QStringLiteral("settings block"));
    w.Reserve(2048);
    w.Zeros(16);                   // 0
    w.Zeros(4);                    // 16
    w.Zeros(20);                   // 20
    w.IP_Dotted(g.IP);             // 40
    w.IP_Dotted(g.SM);
    w.IP_Dotted(g.GAT);
    w.U16(g.Port_52);              // 52
    w.U16(g.Port_54);
    w.U16(g.Port_56);
    w.U16(g.Field_58);             // 58
    w.U32(g.Meter_Baud);           // 60
    w.U16(g.Data_Bits);            // 64
    w.U16(g.Meter_Parity);         // 66
    w.Zeros(12);                   // 68
    w.Text_Field(g.Name_Sta, 16);  // 80
    w.U8(g.Field_96);              // 96
    w.Zeros(3);
    w.Zeros(4);                    // 100
    w.U16(g.BACnet_Port);          // 104
    w.U16(0);
    w.Zeros(8);                    // 108
    w.U32(g.NB_Out);               // 116
    w.U32(g.NB_Out_2);             // 120
    w.Zeros(4);                    // 124
    w.Zeros(4);                    // 128
    for (uint32_t c : g.Obj_Count) // 132
        w.U32(c);
    w.U32(g.Dev_Instance);         // 192
    w.U32(0);                      // 196
    w.Zeros(32);                   // 200
    w.Zeros(8);                    // 232
    w.Zeros(4);                    // 240
    w.U32(0);                      // 244
    w.U32(g.Dev_Table_Addr);       // 248
    w.U32(g.Obj_Table_Addr);       // 252
    w.U32(g.Cyclic_Delay);         // 256
    w.U32(g.Field_260);            // 260
    w.U32(g.Num_Devices);          // 264
    w.U32(g.Wait_Answer);          // 268
    w.U32(g.Idle_Time);            // 272
    w.U32(g.BDT_Flags);            // 276
    w.U32(g.BDT_Addr);             // 280
    w.Zeros(1760);                 // 284
    Write_Gen_Par_Checksum(w);
    return w.Pos();
}

// ---- Devices ----

int Find_Device_Reqs(const QString &Template_Name)
{
    for (size_t i = 0; i < Req_List_SL.size(); ++i)
        if (Req_List_SL[i].Nome_File_Xml == Template_Name)
            return int(i);
    return -1;
}

bool Var_In_Frame(const TNodo_Bank &Device, int Frame, int Position)
{
    for (const TVars_MBus &v : Device.List_Vars_MBus)
        if (v.FrameNum == uint8_t(Frame) && v.Pos_Frame == uint8_t(Position))
            return true;
    return false;
}

namespace {
// The text of a child element, and its number with a default.
QString Child_Text(const TXml_Node &N, const char *Name)
{
    const TXml_Node *c = N.Child(QLatin1String(Name));
    return c ? c->Text : QString();
}

int32_t Child_Int(const TXml_Node &N, const char *Name, int32_t Default)
{
    const TXml_Node *c = N.Child(QLatin1String(Name));
    int32_t v;
    return c && Build_Str_To_Int(c->Text, v) ? v : Default;
}

uint32_t Child_Low32(const TXml_Node &N, const char *Name)
{
    const TXml_Node *c = N.Child(QLatin1String(Name));
    int64_t v;
    return c && TryStrToInt64(c->Text, v) ? uint32_t(uint64_t(v)) : 0;
}

// The bytes of a "Frame" element, one "Byte_Frame" child each; a frame longer
// than its room in the image is refused.
std::vector<uint8_t> Frame_Bytes(const TXml_Node &Var, int Room, const QString &File, int Row, const char *What)
{
    std::vector<uint8_t> out;
    if (const TXml_Node *f = Var.Child(QLatin1String(T::Frame)))
        for (const TXml_Node &b : f->Children) {
            int32_t v;
            out.push_back(uint8_t(Build_Str_To_Int(b.Text, v) ? v : 0));
        }
    if (int(out.size()) > Room)
        throw Build_Error(File, Row, QStringLiteral("the %1 holds %2 bytes (limit %3 bytes)")
                                         .arg(QLatin1String(What)).arg(out.size()).arg(Room));
    return out;
}

QString Pad(const QString &S, int Width)
{
    return S.size() < Width ? QString(Width - S.size(), QLatin1Char('0')) + S : S;
}

struct TName_Parts
{
    QString MSB, SST, Third;
};

TVar_BACnet Make_Object(const TXml_Node &Var, int Frame, int Position, int Type, const TLayout_Item &Item,
                        const TName_Parts &Parts, int Row)
{
    TVar_BACnet o;
    o.Row = Row;
    o.FrameNum = uint8_t(Frame);
    o.Pos_Frame = uint8_t(Position);
    o.Units = uint16_t(Child_Int(Var, T::Units, 95));
    o.NoBank_ObjType = Type;
    o.Pos_Array = Item.Pos;
    o.Dimension = uint8_t(Item.Size);
    o.Option = uint8_t(Child_Int(Var, T::Options, 0));
    o.ObjectName = Child_Text(Var, T::ON_Split1) + Parts.MSB + Child_Text(Var, T::ON_Split2) + Parts.SST +
                   Child_Text(Var, T::ON_Split3) + Parts.Third + Child_Text(Var, T::ON_Split4);
    o.Description = Child_Text(Var, T::Description);
    return o;
}

} // namespace

// The templates of one build, each parsed once however many devices name it.
using TTemplate_Cache = std::map<QString, std::optional<TXml_Node>>;

static void Read_Device(const TXml_Node &Dev, int Row, uint32_t &Exchange, TTemplate_Cache &Templates)
{
    const QString list_file = Build_File_Name(Build_Files.File_MBus_Custom_SL);
    const QString tname = Child_Text(Dev, D::Template);
    if (!tname.isEmpty() && !Is_Template_File_Name(tname))
        throw Build_Error(list_file, Row, QStringLiteral("the template name \"%1\" is not a file name").arg(tname));
    QString tpath = Join_Path(Template_Dir, tname);
    if (!Build_File_Exists(tpath)) // a list written where names ignore letter case
        tpath = Find_Template_File(Template_Dir, tname);
    if (tname.isEmpty() || Template_Dir.isEmpty() || !Build_File_Exists(tpath))
        return; // a device without its template is left out
    auto cached = Templates.find(tpath);
    if (cached == Templates.end())
        cached = Templates.emplace(tpath, Load_Project_Xml(tpath)).first;
    const std::optional<TXml_Node> &tpl = cached->second;

    TNodo_Bank d;
    d.Row = Row;
    if (const TXml_Node *dt = tpl->Child(QLatin1String(T::Device_Type)))
        d.Dev_Type = uint16_t(Child_Int(*dt, T::Type, 0));
    d.ID_Type = uint8_t(Child_Int(Dev, D::ID_Type, 0));
    d.ID_MBus = Child_Low32(Dev, D::ID_MBus);
    d.Node_State = uint8_t(Child_Int(Dev, D::Node_State, 0));
    d.Ide_Number = uint8_t(Child_Int(Dev, D::Identification_Number, 0));

    const TName_Parts parts{Pad(Child_Text(Dev, D::MSB), 2), Pad(Child_Text(Dev, D::SST), 2),
                            Pad(Child_Text(Dev, D::Third_Field), 3)};
    // The exchange layout decides which variables make objects and where
    // their values lie; the register map and the byte counts read the same.
    const TXml_Node *dev_vars = Dev.Child(QLatin1String(D::List_Vars));
    static const std::vector<TXml_Node> no_vars;
    const TXml_Node *vars_node = tpl->Child(QLatin1String(T::List_Variables));
    const std::vector<TXml_Node> &vars = vars_node ? vars_node->Children : no_vars;
    std::vector<TLayout_Var> layout_vars;
    layout_vars.reserve(vars.size());
    size_t k = 0;
    for (const TXml_Node &v : vars) {
        TLayout_Var l;
        l.Frame_Number = Child_Text(v, T::FrameNumber);
        l.Object_Type = Child_Int(v, T::ObjectType, 0);
        if (l.Frame_Number != QStringLiteral("0")) {
            if (!dev_vars || k >= dev_vars->Children.size())
                throw Build_Error(list_file, Row,
                                  QStringLiteral("the device lists fewer variables than its template \"%1\" holds; "
                                                 "open and save the M-Bus configuration again").arg(tname));
            // A disabled variable still uses its entry, so the later ones keep their match.
            l.Enabled = Child_Text(dev_vars->Children[k++], D::Enable) == QStringLiteral("1");
        }
        layout_vars.push_back(std::move(l));
    }
    for (const TLayout_Item &item : Exchange_Layout(Build_Converter_Type, Child_Int(Dev, D::Node_State, 0) == 1,
                                                    Child_Int(Dev, D::Identification_Number, 0) == 1, layout_vars,
                                                    Exchange)) {
        const TXml_Node &v = vars[size_t(item.Var)];
        const int var_no = item.Var + 1;
        const int t = layout_vars[size_t(item.Var)].Object_Type;
        if (item.Kind != TLayout_Kind::Variable) {
            if (item.Kind == TLayout_Kind::Node_State)
                d.Add_NS = item.Pos;
            else
                d.Add_IN = item.Pos;
            Count_Object_Type(t);
            Obj_List_SL.push_back(Make_Object(v, 0, Child_Int(v, T::PositionInFrame, 0), t, item, parts, Row));
            continue;
        }
        const int f = Child_Int(v, T::FrameNumber, 1);
        const int p = Child_Int(v, T::PositionInFrame, 0);
        Count_Object_Type(t);
        if (!Var_In_Frame(d, f, p)) {
            TVars_MBus m;
            m.FrameNum = uint8_t(f);
            m.Pos_Frame = uint8_t(p);
            m.Dimension = uint8_t(Child_Int(v, T::Dimension, 1));
            m.MoreVars = uint8_t(Child_Int(v, T::UsedInMoreVars, 0));
            m.ObjType = uint8_t(t);
            m.PostOpe = uint8_t(Child_Int(v, T::PostOperation, 0));
            m.Pos_Array = item.Pos;
            const int32_t len = Child_Int(v, T::LengthWriteFrame, 0);
            if (len > 0) {
                const QString tfile = tname + QStringLiteral(" (List_Variables)");
                if (len > Write_Frame_Room)
                    throw Build_Error(tfile, var_no, QStringLiteral("the write frame length %1 exceeds %2 bytes")
                                                         .arg(len).arg(Write_Frame_Room));
                const std::vector<uint8_t> bytes = Frame_Bytes(v, Write_Frame_Room, tfile, var_no, "write frame");
                TVars_W_MBus w;
                w.FrameNum = m.FrameNum;
                w.Pos_Frame = m.Pos_Frame;
                w.ObjType = m.ObjType;
                w.PostOpe = m.PostOpe;
                w.Dimension = m.Dimension;
                w.Pos_Array = m.Pos_Array;
                w.LenFrame = uint8_t(len);
                std::copy(bytes.begin(), bytes.end(), w.Frame);
                const int count = Get_Object_Count(t);
                w.ObjInstance = count < 1 ? 0 : uint32_t(count - 1);
                d.List_Vars_W_MBus.push_back(w);
            }
            d.List_Vars_MBus.push_back(m);
        }
        Obj_List_SL.push_back(Make_Object(v, f, p, t, item, parts, Row));
    }

    const int i = Find_Device_Reqs(tname);
    if (i >= 0) {
        d.NoBank_ID_Req = i;
    } else {
        d.NoBank_ID_Req = int(Req_List_SL.size());
        TDevice_Reqs reqs;
        reqs.Nome_File_Xml = tname;
        const QString tfile = tname + QStringLiteral(" (List_Requests)");
        int req_no = 0;
        if (const TXml_Node *list = tpl->Child(QLatin1String(T::List_Requests)))
            for (const TXml_Node &r : list->Children) {
                ++req_no;
                TReqs_MBus q;
                q.Step = uint8_t(Child_Int(r, T::Step, 1));
                q.FrameNum = uint8_t(Child_Int(r, T::FrameNumber, 0));
                const int32_t len = Child_Int(r, T::FrameLength, 0);
                if (len > Request_Frame_Room)
                    throw Build_Error(tfile, req_no, QStringLiteral("the request frame length %1 exceeds %2 bytes")
                                                         .arg(len).arg(Request_Frame_Room));
                q.LenFrame = uint8_t(len);
                const std::vector<uint8_t> bytes = Frame_Bytes(r, Request_Frame_Room, tfile, req_no, "request frame");
                std::copy(bytes.begin(), bytes.end(), q.Frame);
                q.ByteToChange = uint8_t(Child_Int(r, T::ByteToChange, 0));
                q.Reply = uint8_t(Child_Int(r, T::Reply, 0));
                q.NextStep = uint8_t(Child_Int(r, T::NextStep, 0));
                q.VarForFrame = uint8_t(Child_Int(r, T::VariablesForFrame, 0));
                reqs.List_Reqs_MBus.push_back(q);
            }
        if (reqs.List_Reqs_MBus.size() > 255)
            throw Build_Error(tfile, 256, QStringLiteral("more than 255 request steps (limit 255)"));
        Req_List_SL.push_back(std::move(reqs));
    }
    if (d.List_Vars_MBus.size() > 0xFFFF || d.List_Vars_W_MBus.size() > 0xFFFF)
        throw Build_Error(list_file, Row, QStringLiteral("more than 65535 variables in one device"));
    Dev_List_SL.push_back(std::move(d));
}

void Read_Devices_SL()
{
    Reset_Object_Counters();
    uint32_t exchange = 0;

    TVar_BACnet reset;
    reset.Units = 95;
    reset.Dimension = 1;
    reset.Option = 3;
    reset.NoBank_ObjType = 5; // BINARY VALUE
    reset.ObjectName = QStringLiteral("Device_%1_MVK_Reset_Converter").arg(Gen_Par_SL.Dev_Instance);
    reset.Description = QStringLiteral("MVK_Reset_Converter");
    Count_Object_Type(5);
    Obj_List_SL.push_back(reset);

    if (const std::optional<TXml_Node> root = Load_Project_Xml(Build_Files.File_MBus_Custom_SL))
        if (const TXml_Node *list = root->Child(QLatin1String(D::List_Devices))) {
            int row = 0;
            TTemplate_Cache templates;
            for (const TXml_Node &dev : list->Children)
                Read_Device(dev, ++row, exchange, templates);
        }

    BDT_SL.fill(TBDT_Entry());
    if (const std::optional<TXml_Node> bdt = Load_Project_Xml(Build_Files.File_BDT)) {
        const QString file = Build_File_Name(Build_Files.File_BDT);
        for (size_t i = 0; i < bdt->Children.size() && i < BDT_SL.size(); ++i)
            Read_BDT_Entry(TRow_Reader(bdt->Children[i], file, int(i) + 1), BDT_SL[i]);
    }
}

static bool Is_SL_Counted(int Type)
{
    return std::find(SL_Obj_Types.begin(), SL_Obj_Types.end(), Type) != SL_Obj_Types.end();
}

void Assign_Addresses_SL()
{
    uint32_t a = 0, b = 0, c = 0;
    for (const TNodo_Bank &d : Dev_List_SL) {
        a += uint32_t(d.List_Vars_MBus.size());
        b += uint32_t(d.List_Vars_W_MBus.size());
    }
    std::vector<uint32_t> req_start;
    for (const TDevice_Reqs &r : Req_List_SL) {
        req_start.push_back(c);
        c += uint32_t(r.List_Reqs_MBus.size());
    }
    const uint32_t n = uint32_t(Dev_List_SL.size());
    const uint32_t vars = SL_Devices_Addr + 34 * n;
    const uint32_t wvars = vars + 10 * a;
    const uint32_t reqs = wvars + 24 * b;
    Gen_Par_SL.Dev_Table_Addr = SL_Devices_Addr;
    uint32_t va = 0, wa = 0;
    for (TNodo_Bank &d : Dev_List_SL) {
        d.Num_Vars = uint16_t(d.List_Vars_MBus.size());
        d.Add_Vars = vars + 10 * va;
        va += d.Num_Vars;
        d.Num_W_Vars = uint16_t(d.List_Vars_W_MBus.size());
        d.Add_W_Vars = wvars + 24 * wa;
        wa += d.Num_W_Vars;
        d.Num_Reqs = uint8_t(Req_List_SL[size_t(d.NoBank_ID_Req)].List_Reqs_MBus.size());
        d.Add_Reqs = reqs + 33 * req_start[size_t(d.NoBank_ID_Req)];
    }
    Gen_Par_SL.Obj_Table_Addr = reqs + 33 * c;
    // The table that follows holds only the objects of the counted types, so
    // the broadcast distribution table starts after those.
    uint32_t written = 0;
    for (const TVar_BACnet &o : Obj_List_SL)
        written += Is_SL_Counted(o.NoBank_ObjType);
    Gen_Par_SL.BDT_Addr = Gen_Par_SL.Obj_Table_Addr + 24 * written;
    for (size_t i = 0; i < Obj_List_SL.size(); ++i) {
        Obj_List_SL[i].PointerObjName = 1024 + 128 * uint32_t(i);
        Obj_List_SL[i].PointerDesc = 1088 + 128 * uint32_t(i);
    }
}

void Count_Objects_SL()
{
    Gen_Par_SL.Obj_Count.fill(0);
    for (const TVar_BACnet &o : Obj_List_SL)
        for (size_t t = 0; t < SL_Obj_Types.size(); ++t)
            if (SL_Obj_Types[t] == o.NoBank_ObjType)
                ++Gen_Par_SL.Obj_Count[t];
    Gen_Par_SL.Num_Devices = uint32_t(Dev_List_SL.size());
}

int32_t Write_Devices_SL(int32_t Pos, TBankBuffer &Buf)
{
    // Each part names the row it comes from, so an image that would not fit
    // says where it grew too large.
    const QString list_file = Build_File_Name(Build_Files.File_MBus_Custom_SL);
    TBinWriter w(Buf, Pos, QStringLiteral("M-Bus device tables"));
    for (const TNodo_Bank &d : Dev_List_SL) {
        w.SetRow(list_file, d.Row);
        w.U16(d.Dev_Type);
        w.U8(d.ID_Type);
        w.U32(d.ID_MBus);
        w.U16(d.Num_Vars);
        w.U32(d.Add_Vars);
        w.U16(d.Num_W_Vars);
        w.U32(d.Add_W_Vars);
        w.U8(d.Num_Reqs);
        w.U32(d.Add_Reqs);
        w.U8(d.Node_State);
        w.U32(d.Add_NS);
        w.U8(d.Ide_Number);
        w.U32(d.Add_IN);
    }
    for (const TNodo_Bank &d : Dev_List_SL) {
        w.SetRow(list_file, d.Row);
        for (const TVars_MBus &v : d.List_Vars_MBus) {
            w.U8(v.FrameNum);
            w.U8(v.Pos_Frame);
            w.U8(v.Dimension);
            w.U8(v.MoreVars);
            w.U32(v.Pos_Array);
            w.U8(v.ObjType);
            w.U8(v.PostOpe);
        }
    }
    for (const TNodo_Bank &d : Dev_List_SL) {
        w.SetRow(list_file, d.Row);
        for (const TVars_W_MBus &v : d.List_Vars_W_MBus) {
            w.U8(v.FrameNum);
            w.U8(v.Pos_Frame);
            w.U8(v.LenFrame);
            w.U8(v.ObjType);
            w.Bytes(v.Frame, Write_Frame_Room);
            w.U32(v.ObjInstance);
            w.U32(v.Pos_Array);
            w.U8(v.PostOpe);
            w.U8(v.Dimension);
        }
    }
    for (const TDevice_Reqs &r : Req_List_SL) {
        int req_no = 0;
        for (const TReqs_MBus &q : r.List_Reqs_MBus) {
            w.SetRow(r.Nome_File_Xml + QStringLiteral(" (List_Requests)"), ++req_no);
            w.U8(q.Step);
            w.U8(q.FrameNum);
            w.U8(q.LenFrame);
            w.Bytes(q.Frame, Request_Frame_Room);
            w.U8(q.ByteToChange);
            w.U8(q.Reply);
            w.U8(q.NextStep);
            w.U8(q.VarForFrame);
        }
    }
    if (Build_Converter_Type == 1001) {
        for (int type : SL_Obj_Types)
            for (const TVar_BACnet &o : Obj_List_SL) {
                if (o.NoBank_ObjType != type)
                    continue;
                w.SetRow(list_file, o.Row);
                w.U8(o.FrameNum);
                w.U8(o.Pos_Frame);
                w.Zeros(2);
                w.U32(o.Pos_Array);
                w.U16(o.Units);
                w.U8(o.Dimension);
                w.U8(o.Option);
                w.U32(o.PointerObjName);
                w.U32(o.PointerDesc);
                w.Zeros(4);
            }
        const QString bdt_file = Build_File_Name(Build_Files.File_BDT);
        for (size_t i = 0; i < BDT_SL.size(); ++i) {
            w.SetRow(bdt_file, int(i) + 1);
            Write_BDT_Entry(w, BDT_SL[i]);
        }
    }
    return w.Pos();
}

int32_t Write_Object_Names_SL(int32_t Pos, TBankBuffer &Buf)
{
    const QString list_file = Build_File_Name(Build_Files.File_MBus_Custom_SL);
    TBinWriter w(Buf, Pos, QStringLiteral("BACnet object names"));
    for (const TVar_BACnet &o : Obj_List_SL) {
        w.SetRow(list_file, o.Row);
        w.Text_Field(o.ObjectName, 64);
        w.Text_Field(o.Description, 64);
    }
    return w.Pos();
}

void Build_Bin_SL()
{
    Dev_List_SL.clear();
    Obj_List_SL.clear();
    Req_List_SL.clear();
    Default_Par_SL();
    switch (Build_Converter_Type) {
    case 1002: Read_Gen_Par_SL_PROFINET(); break;
    case 1003: Read_Gen_Par_SL_ModbusTCPS(); break;
    default: Read_Gen_Par_SL(); break;
    }
    Read_Devices_SL();
    Assign_Addresses_SL();
    Count_Objects_SL();
    Bank_Buf_SL.Len = Write_Par_SL(0, Bank_Buf_SL);
    Bank_Buf_SL.Len = Write_Devices_SL(Bank_Buf_SL.Len, Bank_Buf_SL);
    Name_Buf_SL.Len = Write_Object_Names_SL(0, Name_Buf_SL);
}
