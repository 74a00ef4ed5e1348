#include "core/project_schema.h"

#include "core/models.h"
#include "platform/rtl/sysutils.h"

const TSchema_Attr *TSchema_Rows::Find(const QString &Name) const
{
    for (const TSchema_Attr *A : Attrs)
        if (Name == QLatin1String(A->Name))
            return A;
    return nullptr;
}

const TSchema_Rows *TFile_Schema::Rows(const char *List) const
{
    for (const TSchema_Rows &L : Lists)
        if ((!List && !L.List) || (List && L.List && qstrcmp(List, L.List) == 0))
            return &L;
    return nullptr;
}

bool Flag_Ticked(const QString &Text)
{
    return UpperCase(Trim(Text)) == QLatin1String("Y");
}

int J1939_T_Type_Trigger(const QString &Text)
{
    const QString T = UpperCase(Text);
    return T == QLatin1String("ON DATA CHANGE") ? 1 : T == QLatin1String("ON TIMER") ? 2 : 0;
}

QString KNX_Priority_Text(const QString &Text)
{
    // Without regard to case, as the converter's own reading upper-cases it.
    for (const char *P : {"System", "Urgent", "Normal", "Low"})
        if (Text.compare(QLatin1String(P), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(P);
    return QStringLiteral("Normal");
}

namespace {

using Role = TProjectFileRole;
using V = TVersion_Comment;

std::vector<TFile_Schema> Build_Schema()
{
    namespace O = Schema::BACnet_Objects;
    namespace M = Schema::Modbus;
    namespace B = Schema::BDT;
    namespace S = Schema::SNMP_Manager;
    namespace T = Schema::SNMP_Trap;
    namespace K = Schema::KNX;
    namespace D = Schema::DMX;
    namespace C = Schema::CAN_Frames;
    namespace I = Schema::CAN_Info;
    namespace N = Schema::DNET_Net;
    namespace F = Schema::DNET_DefOff;
    namespace JR = Schema::J1939_Rec;
    namespace JS = Schema::J1939_Send;
    namespace NM = Schema::NMEA;
    namespace CO = Schema::CANopen;
    namespace MN = Schema::MBus_Node;
    namespace MV = Schema::MBus_Var;

    std::vector<TFile_Schema> S_;

    const std::vector<const TSchema_Attr *> Objects{&O::Data_Type, &O::Eng_Unit, &O::Position, &O::Bit,
                                                    &O::Length,    &O::Swap,     &O::Mnemonic};
    S_.push_back({Role::BACnet_1, "the BACnet object file", "BACnet_to_Modbus", V::Model,
                  {{.List = "BACnet_in_Read", .Attrs = Objects}, {.List = "BACnet_in_Write", .Attrs = Objects}}});

    auto Requests = [](bool TCP, bool Write) {
        std::vector<const TSchema_Attr *> A;
        if (TCP)
            A = {&M::IP_Address, &M::Port};
        A.insert(A.end(), {&M::Slave_ID, &M::Type, &M::Address, &M::NPoint, &M::PollTime});
        if (Write)
            A.push_back(&M::OnChange);
        A.insert(A.end(), {&M::MaxError, &M::Position, &M::Bit, &M::Float_Conv, &M::Endian, &M::Operation, &M::Signed,
                           &M::Swap_W});
        if (Write)
            A.push_back(&M::Force_F16);
        A.push_back(&M::Mnemonic);
        return A;
    };
    for (const bool TCP : {false, true})
        S_.push_back({TCP ? Role::ModbusTCPM : Role::ModbusM,
                      TCP ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml", "BACnet_to_Modbus", V::Model,
                      {{.List = "Modbus_Read", .Attrs = Requests(TCP, false)},
                       {.List = "Modbus_Write", .Attrs = Requests(TCP, true)}}});

    S_.push_back({Role::BDT, "BACnet_BDT.xml", "BACnet_BDT", V::Model,
                  {{.Attrs = {&B::Enable, &B::IP_Address, &B::SubNet_Mask, &B::Port, &B::Mnemonic}}}});

    S_.push_back({Role::SNMP_Manager, "SNMP_Manager.xml", "SNMP_Agent_Access", V::Model,
                  {{.Attrs = {&S::Enable,    &S::IP_Address, &S::Version,     &S::Community_String, &S::OID,
                              &S::Type,      &S::Mode,       &S::On_Change,   &S::On_Command,       &S::On_Timer,
                              &S::Time,      &S::Position,   &S::Number_Bytes, &S::ConvertFrom,     &S::Cancel,
                              &S::User,      &S::Auth_Pass,  &S::Priv_Pass,   &S::Security_Level,   &S::Auth_Mode,
                              &S::Priv_Mode, &S::Mnemonic}}}});
    S_.back().Private = true; // SNMPv3 users and pass phrases

    S_.push_back({Role::SNMP_Trap, "SNMP_Trap.xml", "SNMP_Trap", V::Model,
                  {{.List = "SNMP_Trap_Read",
                    .Attrs = {&T::Enable, &T::Community_Name, &T::Type, &T::On_Change, &T::On_Command, &T::On_Timer,
                              &T::Time, &T::Position, &T::Bit, &T::NumBits, &T::Description, &T::IP_Address,
                              &T::Conversion, &T::Mnemonic}},
                   {.List = "SNMP_Trap_Write",
                    .Attrs = {&T::Enable, &T::Community_Name, &T::Type, &T::Position, &T::Bit, &T::NumBits,
                              &T::Description, &T::Conversion, &T::Mnemonic}}}});

    S_.push_back({Role::KNX, "KNX_SetAccess.xml", "BACnet_to_KNX", V::Model,
                  {{.List = "KNX_in_Read"},
                   {.List = "KNX_in_Write",
                    .Attrs = {&K::Enable, &K::Source_Address, &K::Destination_Address, &K::APCI, &K::Priority,
                              &K::Format, &K::MultiplicationFactor, &K::Extended, &K::ReTest, &K::On_Command,
                              &K::On_Change, &K::On_Timer, &K::Poll_Time, &K::Position, &K::Bit_Mode, &K::Length,
                              &K::TimeOut, &K::Mnemonic}}}});

    S_.push_back({Role::DMX, "DMX_Default_Values.xml", "DMX_Default_Values", V::Model,
                  {{.Row = "Row", .Attrs = {&D::Default_Value, &D::Mnemonic}}}});

    S_.push_back({Role::CAN_Rec_Frames, "CAN_Rec_Frames.xml", "PROFINET_to_Receive_CAN", V::Model,
                  {{.List = "Receive_Frames", .Attrs = {&C::Cob_Id, &C::Type, &C::Dimension, &C::TimeOut, &C::Mnemonic}}}});
    S_.push_back({Role::CAN_Send_Frames, "CAN_Send_Frames.xml", "PROFINET_to_Send_CAN", V::Model,
                  {{.List = "Send_Frames",
                    .Attrs = {&C::Cob_Id, &C::Type, &C::Dimension, &C::Send_Type, &C::Timer_Send, &C::Mnemonic}}}});
    const std::vector<const TSchema_Attr *> Info(std::begin(I::Bytes), std::end(I::Bytes));
    S_.push_back({Role::CAN_Rec_Info, "CAN_Rec_Info.xml", "Receive_Frames_Info", V::Model, {{.Attrs = Info}}});
    S_.push_back({Role::CAN_Send_Info, "CAN_Send_Info.xml", "Send_Frames_Info", V::Model, {{.Attrs = Info}}});

    S_.push_back({Role::DNETM_Net, "DNETM_Net.xml", "DNET_Net", V::Model,
                  {{.Attrs = {&N::ID, &N::NB_IN, &N::NB_OUT, &N::Mnemonic}}}});
    const std::vector<const TSchema_Attr *> Offsets{&F::Offset, &F::Mnemonic};
    S_.push_back({Role::DNETM_DefOff, "DNETM_DefOff.xml", "Define_Offset", V::Model,
                  {{.Row = "Nodo_DNET",
                    .Children = {{.List = "ByteIN", .Attrs = Offsets}, {.List = "ByteOUT", .Attrs = Offsets}}}}});

    S_.push_back({Role::J1939_Rec, "J1939_Rec_Frames.xml", "Receive_J1939", V::Model,
                  {{.Attrs = {&JR::DP, &JR::PGN, &JR::SA, &JR::TP, &JR::TP_Start, &JR::TP_NByte, &JR::Delete,
                              &JR::OnRequest, &JR::OnReq_Time, &JR::Mnemonic}}}});
    S_.push_back({Role::J1939_Send, "J1939_Send_Frames.xml", "Transmit_J1939", V::Model,
                  {{.Attrs = {&JS::Priority, &JS::DP, &JS::PGN, &JS::SA, &JS::TP_NByte, &JS::On_Request,
                              &JS::On_Data_Change, &JS::On_Timer, &JS::SendTimer, &JS::Mnemonic, &JS::T_Type}}}});

    S_.push_back({Role::NMEA_Rec, "NMEA_Rec_Frames.xml", "Receive_NMEA_2000", V::Type_13,
                  {{.Attrs = {&NM::PGN, &NM::SA, &NM::TP, &NM::FP, &NM::TP_Start, &NM::TP_NByte, &NM::Delete,
                              &NM::Mnemonic}}}});
    S_.push_back({Role::NMEA_Send, "NMEA_Send_Frames.xml", "Receive_NMEA_2000", V::Type_13,
                  {{.Attrs = {&NM::Priority, &NM::PGN, &NM::SA, &NM::TP, &NM::FP, &NM::TP_NByte, &NM::T_Type,
                              &NM::SendTimer, &NM::Mnemonic}}}});

    const std::vector<const TSchema_Attr *> Server{&CO::Index,      &CO::SubIndex,   &CO::NByte,      &CO::Address_B1,
                                                   &CO::Address_B2, &CO::Address_B3, &CO::Address_B4, &CO::Mnemonic};
    S_.push_back({Role::SDO_Server, "SDO_Server_CANopen.xml", "EtherNetIP_to_SDO_CANopen", V::None,
                  {{.List = "SDO_Read", .Attrs = Server}, {.List = "SDO_Write", .Attrs = Server}}});
    auto Client = [](bool Write) {
        std::vector<const TSchema_Attr *> A{&CO::Device_ID, &CO::Index, &CO::SubIndex, &CO::NByte, &CO::Poll_Time};
        if (Write)
            A.push_back(&CO::On_Change);
        A.insert(A.end(), {&CO::Address_B1, &CO::Address_B2, &CO::Address_B3, &CO::Address_B4, &CO::Mnemonic});
        return A;
    };
    S_.push_back({Role::SDO_Client, "SDO_Client_CANopen.xml", "EtherNetIP_to_SDO_CANopen", V::None,
                  {{.List = "SDO_Read", .Attrs = Client(false)}, {.List = "SDO_Write", .Attrs = Client(true)}}});
    auto PDO = [](bool Transmit) {
        std::vector<const TSchema_Attr *> A{&CO::COB_ID, &CO::Dimension};
        A.insert(A.end(), std::begin(CO::Address), std::end(CO::Address));
        if (Transmit)
            A.insert(A.end(), {&CO::Send_Time, &CO::On_Change});
        else
            A.push_back(&CO::TimeOut);
        A.push_back(&CO::Mnemonic);
        return A;
    };
    S_.push_back({Role::PDO, "PDO_CANopen.xml", "EtherNetIP_to_SDO_CANopen", V::None,
                  {{.List = "Receive_PDO", .Attrs = PDO(false)}, {.List = "Transmit_PDO", .Attrs = PDO(true)}}});

    std::vector<const TSchema_Attr *> Node{
        &MN::Enable_Node, &MN::ID_Primary,  &MN::ID_Secondary,  &MN::Descrizione, &MN::Send_SND_NKE,
        &MN::Reset_App,   &MN::Node_State,  &MN::Ident_Num,     &MN::BCDtoINT_IN, &MN::Swap_IN,
        &MN::Node_ID_Type, &MN::Var_List_Type, &MN::Cut_After,  &MN::NS_VarType,  &MN::IN_VarType,
        &MN::MBus_Type,   &MN::wMBus_ManID, &MN::wMBus_Add,     &MN::wMBus_Ver,   &MN::wMBus_DevType,
        &MN::wMBus_En_Key};
    Node.insert(Node.end(), std::begin(MN::wMBus_Key), std::end(MN::wMBus_Key));
    Node.insert(Node.end(), {&MN::Node_Enable, &MN::ID, &MN::Secondary_address});
    S_.push_back({Role::MBus, "M_Bus.xml", "M-Bus_Network", V::Network,
                  {{.Row = "Nodo",
                    .Attrs = Node,
                    .Children = {{.Row = "Variabile",
                                  .Attrs = {&MV::Enable, &MV::Desc, &MV::Type, &MV::Fun_Field, &MV::Dim, &MV::Unit,
                                            &MV::StoNumber, &MV::Tariff, &MV::VIFE, &MV::BCDtoINT, &MV::VIF_ASCII,
                                            &MV::Length, &MV::Position, &MV::BACnet_EngUnits, &MV::BACnet_DataType,
                                            &MV::Post_Operation, &MV::ModReg, &MV::ModScale, &MV::SWAP}}}}}});
    return S_;
}

} // namespace

const std::vector<TFile_Schema> &Project_Schema()
{
    static const std::vector<TFile_Schema> S = Build_Schema();
    return S;
}

const TFile_Schema *File_Schema(TProjectFileRole Role)
{
    if (Role == TProjectFileRole::BACnet_2)
        Role = TProjectFileRole::BACnet_1;
    for (const TFile_Schema &F : Project_Schema())
        if (F.Role == Role)
            return &F;
    return nullptr;
}

QString Schema_Version(const TFile_Schema &File, int Type)
{
    switch (File.Version) {
    case TVersion_Comment::None: return {};
    case TVersion_Comment::Type_13:
        if (Type != 13)
            return {};
        break;
    case TVersion_Comment::Network: return Type == 21 ? QStringLiteral("1.005") : QStringLiteral("1.600");
    case TVersion_Comment::Model: break;
    }
    return Is_Valid_Converter_Type(Type) ? QString::fromLatin1(Model_Info(Type).SW_Version) : QString();
}
