#include "admin/FrmAdmRegMed.h"
