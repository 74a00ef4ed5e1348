#include "core/settings.h"

#include "platform/rtl/fileutils.h"
#include "platform/os/xmldoc.h"
#include "core/language.h"

namespace {

// The text of Parent's child Group, then of that element's child Key; nullopt
// when either element is missing.
std::optional<QString> Child_Text(const IXMLNode &Root, const char *Group, const char *Key)
{
    if (!Root)
        return std::nullopt;
    const IXMLNode G = Root.ChildNodes().FindNode(QString::fromLatin1(Group));
    if (!G || G.NodeType() != ntElement)
        return std::nullopt;
    const IXMLNode K = G.ChildNodes().FindNode(QString::fromLatin1(Key));
    if (!K || K.NodeType() != ntElement)
        return std::nullopt;
    return K.Text();
}

bool Flag(const IXMLNode &Root, const char *Key)
{
    const std::optional<QString> T = Child_Text(Root, "lastinternet", Key);
    return T && *T == QLatin1String("1");
}

void Set_Defaults()
{
    Project_Name.clear();
    Project_Dir.clear();
    Last_IP_Address = QString::fromLatin1(Default_Last_IP_Address);
    Language_Name = QString::fromLatin1(Default_Language_Name);
    enable_internet = false;
    enable_update = false;
    enable_jump_field_tables = false;
    Double_Click_Auto_Size = false;
    Version_Service.clear();
}

void Add_Text(IXMLNode Parent, const char *Name, const QString &Text)
{
    Parent.AddChild(QString::fromLatin1(Name)).SetText(Text);
}

QString Bit(bool On) { return On ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QString Settings_File_Path() { return Join_Path(Program_Dir, QString::fromLatin1(Settings_File_Name)); }

void Create_Program_Folders(const QString &ProgramDir, int Type)
{
    Set_Program_Dirs(ProgramDir, Type);
    for (const QString *Dir : {&Master_Dir, &Projects_Dir, &Language_Dir, &Template_Dir})
        if (!Dir->isEmpty() && !DirectoryExists(*Dir))
            CreateDir(*Dir);
    Ensure_English_Language_File();
}

TSettings_Read Read_Settings(TXMLDocument &Doc)
{
    TSettings_Read Result;
    const QString Path = Settings_File_Path();
    if (!FileExists(Path)) {
        Set_Defaults();
        return Result;
    }
    Result.Found = true;
    Doc.SetActive(true);
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &E) {
        Set_Defaults();
        Result.Error = E.Message;
        return Result;
    }
    const IXMLNode Root = Doc.DocumentElement();

    const std::optional<QString> Name = Child_Text(Root, "lastproj", "projectname");
    Project_Name = Name ? *Name : QString();
    const std::optional<QString> Ip = Child_Text(Root, "lastipadd", "ipaddress");
    Last_IP_Address = Ip ? *Ip : QString::fromLatin1(Default_Last_IP_Address);
    // The name becomes a file name in LANGUAGE: one that would leave the
    // folder is refused like a project name.
    const std::optional<QString> Lang = Child_Text(Root, "lastlang", "language");
    Language_Name = Lang && Language_Name_Allowed(*Lang) ? *Lang : QString::fromLatin1(Default_Language_Name);
    enable_internet = Flag(Root, "enable_internet");
    enable_update = Flag(Root, "enable_update");
    enable_jump_field_tables = Flag(Root, "enable_jump_field_tables");
    Double_Click_Auto_Size = Flag(Root, "Double_Click_Auto_Size");
    const std::optional<QString> Service = Child_Text(Root, "versionservice", "address");
    Version_Service = Service ? Service->trimmed() : QString();
    return Result;
}

void Write_Settings(TXMLDocument &Doc)
{
    Doc.SetActive(true);
    Doc.Clear();
    IXMLNode Root = Doc.AddChild(QStringLiteral("Conf_Settings"));
    Add_Text(Root.AddChild(QStringLiteral("lastproj")), "projectname", Project_Name);
    Add_Text(Root.AddChild(QStringLiteral("lastipadd")), "ipaddress", Last_IP_Address);
    Add_Text(Root.AddChild(QStringLiteral("lastlang")), "language", Language_Name);
    IXMLNode Net = Root.AddChild(QStringLiteral("lastinternet"));
    Add_Text(Net, "enable_internet", Bit(enable_internet));
    Add_Text(Net, "enable_update", Bit(enable_update));
    Add_Text(Net, "enable_jump_field_tables", Bit(enable_jump_field_tables));
    Add_Text(Net, "Double_Click_Auto_Size", Bit(Double_Click_Auto_Size));
    // The version service is this program's own addition: written after the
    // settings every version of the file holds, and only when one is set.
    if (!Version_Service.isEmpty())
        Add_Text(Root.AddChild(QStringLiteral("versionservice")), "address", Version_Service);
    Doc.SaveToFile(Settings_File_Path());
}
