#include "admin/FrmAdmRegIns.h"
