#include "core/template_files.h"

#include "core/shared_state.h"
#include "platform/rtl/fileutils.h"

bool Is_Template_File_Name(const QString &Name)
{
    return !Name.isEmpty() && Name != QLatin1String(".") && Name != QLatin1String("..") &&
           !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\'));
}

QString Find_Template_File(const QString &Dir, const QString &Name)
{
    if (Dir.isEmpty() || !Is_Template_File_Name(Name))
        return {};
    const QString Exact = Join_Path(Dir, Name);
    if (FileExists(Exact))
        return Exact;
    for (const QString &F : ListFiles(Dir))
        if (F.compare(Name, Qt::CaseInsensitive) == 0)
            return Join_Path(Dir, F);
    return {};
}
