// The DeviceNet offsets: the slaves of the network file, the byte tables of
// the slave clicked, the output-offset clash, the offsets kept by position,
// and files the form cannot hold.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "fieldbus/def_offset_form.h"
#include "grid/columngrid.h"
#include "fieldbus/dnet_offsets.h"
#include "platform/os/xmldoc.h"

#include <QProcess>

using namespace lwtest;

namespace {

QString Net_Slave(const char *ID, const char *In, const char *Out, const char *Mnemonic = "s")
{
    return Table_Row(TProjectFileRole::DNETM_Net, 0, {ID, In, Out, Mnemonic});
}

// One "Nodo_DNET": its input and its output bytes as offset/mnemonic pairs.
QString Node(const QStringList &In, const QStringList &Out)
{
    auto Bytes = [](const char *List, const QStringList &B) {
        QString S;
        for (qsizetype i = 0; i + 1 < B.size(); i += 2)
            S += Table_Row({{&Schema::DNET_DefOff::Offset, B[i]}, {&Schema::DNET_DefOff::Mnemonic, B[i + 1]}});
        return S.isEmpty() ? QStringLiteral("<%1/>").arg(QLatin1String(List))
                           : QStringLiteral("<%1>%2</%1>").arg(QLatin1String(List), S);
    };
    return "<Nodo_DNET>" + Bytes("ByteIN", In) + Bytes("ByteOUT", Out) + "</Nodo_DNET>";
}

QByteArray Offsets_File(const QStringList &Nodes)
{
    const QString Body = Nodes.join(QString());
    return ((Body.isEmpty() ? QStringLiteral("<Define_Offset/>") : "<Define_Offset>" + Body + "</Define_Offset>") +
            "<!--SW_VERSION = 1.000-->")
        .toUtf8();
}

class DNetOffsets : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(10, TProjectFileRole::DNETM_DefOff);
    }
    void Network(const QStringList &Slaves) const
    {
        Write_File(Path_Of(TProjectFileRole::DNETM_Net), lwtest::Table_File(TProjectFileRole::DNETM_Net, {Slaves}, "1.000"));
    }
    // The offset of byte table G's row Row, chosen from the list by typing its first characters.
    static void Choose_Offset(ZAzoRadoroDero *G, int Row, const QString &Offset)
    {
        Click_Cell(G, 1, Row);
        PressKey(VK_F2);
        TypeText(Offset);
        PressKey(VK_RETURN);
    }
    static void Show_Page(TFDefOffset &F, int Index)
    {
        const TRect R = F.PageControl1->PageTabRect(Index);
        Click(F.PageControl1, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    static QString Bytes(ZAzoRadoroDero *G)
    {
        QStringList L;
        for (int r = 1; r < G->RowCount(); ++r)
            L << G->Cells(0, r) + ":" + Row_Text(G, r);
        return L.join(u' ');
    }
    QString Ok_Message(TFDefOffset &F) { return TableFormTest::Ok_Message(F, F.Btn_OK); }
};

} // namespace

TEST_F(DNetOffsets, ChosenOffsetsWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    Network({Net_Slave("5", "2", "3", "Drive"), Net_Slave("7", "0", "1", "Valve")});
    TFDefOffset F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.ACG_DN_Slaves->RowCount(), 3);
                           EXPECT_EQ(Row_Text(F.ACG_DN_Slaves, 2), "0|1|Valve");
                           EXPECT_EQ(F.ACG_DN_Slaves->Cells(0, 2), "7");
                           EXPECT_EQ(F.PageControl1->ActivePage(), F.TabSheet1);
                           EXPECT_EQ(Bytes(F.ACG_ByteIN), "0:None| 1:None|");
                           EXPECT_EQ(F.ACG_ByteIN->Columns()->Items(1)->ComboItems()->Count(), 6001);
                           Choose_Offset(F.ACG_ByteIN, 1, "100");
                           Type_Cell(F.ACG_ByteIN, 2, 1, "speed");
                           Show_Page(F, 1);
                           Choose_Offset(F.ACG_ByteOUT, 3, "5999");
                           Choose_Offset(F.ACG_ByteOUT, 1, "0");
                           // The second slave: no input bytes, one output byte.
                           Click_Cell(F.ACG_DN_Slaves, 3, 2);
                           EXPECT_EQ(F.ACG_ByteIN->RowCount(), 1);
                           EXPECT_EQ(Bytes(F.ACG_ByteOUT), "0:None|");
                           // An input offset of another slave may be an output offset here.
                           Choose_Offset(F.ACG_ByteOUT, 1, "100");
                           Type_Cell(F.ACG_ByteOUT, 2, 1, QStringLiteral("Öffnung <%>"));
                           // Back to the first slave: its edits are there.
                           Click_Cell(F.ACG_DN_Slaves, 0, 1);
                           EXPECT_EQ(Bytes(F.ACG_ByteIN), "0:100|speed 1:None|");
                           EXPECT_EQ(Bytes(F.ACG_ByteOUT), "0:0| 1:None| 2:5999|");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "DNETM_DefOff.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);

    // Cancel drops what was chosen; the next showing reads the file again.
    RunModal(&F, [&] {
        Choose_Offset(F.ACG_ByteIN, 2, "7");
        Click_Cell(F.ACG_DN_Slaves, 0, 2);
        Click(F.Btn_Cancel);
    });
    EXPECT_EQ(Read_File(Path()), Saved);
    RunModal(&F, [&] {
        EXPECT_EQ(Bytes(F.ACG_ByteIN), "0:100|speed 1:None|");
        Click(F.Btn_Cancel);
    });
}

