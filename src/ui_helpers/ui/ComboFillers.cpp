/*
 * Appends the groups to a combo box in numeric order, with each group's code as item data, and
 * reads the key text at the start of a selected row's label.
 */
#include "ui_helpers/ui/ComboFillers.h"

#include <QComboBox>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Encoding.h"
#include "store/ConfigImage.h"

void FillGroupCombo(QComboBox* combo, std::uint16_t key, std::uint16_t excludedKey) {
  if (!combo) return;
  struct Row {
    unsigned long long number;
    std::uint16_t code;
  };
  std::vector<Row> rows;
  const CGroupRecords& groups = TheConfigImage().groups;
  for (std::uint16_t code : groups.CollectCodes()) {
    if (code == excludedKey) continue;
    const std::string number = groups.Number(code).value_or(std::string());
    // Compared as numbers, 9 comes before 10; a missing number counts as 0, and equal numbers keep
    // the order of CollectCodes.
    rows.push_back({std::strtoull(number.c_str(), nullptr, 10), code});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
  for (const Row& row : rows) {
    const std::string label = groups.Label(row.code).value_or("?");
    combo->addItem(QString::fromStdString(platform::Cp1252ToUtf8(label)), static_cast<unsigned>(row.code));
  }
  // A key without a row, such as the excluded one, gives -1 and clears the selection.
  combo->setCurrentIndex(combo->findData(static_cast<unsigned>(key)));
}

bool GetComboKeyText(const QComboBox* combo, std::string& text) {
  if (!combo || combo->currentIndex() < 0) return false;
  std::string row = combo->currentText().toStdString();
  // Leading dashes go first, or the key would be empty: "--12-Sales" gives "12".
  row.erase(0, row.find_first_not_of('-') == std::string::npos ? row.size() : row.find_first_not_of('-'));
  text = row.substr(0, row.find('-'));
  return true;
}
