// The spreadsheet back-end: workbooks held in memory, read from XLSX files
// (the package's XML through libzip and pugixml). A new workbook is written
// with libxlsxwriter; a workbook that was opened keeps its package, and a
// save changes only the cells written and the sheets added, so formulas,
// formats, widths and merged cells of the rest stay as they were. Every
// package is read back and compared before it replaces the file.
#include "grid_io/grid_io_p.h"
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetCols = 16384;
constexpr qint64 MaxWorkbookBytes = 512ll * 1024 * 1024;
// More sheets than this are no workbook a grid is exchanged with.
constexpr int MaxSheets = 1024;
const char *const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const SheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const WorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const WorksheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

QString Utf8(const char *s) { return QString::fromUtf8(s ? s : ""); }

// "B3" into row 3, column 2; false when it is no cell reference.
bool ParseCellRef(const QString &Ref, int &Row, int &Col)
{
    qsizetype i = 0;
    while (i < Ref.size() && Ref[i].isLetter())
        ++i;
    if (i == 0 || i > 3 || i == Ref.size())
        return false;
    Col = ColumnFromLetters(Ref.left(i));
    bool ok = false;
    const qlonglong r = Ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1 || r > MaxSheetRows || Col < 1 || Col > MaxSheetCols)
        return false;
    Row = int(r);
    return true;
}

// "B3:D7" (or "B3") into its corners.
bool ParseRange(const QString &Address, int &Top, int &Left, int &Bottom, int &Right)
{
    QString a = Address;
    a.remove(u'$');
    const qsizetype colon = a.indexOf(u':');
    if (colon < 0) {
        if (!ParseCellRef(a, Top, Left))
            return false;
        Bottom = Top;
        Right = Left;
        return true;
    }
    if (!ParseCellRef(a.left(colon), Top, Left) || !ParseCellRef(a.mid(colon + 1), Bottom, Right))
        return false;
    if (Bottom < Top)
        std::swap(Top, Bottom);
    if (Right < Left)
        std::swap(Left, Right);
    return true;
}

// The text of a shared or inline string item: its t and the t of its runs.
QString ItemText(const pugi::xml_node &Item)
{
    QString s;
    for (pugi::xml_node n : Item.children()) {
        const std::string_view name = n.name();
        if (name == "t")
            s += Utf8(n.text().get());
        else if (name == "r")
            s += Utf8(n.child("t").text().get());
    }
    return s;
}

// Whitespace-only texts are kept: a cell of blanks is a value.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

pugi::xml_document ParseXml(const QByteArray &Bytes, const QString &Where)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(Bytes.constData(), size_t(Bytes.size()), ParseOptions);
    if (!r)
        throw Exception(QStringLiteral("Incorrect XLS file: ") + Where + QStringLiteral(" (") + Utf8(r.description()) +
                        u')');
    return doc;
}

// Package paths of relationships: relative to xl/, or absolute.
QString PartPath(const QString &Target)
{
    if (Target.startsWith(u'/'))
        return Target.mid(1);
    QString t = Target;
    QString base = QStringLiteral("xl");
    while (t.startsWith(QStringLiteral("../"))) {
        t = t.mid(3);
        base = QString();
    }
    return base.isEmpty() ? t : base + u'/' + t;
}

// Number formats that show a date or a time: the built-in ones, and custom
// codes with date or time letters outside quoted text, escapes and
// bracketed parts (a colour or condition, but [h] [m] [s] are elapsed time).
bool IsDateFormatId(int Id) { return (Id >= 14 && Id <= 22) || (Id >= 27 && Id <= 36) || (Id >= 45 && Id <= 47) || (Id >= 50 && Id <= 58); }

