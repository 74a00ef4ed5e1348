#include "grid_io/gridio_hooks.h"

#include "grid_io/gridoffice.h"

void InstallGridIOHooks() { InstallOfficeHooks(); }
