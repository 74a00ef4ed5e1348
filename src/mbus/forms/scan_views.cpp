// The result views of the scan window: the device list of a running wired
// scan, the wired result tree, the wireless grid and the tree of the meter
// chosen in it, and the two scanner callbacks that feed them.

#include "mbus/forms/scan_decode_form.h"

#include "controls/form_kit.h"
#include "core/language.h"
#include "grid/stringgrid.h"
#include "mbus/forms/scan_dialogs.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/threads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"
#include "platform/ui/splitter.h"
#include "platform/ui/stringtree.h"

#include <QImage>
#include <new>

namespace {

constexpr int Text_Start_Secondary = 1327;
constexpr int Text_Finish_Secondary = 1328;
constexpr int Text_Key_Not_Listening = 1344;
constexpr int Text_Key_Busy = 1345;
constexpr int Text_Key_No_Position = 1346;
constexpr int Text_Received = 1349;
constexpr int Text_Lost = 1350;
constexpr int Details = 12;
constexpr int Grid_Columns = 13;
constexpr int Image_Column = 12;
constexpr TColor Cripted_Color = RGB(255, 187, 185);
constexpr TColor Plain_Color = RGB(168, 255, 168);
constexpr int Not_Found_Width = 70;
// Neither the meters' grid nor their records' tree can be dragged away.
constexpr int Wireless_Pane_Min = 60;

// The window the scanner's callbacks post to; its destructor withdraws it
// before the scanner stops, under the same lock the callbacks take.
std::mutex Receiver_Lock;
TFScanDecode *Receiver = nullptr;

QString Hex(int64_t V, int Digits) { return QString::number(V, 16).toUpper().rightJustified(Digits, u'0').right(Digits); }

QString Version_Text(uint8_t V) { return QString::number(V) + " (" + Hex(V, 2) + ")"; }

QString Record_Text(const TVariable_MBus &V)
{
    return "Value = " + V.ValueStr + " - Type = " + V.Desc_Type_Data + " (U" + QString::number(V.device) + "S" +
           QString::number(V.storage_number) + "T" + QString::number(V.tarif) + ")";
}

QString Detail_Text(const TVariable_MBus &V, int K)
{
    switch (K) {
    case 0: return "Storage Number = " + QString::number(V.storage_number);
    case 1: return "Tariff = " + QString::number(V.tarif);
    case 2: return "Unit = " + QString::number(V.device);
    case 3: return "Data Field = " + V.DataFieldStr;
    case 4: return "Function Field = " + V.FunctionFieldStr;
    case 5: return "Type = " + V.Desc_Type_Data;
    case 6: return "Value = " + V.ValueStr;
    case 7: return "DIF = " + V.DIF;
    case 8: return "VIF = $" + Hex(V.VIF, 2);
    case 9: return "DIFE = " + V.DIFE;
    case 10: return "VIFE = " + V.VIFE;
    default: return "DATA = $" + V.totdati;
    }
}

QString Wired_Meter_Text(const TSlave_MBus &M)
{
    return "Primary Address = " + QString::number(M.Primary_Addresss) + " - " + "Secondary Address = " +
           M.Secondary_Addresss + " - " + "Manufacturer = " + M.descManufacture + "(" +
           QString::number(M.Manufacture) + ") - " + "Version = " + QString::number(M.Version) + " - " + "Type = " +
           QString::number(M.Medium);
}

QString Wireless_Meter_Text(const TSlave_wMBus &M)
{
    return "Manufacturer = " + M.ALA_Manu_str + " - " + "Address = " + Hex(uint32_t(M.ALA_Address), 8) + " - " +
           "Version = " + QString::number(M.ALA_Version) + " - " + "Device Type = " +
           QString::number(M.ALA_DeviceType) + " - " + (M.Cripted ? QStringLiteral("CRIPTED!!") : QString());
}

void Set_Caption(TVirtualStringTree *Tree, PVirtualNode Node, const QString &Caption, bool Checkable, bool Checked)
{
    new (Tree->GetNodeData(Node)) TMyRec{Caption, false};
    if (Checkable) {
        Node->CheckType = TCheckType::ctTriStateCheckBox;
        Node->CheckState = Checked ? csCheckedNormal : csUncheckedNormal;
    }
}

// A small picture made of pixels: a filled disc of Fill with an Edge ring,
// or (Square) a filled square.
QImage Picture(QRgb Fill, QRgb Edge, bool Square)
{
    QImage I(16, 16, QImage::Format_ARGB32);
    I.fill(0);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            const int DX = 2 * X - 15, DY = 2 * Y - 15;
            const int D = DX * DX + DY * DY;
            if (Square) {
                if (X >= 2 && X <= 13 && Y >= 2 && Y <= 13)
                    I.setPixel(X, Y, (X == 2 || X == 13 || Y == 2 || Y == 13) ? Edge : Fill);
            } else if (D <= 169) {
                I.setPixel(X, Y, D > 110 ? Edge : Fill);
            }
        }
    return I;
}

} // namespace

