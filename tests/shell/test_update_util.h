#pragma once

// Shared pieces of the device-update tests: a program folder in a temporary
// folder, fake updater scripts, and recorders for the error box.

#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/os/xmldoc.h"
#include "shell/boot_tcp.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "shell/update_device.h"
#include "support/gui_kit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An executable shell script at Path standing in for an updater. It writes
// its arguments, one a line, to <Path>.args, and "job" to <Path>.args.job when
// Job_File is there as it starts; then it runs Tail.
inline void Write_Fake_Updater(const QString &Path, const QString &Job_File, const QByteArray &Tail = {})
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray Args = QFile::encodeName(Path + QStringLiteral(".args"));
    const QByteArray Job = QFile::encodeName(Job_File);
    f.write("#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + Args + "'\n"
            "if [ -f '" + Job + "' ]; then echo job >> '" + Args + ".job'; fi\n" + Tail + "\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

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
        Write_Fake_Updater(Path, Join_Path(Program_Dir, QStringLiteral("Ethernet_Update.xml")), Tail);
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

    // The hand-written type 19 project (tests/data/update/project19) as the
    // open project, the Ethernet updater, the device at the loopback address
    // and a build that writes the bank files. Call in ASSERT_NO_FATAL_FAILURE.
    void Use_Type19_Project()
    {
        Reset_Build_File_Source();
        Use_Project_Files(19);
        const QDir Src(QStringLiteral(LW_TEST_DATA_DIR "/update/project19"));
        for (const QString &Name : Src.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(Src.filePath(Name), Join_Path(Project_Dir, Name)));
        Put_Updater(QStringLiteral("Ethernet_Update.exe"));
        Last_IP_Address = QStringLiteral("127.0.0.1");
        Update_Build_Images = [] {
            Build_Bin_Config();
            Save_Bin_Files();
        };
    }
    // After an update of that project: the bank file, a job file naming the
    // device and the bank, and the updater run without arguments once the
    // job file was there.
    void Expect_Type19_Updated() const
    {
        QFile Bank(Join_Path(Join_Path(Project_Dir, QStringLiteral("bin")), QStringLiteral("bank1.bin")));
        ASSERT_TRUE(Bank.open(QIODevice::ReadOnly));
        EXPECT_GT(Bank.size(), 0);
        TXMLDocument Job;
        Job.LoadFromFile(Job_File_Path());
        const IXMLNodeList Top = Job.DocumentElement().ChildNodes();
        EXPECT_EQ(Top.FindNode(QStringLiteral("IP_Address_Dev")).Text(), QStringLiteral("127.0.0.1"));
        const IXMLNode Conf = Top.FindNode(QStringLiteral("Operations")).ChildNodes()[1];
        EXPECT_EQ(Conf.ChildNodes().FindNode(QStringLiteral("Ope_FileName")).Text(), Bank.fileName());
        bool Ran = false;
        EXPECT_EQ(Updater_Args(QStringLiteral("Ethernet_Update.exe"), &Ran), QStringList());
        EXPECT_TRUE(Ran);
        EXPECT_TRUE(Updater_Saw_Job(QStringLiteral("Ethernet_Update.exe")));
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
