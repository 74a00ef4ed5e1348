#pragma once

// Writing attributes the project-file schema names, for the M-Bus files.

#include "core/project_schema.h"
#include "platform/os/xmldoc.h"

inline void Put(IXMLNode &E, const TSchema_Attr &A, const QString &Value) { E.SetAttribute(A.Key(), Value); }