// ---- building the views ----------------------------------------------------------------------

void TFScanDecode::Build_Results()
{
    const TFormKit K(this);
    const int Top = P_Title->Height();
    const int Height = ClientHeight() - Top - P_Buttons->Height();

    P_TreeView = K.Make<TPanel>("P_TreeView", 0, Top, ClientWidth(), Height);
    P_TreeView->SetAlign(alClient);
    P_TreeView->SetBevelOuter(bvNone);
    P_TreeView->SetParentColor(true);
    P_TreeView->SetVisible(false);
    const TFormKit T = K.On(P_TreeView);
    L_ScanProgress = T.Text("L_ScanProgress", 16, 8, "Scan in Progress...");
    L_ScanProgress->Font()->SetStyle(fsBold);
    L_Num_Slave = T.Text("L_Num_Slave", 160, 8, "0");
    L_Num_Slave->Font()->SetStyle(fsBold);
    L_AvailableDevice = T.Text("L_AvailableDevice", 16, 32, "List of Device");
    LB_AvailableDevice = T.Make<TListBox>("LB_AvailableDevice", 16, 50, 300, Height - 60);
    LB_AvailableDevice->SetStyle(lbOwnerDrawFixed);
    LB_AvailableDevice->OnDrawItem = [this](TWinControl *, int Index, TRect Rect, TOwnerDrawState) {
        LB_AvailableDeviceDrawItem(Index, Rect);
    };
    VST = T.Make<TVirtualStringTree>("VST", 16, 32, ClientWidth() - 32, Height - 42);
    VST->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);

    P_View_Wireless = K.Make<TPanel>("P_View_Wireless", 0, Top, ClientWidth(), Height);
    P_View_Wireless->SetAlign(alClient);
    P_View_Wireless->SetBevelOuter(bvNone);
    P_View_Wireless->SetParentColor(true);
    P_View_Wireless->SetVisible(false);
    const TFormKit W = K.On(P_View_Wireless);
    P_Wireless_Title = W.Make<TPanel>("P_Wireless_Title", 0, 0, ClientWidth(), 22);
    P_Wireless_Title->SetAlign(alTop);
    P_Wireless_Title->SetCaption("wM-Bus");
    // What the scan took in and what the system dropped, at the title's right.
    L_Telegrams = K.On(P_Wireless_Title).Text("L_Telegrams", ClientWidth() - 300, 4, "");
    L_Telegrams->SetAutoSize(false);
    L_Telegrams->SetWidth(292);
    L_Telegrams->SetAlignment(taRightJustify);
    L_Telegrams->SetAnchors(TAnchors(akTop) | akRight);
    P_Wireless_Grid = W.Make<TPanel>("P_Wireless_Grid", 0, 22, ClientWidth(), 200);
    P_Wireless_Grid->SetAlign(alTop);
    P_Wireless_Grid->SetBevelOuter(bvNone);
    LSG_Wireless = K.On(P_Wireless_Grid).Make<TLoomStringGrid>("LSG_Wireless");
    LSG_Wireless->SetAlign(alClient);
    LSG_Wireless->SetColCount(Grid_Columns);
    LSG_Wireless->SetRowCount(2);
    LSG_Wireless->SetFixedRows(1);
    LSG_Wireless->SetFixedCols(1);
    LSG_Wireless->SetOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine |
                             goColSizing | goRowSelect);
    // Meter texts are shown as they came, never as markup.
    LSG_Wireless->EnableHTML = false;
    LSG_Wireless->SetURLShow(false);
    LSG_Wireless->OnClickCell = [this](TObject *, int ARow, int ACol) { LSG_WirelessClickCell(ARow, ACol); };
    LSG_Wireless->OnDblClickCell = [this](TObject *, int ARow, int ACol) { LSG_WirelessDblClickCell(ARow, ACol); };
    // The user shares the height between the meters and their records.
    Splitter1 = W.Make<TSplitter>("Splitter1", 0, 222, ClientWidth(), 3);
    Splitter1->SetAlign(alTop);
    Splitter1->SetMinSize(Wireless_Pane_Min);
    VST_Wireless = W.Make<TVirtualStringTree>("VST_Wireless");
    VST_Wireless->SetAlign(alClient);
}

