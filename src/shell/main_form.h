#pragma once

#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/os/http.h"
#include "shell/main_layout.h"
#include "shell/version_check.h"

#include <QString>
#include <map>

class TLabel;
class TLinkLabel;
class TShape;
class TImage;
class TLbButton;
class TXMLDocument;

// The main window: a wizard whose numbered step buttons depend on the
// converter type, with the active-configuration box, the information, options
// and close buttons, and the components other parts share (the two XML
// documents, the export save dialogs, the version check's HTTP client and
// timer). Created first at start; closing it ends the program.
class TFLoomwrightFirmWare : public TForm
{
public:
    // Where the window finds its program folder and which model it shows.
    // Set before the window is created (tests use a folder of their own and
    // other models); empty Program_Dir means the executable's folder.
    struct TConfig
    {
        QString Program_Dir;
        int Type = Converter_Type;
    };
    static TConfig Config;

    explicit TFLoomwrightFirmWare(TComponent *AOwner = nullptr);
    ~TFLoomwrightFirmWare() override;
    LW_CLASSNAME(TFLoomwrightFirmWare)

    int Type() const { return m_type; }

    // Shared XML documents: whoever uses one makes it active, loads a file into
    // it (replacing what it held) and walks it. XML2 serves reads nested in a
    // read of XML1.
    TXMLDocument *XML1 = nullptr;
    TXMLDocument *XML2 = nullptr;
    TSaveDialog *SD1 = nullptr;
    TSaveDialog *SaveEDS = nullptr;
    TSaveDialog *SaveMIB = nullptr;
    THTTP HTTP1;
    TTimer *Timer_Update = nullptr;

    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TLabel *L_Begin = nullptr;
    TShape *Shape1 = nullptr;
    TShape *Shape2 = nullptr;
    TLabel *L_Name_Conf = nullptr;
    TLabel *L_Name_Conf_L2 = nullptr;
    TLbButton *Btn_Info = nullptr;
    TLbButton *Btn_Opz = nullptr;
    TLbButton *Btn_Close = nullptr;
    TLabel *L_Step[9] = {};
    TLabel *L_Morvik = nullptr;
    TImage *I_Tarvel = nullptr;
    TLinkLabel *LL_Update = nullptr;
    // A control of the window by its name ("Btn_New", "L_Step_3" ...); null when none.
    TControl *Control(const QString &Name) const;
    TLbButton *Button(const QString &Name) const;

    // The one click handler of every button.
    void Btn_Click(TObject *Sender);
    void Set_Lang();
    // Every window takes the texts now in Language_List, in the fixed order.
    void Change_Language();
    // Writes the settings file; a failure is shown in an error box.
    void Save_Setting();
    void Set_Files();
    void Create_New_Project();
    void Open_Project();
    // "BACnet_Type" of the project's "ParGen.xml"; 0 when missing or unreadable.
    int Get_Type_BACnet();
    // Type 8: the BDT button follows "BACnet_Type" (enabled for "0", a
    // missing file or element, or a file that cannot be read).
    void Enable_BDT_Table();
    // The export entry points.
    void BACnet_Objects_Map();
    void BACnet_EDE_File();
    void PROFINET_Map_330();
    void Build_EDS_File();
    void PROFINET_XML();
    void Scan_Decode();
    void Update_Device();

    // The version check's state behind Timer_Update and LL_Update.
    TUpdateTimer &Update_Timer() { return m_updateTimer; }
    void Timer_UpdateTimer(TObject *Sender);

    // Lays out the window for a type (the model's rows, labels and size).
    void Apply_Layout(int Type);

protected:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);

private:
    void Build();
    TLabel *New_Label(const char *Name);
    TLbButton *New_Button(const char *Name, int Width, int Height);
    void Show_Configuration_Box();
    int Show_Form_Modal(const QString &Class_Name);
    void Run_Export(const QString &Name, const QString &File_Name);
    void Csv_Export(const QString &Export_Name);
    void Sync_Timer();
    void Show_Update_Link();

    int m_type = Converter_Type;
    QString m_programDir;
    std::map<QString, TControl *> m_controls;
    TUpdateTimer m_updateTimer;
};

extern TFLoomwrightFirmWare *FLoomwrightFirmWare;
