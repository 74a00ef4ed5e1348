#include "platform/ui/fonts.h"

#include "platform/ui/graphics.h"
#include "platform/qt/glyphs_p.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QPainterPath>
#include <QRawFont>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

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

// The files of the faces the program names, so that a start loads only the
// faces it draws with; any other face loads the whole folder.
struct FaceFiles
{
    const char *face;
    const char *files[2];
};
constexpr FaceFiles kFaceFiles[] = {
    {"Tahoma", {"tahoma.ttf", "tahomabd.ttf"}}, {"MS Sans Serif", {"ms_sans_serif.ttf", nullptr}},
    {"Symbol", {"symbol.ttf", nullptr}},         {"Marlett", {"marlett.ttf", nullptr}},
    {"Courier", {"courier.ttf", nullptr}},       {"System", {"system.ttf", nullptr}},
    {"Fixedsys", {"fixedsys.ttf", nullptr}},     {"Small Fonts", {"small_fonts.ttf", nullptr}},
    {"Webdings", {"webdings.ttf", nullptr}},     {"Wingdings", {"wingding.ttf", nullptr}},
};

bool g_prepared = false;   // substitutions set, faces load on demand
QSet<QString> g_loadedFiles;
QSet<QString> g_loadedFaces;
QSet<QString> g_installed; // folded family names; empty until first asked

// Whether a family of that name is installed. Asking the font database runs
// the whole font configuration for each name it does not know, a few tenths
// of a millisecond each; the list of families is read once, and again only
// after a file was added.
bool HasFamilyLocked(const QString &family)
{
    if (g_installed.isEmpty())
        for (const QString &f : QFontDatabase::families())
            g_installed.insert(f.toCaseFolded());
    return g_installed.contains(family.toCaseFolded());
}

QString FontDir()
{
    const QString dir = qEnvironmentVariable("LW_FONT_DIR");
    return dir.isEmpty() ? QStringLiteral("/usr/share/wine/fonts") : dir;
}

// Registers one file of the folder once; false when it cannot be read.
bool LoadFile(const QString &file)
{
    if (g_loadedFiles.contains(file))
        return true;
    const int id = QFontDatabase::addApplicationFont(QDir(FontDir()).filePath(file));
    if (id < 0)
        return false;
    g_loadedFiles.insert(file);
    g_installed.clear();
    for (const QString &fam : QFontDatabase::applicationFontFamilies(id))
        if (!g_families.contains(fam))
            g_families << fam;
    return true;
}

void PrepareLocked()
{
    if (g_prepared || !QGuiApplication::instance())
        return;
    g_prepared = true;
    for (const Substitute &s : kSubstitutes) {
        const QString face = QString::fromLatin1(s.face);
        if (!HasFamilyLocked(face))
            QFont::insertSubstitution(face, QString::fromLatin1(s.family));
    }
}

void RegisterAllLocked()
{
    PrepareLocked();
    if (g_registered || !QGuiApplication::instance())
        return;
    g_registered = true;
    g_resolved.clear();
    // Only the outline fonts: Qt's bitmap-font support is not reliable, and
    // the outline files cover the faces the program names.
    const QStringList files = QDir(FontDir()).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")},
                                                        QDir::Files, QDir::Name);
    for (const QString &f : files)
        LoadFile(f);
}

// Makes a face the program names available before it is resolved.
void EnsureFaceLocked(const QString &face)
{
    if (g_registered || g_loadedFaces.contains(face))
        return;
    g_loadedFaces.insert(face);
    for (const FaceFiles &ff : kFaceFiles) {
        if (face.compare(QLatin1String(ff.face), Qt::CaseInsensitive) != 0)
            continue;
        bool all = true;
        for (const char *file : ff.files)
            if (file && !LoadFile(QString::fromLatin1(file)))
                all = false;
        if (!all) // another folder: its file names are its own
            RegisterAllLocked();
        return;
    }
    // A face with a substitute is covered by it; only a face nothing covers
    // may be one of the folder's.
    if (QFont::substitute(face) == face && !HasFamilyLocked(face))
        RegisterAllLocked();
}

} // namespace

QStringList RegisterPlatformFonts()
{
    QMutexLocker lock(&g_mutex);
    RegisterAllLocked();
    return g_families;
}

void PreparePlatformFonts()
{
    QMutexLocker lock(&g_mutex);
    PrepareLocked();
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
    if (g_prepared)
        EnsureFaceLocked(faceName);
    QString family = QStringLiteral("DejaVu Sans");
    if (HasFamilyLocked(faceName)) {
        family = faceName;
    } else {
        const QString sub = QFont::substitute(faceName);
        if (sub != faceName && g_prepared)
            EnsureFaceLocked(sub);
        if (sub != faceName && HasFamilyLocked(sub))
            family = sub;
    }
    g_resolved.insert(faceName, family);
    return family;
}

QStringList PlatformFontFamilies()
{
    if (!QGuiApplication::instance())
        return {};
    RegisterPlatformFonts();
    return QFontDatabase::families();
}

int BoldOverstrike(const QFont &font)
{
    if (!font.bold())
        return 0;
    // Whether the face needs it is a property of the family: compare the
    // stem of "l" in the bold and the regular face, once.
    static QMutex mutex;
    static std::map<std::pair<QString, bool>, bool> cache;
    const auto key = std::make_pair(font.family(), font.italic());
    bool thin = false;
    {
        QMutexLocker lock(&mutex);
        auto it = cache.find(key);
        if (it == cache.end()) {
            QFont bold(font), regular(font);
            bold.setPixelSize(100);
            regular.setPixelSize(100);
            regular.setBold(false);
            const QRawFont b = QRawFont::fromFont(bold), r = QRawFont::fromFont(regular);
            // A face that is not bold itself is emboldened by the font engine.
            if (b.isValid() && r.isValid() && b.weight() >= QFont::DemiBold && b.styleName() != r.styleName()) {
                const auto stem = [](const QRawFont &f) {
                    const QList<quint32> g = f.glyphIndexesForString(QStringLiteral("l"));
                    return g.isEmpty() ? 0.0 : f.pathForGlyph(g.first()).boundingRect().width();
                };
                const double bs = stem(b), rs = stem(r);
                thin = rs > 0 && bs <= rs * 1.1;
            }
            it = cache.emplace(key, thin).first;
        }
        thin = it->second;
    }
    if (!thin)
        return 0;
    const int px = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * ScreenPixelsPerInch / 72));
    return std::max(1, px / 12);
}
