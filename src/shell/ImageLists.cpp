#include "shell/ImageLists.h"

// Placeholders until the pictures are drawn.
QIcon TreeImage(int) { return {}; }
QIcon RowImage(int) { return {}; }
