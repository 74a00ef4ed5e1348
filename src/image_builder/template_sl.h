#pragma once

// The image of the template-based M-Bus masters (types 1001 BACnet/IP, 1002
// PROFINET, 1003 Modbus TCP): "bank3.bin" at device address 0x50800 (settings
// block, device records, M-Bus variable, write-frame and request records and,
// for 1001, the object records and the broadcast distribution table) and, for
// 1001, the name image "bank4.bin" (loaded at address 1024).
//
// The devices come from "M_Bus_Custom_SL.xml"; each names a template file of
// Template_Dir that describes the meter's variables and request steps.

#include "image_builder/bdt.h"
#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// ---- Settings block (the first 2048 bytes of "bank3.bin") ----
constexpr int SL_Obj_Type_Count = 15;
// The object types counted in the block and written to "bank3.bin", in order.
extern const std::array<int, SL_Obj_Type_Count> SL_Obj_Types;

struct TGen_Par_SL
{
    uint8_t IP[4] = {192, 168, 2, 205};    // 40
    uint8_t SM[4] = {255, 255, 255, 0};    // 44
    uint8_t GAT[4] = {255, 255, 255, 255}; // 48
    uint16_t Port_52 = 10000;              // 52
    uint16_t Port_54 = 10001;              // 54: the Modbus TCP port of 1003
    uint16_t Port_56 = 10001;              // 56
    uint16_t Field_58 = 32;                // 58
    uint32_t Meter_Baud = 2400;            // 60
    uint16_t Data_Bits = 8;                // 64
    uint16_t Meter_Parity = 2;             // 66: 0 none, 3 odd, 2 even
    QString Name_Sta;                      // 80, 16 bytes
    uint8_t Field_96 = 32;                 // 96
    uint16_t BACnet_Port = 47808;          // 104
    uint32_t NB_Out = 0;                   // 116
    uint32_t NB_Out_2 = 0;                 // 120
    std::array<uint32_t, SL_Obj_Type_Count> Obj_Count = {}; // 132
    uint32_t Dev_Instance = 0;             // 192
    uint32_t Dev_Table_Addr = 0x51000;     // 248
    uint32_t Obj_Table_Addr = 0;           // 252
    uint32_t Cyclic_Delay = 60;            // 256
    uint32_t Field_260 = 5;                // 260
    uint32_t Num_Devices = 0;              // 264
    uint32_t Wait_Answer = 0;              // 268
    uint32_t Idle_Time = 0;                // 272
    uint32_t BDT_Flags = 0;                // 276
    uint32_t BDT_Addr = 0;                 // 280
};

extern TGen_Par_SL Gen_Par_SL;
extern std::array<TBDT_Entry, BDT_Entries> BDT_SL;

void Default_Par_SL();
void Read_Gen_Par_SL();            // 1001
void Read_Gen_Par_SL_PROFINET();   // 1002
void Read_Gen_Par_SL_ModbusTCPS(); // 1003
// Packs the block at Pos; returns Pos + 2048.
int32_t Write_Par_SL(int32_t Pos, TBankBuffer &Buf);

// ---- Devices, variables, requests and objects ----
struct TVars_MBus
{
    uint8_t FrameNum = 0, Pos_Frame = 0, Dimension = 0, MoreVars = 0;
    uint32_t Pos_Array = 0;
    uint8_t ObjType = 0, PostOpe = 0;
};

struct TVars_W_MBus
{
    uint8_t FrameNum = 0, Pos_Frame = 0, LenFrame = 0, ObjType = 0;
    uint8_t Frame[12] = {}; // the image holds the first 10
    uint32_t ObjInstance = 0;
    uint32_t Pos_Array = 0;
    uint8_t PostOpe = 0, Dimension = 0;
};

struct TNodo_Bank
{
    uint16_t Dev_Type = 0;
    uint8_t ID_Type = 0;
    uint32_t ID_MBus = 0;
    uint16_t Num_Vars = 0;
    uint32_t Add_Vars = 0;
    uint16_t Num_W_Vars = 0;
    uint32_t Add_W_Vars = 0;
    uint8_t Num_Reqs = 0;
    uint32_t Add_Reqs = 0;
    uint8_t Node_State = 0;
    uint32_t Add_NS = 0;
    uint8_t Ide_Number = 0;
    uint32_t Add_IN = 0;
    int NoBank_ID_Req = 0; // index in Req_List_SL
    int Row = 0;           // the device's row of "List_Devices", for the messages
    std::vector<TVars_MBus> List_Vars_MBus;
    std::vector<TVars_W_MBus> List_Vars_W_MBus;
};

struct TReqs_MBus
{
    uint8_t Step = 0, FrameNum = 0, LenFrame = 0;
    uint8_t Frame[26] = {};
    uint8_t ByteToChange = 0, Reply = 0, NextStep = 0, VarForFrame = 0;
};

struct TDevice_Reqs
{
    QString Nome_File_Xml;
    std::vector<TReqs_MBus> List_Reqs_MBus;
};

struct TVar_BACnet
{
    uint8_t FrameNum = 0, Pos_Frame = 0;
    uint32_t Pos_Array = 0;
    uint16_t Units = 0;
    uint8_t Dimension = 0, Option = 0;
    uint32_t PointerObjName = 0, PointerDesc = 0;
    int NoBank_ObjType = 0;
    QString ObjectName, Description; // 64 bytes each in the images
    int Row = 0;                     // the device row it comes from; 0 for the reset object
};

extern std::vector<TNodo_Bank> Dev_List_SL;
extern std::vector<TVar_BACnet> Obj_List_SL;
extern std::vector<TDevice_Reqs> Req_List_SL;

void Build_Bin_SL();
void Read_Devices_SL();
void Assign_Addresses_SL();
void Count_Objects_SL();
int32_t Write_Devices_SL(int32_t Pos, TBankBuffer &Buf);
int32_t Write_Object_Names_SL(int32_t Pos, TBankBuffer &Buf);
int Find_Device_Reqs(const QString &Template_Name);
bool Var_In_Frame(const TNodo_Bank &Device, int Frame, int Position);
