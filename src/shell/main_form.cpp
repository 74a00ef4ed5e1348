#include "shell/main_form.h"
#include "shell/profinet_file_name_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/extctrls.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/images.h"
#include "platform/ui/labels.h"
#include "platform/rtl/sysutils.h"
#include "platform/os/xmldoc.h"
#include "shell/about_info.h"
#include "shell/boot_forms.h"
#include "core/codes.h"
#include "shell/form_registry.h"
#include "core/language.h"
#include "core/models.h"
#include "core/pargen_value.h"
#include "core/projects.h"
#include "core/settings.h"
#include "exports/objects_map.h"
#include "shell/update_device.h"
#include "shell/project_forms.h"
#include "shell/logos.h"


TFLoomwrightFirmWare *FLoomwrightFirmWare = nullptr;
TFLoomwrightFirmWare::TConfig TFLoomwrightFirmWare::Config;

namespace {

constexpr int Icon_Button_Size = 50;
// The active-configuration lines, inside the frame Shape2 (left 80, 348 wide)
// from left 87 with the same margin on the right.
constexpr int Name_Box_Text_Width = 348 - 2 * 7;

// The icon of an information, options or close button: a round badge with a
// sign, on a background the button treats as transparent (its corner pixel).
std::unique_ptr<TBitmap> Make_Icon(char Kind)
{
    auto B = std::make_unique<TBitmap>(32, 32);
    TCanvas *C = B->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, 32, 32));
    const TColor Face = Kind == 'x' ? TColor(0x003030C0) : TColor(0x00A06020);
    C->Pen()->SetColor(Face);
    C->Brush()->SetColor(Face);
    C->Ellipse(2, 2, 30, 30);
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(3);
    C->Brush()->SetColor(clWhite);
    switch (Kind) {
    case 'i':
        C->FillRect(TRect(14, 8, 18, 12));
        C->FillRect(TRect(14, 14, 18, 25));
        break;
    case 'o':
        C->Ellipse(10, 10, 22, 22);
        C->Brush()->SetColor(Face);
        C->Pen()->SetColor(Face);
        C->Ellipse(13, 13, 19, 19);
        break;
    default:
        C->MoveTo(10, 10);
        C->LineTo(22, 22);
        C->MoveTo(22, 10);
        C->LineTo(10, 22);
        break;
    }
    return B;
}

// The update forms as Update_Device reaches them: shown through the window
// registry, like every window the main window opens.
class TRegisteredUpdateForms : public TUpdateForms
{
public:
    explicit TRegisteredUpdateForms(std::function<int(const QString &)> Show) : m_show(std::move(Show)) {}
    void Set_BACnetType(int Value) override { Update_Forms().Set_BACnetType(Value); }
    void Show_Boot_TCP() override { m_show(QStringLiteral("TFBootTCP")); }
    void Show_Boot_Ser() override { m_show(QStringLiteral("TFBootSer")); }

private:
    std::function<int(const QString &)> m_show;
};

} // namespace

TFLoomwrightFirmWare::TFLoomwrightFirmWare(TComponent *AOwner)
    : TForm(AOwner),
      m_type(Config.Type),
      m_programDir(Config.Program_Dir.isEmpty() ? ExecutableDir() : Config.Program_Dir),
      m_updateTimer({}, [this] { return Check_Version(HTTP1, m_type); })
{
    FLoomwrightFirmWare = this;
    SetName(QStringLiteral("FLoomwrightFirmWare"));
    Build();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    OnClose = [this](TObject *S, TCloseAction &A) { FormClose(S, A); };
}

TFLoomwrightFirmWare::~TFLoomwrightFirmWare()
{
    m_updateTimer.OnChange = nullptr;
    if (FLoomwrightFirmWare == this)
        FLoomwrightFirmWare = nullptr;
}

TLabel *TFLoomwrightFirmWare::New_Label(const char *Name)
{
    auto *L = Make<TLabel>(this, this, QString::fromLatin1(Name));
    m_controls[QString::fromLatin1(Name)] = L;
    return L;
}

