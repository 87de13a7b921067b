#pragma once
// The extension table (kind 0 of the navigation tree): the extension records
// of the configuration image in table order, which is also display order.
// The list views, menus and property sheet of the table build on this.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extensions/Extension.h"
#include "shell/TableModule.h"

class QListWidget;

class CExtensionTable : public CTableModule {
 public:
  CExtensionTable();

  // The record of that key; when there is none, a new record built with the
  // key and the port code, appended at the end.
  CExtension& FindOrAdd(std::uint16_t key, std::uint16_t portCode);
  CExtension* FindByKey(std::uint16_t key) const;
  // The key of the first extension whose number is the text, else of the
  // first whose name is the text (byte-wise); 0 when none.
  std::uint16_t KeyFromText(std::string_view text) const;
  // The key of the first extension whose associated extension is `key`.
  bool FindAssociatingExtension(std::uint16_t key, std::uint16_t& associating) const;
  // The numbers of the extensions on the port of that label ("3/05", "HDLC",
  // ...), sorted and joined by ","; empty when none.
  std::string ListOnPort(const std::string& portLabel) const;
  // The two service extensions of a new configuration: "4999" on the HDLC
  // port and "4998" on the PPPoE port, with their port and number items.
  // False when a write failed.
  bool CreateServiceExtensions();
  // Turns the leaf positions in selectedIndices into record indices.
  void AdjustSelection();
  // The record shown by a leaf, or null.
  CExtension* RecordOfLeaf(int leaf) const;
  // Removes the record of that key from the table (its items are not
  // touched); false when there is none. The leaves keep naming the same
  // records; the removed one's leaf is dropped.
  bool RemoveRecord(std::uint16_t key);
  // Appends the keys of the selected extensions (selectedIndices as record
  // indices, after AdjustSelection); indices naming no record are skipped.
  void SelectedKeys(std::vector<std::uint16_t>& keys) const;
  // Adds the label of each selected extension to the list.
  void FillSelectedListBox(QListWidget* list) const;

  const std::vector<std::unique_ptr<CExtension>>& Records() const { return records_; }
  std::size_t Count() const { return records_.size(); }

  void FillTree(const std::vector<std::uint32_t>& keys) override;
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafRecords_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

 private:
  // Whether the current profile and options show the extension.
  static bool IsShown(const CExtension& ext);

  std::vector<std::unique_ptr<CExtension>> records_;
  // Records by key, so loading tens of thousands of items stays linear.
  std::unordered_map<std::uint16_t, CExtension*> byKey_;
  std::vector<int> leafRecords_;  // record index of each leaf
};

// The extension table of the configuration image, or null while there is no
// image.
CExtensionTable* ConfigExtensionTable();
