// The savers: the scan's slaves as the project's "M_Bus.xml" (the network
// file the editor reads), with the Modbus registers or BACnet units of the
// target converter, and the end-of-scan reports.

#include "mbus/scan_savers.h"

#include "core/int_reading.h"
#include "mbus/network_file.h"
#include "mbus/scan_decode.h"
#include "platform/os/xmldoc.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

QString N(int64_t V)
{
    return QString::number(V);
}

void Put_Named(IXMLNode &E, const char *Name, const QString &Value)
{
    E.SetAttribute(QLatin1String(Name), Value);
}

// A line of the result tree is enabled when checked; no line counts as checked.
bool Line_Checked(const TSaveConfXML &In, const TVirtualNode *Node)
{
    return !Node || !In.Line_Checked || In.Line_Checked(Node);
}

bool Code_Node_Registers(int Code)
{
    return Code == 0 || Code == 1 || Code == 9 || Code == 13 || Code == 14;
}

// "Dim" and the registers a record takes, by its data-field code.
void Dim_Of(const TVariable_MBus &V, int &Dim, int &Registers)
{
    switch (V.dimension) {
    case 1: case 9: Dim = 0; Registers = 1; break;
    case 2: case 10: Dim = 1; Registers = 1; break;
    case 3: case 11: Dim = 4; Registers = 2; break;
    case 4: case 12: Dim = 2; Registers = 2; break;
    case 5: Dim = 6; Registers = 2; break;
    case 6: case 14: Dim = 5; Registers = 3; break;
    case 7: Dim = 3; Registers = 4; break;
    case 13: Dim = 7; Registers = (std::max(V.nbyte, 0) + 1) / 2; break;
    default: Dim = 255; Registers = 0; break;
    }
}

// The nodes of one save and the register counter they share.
struct TBuilder
{
    const TSaveConfXML &In;
    bool Check_BCD;
    bool Wireless;
    int64_t R = 0;
    std::vector<TNodo> Nodes;

    TBuilder(const TSaveConfXML &DataIn, bool BCD, bool W) : In(DataIn), Check_BCD(BCD), Wireless(W)
    {
        R = In.Mod_Start;
    }

    TNodo &Add_Node(int I)
    {
        if (In.StartModnode == 1)
            R = I >= 0 && size_t(I) < In.SMN_Array.size() ? In.SMN_Array[size_t(I)] : 1;
        TNodo &Node = Nodes.emplace_back();
        Node.MBus_Type = Wireless ? 0 : 1;
        return Node;
    }

    // Node state and identification number: register numbers for the codes
    // that give nodes their own start register, else off.
    void Node_Options(TNodo &E)
    {
        const int Code = In.XML_Code_Dev;
        if (Code == 12 || In.StartModnode != 1 || !Code_Node_Registers(Code))
            return;
        if (In.En_NodeState) {
            E.Node_State = int32_t(R);
            R += Wireless ? 2 : 1;
        }
        if (In.En_IdeNum) {
            E.Ident_Num = int32_t(R);
            R += Wireless ? 1 : 2;
        }
    }

    void Add_Variable(TNodo &Node, const TVariable_MBus &V, int J, bool Enabled)
    {
        TVariabile &X = Node.Var_List.emplace_back();
        X.Enable = Enabled;
        X.Position = uint8_t(J + 1);
        X.Description = QStringLiteral("%1 (U%2S%3T%4)").arg(V.Desc_Type_Data).arg(V.device).arg(V.storage_number).arg(V.tarif);
        X.Type_Of_Data = V.type_data;
        X.VIF_ASCII = V.type_data == 21 ? V.VIF_ASCII : QString();
        X.Function_Field = V.function_fild == 1 ? 2 : V.function_fild == 2 ? 1 : V.function_fild;
        if (In.XML_Code_Dev != 12)
            X.ModReg = int32_t(R);
        int Dim = 255, Registers = 0;
        Dim_Of(V, Dim, Registers);
        X.Dimension = Dim;
        X.Length = V.dimension == 13 ? V.nbyte : 0;
        if (!(In.StartModnode == 1 && !Enabled))
            R += Registers;
        X.Unita = V.device;
        X.Storage_Number = V.storage_number >= 0 && V.storage_number <= 0xFFFFFFFFLL ? uint32_t(V.storage_number) : 0;
        X.Tariff = V.tarif;
        X.VIFE = uint8_t(V.Type_Data_Vife);
        X.BACnet_EngUnit = uint16_t(Found_BACnet_EngUnits(X.Type_Of_Data, X.VIFE));
        X.BCDtoINT = V.Is_BCD && Check_BCD;
    }
};

