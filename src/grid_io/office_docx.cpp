// The word-processor back-end: DOCX documents (the package's XML through
// libzip and pugixml) with paragraphs, bookmarks and tables. A document that
// is opened keeps every part of its package; only its body changes.
#include "grid_io/grid_io_p.h"
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

constexpr qint64 MaxDocumentBytes = 128ll * 1024 * 1024;
const char *const MainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

const char *const NewContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";
const char *const NewRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";
const char *const NewDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1417" w:right="1134" w:bottom="1134" )"
    R"(w:left="1134" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr></w:body></w:document>)";

class TDocxDocument;

class TDocxTable : public TWordTable
{
public:
    TDocxTable(TDocxDocument *Doc, std::vector<std::vector<pugi::xml_node>> Cells)
        : FDoc(Doc), FCells(std::move(Cells))
    {
    }
    void CellInsertAfter(int Row, int Column, const QString &Text) override;
    void SetCellAlignment(int Row, int Column, int Alignment) override;

private:
    pugi::xml_node CellParagraph(int Row, int Column);
    TDocxDocument *FDoc;
    // The cells by row and column, so that filling a table is linear in it.
    std::vector<std::vector<pugi::xml_node>> FCells;
};

class TDocxDocument : public TWordDocument
{
public:
    TDocxDocument() = default;

    void Load(const QString &FileName);
    void New();

    void SetShowSpellingErrors(bool) override {}
    bool BookmarkExists(const QString &Name) override { return !FindBookmark(Name).empty(); }
    TDocRange GotoBookmark(const QString &Name) override
    {
        const pugi::xml_node b = FindBookmark(Name);
        if (b.empty())
            throw Exception(QStringLiteral("Bookmark not found: ") + Name);
        const int at = OffsetOf(b);
        return TDocRange{at, at};
    }
    void AddParagraph() override { InsertBlockAtEnd(N("p")); }
    TDocRange Range(int Start, int End) override { return TDocRange{Start, End}; }
    TWordTable *AddTable(const TDocRange &Range, int NumRows, int NumColumns) override;
    void SaveAs(const QString &FileName) override;

    // The selection: before the node Before of paragraph SelPara (end when none).
    void TypeText(const QString &Text);
    void TypeParagraph();
    void GotoLastLine();
    int SelectionEnd();

    std::string N(const char *Local) const { return FPrefix + Local; }
    pugi::xml_node MakeRun(pugi::xml_node Parent, pugi::xml_node Before, const QString &Text);

private:
    pugi::xml_node Body() { return FDoc.document_element().child(N("body").c_str()); }
    pugi::xml_node FindBookmark(const QString &Name);
    int TextLength(pugi::xml_node Node);
    int OffsetOf(pugi::xml_node Node);
    pugi::xml_node InsertBlockAtEnd(const std::string &Name);
    void SelectStartOf(pugi::xml_node Para);

    TZipEntries FParts; // the package, the main part's bytes replaced on save
    QString FMainPart = QStringLiteral("word/document.xml");
    pugi::xml_document FDoc;
    std::string FPrefix = "w:";
    pugi::xml_node FSelPara, FSelBefore;
    std::vector<std::unique_ptr<TDocxTable>> FTables;
};

void TDocxDocument::New()
{
    FParts = {{QStringLiteral("[Content_Types].xml"), QByteArray(NewContentTypes)},
              {QStringLiteral("_rels/.rels"), QByteArray(NewRels)},
              {FMainPart, QByteArray()}};
    FDoc.load_string(NewDocument);
    SelectStartOf(Body().child(N("p").c_str()));
}