void TFScanDecode::Build_Images()
{
    // Tree levels: meter, record, detail.
    IL_Tree1 = new TImageList(this);
    IL_Tree1->SetSize(16, 16);
    IL_Tree1->AddImage(Picture(qRgb(70, 110, 200), qRgb(20, 40, 110), true));
    IL_Tree1->AddImage(Picture(qRgb(90, 180, 90), qRgb(30, 90, 30), false));
    IL_Tree1->AddImage(Picture(qRgb(200, 200, 200), qRgb(110, 110, 110), false));
    // Encrypted and readable meters.
    IL_Wireless_Table = new TImageList(this);
    IL_Wireless_Table->SetSize(16, 16);
    IL_Wireless_Table->AddImage(Picture(qRgb(200, 30, 30), qRgb(120, 0, 0), true));
    IL_Wireless_Table->AddImage(Picture(qRgb(20, 160, 20), qRgb(0, 90, 0), false));
    LSG_Wireless->GridImages = IL_Wireless_Table;
    VST->Images = IL_Tree1;
    VST_Wireless->Images = IL_Tree1;
}

void TFScanDecode::Tree_Events(TVirtualStringTree *Tree, bool Wireless)
{
    Tree->SetNodeDataSize(int(sizeof(TMyRec)));
    Tree->TreeOptions.MiscOptions = toCheckSupport | toAutoTristateTracking | toToggleOnDblClick;
    Tree->OnInitNode = [this, Wireless](TVirtualStringTree *, PVirtualNode Parent, PVirtualNode Node,
                                         TVirtualNodeInitStates &) {
        if (Wireless)
            Init_Wireless_Node(Parent, Node);
        else
            Init_Wired_Node(Parent, Node);
    };
    Tree->OnFreeNode = [](TVirtualStringTree *Sender, PVirtualNode Node) {
        Sender->GetNodeData<TMyRec>(Node)->~TMyRec();
    };
    Tree->OnGetText = [](TVirtualStringTree *Sender, PVirtualNode Node, int, TVSTTextType, QString &Text) {
        Text = Sender->GetNodeData<TMyRec>(Node)->Caption;
    };
    Tree->OnGetImageIndexEx = [](TVirtualStringTree *Sender, PVirtualNode Node, TVTImageKind Kind, int, bool &,
                                 int &Index, TImageList *&) {
        if (Kind == ikNormal || Kind == ikSelected)
            Index = Sender->GetNodeLevel(Node);
    };
    if (Wireless) {
        Tree->OnChecking = [](TVirtualStringTree *, PVirtualNode, TCheckState &, bool &Allowed) { Allowed = true; };
        Tree->OnChecked = [this](TVirtualStringTree *, PVirtualNode Node) { VST_WirelessChecked(Node); };
    }
}

void TFScanDecode::Colomns_Width_Init()
{
    static const char *const Headers[Grid_Columns] = {
        "N", "Date Time", "Message Type", "Manufacturer (LLA)", "Address (LLA)", "Version (LLA)", "Device Type (LLA)",
        "Manufacturer (ALA)", "Address (ALA)", "Version (ALA)", "Device Type (ALA)", "RSSI", "Cripted"};
    static const int Widths[Grid_Columns] = {40, 65, 90, 120, 90, 85, 110, 120, 90, 85, 110, 50, 70};
    for (int C = 0; C < Grid_Columns; ++C) {
        LSG_Wireless->SetCells(C, 0, QString::fromLatin1(Headers[C]));
        LSG_Wireless->SetColWidths(C, Widths[C]);
    }
}

