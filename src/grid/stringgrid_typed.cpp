// Typed views over the cell text (integers, floats, dates, times, values of
// embedded form controls), the save and load cell-text hooks, the column and
// row headers, highlight and error-mark tags, the cell checker's pass and the
// fill operations.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "controls/htmltext.h"
#include "platform/rtl/sysutils.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// A typed read of an empty text or a lone minus sign gives 0.
bool IsZeroText(const QString &s) { return s.isEmpty() || s == QLatin1String("-"); }

int TextToInt(const QString &Stripped)
{
    const QString s = Stripped.trimmed();
    if (IsZeroText(s))
        return 0;
    int v = 0;
    if (!TryStrToInt(s, v))
        throw ELoomGridError(QStringLiteral("Cell does not contain integer value"));
    return v;
}

double TextToFloat(const QString &Stripped)
{
    // A text without a number reads 0 ("abc", "-"), as the calculations
    // count it; only a malformed number ("1.2.3") is no value.
    const QString n = ExtractNumericText(Stripped.trimmed());
    if (IsZeroText(n))
        return 0;
    bool ok = false;
    const double v = n.toDouble(&ok); // the extracted number always uses "."
    if (!ok)
        throw ELoomGridError(QStringLiteral("Cell does not contain a float value"));
    return v;
}

// Tags come off only a text that is HTML: "<" and ">" in plain text are data.
QString StripTags(const QString &Text, bool EnableHTML)
{
    return ClassifyCellText(Text, EnableHTML) == ctkHtml ? HtmlToPlainText(Text) : Text;
}

void CheckPrintCol(int ACol)
{
    if (ACol < 0 || ACol >= MappedCols)
        throw ELoomGridError(QStringLiteral("Columns is not in valid range"));
}

} // namespace

// ===========================================================================
// Typed access

QString TLoomStringGrid::GetStrippedCell(int ACol, int ARow) { return StripTags(Cells(ACol, ARow), EnableHTML); }

int TLoomStringGrid::Ints(int ACol, int ARow) { return TextToInt(GetStrippedCell(ACol, ARow)); }

void TLoomStringGrid::SetInts(int ACol, int ARow, int Value)
{
    SetCells(ACol, ARow, QString::number(Value));
    if (NumHiddenColumns() > 0)
        d->RepaintDisplayedCell(ACol, ARow);
}

int TLoomStringGrid::AllInts(int ACol, int ARow) { return TextToInt(StripTags(AllCells(ACol, ARow), EnableHTML)); }
void TLoomStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, QString::number(Value)); }

double TLoomStringGrid::Floats(int ACol, int ARow) { return TextToFloat(GetStrippedCell(ACol, ARow)); }

void TLoomStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    SetCells(ACol, ARow, Format(GetCellFloatFormat(ACol, ARow), {Value}));
}

double TLoomStringGrid::AllFloats(int ACol, int ARow) { return TextToFloat(StripTags(AllCells(ACol, ARow), EnableHTML)); }

void TLoomStringGrid::SetAllFloats(int ACol, int ARow, double Value)
{
    SetAllCells(ACol, ARow, Format(FloatFormat, {Value}));
}

QString TLoomStringGrid::GetCellFloatFormat(int, int) { return FloatFormat; }

TDateTime TLoomStringGrid::Dates(int ACol, int ARow) { return StrToDate(Cells(ACol, ARow)); }

void TLoomStringGrid::SetDates(int ACol, int ARow, TDateTime Value)
{
    SetCells(ACol, ARow, Value > 0 || ShowNullDates ? DateToStr(Value) : QString());
}

TDateTime TLoomStringGrid::AllDates(int ACol, int ARow) { return StrToDate(AllCells(ACol, ARow)); }

void TLoomStringGrid::SetAllDates(int ACol, int ARow, TDateTime Value)
{
    SetAllCells(ACol, ARow, Value > 0 || ShowNullDates ? DateToStr(Value) : QString());
}