void TDocxDocument::Load(const QString &FileName)
{
    const QByteArray bytes = ReadWholeFile(FileName, MaxDocumentBytes);
    if (bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw Exception(QStringLiteral("Cannot open document ") + FileName +
                        QStringLiteral(": a Word 97-2003 document (.doc); only DOCX documents can be opened"));
    TZipReader zip(bytes, FileName);
    if (zip.Has(QStringLiteral("_rels/.rels"))) {
        pugi::xml_document rels;
        const QByteArray r = zip.Entry(QStringLiteral("_rels/.rels"));
        if (rels.load_buffer(r.constData(), size_t(r.size()))) {
            for (pugi::xml_node rel : rels.document_element().children("Relationship")) {
                if (std::string_view(rel.attribute("Type").value()).ends_with("/officeDocument")) {
                    QString t = QString::fromUtf8(rel.attribute("Target").value());
                    FMainPart = t.startsWith(u'/') ? t.mid(1) : t;
                }
            }
        }
    }
    if (!zip.Has(FMainPart))
        throw Exception(QStringLiteral("Cannot open document ") + FileName + QStringLiteral(": no DOCX document"));
    // The main part is parsed: its size and elements are bounded first.
    TXmlBudget budget(FileName);
    const QByteArray main = budget.Part(zip, FMainPart);
    qint64 total = 0;
    for (const QString &name : zip.Names()) {
        if (name.endsWith(u'/'))
            continue;
        const qint64 size = zip.Size(name);
        if (size < 0 || size > MaxDocumentBytes - total)
            throw Exception(QStringLiteral("Cannot open document ") + FileName + QStringLiteral(": too large"));
        QByteArray data = zip.Entry(name);
        total += data.size();
        FParts.emplace_back(name, std::move(data));
    }
    const pugi::xml_parse_result res = FDoc.load_buffer(main.constData(), size_t(main.size()),
                                                        pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res || FDoc.document_element().empty())
        throw Exception(QStringLiteral("Cannot open document ") + FileName + QStringLiteral(": ") +
                        QString::fromUtf8(res.description()));
    // The prefix the document binds to the main namespace.
    FPrefix.clear();
    for (pugi::xml_attribute a : FDoc.document_element().attributes()) {
        const std::string_view n = a.name();
        if (std::string_view(a.value()) == MainNs && n.starts_with("xmlns:")) {
            FPrefix = std::string(n.substr(6)) + ':';
            break;
        }
    }
    if (Body().empty())
        throw Exception(QStringLiteral("Cannot open document ") + FileName + QStringLiteral(": no body"));
    pugi::xml_node p = Body().child(N("p").c_str());
    if (p.empty())
        p = Body().prepend_child(N("p").c_str());
    SelectStartOf(p);
}

void TDocxDocument::SelectStartOf(pugi::xml_node Para)
{
    FSelPara = Para;
    FSelBefore = Para.first_child();
    if (!FSelBefore.empty() && std::string_view(FSelBefore.name()) == N("pPr"))
        FSelBefore = FSelBefore.next_sibling();
}

pugi::xml_node TDocxDocument::MakeRun(pugi::xml_node Parent, pugi::xml_node Before, const QString &Text)
{
    pugi::xml_node r = Before.empty() ? Parent.append_child(N("r").c_str())
                                      : Parent.insert_child_before(N("r").c_str(), Before);
    QString t = Text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    const QStringList lines = t.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            r.append_child(N("br").c_str());
        pugi::xml_node tn = r.append_child(N("t").c_str());
        tn.append_attribute("xml:space") = "preserve";
        tn.text().set(lwgridio::XmlCharsOnly(lines[i]).toUtf8().constData());
    }
    return r;
}

void TDocxDocument::TypeText(const QString &Text)
{
    if (FSelPara.empty())
        SelectStartOf(InsertBlockAtEnd(N("p")));
    MakeRun(FSelPara, FSelBefore, Text);
}

void TDocxDocument::TypeParagraph()
{
    if (FSelPara.empty())
        SelectStartOf(InsertBlockAtEnd(N("p")));
    // What lies before the selection becomes a paragraph of its own.
    pugi::xml_node q = FSelPara.parent().insert_child_before(N("p").c_str(), FSelPara);
    pugi::xml_node ppr = FSelPara.child(N("pPr").c_str());
    if (!ppr.empty())
        q.append_copy(ppr);
    for (pugi::xml_node n = FSelPara.first_child(); !n.empty() && n != FSelBefore;) {
        pugi::xml_node next = n.next_sibling();
        if (n != ppr)
            q.append_move(n);
        n = next;
    }
}

void TDocxDocument::GotoLastLine()
{
    pugi::xml_node last;
    const std::string para = N("p");
    for (pugi::xml_node n : Body().children(para.c_str()))
        last = n;
    if (last.empty())
        last = InsertBlockAtEnd(N("p"));
    SelectStartOf(last);
}