std::vector<TNodo> Wired_Nodes(const TSaveConfXML &In, bool Check_BCD)
{
    TBuilder S(In, Check_BCD, false);
    for (int I = 0; I < Wired_Slave_List.Count(); ++I) {
        const TSlave_MBus &M = *Wired_Slave_List[I];
        TNodo &E = S.Add_Node(I);
        E.Node_ID_Primary = M.Primary_Addresss;
        // The identification number's digits read as the editor reads them.
        int32_t Secondary = 1;
        E.Node_ID_Secondary = Read_Int(M.Secondary_Addresss, TInt_Reading::Val, Secondary) ? Secondary : 1;
        E.Node_ID_Type = uint8_t(In.Node_ID_Type);
        E.Description = M.descManufacture;
        E.Send_SNK = In.SND_NKE == 1 ? 1 : 0;
        E.Reset_App = In.Reset_App == 1 ? 1 : 0;
        // The file holds frames minus one, as the editor and the image
        // builders read it; a limit the form would refuse never wraps.
        E.Cut_After = uint8_t(std::clamp(In.Cut_After, 1, 250) - 1);
        S.Node_Options(E);
        // A meter is off only when all its records are unticked: one
        // unticked record leaves the meter's line mixed, and the meter
        // must still deliver the records the user kept.
        bool Any = false;
        for (int J = 0; J < M.List_Var.Count(); ++J) {
            const TVariable_MBus &V = *M.List_Var[J];
            const bool On = Line_Checked(In, V.Node);
            Any = Any || On;
            S.Add_Variable(E, V, J, On);
        }
        E.Enable = M.List_Var.Count() > 0 ? Any : Line_Checked(In, M.Node);
    }
    return std::move(S.Nodes);
}

std::vector<TNodo> Wireless_Nodes(const TSaveConfXML &In, bool Check_BCD)
{
    TBuilder S(In, Check_BCD, true);
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        const TSlave_wMBus &M = *Wireless_Slave_List[I];
        TNodo &E = S.Add_Node(I);
        E.Description = M.ALA_Manu_str;
        E.Cut_After = 3;
        S.Node_Options(E);
        E.wMBus_ManID = N(M.ALA_Manufacturer);
        E.wMBus_Add = N(M.ALA_Address);
        E.wMBus_Ver = N(M.ALA_Version);
        E.wMBus_DevType = N(M.ALA_DeviceType);
        E.wMBus_En_Key = M.Enable_Key ? 1 : 0;
        for (int K = 0; K < 16; ++K)
            E.wMBus_Key[size_t(K)] = N(M.Key[size_t(K)]);
        bool Real = false, Any = false;
        for (int J = 0; J < M.List_Var.Count(); ++J) {
            const TVariable_MBus &V = *M.List_Var[J];
            if (!V.Real_Wireless_Var)
                continue;
            Real = true;
            Any = Any || V.Enable;
            S.Add_Variable(E, V, J, V.Enable);
        }
        E.Enable = M.Enable && (!Real || Any);
    }
    return std::move(S.Nodes);
}

