// fuzz-lib: lw_mbus
// fuzz-seconds: 5
// Arbitrary bytes as a meter template and as the device list that names it
// (the input is "<template>\0<list>"): the list is read with its devices'
// variables derived from the template, and a device is derived again as the
// configurator does on a change; whatever the files hold, every device has
// one variable per template variable outside frame 0, the byte count is
// made, and nothing crashes.
#include "core/exchange_layout.h"
#include "mbus/template_devices.h"

#include "fuzz_files.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size > 64 * 1024)
        return 0;
    const QByteArray In(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const qsizetype Cut = In.indexOf('\0');
    const QByteArray Template = Cut < 0 ? In : In.left(Cut);
    const QByteArray List = Cut < 0
                                ? QByteArray("<Configuration_MBus_BACnet><List_Devices><Device><Template>Meter.xml"
                                             "</Template></Device></List_Devices></Configuration_MBus_BACnet>")
                                : In.mid(Cut + 1);
    const QString Dir = Fuzz_Scratch_Dir();
    Put_Fuzz_File(QDir(Dir).filePath(QStringLiteral("Meter.xml")), Template);
    const QString List_Path = QDir(Dir).filePath(QStringLiteral("M_Bus_Custom_SL.xml"));
    Put_Fuzz_File(List_Path, List);
    TDevice_List L = Load_Device_List(List_Path, Dir);
    for (TDevice_SL &D : L.Devices) {
        if (D.Template_Missing)
            continue;
        size_t Outside_Frame_0 = 0;
        for (const TLayout_Var &V : D.Vars_List.Layout())
            Outside_Frame_0 += V.Frame_Number != QLatin1String("0") ? 1 : 0;
        if (D.Vars_List.size() != Outside_Frame_0)
            abort();
        if (Derive_Vars(D, Dir, D.MSB, D.SST, D.Third_Field, true) && D.Vars_List.size() != Outside_Frame_0)
            abort();
    }
    for (int Type : {1001, 1002, 1003})
        if (Used_Bytes(L.Devices, Type) < 0)
            abort();
    return 0;
}
