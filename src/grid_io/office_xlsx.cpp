// The spreadsheet back-end: workbooks held in memory, read from XLSX files
// (the package's XML through libzip and pugixml) and written with
// libxlsxwriter. Values and sheet names travel; formatting of a workbook
// opened and saved again does not.
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetCols = 16384;
constexpr qint64 MaxWorkbookBytes = 512ll * 1024 * 1024;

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

pugi::xml_document ParseXml(const QByteArray &Bytes, const QString &Where)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(Bytes.constData(), size_t(Bytes.size()));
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

} // namespace

// ---------------------------------------------------------------------------

QString SheetValueText(const TSheetValue &V)
{
    switch (V.Kind) {
    case TSheetValue::Number: return FloatToStr(V.Num);
    case TSheetValue::Boolean: return V.Num != 0 ? QStringLiteral("True") : QStringLiteral("False");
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
    const pugi::xml_document wb = ParseXml(zip.Entry(QStringLiteral("xl/workbook.xml")), QStringLiteral("workbook"));
    std::map<QString, QString> targets;
    if (zip.Has(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        const pugi::xml_document rels =
            ParseXml(zip.Entry(QStringLiteral("xl/_rels/workbook.xml.rels")), QStringLiteral("relationships"));
        for (pugi::xml_node r : rels.document_element().children("Relationship"))
            targets[Utf8(r.attribute("Id").value())] = PartPath(Utf8(r.attribute("Target").value()));
    }
    QStringList shared;
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml"))) {
        const pugi::xml_document ss =
            ParseXml(zip.Entry(QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("shared strings"));
        for (pugi::xml_node si : ss.document_element().children("si"))
            shared << ItemText(si);
    }

    TXlsxWorkbookData data;
    const pugi::xml_node root = wb.document_element();
    data.ActiveSheet = root.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
    int index = 0;
    for (pugi::xml_node s : root.child("sheets").children("sheet")) {
        ++index;
        TXlsxSheetData sheet;
        sheet.Name = Utf8(s.attribute("name").value());
        QString path = targets[Utf8(s.attribute("r:id").value())];
        if (path.isEmpty())
            path = QStringLiteral("xl/worksheets/sheet%1.xml").arg(index);
        if (zip.Has(path)) {
            const pugi::xml_document ws = ParseXml(zip.Entry(path), sheet.Name);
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
                // A text the spreadsheet reads as a number is stored as one,
                // when the number gives the same text back.
                if (v.Kind == TSheetValue::Text) {
                    double d = 0;
                    if (!v.Str.isEmpty() && TryStrToFloat(v.Str, d) && FloatToStr(d) == v.Str)
                        v = TSheetValue::OfNumber(d);
                }
                if (v.Kind == TSheetValue::Empty || (v.Kind == TSheetValue::Text && v.Str.isEmpty()))
                    FCells.erase(at);
                else
                    FCells[at] = v;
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
        const TXlsxWorkbookData data = ReadXlsxWorkbook(bytes, FileName);
        auto book = std::make_unique<TXlsxWorkbook>(this);
        book->FFileName = FileName;
        for (const TXlsxSheetData &s : data.Sheets) {
            auto sheet = std::make_unique<TXlsxSheet>();
            sheet->FName = s.Name;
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

void TXlsxWorkbook::Write(const QString &FileName)
{
    if (FileName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot Create file "));
    // libxlsxwriter writes a file: it goes to a temporary one first, whose
    // bytes then replace the target in one step.
    QTemporaryFile tmp(QDir::temp().filePath(QStringLiteral("lw-xlsx-XXXXXX.xlsx")));
    if (!tmp.open())
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName);
    tmp.close();
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());
    lxw_workbook *wb = workbook_new(tmpName.constData());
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
            case TSheetValue::Number: worksheet_write_number(ws, r, c, v.Num, nullptr); break;
            case TSheetValue::Boolean: worksheet_write_boolean(ws, r, c, v.Num != 0, nullptr); break;
            case TSheetValue::Text:
            case TSheetValue::Error: {
                // A cell holds at most 32767 characters.
                const QByteArray t = v.Str.left(32767).toUtf8();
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
    AtomicWriteFile(FileName, ReadWholeFile(tmp.fileName(), MaxWorkbookBytes));
    FSaved = true;
}

} // namespace

std::unique_ptr<TSpreadsheetApplication> NewXlsxApplication() { return std::make_unique<TXlsxApplication>(); }
