#include "support/layout_check.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "grid/stringgrid.h"
#include "platform/ui/combobox.h"
#include "platform/ui/canvas.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "platform/ui/splitter.h"
#include "platform/ui/labels.h"
#include "platform/ui/scrollbox.h"
#include "platform/ui/stdbuttons.h"
#include "support/gui_kit.h"

#include <QRegularExpression>
#include <functional>
#include <map>
#include <tuple>

namespace lwtest {

namespace {

QString NameOf(TControl *C)
{
    return C->Name().isEmpty() ? QStringLiteral("<%1>").arg(C->ClassName()) : C->Name();
}

QString RectText(const TRect &R)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.Left).arg(R.Top).arg(R.Width()).arg(R.Height());
}

TRect BoundsOf(TControl *C) { return TRect(C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height()); }

// The text a caption shows: "&&" is "&", a single "&" marks the accelerator.
QString Shown(const QString &Caption)
{
    QString S;
    for (qsizetype I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == u'&' && I + 1 < Caption.size())
            ++I;
        S += Caption[I];
    }
    return S;
}

int TextWidth(TControl *C, const QString &Text)
{
    TCanvas *Cv = ScreenCanvas();
    Cv->Font()->Assign(C->Font());
    return Cv->TextWidth(Text);
}

// The room a control gives its caption on one line; -1 where the caption
// may wrap or the control sizes itself to it.
int CaptionRoom(TControl *C)
{
    if (auto *L = dynamic_cast<TLabel *>(C))
        return L->AutoSize() || L->WordWrap() ? -1 : L->Width();
    if (auto *B = dynamic_cast<TCheckBox *>(C))
        return B->WordWrap ? -1 : B->Width() - 17; // the 13-pixel box and its gap
    if (auto *B = dynamic_cast<TRadioButton *>(C))
        return B->WordWrap ? -1 : B->Width() - 17;
    if (auto *B = dynamic_cast<TLbButton *>(C))
        return B->WordWrap() ? -1 : B->Width() - 4; // the frame on both sides
    if (auto *B = dynamic_cast<TButton *>(C))
        return B->WordWrap ? -1 : B->Width() - 4;
    return -1;
}

