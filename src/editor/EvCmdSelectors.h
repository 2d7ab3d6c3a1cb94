#pragma once
// The commands edited straight in another window: music and sound in their
// selectors, the battle backdrop in its selector, the move route in the
// route editor. Each takes the context of a command dialog, writes the
// command's line into the target list on OK and returns whether the user
// confirmed. Values the window does not show stay as stored.
#include "editor/EvCmdList.h"

bool RunEvCmd11330(QWidget *owner, TEvCmdContext &ctx);
bool RunEvCmd11510(QWidget *owner, TEvCmdContext &ctx);
bool RunEvCmd11550(QWidget *owner, TEvCmdContext &ctx);
bool RunEvCmd13210(QWidget *owner, TEvCmdContext &ctx);
