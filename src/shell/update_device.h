#pragma once

#include "platform/rtl/exceptions.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// "Update Device": the bank files are rebuilt, the model's update form opens,
// and that form starts an updater program of the program folder and waits for
// it. The updaters lie outside this program; it only prepares their inputs.

// ---- Starting an updater --------------------------------------------------------

// Raised by Start_Program when the updater cannot be started. The message is
// text 2596 of Language_List, the program's path and the system's reason.
LW_EXCEPTION_CLASS(EUpdaterStartError, Exception);

inline constexpr int Updater_Start_Error_Text = 2596;
inline constexpr uint32_t Updater_Wait_Limit_Ms = 150000;
inline constexpr uint32_t Updater_Poll_Ms = 10;

// The clock of the wait; tests replace it.
struct TUpdaterClock
{
    std::function<uint32_t()> Tick;           // milliseconds, wrapping 32-bit count
    std::function<void(uint32_t Ms)> Sleep;   // pause of about Ms
};
// The clock Start_Program uses; empty members mean the system's.
extern TUpdaterClock Updater_Clock;

// Starts NomeSW with Parameter, a Windows-style command line that is split
// into arguments by the Windows rules (never through a shell), and waits
// until the program ends or 150000 ms pass, polling every 10 ms. A program
// still running then is left running. Hidden (tipo) asks for no window.
// Raises EUpdaterStartError when the program cannot be started.
void Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo);

// ---- Routing ------------------------------------------------------------------------

// "BACnet_Type" of the project's "ParGen.xml" (Project_Files.File_ParGen) as
// an integer: 0 when the file, the element or a number is missing. Raises
// EXMLDocError when the file exists but is not XML.
int Get_Type_BACnet();
// The same for a given file.
int Get_Type_BACnet(const QString &ParGen_File);

// The update forms as Update_Device sees them. The GUI implements this with
// TFBootTCP and TFBootSer; tests record the calls.
class TUpdateForms
{
public:
    virtual ~TUpdateForms() = default;
    virtual void Set_BACnetType(int Value) = 0; // BACnetType of the Ethernet form
    virtual void Show_Boot_TCP() = 0;           // Ethernet update form, modally
    virtual void Show_Boot_Ser() = 0;           // serial update form, modally
};

// Which form Update_Device opens, and the BACnet type it hands to the
// Ethernet form (Tells is false when the form's field stays as it was).
enum class TUpdateRoute { Ethernet, Serial };
struct TUpdateChoice
{
    TUpdateRoute Route = TUpdateRoute::Ethernet;
    bool Tells_BACnet_Type = false;
    int BACnet_Type = 0;
};
// The choice for a converter type, reading "BACnet_Type" only where the
// model's update path needs it.
TUpdateChoice Choose_Update_Form(int Type = Converter_Type);

// Update_Device builds the images and writes the bank files of the open
// project (Build_Bin_Config then Save_Bin_Files). Tests that are about the
// update step rather than the images put a stand-in here; empty means the
// image builder.
extern std::function<void()> Update_Build_Images;

// Error box of the update step and its forms: the error icon and an OK
// button, through the platform's message-box service.
void Show_Update_Error(const QString &Text);

// The step "Update Device": builds and writes the bank files, then opens the
// form the model table names. A build or write error is shown in an error box
// with its message, and no form opens.
void Update_Device(TUpdateForms &Forms, int Type = Converter_Type);