int TDocxDocument::SelectionEnd()
{
    int at = OffsetOf(FSelPara);
    for (pugi::xml_node n = FSelPara.first_child(); !n.empty() && n != FSelBefore; n = n.next_sibling())
        at += TextLength(n);
    return at;
}

pugi::xml_node TDocxDocument::InsertBlockAtEnd(const std::string &Name)
{
    pugi::xml_node body = Body();
    pugi::xml_node sect = body.child(N("sectPr").c_str());
    return sect.empty() ? body.append_child(Name.c_str()) : body.insert_child_before(Name.c_str(), sect);
}

pugi::xml_node TDocxDocument::FindBookmark(const QString &Name)
{
    const QByteArray name = Name.toUtf8();
    const std::string tag = N("bookmarkStart"), attr = N("name");
    return Body().find_node([&](pugi::xml_node n) {
        return tag == n.name() && std::string_view(n.attribute(attr.c_str()).value()) == name.constData();
    });
}

// Characters of a node: its texts, a tab or break counting one, and one
// for each paragraph's end. The walk keeps no stack of its own, so a deeply
// nested file cannot exhaust it.
int TDocxDocument::TextLength(pugi::xml_node Node)
{
    const std::string t = N("t"), tab = N("tab"), br = N("br"), p = N("p");
    int n = 0;
    pugi::xml_node cur = Node;
    for (;;) {
        const std::string_view name = cur.name();
        const bool text = name == t;
        if (text)
            n += int(QString::fromUtf8(cur.text().get()).size());
        else if (name == tab || name == br || name == p)
            n += 1;
        if (!text && !cur.first_child().empty()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != Node && cur.next_sibling().empty())
            cur = cur.parent();
        if (cur == Node)
            return n;
        cur = cur.next_sibling();
    }
}

// The position where a node starts.
int TDocxDocument::OffsetOf(pugi::xml_node Node)
{
    int at = 0;
    for (pugi::xml_node n = Node; !n.empty() && n != Body(); n = n.parent()) {
        for (pugi::xml_node s = n.previous_sibling(); !s.empty(); s = s.previous_sibling())
            at += TextLength(s);
    }
    return at;
}

TWordTable *TDocxDocument::AddTable(const TDocRange &Range, int NumRows, int NumColumns)
{
    // The body's block at the position: the table goes before it when the
    // position is its start, else after it.
    pugi::xml_node body = Body();
    pugi::xml_node before;
    int at = 0;
    for (pugi::xml_node b = body.first_child(); !b.empty(); b = b.next_sibling()) {
        if (std::string_view(b.name()) == N("sectPr"))
            break;
        const int len = TextLength(b);
        if (Range.Start <= at) {
            before = b;
            break;
        }
        if (Range.Start < at + len) {
            before = b.next_sibling();
            break;
        }
        at += len;
    }
    if (before.empty())
        before = body.child(N("sectPr").c_str());
    pugi::xml_node t = before.empty() ? body.append_child(N("tbl").c_str())
                                      : body.insert_child_before(N("tbl").c_str(), before);
    pugi::xml_node pr = t.append_child(N("tblPr").c_str());
    pugi::xml_node w = pr.append_child(N("tblW").c_str());
    w.append_attribute(N("w").c_str()) = "0";
    w.append_attribute(N("type").c_str()) = "auto";
    pugi::xml_node borders = pr.append_child(N("tblBorders").c_str());
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        pugi::xml_node b = borders.append_child(N(side).c_str());
        b.append_attribute(N("val").c_str()) = "single";
        b.append_attribute(N("sz").c_str()) = "4";
        b.append_attribute(N("space").c_str()) = "0";
        b.append_attribute(N("color").c_str()) = "auto";
    }
    const int cols = std::max(NumColumns, 1);
    const std::string width = std::to_string(std::max(9600 / cols, 100));
    pugi::xml_node grid = t.append_child(N("tblGrid").c_str());
    for (int c = 0; c < cols; ++c)
        grid.append_child(N("gridCol").c_str()).append_attribute(N("w").c_str()) = width.c_str();
    const std::string tr_ = N("tr"), tc_ = N("tc"), tcPr = N("tcPr"), tcW = N("tcW"), w_ = N("w"), type = N("type"),
                      p_ = N("p");
    std::vector<std::vector<pugi::xml_node>> cells(size_t(std::max(NumRows, 1)));
    for (auto &row : cells) {
        pugi::xml_node tr = t.append_child(tr_.c_str());
        for (int c = 0; c < cols; ++c) {
            pugi::xml_node tc = tr.append_child(tc_.c_str());
            pugi::xml_node tcw = tc.append_child(tcPr.c_str()).append_child(tcW.c_str());
            tcw.append_attribute(w_.c_str()) = width.c_str();
            tcw.append_attribute(type.c_str()) = "dxa";
            tc.append_child(p_.c_str());
            row.push_back(tc);
        }
    }
    FTables.push_back(std::make_unique<TDocxTable>(this, std::move(cells)));
    return FTables.back().get();
}

