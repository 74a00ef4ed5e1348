#include "shell/update_device.h"

#include "image_builder/image_builder.h"
#include "platform/ui/dialogs.h"
#include "platform/os/process.h"
#include "platform/rtl/sysutils.h"
#include "core/language.h"
#include "core/models.h"
#include "core/pargen_value.h"

#include <memory>

TUpdaterClock Updater_Clock;
std::function<void()> Update_Build_Images;

void Show_Update_Error(const QString &Text) { MessageDlg(Text, mtError, mbOKOnly); }

void Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    std::unique_ptr<TProcess> Process;
    try {
        Process = StartProgramCmd(NomeSW, Parameter, tipo);
    } catch (const Exception &e) {
        // The user must be able to tell "nothing was started" from "update done".
        throw EUpdaterStartError(Lang(Updater_Start_Error_Text).trimmed() + QLatin1Char('\n') + e.Message);
    }
    const auto Tick = [] { return Updater_Clock.Tick ? Updater_Clock.Tick() : GetTickCount(); };
    const auto Pause = [](uint32_t Ms) {
        if (Updater_Clock.Sleep)
            Updater_Clock.Sleep(Ms);
        else
            Sleep(Ms);
    };
    const uint32_t Start = Tick();
    for (;;) {
        uint32_t Code = STILL_ACTIVE;
        if (!GetExitCodeProcess(Process.get(), Code) || Code != STILL_ACTIVE)
            break;
        // Unsigned difference: the wrap of the counter does no harm. The
        // updater is never killed; it is left running past the limit.
        if (uint32_t(Tick() - Start) >= Updater_Wait_Limit_Ms)
            break;
        Pause(Updater_Poll_Ms);
    }
}

int Get_Type_BACnet(const QString &ParGen_File) { return ParGen_BACnet_Type(ParGen_File, TRead_Errors::Raise); }

int Get_Type_BACnet() { return Get_Type_BACnet(Project_Files.File_ParGen); }

TUpdateChoice Choose_Update_Form(int Type)
{
    const TUpdatePath &Path = Model_Info(Type).Update;
    TUpdateChoice Choice;
    if (Path.Form == TUpdateForm::By_BACnet_Type) {
        const int BACnet = Get_Type_BACnet();
        Choice.Route = (BACnet == 0 || BACnet == 2) ? TUpdateRoute::Ethernet : TUpdateRoute::Serial;
        Choice.BACnet_Type = BACnet;
        return Choice;
    }
    Choice.Route = TUpdateRoute::Ethernet;
    if (Path.Tells_BACnet_Type) {
        Choice.Tells_BACnet_Type = true;
        Choice.BACnet_Type = Get_Type_BACnet();
    }
    return Choice;
}

void Update_Device(TUpdateForms &Forms, int Type)
{
    TUpdateChoice Choice;
    try {
        if (Update_Build_Images) {
            Update_Build_Images();
        } else {
            Build_Bin_Config();
            Save_Bin_Files();
        }
        Choice = Choose_Update_Form(Type);
    } catch (const Exception &e) {
        Show_Update_Error(e.Message);
        return;
    }
    if (Choice.Route == TUpdateRoute::Serial) {
        Forms.Show_Boot_Ser();
        return;
    }
    if (Choice.Tells_BACnet_Type)
        Forms.Set_BACnetType(Choice.BACnet_Type);
    Forms.Show_Boot_TCP();
}
