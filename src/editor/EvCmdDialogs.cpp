// The command dialogs of the pickers. Each dialog unit adds its code here
// with RegisterEvCmdDialog: a static registrar inside a unit of a static
// library would be dropped by the linker.
#include "editor/EvCmdList.h"

void InstallEvCmdDialogs() {}
