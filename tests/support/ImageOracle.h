#pragma once
// The oracle "the image agrees with the data memory": what the program shows
// of its image (every table's list in every view mode, and an editor opened
// on the same records) must be what it shows once the image is built anew
// from the data memory alone, as a read of a saved file builds it. A record
// that took a value the PBX never got, or lost one it holds, shows up as a
// difference.
#include <functional>
#include <string>

namespace testsupport {

// Every table that has a list, in every view mode: each view's headings and
// its rows, one line per row with every cell's text. The rows are sorted, so
// the order in which records were added does not count.
std::string ShownTables();

// The texts of every control of the modal dialog the action opens (a record
// sheet's every page), which the action's dialog is then cancelled from; an
// empty text when no dialog opened.
std::string EditorTexts(const std::function<void()>& open);

// Every record field an item feeds (CConfigImage::DescribeRecords), the
// shown tables and, when given, the editor's texts, first from the image as
// it is, then from a fresh image built from the data memory (which then
// stays as the program's image). Equal when the image agrees with the data
// memory.
struct ImageAndStored {
  std::string image;
  std::string stored;
};
ImageAndStored ImageAgainstDataMemory(const std::function<void()>& openEditor = {});

}  // namespace testsupport