TLbButton *TFLoomwrightFirmWare::New_Button(const char *Name, int Width, int Height)
{
    auto *B = Make<TLbButton>(this, this, QString::fromLatin1(Name), Wizard_Left_Column, Wizard_First_Row_Top, Width,
                              Height);
    B->OnClick = [this](TObject *S) { Btn_Click(S); };
    m_controls[QString::fromLatin1(Name)] = B;
    return B;
}

void TFLoomwrightFirmWare::Build()
{
    BeginLoading();
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    SetColor(Form_Color);
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
    SetClientWidth(Main_Window_Client_Width);
    SetShowHint(true);

    XML1 = new TXMLDocument(this);
    XML2 = new TXMLDocument(this);
    SD1 = new TSaveDialog(this);
    SD1->Filter = QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv");
    SaveEDS = new TSaveDialog(this);
    SaveEDS->Filter = QStringLiteral("Electronic Data Sheet (*.eds)|*.eds");
    SaveEDS->DefaultExt = QStringLiteral("*.eds");
    SaveMIB = new TSaveDialog(this);
    SaveMIB->Filter = QStringLiteral("Management Information Base (*.mib)|*.mib");
    SaveMIB->DefaultExt = QStringLiteral("*.mib");
    Timer_Update = new TTimer(this);
    Timer_Update->SetEnabled(false);
    Timer_Update->SetInterval(int(Update_First_Interval_Ms));
    Timer_Update->OnTimer = [this](TObject *S) { Timer_UpdateTimer(S); };
    m_updateTimer.OnChange = [this] { Sync_Timer(); };

    Shape2 = Make<TShape>(this, this, QStringLiteral("Shape2"));
    Shape2->Pen()->SetColor(clSilver);
    Shape2->Brush()->SetStyle(bsClear);
    m_controls[QStringLiteral("Shape2")] = Shape2;
    Shape1 = Make<TShape>(this, this, QStringLiteral("Shape1"));
    Shape1->Pen()->SetColor(clSilver);
    m_controls[QStringLiteral("Shape1")] = Shape1;

    L_SW_Code = New_Label("L_SW_Code");
    L_SW_Code->Font()->SetColor(clGray);
    L_SW_Code->Font()->SetHeight(-32);
    L_SW_Desc = New_Label("L_SW_Desc");
    L_SW_Desc->Font()->SetColor(clGray);
    L_SW_Desc->Font()->SetStyle(fsBold);
    L_Begin = New_Label("L_Begin");
    L_Name_Conf = New_Label("L_Name_Conf");
    L_Name_Conf_L2 = New_Label("L_Name_Conf_L2");
    // The two lines stay inside their frame: a long name or prompt is cut
    // with "...", and a name is shown as typed ("&" is no accelerator).
    for (TLabel *L : {L_Name_Conf, L_Name_Conf_L2}) {
        L->SetCaption(QStringLiteral("Ag"));
        const int Line_Height = L->Height();
        L->SetAutoSize(false);
        L->SetEllipsisPosition(epEndEllipsis);
        L->SetShowAccelChar(false);
        L->SetBounds(L->Left(), L->Top(), Name_Box_Text_Width, Line_Height);
        L->SetCaption(QString());
    }
    for (int K = 0; K < 9; ++K) {
        const QByteArray N = "L_Step_" + QByteArray::number(K + 1);
        L_Step[K] = New_Label(N.constData());
        L_Step[K]->Font()->SetStyle(fsBold);
    }
    L_Morvik = New_Label("L_Morvik");
    L_Morvik->SetCursor(crHandPoint);
    L_Morvik->SetCaption(Maker_Web_Address());
    L_Morvik->SetShowHint(true);
    L_Morvik->SetHint(Product_Page_Link(m_type));
    L_Morvik->OnClick = [this](TObject *) { About_Link_Click(m_type); };
    LL_Update = Make<TLinkLabel>(this, this, QStringLiteral("LL_Update"));
    LL_Update->SetVisible(false);
    LL_Update->OnLinkClick = [this](TObject *, const QString &, TSysLinkType) {
        Open_Version_Link(m_updateTimer.Link());
    };
    m_controls[QStringLiteral("LL_Update")] = LL_Update;

    I_Tarvel = Make<TImage>(this, this, QStringLiteral("I_Tarvel"));
    I_Tarvel->SetStretch(true);
    m_controls[QStringLiteral("I_Tarvel")] = I_Tarvel;

    Btn_Info = New_Button("Btn_Info", Icon_Button_Size, Icon_Button_Size);
    Btn_Opz = New_Button("Btn_Opz", Icon_Button_Size, Icon_Button_Size);
    Btn_Close = New_Button("Btn_Close", Icon_Button_Size, Icon_Button_Size);
    const std::pair<TLbButton *, char> Icons[] = {{Btn_Info, 'i'}, {Btn_Opz, 'o'}, {Btn_Close, 'x'}};
    for (const auto &[B, Kind] : Icons) {
        B->SetCaption(QString());
        B->SetShowHint(true);
        B->SetGlyph(Make_Icon(Kind).get());
        B->SetLayout(blGlyphTop);
    }
    for (const char *Name : Main_Step_Button_Names())
        New_Button(Name, Wizard_Button_Width, Wizard_Button_Height);
    Button(QStringLiteral("Btn_CANopen_EDS"))->SetCaption(QStringLiteral("EDS File"));
    EndLoading();
}

