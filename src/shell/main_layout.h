#pragma once

#include "core/shared_state.h"

#include <QString>
#include <vector>

// The main window's layout and behaviour as data: where every control sits for
// a converter type, which text each control takes, and what a click on each
// button does. The window (TFLoomwrightFirmWare) applies these; keeping them
// here lets every model be checked although the build shows one.

enum class TMainControlKind { Label, Frame, Line, Icon_Button, Step_Button, Picture, Link_Label };

struct TMainControl
{
    const char *Name;
    TMainControlKind Kind;
    bool Visible = false;
    int Left = 0, Top = 0;
    int Width = 0, Height = 0; // 0 x 0 for labels: they take the size of their text
};

struct TMainLayout
{
    int Type = Converter_Type;
    int Rows = 0;            // wizard rows shown, New/Open to Update Device
    int Update_Top = 0;      // top of "Update Device"
    int Client_Width = 0;
    int Client_Height = 0;
    std::vector<TMainControl> Controls; // every control of the window, shown or not

    const TMainControl *Find(const char *Name) const;
};

// The layout of the main window for a type (FormCreate steps 2 and 3).
TMainLayout Main_Window_Layout(int Type = Converter_Type);

// Names of every step button the window holds (all models' buttons; each
// model shows some of them).
const std::vector<const char *> &Main_Step_Button_Names();

// The texts Set_Lang gives: caption (or hint for the icon buttons) of each
// control from Language_List. The active-configuration labels and
// "EDS File" are not in the list.
struct TMainText
{
    const char *Control;
    int Text;
    bool Hint = false;
};
std::vector<TMainText> Main_Window_Texts(int Type = Converter_Type);

// What a click on a button of the main window does (Btn_Click).
enum class TMainAction
{
    None,             // not a button of the window
    New_Project,      // Create_New_Project
    Open_Project,     // Open_Project
    Close,            // closes the main window
    Show_About,       // TFAbout modally
    Show_Options,     // TFSoftOptions modally; on OK save the settings and set the timer
    No_Project,       // error box, text 18
    Show_Form,        // Target modally
    Show_Par_Gen,     // TFParGen modally, then Enable_BDT_Table
    Export_Csv,       // the ".csv" save pattern, then the export Target with the file
    Export_EDS,       // SaveEDS, then Write_EDS_File
    Export_PROFINET_XML, // TFProfinetFileName, then Build_PROFINET_XML
    Export_Call,      // the export Target asks for its own file
    Scan,             // the scan step
    Update_Device     // Update_Device
};

struct TMainClick
{
    TMainAction Action = TMainAction::None;
    const char *Target = nullptr; // form class or export name
};

inline constexpr int Text_No_Project = 18;
inline constexpr int Text_Overwrite = 21;
inline constexpr int Text_Scan_Replaces = 1278;
// The objects map of a model whose tables publish no BACnet objects.
inline constexpr int Text_No_Objects_To_Map = 2588;

TMainClick Main_Click(const QString &Button, bool Project_Open, int Type = Converter_Type);

// The ".csv" rule of the CSV exports: a name whose last four characters are
// not ".csv" in any case gets ".csv" appended.
QString With_Csv_Extension(const QString &File_Name);
