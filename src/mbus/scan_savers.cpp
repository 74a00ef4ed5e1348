// The savers: the scan's slaves as the project's "M_Bus.xml" (the network
// file the editor reads), with the Modbus registers or BACnet units of the
// target converter, and the end-of-scan reports.

#include "mbus/scan_decode.h"

#include "core/project_schema.h"
#include "mbus/network_model.h"
#include "mbus/schema_xml_p.h"
#include "platform/os/xmldoc.h"

namespace {

QString N(int64_t V)
{
    return QString::number(V);
}

namespace SN = Schema::MBus_Node;
namespace SV = Schema::MBus_Var;
namespace MG = Schema::MBus_Group;

const TFile_Schema &Network_File() { return *File_Schema(TProjectFileRole::MBus); }
QLatin1String Node_Row() { return QLatin1String(Network_File().Only_Rows().Row); }
QLatin1String Variable_Row() { return QLatin1String(Network_File().Only_Rows().Children.front().Row); }

void Put_Named(IXMLNode &E, const char *Name, const QString &Value)
{
    E.SetAttribute(QLatin1String(Name), Value);
}

// A line of the result tree is enabled when checked; no line counts as checked.
bool Line_Checked(const TSaveConfXML &In, const TVirtualNode *Node)
{
    return !Node || !In.Line_Checked || In.Line_Checked(Node);
}

bool Code_Has_ID(int Code)
{
    return Code == 2 || Code == 4 || Code == 5 || Code == 7 || Code == 8 || Code == 10;
}

bool Code_Grouped(int Code)
{
    return Code == 4 || Code == 7;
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

struct TSaver
{
    const TSaveConfXML &In;
    bool Check_BCD;
    bool Wireless;
    TXMLDocument Doc;
    IXMLNode Root, Group;
    int64_t R = 0;

    TSaver(const TSaveConfXML &DataIn, bool BCD, bool W) : In(DataIn), Check_BCD(BCD), Wireless(W)
    {
        Doc.SetActive(true);
        if (In.Append == 1) {
            Doc.LoadFromFile(In.File_Name);
            Root = Doc.DocumentElement();
            if (!Root)
                throw EXMLDocError(QStringLiteral("XML file \"%1\": no element to add the nodes to").arg(In.File_Name));
        } else {
            Root = Doc.AddChild(QLatin1String(Network_File().Root));
        }
        R = In.Mod_Start;
    }

    IXMLNode Add_Node(int I)
    {
        if (In.StartModnode == 1)
            R = I >= 0 && size_t(I) < In.SMN_Array.size() ? In.SMN_Array[size_t(I)] : 1;
        IXMLNode Parent = Root;
        if (Code_Grouped(In.XML_Code_Dev)) {
            if (Group.IsNull()) {
                Group = Root.AddChild(QStringLiteral("Group"));
                Put(Group, MG::Baudrate, N(In.Index_Baud));
                Put(Group, MG::Parity, N(In.Index_Par));
            }
            Parent = Group;
        }
        return Parent.AddChild(Node_Row());
    }

    // The node options after the identity: BACnet defaults for code 12,
    // node-state and identification registers for the codes that have them.
    void Node_Options(IXMLNode &E)
    {
        const int Code = In.XML_Code_Dev;
        if (Code == 12) {
            if (!Wireless)
                Put(E, SN::MBus_Type, "1");
            for (const TSchema_Attr *A : {&SN::Node_State, &SN::Ident_Num, &SN::BCDtoINT_IN, &SN::Swap_IN,
                                          &SN::Var_List_Type, &SN::NS_VarType, &SN::IN_VarType})
                Put(E, *A, "0");
            return;
        }
        if ((Code == 13 || Code == 14) && !Wireless)
            Put(E, SN::MBus_Type, "1");
        if (In.StartModnode == 1 && Code_Node_Registers(Code)) {
            if (In.En_NodeState) {
                Put(E, SN::Node_State, N(R));
                R += Wireless ? 2 : 1;
            } else {
                Put(E, SN::Node_State, "0");
            }
            if (In.En_IdeNum) {
                Put(E, SN::Ident_Num, N(R));
                R += Wireless ? 1 : 2;
            } else {
                Put(E, SN::Ident_Num, "0");
            }
        }
    }

    void Add_Variable(IXMLNode &Node, const TVariable_MBus &V, int J, bool Enabled)
    {
        IXMLNode X = Node.AddChild(Variable_Row());
        Put(X, SV::Enable, Enabled ? "1" : "0");
        Put(X, SV::Position, N(J + 1));
        Put(X, SV::Desc, QStringLiteral("%1 (U%2S%3T%4)").arg(V.Desc_Type_Data).arg(V.device).arg(V.storage_number).arg(V.tarif));
        Put(X, SV::Type, N(V.type_data));
        Put(X, SV::VIF_ASCII, V.type_data == 21 ? V.VIF_ASCII : QString());
        Put(X, SV::Fun_Field, V.function_fild == 1 ? QStringLiteral("2") : V.function_fild == 2 ? QStringLiteral("1")
                                                                                               : N(V.function_fild));
        Put(X, SV::Length, "0");
        const int Code = In.XML_Code_Dev;
        if (Code != 12)
            Put(X, SV::ModReg, N(R));
        int Dim = 255, Registers = 0;
        Dim_Of(V, Dim, Registers);
        Put(X, SV::Dim, N(Dim));
        if (V.dimension == 13)
            Put(X, SV::Length, N(V.nbyte));
        if (!(In.StartModnode == 1 && !Enabled))
            R += Registers;
        Put(X, SV::Unit, N(V.device));
        Put(X, SV::StoNumber, N(V.storage_number));
        Put(X, SV::Tariff, N(V.tarif));
        Put(X, SV::VIFE, N(V.Type_Data_Vife));
        if (Code == 12) {
            Put(X, SV::BACnet_EngUnits, N(Found_BACnet_EngUnits(V.type_data, V.Type_Data_Vife)));
            Put(X, SV::BACnet_DataType, "0");
            Put(X, SV::Post_Operation, "0");
        } else {
            Put(X, SV::ModScale, "0");
        }
        Put(X, SV::BCDtoINT, V.Is_BCD && Check_BCD ? "1" : "0");
        Put(X, SV::SWAP, "0");
    }

    void Save()
    {
        Doc.SaveToFile(In.File_Name);
        Doc.SetActive(false);
    }
};

} // namespace

bool TMBusScanDecode::Save_XML_Conf_Wired(const TSaveConfXML &DataIn, bool Check_BCD)
{
    std::lock_guard Guard(Wired_Slave_List.Lock);
    if (Wired_Slave_List.Count() == 0)
        return false;
    TSaver S(DataIn, Check_BCD, false);
    const int Code = DataIn.XML_Code_Dev;
    for (int I = 0; I < Wired_Slave_List.Count(); ++I) {
        const TSlave_MBus &M = *Wired_Slave_List[I];
        IXMLNode E = S.Add_Node(I);
        // The readers take "Enable_Node"; "Node_Enable" stays for files
        // that knew only it. Without the first, an unticked meter came back
        // enabled.
        const char *Enable = Line_Checked(DataIn, M.Node) ? "1" : "0";
        Put(E, SN::Enable_Node, Enable);
        Put(E, SN::Node_Enable, Enable);
        if (Code_Has_ID(Code))
            Put(E, SN::ID, N(M.Primary_Addresss));
        if (Code_Grouped(Code))
            Put(E, SN::Secondary_address, M.Secondary_Addresss);
        Put(E, SN::ID_Primary, N(M.Primary_Addresss));
        Put(E, SN::ID_Secondary, M.Secondary_Addresss);
        Put(E, SN::Node_ID_Type, N(DataIn.Node_ID_Type));
        Put(E, SN::Descrizione, M.descManufacture);
        Put(E, SN::Send_SND_NKE, DataIn.SND_NKE == 1 ? "1" : "0");
        Put(E, SN::Reset_App, DataIn.Reset_App == 1 ? "1" : "0");
        Put(E, SN::Cut_After, N(DataIn.Cut_After));
        S.Node_Options(E);
        for (int J = 0; J < M.List_Var.Count(); ++J) {
            const TVariable_MBus &V = *M.List_Var[J];
            S.Add_Variable(E, V, J, Line_Checked(DataIn, V.Node));
        }
    }
    S.Save();
    return true;
}

bool TMBusScanDecode::Save_XML_Conf_Wireless(const TSaveConfXML &DataIn, bool Check_BCD)
{
    std::lock_guard Guard(Wireless_Slave_List.Lock);
    if (Wireless_Slave_List.Count() == 0)
        return false;
    TSaver S(DataIn, Check_BCD, true);
    const int Code = DataIn.XML_Code_Dev;
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        const TSlave_wMBus &M = *Wireless_Slave_List[I];
        IXMLNode E = S.Add_Node(I);
        Put(E, SN::Enable_Node, M.Enable ? "1" : "0");
        Put(E, SN::Node_Enable, M.Enable ? "1" : "0");
        if (Code_Has_ID(Code))
            Put(E, SN::ID, "1");
        if (Code_Grouped(Code))
            Put(E, SN::Secondary_address, "1");
        Put(E, SN::ID_Primary, "1");
        Put(E, SN::ID_Secondary, "1");
        Put(E, SN::Node_ID_Type, "0");
        Put(E, SN::Descrizione, M.ALA_Manu_str);
        Put(E, SN::Send_SND_NKE, "0");
        Put(E, SN::Reset_App, "0");
        Put(E, SN::Cut_After, "3");
        S.Node_Options(E);
        Put(E, SN::MBus_Type, "0");
        Put(E, SN::wMBus_ManID, N(M.ALA_Manufacturer));
        Put(E, SN::wMBus_Add, N(M.ALA_Address));
        Put(E, SN::wMBus_Ver, N(M.ALA_Version));
        Put(E, SN::wMBus_DevType, N(M.ALA_DeviceType));
        Put(E, SN::wMBus_En_Key, M.Enable_Key ? "1" : "0");
        for (int K = 0; K < 16; ++K)
            Put(E, *SN::wMBus_Key[K], N(M.Key[size_t(K)]));
        for (int J = 0; J < M.List_Var.Count(); ++J) {
            const TVariable_MBus &V = *M.List_Var[J];
            if (V.Real_Wireless_Var)
                S.Add_Variable(E, V, J, V.Enable);
        }
    }
    S.Save();
    return true;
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
