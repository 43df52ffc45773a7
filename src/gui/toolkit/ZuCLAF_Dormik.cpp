#include "gui/toolkit/ZuCLAF_Dormik.h"