TControl *TFLoomwrightFirmWare::Control(const QString &Name) const
{
    const auto It = m_controls.find(Name);
    return It == m_controls.end() ? nullptr : It->second;
}

TLbButton *TFLoomwrightFirmWare::Button(const QString &Name) const
{
    return dynamic_cast<TLbButton *>(Control(Name));
}

void TFLoomwrightFirmWare::Apply_Layout(int Type)
{
    const TMainLayout L = Main_Window_Layout(Type);
    for (const TMainControl &M : L.Controls) {
        TControl *C = Control(QString::fromLatin1(M.Name));
        if (!C)
            continue;
        if (M.Width > 0 && M.Height > 0)
            C->SetBounds(M.Left, M.Top, M.Width, M.Height);
        else {
            C->SetLeft(M.Left);
            C->SetTop(M.Top);
        }
        C->SetVisible(M.Visible);
    }
    // Drawn only where a model shows it: its large bold text costs two faces.
    if (I_Tarvel->Visible() && !I_Tarvel->Picture()->Graphic())
        I_Tarvel->Picture()->Assign(Partner_Logo(I_Tarvel_Width, I_Tarvel_Height).get());
    SetClientWidth(L.Client_Width);
    SetClientHeight(L.Client_Height);
    // Tab walks the buttons as they stand, not in the order they were made.
    SortTabOrderByPlace();
}

void TFLoomwrightFirmWare::Show_Configuration_Box()
{
    if (Project_Is_Open()) {
        L_Name_Conf->SetCaption(Lang(11));
        L_Name_Conf_L2->SetCaption(Project_Name);
    } else {
        L_Name_Conf->SetCaption(Lang(9));
        L_Name_Conf_L2->SetCaption(Lang(10));
    }
}

void TFLoomwrightFirmWare::FormCreate(TObject *)
{
    Language_List.clear();
    Apply_Layout(m_type);
    Create_Program_Folders(m_programDir, m_type);
    Project_Name.clear();
    const TSettings_Read Read = Read_Settings(*XML1);
    m_updateTimer.Apply_Options(enable_internet, enable_update);
    Set_Model_Strings(m_type);
    SetCaption(SW_Title);
    L_SW_Code->SetCaption(SW_Code);
    L_SW_Desc->SetCaption(SW_Desc);
    QString Language_Failure;
    const bool Language_Loaded = Load_Language(&Language_Failure);
    Reopen_Remembered_Project();
    Show_Configuration_Box();
    Set_Lang();
    Set_Files();
    Row_Clipboard.clear();
    MIB_Read_List.clear();
    MIB_Write_List.clear();
    // A settings file that is not XML is replaced when the program closes;
    // the user is told which file and why, once.
    if (!Read.Error.isEmpty())
        MessageDlg(Read.Error, mtWarning, mbOKOnly);
    // A language file that cannot be read leaves the built-in texts: say why.
    if (!Language_Loaded)
        MessageDlg(Lang(Text_Language_Unreadable) + Language_Failure, mtError, mbOKOnly);
}

