#include "mbus/template_import.h"

namespace {

const QString Start_Key = QStringLiteral("NOME TEMPLATE =");

int64_t Number(const QStringList &F, int i)
{
    bool Ok = false;
    const int64_t V = i < F.size() ? F[i].trimmed().toLongLong(&Ok) : 0;
    return Ok ? V : 0;
}

TMBusVariable Parse_Variable(const QString &Line)
{
    TMBusVariable V;
    const QStringList F = Line.mid(1).split(QLatin1Char(';'));
    auto Has = [&](int i) { return i < F.size(); };
    if (F[0].trimmed().toUpper().startsWith(QLatin1String("HEADER"))) {
        V.Header_Frame = true;
        V.Frame = 0;
    } else {
        V.Frame = int32_t(Number(F, 0));
    }
    if (Has(1))
        V.Position = V.Header_Frame ? 0 : int32_t(Number(F, 1));
    if (Has(2)) {
        bool Ok = false;
        const uint32_t D = F[2].trimmed().toUInt(&Ok);
        V.Dimension = Ok ? D : 1;
    }
    if (Has(3))
        V.Position_Data = V.Header_Frame ? int32_t(Number(F, 3)) : 0;
    V.Customer_Spec = Number(F, 4) != 0;
    V.ReadWrite = Number(F, 5) != 0;
    if (V.ReadWrite) {
        V.Frame_Write = Has(6) ? F[6].trimmed() : QString();
        V.FrameW_Len = int32_t(Number(F, 7));
    }
    V.Dev_Instance = uint32_t(Number(F, 8));
    V.Object_Type = uint32_t(Number(F, 9));
    V.Object_Inst = uint32_t(Number(F, 10));
    V.Object_Name = Has(11) ? F[11].trimmed() : QString();
    V.Description = Has(12) ? F[12].trimmed() : QString();
    V.Units = uint32_t(Number(F, 13));
    V.Post_Ope = uint32_t(Number(F, 14));
    return V;
}

} // namespace

std::vector<TDevice_MBus> Parse_Devices_Template(const QStringList &Lines)
{
    std::vector<TDevice_MBus> Out;
    bool Open = false;
    TDevice_MBus Dev;
    auto Close = [&] {
        if (Open && !Dev.MBusVars.empty())
            Out.push_back(Dev);
        Open = false;
    };
    for (const QString &Raw : Lines) {
        const QString Line = Raw.trimmed();
        const QString Upper = Line.toUpper();
        const bool Starts = Upper.startsWith(Start_Key);
        if (Open && (Starts || Upper.startsWith(QLatin1String(";;;"))))
            Close();
        if (Starts) {
            Dev = TDevice_MBus();
            const QString Name = Line.mid(Start_Key.size()).trimmed();
            const int Semi = Name.indexOf(QLatin1Char(';'));
            Dev.Description = (Semi >= 0 ? Name.left(Semi) : Name).trimmed();
            Open = true;
        } else if (Open && !Line.isEmpty()) {
            Dev.MBusVars.push_back(Parse_Variable(Line));
        }
    }
    Close();
    return Out;
}
