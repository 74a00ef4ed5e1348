#include "fieldbus/can_info_form.h"

#include "fieldbus/can_frames_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/listbox.h"

TF_Rec_Info *F_Rec_Info = nullptr;
TF_Sen_Info *F_Sen_Info = nullptr;

namespace {

constexpr int Info_Width = 654;
constexpr int Info_Height = 508;

// The number of an attribute text under its reading; nullopt when the row
// lacks it or it is not a number.
std::optional<int32_t> Number(const IXMLNode &Row, const TSchema_Attr &A)
{
    const std::optional<QString> Text = Row.Attribute(A.Key());
    int32_t V = 0;
    if (!Text || !Read_Int(*Text, A.Reading, V))
        return std::nullopt;
    return V;
}

} // namespace

TCAN_Info_Form::TCAN_Info_Form(TComponent *AOwner, bool ASend) : TForm(AOwner), Send(ASend)
{
    BeginLoading();
    Build_Table_Frame(this, Info_Width, Info_Height);
    const TFormKit K(this);

    StaticText1 = K.Text("StaticText1", 16, 78);
    ListBox1 = K.Make<TListBox>("ListBox1", 16, 96, 180, 362);
    ListBox1->OnClick = [this](TObject *S) { ListBox1Click(S); };
    StaticText2 = K.Text("StaticText2", 212, 78);
    for (int k = 0; k < 8; ++k) {
        const QString N = QString::number(k + 1);
        Panel[size_t(k)] = K.Make<TPanel>("Panel" + N, 212, 96 + 45 * k, 426, 41);
        Panel[size_t(k)]->SetBevelOuter(bvLowered);
        const TFormKit P = K.On(Panel[size_t(k)]);
        Byte_Label[size_t(k)] = P.Text("StaticText" + QString::number(k + 3), 8, 13);
        Edit[size_t(k)] = P.Make<TEdit>("Edit" + N, 212, 9, 72, 22);
        Edit[size_t(k)]->SetText(QStringLiteral("none"));
        Of_BACnet[size_t(k)] = P.Text("StaticText" + QString::number(k + 11), 292, 13);
        Not_In_Use[size_t(k)] = P.Text("Label" + QString::number(k + 19), 356, 13);
        Not_In_Use[size_t(k)]->Font()->SetColor(clRed);
        if (Send)
            Edit[size_t(k)]->OnChange = [this, k](TObject *) { Take_Entry(k + 1); };
        else
            Edit[size_t(k)]->OnExit = [this, k](TObject *) { Take_Entry(k + 1); };
    }

    XML1 = new TXMLDocument(this);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TCAN_Info_Form::~TCAN_Info_Form() = default;

TF_Rec_Info::~TF_Rec_Info()
{
    if (F_Rec_Info == this)
        F_Rec_Info = nullptr;
}

TF_Sen_Info::~TF_Sen_Info()
{
    if (F_Sen_Info == this)
        F_Sen_Info = nullptr;
}

TProjectFileRole TCAN_Info_Form::Frame_Role() const
{
    return Send ? TProjectFileRole::CAN_Send_Frames : TProjectFileRole::CAN_Rec_Frames;
}

TProjectFileRole TCAN_Info_Form::Map_Role() const
{
    return Send ? TProjectFileRole::CAN_Send_Info : TProjectFileRole::CAN_Rec_Info;
}

void TCAN_Info_Form::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Info_Width, Info_Height);
    Set_Lang();
}

void TCAN_Info_Form::Set_Lang()
{
    const int T = Send ? 605 : 575;
    SetCaption(Lang(T));
    L_SW_Desc->SetCaption(Lang(T + 1));
    Btn_OK->SetCaption(Lang(T + 2));
    Btn_Cancel->SetCaption(Lang(T + 3));
    StaticText1->SetCaption(Lang(T + 4));
    StaticText2->SetCaption(Lang(T + 5));
    for (int k = 0; k < 8; ++k) {
        Byte_Label[size_t(k)]->SetCaption(Lang(T + 6 + k));
        Of_BACnet[size_t(k)]->SetCaption(Lang(T + 14));
        Not_In_Use[size_t(k)]->SetCaption(Lang(T + 15));
    }
}

// ---- loading ------------------------------------------------------------------------

