#pragma once

// The grid import and export library's start-up: it connects the services the
// string grid calls through its hooks (a dropped CSV file, dropped grid cells,
// the cell stream of a drag). The program calls it once at start.

void InstallGridIO();
