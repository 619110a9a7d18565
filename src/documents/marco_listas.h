#pragma once
// The saved-records list frame lives in the window kit now (ui/lista_documentos.h); include
// that. This name stays for the lists being written against it meanwhile.
#include "documents/busqueda_documentos.h"
#include "ui/lista_documentos.h"