TEST_F(DNetOffsets, AnOutputOffsetIsTakenOnce)
{
    Network({Net_Slave("5", "2", "3"), Net_Slave("9", "1", "1")});
    const QString Head = "Error in ByteOUT! The same byte of BACnet is used in two bytes DeviceNet.\n\r( ";
    const struct
    {
        QStringList Nodes;
        QString Expected;
    } Cases[] = {
        {{Node({}, {"100", "", "None", "", "100", ""})}, Head + "First ID = 5 Byte = 0, Second ID = 5 Byte = 2)"},
        {{Node({}, {"None", "", "None", "", "0", ""}), Node({}, {"0", ""})},
         Head + "First ID = 5 Byte = 2, Second ID = 9 Byte = 0)"},
        {{Node({}, {"5999", ""}), Node({}, {"5999", ""})}, Head + "First ID = 5 Byte = 0, Second ID = 9 Byte = 0)"},
        // Input bytes may share an offset, with each other and with an output byte; None never clashes.
        {{Node({"100", "", "100", ""}, {"None", "", "None", "", "100", ""}), Node({"100", ""}, {"None", ""})}, ""},
    };
    TFDefOffset F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Expected.toStdString());
        Write_File(Path(), Offsets_File(C.Nodes));
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (!C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Offsets_File(C.Nodes));
    }
}

TEST_F(DNetOffsets, OffsetsStayWithTheSlavesPosition)
{
    Network({Net_Slave("1", "0", "4"), Net_Slave("2", "1", "0")});
    Write_File(Path(), Offsets_File({Node({}, {"10", "a", "11", "b", "12", "c", "13", "d"}), Node({"20", "x"}, {})}));
    TFDefOffset F(nullptr);
    // The counts raised: new bytes are None. Swapped slaves take each other's offsets.
    Network({Net_Slave("2", "2", "0"), Net_Slave("1", "0", "4")});
    RunModal(&F, [&] {
        EXPECT_EQ(Bytes(F.ACG_ByteIN), "0:None| 1:None|");
        Click_Cell(F.ACG_DN_Slaves, 0, 2);
        EXPECT_EQ(Bytes(F.ACG_ByteOUT), "0:None| 1:None| 2:None| 3:None|");
        Click(F.Btn_Cancel);
    });
    // The output count lowered from 4 to 2: bytes 2 and 3 go, after a question.
    const QString Drop = "Some rows of the file are not in the table and would be lost. Replace the file with the table?";
    const QByteArray Before = Read_File(Path());
    Network({Net_Slave("1", "0", "2"), Net_Slave("2", "1", "0")});
    EXPECT_EQ(Ok_Message(F), Drop);
    EXPECT_EQ(Read_File(Path()), Before);
    Boxes->Answer(mrYes);
    EXPECT_EQ(Ok_Message(F), Drop);
    EXPECT_EQ(Read_File(Path()), Offsets_File({Node({}, {"10", "a", "11", "b"}), Node({"20", "x"}, {})}));
    // A slave removed from the network whose offsets hold nothing goes without a question.
    Write_File(Path(), Offsets_File({Node({}, {"10", "a", "11", "b"}), Node({"20", "x"}, {}), Node({"None", ""}, {})}));
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()), Offsets_File({Node({}, {"10", "a", "11", "b"}), Node({"20", "x"}, {})}));

    // No network: no slave, header rows only, and a file of the root and the comment.
    QFile::remove(Path_Of(TProjectFileRole::DNETM_Net));
    RunModal(&F, [&] {
        EXPECT_EQ(F.ACG_DN_Slaves->RowCount(), 1);
        EXPECT_EQ(F.ACG_ByteIN->RowCount(), 1);
        EXPECT_EQ(F.ACG_ByteOUT->RowCount(), 1);
        Boxes->Answer(mrYes);
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()), "<Define_Offset/><!--SW_VERSION = 1.000-->");
}

