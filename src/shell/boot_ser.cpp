#include "shell/boot_ser.h"

#include "core/codes.h"
#include "core/language.h"
#include "shell/update_device.h"

std::function<QStringList()> Boot_Ser_Port_Source;

QStringList EnumPorts() { return Boot_Ser_Port_Source ? Boot_Ser_Port_Source() : List_COM_Ports(); }

void update_ComPort(TBootSer_State &S)
{
    S.Ports = EnumPorts();
    S.ItemIndex = S.Ports.isEmpty() ? -1 : 0;
}

void Boot_Ser_Form_Show(TBootSer_State &S)
{
    update_ComPort(S);
    S.Page = 1;
}

bool Boot_Ser_Next(TBootSer_State &S)
{
    if (S.Port().isEmpty()) {
        Show_Update_Error(Lang(Text_Select_COM_Port));
        return false;
    }
    S.Page = 2;
    return true;
}

QString Boot_Ser_Device_Name(const QString &Port)
{
    if (Port.startsWith(QLatin1Char('/')))
        return Port;
    return QStringLiteral("\\\\.\\") + Port;
}

QString Boot_Ser_Command_Line(const TBootSer_State &S)
{
    const TBootOptions &O = S.Options;
    const QChar Q = QLatin1Char('"');
    return Boot_Ser_Device_Name(S.Port()) + QLatin1Char(' ') + QLatin1String(O.Firmware ? "FW " : "NO ") +
           QLatin1String(O.Read_Firm ? "FR " : "NO ") + QLatin1String(O.Conf ? "PW " : "NO ") +
           QLatin1String(O.Read_Conf ? "PR " : "NO ") + Q + Join_Path(Master_Dir, QStringLiteral("sim52302_Ser.sim")) +
           Q + QLatin1Char(' ') + Q + Join_Path(Join_Path(Project_Dir, QStringLiteral("bin")), QStringLiteral("bank1.bin")) +
           Q;
}

void Boot_Ser_Update(const TBootSer_State &S, int Type)
{
    if (Type != 1 && Type != 20)
        return;
    Start_Program(Join_Path(Program_Dir, QStringLiteral("Ser_52302_Update.exe")), Boot_Ser_Command_Line(S), false);
}