bool IsDateFormatCode(const QString &Code)
{
    bool quoted = false;
    for (qsizetype i = 0; i < Code.size(); ++i) {
        const QChar c = Code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype e = Code.indexOf(u']', i);
            const QString in = Code.mid(i + 1, e < 0 ? -1 : e - i - 1).toLower();
            if (!in.isEmpty() && (in[0] == u'h' || in[0] == u'm' || in[0] == u's') &&
                in.count(in[0]) == in.size())
                return true;
            if (e < 0)
                return false;
            i = e;
        } else if (c == u';') {
            return false; // the first section decides
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

// The cell styles (cellXfs) that format their numbers as dates or times.
std::vector<bool> DateStyles(const pugi::xml_document &Styles)
{
    std::map<int, bool> custom;
    const pugi::xml_node root = Styles.document_element();
    for (pugi::xml_node f : root.child("numFmts").children("numFmt"))
        custom[f.attribute("numFmtId").as_int(-1)] = IsDateFormatCode(Utf8(f.attribute("formatCode").value()));
    std::vector<bool> out;
    for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int(0);
        const auto it = custom.find(id);
        out.push_back(it != custom.end() ? it->second : IsDateFormatId(id));
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------

QString SheetValueText(const TSheetValue &V)
{
    switch (V.Kind) {
    case TSheetValue::Number: return FloatToStr(V.Num);
    case TSheetValue::Boolean: return V.Num != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TSheetValue::Date:
        if (V.Num >= 0 && V.Num < 1)
            return TimeToStr(V.Num);
        if (V.Num == std::floor(V.Num))
            return DateToStr(V.Num);
        return DateTimeToStr(V.Num);
    default: return V.Str;
    }
}

QString ColumnLetters(int Column)
{
    QString s;
    for (int n = Column; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

int ColumnFromLetters(const QString &Letters)
{
    long long n = 0;
    for (QChar c : Letters) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u.unicode() - u'A' + 1);
        if (n > INT_MAX / 32)
            return 0;
    }
    return int(n);
}

TXlsxWorkbookData ReadXlsxWorkbook(const QByteArray &Bytes, const QString &FileName)
{
    if (Bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName +
                        QStringLiteral(": an Excel 97-2003 workbook (.xls); only XLSX workbooks can be read"));
    TZipReader zip(Bytes, FileName);
    if (!zip.Has(QStringLiteral("xl/workbook.xml")))
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": no XLSX workbook"));
    TXmlBudget budget(FileName);
    const pugi::xml_document wb =
        ParseXml(budget.Part(zip, QStringLiteral("xl/workbook.xml")), QStringLiteral("workbook"));
    std::map<QString, QString> targets;
    if (zip.Has(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        const pugi::xml_document rels =
            ParseXml(budget.Part(zip, QStringLiteral("xl/_rels/workbook.xml.rels")), QStringLiteral("relationships"));
        for (pugi::xml_node r : rels.document_element().children("Relationship"))
            targets[Utf8(r.attribute("Id").value())] = PartPath(Utf8(r.attribute("Target").value()));
    }
    QStringList shared;
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml"))) {
        const pugi::xml_document ss =
            ParseXml(budget.Part(zip, QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("shared strings"));
        for (pugi::xml_node si : ss.document_element().children("si"))
            shared << ItemText(si);
    }
    std::vector<bool> dateStyles;
    if (zip.Has(QStringLiteral("xl/styles.xml")))
        dateStyles = DateStyles(ParseXml(budget.Part(zip, QStringLiteral("xl/styles.xml")), QStringLiteral("styles")));

    TXlsxWorkbookData data;
    const pugi::xml_node root = wb.document_element();
    // Dates count from 1904-01-01 in a workbook that says so.
    const pugi::xml_attribute d1904 = root.child("workbookPr").attribute("date1904");
    const double dateBase = d1904 && (d1904.as_bool() || std::string_view(d1904.value()) == "on") ? 1462 : 0;
    data.ActiveSheet = root.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
    int index = 0;
    std::set<QString> parts;
    for (pugi::xml_node s : root.child("sheets").children("sheet")) {
        ++index;
        if (index > MaxSheets)
            throw Exception(QStringLiteral("Incorrect XLS file: %1 holds more than %2 sheets").arg(FileName).arg(MaxSheets));
        TXlsxSheetData sheet;
        sheet.Name = Utf8(s.attribute("name").value());
        QString path = targets[Utf8(s.attribute("r:id").value())];
        if (path.isEmpty())
            path = QStringLiteral("xl/worksheets/sheet%1.xml").arg(index);
        sheet.Part = path;
        if (zip.Has(path)) {
            // Each sheet its own part: sheets sharing one would multiply it.
            if (!parts.insert(path.toLower()).second)
                throw Exception(QStringLiteral("Incorrect XLS file: ") + sheet.Name +
                                QStringLiteral(" names the part of another sheet"));
            const pugi::xml_document ws = ParseXml(budget.Part(zip, path), sheet.Name);
            int row = 0;
            for (pugi::xml_node r : ws.document_element().child("sheetData").children("row")) {
                row = r.attribute("r") ? r.attribute("r").as_int(row + 1) : row + 1;
                if (row < 1 || row > MaxSheetRows)
                    throw Exception(QStringLiteral("Incorrect XLS file: ") + sheet.Name);
                int col = 0;
                for (pugi::xml_node c : r.children("c")) {
                    int cr = row, cc = col + 1;
                    if (c.attribute("r") && !ParseCellRef(Utf8(c.attribute("r").value()), cr, cc))
                        throw Exception(QStringLiteral("Incorrect XLS file: ") + sheet.Name +
                                        QStringLiteral(" cell ") + Utf8(c.attribute("r").value()));
                    col = cc;
                    const std::string_view t = c.attribute("t").value();
                    const QString v = Utf8(c.child("v").text().get());
                    TSheetValue value;
                    if (t == "s") {
                        bool ok = false;
                        const int i = v.toInt(&ok);
                        if (!ok || i < 0 || i >= shared.size())
                            throw Exception(QStringLiteral("Incorrect XLS file: ") + sheet.Name +
                                            QStringLiteral(" shared string ") + v);
                        value = TSheetValue::OfText(shared[i]);
                    } else if (t == "inlineStr") {
                        value = TSheetValue::OfText(ItemText(c.child("is")));
                    } else if (t == "str") {
                        value = TSheetValue::OfText(v);
                    } else if (t == "b") {
                        value.Kind = TSheetValue::Boolean;
                        value.Num = v.trimmed() == QStringLiteral("1") ? 1 : 0;
                    } else if (t == "e") {
                        value.Kind = TSheetValue::Error;
                        value.Str = v;
                    } else if (!v.isEmpty()) {
                        bool ok = false;
                        const double d = v.toDouble(&ok);
                        value = ok ? TSheetValue::OfNumber(d) : TSheetValue::OfText(v);
                        const int style = c.attribute("s").as_int(0);
                        if (ok && style >= 0 && size_t(style) < dateStyles.size() && dateStyles[size_t(style)] &&
                            d + dateBase >= 0 && d + dateBase < 2958466) {
                            value.Kind = TSheetValue::Date;
                            value.Num = d + dateBase;
                        }
                    }
                    if (value.Kind != TSheetValue::Empty)
                        sheet.Cells[{cr, cc}] = value;
                }
            }
        }
        data.Sheets.push_back(std::move(sheet));
    }
    if (data.Sheets.empty())
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": no sheets"));
    data.ActiveSheet = std::clamp(data.ActiveSheet, 0, int(data.Sheets.size()) - 1);
    return data;
}

