#pragma once

#include "platform/ui/canvas.h"
#include "platform/rtl/classes.h"
#include "platform/ui/graphics.h"

#include <QString>

// A picture referenced by file name: its size is measured when the name is
// set, and the file is loaded again each time it is drawn, so a grid keeps
// only names for pictures shown in many cells.
class TFilePicture : public TPersistent
{
public:
    TFilePicture() = default;
    LW_CLASSNAME(TFilePicture)

    // Copies name and size from another TFilePicture (without loading); any
    // other source is ignored.
    void Assign(TPersistent *Source) override;

    const QString &Filename() const { return FFilename; }
    // Stores the name and measures the picture. A missing or unreadable file
    // raises the platform's picture error (EFOpenError or EInvalidGraphic) and
    // leaves name and size as they were.
    void SetFilename(const QString &Value);
    // Takes a name and size kept elsewhere (a grid stream) without opening
    // the file, which need not exist on this machine.
    void SetStored(const QString &Name, int AWidth, int AHeight)
    {
        FFilename = Name;
        FWidth = AWidth;
        FHeight = AHeight;
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Loads the file and stretches it into r; nothing when there is no name.
    void DrawPicture(TCanvas *Canvas, const TRect &r);

private:
    QString FFilename;
    int FWidth = 0;
    int FHeight = 0;
};
