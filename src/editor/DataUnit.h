#pragma once
// The command icons, drawn in code (an enabled and, through QIcon, a
// disabled form for each).
#include <QIcon>
#include <QString>

// The icon of a command by its action name ("Action_MapSave"); an empty
// icon for commands without one.
QIcon CommandIcon(const QString &actionName);