// ---------------------------------------------------------------------------
// The application

namespace {

class TXlsxApplication;

class TXlsxSheet : public TSpreadsheetSheet
{
public:
    QString FName;
    std::map<std::pair<int, int>, TSheetValue> FCells;
    // The sheet's part in the package it was read from (empty for a sheet
    // added since), and the cells written since, an emptied one as Empty.
    QString FPart;
    std::map<std::pair<int, int>, TSheetValue> FWritten;

    QString Name() override { return FName; }
    void SetName(const QString &Value) override { FName = Value; }

    QString UsedRangeAddress() override
    {
        if (FCells.empty())
            return QStringLiteral("$A$1");
        int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
        for (const auto &[at, v] : FCells) {
            top = std::min(top, at.first);
            bottom = std::max(bottom, at.first);
            left = std::min(left, at.second);
            right = std::max(right, at.second);
        }
        const QString a = u'$' + ColumnLetters(left) + u'$' + QString::number(top);
        if (top == bottom && left == right)
            return a;
        return a + QStringLiteral(":$") + ColumnLetters(right) + u'$' + QString::number(bottom);
    }

    TSheetArray RangeValue(const QString &Address) override
    {
        int top, left, bottom, right;
        if (!ParseRange(Address, top, left, bottom, right))
            throw Exception(QStringLiteral("Invalid range ") + Address);
        TSheetArray out(size_t(bottom - top + 1), std::vector<TSheetValue>(size_t(right - left + 1)));
        for (auto it = FCells.lower_bound({top, 0}); it != FCells.end() && it->first.first <= bottom; ++it) {
            const int c = it->first.second;
            if (c >= left && c <= right)
                out[size_t(it->first.first - top)][size_t(c - left)] = it->second;
        }
        return out;
    }

    void SetRangeValue(const QString &Address, const TSheetArray &Value) override
    {
        int top, left, bottom, right;
        if (!ParseRange(Address, top, left, bottom, right))
            throw Exception(QStringLiteral("Invalid range ") + Address);
        for (size_t r = 0; r < Value.size() && top + int(r) <= bottom; ++r) {
            for (size_t c = 0; c < Value[r].size() && left + int(c) <= right; ++c) {
                const std::pair<int, int> at{top + int(r), left + int(c)};
                TSheetValue v = Value[r][c];
                // A cell holds at most 32767 characters, and only those XML can.
                if (v.Kind == TSheetValue::Text || v.Kind == TSheetValue::Error)
                    v.Str = lwgridio::XmlCharsOnly(v.Str.left(32767));
                // A text the spreadsheet reads as a number is stored as one,
                // when the number gives the same text back.
                if (v.Kind == TSheetValue::Text) {
                    double d = 0;
                    if (!v.Str.isEmpty() && TryStrToFloat(v.Str, d) && FloatToStr(d) == v.Str)
                        v = TSheetValue::OfNumber(d);
                }
                if (v.Kind == TSheetValue::Empty || (v.Kind == TSheetValue::Text && v.Str.isEmpty())) {
                    FCells.erase(at);
                    FWritten[at] = TSheetValue();
                } else {
                    FCells[at] = v;
                    FWritten[at] = v;
                }
            }
        }
    }

