#include "control/czttctl.h"
#include "view/cztvw.h"
#include "emulator_owner.h"