TDateTime TLoomStringGrid::Times(int ACol, int ARow) { return StrToTime(Cells(ACol, ARow)); }
void TLoomStringGrid::SetTimes(int ACol, int ARow, TDateTime Value) { SetCells(ACol, ARow, TimeToStr(Value)); }
TDateTime TLoomStringGrid::AllTimes(int ACol, int ARow) { return StrToTime(AllCells(ACol, ARow)); }
void TLoomStringGrid::SetAllTimes(int ACol, int ARow, TDateTime Value) { SetAllCells(ACol, ARow, TimeToStr(Value)); }

QString TLoomStringGrid::CtrlVal(int ACol, int ARow, const QString &ID)
{
    QString v;
    if (!GetHtmlControlValue(Cells(ACol, ARow), ID, v))
        return QString();
    return v;
}

void TLoomStringGrid::SetCtrlVal(int ACol, int ARow, const QString &ID, const QString &Value)
{
    QString s = Cells(ACol, ARow);
    if (SetHtmlControlValue(s, ID, Value))
        SetCells(ACol, ARow, s);
}

int TLoomStringGrid::PrintColWidth(int ACol) const
{
    CheckPrintCol(ACol);
    return d->FPrintColWidth[size_t(ACol)];
}

int TLoomStringGrid::PrintColOffset(int ACol) const
{
    CheckPrintCol(ACol);
    return d->FPrintColOffset[size_t(ACol)];
}

void TLoomStringGrid::SetPrintColWidth(int ACol, int Value)
{
    CheckPrintCol(ACol);
    d->FPrintColWidth[size_t(ACol)] = Value;
}

void TLoomStringGrid::SetPrintColOffset(int ACol, int Value)
{
    CheckPrintCol(ACol);
    d->FPrintColOffset[size_t(ACol)] = Value;
}

// ===========================================================================
// Texts for filtering, saving and loading

QString TLoomStringGrid::GetCellTextForFilter(int ACol, int ARow) { return Cells(ACol, ARow); }

namespace {

// RTF on one line: line breaks in RTF are no text, but one may end a control
// word (a paragraph mark before a line starting with a letter); there a
// blank, the delimiter RTF drops, takes its place, so the word never runs
// into the text after it.
QString RtfOnOneLine(const QString &Rtf)
{
    QString out;
    out.reserve(Rtf.size());
    const qsizetype n = Rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Rtf.at(i);
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        while (i + 1 < n && (Rtf.at(i + 1) == u'\r' || Rtf.at(i + 1) == u'\n'))
            ++i;
        // Does the text so far end in a control word (letters, then digits)?
        qsizetype k = out.size();
        while (k > 0 && out.at(k - 1).isDigit())
            --k;
        if (k > 0 && out.at(k - 1) == u'-')
            --k;
        const qsizetype letters = k;
        while (k > 0 && out.at(k - 1).isLetter() && out.at(k - 1).unicode() < 0x80)
            --k;
        qsizetype slashes = 0;
        for (qsizetype b = k - 1; b >= 0 && out.at(b) == u'\\'; --b)
            ++slashes;
        if (k < letters && slashes % 2 == 1 && i + 1 < n)
            out += u' ';
    }
    return out;
}

} // namespace

QString TLoomStringGrid::GetCellTextForSave(int ACol, int ARow)
{
    QString s = SaveVirtCells ? GetFormattedCell(ACol, ARow) : GridCells(ACol, ARow);
    if (s.isEmpty()) {
        const TCellType kind = GetCellType(ACol, ARow);
        if (kind == ctCheckBox || kind == ctTriStateCheckBox) {
            bool on = false;
            if (kind == ctCheckBox) {
                GetCheckBoxState(ACol, RealRowIndex(ARow), on);
            } else {
                TCheckBoxState st = cbUnchecked;
                GetCheckBoxState(ACol, RealRowIndex(ARow), st);
                on = st == cbChecked;
            }
            if (on)
                GetCheckTrue(ACol, ARow, s);
            else
                GetCheckFalse(ACol, ARow, s);
        }
    }
    // A grid of plain texts saves every text as it is.
    switch (ClassifyCellText(s, EnableHTML)) {
    case ctkHtml:
        if (!SaveWithHTML)
            s = HtmlToPlainText(s);
        break;
    case ctkRichText:
        s = SaveWithRTF ? RtfOnOneLine(s) : RichCellPlainText(s);
        break;
    default:
        break;
    }
    Fire(OnSaveCell, this, ACol, ARow, s);
    return s;
}