    QString RowsCellsText(int Row, int Col) override
    {
        auto it = FCells.find({Row, Col});
        return it == FCells.end() ? QString() : SheetValueText(it->second);
    }
};

class TXlsxWorkbook : public TSpreadsheetWorkbook
{
public:
    explicit TXlsxWorkbook(TXlsxApplication *App) : FApp(App) {}
    QString FFileName;
    QByteArray FPackage; // the package it was opened from
    std::vector<std::unique_ptr<TXlsxSheet>> FSheets;
    int FActive = 0;
    bool FSaved = true;

    int SheetsCount() override { return int(FSheets.size()); }
    TSpreadsheetSheet *Sheets(int Index) override { return Item(Index); }
    int WorkSheetsCount() override { return int(FSheets.size()); }
    TSpreadsheetSheet *WorkSheets(int Index) override { return Item(Index); }
    TSpreadsheetSheet *AddWorkSheet() override
    {
        auto s = std::make_unique<TXlsxSheet>();
        int n = int(FSheets.size()) + 1;
        const auto taken = [&](const QString &name) {
            return std::any_of(FSheets.begin(), FSheets.end(),
                               [&](const auto &x) { return x->FName.compare(name, Qt::CaseInsensitive) == 0; });
        };
        while (taken(QStringLiteral("Sheet%1").arg(n)))
            ++n;
        s->FName = QStringLiteral("Sheet%1").arg(n);
        FSheets.push_back(std::move(s));
        FActive = int(FSheets.size()) - 1;
        return FSheets.back().get();
    }
    void SetSaved(bool Value) override { FSaved = Value; }
    void Save() override { Write(FFileName); }
    void SaveAs(const QString &FileName) override
    {
        Write(FileName);
        FFileName = FileName;
    }
    void Close(bool SaveChanges) override;

    TXlsxSheet *Item(int Index)
    {
        if (Index < 1 || Index > int(FSheets.size()))
            throw Exception(QStringLiteral("Invalid sheet index %1").arg(Index));
        return FSheets[size_t(Index - 1)].get();
    }
    void Write(const QString &FileName);

private:
    QByteArray NewPackage(const QString &FileName);
    QByteArray EditedPackage(const QString &FileName);
    TXlsxWorkbookData Verify(const QByteArray &Package, const QString &FileName);
    TXlsxApplication *FApp;
};

class TXlsxApplication : public TSpreadsheetApplication
{
public:
    std::vector<std::unique_ptr<TXlsxWorkbook>> FBooks;
    TXlsxWorkbook *FActive = nullptr;

    TSpreadsheetWorkbook *OpenWorkBook(const QString &FileName) override
    {
        const QByteArray bytes = ReadWholeFile(FileName, MaxWorkbookBytes);
        if (bytes.isEmpty())
            throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": the file is empty"));
        const TXlsxWorkbookData data = ReadXlsxWorkbook(bytes, FileName);
        auto book = std::make_unique<TXlsxWorkbook>(this);
        book->FFileName = FileName;
        book->FPackage = bytes;
        for (const TXlsxSheetData &s : data.Sheets) {
            auto sheet = std::make_unique<TXlsxSheet>();
            sheet->FName = s.Name;
            sheet->FPart = s.Part;
            sheet->FCells = s.Cells;
            book->FSheets.push_back(std::move(sheet));
        }
        book->FActive = data.ActiveSheet;
        FBooks.push_back(std::move(book));
        FActive = FBooks.back().get();
        return FActive;
    }
    TSpreadsheetWorkbook *AddWorkBook() override
    {
        FBooks.push_back(std::make_unique<TXlsxWorkbook>(this));
        FActive = FBooks.back().get();
        FActive->AddWorkSheet();
        FActive->FActive = 0;
        FActive->FSaved = false;
        return FActive;
    }
    int WorkBooksCount() override { return int(FBooks.size()); }
    TSpreadsheetWorkbook *ActiveWorkBook() override { return FActive; }
    TSpreadsheetSheet *ActiveSheet() override
    {
        return FActive && !FActive->FSheets.empty() ? FActive->FSheets[size_t(FActive->FActive)].get() : nullptr;
    }
    int ActiveCellRow() override { return 1; }
    void Quit() override
    {
        FActive = nullptr;
        FBooks.clear();
    }
    void Remove(TXlsxWorkbook *Book)
    {
        if (FActive == Book)
            FActive = nullptr;
        std::erase_if(FBooks, [&](const auto &b) { return b.get() == Book; });
        if (!FActive && !FBooks.empty())
            FActive = FBooks.back().get();
    }
};

