#pragma once
// The layout of a page that is mostly one list: a row of tool buttons on top,
// then the list filling the rest.
#include <initializer_list>
#include <span>

class QGroupBox;
class QWidget;

namespace platform {
class Dialog;
class ReportList;
}  // namespace platform

// Lays out the dialog's body: a row of tool buttons (left to right in the
// order given, each registered under its id), then a report list registered
// under `listId` that selects whole rows, several at once, shows no tree
// lines and has clickable headings. The caller connects the list's signals.
platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, std::span<const int> buttonIds, int listId);
// The same in `container`, a widget of the dialog's body.
platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, QWidget* container,
                                           std::span<const int> buttonIds, int listId);
inline platform::ReportList* LayOutButtonsAndList(platform::Dialog& dialog, std::initializer_list<int> buttonIds,
                                                  int listId) {
  return LayOutButtonsAndList(dialog, std::span<const int>(buttonIds.begin(), buttonIds.size()), listId);
}

// A group box registered under `groupId` holding a column of radio buttons
// (registered under their ids, not exclusive by themselves: the dialog checks
// them) and, below them, a drop-down list registered under `comboId`: the
// selection of a route or trunk line of the directory and carrier dialogs.
QGroupBox* LayOutRadioGroup(platform::Dialog& dialog, int groupId, std::span<const int> radioIds, int comboId);
