#pragma once

#include "shell/boot_tcp.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <functional>

// The serial update form's logic (TFBootSer): the serial-port list, the
// updater's command line and its start. The form binds CB_Com to Ports and
// ItemIndex, and the check boxes to Options.

struct TBootSer_State
{
    QStringList Ports;  // items of CB_Com, in order
    int ItemIndex = -1; // the chosen item; -1 none
    TBootOptions Options;
    int Page = 1;

    QString Port() const { return ItemIndex >= 0 && ItemIndex < Ports.size() ? Ports[ItemIndex] : QString(); }
};

inline constexpr int Text_Select_COM_Port = 89;

// The serial ports of this machine (List_COM_Ports); tests replace the source.
extern std::function<QStringList()> Boot_Ser_Port_Source;
QStringList EnumPorts();

// Refills the list and selects its first item (none when it is empty).
void update_ComPort(TBootSer_State &S);
// FormShow: refreshes the list and shows the first page.
void Boot_Ser_Form_Show(TBootSer_State &S);
// Btn_Next: without a port, text 89 in an error box and false; else the second page.
bool Boot_Ser_Next(TBootSer_State &S);

// The device name the updater opens: a device path as it is ("/dev/ttyUSB0"),
// a Windows port name behind "\\.\" ("\\.\COM3").
QString Boot_Ser_Device_Name(const QString &Port);
// The Windows-style command line of "Ser_52302_Update.exe": the device name,
// a blank, the four option words, the quoted firmware image and the quoted
// bank1 file.
QString Boot_Ser_Command_Line(const TBootSer_State &S);
// Btn_Update: for types 1 and 20 starts the serial updater with the command
// line and waits for it; other types start nothing.
void Boot_Ser_Update(const TBootSer_State &S, int Type = Converter_Type);
