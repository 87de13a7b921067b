#pragma once
// The order of the extension list: every view and column compares two
// records by a sort key built once per record, so a sort of the whole table
// costs one key per record and cheap comparisons.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionRows.h"

struct ExtensionSortKey {
  int group = 0;  // compared first and never reversed ("IP Phones": phones first)
  int numberCount = 0;
  std::array<std::int64_t, 3> numbers{};
  std::string text;  // compared last, without regard to case
};

// The key of the record for the column of the view.
ExtensionSortKey MakeExtensionSortKey(const CExtension& ext, int view, int column, const ExtensionRowContext& ctx);
// Negative, 0 or positive; everything but the group is reversed when
// descending.
int CompareExtensionSortKeys(const ExtensionSortKey& a, const ExtensionSortKey& b, bool ascending);
// Sorts the records in place by the column of the view (records with equal
// keys keep their order).
void SortExtensions(std::vector<const CExtension*>& records, int view, int column, bool ascending,
                    const ExtensionRowContext& ctx);
