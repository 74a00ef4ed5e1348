#include "core/shared_state.h"

#include "core/models.h"
#include "platform/rtl/atomic_file.h"

#include <QDir>

#include <algorithm>
#include <array>

QString Program_Dir;
QString Master_Dir;
QString Projects_Dir;
QString Language_Dir;
QString Template_Dir;
QString Project_Name;
QString Project_Dir;
namespace {
// No write inside the open project follows a symbolic link out of it.
QString Project_Write_Root() { return Project_Dir; }
[[maybe_unused]] const bool Write_Root_Set = (SetWriteRootSource(&Project_Write_Root), true);
} // namespace
QString SW_Title;
QString SW_Code;
QString SW_Desc;
QString Last_IP_Address = QStringLiteral("192.168.2.205");
QString Language_Name = QStringLiteral("English");
bool enable_internet = false;
bool enable_update = false;
bool enable_jump_field_tables = false;
bool Double_Click_Auto_Size = false;
QString Version_Service;
TProject_Files Project_Files;
QStringList Row_Clipboard;
QStringList MIB_Read_List;
QStringList MIB_Write_List;

namespace {

struct TRoleField
{
    QString TProject_Files::*Field;
    const char *Name;
};

// One entry per role, from the role list itself, in enum order.
#define LW_ROLE_ENTRY(N) {&TProject_Files::File_##N, "File_" #N},
const TRoleField Role_Fields[] = {LW_PROJECT_FILE_ROLES(LW_ROLE_ENTRY)};
#undef LW_ROLE_ENTRY
static_assert(std::size(Role_Fields) == Project_File_Role_Count);

// A role typed into the enum by hand, outside the list, would have no field
// and no entry above: every enumerator must be a case of the list.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool Role_Listed(TProjectFileRole Role)
{
    switch (Role) {
#define LW_ROLE_CASE(N) case TProjectFileRole::N:
        LW_PROJECT_FILE_ROLES(LW_ROLE_CASE)
#undef LW_ROLE_CASE
        return true;
    }
    return false;
}
#pragma GCC diagnostic pop
static_assert(Role_Listed(TProjectFileRole::ParGen));

} // namespace

QString &Project_File(TProject_Files &Files, TProjectFileRole Role)
{
    return Files.*(Role_Fields[int(Role)].Field);
}

const QString &Project_File(const TProject_Files &Files, TProjectFileRole Role)
{
    return Files.*(Role_Fields[int(Role)].Field);
}

QString Project_File_Field_Name(TProjectFileRole Role) { return QString::fromLatin1(Role_Fields[int(Role)].Name); }

QString Join_Path(const QString &Dir, const QString &Name) { return Dir + QDir::separator() + Name; }

void Set_Program_Dirs(const QString &ProgramDir, int Type)
{
    Program_Dir = ProgramDir;
    Master_Dir = Join_Path(ProgramDir, QStringLiteral("MASTER"));
    Projects_Dir = Join_Path(ProgramDir, QStringLiteral("PROJECTS"));
    Language_Dir = Join_Path(ProgramDir, QStringLiteral("LANGUAGE"));
    const bool Templates = Type == 1001 || Type == 1002 || Type == 1003;
    Template_Dir = Templates ? Join_Path(ProgramDir, QStringLiteral("TEMPLATE")) : QString();
}

void Fill_Project_Files(TProject_Files &Files, const QString &Dir, int Type)
{
    for (const TProjectFileName &F : Project_File_Names(Type))
        Project_File(Files, F.Role) = Join_Path(Dir, QString::fromUtf8(F.Name));
}

void Reset_Shared_State()
{
    Program_Dir.clear();
    Master_Dir.clear();
    Projects_Dir.clear();
    Language_Dir.clear();
    Template_Dir.clear();
    Project_Name.clear();
    Project_Dir.clear();
    SW_Title.clear();
    SW_Code.clear();
    SW_Desc.clear();
    Last_IP_Address = QStringLiteral("192.168.2.205");
    Language_Name = QStringLiteral("English");
    enable_internet = false;
    enable_update = false;
    enable_jump_field_tables = false;
    Double_Click_Auto_Size = false;
    Version_Service.clear();
    Project_Files = TProject_Files{};
    Row_Clipboard.clear();
    MIB_Read_List.clear();
    MIB_Write_List.clear();
}

// --- BACnet object counters ---

namespace {

constexpr std::array<int, 15> Counted_Types{0, 1, 2, 3, 4, 5, 13, 14, 19, 23, 40, 44, 45, 46, 48};
std::array<int, 15> Object_Counters{};

int Counter_Index(int Object_Type)
{
    const auto It = std::find(Counted_Types.begin(), Counted_Types.end(), Object_Type);
    return It == Counted_Types.end() ? -1 : int(It - Counted_Types.begin());
}

} // namespace

bool Is_Counted_Object_Type(int Object_Type) { return Counter_Index(Object_Type) >= 0; }

void Reset_Object_Counters() { Object_Counters.fill(0); }

void Count_Object_Type(int Object_Type)
{
    const int I = Counter_Index(Object_Type);
    if (I >= 0)
        ++Object_Counters[I];
}

int Get_Object_Count(int Object_Type)
{
    const int I = Counter_Index(Object_Type);
    return I >= 0 ? Object_Counters[I] : 0;
}