int64_t Number_Of(const QString &Text)
{
    int64_t V = 0;
    return Read_Int64(Text, TInt_Reading::Val, V) ? V : INT64_MIN;
}

// Two nodes the editor would take for one meter.
bool Same_Meter(const TNodo &A, const TNodo &B, int Type)
{
    const bool Wired_A = Type != 21 || A.MBus_Type != 0;
    const bool Wired_B = Type != 21 || B.MBus_Type != 0;
    if (Wired_A != Wired_B)
        return false;
    if (Wired_A) {
        auto Id = [](const TNodo &N) { return N.Node_ID_Type != 0 ? N.Node_ID_Secondary : N.Node_ID_Primary; };
        return Id(A) == Id(B);
    }
    return MBus_Wireless_Address_Value(A.wMBus_Add) == MBus_Wireless_Address_Value(B.wMBus_Add) &&
           Number_Of(A.wMBus_ManID) == Number_Of(B.wMBus_ManID) && Number_Of(A.wMBus_Ver) == Number_Of(B.wMBus_Ver) &&
           Number_Of(A.wMBus_DevType) == Number_Of(B.wMBus_DevType);
}

bool Held(const std::vector<TNodo> &Old, const TNodo &N, int Type)
{
    return std::any_of(Old.begin(), Old.end(), [&](const TNodo &O) { return Same_Meter(O, N, Type); });
}

// The nodes of the file an append adds to; a file that cannot be read in
// full is never replaced by what could be read of it.
std::vector<TNodo> Appended_To(const TSaveConfXML &In, int Type)
{
    std::vector<TNodo> Old;
    const TMBus_Load Load = Load_MBus_Network(In.File_Name, Type, Old);
    if (!Load.Complete())
        throw EXMLDocError(Load.Error);
    return Old;
}

bool Save(const TSaveConfXML &In, bool Check_BCD, bool Wireless)
{
    std::vector<TNodo> Scanned = Scan_Network(In, Check_BCD, Wireless);
    if (Scanned.empty())
        return false;
    const int Type = Scan_Network_Type(In, Wireless);
    std::vector<TNodo> Nodes;
    if (In.Append == 1)
        Nodes = Appended_To(In, Type);
    const std::vector<TNodo> Old = In.Skip_Duplicates ? Nodes : std::vector<TNodo>();
    for (TNodo &Node : Scanned)
        if (!Held(Old, Node, Type))
            Nodes.push_back(std::move(Node));
    Save_MBus_Network(In.File_Name, Nodes, Type);
    return true;
}

} // namespace

int Scan_Network_Type(const TSaveConfXML &DataIn, bool Wireless)
{
    return Wireless || DataIn.XML_Code_Dev == 12 ? 21 : 1;
}

std::vector<TNodo> Scan_Network(const TSaveConfXML &DataIn, bool Check_BCD, bool Wireless)
{
    if (Wireless) {
        std::lock_guard Guard(Wireless_Slave_List.Lock);
        return Wireless_Nodes(DataIn, Check_BCD);
    }
    std::lock_guard Guard(Wired_Slave_List.Lock);
    return Wired_Nodes(DataIn, Check_BCD);
}

bool Save_XML_Conf_Wired(const TSaveConfXML &DataIn, bool Check_BCD)
{
    return Save(DataIn, Check_BCD, false);
}

bool Save_XML_Conf_Wireless(const TSaveConfXML &DataIn, bool Check_BCD)
{
    return Save(DataIn, Check_BCD, true);
}

QStringList Scan_Duplicates(const TSaveConfXML &DataIn, bool Wireless)
{
    const int Type = Scan_Network_Type(DataIn, Wireless);
    std::vector<TNodo> Old;
    if (!Load_MBus_Network(DataIn.File_Name, Type, Old).Complete())
        return {};
    QStringList Texts;
    for (const TNodo &N : Scan_Network(DataIn, false, Wireless)) {
        if (!Held(Old, N, Type))
            continue;
        if (Wireless)
            Texts << QStringLiteral("wM-Bus Node - Address %1 - %2").arg(MBus_Wireless_Address_Hex(N.wMBus_Add), N.Description);
        else
            Texts << MBus_Node_Tree_Text(N, Type);
    }
    return Texts;
}