void TXlsxWorkbook::Close(bool SaveChanges)
{
    if (SaveChanges)
        Save();
    FApp->Remove(this); // deletes this
}

// A number as the shortest text that reads back as the same number.
QString NumberText(double V) { return QString::number(V, 'g', QLocale::FloatingPointShortest); }

// The namespace prefix ("x:" or "") the element's name carries.
std::string PrefixOf(pugi::xml_node Node)
{
    const std::string_view n = Node.name();
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

QByteArray SaveXml(const pugi::xml_document &Doc)
{
    std::ostringstream out;
    Doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string x = out.str();
    return QByteArray(x.data(), qsizetype(x.size()));
}

// The value into a cell element: its style stays, its formula and old
// value go. Texts are inline strings, so the shared strings stay as they are.
void SetCellValue(pugi::xml_node C, const std::string &P, const TSheetValue &V)
{
    while (!C.first_child().empty())
        C.remove_child(C.first_child());
    C.remove_attribute("t");
    switch (V.Kind) {
    case TSheetValue::Number:
    case TSheetValue::Date:
        C.append_child((P + "v").c_str()).text().set(NumberText(V.Num).toUtf8().constData());
        break;
    case TSheetValue::Boolean:
        C.append_attribute("t") = "b";
        C.append_child((P + "v").c_str()).text().set(V.Num != 0 ? "1" : "0");
        break;
    case TSheetValue::Text:
    case TSheetValue::Error: {
        C.append_attribute("t") = "inlineStr";
        pugi::xml_node t = C.append_child((P + "is").c_str()).append_child((P + "t").c_str());
        t.append_attribute("xml:space") = "preserve";
        t.text().set(V.Str.toUtf8().constData());
        break;
    }
    default: break;
    }
}

// A new child named Name of Parent, in its place among the children the map
// numbers (rows by number, cells by column): before the first one numbered
// above At, else last. The map gets it under At.
std::map<int, pugi::xml_node>::iterator InsertInOrder(pugi::xml_node Parent, const std::string &Name,
                                                      std::map<int, pugi::xml_node> &Numbered, int At)
{
    const auto next = Numbered.upper_bound(At);
    pugi::xml_node n = next == Numbered.end() ? Parent.append_child(Name.c_str())
                                              : Parent.insert_child_before(Name.c_str(), next->second);
    return Numbered.emplace(At, n).first;
}

// The written cells into a sheet's part; other cells, the rows' and cells'
// styles and everything around the cells stay.
void EditSheet(pugi::xml_document &Doc, const std::map<std::pair<int, int>, TSheetValue> &Written)
{
    pugi::xml_node root = Doc.document_element();
    const std::string p = PrefixOf(root);
    pugi::xml_node data = root.child((p + "sheetData").c_str());
    if (data.empty()) {
        pugi::xml_node after;
        for (const char *n : {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"})
            if (!root.child((p + n).c_str()).empty())
                after = root.child((p + n).c_str());
        data = after.empty() ? root.prepend_child((p + "sheetData").c_str())
                             : root.insert_child_after((p + "sheetData").c_str(), after);
    }
    // The size noted in the part may no longer hold; it is optional.
    root.remove_child((p + "dimension").c_str());

    // The rows and cells by number, every one given its reference.
    std::map<int, pugi::xml_node> rows;
    std::map<int, std::map<int, pugi::xml_node>> cells;
    int row = 0;
    // The iterators keep the names' pointers: the names live through the loops.
    const std::string rowName = p + "row", cellName = p + "c";
    for (pugi::xml_node r : data.children(rowName.c_str())) {
        row = r.attribute("r") ? r.attribute("r").as_int(row + 1) : row + 1;
        if (!r.attribute("r"))
            r.append_attribute("r") = row;
        rows[row] = r;
        int col = 0;
        for (pugi::xml_node c : r.children(cellName.c_str())) {
            int cr = row, cc = col + 1;
            if (c.attribute("r"))
                ParseCellRef(Utf8(c.attribute("r").value()), cr, cc);
            else
                c.append_attribute("r") = (ColumnLetters(cc) + QString::number(row)).toUtf8().constData();
            col = cc;
            cells[row][cc] = c;
        }
    }
    for (const auto &[at, v] : Written) {
        auto rit = rows.find(at.first);
        if (rit == rows.end()) {
            if (v.Kind == TSheetValue::Empty)
                continue;
            rit = InsertInOrder(data, rowName, rows, at.first);
            rit->second.append_attribute("r") = at.first;
        }
        pugi::xml_node r = rit->second;
        r.remove_attribute("spans");
        std::map<int, pugi::xml_node> &inRow = cells[at.first];
        auto cit = inRow.find(at.second);
        if (cit == inRow.end()) {
            if (v.Kind == TSheetValue::Empty)
                continue;
            cit = InsertInOrder(r, cellName, inRow, at.second);
            cit->second.append_attribute("r") =
                (ColumnLetters(at.second) + QString::number(at.first)).toUtf8().constData();
        }
        if (v.Kind == TSheetValue::Empty && !cit->second.attribute("s")) {
            r.remove_child(cit->second);
            inRow.erase(cit);
            continue;
        }
        SetCellValue(cit->second, p, v);
    }
}

// A worksheet part holding the cells.
QByteArray NewSheetPart(const std::map<std::pair<int, int>, TSheetValue> &Cells)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node ws = doc.append_child("worksheet");
    ws.append_attribute("xmlns") = SheetNs;
    ws.append_attribute("xmlns:r") = RelNs;
    pugi::xml_node data = ws.append_child("sheetData");
    pugi::xml_node r;
    int row = 0;
    for (const auto &[at, v] : Cells) {
        if (at.first != row) {
            row = at.first;
            r = data.append_child("row");
            r.append_attribute("r") = row;
        }
        pugi::xml_node c = r.append_child("c");
        c.append_attribute("r") = (ColumnLetters(at.second) + QString::number(at.first)).toUtf8().constData();
        SetCellValue(c, std::string(), v);
    }
    return SaveXml(doc);
}

// Two readings of a cell agree: a number and a date are one value, and a
// text's line ends are compared without their carriage returns.
bool SameValue(const TSheetValue &A, const TSheetValue &B)
{
    const auto numeric = [](const TSheetValue &V) {
        return V.Kind == TSheetValue::Number || V.Kind == TSheetValue::Date;
    };
    if (numeric(A) || numeric(B))
        return numeric(A) && numeric(B) && A.Num == B.Num;
    if (A.Kind != B.Kind)
        return false;
    if (A.Kind == TSheetValue::Boolean)
        return (A.Num != 0) == (B.Num != 0);
    QString a = A.Str, b = B.Str;
    a.remove(u'\r');
    b.remove(u'\r');
    return a == b;
}

// Removes the files of a libxlsxwriter save beside the target.
struct TTempFile
{
    QByteArray Name;
    ~TTempFile()
    {
        if (!Name.isEmpty())
            ::unlink(Name.constData());
    }
};

QByteArray TXlsxWorkbook::NewPackage(const QString &FileName)
{
    // libxlsxwriter writes a file and its own temporary files: all of them go
    // beside the target, under the name of the atomic writer's temporary
    // file, so one left by a kill is removed by a later save there.
    const QFileInfo target(FileName);
    const QByteArray dir = QFile::encodeName(target.absolutePath());
    TTempFile tmp;
    {
        QByteArray tmpl = dir + "/." + QFile::encodeName(target.fileName()) + ".XXXXXX";
        const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd < 0)
            throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") +
                                QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        tmp.Name = tmpl;
    }
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(dir.constData());
    lxw_workbook *wb = workbook_new_opt(tmp.Name.constData(), &options);
    if (!wb)
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName);
    QString failure;
    for (size_t i = 0; i < FSheets.size() && failure.isEmpty(); ++i) {
        const TXlsxSheet *s = FSheets[i].get();
        const QByteArray name = s->FName.toUtf8();
        if (workbook_validate_sheet_name(wb, name.constData()) != LXW_NO_ERROR) {
            failure = QStringLiteral("Invalid worksheet name ") + s->FName;
            break;
        }
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            failure = QStringLiteral("Invalid worksheet name ") + s->FName;
            break;
        }
        if (int(i) == FActive)
            worksheet_activate(ws);
        for (const auto &[at, v] : s->FCells) {
            const lxw_row_t r = lxw_row_t(at.first - 1);
            const lxw_col_t c = lxw_col_t(at.second - 1);
            switch (v.Kind) {
            case TSheetValue::Number:
            case TSheetValue::Date: worksheet_write_number(ws, r, c, v.Num, nullptr); break;
            case TSheetValue::Boolean: worksheet_write_boolean(ws, r, c, v.Num != 0, nullptr); break;
            case TSheetValue::Text:
            case TSheetValue::Error: {
                const QByteArray t = lwgridio::XmlCharsOnly(v.Str.left(32767)).toUtf8();
                worksheet_write_string(ws, r, c, t.constData(), nullptr);
                break;
            }
            default: break;
            }
        }
    }
    const lxw_error err = workbook_close(wb);
    if (failure.isEmpty() && err != LXW_NO_ERROR)
        failure = Utf8(lxw_strerror(err));
    if (!failure.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") + failure);
    return ReadFileBytes(QFile::decodeName(tmp.Name), MaxWorkbookBytes);
}

