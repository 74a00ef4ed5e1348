#pragma once

// The frame of the configuration image builder: the image buffers, the build
// inputs, the dispatcher and the bank-file writers.
//
// A converter type's builder is a function void Build_Bin_Xxx() that, in this
// order: resets its records (Default_Gen_Par and friends, Clear_BACnet_Objects,
// its own Clear_ procedures), reads "ParGen.xml" with TParGen_Reader, reads its
// tables with Load_Project_Xml and TRow_Reader (paths from Build_Files), then
// sets the length counters to 0 and emits through TBinWriter, storing each
// returned position. It raises EBuildError (Build_Error names file, row and
// limit) for anything that does not fit; nothing is written then. It goes into
// the Builders table of build_dispatch.cpp in place of its nullptr; the writer
// table there already knows every type's files.

#include "image_builder/bin_writer.h"
#include "core/shared_state.h"

#include <QString>
#include <cstdint>

// ---- Image buffers (device address of byte k = image base + k) ----
extern TBankBuffer Bank_Buf;          // bank1 of every type except 21 and 1001-1003
extern TBankBuffer Bank_Buf_2;        // bank2 (types 1, 20) or bank1_K64 (types 0, 3)
extern TBankBuffer Bank_Buf_3;        // bank3 (1, 20), bank2_K64 (0, 3), bank1 of type 21
extern TBankBuffer Bank_Buf_ESP32_1;  // bank1_ESP32 (types 0, 1, 3)
extern TBankBuffer Bank_Buf_ESP32_2;  // bank2_ESP32 (types 0, 1, 3)
extern TBankBuffer Bank_Buf_SL;       // bank3 of the template-based M-Bus masters
extern TBankBuffer Name_Buf_SL;       // bank4 of type 1001

// ---- Build inputs ----

// Converter type of the build in progress; the readers branch on it.
extern int Build_Converter_Type;
// Project folder; the bank files go into its "bin" folder.
extern QString Build_Project_Dir;
// The project files a build reads, one path per role.
extern TProject_Files Build_Files;

// ---- Shared module state ----
// Device address of the BACnet object area of the build in progress.
extern uint32_t Obj_Area_Base;
// True: 1023 object records with mnemonics of up to 32 characters; false: 2047
// records with up to 16. Cleared by Build_Bin_Config, set by the settings reader
// when "BACnet_Desc_Chars_Limit" is "1".
extern bool Desc_Chars_32;

// Base of the object area of a converter type: 0x57800 for 16, 2016, 17, 18,
// 19; 0x4F800 for the others.
uint32_t Obj_Area_Base_Of(int Converter_Type);

// ---- Entry points of "Update Device" ----
// Builds the images of the converter type from the project in Build_Project_Dir
// and Build_Files. Raises EBuildError (before any file is written) when the
// project cannot be built, or when the type's builder is not part of this
// program yet. Types without a builder (10, 13, 14 ...) build nothing.
void Build_Bin_Config(int Converter_Type);
// "Update Device"'s call: the program's Converter_Type, Project_Dir and Project_Files.
void Build_Bin_Config();
// Writes the built buffers of the converter type as bank files into
// Build_Project_Dir/bin, each atomically, in the order of the writer table.
// Raises EBuildError naming the file when one cannot be written.
void Save_Bin_Files(int Converter_Type);
void Save_Bin_Files();

// True when Build_Bin_Config has a builder for the type.
bool Is_Builder_Built(int Converter_Type);

// "BACnet_Type" of "ParGen.xml" as an integer: 0 when the file or the element
// is missing or the text is not a number.
int Read_BACnet_Type();

// The writers of the writer table, each writing its files in order.
void Save_Bank_ModbusM();
void Save_Bank_ModbusTCPM();
void Save_Bank_MBus();
void Save_Bank_MBus_20();
void Save_Bank_WMBus();
void Save_Bank1();
void Save_Bank_SL();

// Path of a bank file of the open project.
QString Bank_File_Path(const QString &Name);
