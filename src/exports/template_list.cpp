#include "exports/template_list_p.h"

#include "core/shared_state.h"
#include "core/template_files.h"

#include <map>

const std::vector<TXml_Node> &TTemplate_Device::Variables() const
{
    static const std::vector<TXml_Node> None;
    return Variables_Of_Template ? *Variables_Of_Template : None;
}

QString Element_Text(const TXml_Node &N, const char *Name)
{
    const TXml_Node *C = N.Child(QLatin1String(Name));
    return C ? C->Text : QString();
}

QString Object_Name_Of(const TXml_Node &Var, const QString &MSB, const QString &SST, const QString &Third)
{
    namespace T = Schema::Template;
    return Element_Text(Var, T::ON_Split1) + MSB + Element_Text(Var, T::ON_Split2) + SST +
           Element_Text(Var, T::ON_Split3) + Third + Element_Text(Var, T::ON_Split4);
}

std::vector<TTemplate_Device> Read_Template_Devices(const QString &List_File, const QString &Template_Dir)
{
    namespace D = Schema::Device_List;
    std::vector<TTemplate_Device> Out;
    const std::optional<TXml_Node> Root = Load_Project_Xml(List_File);
    if (!Root)
        return Out;
    const TXml_Node *List = Root->Child(QLatin1String(D::List_Devices));
    if (!List)
        return Out;
    std::map<QString, std::shared_ptr<const std::vector<TXml_Node>>> Templates;
    int Row = 0;
    for (const TXml_Node &Dev : List->Children) {
        ++Row;
        const QString Name = Element_Text(Dev, D::Template);
        if (Template_Dir.isEmpty() || !Is_Template_File_Name(Name))
            continue;
        QString Path = Join_Path(Template_Dir, Name);
        if (!Build_File_Exists(Path)) // a list written where names ignore letter case
            Path = Find_Template_File(Template_Dir, Name);
        if (Path.isEmpty() || !Build_File_Exists(Path))
            continue;
        auto Cached = Templates.find(Path);
        if (Cached == Templates.end()) {
            auto Vars = std::make_shared<std::vector<TXml_Node>>();
            if (const std::optional<TXml_Node> Template = Load_Project_Xml(Path))
                if (const TXml_Node *Listed = Template->Child(QLatin1String(Schema::Template::List_Variables)))
                    *Vars = Listed->Children;
            Cached = Templates.emplace(Path, std::move(Vars)).first;
        }
        TTemplate_Device T;
        T.ID_Type = Element_Text(Dev, D::ID_Type);
        T.ID_MBus = Element_Text(Dev, D::ID_MBus);
        T.Node_State = Element_Text(Dev, D::Node_State);
        T.Identification_Number = Element_Text(Dev, D::Identification_Number);
        T.MSB = Element_Text(Dev, D::MSB);
        T.SST = Element_Text(Dev, D::SST);
        T.Third_Field = Element_Text(Dev, D::Third_Field);
        if (const TXml_Node *Vars = Dev.Child(QLatin1String(D::List_Vars)))
            for (const TXml_Node &V : Vars->Children)
                T.Enables << Element_Text(V, D::Enable);
        T.Variables_Of_Template = Cached->second;
        T.Template = Name;
        T.Row = Row;
        Out.push_back(std::move(T));
    }
    return Out;
}