QByteArray TXlsxWorkbook::EditedPackage(const QString &FileName)
{
    TZipReader zip(FPackage, FFileName);
    TZipEntries parts;
    for (const QString &name : zip.Names()) {
        if (!name.endsWith(u'/'))
            parts.emplace_back(name, zip.Entry(name));
    }
    const auto part = [&](const QString &Name) -> QByteArray * {
        for (auto &[n, data] : parts)
            if (n.compare(Name, Qt::CaseInsensitive) == 0)
                return &data;
        return nullptr;
    };
    const auto mustPart = [&](const QString &Name) -> QByteArray & {
        QByteArray *p = part(Name);
        if (!p)
            throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": part missing: ") + Name);
        return *p;
    };

    bool changed = false;
    for (const auto &s : FSheets) {
        if (s->FPart.isEmpty() || s->FWritten.empty())
            continue;
        QByteArray *bytes = part(s->FPart);
        pugi::xml_document doc;
        if (!bytes || !doc.load_buffer(bytes->constData(), size_t(bytes->size()), ParseOptions) ||
            doc.document_element().empty())
            throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": sheet ") + s->FName);
        EditSheet(doc, s->FWritten);
        *bytes = SaveXml(doc);
        changed = true;
    }

    pugi::xml_document wb, rels, types;
    const QString wbName = QStringLiteral("xl/workbook.xml"), relsName = QStringLiteral("xl/_rels/workbook.xml.rels"),
                  typesName = QStringLiteral("[Content_Types].xml");
    QByteArray &wbBytes = mustPart(wbName);
    QByteArray &relsBytes = mustPart(relsName);
    QByteArray &typesBytes = mustPart(typesName);
    if (!wb.load_buffer(wbBytes.constData(), size_t(wbBytes.size()), ParseOptions) ||
        !rels.load_buffer(relsBytes.constData(), size_t(relsBytes.size()), ParseOptions) ||
        !types.load_buffer(typesBytes.constData(), size_t(typesBytes.size()), ParseOptions))
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": broken workbook parts"));
    pugi::xml_node wbRoot = wb.document_element();
    const std::string wp = PrefixOf(wbRoot);
    pugi::xml_node relsRoot = rels.document_element();
    const std::string rp = PrefixOf(relsRoot);
    pugi::xml_node typesRoot = types.document_element();
    const std::string tp = PrefixOf(typesRoot);

    // The prefix the workbook binds to the relationships' namespace.
    std::string relPrefix;
    for (pugi::xml_attribute a : wbRoot.attributes()) {
        const std::string_view n = a.name();
        if (std::string_view(a.value()) == RelNs && n.starts_with("xmlns:")) {
            relPrefix = std::string(n.substr(6));
            break;
        }
    }
    if (relPrefix.empty()) {
        relPrefix = "lwr";
        wbRoot.append_attribute("xmlns:lwr") = RelNs;
    }

    // Sheets added since the workbook was opened.
    pugi::xml_node sheets = wbRoot.child((wp + "sheets").c_str());
    unsigned maxId = 0;
    const std::string sheetName = wp + "sheet";
    for (pugi::xml_node s : sheets.children(sheetName.c_str()))
        maxId = std::max(maxId, s.attribute("sheetId").as_uint(0));
    int next = 1;
    for (const auto &s : FSheets) {
        if (!s->FPart.isEmpty())
            continue;
        while (part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(next)))
            ++next;
        const QString path = QStringLiteral("xl/worksheets/sheet%1.xml").arg(next);
        QString id = QStringLiteral("rIdLw%1").arg(next);
        for (int k = 0;; ++k) {
            const QByteArray idBytes = id.toUtf8();
            if (relsRoot.find_child_by_attribute((rp + "Relationship").c_str(), "Id", idBytes.constData()).empty())
                break;
            id = QStringLiteral("rIdLw%1_%2").arg(next).arg(k);
        }
        parts.emplace_back(path, NewSheetPart(s->FCells));
        pugi::xml_node rel = relsRoot.append_child((rp + "Relationship").c_str());
        rel.append_attribute("Id") = id.toUtf8().constData();
        rel.append_attribute("Type") = WorksheetType;
        rel.append_attribute("Target") = QStringLiteral("worksheets/sheet%1.xml").arg(next).toUtf8().constData();
        pugi::xml_node ov = typesRoot.append_child((tp + "Override").c_str());
        ov.append_attribute("PartName") = ('/' + path).toUtf8().constData();
        ov.append_attribute("ContentType") = WorksheetContent;
        pugi::xml_node sh = sheets.append_child((wp + "sheet").c_str());
        sh.append_attribute("name") = s->FName.toUtf8().constData();
        sh.append_attribute("sheetId") = ++maxId;
        sh.append_attribute((relPrefix + ":id").c_str()) = id.toUtf8().constData();
        s->FPart = path;
        changed = true;
    }

    if (changed) {
        // The formulas' chain names cells that may hold values now, and the
        // formulas are worked out again when the workbook next opens.
        for (pugi::xml_node r = relsRoot.first_child(); !r.empty();) {
            pugi::xml_node following = r.next_sibling();
            if (std::string_view(r.attribute("Type").value()).ends_with("/calcChain")) {
                const QString target = PartPath(Utf8(r.attribute("Target").value()));
                std::erase_if(parts, [&](const auto &e) { return e.first.compare(target, Qt::CaseInsensitive) == 0; });
                const QByteArray partName = ('/' + target).toUtf8();
                for (pugi::xml_node o = typesRoot.first_child(); !o.empty();) {
                    pugi::xml_node on = o.next_sibling();
                    if (QString::fromUtf8(o.attribute("PartName").value()).compare(QString::fromUtf8(partName),
                                                                                    Qt::CaseInsensitive) == 0)
                        typesRoot.remove_child(o);
                    o = on;
                }
                relsRoot.remove_child(r);
            }
            r = following;
        }
        pugi::xml_node calc = wbRoot.child((wp + "calcPr").c_str());
        if (calc.empty()) {
            pugi::xml_node after = sheets;
            for (const char *n : {"functionGroups", "externalReferences", "definedNames"})
                if (!wbRoot.child((wp + n).c_str()).empty())
                    after = wbRoot.child((wp + n).c_str());
            calc = wbRoot.insert_child_after((wp + "calcPr").c_str(), after);
        }
        if (!calc.attribute("fullCalcOnLoad"))
            calc.append_attribute("fullCalcOnLoad");
        calc.attribute("fullCalcOnLoad") = "1";
    }
    mustPart(wbName) = SaveXml(wb);
    mustPart(relsName) = SaveXml(rels);
    mustPart(typesName) = SaveXml(types);
    return WriteZip(parts);
}

