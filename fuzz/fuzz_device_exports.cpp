// fuzz-lib: lw_exports
// Arbitrary text as the project files the device descriptions read (the
// M-Bus network, the BACnet object table, the general parameters, the
// template device list and a template): every EDE file, register map and
// GSDML text is either made or refused with an error, never a crash.
#include "exports/ede_export.h"
#include "exports/gsdml_export.h"
#include "exports/register_map.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // "<M_Bus.xml>\0<object table>\0<ParGen.xml>\0<device list>\0<template>";
    // a missing part is a file that does not exist. Every device of the list
    // names the template "t.xml".
    const QList<QByteArray> Parts = QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\0');
    static const QString Names[] = {QStringLiteral("/p/M_Bus.xml"), QStringLiteral("/p/Objects.xml"),
                                    QStringLiteral("/p/ParGen.xml"), QStringLiteral("/p/M_Bus_Custom_SL.xml"),
                                    QStringLiteral("/p/T/t.xml")};
    std::map<QString, QByteArray> Files;
    for (int i = 0; i < 5 && i < Parts.size(); ++i)
        Files[Names[i]] = Parts[i];
    Set_Build_File_Source({[&](const QString &F) { return Files.count(F) > 0; },
                           [&](const QString &F) { return Files.at(F); }});
    TEDE_Project P;
    P.Files = TProject_Files();
    P.Files.File_MBus = Names[0];
    P.Files.File_BACnet_1 = Names[1];
    P.Files.File_ParGen = Names[2];
    P.Files.File_MBus_Custom_SL = Names[3];
    P.Template_Dir = QStringLiteral("/p/T");
    P.Name = QStringLiteral("p");
    for (int Type : {1, 19, 1001}) {
        P.Type = Type;
        try {
            if (BACnet_EDE_Lines(P).size() < 7)
                abort();
        } catch (const Exception &) {
        }
    }
    try {
        if (Register_Map_Lines(1003, Names[3], P.Template_Dir).isEmpty())
            abort();
    } catch (const Exception &) {
    }
    try {
        GSDML_Lines(true, Read_Gen_Par_GSDML_M_Bus(Names[2]));
        const TGSDML_Settings S = Read_Gen_Par_GSDML(Names[2]);
        Is_PROFINET_Station_Name(S.Station_Name);
    } catch (const Exception &) {
    }
    return 0;
}
