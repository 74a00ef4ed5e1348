#pragma once

#include "platform/ui/colors.h"
#include "platform/os/icmp.h"
#include "platform/rtl/exceptions.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The Ethernet update form's logic (TFBootTCP): the device address, the
// device check by ICMP echo, the job file "Ethernet_Update.xml" and the
// per-model command lines, and the start of the updater. The form binds its
// controls to TBootTCP_State and calls the functions below from its handlers.

// The four transfer options of both update forms; all ticked when the form is
// created, kept between openings.
struct TBootOptions
{
    bool Firmware = true;  // CB_Firmware
    bool Read_Firm = true; // CB_Read_Firm
    bool Conf = true;      // CB_Conf
    bool Read_Conf = true; // CB_Read_Conf
};

struct TBootTCP_State
{
    int BACnetType = 0;         // set by Update_Device for the models that tell it
    int ping_ = 0;              // last echo: 0 none yet, 1 a reply with bytes, 2 time-out or error
    bool Esegui_Ping = false;   // the last device check succeeded
    QString Checked_Address;    // the address text that check was made for
    QString E_IP[4] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    TBootOptions Options;
    int Page = 1;               // 1: address and device check; 2: options and update
    int LPing_Text = -1;        // number of the text LPing shows; -1: cleared
    TColor LPing_Color = 0;
};

// Form geometry and texts.
inline constexpr int Boot_Client_Width = 350;
inline constexpr int Boot_Client_Height = 233;
inline constexpr int Boot_Update_Button_Top = 190; // below CB_Read_Conf (top 165)
inline constexpr TColor Ping_Found_Color = 0x008000;   // green
inline constexpr TColor Ping_Failed_Color = 0x0000FF;  // red
inline constexpr int Text_Device_Found = 69;
inline constexpr int Text_Device_Not_Found = 70;
inline constexpr int Text_Check_Address = 71;
inline constexpr int Text_Device_Not_In_Network = 72;
inline constexpr int Text_No_Configuration_To_Send = 2186;
inline constexpr int Text_No_Firmware_Image = 2187;

// Splits a dotted address into its four numbers: true when there are four
// parts and each is digits only with a value in 0..255. Blanks around the
// parts and dots are allowed. The outputs are written even when the result is
// false (a part that is not a number gives 1000).
bool Valid_IP(const QString &IP, int &ip1, int &ip2, int &ip3, int &ip4);

// Model code shown after text 58 ("QR52307" for type 19); empty for a type
// the form does not know (the label then keeps its text).
QString Boot_TCP_Model_Code(int Type = Converter_Type);
// Text of L_IP_Address: text 58, a blank and the model code.
QString Boot_TCP_IP_Label(int Type = Converter_Type);

// The address the check pings and the updater gets: the four fields' numbers
// as read (blanks and leading zeros gone) when they make an address, else the
// fields joined with "." as typed.
QString Boot_TCP_Address(const TBootTCP_State &S);

// FormShow: first page, LPing cleared, Esegui_Ping false, and the fields
// filled from Last_IP_Address when Valid_IP accepts it.
void Boot_TCP_Form_Show(TBootTCP_State &S);

// ---- Device check -----------------------------------------------------------------

// One echo request; the form's client is the ICMP one, tests put a stand-in.
class TEchoClient
{
public:
    virtual ~TEchoClient() = default;
    // Raises Exception (EIcmpError) when the check cannot be done at all.
    virtual TEchoReply Echo(const QString &Host, int TimeoutMs, int PacketSize,
                            const std::function<void()> &Idle) = 0;
};
class TIcmpEchoClient : public TEchoClient
{
public:
    TEchoReply Echo(const QString &Host, int TimeoutMs, int PacketSize, const std::function<void()> &Idle) override;
};

// The clock of the device check and the form's message pump; empty members
// mean the system clock and no pump.
struct TDeviceCheckEnv
{
    std::function<uint32_t()> Tick;
    std::function<void(uint32_t Ms)> Sleep;
    std::function<void()> Process_Messages;
};

inline constexpr uint32_t Device_Check_Reply_Ms = 400;
inline constexpr uint32_t Device_Check_Limit_Ms = 10000;
inline constexpr uint32_t Device_Check_Poll_Ms = 10;

// Btn_Ping: echo requests to the address until two replies or more than
// 10000 ms; the state of the last reply decides. Sets Esegui_Ping, ping_ and
// LPing_Text / LPing_Color (69 green, 70 red; 71 red for an error or an
// address that Valid_IP refuses, which is never sent). A passed check
// remembers the address text in Checked_Address.
void Boot_TCP_Device_Check(TBootTCP_State &S, TEchoClient &Echo, const TDeviceCheckEnv &Env = {});

// Btn_Next: without a successful check of the address now shown, text 72 in
// an error box and false. Otherwise the second page, Last_IP_Address := the
// address text, and true.
bool Boot_TCP_Next(TBootTCP_State &S);

// ---- Updater inputs --------------------------------------------------------------

// The address, " 2007 " and the four option words.
QString Boot_TCP_Base_Command_Line(const TBootTCP_State &S);
// The Windows-style command line of the per-model updaters (types 9, 18:
// firmware, bank1 file and BACnet type; 10, 13, 14: firmware and "bin"
// folder). Empty for the types that use the job file.
QString Boot_TCP_Command_Line(const TBootTCP_State &S, int Type = Converter_Type);

// Path of the job file in the program folder.
QString Job_File_Path();
// The job file of every type but 1 / of type 1, written atomically into the
// program folder. Raise when a project file read for it is not XML or the
// file cannot be written.
void Compile_XML_Parameter(const TBootTCP_State &S, int Type = Converter_Type);
void Compile_XML_Parameter_056(const TBootTCP_State &S);

// Raised by Boot_TCP_Update when a per-model updater would get a firmware
// image or a configuration that is not there: nothing is started then.
LW_EXCEPTION_CLASS(EUpdaterInputMissing, Exception);

// Btn_Update: writes the updater's inputs and starts the model's updater
// (Start_Program), which waits for it. Raises what the job file or the start
// raise, and EUpdaterInputMissing; the form's error box shows it.
void Boot_TCP_Update(const TBootTCP_State &S, int Type = Converter_Type);
