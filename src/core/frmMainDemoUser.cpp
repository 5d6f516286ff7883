#include "frmMain.h"

// The demonstration user's commands of the File menu.

void frmMain::mnuTestuser_Click()
{
}

void frmMain::mnudeleteuser_Click()
{
}
