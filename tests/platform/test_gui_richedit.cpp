// The rich edit: RTF streams, formats kept through typing, the character
// format messages, the size requests and the painting of formatted text.

#include "gui_test_controls.h"

#include "platform/rtl/streams.h"
#include "platform/ui/images.h"
#include "platform/ui/richedit.h"

using namespace lwtest;

namespace {

const QByteArray RichSample =
    "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 plain "
    "{\\b\\cf1 red}\\par H{\\dn4 2}O x{\\up4 2}}";

void Load(TCustomRichEdit *e, const QByteArray &rtf)
{
    TMemoryStream s;
    s.WriteBuffer(rtf);
    s.SetPosition(0);
    e->LoadFromStream(&s);
}

QByteArray Save(TCustomRichEdit *e)
{
    TMemoryStream s;
    e->SaveToStream(&s);
    return s.Bytes();
}

CHARFORMAT2W SelFormat(TCustomRichEdit *e)
{
    CHARFORMAT2W cf;
    e->Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
    return cf;
}

void SetSelFormat(TCustomRichEdit *e, DWORD mask, DWORD effects, int offset = 0)
{
    CHARFORMATW cf;
    cf.dwMask = mask;
    cf.dwEffects = effects;
    cf.yOffset = offset;
    e->Perform(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
}

} // namespace

class GuiRichEdit : public GuiTest
{
protected:
    TRichEdit *NewRich(TForm *f)
    {
        auto *e = new TRichEdit(f);
        e->SetParent(f);
        e->SetBounds(10, 10, 200, 80);
        return e;
    }
};

TEST_F(GuiRichEdit, StreamsLoadSaveAndLoadAgainUnchanged)
{
    TForm *f = NewForm();
    TRichEdit *a = NewRich(f);
    Load(a, RichSample);
    EXPECT_EQ(a->Text(), "plain red\r\nH2O x2");
    const TRichDocument first = a->Document();
    EXPECT_TRUE(first.Formats[6].Bold);
    EXPECT_EQ(first.Formats[6].Color, RGB(255, 0, 0));
    EXPECT_EQ(first.Formats[12].Offset, -40);

    TRichEdit *b = NewRich(f);
    Load(b, Save(a));
    EXPECT_TRUE(b->Document() == first);
    EXPECT_EQ(Save(b), Save(a));

    // Plain text streams: Windows-1252 bytes both ways.
    b->PlainText = true;
    Load(b, "caf\xe9\r\nx");
    EXPECT_EQ(b->Text(), QString::fromUtf8("café\r\nx"));
    EXPECT_EQ(Save(b), QByteArray("caf\xe9\r\nx"));
}

TEST_F(GuiRichEdit, TypedTextTakesTheFormatBeforeIt)
{
    TForm *f = NewForm();
    TRichEdit *e = NewRich(f);
    f->Show();
    Load(e, "{\\rtf1 a{\\b B}c}");
    e->SetFocus();
    ProcessMessages();
    // After the bold B: typing is bold; Backspace over it keeps the rest.
    e->SetSelStart(2);
    TypeText("xy");
    EXPECT_EQ(e->Text(), "aBxyc");
    TRichDocument d = e->Document();
    EXPECT_TRUE(d.Formats[2].Bold && d.Formats[3].Bold);
    EXPECT_FALSE(d.Formats[4].Bold);
    PressKey(VK_BACK);
    d = e->Document();
    EXPECT_EQ(d.Text, "aBxc");
    EXPECT_FALSE(d.Formats[3].Bold);

    // A format set on an empty selection is what typing there takes.
    e->SetSelStart(4);
    SetSelFormat(e, CFM_OFFSET | CFM_ITALIC, CFE_ITALIC, 40);
    TypeText("2");
    d = e->Document();
    EXPECT_EQ(d.Text, "aBxc2");
    EXPECT_EQ(d.Formats[4].Offset, 40);
    EXPECT_TRUE(d.Formats[4].Italic);
    EXPECT_EQ(d.Formats[3].Offset, 0);
}

TEST_F(GuiRichEdit, SelectionFormatMaskTellsWhatTheSelectionShares)
{
    TForm *f = NewForm();
    TRichEdit *e = NewRich(f);
    Load(e, "{\\rtf1 ab{\\b\\up4 cd}}");
    e->SetSelStart(2);
    e->SetSelLength(2);
    CHARFORMAT2W cf = SelFormat(e);
    EXPECT_TRUE(cf.dwMask & CFM_BOLD);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_TRUE(cf.dwMask & CFM_OFFSET);
    EXPECT_EQ(cf.yOffset, 40);
    e->SetSelStart(1);
    e->SetSelLength(2);
    cf = SelFormat(e);
    EXPECT_FALSE(cf.dwMask & CFM_BOLD);
    EXPECT_FALSE(cf.dwMask & CFM_OFFSET);
    // Setting the offset on the mixed selection makes it one.
    SetSelFormat(e, CFM_OFFSET, 0, -40);
    cf = SelFormat(e);
    EXPECT_TRUE(cf.dwMask & CFM_OFFSET);
    EXPECT_EQ(cf.yOffset, -40);
    EXPECT_FALSE(cf.dwMask & CFM_BOLD);
    EXPECT_EQ(e->CharFormat(3).Offset, 40);
}

TEST_F(GuiRichEdit, SizeRequestsReachTheControlThroughItsParent)
{
    TForm *f = NewForm();
    TRichEdit *e = NewRich(f);
    e->SetWordWrap(false);
    f->Show();
    std::vector<TRect> asked;
    e->OnResizeRequest = [&](TObject *, const TRect &r) { asked.push_back(r); };
    Load(e, "{\\rtf1 one}");
    ASSERT_FALSE(asked.empty());
    const TRect one = asked.back();
    EXPECT_GT(one.Width(), 0);
    Load(e, "{\\rtf1 one\\par two\\par {\\fs48 three three}}");
    const TRect three = asked.back();
    EXPECT_GT(three.Height(), 3 * one.Height());
    EXPECT_GT(three.Width(), one.Width());
    // EM_REQUESTRESIZE asks again even when nothing changed.
    const size_t n = asked.size();
    e->Perform(EM_REQUESTRESIZE, 0, 0);
    EXPECT_EQ(asked.size(), n + 1);
    // Typing a new line asks for more height.
    e->SetFocus();
    e->SetSelStart(int(e->Text().size()));
    PressKey(VK_RETURN);
    TypeText("x");
    EXPECT_GT(asked.back().Height(), three.Height());
}

TEST_F(GuiRichEdit, PaintsFormattedTextAndPaintsIntoCanvases)
{
    TForm *f = NewForm();
    TRichEdit *e = NewRich(f);
    e->SetBorderStyle(bsNone);
    f->Show();
    Load(e, "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs32 {\\b\\cf1 RED}}");
    ProcessMessages();
    const QImage shot = Screenshot(e);
    auto countRed = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    };
    EXPECT_GT(countRed(shot), 20);
    // Into a bitmap's canvas, in one colour for all the text.
    TBitmap bmp;
    bmp.SetSize(120, 40);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(TRect(0, 0, 120, 40));
    e->PaintTo(bmp.Canvas(), TRect(2, 2, 118, 38), false, clBlue);
    const QImage img = bmp.ToImage();
    EXPECT_EQ(countRed(img), 0);
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            blue += img.pixelColor(x, y).blue() > 200 && img.pixelColor(x, y).red() < 60;
    EXPECT_GT(blue, 20);
}