// ---- the wired views ----------------------------------------------------------------------

void TFScanDecode::Add_Slave_List_Line(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType)
{
    std::lock_guard G(Receiver_Lock);
    TFScanDecode *F = Receiver;
    if (!F)
        return;
    TThread::Queue(nullptr, [F, Phase, Address, Found, ScanType] {
        {
            std::lock_guard G(Receiver_Lock);
            if (Receiver != F)
                return;
        }
        F->Slave_List_Line(Phase, Address, Found, ScanType);
    });
}

void TFScanDecode::Slave_List_Line(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType)
{
    TStrings *Lines = LB_AvailableDevice->Items();
    if (Phase == 1 && ScanType != 1)
        Lines->Add(Lang(Text_Start_Secondary));
    else if (Phase == 2 && ScanType == 1)
        Lines->Add("ID = " + QString::number(Address) + "\t" + (Found == 0 ? QStringLiteral("[NOT FOUND]") : QString()));
    else if (Phase == 2)
        Lines->Add("ID = " + Hex(uint32_t(Address), 8));
    else if (Phase == 3 && ScanType != 1)
        Lines->Add(Lang(Text_Finish_Secondary));
    LB_AvailableDevice->SetTopIndex(Lines->Count() - 1);
}

void TFScanDecode::LB_AvailableDeviceDrawItem(int Index, const TRect &Rect)
{
    TCanvas *C = LB_AvailableDevice->Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect);
    if (Index < 0 || Index >= LB_AvailableDevice->Items()->Count())
        return;
    const QString Line = LB_AvailableDevice->Items()->Strings(Index);
    C->Brush()->SetStyle(bsClear);
    const int At = int(Line.indexOf(QLatin1String("[NOT FOUND]")));
    if (At < 0) {
        C->Font()->SetColor(clBlue);
        C->TextOut(Rect.Left, Rect.Top, Line);
        return;
    }
    C->Font()->SetColor(clRed);
    const int Bracket = int(Line.indexOf(u'['));
    C->TextRect(TRect(Rect.Left, Rect.Top, Rect.Left + Not_Found_Width, Rect.Bottom), Rect.Left, Rect.Top,
                Line.left(Bracket).trimmed());
    C->TextRect(TRect(Rect.Left + Not_Found_Width, Rect.Top, Rect.Right - 1, Rect.Bottom), Rect.Left + Not_Found_Width,
                Rect.Top, Line.mid(std::max(0, Bracket - 1)).trimmed());
}

void TFScanDecode::Show_Slave_in_Tree()
{
    std::lock_guard G(Wired_Slave_List.Lock);
    L_Num_Slave->SetCaption(QString::number(Wired_Slave_List.Count()));
    VST->BeginUpdate();
    for (int I = 0; I < Wired_Slave_List.Count(); ++I) {
        TSlave_MBus *M = Wired_Slave_List[I];
        M->Node = VST->AddChild(nullptr);
        for (int J = 0; J < M->List_Var.Count(); ++J) {
            M->List_Var[J]->Node = VST->AddChild(M->Node);
            Add_Detail_Nodes(VST, M->List_Var[J]->Node);
        }
    }
    VST->EndUpdate();
}

void TFScanDecode::Add_Detail_Nodes(TVirtualStringTree *Tree, PVirtualNode Record)
{
    for (int K = 0; K < Details; ++K)
        Tree->AddChild(Record);
}

void TFScanDecode::Init_Wired_Node(PVirtualNode Parent, PVirtualNode Node)
{
    std::lock_guard G(Wired_Slave_List.Lock);
    const int Level = VST->GetNodeLevel(Node);
    const int Meter = int(Level == 0 ? Node->Index : Level == 1 ? Parent->Index : Parent->Parent->Index);
    TSlave_MBus *M = Meter < Wired_Slave_List.Count() ? Wired_Slave_List[Meter] : nullptr;
    const int Record = int(Level == 1 ? Node->Index : Level == 2 ? Parent->Index : 0);
    const TVariable_MBus *V = M && Level > 0 && Record < M->List_Var.Count() ? M->List_Var[Record] : nullptr;
    if (Level == 0)
        Set_Caption(VST, Node, M ? Wired_Meter_Text(*M) : QString(), true, true);
    else if (Level == 1)
        Set_Caption(VST, Node, V ? Record_Text(*V) : QString(), true, true);
    else
        Set_Caption(VST, Node, V ? Detail_Text(*V, int(Node->Index)) : QString(), false, false);
}