void TDocxDocument::SaveAs(const QString &FileName)
{
    std::ostringstream out;
    FDoc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string xml = out.str();
    TZipEntries parts = FParts;
    for (auto &[name, data] : parts) {
        if (name == FMainPart)
            data = QByteArray(xml.data(), qsizetype(xml.size()));
    }
    AtomicWriteFile(FileName, WriteZip(parts));
}

pugi::xml_node TDocxTable::CellParagraph(int Row, int Column)
{
    if (Row < 1 || size_t(Row) > FCells.size() || Column < 1 || size_t(Column) > FCells[size_t(Row - 1)].size())
        throw Exception(QStringLiteral("The requested member of the collection does not exist"));
    pugi::xml_node tc = FCells[size_t(Row - 1)][size_t(Column - 1)];
    const std::string pName = FDoc->N("p");
    pugi::xml_node p = tc.last_child();
    while (!p.empty() && pName != p.name())
        p = p.previous_sibling();
    return p.empty() ? tc.append_child(pName.c_str()) : p;
}

void TDocxTable::CellInsertAfter(int Row, int Column, const QString &Text)
{
    if (!Text.isEmpty())
        FDoc->MakeRun(CellParagraph(Row, Column), pugi::xml_node(), Text);
}

void TDocxTable::SetCellAlignment(int Row, int Column, int Alignment)
{
    pugi::xml_node p = CellParagraph(Row, Column);
    pugi::xml_node ppr = p.child(FDoc->N("pPr").c_str());
    if (ppr.empty())
        ppr = p.prepend_child(FDoc->N("pPr").c_str());
    pugi::xml_node jc = ppr.child(FDoc->N("jc").c_str());
    if (jc.empty())
        jc = ppr.append_child(FDoc->N("jc").c_str());
    jc.remove_attributes();
    jc.append_attribute(FDoc->N("val").c_str()) = Alignment == 2 ? "right" : Alignment == 1 ? "center" : "left";
}

class TDocxApplication : public TWordApplication
{
public:
    TWordDocument *OpenDocument(const QString &FileName) override
    {
        auto d = std::make_unique<TDocxDocument>();
        d->Load(FileName);
        FDocs.push_back(std::move(d));
        return FDocs.back().get();
    }
    TWordDocument *AddDocument() override
    {
        auto d = std::make_unique<TDocxDocument>();
        d->New();
        FDocs.push_back(std::move(d));
        return FDocs.back().get();
    }
    int DocumentsCount() override { return int(FDocs.size()); }
    TWordDocument *ActiveDocument() override { return FDocs.empty() ? nullptr : FDocs.back().get(); }
    void TypeText(const QString &Text) override { Active().TypeText(Text); }
    void TypeParagraph() override { Active().TypeParagraph(); }
    void SelectionGoto(int What, int Which) override
    {
        // To the last line (wdGoToLine, wdGoToLast); nothing else is asked for.
        if (What == 3 && Which == -1)
            Active().GotoLastLine();
    }
    int SelectionEnd() override { return Active().SelectionEnd(); }
    void Quit() override { FDocs.clear(); }

private:
    TDocxDocument &Active()
    {
        if (FDocs.empty())
            throw Exception(QStringLiteral("This command is not available because no document is open."));
        return *FDocs.back();
    }
    std::vector<std::unique_ptr<TDocxDocument>> FDocs;
};

} // namespace

std::unique_ptr<TWordApplication> NewDocxApplication() { return std::make_unique<TDocxApplication>(); }
