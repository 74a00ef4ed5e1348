// The detail and image picker drop-downs as a user meets them: the detail
// list's completion while typing (Apple/Apricot), Backspace stopping it,
// Escape restoring the row of the opening, every row drawn by the event when
// it is set; the image picker's Up and Down by Columns in the open grid of
// images, its ImageIndex look-up, Enter on the closed edit, and a folder
// whose files are not all pictures.

#include "dropdown/detailpickers.h"
#include "dropdown/dropdown_kit.h"
#include "platform/ui/images.h"
#include "support/gui_kit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace lwtest;

namespace {

struct DetailOnForm : ddtest::ControlOnForm<TLoomDetailDropDown>
{
    DetailOnForm()
    {
        for (const char *c : {"Apple", "Apricot", "Banana"})
            Control->Items()->Add()->SetCaption(QString::fromLatin1(c));
        Control->OnSelect = [this](TObject *) { ++Selects; };
    }
    int Selects = 0;
};

struct ImagePickerOnForm : ddtest::ControlOnForm<TLoomImagePickerDropDown>
{
    explicit ImagePickerOnForm(int items = 10, int columns = 4)
    {
        for (int i = 0; i < items; ++i) {
            TImageItem *item = Control->Items()->Add();
            item->SetCaption(QStringLiteral("image %1").arg(i));
            item->SetImageIndex(i % 5);
        }
        Control->Columns = columns;
        Control->OnSelect = [this](TObject *) { ++Selects; };
    }
    int Selects = 0;
};

} // namespace

TEST(DetailDropDown, TypingCompletesToTheFirstCaption)
{
    DetailOnForm f;
    TypeText(QStringLiteral("a"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("apple"));
    EXPECT_EQ(f.Control->SelText(), QStringLiteral("pple"));
    EXPECT_EQ(f.Control->ItemIndex(), 0);
    TypeText(QStringLiteral("pr"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("apricot"));
    EXPECT_EQ(f.Control->SelText(), QStringLiteral("icot"));
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    // No caption starts with "aprx": the text is cut at the caret.
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("aprx"));
    EXPECT_EQ(f.Control->SelLength(), 0);
    EXPECT_EQ(f.Selects, 0);
}

TEST(DetailDropDown, BackspaceStopsTheCompletion)
{
    DetailOnForm f;
    TypeText(QStringLiteral("b"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("banana"));
    PressKey(VK_BACK); // deletes the completed rest
    EXPECT_EQ(f.Control->Text(), QStringLiteral("b"));
    TypeText(QStringLiteral("a"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("banana"));
}

TEST(DetailDropDown, ItemIndexWrites)
{
    DetailOnForm f;
    f.Control->SetItemIndex(1);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("Apricot"));
    EXPECT_EQ(f.Selects, 1);
    f.Control->SetItemIndex(5);
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    f.Control->SetItemIndex(-1);
    EXPECT_EQ(f.Control->Text(), QString());
    EXPECT_EQ(f.Selects, 1);
}

TEST(DetailDropDown, EscapeRestoresTheRowOfTheOpening)
{
    DetailOnForm f;
    f.Control->SetItemIndex(0);
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_TRUE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->Selector()->ItemIndex(), 2);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 0);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("Apple"));
    // A click on a row takes it and closes.
    ASSERT_TRUE(f.Open());
    TCustomItemSelector *panel = f.Control->Selector()->Panel();
    const TPoint at = ddtest::Centre(panel->GetItemRect(2));
    Click(panel, at.X, at.Y);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("Banana"));
}

TEST(DetailDropDown, TheEventDrawsEveryRow)
{
    DetailOnForm f;
    f.Control->Items()->Items(0)->Notes = QStringLiteral("<b>red</b> and round");
    QList<int> drawn;
    f.Control->OnDrawSelectedImage = [&](TObject *, TCanvas *, TRect r) { drawn << r.Top; };
    ASSERT_TRUE(f.Open());
    Screenshot(f.Control->Selector());
    EXPECT_GE(drawn.size(), 3);
    PressKey(VK_ESCAPE);
}