void TLoomStringGrid::SetCellTextFromLoad(int ACol, int ARow, const QString &Value)
{
    QString v = Value;
    Fire(OnLoadCell, this, ACol, ARow, v);
    SetGridCells(ACol, ARow, v);
}

// ===========================================================================
// Headers, lookup words, fixed font, version

void TLoomStringGrid::SetColumnHeaders(TStrings *Value)
{
    if (!Value)
        return;
    d->FColumnHeaders->Assign(Value);
    if (FixedRows() > 0)
        ClearColumnHeaders();
    ShowColumnHeaders();
}

void TLoomStringGrid::ShowColumnHeaders()
{
    if (FixedRows() == 0)
        return;
    const int total = TotalColCount();
    for (int i = 0; i < d->FColumnHeaders->Count() && i < total; ++i)
        SetCells(i, 0, UnescapeNewlines(d->FColumnHeaders->Get(i)));
}

void TLoomStringGrid::ClearColumnHeaders()
{
    if (RowCount() == 0)
        return;
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, 0, QString());
}

void TLoomStringGrid::SetRowHeaders(TStrings *Value)
{
    if (!Value)
        return;
    d->FRowHeaders->Assign(Value);
    if ((ComponentState() & csDesigning) && FixedCols() > 0)
        ClearRowHeaders();
    ShowRowHeaders();
}

void TLoomStringGrid::ShowRowHeaders()
{
    if (FixedCols() == 0)
        return;
    for (int i = 0; i < d->FRowHeaders->Count() && i < RowCount(); ++i)
        SetCells(0, i, d->FRowHeaders->Get(i));
}

void TLoomStringGrid::ClearRowHeaders()
{
    if (ColCount() == 0)
        return;
    for (int r = 0; r < RowCount(); ++r)
        SetCells(0, r, QString());
}

void TLoomStringGrid::SetLookupItems(TStrings *Value)
{
    if (Value)
        d->FLookupItems->Assign(Value);
}

void TLoomStringGrid::SetFixedFont(TFont *Value)
{
    if (Value && Value != d->FFixedFont.get())
        d->FFixedFont->Assign(Value);
    Invalidate();
}

// Major, minor, release and build, one byte each from the top: 1.0.0.0.
int TLoomStringGrid::GetVersionNr() { return 16777216; }

QString TLoomStringGrid::GetVersionString() { return Version() + QStringLiteral(" Dec, 2026"); }

void TLoomStringGrid::ChangeScale(int M, int D)
{
    TBaseGrid::ChangeScale(M, D);
    if ((ComponentState() & csDesigning) || M == D || D == 0)
        return;
    for (TFont *f : {d->FFixedFont.get(), d->FActiveCellFont.get()})
        f->SetSize(MulDiv(f->Size(), M, D));
}

