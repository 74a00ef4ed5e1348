#pragma once

// Shared by the image-builder fuzz targets: the project files live in memory.
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>
#include <map>

// Splits In at its zero bytes and serves the parts as the files Names name, in
// order; a part that is missing is a file that does not exist. The build reads
// them from memory, in the project folder "/p". Returns the files, so a target
// can add more.
inline std::map<QString, QByteArray> &Serve_Build_Parts(const QByteArray &In, std::initializer_list<QString> Names)
{
    static std::map<QString, QByteArray> files;
    files.clear();
    const QList<QByteArray> parts = In.split('\0');
    qsizetype i = 0;
    for (const QString &n : Names)
        if (i < parts.size())
            files[n] = parts[i++];
    Set_Build_File_Source({[](const QString &f) { return files.count(f) > 0; },
                           [](const QString &f) { return files.at(f); }});
    Build_Project_Dir = QStringLiteral("/p");
    Build_Files = TProject_Files();
    return files;
}
