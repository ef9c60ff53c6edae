#include "dialogs/colour_dialog.h"
#include "app/main_window.h"
