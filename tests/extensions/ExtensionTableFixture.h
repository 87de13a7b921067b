#pragma once
// The program's tree and table list over a new configuration, and the
// extension table filled item by item, for the tests of the extension table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionTable.h"
#include "support/ModuleFixture.h"

namespace testsupport {

class ExtensionTableFixture : public ModuleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new configuration only.
  std::vector<ConfigItem> Items() const override { return {}; }
  // The installer's profile.
  void BeforeLoad() override;

  CExtensionTable& Table() { return tree->extensions; }
  // Stores an item and applies it to the image, as a read does.
  void Feed(std::uint16_t token, std::uint16_t id, const std::string& text);
  void FeedNumber(std::uint16_t token, std::uint16_t id, std::uint32_t value);
  // An extension with its port, number and name items.
  const CExtension& AddExtension(std::uint16_t key, std::uint16_t portCode, const std::string& number,
                           const std::string& name = {});
  // The name items of working modes 0..count-1 of the company with that
  // number: "M0", ... (a company not yet listed is appended by its items).
  void FeedModeNames(std::uint8_t company, int count);
  // Makes the extension view current and refills the list and the leaves.
  // Working modes "M0".."M<count-1>" of the company, loaded from items as a
  // read loads them.
  static void SetModes(int company, int count);
  void ShowView(unsigned viewCommand);
  // Selects exactly the leaves of these keys and takes the selection into
  // the table with the menu state.
  void Select(const std::vector<std::uint16_t>& keys);
  // The numbers (column of "Number") of the rows, in row order.
  std::vector<std::string> RowNumbers() const;
  int NumberColumn() const;
  // The stored value of an item (without its final NUL), or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id);
};

}  // namespace testsupport