void TFLoomwrightFirmWare::FormShow(TObject *) { Enable_BDT_Table(); }

void TFLoomwrightFirmWare::FormClose(TObject *, TCloseAction &) { Save_Setting(); }

void TFLoomwrightFirmWare::Save_Setting()
{
    try {
        Write_Settings(*XML1);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
    }
}

void TFLoomwrightFirmWare::Set_Files() { ::Set_Files(m_type); }

void TFLoomwrightFirmWare::Set_Lang()
{
    for (const TMainText &T : Main_Window_Texts(m_type)) {
        TControl *C = Control(QString::fromLatin1(T.Control));
        if (!C)
            continue;
        if (T.Hint)
            C->SetHint(Lang(T.Text));
        else
            C->SetCaption(Lang(T.Text));
    }
    // The configuration box's texts are the table's too: a new language shows at once.
    Show_Configuration_Box();
}

void TFLoomwrightFirmWare::Change_Language() { Change_Language_Registered(); }

int TFLoomwrightFirmWare::Show_Form_Modal(const QString &Class_Name)
{
    const TFormHooks *H = Find_Form(Class_Name);
    if (!H || !H->Show_Modal) {
        Log_Unbuilt(Class_Name);
        return mrNone;
    }
    return H->Show_Modal();
}

void TFLoomwrightFirmWare::Run_Export(const QString &Name, const QString &File_Name)
{
    const TExportCall *Call = Find_Export(Name);
    if (!Call || !*Call) {
        Log_Unbuilt(Name);
        return;
    }
    (*Call)(File_Name);
}

void TFLoomwrightFirmWare::Btn_Click(TObject *Sender)
{
    const auto *Component = dynamic_cast<TComponent *>(Sender);
    if (!Component)
        return;
    using A = TMainAction;
    const TMainClick K = Main_Click(Component->Name(), Project_Is_Open(), m_type);
    const QString Target = K.Target ? QString::fromLatin1(K.Target) : QString();
    switch (K.Action) {
    case A::None:
        return;
    case A::New_Project:
        Create_New_Project();
        return;
    case A::Open_Project:
        Open_Project();
        return;
    case A::Close:
        Close();
        return;
    case A::Show_About:
    case A::Show_Form:
        Show_Form_Modal(Target);
        return;
    case A::Show_Options:
        if (Show_Form_Modal(Target) == mrOk) {
            Save_Setting();
            m_updateTimer.Apply_Options(enable_internet, enable_update);
        }
        return;
    case A::No_Project:
        MessageDlg(Lang(Text_No_Project), mtError, mbOKOnly);
        return;
    case A::Show_Par_Gen:
        Show_Form_Modal(Target);
        Enable_BDT_Table();
        return;
    case A::Export_Csv:
        Csv_Export(Target);
        return;
    case A::Export_EDS:
        Build_EDS_File();
        return;
    case A::Export_PROFINET_XML:
        PROFINET_XML();
        return;
    case A::Export_Call:
        Run_Export(Target, QString());
        return;
    case A::Scan:
        Scan_Decode();
        return;
    case A::Update_Device:
        Update_Device();
        return;
    }
}

void TFLoomwrightFirmWare::Create_New_Project()
{
    if (!FNew_Project) {
        Log_Unbuilt(QStringLiteral("TFNew_Project"));
        return;
    }
    if (FNew_Project->ShowModal() != mrOk)
        return;
    L_Name_Conf->SetCaption(Lang(11));
    L_Name_Conf_L2->SetCaption(Project_Name);
}

void TFLoomwrightFirmWare::Open_Project()
{
    if (!FOpenConf) {
        Log_Unbuilt(QStringLiteral("TFOpenConf"));
        return;
    }
    if (FOpenConf->ShowModal() != mrOk)
        return;
    // A folder made outside the program may bear a name no project may have
    // (a control character): say so, and keep the project that is open.
    const QString Name = FOpenConf->Name_Conf;
    if (!Name.isEmpty() && !Is_Safe_Entry_Name(Name)) {
        MessageDlg(Lang(Text_Name_Not_Valid), mtError, mbOKOnly);
        return;
    }
    Open_Project_Named(Name, m_type);
    Show_Configuration_Box();
}

