// A cell read as a number with the place of the fault, and the two hooks a
// formula grid learns from: what the text editor holds after each key, and
// the cell a click picks in cell-selector mode (through keys and clicks).

#include "grid/stringgrid_test.h"
#include "grid_io/grid_cellnumber.h"
#include "platform/rtl/sysutils.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FormulaGrid : public TLoomStringGrid
{
public:
    using TLoomStringGrid::TLoomStringGrid;
    std::vector<bool> Editing;
    std::vector<std::pair<int, int>> Selected;

protected:
    void FormulaEditing(bool Active) override { Editing.push_back(Active); }
    void FormulaCellSelected(int ACol, int ARow) override { Selected.emplace_back(ACol, ARow); }
};

// Types as a person does: each key is let go after what its press started
// (the editor opening with the character) has been handled.
void TypeByHand(const QString &Text)
{
    auto send = [](QEvent::Type Type, QChar Ch) {
        TWinControl *c = FindControl(GetFocus());
        ASSERT_TRUE(c);
        QKeyEvent e(Type, Ch.toUpper().unicode(), Qt::NoModifier, QString(Ch));
        QCoreApplication::sendEvent(lw::NativeWidget(c), &e);
        lwtest::ProcessMessages();
    };
    for (QChar ch : Text) {
        send(QEvent::KeyPress, ch);
        send(QEvent::KeyRelease, ch);
    }
}

class CellNumber : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        saved = FormatSettings;
        SetUSFormatSettings();
    }
    void TearDown() override
    {
        FormatSettings = saved;
        StringGridOnForm::TearDown();
    }
    TFormatSettings saved;
};

} // namespace

TEST_F(CellNumber, CellsReadAsNumbersOrNameTheirFault)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    const struct
    {
        const char *Text;
        long double Value;
    } good[] = {{"", 0}, {"(12.5)", -12.5L}, {"EUR 7", 7}, {"-3", -3}, {"1,234.5", 1234.5L}, {"1.5e3", 1500}};
    for (const auto &c : good) {
        g.SetCells(1, 1, QString::fromLatin1(c.Text));
        EXPECT_EQ(CellToReal(&g, 1, 1), c.Value) << c.Text;
    }
    const struct
    {
        const char *Text;
        int Col, Row;
        const char *Message;
    } bad[] = {
        {"1.2.3", 2, 3, "Error at position: 4 in Cell [2, 3]."},
        {"abc", 0, 1, "Error at position: 1 in Cell [0, 1]."},
        {"7e", 3, 0, "Error at position: 3 in Cell [3, 0]."},
    };
    for (const auto &c : bad) {
        g.SetCells(c.Col, c.Row, QString::fromLatin1(c.Text));
        try {
            CellToReal(&g, c.Col, c.Row);
            ADD_FAILURE() << c.Text;
        } catch (const ELoomGridError &E) {
            EXPECT_EQ(E.Message, c.Message);
        }
        EXPECT_EQ(g.Cells(c.Col, c.Row), c.Text) << "the cell is not changed";
    }
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    g.SetCells(1, 1, QStringLiteral("2,5"));
    EXPECT_EQ(CellToReal(&g, 1, 1), 2.5L);
}

TEST_F(CellNumber, TheFormulaHooksHearTheEditorAndTheSelectorClick)
{
    TForm *f = NewForm(420, 270);
    auto *g = new FormulaGrid(f);
    g->SetParent(f);
    g->SetColCount(5);
    g->SetRowCount(5);
    g->SetBounds(10, 10, 400, 250);
    g->SetOptions(g->Options() | goEditing);
    f->Show();
    g->SetFocus();
    lwtest::ProcessMessages();
    TypeByHand(QStringLiteral("=a"));
    EXPECT_EQ(g->Editing, (std::vector<bool>{true, true}));
    lwtest::PressKey(VK_ESCAPE);
    g->Editing.clear();
    TypeByHand(QStringLiteral("x="));
    EXPECT_EQ(g->Editing, (std::vector<bool>{false, false}));
    lwtest::PressKey(VK_ESCAPE);

    g->SetCellSelectorMode(true);
    const TRect r = g->CellRect(3, 2);
    lwtest::Click(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(g->Selected, (std::vector<std::pair<int, int>>{{3, 2}}));
}
