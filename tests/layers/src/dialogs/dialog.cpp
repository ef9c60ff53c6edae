#include "view/win32/cztwvw.h"
#include <windows.h>
