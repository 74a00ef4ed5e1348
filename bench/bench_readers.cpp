// Load time of hostile but well-formed files: one XML element with 100,000
// attributes, and an INI file of 10,000 sections. Both readers must stay
// linear; the yardsticks in the same run are pugixml's own parse of the same
// XML text with each attribute read once, and QSettings reading the same INI
// file.
#include "image_builder/project_xml.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/inifiles.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstring>

namespace {

const QByteArray &Wide_Element()
{
    static const QByteArray text = [] {
        QByteArray t = "<row";
        for (int i = 0; i < 100000; ++i)
            t += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i * 7) + '"';
        return t + "/>";
    }();
    return text;
}

// Ours: the document as every reader loads it, then each attribute read once.
void BM_Xml_100k_Attributes(benchmark::State &State)
{
    for (auto _ : State) {
        TXMLDocument Doc;
        Doc.LoadFromXML(Wide_Element());
        const auto list = Doc.DocumentElement().AttributeList();
        if (list.size() != 100000)
            std::abort();
        benchmark::DoNotOptimize(list.data());
    }
}

// The image builder's reader of project files.
void BM_Project_Xml_100k_Attributes(benchmark::State &State)
{
    for (auto _ : State) {
        const TXml_Node root = Parse_Project_Xml(Wide_Element(), QStringLiteral("Wide.xml"));
        if (root.Attrs.size() != 100000)
            std::abort();
    }
}

// Yardstick: pugixml parsing the same text, then each attribute read once
// (the bytes of its name and value), as ours reads each.
void BM_Pugixml_100k_Attributes(benchmark::State &State)
{
    for (auto _ : State) {
        pugi::xml_document doc;
        if (!doc.load_buffer(Wide_Element().constData(), size_t(Wide_Element().size())))
            std::abort();
        size_t count = 0, bytes = 0;
        for (pugi::xml_attribute a = doc.first_child().first_attribute(); a; a = a.next_attribute()) {
            bytes += std::strlen(a.name()) + std::strlen(a.value());
            ++count;
        }
        if (count != 100000)
            std::abort();
        benchmark::DoNotOptimize(bytes);
    }
}

struct TIni_File
{
    TIni_File()
    {
        QByteArray text;
        for (int i = 0; i < 10000; ++i)
            text += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray::number(i) + "\r\n";
        QFile f(Path());
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            std::abort();
    }
    QString Path() const { return Dir.filePath(QStringLiteral("many.ini")); }
    QTemporaryDir Dir;
};

const TIni_File &Ini()
{
    static const TIni_File file;
    return file;
}

// Ours: the file read, then one value of every section.
void BM_Ini_10k_Sections(benchmark::State &State)
{
    for (auto _ : State) {
        TMemIniFile ini(Ini().Path());
        if (ini.ReadString(QStringLiteral("Section9999"), QStringLiteral("Key"), QString()) != QLatin1String("9999"))
            std::abort();
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("Section%1").arg(i), QStringLiteral("Key"), QString()));
    }
}

// Yardstick: QSettings reading the same file and the same values. QSettings
// keeps what it read of a path for the process, so each round reads a copy
// under a name not used before: the benchmark runs this function several times.
void BM_QSettings_10k_Sections(benchmark::State &State)
{
    static int round = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const QString copy = Ini().Dir.filePath(QStringLiteral("copy%1.ini").arg(++round));
        if (!QFile::copy(Ini().Path(), copy))
            std::abort();
        State.ResumeTiming();
        QSettings ini(copy, QSettings::IniFormat);
        if (ini.value(QStringLiteral("Section9999/Key")).toString() != QLatin1String("9999"))
            std::abort();
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(ini.value(QStringLiteral("Section%1/Key").arg(i)));
    }
}

} // namespace

BENCHMARK(BM_Xml_100k_Attributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project_Xml_100k_Attributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pugixml_100k_Attributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ini_10k_Sections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSettings_10k_Sections)->Unit(benchmark::kMillisecond);
