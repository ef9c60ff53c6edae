#include "support/settings_scratch.h"

// The POSIX build keeps its settings in INI files only.
void ClearProgramRegistryKey() {}