void TFScanDecode::Cancel_Device_List()
{
    // The tree first: its lines are the meters' and records' Node.
    VST->Clear();
    std::lock_guard G(Wired_Slave_List.Lock);
    Wired_Slave_List.Free_All();
}

// ---- the wireless views ----------------------------------------------------------------------

TWireless_Row TFScanDecode::Wireless_Row_Of(int32_t Index, const TSlave_wMBus &S)
{
    TWireless_Row R;
    R.Index = Index;
    R.Cripted = S.Cripted;
    R.Texts = QStringList{DateTimeToStr(S.DateTime),
                          "0x" + Hex(S.Message_Type, 2),
                          S.LLA_Manu_str + "(" + Hex(S.LLA_Manufacturer, 4) + ")",
                          Hex(uint32_t(S.LLA_Address), 8),
                          Version_Text(S.LLA_Version),
                          Version_Text(S.LLA_DeviceType),
                          S.ALA_Manu_str + "(" + Hex(S.ALA_Manufacturer, 4) + ")",
                          Hex(uint32_t(S.ALA_Address), 8),
                          Version_Text(S.ALA_Version),
                          Version_Text(S.ALA_DeviceType),
                          QString::number(S.RSSI)};
    return R;
}

// On the listener thread: the meter is copied under the list's lock and the
// copy waits for the user-interface thread, the latest of each meter only.
// One posted call starts a short wait, after which every row waiting is
// shown at once: a burst of telegrams costs the window one update, not one
// per telegram.
void TFScanDecode::Show_Wireless_Slave_Row(int32_t Index, TSlave_wMBus *Slave)
{
    std::lock_guard G(Receiver_Lock);
    TFScanDecode *F = Receiver;
    if (!F || !Slave)
        return;
    TWireless_Row Row;
    {
        std::lock_guard L(Wireless_Slave_List.Lock);
        Row = Wireless_Row_Of(Index, *Slave);
    }
    {
        std::lock_guard R(F->m_rows_lock);
        F->m_rows[Index] = std::move(Row);
        if (F->m_rows_posted)
            return;
        F->m_rows_posted = true;
    }
    TThread::Queue(nullptr, [F] {
        {
            std::lock_guard G(Receiver_Lock);
            if (Receiver != F)
                return;
        }
        F->T_Rows->SetEnabled(true);
    });
}

void TFScanDecode::Wireless_Rows_Arrived()
{
    T_Rows->SetEnabled(false);
    std::map<int, TWireless_Row> Rows;
    {
        std::lock_guard R(m_rows_lock);
        Rows.swap(m_rows);
        m_rows_posted = false;
    }
    LSG_Wireless->BeginUpdate();
    for (const auto &[Index, Row] : Rows)
        Show_Wireless_Row(Row);
    LSG_Wireless->EndUpdate();
    // A telegram rebuilds its meter's records: the tree that shows the
    // meter shows them, so it shows what a save would keep.
    if (m_tree_meter >= 0 && Rows.count(m_tree_meter))
        Refresh_Tree_Wireless();
    Show_Telegram_Counts();
}

void TFScanDecode::Show_Telegram_Counts()
{
    const TMBusScanDecode &S = *TR_ScanDecode;
    L_Telegrams->SetCaption(Lang(Text_Received) + QString::number(S.Received_Telegrams()) + Lang(Text_Lost) +
                            QString::number(S.Lost_Datagrams()));
}

void TFScanDecode::Show_Wireless_Row(const TWireless_Row &Row)
{
    if (LSG_Wireless->RowCount() < Row.Index + 2)
        LSG_Wireless->SetRowCount(Row.Index + 2);
    const int R = Row.Index + 1;
    LSG_Wireless->SetCells(0, R, QString::number(R));
    for (int C = 1; C <= Row.Texts.size(); ++C)
        LSG_Wireless->SetCells(C, R, Row.Texts[C - 1]);
    const TColor Color = Row.Cripted ? Cripted_Color : Plain_Color;
    for (int C = 1; C < Grid_Columns; ++C)
        LSG_Wireless->GetCellProperties(C, R)->SetBrushColor(Color);
    LSG_Wireless->RemoveImageIdx(Image_Column, R);
    LSG_Wireless->AddImageIdx(Image_Column, R, Row.Cripted ? 0 : 1, haCenter, vaCenter);
}

