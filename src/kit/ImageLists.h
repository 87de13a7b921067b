#pragma once
// The small pictures of the tree's leaves and the table list's rows, by the
// image index the table modules give. They are drawn in code, 16 x 16.
//
// Tree pictures have a transparent background. Row pictures come in pairs
// drawn on the list's bands: row image n (odd) on the background colour,
// n + 1 on the band colour; row image 0 has no pair and the list never
// draws it.
#include <QIcon>
#include <QImage>

// Tree images 0 (the roots) to kTreeImageCount - 1.
inline constexpr int kTreeImageCount = 40;
// Row images 0 to kRowImageCount - 1.
inline constexpr int kRowImageCount = 5;

// The picture of tree leaf image `index` (empty for an unknown index).
QIcon TreeImage(int index);
// The picture of table-list row image `index` (empty for an unknown index).
QIcon RowImage(int index);

// The same pictures as images (null for an unknown index).
QImage TreePicture(int index);
QImage RowPicture(int index);
