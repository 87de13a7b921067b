#pragma once
// The extension that a list page or dialog of one extension works on: the
// first one selected in the extension table when it was taken. It is found
// again by its key on every use, so that one erased meanwhile reads as none.
#include <cstdint>
#include <optional>

class CExtension;

class CFirstSelectedExtension {
 public:
  // Takes the table's first selected extension; none when nothing is
  // selected or the table is not open.
  void Take();
  // The extension, or null.
  const CExtension* Get() const;

 private:
  std::optional<std::uint16_t> key_;
};
