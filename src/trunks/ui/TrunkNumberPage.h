#pragma once
// The common ground of the trunk-number sheet's pages: a record page
// (kit/RecordPage.h) over the trunk numbers of the image. The keys are those
// of the numbers the page was opened for, in selection order; pages that
// edit one number take the first.
#include <cstdint>
#include <vector>

#include "kit/RecordPage.h"
#include "trunks/TrunkNumber.h"

// The image's trunk number of `key`, or null.
const CTrunkNumber* FindTrunkNumberRecord(std::uint16_t key);

class CTrunkNumberPage : public CRecordPageOf<CTrunkNumber, FindTrunkNumberRecord> {
 protected:
  explicit CTrunkNumberPage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);
};