TEST(ImagePicker, UpAndDownMoveByColumnsInTheOpenGrid)
{
    ImagePickerOnForm f;
    struct Row
    {
        int From;
        WORD Key;
        int To;
    };
    for (const Row &r : {Row{1, VK_DOWN, 5}, Row{8, VK_DOWN, 8}, Row{2, VK_UP, 2}, Row{6, VK_UP, 2},
                        Row{3, VK_RIGHT, 4}, Row{3, VK_LEFT, 2}, Row{4, VK_END, 9}, Row{4, VK_HOME, 0}}) {
        f.Control->SetItemIndex(r.From);
        ASSERT_TRUE(f.Open());
        PressKey(r.Key);
        EXPECT_TRUE(f.Control->DroppedDown());
        EXPECT_EQ(f.Control->Selector()->ItemIndex(), r.To) << r.From << " " << r.Key;
        PressKey(VK_RETURN);
        EXPECT_FALSE(f.Control->DroppedDown());
        EXPECT_EQ(f.Control->ItemIndex(), r.To) << r.From << " " << r.Key;
    }
}

TEST(ImagePicker, TheClosedEditStepsAndEnterSelects)
{
    ImagePickerOnForm f;
    f.Control->SetItemIndex(3);
    const int selects = f.Selects;
    PressKey(VK_DOWN);
    EXPECT_EQ(f.Control->ItemIndex(), 4);
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    // Enter on the closed edit reports the selection without changing it.
    const int before = f.Selects;
    PressKey(VK_RETURN);
    EXPECT_EQ(f.Selects, before + 1);
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_GT(f.Selects, selects);
    // Escape in the open grid restores the index of the opening.
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(f.Control->ItemIndex(), 2);
}

TEST(ImagePicker, ImageIndexFindsTheFirstItemWithIt)
{
    ImagePickerOnForm f;
    f.Control->SetImageIndex(3);
    EXPECT_EQ(f.Control->ItemIndex(), 3);
    EXPECT_EQ(f.Control->ImageIndex(), 3);
    f.Control->SetImageIndex(7);
    EXPECT_EQ(f.Control->ItemIndex(), -1);
    EXPECT_EQ(f.Control->ImageIndex(), -1);
}

TEST(ImagePicker, AFolderWithAFileThatIsNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("a.bmp"))));
    QFile bad(dir.filePath(QStringLiteral("b.bmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no picture");
    bad.close();
    QFile other(dir.filePath(QStringLiteral("c.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    ImagePickerOnForm f(0, 2);
    f.Control->AddImagesFromFolder(dir.path() + QStringLiteral("/*.bmp"), true);
    ASSERT_EQ(f.Control->Items()->Count(), 2);
    QStringList captions;
    int pictures = 0;
    for (int i = 0; i < 2; ++i) {
        captions << f.Control->Items()->Items(i)->Caption();
        if (f.Control->Items()->Items(i)->Image()->Width() == 8)
            ++pictures;
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QString(), QStringLiteral("a.bmp")}));
    EXPECT_EQ(pictures, 1);
    // A mask that matches nothing adds nothing.
    f.Control->AddImagesFromFolder(dir.path() + QStringLiteral("/*.png"), true);
    EXPECT_EQ(f.Control->Items()->Count(), 2);
    ASSERT_TRUE(f.Open());
    PressKey(VK_ESCAPE);
}

TEST(ImagePicker, TheImageListGivesOneItemPerImage)
{
    ImagePickerOnForm f(0, 3);
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    QImage img(48, 16, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    TBitmap bmp;
    bmp.LoadFromImage(img);
    images.Add(&bmp, nullptr);
    f.Control->SetImages(&images);
    f.Control->AddImagesFromImageList();
    ASSERT_EQ(f.Control->Items()->Count(), images.Count());
    EXPECT_EQ(f.Control->Items()->Items(2)->ImageIndex(), 2);
    f.Control->SetImages(nullptr);
}
