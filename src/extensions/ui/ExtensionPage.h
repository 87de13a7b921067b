#pragma once
// The common ground of the extension sheet's pages: the keys of the
// extensions the page was opened for, in selection order, and their records
// as the table holds them now (an extension erased meanwhile is passed over).
// Pages that edit one extension take the first key.
#include <cstdint>
#include <vector>

#include "platform/ui/PropertySheet.h"

class CExtension;

class CExtensionPage : public platform::PropertyPage {
  Q_OBJECT
 public:
  const std::vector<std::uint16_t>& Keys() const { return keys_; }

 protected:
  explicit CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // The first key; 0 when the page has none.
  std::uint16_t Key() const { return keys_.empty() ? 0 : keys_.front(); }
  // The record of the first key; null when the page has no key or the
  // extension is gone.
  CExtension* Record() const;
  // The records of the keys that are still in the table, in key order.
  std::vector<CExtension*> Records() const;

 private:
  std::vector<std::uint16_t> keys_;
};

// The keys of the extensions selected in the extension table, in selection
// order; none when the table is not open.
std::vector<std::uint16_t> SelectedExtensionKeys();
