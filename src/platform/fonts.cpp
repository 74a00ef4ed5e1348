#include "platform/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QHash>
#include <QSet>

namespace {

QMutex g_mutex;
bool g_registered = false;
QStringList g_families;
QHash<QString, QString> g_resolved; // face name -> family, cleared when fonts are registered

// Faces the program may ask for that map onto an installed family.
struct Substitute
{
    const char *face;
    const char *family;
};
constexpr Substitute kSubstitutes[] = {
    {"MS Shell Dlg", "Tahoma"},  {"MS Shell Dlg 2", "Tahoma"},     {"Segoe UI", "DejaVu Sans"},
    {"Arial", "DejaVu Sans"},    {"Verdana", "DejaVu Sans"},       {"Helvetica", "DejaVu Sans"},
    {"Times New Roman", "DejaVu Serif"}, {"Courier New", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"}, {"Lucida Console", "DejaVu Sans Mono"},
};

} // namespace

QStringList RegisterPlatformFonts()
{
    QMutexLocker lock(&g_mutex);
    if (g_registered || !QGuiApplication::instance())
        return g_families;
    g_registered = true;
    g_resolved.clear();
    QString dir = qEnvironmentVariable("LW_FONT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral("/usr/share/wine/fonts");
    // Only the outline fonts: Qt's bitmap-font support is not reliable, and
    // the outline files cover the faces the program names.
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")},
                                                  QDir::Files, QDir::Name);
    QSet<QString> seen;
    for (const QString &f : files) {
        const int id = QFontDatabase::addApplicationFont(QDir(dir).filePath(f));
        if (id < 0)
            continue;
        for (const QString &fam : QFontDatabase::applicationFontFamilies(id)) {
            if (!seen.contains(fam)) {
                seen.insert(fam);
                g_families << fam;
            }
        }
    }
    for (const Substitute &s : kSubstitutes) {
        const QString face = QString::fromLatin1(s.face);
        if (!QFontDatabase::hasFamily(face))
            QFont::insertSubstitution(face, QString::fromLatin1(s.family));
    }
    return g_families;
}

QString ResolveFontFamily(const QString &faceName)
{
    if (faceName.isEmpty())
        return QStringLiteral("Tahoma");
    if (!QGuiApplication::instance())
        return faceName;
    QMutexLocker lock(&g_mutex);
    auto it = g_resolved.constFind(faceName);
    if (it != g_resolved.constEnd())
        return *it;
    QString family = QStringLiteral("DejaVu Sans");
    if (QFontDatabase::hasFamily(faceName)) {
        family = faceName;
    } else {
        const QString sub = QFont::substitute(faceName);
        if (sub != faceName && QFontDatabase::hasFamily(sub))
            family = sub;
    }
    g_resolved.insert(faceName, family);
    return family;
}

QStringList PlatformFontFamilies()
{
    if (!QGuiApplication::instance())
        return {};
    return QFontDatabase::families();
}
