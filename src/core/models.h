#pragma once

#include "core/shared_state.h"

#include <QString>
#include <vector>

// The converter models: per type the main window's caption, software code and
// description, the configurator version the version check compares, the
// device software version written into the project files, the wizard's step
// buttons, the project's file names and the way a device is updated.
// Every model is present; Converter_Type picks the one this build shows.

// What a wizard step button does when pressed.
enum class TStepKind
{
    Project,  // Btn_New / Btn_Open: the project dialogs
    Form,     // shows the form named by Opens modally
    Export,   // runs the export operation named by Opens
    Update    // Btn_CreateBin: "Update Device"
};

struct TStepButton
{
    const char *Name = nullptr;    // control name ("Btn_MBus"); nullptr = no button
    int Text = -1;                 // Language_List number of the caption; -1 = fixed Caption
    const char *Caption = nullptr; // fixed caption for Text == -1 ("EDS File")
    TStepKind Kind = TStepKind::Form;
    const char *Opens = nullptr;   // form class or export operation

    bool Present() const { return Name != nullptr; }
};

struct TWizardRow
{
    TStepButton Left;
    TStepButton Right; // Right.Present() is false for a single-button row
};

// How "Update Device" reaches the device.
enum class TUpdateForm
{
    Ethernet,       // always the Ethernet update form
    By_BACnet_Type  // BACnet_Type 0 or 2: Ethernet form; any other value: serial form
};

enum class TUpdateInput
{
    Job_File,        // "Ethernet_Update.xml" job file, no command line
    Job_File_Type1,  // the job file in its type-1 form
    Cmd_Bank_File,   // command line with firmware image, "bin\bank1.bin" and the BACnet type
    Cmd_Bin_Folder   // command line with firmware image and the "bin" folder
};

struct TUpdatePath
{
    TUpdateForm Form;
    bool Tells_BACnet_Type;          // Update_Device passes BACnet_Type to the Ethernet form
    TUpdateInput Input;
    const char *Updater;             // program in Program_Dir for the Ethernet path
    const char *Firmware;            // firmware image for per-model updaters, else nullptr
    const char *Serial_Updater;      // updater of the serial path (types 1, 20), else nullptr
};

struct TModelInfo
{
    int Type;
    const char *Model;        // short description of the model (documentation)
    const char *Title;        // SW_Title, ends with one blank
    const char *Code;         // SW_Code
    const char *Desc;         // SW_Desc
    const char *Version;      // configurator version x.yyy; nullptr when none (2016)
    const char *Version_Code; // code sent by the version query; nullptr when none (2016)
    const char *SW_Version;   // device software version of the "SW_VERSION = " comment
    std::vector<TWizardRow> Steps; // rows 3 .. last-but-one of the wizard
    TUpdatePath Update;
    const char *Boot_Code;    // model code the Ethernet update form shows

    // Rows shown, including New/Open, Set Communication and Update Device.
    int Row_Count() const { return int(Steps.size()) + 3; }
};

// Every valid converter type, in table order.
const std::vector<TModelInfo> &Model_Table();
bool Is_Valid_Converter_Type(int Type);
// The model of Type; throws Exception for a type that is not a model.
const TModelInfo &Model_Info(int Type = Converter_Type);

// Sets SW_Title, SW_Code and SW_Desc from the model.
void Set_Model_Strings(int Type = Converter_Type);

// Wizard geometry: rows 44 pixels apart from top 112; buttons 170 x 36 at
// left 80 (left column) and 258 (right column); step labels at left 16,
// 16 pixels below the top of their row.
inline constexpr int Wizard_First_Row_Top = 112;
inline constexpr int Wizard_Row_Spacing = 44;
inline constexpr int Wizard_Button_Width = 170;
inline constexpr int Wizard_Button_Height = 36;
inline constexpr int Wizard_Left_Column = 80;
inline constexpr int Wizard_Right_Column = 258;
inline constexpr int Wizard_Step_Label_Left = 16;
inline constexpr int Wizard_Step_Label_Offset = 16;
inline constexpr int Main_Window_Client_Width = 694;
inline constexpr int Main_Window_Height_Below_Update = 152;
inline constexpr int L_Morvik_Left = 565;

inline constexpr int Wizard_Row_Top(int Row) { return Wizard_First_Row_Top + (Row - 1) * Wizard_Row_Spacing; }
inline constexpr int Step_Label_Top(int Row) { return Wizard_Row_Top(Row) + Wizard_Step_Label_Offset; }
// Language_List number of the caption of step label Row (1-9).
inline constexpr int Step_Label_Text(int Row) { return Row == 9 ? 22 : Row; }

// Every row of the wizard, 1-based order: New/Open, Set Communication, the
// model's steps, Update Device.
std::vector<TWizardRow> Wizard_Rows(int Type = Converter_Type);
// Top of L_Morvik: level with the last shown step label.
inline int L_Morvik_Top(int Type = Converter_Type);
// Top of the "Update Device" button and the main window's client height.
int Update_Button_Top(int Type = Converter_Type);
int Main_Window_Client_Height(int Type = Converter_Type);

// Per-type elements of the main window beside the step rows.
bool Shows_Partner_Picture(int Type = Converter_Type);   // I_Tarvel instead of L_Morvik (2016)
bool Shows_Scan_Button(int Type = Converter_Type);       // Btn_ScanDecode (types 1, 21)
bool BDT_Enabled_By_BACnet_Type(int Type = Converter_Type); // Enable_BDT_Table applies (type 8)
int PROFINET_Map_Text(int Type = Converter_Type);        // 1980 for 1003, else 1928
// Form the M-Bus step opens: "TFMeter_Bus" (1, 20, 21) or "TFConf_BAC_MBus_Fenwicke".
const char *MBus_Form(int Type = Converter_Type);

// Partner picture I_Tarvel: 238 x 51, placed relative to L_Step_6 and L_Morvik.
inline constexpr int I_Tarvel_Width = 238;
inline constexpr int I_Tarvel_Height = 51;
inline constexpr int I_Tarvel_Top = 348 - 38;
inline constexpr int I_Tarvel_Left = L_Morvik_Left - 121;
// Btn_ScanDecode (text 1228) at its designed place.
inline constexpr int Btn_ScanDecode_Text = 1228;
inline constexpr int Btn_ScanDecode_Left = 516;
inline constexpr int Btn_ScanDecode_Top = 70;
inline constexpr int Btn_ScanDecode_Width = 166;
inline constexpr int Btn_ScanDecode_Height = 36;

struct TProjectFileName
{
    TProjectFileRole Role;
    const char *Name;
};

// The project's file names of a model, including "ParGen.xml" and "BACnet_BDT.xml".
std::vector<TProjectFileName> Project_File_Names(int Type = Converter_Type);

inline int L_Morvik_Top(int Type) { return Step_Label_Top(Model_Info(Type).Row_Count()); }