// A count or an offset the form cannot hold is reported with its file and
// place, never used as an index, and the file is replaced only on Yes.
TEST_F(DNetOffsets, FilesTheFormCannotHoldAreReportedAndKept)
{
    const QString Partial =
        "The file could be read only in part, so the table does not show all of it. Replace the file with the table?";
    Network({Net_Slave("5", "1", "2")});
    const struct
    {
        QStringList Nodes;
        QString Report;
    } Cases[] = {
        {{Node({"None", ""}, {"6000", "", "1", ""})},
         "Nodo_DNET 1, ByteOUT, row 1: the offset \"6000\" is neither None nor a byte from 0 to 5999"},
        {{Node({"-1", "m"}, {})}, "Nodo_DNET 1, ByteIN, row 1: the offset \"-1\" is neither None nor a byte from 0 to 5999"},
        {{"<Nodo_DNET><ByteIN><row Mnemonic=\"m\"/></ByteIN><ByteOUT/></Nodo_DNET>"},
         "Nodo_DNET 1, ByteIN, row 1: the attribute \"Offset\" is missing"},
        {{"<Nodo_DNET><ByteIN/></Nodo_DNET>"}, "Nodo_DNET 1, ByteOUT: the element is missing"},
    };
    TFDefOffset F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Report.toStdString());
        const QByteArray File = Offsets_File(C.Nodes);
        Write_File(Path(), File);
        const int Before = Boxes->Count();
        EXPECT_EQ(Ok_Message(F), Partial);
        EXPECT_EQ(Boxes->Boxes[size_t(Before)].Text, "Error! The file cannot be read: " + Path() + "\n" + C.Report);
        EXPECT_EQ(Read_File(Path()), File);
    }
    // The offset that is none of the list shows as None.
    Write_File(Path(), Offsets_File({Node({"None", ""}, {"6000", "", "1", ""})}));
    RunModal(&F, [&] {
        EXPECT_EQ(Bytes(F.ACG_ByteOUT), "0:None| 1:1|");
        Click(F.Btn_Cancel);
    });

    // A byte count that is no number.
    QFile::remove(Path());
    Network({Net_Slave("5", "x", "2")});
    RunModal(&F, [&] {
        EXPECT_EQ(Boxes->Last().Text, "Error! The file cannot be read: " + Path_Of(TProjectFileRole::DNETM_Net) +
                                          "\nDNET_Net, row 1: \"NB_IN\" is not a number from 0 to 65535");
        EXPECT_EQ(F.ACG_ByteIN->RowCount(), 1);
        Click(F.Btn_Cancel);
    });
}

TEST_F(DNetOffsets, TextsAndLayout)
{
    TFDefOffset F(nullptr);
    EXPECT_EQ(F.Caption(), "Define Offset");
    EXPECT_EQ(F.ClientWidth(), 482);
    EXPECT_EQ(F.ClientHeight(), 610);
    EXPECT_EQ(F.TabSheet2->Caption(), "Byte OUT");
    EXPECT_EQ(F.Label3->Caption(), "Use \"None\" to not pass the byte from DeviceNet to BACnet array");
    EXPECT_EQ(F.ACG_DN_Slaves->Cells(1, 0), "Num Byte IN");
    EXPECT_EQ(F.ACG_ByteOUT->Cells(2, 0), "Mnemonic");
}