// ---- end-of-scan reports ------------------------------------------------------

namespace {

void Report_Variable(IXMLNode &Node, const TVariable_MBus &V)
{
    IXMLNode X = Node.AddChild(QStringLiteral("Variable"));
    const QString UST = QStringLiteral("(U%1S%2T%3)").arg(V.device).arg(V.storage_number).arg(V.tarif);
    Put_Named(X, "Value", V.ValueStr);
    Put_Named(X, "Type", V.Desc_Type_Data);
    Put_Named(X, "UST", UST);
    auto Child = [&](const char *Name, const QString &Text) { X.AddChild(QLatin1String(Name)).SetText(Text); };
    Child("Storage_Number", N(V.storage_number));
    Child("Tariff", N(V.tarif));
    Child("Unit", N(V.device));
    Child("Data_Field", V.DataFieldStr);
    Child("Function_Field", V.FunctionFieldStr);
    Child("Type", V.Desc_Type_Data);
    Child("Value", V.ValueStr);
    Child("DIF", V.DIF);
    Child("VIF", QStringLiteral("$%1").arg(V.VIF, 2, 16, QLatin1Char('0')).toUpper());
    Child("DIFE", V.DIFE);
    Child("VIFE", V.VIFE);
    Child("DATA", QStringLiteral("$") + V.totdati);
}

} // namespace

void TMBusScanDecode::Save_XML_File_DLL()
{
    TXMLDocument Doc;
    Doc.SetActive(true);
    IXMLNode Root = Doc.AddChild(QStringLiteral("SCAN_M-Bus_Wired"));
    std::lock_guard Guard(Wired_Slave_List.Lock);
    for (int I = 0; I < Wired_Slave_List.Count(); ++I) {
        const TSlave_MBus &M = *Wired_Slave_List[I];
        IXMLNode E = Root.AddChild(QStringLiteral("Node"));
        Put_Named(E, "Primary_Address", N(M.Primary_Addresss));
        Put_Named(E, "Secondary_Address", M.Secondary_Addresss);
        Put_Named(E, "Manufacturer", QStringLiteral("%1 (%2)").arg(M.descManufacture).arg(M.Manufacture));
        Put_Named(E, "Version", N(M.Version));
        Put_Named(E, "Type", N(M.Medium));
        for (int J = 0; J < M.List_Var.Count(); ++J)
            Report_Variable(E, *M.List_Var[J]);
    }
    Doc.SaveToFile(SaveXMLFile);
}

void TMBusScanDecode::Save_Wireless_XML_File_DLL()
{
    TXMLDocument Doc;
    Doc.SetActive(true);
    IXMLNode Root = Doc.AddChild(QStringLiteral("SCAN_M-Bus_Wireless"));
    std::lock_guard Guard(Wireless_Slave_List.Lock);
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        const TSlave_wMBus &M = *Wireless_Slave_List[I];
        IXMLNode E = Root.AddChild(QStringLiteral("Node"));
        Put_Named(E, "Manufacturer", M.ALA_Manu_str);
        Put_Named(E, "Address", QStringLiteral("%1").arg(uint32_t(M.ALA_Address), 8, 16, QLatin1Char('0')).toUpper());
        Put_Named(E, "Version", N(M.ALA_Version));
        Put_Named(E, "Device_Type", N(M.ALA_DeviceType));
        Put_Named(E, "Cripted", M.Cripted ? "True" : "False");
        for (int J = 0; J < M.List_Var.Count(); ++J)
            Report_Variable(E, *M.List_Var[J]);
    }
    Doc.SaveToFile(SaveXMLFile);
}
