#pragma once

// The devices of a template-based project as its exports see them: each
// device of "M_Bus_Custom_SL.xml" whose template is in the template folder,
// with the texts the exports take and its template's variables.

#include "image_builder/project_xml.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TTemplate_Device
{
    QString ID_Type, ID_MBus, Node_State, Identification_Number, MSB, SST, Third_Field;
    // The children of the template's "List_Variables", shared by every
    // device of that template.
    std::shared_ptr<const std::vector<TXml_Node>> Variables_Of_Template;
    QStringList Enables; // the "Enable" texts of the device's "List_Vars"
    QString Template;    // the template's name as the list gives it
    int Row = 0;         // the device's row in the list, from 1

    const std::vector<TXml_Node> &Variables() const;
};

// The devices in list order; a device whose template is missing (or whose
// template name is no file name) is left out. No list file: no devices. A
// file that is not XML raises, naming it. Each template is read once.
std::vector<TTemplate_Device> Read_Template_Devices(const QString &List_File, const QString &Template_Dir);

// The text of the first child element Name, empty when there is none.
QString Element_Text(const TXml_Node &N, const char *Name);

// A variable's object name: its four splits around the three name fields.
QString Object_Name_Of(const TXml_Node &Var, const QString &MSB, const QString &SST, const QString &Third);