void TCAN_Info_Form::Load_Frames(const QString &Path)
{
    const TFile_Schema &F = *File_Schema(Frame_Role());
    const TSchema_Rows &L = F.Only_Rows();
    const QString List = QString::fromLatin1(L.List);
    try {
        XML1->LoadFromFile(Path);
        const IXMLNode Root = XML1->DocumentElement();
        if (!Root)
            throw EConvertError(QStringLiteral("the file holds no element"));
        const IXMLNode Frames = Root.ChildNodes().FindNode(List);
        if (!Frames)
            throw EConvertError(QStringLiteral("the element \"%1\" is missing").arg(List));
        QString Bad; // the first frame whose size cannot be read
        for (const IXMLNode Row : Frames.ChildNodes()) {
            if (Row.NodeType() != ntElement)
                continue;
            TRecInfo E;
            const std::optional<int32_t> Dim = Number(Row, Schema::CAN_Frames::Dimension);
            if (Dim && *Dim >= 0 && *Dim <= 8)
                E.Dim = uint8_t(*Dim);
            else if (Bad.isEmpty())
                Bad = QStringLiteral("%1, row %2: \"Dimension\" is not a number of data bytes from 0 to 8")
                          .arg(List)
                          .arg(Data_arr.size() + 1);
            Data_arr.push_back(E);
            ListBox1->Items()->Add(Row.AttributeDef(Schema::CAN_Frames::Cob_Id.Key(), QString()));
        }
        if (!Bad.isEmpty())
            m_report.Fault(Path, Bad);
    } catch (const Exception &E) {
        m_report.Fault(Path, E.Message);
    }
}

void TCAN_Info_Form::Load_Map(const QString &Path)
{
    const QString Root_Name = QString::fromLatin1(File_Schema(Map_Role())->Root);
    try {
        XML1->LoadFromFile(Path);
        const IXMLNode Root = XML1->DocumentElement();
        if (!Root)
            throw EConvertError(QStringLiteral("the file holds no element"));
        QString Bad;
        size_t i = 0;
        bool Dropped = false;
        for (const IXMLNode Row : Root.ChildNodes()) {
            if (Row.NodeType() != ntElement)
                continue;
            if (i >= Data_arr.size()) {
                // A row of no frame: dropped by OK, which asks first when it maps a byte.
                for (const TSchema_Attr *A : Schema::CAN_Info::Bytes) {
                    const std::optional<int32_t> V = Number(Row, *A);
                    Dropped = Dropped || (Row.HasAttribute(A->Key()) && (!V || (*V != 65535 && *V != -1)));
                }
                ++i;
                continue;
            }
            TRecInfo &E = Data_arr[i++];
            for (int k = 1; k <= E.Dim; ++k) {
                const TSchema_Attr &A = *Schema::CAN_Info::Bytes[k - 1];
                const std::optional<int32_t> V = Number(Row, A);
                // 65535 (or -1, the same low 16 bits) is none; a position
                // outside the area is never taken.
                if (V && (*V == 65535 || *V == -1))
                    continue;
                if (V && *V >= 0 && *V < Num_Byte_Max) {
                    E.PosB[size_t(k - 1)] = uint16_t(*V);
                    continue;
                }
                if (Bad.isEmpty()) {
                    const QString Where = QStringLiteral("%1, row %2: \"%3\" ").arg(Root_Name).arg(i).arg(A.Key());
                    Bad = !Row.HasAttribute(A.Key()) ? Where + QStringLiteral("is missing")
                          : !V ? Where + QStringLiteral("is not a number")
                               : Where + QStringLiteral("is %1, not a byte from 0 to %2 or 65535")
                                             .arg(*V)
                                             .arg(Num_Byte_Max - 1);
                }
            }
        }
        if (!Bad.isEmpty())
            m_report.Fault(Path, Bad);
        else if (Dropped)
            m_report.Ask(TLoad_Report::Rows_Dropped);
    } catch (const Exception &E) {
        m_report.Fault(Path, E.Message);
    }
}

void TCAN_Info_Form::FormShow(TObject *)
{
    Num_Byte_Max = 6000;
    Data_arr.clear();
    ListBox1->Items()->Clear();
    m_shown = -1;
    m_refused = false;
    m_report = TLoad_Report();
    const auto Present = [](const QString &Path) { return FileExists(Path) || DirectoryExists(Path); };
    const QString Frames = Project_File(Project_Files, Frame_Role());
    if (Present(Frames))
        Load_Frames(Frames);
    if (Data_arr.empty()) {
        for (int k = 0; k < 8; ++k) {
            Panel[size_t(k)]->SetEnabled(false);
            Edit[size_t(k)]->SetText(QStringLiteral("none"));
        }
        // A map file that could not be matched to frames is still not replaced silently.
        const QString Map = Project_File(Project_Files, Map_Role());
        if (Present(Map) && !m_report.Question)
            Load_Map(Map);
        return;
    }
    const QString Map = Project_File(Project_Files, Map_Role());
    if (Present(Map))
        Load_Map(Map);
    ListBox1->SetItemIndex(0);
    ListBox1Click(ListBox1);
}

