/*
 * Sets up the system node with a root text, no list and no menus.
 */
#include "shell/LeastModules.h"

CSystemNode::CSystemNode()
    : CTableModule(TK_SYSTEM, TableKindInfo{.rootTextId = 622,  // System
                                            .hasList = false,
                                            .hasMenus = false}) {}
