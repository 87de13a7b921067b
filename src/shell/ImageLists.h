#pragma once
// The small pictures of the tree's leaves and the table list's rows, by the
// image index the table modules give.
#include <QIcon>

// The picture of tree leaf image `index` (empty for an unknown index).
QIcon TreeImage(int index);
// The picture of table-list row image `index`.
QIcon RowImage(int index);