// The save writes the file as it makes it, byte for byte what the document
// would write: texts that need escaping (markup, line breaks, control and C1
// characters, non-characters, letters beyond Latin-1) included.
TEST_F(DNetOffsets, TheStreamedFileIsTheDocumentsFile)
{
    const QString Odd[] = {QStringLiteral("a&b<c>d\"e'f"), QStringLiteral("tab\there\nline\rret"),
                           QString(QChar(1)) + QChar(0x7F) + QChar(0x85) + QChar(0xFFFE) + QChar(0xFFFF),
                           QStringLiteral("Größe \u00B0C \u65E5\U0001F600"), QString(QChar(0xD800)), QString()};
    std::vector<TSlave_DN> Slaves(4);
    Slaves[0].SL_ByteIN = {QStringLiteral("0"), DNet_None, QStringLiteral("5999")};
    Slaves[0].SL_ByteIN_M = {Odd[0], Odd[1], Odd[2]};
    Slaves[0].SL_ByteOUT = {QStringLiteral("17"), DNet_None, QStringLiteral("18")};
    Slaves[0].SL_ByteOUT_M = {Odd[3], Odd[4], Odd[5]};
    Slaves[2].SL_ByteOUT = {DNet_None};
    Slaves[2].SL_ByteOUT_M = {QStringLiteral("only out")};
    Slaves[3].SL_ByteIN = {QStringLiteral("1")};
    Slaves[3].SL_ByteIN_M = {QString()};

    // The document's writing of the same slaves.
    auto By_Document = [](const std::vector<TSlave_DN> &L) {
        TXMLDocument X;
        IXMLNode Root = X.AddChild(QStringLiteral("Define_Offset"));
        X.ChildNodes().Add(X.CreateNode(QStringLiteral("SW_VERSION = 1.000"), ntComment));
        for (const TSlave_DN &S : L) {
            IXMLNode N = Root.AddChild(QStringLiteral("Nodo_DNET"));
            for (int Side = 0; Side < 2; ++Side) {
                IXMLNode List = N.AddChild(Side ? QStringLiteral("ByteOUT") : QStringLiteral("ByteIN"));
                const TDNet_Texts &O = Side ? S.SL_ByteOUT : S.SL_ByteIN, &M = Side ? S.SL_ByteOUT_M : S.SL_ByteIN_M;
                for (qsizetype i = 0; i < O.size(); ++i) {
                    IXMLNode Row = List.AddChild(QStringLiteral("row"));
                    Row.SetAttribute(QStringLiteral("Offset"), O[i]);
                    Row.SetAttribute(QStringLiteral("Mnemonic"), M[i]);
                }
            }
        }
        return X.SaveToBytes();
    };
    Save_Offset_Slave_DN(Path(), Slaves);
    EXPECT_EQ(Read_File(Path()), By_Document(Slaves));
    // An independent parser reads it back.
    QProcess Lint;
    Lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path()});
    ASSERT_TRUE(Lint.waitForFinished(10000));
    EXPECT_EQ(Lint.exitCode(), 0) << Lint.readAllStandardError().toStdString();
    Save_Offset_Slave_DN(Path(), {});
    EXPECT_EQ(Read_File(Path()), Offsets_File({}));
}