// ---- the fields ---------------------------------------------------------------------

void TCAN_Info_Form::ListBox1Click(TObject *)
{
    const int F = ListBox1->ItemIndex();
    if (F < 0 || F >= int(Data_arr.size()))
        return;
    m_shown = F;
    for (int k = 1; k <= 8; ++k) {
        const size_t i = size_t(k - 1);
        const bool Used = Data_arr[size_t(F)].Dim >= k;
        const uint16_t P = Data_arr[size_t(F)].PosB[i];
        Panel[i]->SetEnabled(Used);
        Not_In_Use[i]->SetVisible(!Used);
        Edit[i]->SetText(Used && P != TRecInfo::None ? QString::number(P) : QStringLiteral("none"));
    }
}

int TCAN_Info_Form::Entry(int K) const
{
    const QString Text = Trim(Edit[size_t(K - 1)]->Text());
    if (Text.isEmpty() || UpperCase(Text) == u"NONE")
        return TRecInfo::None;
    const int V = Int_Or(Text, TInt_Reading::Val, -1);
    return V >= 0 && V < Num_Byte_Max ? V : -1;
}

void TCAN_Info_Form::Entry_Error(int K)
{
    const int End = Send ? 621 : 591;
    MessageDlg(Lang(End + K) + QString::number(Num_Byte_Max - 1) + Lang(End), mtError, mbOKOnly);
    TEdit *E = Edit[size_t(K - 1)];
    if (E->CanFocus())
        E->SetFocus();
}

bool TCAN_Info_Form::Take_Entry(int K)
{
    if (m_shown < 0)
        return true;
    const int V = Entry(K);
    m_refused = V < 0;
    if (m_refused) {
        Entry_Error(K);
        return false;
    }
    Data_arr[size_t(m_shown)].PosB[size_t(K - 1)] = uint16_t(V);
    return true;
}

// ---- OK -------------------------------------------------------------------------------

bool TCAN_Info_Form::Controlla_dati()
{
    struct TUse
    {
        int Frame = -1, Byte = 0;
    };
    std::vector<TUse> Used(static_cast<size_t>(Num_Byte_Max));
    for (int f = 0; f < int(Data_arr.size()); ++f)
        for (int k = 1; k <= 8; ++k) {
            const uint16_t P = Data_arr[size_t(f)].PosB[size_t(k - 1)];
            if (P == TRecInfo::None || P >= Num_Byte_Max)
                continue;
            TUse &U = Used[P];
            if (U.Frame < 0) {
                U = {f, k};
                continue;
            }
            MessageDlg(Lang(600) + QString::number(P) + Lang(601) + ListBox1->Items()->Strings(f) + Lang(602) +
                           QString::number(k) + Lang(603) + ListBox1->Items()->Strings(U.Frame) + Lang(604) +
                           QString::number(U.Byte),
                       mtError, mbOKOnly);
            return false;
        }
    return true;
}

void TCAN_Info_Form::Save(const QString &Path)
{
    const TFile_Schema &F = *File_Schema(Map_Role());
    XML1->Clear();
    IXMLNode Root = XML1->AddChild(QString::fromLatin1(F.Root));
    XML1->ChildNodes().Add(XML1->CreateNode(QStringLiteral("SW_VERSION = ") + Schema_Version(F, CAN_Converter_Type), ntComment));
    for (const TRecInfo &E : Data_arr) {
        IXMLNode Row = Root.AddChild(QString::fromLatin1(F.Only_Rows().Row));
        for (int k = 1; k <= 8; ++k)
            Row.SetAttribute(Schema::CAN_Info::Bytes[k - 1]->Key(),
                             QString::number(k <= E.Dim ? E.PosB[size_t(k - 1)] : TRecInfo::None));
    }
    XML1->SaveToFile(Path);
}

void TCAN_Info_Form::bitbtn1Click(TObject *)
{
    // A field still holding what it refused: the map would be saved without
    // it. The receive form's exit check has just said so when the click
    // took the focus from the field.
    if (m_shown >= 0)
        for (int k = 1; k <= Data_arr[size_t(m_shown)].Dim; ++k)
            if (Entry(k) < 0) {
                if (Send || !m_refused)
                    Entry_Error(k);
                m_refused = false;
                return;
            }
    if (!Send && !Controlla_dati())
        return;
    if (!m_report.May_Replace())
        return;
    try {
        Save(Project_File(Project_Files, Map_Role()));
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    m_report = TLoad_Report();
    SetModalResult(mrOk);
}