void TFScanDecode::Cancel_Grid_Wireless()
{
    LSG_Wireless->SetRowCount(2);
    for (int C = 0; C < Grid_Columns; ++C)
        LSG_Wireless->SetCells(C, 1, QString());
    for (int C = 1; C < Grid_Columns; ++C)
        LSG_Wireless->GetCellProperties(C, 1)->SetBrushColor(clWhite);
    LSG_Wireless->RemoveImageIdx(Image_Column, 1);
}

void TFScanDecode::Cancel_Device_List_Wireless()
{
    VST_Wireless->Clear();
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        for (int I = Wireless_Slave_List.Count() - 1; I >= 0; --I) {
            Wireless_Slave_List[I]->Cancel_Var();
            Wireless_Slave_List.Delete(I);
        }
    }
    // Rows of the last scan still on their way are dropped.
    {
        std::lock_guard R(m_rows_lock);
        m_rows.clear();
    }
    Cancel_Grid_Wireless();
    m_tree_meter = -1;
}

void TFScanDecode::Show_Slave_in_Tree_Wireless(int Index)
{
    VST_Wireless->Clear();
    std::lock_guard G(Wireless_Slave_List.Lock);
    // No meter keeps a line of the tree just cleared.
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        TSlave_wMBus *M = Wireless_Slave_List[I];
        M->Node = nullptr;
        for (int J = 0; J < M->List_Var.Count(); ++J)
            M->List_Var[J]->Node = nullptr;
    }
    m_tree_keys.clear();
    if (Index < 0 || Index >= Wireless_Slave_List.Count())
        return;
    m_tree_meter = Index;
    TSlave_wMBus *M = Wireless_Slave_List[Index];
    m_tree_keys = Record_Choice_Keys(M->List_Var);
    VST_Wireless->BeginUpdate();
    M->Node = VST_Wireless->AddChild(nullptr);
    for (int J = 0; J < M->List_Var.Count(); ++J) {
        M->List_Var[J]->Node = VST_Wireless->AddChild(M->Node);
        Add_Detail_Nodes(VST_Wireless, M->List_Var[J]->Node);
    }
    VST_Wireless->EndUpdate();
}

// The meter's next telegram: with the same records its lines are written
// again where they are, so what the user opened, scrolled to or selected
// stays; other records build the tree afresh.
void TFScanDecode::Refresh_Tree_Wireless()
{
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        PVirtualNode Root = VST_Wireless->GetFirst();
        TSlave_wMBus *M = m_tree_meter < Wireless_Slave_List.Count() ? Wireless_Slave_List[m_tree_meter] : nullptr;
        if (M && Root && Record_Choice_Keys(M->List_Var) == m_tree_keys) {
            M->Node = Root;
            PVirtualNode Line = VST_Wireless->GetFirstChild(Root);
            for (int J = 0; J < M->List_Var.Count() && Line; ++J, Line = Line->NextSibling)
                M->List_Var[J]->Node = Line;
            VST_Wireless->ReinitNode(Root, true);
            return;
        }
    }
    Show_Slave_in_Tree_Wireless(m_tree_meter);
}

void TFScanDecode::Init_Wireless_Node(PVirtualNode Parent, PVirtualNode Node)
{
    std::lock_guard G(Wireless_Slave_List.Lock);
    const int Level = VST_Wireless->GetNodeLevel(Node);
    TSlave_wMBus *M = m_tree_meter >= 0 && m_tree_meter < Wireless_Slave_List.Count()
                          ? Wireless_Slave_List[m_tree_meter]
                          : nullptr;
    const int Record = int(Level == 1 ? Node->Index : Level == 2 ? Parent->Index : 0);
    const TVariable_MBus *V = M && Level > 0 && Record < M->List_Var.Count() ? M->List_Var[Record] : nullptr;
    if (Level == 0) {
        Set_Caption(VST_Wireless, Node, M ? Wireless_Meter_Text(*M) : QString(), true, M && M->Enable);
        // Its box shows its records' choices: mixed when only some are kept.
        int On = 0, Off = 0;
        for (int J = 0; M && M->Enable && J < M->List_Var.Count(); ++J)
            (M->List_Var[J]->Enable ? On : Off) += 1;
        if (On && Off)
            Node->CheckState = csMixedNormal;
        else if (M && M->Enable && Off && !On)
            Node->CheckState = csUncheckedNormal;
    } else if (Level == 1)
        Set_Caption(VST_Wireless, Node,
                    !V ? QString() : V->Real_Wireless_Var ? Record_Text(*V) : QStringLiteral("Idle Filler"), true,
                    V && V->Enable);
    else
        Set_Caption(VST_Wireless, Node, V ? Detail_Text(*V, int(Node->Index)) : QString(), false, false);
}

