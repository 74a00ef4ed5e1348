#pragma once

#include <QString>
#include <QStringList>

// Font set-up of the platform. The faces the program names ("Tahoma",
// "MS Sans Serif", "Symbol" ...) come from metric-compatible files installed
// outside fontconfig's search path; they are registered with Qt at start.
// Faces that are not installed fall back to DejaVu Sans (DejaVu Sans Mono for
// fixed-pitch faces).
//
// Call once after the QGuiApplication/QApplication exists; later calls do
// nothing. Returns the families registered. The folder is
// /usr/share/wine/fonts unless LW_FONT_DIR names another one.
QStringList RegisterPlatformFonts();

// What a start needs: the substitutions are set now and each named face's
// files are registered the first time the face is resolved, so a start does
// not load faces it never draws with.
void PreparePlatformFonts();

// The family Qt will use for a face name (after substitution).
QString ResolveFontFamily(const QString &faceName);

// The families the platform offers (Screen.Fonts).
QStringList PlatformFontFamilies();
