// The one definition of the model the program is built for; CMake compiles
// this file into the program alone, with LW_CONVERTER_TYPE from LW_MODEL.
#include "core/shared_state.h"

#ifndef LW_CONVERTER_TYPE
#error "LW_CONVERTER_TYPE names the converter model (configure with -DLW_MODEL=<type>)"
#endif

const int Converter_Type = LW_CONVERTER_TYPE;