QString TLoomStringGrid::Version()
{
    const unsigned v = unsigned(GetVersionNr());
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ===========================================================================
// Highlight and error marks

QString TLoomStringGrid::HilightText(bool DoCase, const QString &S, const QString &Text)
{
    QString r;
    HighlightHtmlMatches(S, Text, QStringLiteral("hi"), DoCase, r);
    return r;
}

QString TLoomStringGrid::UnHilightText(const QString &S) { return RemoveHtmlHighlights(S, QStringLiteral("hi")); }

QString TLoomStringGrid::MarkText(bool DoCase, const QString &S, const QString &Text)
{
    QString r;
    HighlightHtmlMatches(S, Text, QStringLiteral("e"), DoCase, r);
    return r;
}

QString TLoomStringGrid::UnMarkText(const QString &S) { return RemoveHtmlHighlights(S, QStringLiteral("e")); }

void TLoomStringGrid::Private::TagRange(int Col1, int Row1, int Col2, int Row2, const QString &Tag, bool DoCase,
                               const QString &HiText)
{
    const QString search = EncodeHtmlEntities(HiText, false);
    for (int r = Row1; r <= Row2; ++r)
        for (int c = Col1; c <= Col2; ++c) {
            if (!q->IsBaseCell(c, r))
                continue;
            QString s = q->GridCells(c, r);
            Fire(q->OnGetDisplText, q, c, r, s);
            QString tagged;
            HighlightHtmlMatches(EncodeHtmlEntities(s, false), search, Tag, DoCase, tagged);
            q->SetCells(c, r, tagged);
        }
}

void TLoomStringGrid::Private::UntagRange(int Col1, int Row1, int Col2, int Row2, const QString &Tag)
{
    for (int r = Row1; r <= Row2; ++r)
        for (int c = Col1; c <= Col2; ++c) {
            if (!q->IsBaseCell(c, r))
                continue;
            // Tags first, references after: a text that spelled a tag ("&lt;e&gt;")
            // comes back as that text and is never taken for a tag.
            q->SetCells(c, r, DecodeHtmlEntities(RemoveHtmlHighlights(q->GridCells(c, r), Tag), false));
        }
}

void TLoomStringGrid::HilightInCell(bool DoCase, int Col, int Row, const QString &HiText)
{
    d->TagRange(Col, Row, Col, Row, QStringLiteral("hi"), DoCase, HiText);
}

void TLoomStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText)
{
    d->TagRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1,
             QStringLiteral("hi"), DoCase, HiText);
}

void TLoomStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText)
{
    d->TagRange(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1, Row,
             QStringLiteral("hi"), DoCase, HiText);
}

void TLoomStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const QString &HiText)
{
    if (DoFixed)
        d->TagRange(0, 0, ColCount() - 1, RowCount() - 1, QStringLiteral("hi"), DoCase, HiText);
    else
        d->TagRange(FixedCols(), FixedRows(), ColCount() - d->FFixedRightCols - 1 + NumHiddenColumns(),
                 RowCount() - d->FFixedFooters - 1, QStringLiteral("hi"), DoCase, HiText);
}

void TLoomStringGrid::UnHilightInCell(int Col, int Row) { d->UntagRange(Col, Row, Col, Row, QStringLiteral("hi")); }

void TLoomStringGrid::UnHilightInCol(bool DoFixed, int Col)
{
    d->UntagRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1,
               QStringLiteral("hi"));
}

void TLoomStringGrid::UnHilightInRow(bool DoFixed, int Row)
{
    const int h = NumHiddenColumns();
    d->UntagRange(DoFixed ? 0 : FixedCols(), Row, (DoFixed ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1) + h,
               Row, QStringLiteral("hi"));
}

void TLoomStringGrid::UnHilightInGrid(bool DoFixed)
{
    const int h = NumHiddenColumns();
    if (DoFixed)
        d->UntagRange(0, 0, ColCount() - 1 + h, RowCount() - 1, QStringLiteral("hi"));
    else
        d->UntagRange(FixedCols(), FixedRows(), ColCount() - d->FFixedRightCols - 1 + h, RowCount() - d->FFixedFooters - 1,
                   QStringLiteral("hi"));
}

void TLoomStringGrid::MarkInCell(bool DoCase, int Col, int Row, const QString &HiText)
{
    d->TagRange(Col, Row, Col, Row, QStringLiteral("e"), DoCase, HiText);
}

void TLoomStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText)
{
    d->TagRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1,
             QStringLiteral("e"), DoCase, HiText);
}

void TLoomStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText)
{
    d->TagRange(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1, Row,
             QStringLiteral("e"), DoCase, HiText);
}

void TLoomStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const QString &HiText)
{
    if (DoFixed)
        d->TagRange(0, 0, ColCount() - 1, RowCount() - 1, QStringLiteral("e"), DoCase, HiText);
    else
        d->TagRange(FixedCols(), FixedRows(), ColCount() - d->FFixedRightCols - 1, RowCount() - d->FFixedFooters - 1,
                 QStringLiteral("e"), DoCase, HiText);
}

void TLoomStringGrid::UnMarkInCell(int Col, int Row) { d->UntagRange(Col, Row, Col, Row, QStringLiteral("e")); }

