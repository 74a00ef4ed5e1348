#include "exports/register_map.h"

#include "core/template_files.h"
#include "exports/export_file_p.h"
#include "exports/template_list_p.h"
#include "platform/rtl/sysutils.h"

QStringList Register_Map_Lines(int Type, const QString &Device_List, const QString &Template_Dir)
{
    QStringList Lines = {QStringLiteral("Registers; ID Type; ID; Description;ReadWrite;")};
    // Byte addresses, four per item; Modbus TCP counts 16-bit registers.
    const int Step = Type == 1003 ? 2 : 4;
    int R = 0;
    for (const TTemplate_Device &D : Read_Template_Devices(Device_List, Template_Dir)) {
        const QString Id = (D.ID_Type == QLatin1String("0") ? QStringLiteral("Primary") : QStringLiteral("Secondary")) +
                           QLatin1Char(';') + D.ID_MBus + QLatin1Char(';');
        auto Add = [&](const QString &Description, const QString &Access) {
            Lines << QString::number(R) + QLatin1Char('-') + QString::number(R + Step - 1) + QLatin1Char(';') + Id +
                         Description + QLatin1Char(';') + Access + QLatin1Char(';');
            R += Step;
        };
        if (D.Node_State == QLatin1String("1"))
            Add(QStringLiteral("Node State"), QStringLiteral("Read Only"));
        if (D.Identification_Number == QLatin1String("1"))
            Add(QStringLiteral("Identification Number"), QStringLiteral("Read Only"));
        auto At_Least = [](const QString &S, int Width) {
            return S.size() < Width ? QString(Width - S.size(), QLatin1Char('0')) + S : S;
        };
        const QString MSB = At_Least(D.MSB, 2), SST = At_Least(D.SST, 2), Third = At_Least(D.Third_Field, 3);
        namespace T = Schema::Template;
        for (const TXml_Node &Var : D.Variables) {
            // The node state and identification number come from the
            // device's own switches above.
            if (Element_Text(Var, T::FrameNumber) == QLatin1String("0"))
                continue;
            int Object_Type = 0;
            if (!TryStrToInt(Element_Text(Var, T::ObjectType), Object_Type))
                Object_Type = 0;
            if (Object_Type != 2 && Object_Type != 13 && Object_Type != 23)
                continue;
            const QString Options = Element_Text(Var, T::Options);
            Add(Object_Name_Of(Var, MSB, SST, Third) + QStringLiteral(", ") + Element_Text(Var, T::Description),
                Options == QLatin1String("1")   ? QStringLiteral("Read/Write")
                : Options == QLatin1String("3") ? QStringLiteral("Read/Write*")
                                                : QStringLiteral("Read Only"));
        }
    }
    return Lines;
}

void Create_PROFINET_Map_File(const QString &Path, int Type, const QString &Device_List, const QString &Template_Dir)
{
    Write_Export_Lines(Path, Register_Map_Lines(Type, Device_List, Template_Dir));
}
