#pragma once

// The fieldbus slave images: PROFIBUS (type 6), PROFINET (9) and EtherNet/IP
// (12): object area, 32768 zero bytes, block A and, for PROFINET, the
// broadcast distribution table.

void Read_Gen_Par_PROFIBUS();
void Read_Gen_Par_PROFINET();
void Read_Gen_Par_EtherNetIP();
void Write_Bank_PROFIBUS();
void Write_Bank_PROFINET();
void Write_Bank_EtherNetIP();
void Build_Bin_PROFIBUS();
void Build_Bin_PROFINET();
void Build_Bin_EtherNetIP();
