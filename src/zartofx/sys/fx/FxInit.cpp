#include "zartofx/sys/fx/FxInit.h"
