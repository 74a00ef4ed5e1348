#pragma once

// The M-Bus device templates of the template-based models (1001-1003) and the
// project's device list "M_Bus_Custom_SL.xml": their element names, spelt
// once for the template editor, the configurator, the byte count of the
// general parameters and the image builder, and how a template named in a
// device list is found in the template folder.
//
// Both files hold one value per element text (no attributes).

#include <QString>

namespace Schema::Template {
inline constexpr char Root[] = "Template";
inline constexpr char List_Variables[] = "List_Variables";
inline constexpr char Var[] = "Var";
inline constexpr char FrameNumber[] = "FrameNumber";
inline constexpr char PositionInFrame[] = "PositionInFrame";
inline constexpr char Dimension[] = "Dimension";
inline constexpr char UsedInMoreVars[] = "UsedInMoreVars";
inline constexpr char ObjectType[] = "ObjectType";
inline constexpr char PostOperation[] = "PostOperation";
inline constexpr char LengthWriteFrame[] = "LengthWriteFrame";
inline constexpr char Frame[] = "Frame";
inline constexpr char Byte_Frame[] = "Byte_Frame";
inline constexpr char Units[] = "Units";
inline constexpr char Options[] = "Options";
inline constexpr char ObjectName[] = "ObjectName";
inline constexpr char ON_Split1[] = "ON_Split1";
inline constexpr char ON_Split2[] = "ON_Split2";
inline constexpr char ON_Split3[] = "ON_Split3";
inline constexpr char ON_Split4[] = "ON_Split4";
inline constexpr char Description[] = "Description";
inline constexpr char List_Requests[] = "List_Requests";
inline constexpr char Request[] = "Request";
inline constexpr char Step[] = "Step";
inline constexpr char FrameLength[] = "FrameLength";
inline constexpr char ByteToChange[] = "ByteToChange";
inline constexpr char Reply[] = "Reply";
inline constexpr char NextStep[] = "NextStep";
inline constexpr char VariablesForFrame[] = "VariablesForFrame";
inline constexpr char Device_Type[] = "Device_Type";
inline constexpr char Type[] = "Type";

// What the image holds of a template: the builder stops on more, so the
// editor refuses more.
inline constexpr int Write_Frame_Room = 10;   // bytes of a write frame
inline constexpr int Request_Frame_Room = 26; // bytes of a request frame
inline constexpr int Max_Requests = 255;      // request steps of one template
inline constexpr int Max_Byte_Value = 255;    // object types, frame and step numbers are bytes
} // namespace Schema::Template

namespace Schema::Device_List {
inline constexpr char Root[] = "Configuration_MBus_BACnet";
inline constexpr char Version[] = "2.001"; // after "SW_VERSION = "
inline constexpr char Type_Converter[] = "Type_Converter";
inline constexpr char Index[] = "Index";
inline constexpr char List_Devices[] = "List_Devices";
inline constexpr char Device[] = "Device";
inline constexpr char Template[] = "Template";
inline constexpr char Description[] = "Description";
inline constexpr char ID_Type[] = "ID_Type";
inline constexpr char ID_MBus[] = "ID_MBus";
inline constexpr char Node_State[] = "Node_State";
inline constexpr char Identification_Number[] = "Identification_Number";
inline constexpr char MSB[] = "MSB";
inline constexpr char SST[] = "SST";
inline constexpr char Third_Field[] = "Third_Field";
inline constexpr char Num_Variables[] = "Num_Variables";
inline constexpr char List_Vars[] = "List_Vars";
inline constexpr char Var[] = "Var";
inline constexpr char Enable[] = "Enable";
} // namespace Schema::Device_List

// A template name of a device list is a file of the template folder, never a
// path: not empty, no separator, not "." or "..".
bool Is_Template_File_Name(const QString &Name);

// The path of template Name in Dir. Device lists written where file names
// ignore letter case still find their templates: when no file of exactly
// that name exists, the first file of Dir whose name matches without regard
// to case is taken. Empty when Name is no file name or nothing matches.
QString Find_Template_File(const QString &Dir, const QString &Name);
