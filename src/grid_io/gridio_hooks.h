#pragma once

// Connects the grid's import and export hooks (TGridIOHooks) to this
// library's operations; the program calls it once at start.
void InstallGridIOHooks();
