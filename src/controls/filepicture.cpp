#include "controls/filepicture.h"

#include "platform/ui/images.h"

#include <memory>

void TFilePicture::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TFilePicture *>(Source)) {
        FFilename = s->FFilename;
        FWidth = s->FWidth;
        FHeight = s->FHeight;
    }
}

void TFilePicture::SetFilename(const QString &Value)
{
    if (Value.isEmpty()) {
        FFilename.clear();
        FWidth = FHeight = 0;
        return;
    }
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(Value);
    FFilename = Value;
    FWidth = picture->Width();
    FHeight = picture->Height();
}

void TFilePicture::DrawPicture(TCanvas *Canvas, const TRect &r)
{
    if (FFilename.isEmpty() || !Canvas)
        return;
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(FFilename);
    if (picture->Graphic())
        Canvas->StretchDraw(r, picture->Graphic());
}
