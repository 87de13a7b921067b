#pragma once
// The icons of the commands, shared by the toolbars and the menus' actions.
class QIcon;

// The icon of a command (a standard icon of the style); null when none.
QIcon CommandIcon(unsigned commandId);
