#include "core/projects.h"

#include "core/models.h"
#include "core/template_files.h"

#include "platform/rtl/fileutils.h"

#include <QDir>

namespace {

QString Project_Folder(const QString &Name) { return Join_Path(Projects_Dir, Name); }

} // namespace

bool Is_Safe_Entry_Name(const QString &Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    static const QString Refused = QStringLiteral("<>:\"/\\|?*");
    for (const QChar C : Name)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F || Refused.contains(C))
            return false;
    return true;
}

void Set_Files(int Type)
{
    if (Project_Is_Open()) {
        Fill_Project_Files(Project_Files, Project_Dir, Type);
        return;
    }
    // No project: the paths hold the file names only, so no reader finds a
    // file in some unrelated folder.
    for (const TProjectFileName &F : Project_File_Names(Type))
        Project_File(Project_Files, F.Role) = QString::fromUtf8(F.Name);
}

int Create_Project(const QString &Typed, int Type)
{
    if (Typed.isEmpty())
        return Text_Name_Empty;
    if (!Is_Safe_Entry_Name(Typed))
        return Text_Name_Not_Valid;
    const QString Folder = Project_Folder(Typed);
    if (DirectoryExists(Folder))
        return Text_Folder_Exists;
    if (!CreateDir(Folder))
        return Text_Name_Not_Valid;
    ForceDirectories(Join_Path(Folder, QStringLiteral("bin")));
    Project_Name = Typed;
    Project_Dir = Folder;
    Set_Files(Type);
    return 0;
}

int Check_Template_Name(const QString &Typed, QString &Template_Name)
{
    const QString Name = Typed.trimmed();
    if (Name.isEmpty() || !Is_Safe_Entry_Name(Name))
        return Text_Template_Not_Valid;
    const QString Ext = ExtractFileExt(Name).toUpper();
    if (!Ext.isEmpty() && Ext != QLatin1String(".XML"))
        return Text_Template_Extension;
    const QString File = Ext.isEmpty() ? Name + QStringLiteral(".xml") : Name;
    // Device lists find templates without regard to letter case, so a name
    // that differs from an existing one only in case is taken too.
    if (!Find_Template_File(Template_Dir, File).isEmpty())
        return Text_Template_Exists;
    const QString Path = Join_Path(Template_Dir, File);
    Template_Name = Path;
    return 0;
}

QStringList Load_Existing_Configuration() { return ListSubFolders(Projects_Dir); }

int Search_Open_Conf(const QStringList &SL, const QString &Name)
{
    for (int I = 0; I < SL.size(); ++I)
        if (SL[I].compare(Name, Qt::CaseInsensitive) == 0)
            return I;
    return -1;
}

QString Open_Project_Folder_Name()
{
    if (!Project_Is_Open())
        return QString();
    const QString Prefix = Projects_Dir + QDir::separator();
    return Project_Dir.startsWith(Prefix) ? Project_Dir.mid(Prefix.size()) : Project_Dir;
}

int Open_Conf_Selection(const QStringList &SL)
{
    const int Found = Search_Open_Conf(SL, Open_Project_Folder_Name());
    if (Found >= 0)
        return Found;
    return SL.isEmpty() ? -1 : 0;
}

bool Open_Project_Named(const QString &Name, int Type)
{
    Project_Name = Name;
    const QString Folder = Project_Folder(Name);
    if (Is_Safe_Entry_Name(Name) && DirectoryExists(Folder))
        Project_Dir = Folder;
    else
        Project_Dir.clear();
    Set_Files(Type);
    return Project_Is_Open();
}

bool Reopen_Remembered_Project()
{
    const QString Folder = Project_Folder(Project_Name);
    if (Is_Safe_Entry_Name(Project_Name) && DirectoryExists(Folder))
        Project_Dir = Folder;
    else
        Project_Dir.clear();
    return Project_Is_Open();
}