void TFScanDecode::LSG_WirelessClickCell(int ARow, int)
{
    if (ARow < 1)
        return;
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        if (ARow - 1 >= Wireless_Slave_List.Count())
            return;
    }
    Show_Slave_in_Tree_Wireless(ARow - 1);
}

// A click changes a line and, through the tri-state tracking, the lines
// above and below it: every line of the meter shown is read again, so the
// records and the meter hold what the tree shows. A line stands for its
// record's choice key, not for a record object: a telegram may have rebuilt
// the records since the line was drawn, and the choice goes to the records
// the meter holds now and to those of its next telegrams.
void TFScanDecode::VST_WirelessChecked(PVirtualNode)
{
    std::lock_guard G(Wireless_Slave_List.Lock);
    PVirtualNode Root = VST_Wireless->GetFirst();
    if (m_tree_meter < 0 || m_tree_meter >= Wireless_Slave_List.Count() || !Root)
        return;
    TSlave_wMBus *M = Wireless_Slave_List[m_tree_meter];
    const QStringList Keys = Record_Choice_Keys(M->List_Var);
    for (PVirtualNode Line = VST_Wireless->GetFirstChild(Root); Line; Line = Line->NextSibling) {
        if (int(Line->Index) >= m_tree_keys.size())
            break;
        const QString &Key = m_tree_keys[int(Line->Index)];
        const bool On = VST_Wireless->CheckState(Line) == csCheckedNormal;
        M->Choose(Key, On);
        if (const int J = int(Keys.indexOf(Key)); J >= 0)
            M->List_Var[J]->Enable = On;
    }
    M->Enable = VST_Wireless->CheckState(Root) != csUncheckedNormal;
}

void TFScanDecode::LSG_WirelessDblClickCell(int ARow, int)
{
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        if (ARow < 1 || ARow - 1 >= Wireless_Slave_List.Count() || !Wireless_Slave_List[ARow - 1]->Cripted)
            return;
    }
    // At the mouse, moved back inside the window where it would stick out.
    TForm *D = FInsertKeyWireless;
    TPoint P = ScreenToClient(GetCursorPos());
    P.X -= std::max(0, P.X + D->Width() - ClientWidth());
    P.Y -= std::max(0, P.Y + D->Height() - ClientHeight());
    const TPoint At = ClientToScreen(P);
    D->SetPosition(poDesigned);
    D->SetLeft(At.X);
    D->SetTop(At.Y);
    if (D->ShowModal() != mrOk)
        return;
    const QString Text = FInsertKeyWireless->E_Key->Text();
    std::array<uint8_t, 16> Key{};
    for (int I = 0; I < 16; ++I) {
        bool Ok = false;
        const uint32_t V = Text.mid(2 * I, 2).trimmed().toUInt(&Ok, 16);
        Key[size_t(I)] = Ok ? uint8_t(V) : 0;
    }
    TKey_Refusal Why = kfNone;
    if (TR_ScanDecode->Insert_Wireless_Key(ARow - 1, Key, &Why))
        return;
    const int Reason = Why == kfBusy            ? Text_Key_Busy
                       : Why == kfNo_Position ? Text_Key_No_Position
                                              : Text_Key_Not_Listening;
    MessageDlg(Lang(Reason), mtError, mbOKOnly);
}

void TFScanDecode::Set_Receiver(TFScanDecode *Form, bool On)
{
    std::lock_guard G(Receiver_Lock);
    if (On)
        Receiver = Form;
    else if (Receiver == Form)
        Receiver = nullptr;
}
