// fuzz-lib: lw_mbus
// Arbitrary bytes as the outside input of the template-based models: the
// editor's CSV import, the device list "M_Bus_Custom_SL.xml" (read, written
// and read again: the text settles after one pass, no device is lost), the
// text import of device templates, and a row of the editor's grids, which
// the editor takes only within what the converter's image holds.
#include "core/template_files.h"
#include "mbus/template_devices.h"
#include "mbus/template_file.h"
#include "mbus/template_import.h"
#include "platform/os/xmldoc.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const QByteArray In(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1));
    switch (Data[0] % 4) {
    case 0: {
        const TCsv_Import I = Read_Template_Csv(In, 20);
        for (const TCsv_Row &R : I.Rows)
            if (R.Row < 1 || R.Row > 20)
                abort();
        break;
    }
    case 1: {
        TXMLDocument Doc;
        try {
            Doc.LoadFromXML(In);
        } catch (const EXMLDocError &) {
            return 0;
        }
        const TDevice_List L = Read_Device_List(Doc.DocumentElement(), QString());
        if (!L.Error.isEmpty())
            return 0;
        const QByteArray Saved = Device_List_Xml(L.Index, L.Devices);
        TXMLDocument Again;
        Again.LoadFromXML(Saved); // an exception here aborts the run
        const TDevice_List Back = Read_Device_List(Again.DocumentElement(), QString());
        if (Back.Devices.size() != L.Devices.size() || Device_List_Xml(Back.Index, Back.Devices) != Saved)
            abort();
        break;
    }
    case 2:
        Parse_Devices_Template(QString::fromUtf8(In).split(QLatin1Char('\n')));
        break;
    default: {
        const QStringList Cells = QString::fromUtf8(In).split(QLatin1Char(';'));
        TBACnet_Row_Check C;
        TStruct_BACnet S;
        if (!C.Check(3, Cells, S) &&
            (S.ObjectType > 255 || S.FrameNumber > 255 || S.WriteFrame.size() > size_t(Schema::Template::Write_Frame_Room)))
            abort();
        TStruct_MBus R;
        if (!Check_Request_Row(1, Cells, R) &&
            (R.FrameNumber > 255 || R.NextStep > 255 || R.Frame.size() > size_t(Schema::Template::Request_Frame_Room)))
            abort();
        Template_Xml({S}, {R});
        break;
    }
    }
    return 0;
}