// What cuts a header's caption (empty when nothing does): on one line it
// must fit its column; wrapped by the grid (or by its own line breaks) it
// must fit the header row's height, no word wider than the column.
QString HeaderFault(TLoomStringGrid *G, int C, int RC, int R, const QString &Text, int Room_W, int Room_H)
{
    if (!G->WordWraps(RC, R)) {
        const TPoint Size = G->GetCellTextSize(RC, R);
        return Size.X > Room_W ? QStringLiteral("it needs %1 pixels, the column gives it %2").arg(Size.X).arg(Room_W)
                               : QString();
    }
    // Wrapped as the painter wraps it, in the cell's font.
    TCanvas *Cv = ScreenCanvas();
    TGridDrawState State = 0;
    TBrush Brush;
    G->GetFontProperties(C, RC, R, State, Cv->Font(), &Brush, true);
    TRect M(0, 0, Room_W, Room_H);
    QString T = Text;
    const int H = Cv->DrawTextEx(T, M, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    int Widest_Word = 0;
    for (const QString &Word : Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        Widest_Word = std::max(Widest_Word, Cv->TextWidth(Word));
    if (Widest_Word > Room_W)
        return QStringLiteral("a word needs %1 pixels, the column gives it %2").arg(Widest_Word).arg(Room_W);
    if (H > Room_H)
        return QStringLiteral("its lines %1 pixels wide need %2 pixels high, the header row gives them %3")
            .arg(Room_W)
            .arg(H)
            .arg(Room_H);
    return {};
}

// Every header caption of the grid whole.
void HeaderFaults(TLoomStringGrid *G, const QString &Where, QStringList &Faults)
{
    // A header measured before as it stands now has its answer: the check
    // sees a grid again on every page of its window.
    struct TKnown_Header
    {
        bool Measured = false;
        QString Text;
        int Room_W = 0, Room_H = 0;
        bool Wraps = false;
        QString Fault;
    };
    static std::map<std::tuple<const void *, int, int>, TKnown_Header> Known;
    for (int R = 0; R < G->FixedRows(); ++R)
        for (int C = 0; C < G->ColCount(); ++C) {
            // Widths count shown columns, texts all of them.
            const int RC = G->RealColIndex(C);
            const QString Text = G->Cells(RC, R);
            if (G->ColWidths(C) <= 0 || Text.trimmed().isEmpty() || G->IsMergedNonBaseCell(RC, R))
                continue;
            int Width = G->ColWidths(C);
            if (G->HasCellProperties(RC, R))
                for (int K = 1; K <= G->CellSpan(RC, R).X && C + K < G->ColCount(); ++K)
                    Width += G->ColWidths(C + K);
            // The painter's text rectangle: the cell less its grid line and
            // its offsets (at the top only, where the text starts).
            const int Room_W = Width - G->GridLineWidth() - G->XYOffsetTotalX();
            const int Room_H = G->RowHeights(R) - G->GridLineWidth() - G->XYOffset.Y;
            const bool Wraps = G->WordWraps(RC, R);
            TKnown_Header &Was = Known[{G, RC, R}];
            if (!Was.Measured || Was.Text != Text || Was.Room_W != Room_W || Was.Room_H != Room_H ||
                Was.Wraps != Wraps)
                Was = {true, Text, Room_W, Room_H, Wraps, HeaderFault(G, C, RC, R, Text, Room_W, Room_H)};
            if (!Was.Fault.isEmpty())
                Faults << QStringLiteral("%1: the header \"%2\" of column %3 of the grid %4 is cut: %5")
                              .arg(Where, Text)
                              .arg(C)
                              .arg(NameOf(G), Was.Fault);
        }
}

// An open drop list shows its longest item whole: the item's indent, the
// list's border and, when it scrolls, its bar beside the text.
void DropListFault(TCustomComboBox *B, const QString &Where, QStringList &Faults)
{
    const int Count = B->Items()->Count();
    if (B->Style() == csSimple || Count == 0)
        return;
    const int List = int(SendMessage(B->Handle(), CB_GETDROPPEDWIDTH, 0, 0));
    // A list measured before as it stands now has its answer.
    struct TKnown_List
    {
        int List = -1, Count = 0, Size = 0;
        QString First, Last, Fault;
    };
    static std::map<const void *, TKnown_List> Known;
    TKnown_List &Was = Known[B];
    const int Size = B->Font()->Size();
    if (Was.List != List || Was.Count != Count || Was.Size != Size || Was.First != B->Items()->Strings(0) ||
        Was.Last != B->Items()->Strings(Count - 1)) {
        TCanvas *Cv = ScreenCanvas();
        Cv->Font()->Assign(B->Font());
        int Widest = 0;
        QString Longest;
        for (int I = 0; I < Count; ++I)
            if (const int W = Cv->TextWidth(B->Items()->Strings(I)); W > Widest) {
                Widest = W;
                Longest = B->Items()->Strings(I);
            }
        const int Bar = Count > B->DropDownCount() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        const int Need = Widest + 2 + 2 + Bar;
        Was = {List, Count, Size, B->Items()->Strings(0), B->Items()->Strings(Count - 1),
               List >= Need ? QString() : QStringLiteral("its item \"%1\" needs %2").arg(Longest).arg(Need)};
    }
    if (!Was.Fault.isEmpty())
        Faults << QStringLiteral("%1: the drop list of %2 is %3 pixels wide, %4").arg(Where, NameOf(B)).arg(List).arg(Was.Fault);
}

bool Allowed(const TLayoutAllowance &A, TWinControl *Parent, TControl *X, TControl *Y)
{
    // The software code in its large font stands over the description: the
    // box of its digits reaches a few pixels into the line below, its ink not.
    const QString Pair = NameOf(X) + u'|' + NameOf(Y);
    if (Pair == u"L_SW_Code|L_SW_Desc" || Pair == u"L_SW_Desc|L_SW_Code")
        return true;
    for (const QString &P : {NameOf(Parent) + u'/', QStringLiteral("*/")})
        if (A.Overlaps.contains(P + NameOf(X) + u'|' + NameOf(Y)) || A.Overlaps.contains(P + NameOf(Y) + u'|' + NameOf(X)))
            return true;
    return false;
}

void Check(TWinControl *P, const QString &Where, const TLayoutAllowance &A, QStringList &Faults)
{
    // A scrolling control shows its children through a window of its own.
    const bool Scrolls = dynamic_cast<TScrollingWinControl *>(P) != nullptr;
    const TRect Client(0, 0, P->ClientWidth(), P->ClientHeight());
    std::vector<TControl *> Shown_Children;
    for (int I = 0; I < P->ControlCount(); ++I) {
        TControl *C = P->Controls(I);
        if (!C->Visible() || C->Width() <= 0 || C->Height() <= 0)
            continue;
        Shown_Children.push_back(C);
        const TRect R = BoundsOf(C);
        if (!Scrolls && (R.Left < 0 || R.Top < 0 || R.Right > Client.Right || R.Bottom > Client.Bottom) &&
            !A.Outside.contains(NameOf(P) + u'/' + NameOf(C)))
            Faults << QStringLiteral("%1: %2 %3 lies outside the client area %4 of %5")
                          .arg(Where, NameOf(C), RectText(R), RectText(Client), NameOf(P));
        const int Room = CaptionRoom(C);
        if (Room >= 0 && !C->Caption().isEmpty()) {
            const int Need = TextWidth(C, Shown(C->Caption()));
            if (Need > Room)
                Faults << QStringLiteral("%1: the caption \"%2\" of %3 %4 needs %5 pixels, the control gives it %6")
                              .arg(Where, C->Caption(), NameOf(C), RectText(R))
                              .arg(Need)
                              .arg(Room);
        }
        if (auto *G = dynamic_cast<TLoomStringGrid *>(C))
            HeaderFaults(G, Where, Faults);
        if (auto *B = dynamic_cast<TCustomComboBox *>(C))
            DropListFault(B, Where, Faults);
        if (auto *W = dynamic_cast<TWinControl *>(C))
            Check(W, Where, A, Faults);
    }
    for (size_t I = 0; I < Shown_Children.size(); ++I)
        for (size_t J = I + 1; J < Shown_Children.size(); ++J) {
            TControl *X = Shown_Children[I], *Y = Shown_Children[J];
            const TRect RX = BoundsOf(X), RY = BoundsOf(Y);
            const bool Meet = RX.Left < RY.Right && RY.Left < RX.Right && RX.Top < RY.Bottom && RY.Top < RX.Bottom;
            if (Meet && !Allowed(A, P, X, Y))
                Faults << QStringLiteral("%1: %2 %3 and %4 %5 overlap in %6")
                              .arg(Where, NameOf(X), RectText(RX), NameOf(Y), RectText(RY), NameOf(P));
        }
}

void EveryPage(TWinControl *P, const std::function<void(const QString &)> &Run)
{
    for (int I = 0; I < P->ControlCount(); ++I) {
        auto *Pages = dynamic_cast<TLoomPageControl *>(P->Controls(I));
        if (!Pages || !Pages->Visible())
            continue;
        TLoomTabSheet *Was = Pages->ActivePage();
        for (int K = 0; K < Pages->PageCount(); ++K) {
            TLoomTabSheet *Page = Pages->Pages(K);
            if (!Page->TabVisible())
                continue;
            Pages->SetActivePage(Page);
            Run(NameOf(Page));
        }
        Pages->SetActivePage(Was);
    }
    for (int I = 0; I < P->ControlCount(); ++I)
        if (auto *W = dynamic_cast<TWinControl *>(P->Controls(I)); W && W->Visible())
            EveryPage(W, Run);
}

} // namespace

TWorkAreaOf::TWorkAreaOf(int Width, int Height) { Screen->SetWorkAreaRect(TRect(0, 0, Width, Height)); }
TWorkAreaOf::~TWorkAreaOf() { Screen->SetWorkAreaRect(TRect(0, 0, Desktop_Width, Desktop_Height)); }

QStringList LayoutFaults(TCustomForm *Form, const QString &Where, const TLayoutAllowance &Allowed)
{
    QStringList Faults;
    const QString W = QStringLiteral("%1 [%2]").arg(Form->ClassName(), Where);
    const TRect Area = Screen->WorkAreaRect();
    if (Form->Left() < Area.Left || Form->Top() < Area.Top || Form->Left() + Form->Width() > Area.Right ||
        Form->Top() + Form->Height() > Area.Bottom)
        Faults << QStringLiteral("%1: the window %2 does not fit the work area %3")
                      .arg(W, RectText(BoundsOf(Form)), RectText(Area));
    Check(Form, W, Allowed, Faults);
    return Faults;
}

namespace {

// The grids on a control and inside it.
void GridsOf(TWinControl *P, std::vector<TCustomGrid *> &Grids)
{
    for (int I = 0; I < P->ControlCount(); ++I) {
        TControl *C = P->Controls(I);
        if (!C->Visible())
            continue;
        if (auto *G = dynamic_cast<TCustomGrid *>(C))
            Grids.push_back(G);
        else if (auto *W = dynamic_cast<TWinControl *>(C))
            GridsOf(W, Grids);
    }
}

void SplittersOf(TWinControl *P, std::vector<TSplitter *> &Splitters)
{
    for (int I = 0; I < P->ControlCount(); ++I) {
        TControl *C = P->Controls(I);
        if (!C->Visible())
            continue;
        if (auto *S = dynamic_cast<TSplitter *>(C))
            Splitters.push_back(S);
        else if (auto *W = dynamic_cast<TWinControl *>(C))
            SplittersOf(W, Splitters);
    }
}

// A grid shows its fixed rows and one row more whole.
QString GridFault(TCustomGrid *G)
{
    // A table's first row is its header, fixed or not; an empty table still
    // keeps the room of the row under it.
    int Need = 0;
    for (int R = 0; R <= std::max(1, G->FixedRows()); ++R)
        Need += (R < G->RowCount() ? G->RowHeights(R) : G->DefaultRowHeight()) + G->GridLineWidth();
    if (G->ClientHeight() >= Need)
        return {};
    return QStringLiteral("the grid %1 %2 is %3 pixels high inside, its header and a row need %4")
        .arg(NameOf(G), RectText(BoundsOf(G)))
        .arg(G->ClientHeight())
        .arg(Need);
}

} // namespace

QStringList SplitterFaults(TCustomForm *Form, const QString &Where)
{
    QStringList Faults;
    const QString W = QStringLiteral("%1 [%2]").arg(Form->ClassName(), Where);
    std::vector<TSplitter *> Splitters;
    SplittersOf(Form, Splitters);
    // Dragged by the mouse as far as it goes each way, and back.
    auto Drag = [](TSplitter *S, int By) {
        const bool Across = S->Align() == alLeft || S->Align() == alRight;
        const int X = S->Width() / 2, Y = S->Height() / 2;
        MouseDown(S, X, Y);
        MouseMove(S, Across ? X + By : X, Across ? Y : Y + By, Qt::LeftButton);
        MouseUp(S, Across ? X + By : X, Across ? Y : Y + By);
        ProcessMessages();
    };
    for (TSplitter *S : Splitters) {
        TControl *Pane = S->ResizedControl();
        if (!Pane)
            continue;
        const TRect Was = BoundsOf(Pane);
        for (const int By : {-5000, 5000}) {
            Drag(S, By);
            const bool Lower = (By < 0) == (S->Align() == alLeft || S->Align() == alTop);
            std::vector<TCustomGrid *> Grids;
            GridsOf(S->Parent(), Grids);
            for (TCustomGrid *G : Grids)
                if (const QString F = GridFault(G); !F.isEmpty())
                    Faults << QStringLiteral("%1: with %2 at its %3 limit %4")
                                  .arg(W, NameOf(S), Lower ? QStringLiteral("lower") : QStringLiteral("upper"), F);
        }
        Pane->SetBounds(Was.Left, Was.Top, Was.Width(), Was.Height());
        ProcessMessages();
    }
    return Faults;
}

QStringList LayoutFaultsOfEveryPage(TCustomForm *Form, const QString &Where, const TLayoutAllowance &Allowed)
{
    QStringList Faults = LayoutFaults(Form, Where, Allowed);
    // A fault outside the pages shows on each of them: once is enough.
    QStringList Seen;
    for (const QString &F : Faults)
        Seen << F.section(QStringLiteral("]: "), 1);
    EveryPage(Form, [&](const QString &Page) {
        for (const QString &F : LayoutFaults(Form, Where + u'/' + Page, Allowed)) {
            const QString Body = F.section(QStringLiteral("]: "), 1);
            if (!Seen.contains(Body)) {
                Seen << Body;
                Faults << F;
            }
        }
    });
    return Faults;
}

} // namespace lwtest