namespace {

// The kernel's high-water mark of resident memory in kB, and its reset to
// the resident memory of now.
long Peak_kB()
{
    QFile F(QStringLiteral("/proc/self/status"));
    if (!F.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &Line : F.readAll().split('\n'))
        if (Line.startsWith("VmHWM:"))
            return Line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
void Reset_Peak()
{
    QFile F(QStringLiteral("/proc/self/clear_refs"));
    if (F.open(QIODevice::WriteOnly))
        F.write("5");
}

} // namespace

// The largest network the network table takes, 64 slaves of 65535 input and
// 65535 output bytes, every input byte and as many output bytes as the area
// holds placed: the form saves it (some 270 MB) and opens it again with every
// offset, within a bound of memory, and its OK writes the same bytes.
TEST_F(DNetOffsets, TheLargestNetworkSavesAndReopensWithEveryOffset)
{
    constexpr int Count = 65535;
    QStringList Slaves;
    for (int s = 0; s < DNet_Slaves_Max; ++s)
        Slaves << Net_Slave(QByteArray::number(s).constData(), "65535", "65535");
    Network(Slaves);
    {
        std::vector<TSlave_DN> L(DNet_Slaves_Max);
        QStringList Texts;
        for (int v = 0; v < DNet_Area; ++v)
            Texts << QString::number(v);
        for (int s = 0; s < DNet_Slaves_Max; ++s) {
            TSlave_DN &S = L[size_t(s)];
            S.ID = uint8_t(s);
            S.ByteIN = S.ByteOUT = Count;
            S.SL_ByteIN = S.SL_ByteOUT = TDNet_Texts(Count, DNet_None);
            S.SL_ByteIN_M = S.SL_ByteOUT_M = TDNet_Texts(Count, QString());
            for (int b = 0; b < Count; ++b)
                S.SL_ByteIN.Set(b, Texts[(b + s) % DNet_Area]);
            // Output offsets are each taken once: 93 bytes of each slave.
            for (int b = 0; b < DNet_Area / DNet_Slaves_Max; ++b)
                S.SL_ByteOUT.Set(Count - 1 - b, Texts[s * (DNet_Area / DNet_Slaves_Max) + b]);
            S.SL_ByteIN_M.Set(Count - 1, QStringLiteral("last of %1").arg(s));
        }
        Save_Offset_Slave_DN(Path(), L);
    }
    const QByteArray Saved = Read_File(Path());
    ASSERT_GT(Saved.size(), 250 << 20);
    Reset_Peak();
    const long Start = Peak_kB();
    TFDefOffset F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           // Four lists of every byte as texts would take some 400 MB.
                           EXPECT_LT(Peak_kB() - Start, 250L << 10) << "kB above the start";
                           EXPECT_EQ(F.Load_Message(), QString());
                           ASSERT_EQ(F.List_Slaves_DN.size(), size_t(DNet_Slaves_Max));
                           for (int s : {0, 63}) {
                               const TSlave_DN &S = F.List_Slaves_DN[size_t(s)];
                               EXPECT_EQ(S.SL_ByteIN[0], QString::number(s));
                               EXPECT_EQ(S.SL_ByteIN[Count - 1], QString::number((Count - 1 + s) % DNet_Area));
                               EXPECT_EQ(S.SL_ByteIN_M[Count - 1], QStringLiteral("last of %1").arg(s));
                               EXPECT_EQ(S.SL_ByteOUT[0], DNet_None);
                               EXPECT_EQ(S.SL_ByteOUT[Count - 1], QString::number(s * 93));
                           }
                           // The first slave's last bytes, where the user sees them.
                           EXPECT_EQ(F.ACG_ByteIN->RowCount(), Count + 1);
                           EXPECT_EQ(Row_Text(F.ACG_ByteIN, Count), "5534|last of 0");
                           EXPECT_EQ(Row_Text(F.ACG_ByteOUT, Count), "0|");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    EXPECT_TRUE(Read_File(Path()) == Saved);
}

// A network file of more rows than the table's 64 gives the form 64 slaves
// and says how many rows it left out and where the first was: the memory of
// the slaves stays that of 64, however long the file.
TEST_F(DNetOffsets, NetworkRowsPastTheTableAreLeftOutAndReported)
{
    const auto Rows = [](const char *Bytes) {
        QStringList L;
        for (int s = 0; s < 1000; ++s)
            L << Net_Slave(QByteArray::number(s % 64).constData(), Bytes, Bytes);
        return L;
    };
    Network(Rows("1"));
    TFDefOffset F(nullptr);
    RunModal(&F, [&] {
        ASSERT_EQ(F.ACG_DN_Slaves->RowCount(), 65);
        EXPECT_EQ(F.Load_Message(), "The file holds more rows than the table. Rows left out: 936\nFirst row left out: " +
                                        Path_Of(TProjectFileRole::DNETM_Net) + ", DNET_Net, row 65");
        Click(F.Btn_Cancel);
    });
    ASSERT_EQ(F.List_Slaves_DN.size(), size_t(DNet_Slaves_Max));
    // Each row of the most bytes: four lists of 65535 entries a slave.
    Network(Rows("65535"));
    F.List_Slaves_DN.clear();
    const long Before = Peak_kB();
    Reset_Peak();
    RunModal(&F, [&] { Click(F.Btn_Cancel); });
    EXPECT_EQ(F.List_Slaves_DN.size(), size_t(DNet_Slaves_Max));
    EXPECT_LT(Peak_kB() - Before, 2L << 20) << "kB above the start";
}

// An offsets file that is no XML the form can read (cut short, or not XML at
// all) is reported and never replaced: OK says why and keeps it.
TEST_F(DNetOffsets, AnOffsetsFileNotReadAtAllIsNeverReplaced)
{
    Network({Net_Slave("5", "2", "1")});
    const QByteArray Cut = Offsets_File({Node({"7", "a", "None", ""}, {"3", ""})}).left(60);
    for (const QByteArray &File : {Cut, QByteArray("no XML"), QByteArray("<Define_Offset><Nodo_DNET></ByteIN></Define_Offset>")}) {
        SCOPED_TRACE(File.toStdString());
        Write_File(Path(), File);
        TFDefOffset F(nullptr);
        const int Before = Boxes->Count();
        const QString Said = Ok_Message(F);
        ASSERT_GT(Boxes->Count(), Before);
        const QString Load = Boxes->Boxes[size_t(Before)].Text;
        EXPECT_TRUE(Load.startsWith("Error! The file cannot be read: " + Path() + "\n")) << qPrintable(Load);
        EXPECT_EQ(Said, Load);
        EXPECT_EQ(Read_File(Path()), File);
    }
}