void TLoomStringGrid::UnMarkInCol(bool DoFixed, int Col)
{
    d->UntagRange(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1,
               QStringLiteral("e"));
}

void TLoomStringGrid::UnMarkInRow(bool DoFixed, int Row)
{
    const int h = NumHiddenColumns();
    d->UntagRange(DoFixed ? 0 : FixedCols(), Row, (DoFixed ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1) + h,
               Row, QStringLiteral("e"));
}

void TLoomStringGrid::UnMarkInGrid(bool DoFixed)
{
    const int h = NumHiddenColumns();
    if (DoFixed)
        d->UntagRange(0, 0, ColCount() - 1 + h, RowCount() - 1, QStringLiteral("e"));
    else
        d->UntagRange(FixedCols(), FixedRows(), ColCount() - d->FFixedRightCols - 1 + h, RowCount() - d->FFixedFooters - 1,
                   QStringLiteral("e"));
}

// ===========================================================================
// The cell checker's pass

bool TLoomStringGrid::CheckCell(int Col, int Row)
{
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    if (!checker)
        return true;
    const QString before = RemoveHtmlHighlights(Cells(Col, Row), QStringLiteral("e"));
    if (checker->GotoCell()) {
        const int d = DisplColIndex(Col);
        if (d >= 0 && d < ColCount() && Row >= 0 && Row < RowCount()) {
            SetCol(d);
            SetRow(Row);
        }
    }
    QString s = before;
    if (checker->UseCorrect())
        s = checker->Correct(Col, Row, s);
    if (checker->UseMarkError())
        s = checker->MarkError(Col, Row, s);
    SetCells(Col, Row, s);
    return s == before;
}

bool TLoomStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    if (!checker)
        return true;
    checker->StartCheck();
    const int oldRow = Row(), oldCol = Col();
    bool all = true;
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c)
            all = CheckCell(c, r) && all;
    checker->StopCheck();
    if (checker->GotoCell()) {
        SetRow(oldRow);
        SetCol(oldCol);
    }
    return all;
}

bool TLoomStringGrid::CheckCol(bool DoFixed, int Col)
{
    return CheckCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1);
}

bool TLoomStringGrid::CheckRow(bool DoFixed, int Row)
{
    return CheckCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1,
                      Row);
}

bool TLoomStringGrid::CheckGrid(bool DoFixed)
{
    if (DoFixed)
        return CheckCells(0, 0, ColCount() - 1, RowCount() - 1);
    return CheckCells(FixedCols(), FixedRows(), ColCount() - d->FFixedRightCols - 1, RowCount() - d->FFixedFooters - 1);
}

// ===========================================================================
// Fills

namespace {

template <class F> void FillArea(TLoomStringGrid *G, bool DoFixed, F Write)
{
    const int c1 = DoFixed ? 0 : G->FixedCols(), r1 = DoFixed ? 0 : G->FixedRows();
    const int c2 = DoFixed ? G->ColCount() - 1 : G->ColCount() - G->FixedRightCols() - 1;
    const int r2 = DoFixed ? G->RowCount() - 1 : G->RowCount() - G->FixedFooters() - 1;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            Write(c, r);
    G->RowsChanged();
}

} // namespace

void TLoomStringGrid::TextFill(bool DoFixed, const QString &Txt)
{
    FillArea(this, DoFixed, [&](int c, int r) { SetCells(c, r, Txt); });
}

void TLoomStringGrid::FormatFill(bool DoFixed, const QString &Fmt)
{
    FillArea(this, DoFixed, [&](int c, int r) { SetCells(c, r, Format(Fmt, {c, r})); });
}

void TLoomStringGrid::RandomFill(bool DoFixed, int Rnd)
{
    FillArea(this, DoFixed, [&](int c, int r) { SetInts(c, r, Rnd > 0 ? Random(Rnd) : 0); });
}

void TLoomStringGrid::LinearFill(bool DoFixed)
{
    FillArea(this, DoFixed, [&](int c, int r) { SetCells(c, r, QString::number(c) + u':' + QString::number(r)); });
}