TXlsxWorkbookData TXlsxWorkbook::Verify(const QByteArray &Package, const QString &FileName)
{
    // The package is read back as a reader will: a write the library lost
    // (a full disk under its temporary files) shows as a difference here.
    const auto broken = [&](const QString &Why) {
        return EFCreateError(QStringLiteral("Cannot Create file ") + FileName +
                             QStringLiteral(": the workbook written does not read back (") + Why + u')');
    };
    TXlsxWorkbookData back;
    try {
        back = ReadXlsxWorkbook(Package, FileName);
    } catch (const std::exception &E) {
        throw broken(QString::fromUtf8(E.what()));
    }
    if (back.Sheets.size() != FSheets.size())
        throw broken(QStringLiteral("sheets"));
    for (size_t i = 0; i < FSheets.size(); ++i) {
        const auto &want = FSheets[i]->FCells;
        const auto &got = back.Sheets[i].Cells;
        if (back.Sheets[i].Name != FSheets[i]->FName || want.size() != got.size())
            throw broken(FSheets[i]->FName);
        for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
            if (a->first != b->first || !SameValue(a->second, b->second))
                throw broken(FSheets[i]->FName + QStringLiteral(" ") + ColumnLetters(a->first.second) +
                             QString::number(a->first.first));
        }
    }
    return back;
}

void TXlsxWorkbook::Write(const QString &FileName)
{
    if (FileName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot Create file "));
    const QByteArray package = FPackage.isEmpty() ? NewPackage(FileName) : EditedPackage(FileName);
    const TXlsxWorkbookData back = Verify(package, FileName);
    AtomicWriteFile(FileName, package);
    // Saved again, the workbook is the package just written.
    FPackage = package;
    for (size_t i = 0; i < FSheets.size(); ++i) {
        FSheets[i]->FPart = back.Sheets[i].Part;
        FSheets[i]->FWritten.clear();
    }
    FSaved = true;
}

} // namespace

std::unique_ptr<TSpreadsheetApplication> NewXlsxApplication() { return std::make_unique<TXlsxApplication>(); }
