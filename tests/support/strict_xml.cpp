#include "support/strict_xml.h"

#include <QFile>
#include <QProcess>
#include "support/python.h"

namespace lwtest {

::testing::AssertionResult Strict_Xml(const QByteArray &Bytes, const QString &What)
{
    QProcess Py;
    Py.start(lwtest::Python3(),
             {QStringLiteral("-c"), QStringLiteral("import sys, xml.parsers.expat as e\n"
                                                   "p = e.ParserCreate()\n"
                                                   "try:\n"
                                                   "    p.Parse(sys.stdin.buffer.read(), True)\n"
                                                   "except e.ExpatError as x:\n"
                                                   "    print(x)\n"
                                                   "    sys.exit(1)\n")});
    if (!Py.waitForStarted(10000))
        return ::testing::AssertionFailure() << "python3 does not start";
    Py.write(Bytes);
    Py.closeWriteChannel();
    if (!Py.waitForFinished(30000))
        return ::testing::AssertionFailure() << "expat did not finish on " << What.toStdString();
    if (Py.exitStatus() != QProcess::NormalExit || Py.exitCode() != 0)
        return ::testing::AssertionFailure() << What.toStdString() << " is not well-formed XML 1.0: "
                                             << Py.readAllStandardOutput().trimmed().toStdString()
                                             << Py.readAllStandardError().trimmed().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Strict_Xml_File(const QString &Path)
{
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << Path.toStdString();
    return Strict_Xml(F.readAll(), Path);
}

} // namespace lwtest
