#include "admin/FrmAdmRegRea.h"
