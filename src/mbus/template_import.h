#pragma once

// Device templates read from a semicolon-separated text: a line
// "NOME TEMPLATE = name" starts a device, its variable lines follow, and a
// line beginning with ";;;" (or the next "NOME TEMPLATE =") ends it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TMBusVariable
{
    bool Header_Frame = false; // the value lies in the answer's header
    int32_t Frame = 0;
    int32_t Position = 0;
    uint32_t Dimension = 1;
    int32_t Position_Data = 0;
    bool Customer_Spec = false;
    bool ReadWrite = false;
    QString Frame_Write;
    int32_t FrameW_Len = 0;
    uint32_t Dev_Instance = 0;
    uint32_t Object_Type = 0;
    uint32_t Object_Inst = 0;
    QString Object_Name;
    QString Description;
    uint32_t Units = 0;
    uint32_t Post_Ope = 0;
};

struct TDevice_MBus
{
    int32_t ID_Dev_MBus = 0;
    bool ID_Type_Primary = false;
    QString Description;
    std::vector<TMBusVariable> MBusVars;
};

// The devices of the text that hold at least one variable, in order. A
// variable line that runs out of fields keeps the defaults of the rest.
std::vector<TDevice_MBus> Parse_Devices_Template(const QStringList &Lines);