int TFLoomwrightFirmWare::Get_Type_BACnet()
{
    return Project_Is_Open() ? ParGen_BACnet_Type(Project_Files.File_ParGen, TRead_Errors::As_Missing) : 0;
}

void TFLoomwrightFirmWare::Enable_BDT_Table()
{
    if (!BDT_Enabled_By_BACnet_Type(m_type))
        return;
    // Enabled unless the project's "BACnet_Type" is there and not "0".
    const std::optional<QString> Type =
        Project_Is_Open()
            ? ParGen_Value(Project_Files.File_ParGen, QStringLiteral("BACnet_Type"), TRead_Errors::As_Missing)
            : std::nullopt;
    Button(QStringLiteral("Btn_BACnet_BDT_Access"))->SetEnabled(!Type || *Type == QLatin1String("0"));
}

void TFLoomwrightFirmWare::Csv_Export(const QString &Export_Name)
{
    // A model without objects to map would take a name and write nothing.
    if (Export_Name == QLatin1String("Build_BACnet_Objects_Map") && !Has_BACnet_Objects_Map(m_type)) {
        MessageDlg(Lang(Text_No_Objects_To_Map), mtInformation, mbOKOnly);
        return;
    }
    SD1->InitialDir = Project_Dir;
    if (!SD1->Execute())
        return;
    const QString File = With_Csv_Extension(SD1->FileName);
    if (FileExists(File) && MessageDlg(Lang(Text_Overwrite), mtConfirmation, mbYesNoCancel) != mrYes)
        return;
    Run_Export(Export_Name, File);
}

void TFLoomwrightFirmWare::BACnet_Objects_Map() { Csv_Export(QStringLiteral("Build_BACnet_Objects_Map")); }

void TFLoomwrightFirmWare::BACnet_EDE_File() { Csv_Export(QStringLiteral("Create_BACnet_EDE_File")); }

void TFLoomwrightFirmWare::PROFINET_Map_330() { Csv_Export(QStringLiteral("Create_PROFINET_Map_File")); }

void TFLoomwrightFirmWare::Build_EDS_File()
{
    SaveEDS->InitialDir = Project_Dir;
    if (SaveEDS->Execute())
        Run_Export(QStringLiteral("Write_EDS_File"), SaveEDS->FileName);
}

void TFLoomwrightFirmWare::PROFINET_XML()
{
    const QString Form = QStringLiteral("TFProfinetFileName");
    if (Show_Form_Modal(Form) != mrOk)
        return;
    Run_Export(QStringLiteral("Build_PROFINET_XML"), FProfinetFileName->Name_File_XML);
}

void TFLoomwrightFirmWare::Scan_Decode()
{
    if (FileExists(Project_Files.File_MBus) &&
        MessageDlg(Lang(Text_Scan_Replaces), mtWarning, mbYesNo) != mrYes)
        return;
    const QString Form = QStringLiteral("TFScanDecode");
    const TFormHooks *H = Find_Form(Form);
    if (H && H->Prepare_Scan)
        H->Prepare_Scan(Get_XML_Code_Dev(m_type), Project_Files.File_MBus, Is_Wireless_Form(m_type));
    Show_Form_Modal(Form);
}

void TFLoomwrightFirmWare::Update_Device()
{
    TRegisteredUpdateForms Forms([this](const QString &Name) { return Show_Form_Modal(Name); });
    ::Update_Device(Forms, m_type);
}

void TFLoomwrightFirmWare::Sync_Timer()
{
    Timer_Update->SetInterval(int(m_updateTimer.Interval()));
    Timer_Update->SetEnabled(m_updateTimer.Enabled());
}

void TFLoomwrightFirmWare::Timer_UpdateTimer(TObject *)
{
    m_updateTimer.Tick();
    Show_Update_Link();
}

void TFLoomwrightFirmWare::Show_Update_Link()
{
    const TVersionLink &Link = m_updateTimer.Link();
    if (Link.Visible)
        LL_Update->SetCaption(QStringLiteral("<a href=\"%1\">%2</a>").arg(Link.Url, Lang(Link.Text)));
    LL_Update->SetVisible(Link.Visible);
}
