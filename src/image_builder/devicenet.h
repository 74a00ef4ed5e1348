#pragma once

// The DeviceNet slave image (converter type 11): object area, 32768 zero
// bytes and block B with the DeviceNet settings.

void Read_Gen_Par_DeviceNet();
void Write_Bank_DeviceNet();
void Build_Bin_DeviceNet();
