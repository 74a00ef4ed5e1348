#pragma once

// Shared pieces of the device-update tests: a program folder in a temporary
// folder, fake updater scripts, and recorders for the error box.

#include "shell/language.h"
#include "shell/shared_state.h"
#include "shell/update_device.h"
#include "support/gui_kit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder (with MASTER) and a project folder with its "bin" folder;
// sets the shared folders and resets the update hooks on the way out.
class TUpdate_Env
{
public:
    TUpdate_Env()
    {
        Reset_Shared_State();
        Fill_Default_Language();
        Fill_Default_Language_2();
        Set_Program_Dirs(Dir.path());
        QDir(Dir.path()).mkpath(QStringLiteral("MASTER"));
        Project_Name = QStringLiteral("p1");
        Project_Dir = Join_Path(Projects_Dir, Project_Name);
        QDir().mkpath(Join_Path(Project_Dir, QStringLiteral("bin")));
    }
    ~TUpdate_Env()
    {
        Update_Build_Images = nullptr;
        Updater_Clock = TUpdaterClock();
        Reset_Shared_State();
    }

    void Use_Project_Files(int Type) { Fill_Project_Files(Project_Files, Project_Dir, Type); }

    // Writes a project file of the open project.
    void Put(const QString &Name, const QByteArray &Text) const
    {
        QFile f(Join_Path(Project_Dir, Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    void Put_ParGen(const QByteArray &Inner) const
    {
        Put(QStringLiteral("ParGen.xml"), "<Par_Gen>" + Inner + "</Par_Gen>");
    }

    // An executable shell script in the program folder. It writes its
    // arguments, one a line, to <Name>.args and "job" when the job file is
    // there when it starts, then runs Tail.
    QString Put_Updater(const QString &Name, const QByteArray &Tail = {}) const
    {
        const QString Path = Join_Path(Program_Dir, Name);
        QFile f(Path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray Args = QFile::encodeName(Path + QStringLiteral(".args"));
        const QByteArray Job = QFile::encodeName(Join_Path(Program_Dir, QStringLiteral("Ethernet_Update.xml")));
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + Args + "'\n"
                "if [ -f '" + Job + "' ]; then echo job >> '" + Args + ".job'; fi\n" + Tail + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return Path;
    }
    // The arguments the script received; empty when it did not run.
    QStringList Updater_Args(const QString &Name, bool *Ran = nullptr) const
    {
        QFile f(Join_Path(Program_Dir, Name + QStringLiteral(".args")));
        if (Ran)
            *Ran = f.exists();
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList L = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!L.isEmpty() && L.last().isEmpty())
            L.removeLast();
        return L;
    }
    bool Updater_Saw_Job(const QString &Name) const
    {
        return QFile::exists(Join_Path(Program_Dir, Name + QStringLiteral(".args.job")));
    }

    // Texts of the error boxes shown so far; each must be an error box with an OK button.
    QStringList Errors() const
    {
        QStringList L;
        for (const auto &B : Boxes.Recorder.Boxes) {
            EXPECT_EQ(B.Type, mtError) << B.Text.toStdString();
            EXPECT_EQ(B.Buttons, mbOKOnly) << B.Text.toStdString();
            L << B.Text;
        }
        return L;
    }
    void Clear_Errors() { Boxes.Recorder.Boxes.clear(); }

    QTemporaryDir Dir;
    lwtest::ScopedMessageBoxes Boxes;
};
