#include "exports/register_map.h"

#include "core/exchange_layout.h"
#include "core/template_files.h"
#include "exports/export_file_p.h"
#include "exports/template_list_p.h"
#include "image_builder/build_error.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

QStringList Register_Map_Lines(int Type, const QString &Device_List, const QString &Template_Dir)
{
    QStringList Lines = {QStringLiteral("Registers; ID Type; ID; Description;ReadWrite;")};
    // The items where the image puts them: byte addresses, or 16-bit
    // registers for Modbus TCP.
    const uint32_t Unit = Type == 1003 ? 2 : 1;
    uint32_t Position = 0;
    namespace T = Schema::Template;
    for (const TTemplate_Device &D : Read_Template_Devices(Device_List, Template_Dir)) {
        const QString Id = (D.ID_Type == QLatin1String("0") ? QStringLiteral("Primary") : QStringLiteral("Secondary")) +
                           QLatin1Char(';') + D.ID_MBus + QLatin1Char(';');
        auto At_Least = [](const QString &S, int Width) {
            return S.size() < Width ? QString(Width - S.size(), QLatin1Char('0')) + S : S;
        };
        const QString MSB = At_Least(D.MSB, 2), SST = At_Least(D.SST, 2), Third = At_Least(D.Third_Field, 3);
        std::vector<TLayout_Var> Vars;
        int k = 0;
        for (const TXml_Node &Var : D.Variables()) {
            TLayout_Var L;
            L.Frame_Number = Element_Text(Var, T::FrameNumber);
            L.Object_Type = Layout_Object_Type(Element_Text(Var, T::ObjectType));
            if (L.Frame_Number != QLatin1String("0")) {
                // As the image builder reads the list: a variable without its
                // mark is refused, so the map never shows what no image holds.
                if (k >= D.Enables.size())
                    throw Build_Error(Build_File_Name(Device_List), D.Row,
                                      QStringLiteral("the device lists fewer variables than its template \"%1\" "
                                                     "holds; open and save the M-Bus configuration again")
                                          .arg(D.Template));
                L.Enabled = D.Enables[k] == QLatin1String("1");
                ++k;
            }
            Vars.push_back(L);
        }
        for (const TLayout_Item &It : Exchange_Layout(Type, Layout_Switch_On(D.Node_State),
                                                      Layout_Switch_On(D.Identification_Number), Vars, Position)) {
            QString Description, Access = QStringLiteral("Read Only");
            if (It.Kind == TLayout_Kind::Node_State) {
                Description = QStringLiteral("Node State");
            } else if (It.Kind == TLayout_Kind::Ident_Number) {
                Description = QStringLiteral("Identification Number");
            } else {
                const TXml_Node &Var = D.Variables()[size_t(It.Var)];
                Description = Object_Name_Of(Var, MSB, SST, Third) + QStringLiteral(", ") + Element_Text(Var, T::Description);
                const QString Options = Element_Text(Var, T::Options);
                if (Options == QLatin1String("1"))
                    Access = QStringLiteral("Read/Write");
                else if (Options == QLatin1String("3"))
                    Access = QStringLiteral("Read/Write*");
            }
            const uint32_t R = It.Pos / Unit, E = (It.Pos + uint32_t(It.Span)) / Unit - 1;
            Lines << QString::number(R) + QLatin1Char('-') + QString::number(E) + QLatin1Char(';') + Id + Description +
                         QLatin1Char(';') + Access + QLatin1Char(';');
        }
    }
    return Lines;
}

void Create_PROFINET_Map_File(const QString &Path, int Type, const QString &Device_List, const QString &Template_Dir)
{
    Write_Export_Lines(Path, Register_Map_Lines(Type, Device_List, Template_Dir));
}
