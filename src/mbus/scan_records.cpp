#include "mbus/scan_records.h"

TSlaveList<TSlave_MBus> Wired_Slave_List;
TSlaveList<TSlave_wMBus> Wireless_Slave_List;
