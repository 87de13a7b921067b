#pragma once
// What the ACD number dialog (CNewACD) reads of the page that opens it
// (CACD): whose numbers it shows, its list, and the fill that shows the
// numbers written.
#include <cstdint>
#include <optional>
#include <vector>

#include "extensions/ui/DirListPage.h"
#include "groups/NamedList.h"

class CAcdNumbersPage : public CDirListPage {
 public:
  static constexpr int kOwnerGroup = 0;
  static constexpr int kOwnerExtension = 1;

  // The owner's key taken at initialisation; nothing when there was none.
  virtual std::optional<std::uint16_t> OwnerKey() const = 0;
  // The owner's list; null when the owner is gone.
  virtual const NamedList* OwnerList() const = 0;
  // Fills the list from the owner's numbers with these selected.
  virtual void FillList(const std::vector<std::uint8_t>& selected) = 0;

 protected:
  using CDirListPage::CDirListPage;
};
