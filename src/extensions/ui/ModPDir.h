#pragma once
// "New private directory entry" / "Modify private directory entry": one
// entry of the private directory of the first selected extension, opened by
// the private-directory page. Entries 0 to 29. After each save the page's
// list is refilled with the saved entry selected (the refresh the page gives).
#include <cstdint>
#include <optional>

#include "extensions/ui/DirEntryDlg.h"
#include "extensions/ui/FirstSelectedExtension.h"

class CExtension;

class CModPDir : public CDirEntryDlg {
 public:
  static constexpr unsigned kHighestEntry = 29;

  // `edited`: the entry modified (modification mode).
  CModPDir(bool creation, std::optional<unsigned> edited, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  std::string Prefix() const override;
  int DigitCount() const override;
  unsigned HighestEntry() const override { return kHighestEntry; }
  unsigned FreeSearchLimit() const override { return kHighestEntry; }
  unsigned CreationTitleId() const override { return 558; }      // New private directory entry
  unsigned ModificationTitleId() const override { return 559; }  // Modify private directory entry
  bool ReplaceDefaultNo() const override { return false; }
  bool ReadEntries(std::vector<Entry>& entries) const override;
  std::optional<unsigned> EditedIndex() const override;
  bool SaveEntry(unsigned index, const PbxText& number, const PbxText& name, std::uint16_t selection,
                 int area) override;
  bool DeleteEntry(unsigned index) override;
  [[nodiscard]] bool EntryMoved(unsigned from, unsigned to, std::vector<MovedKey>& moved) override;
  void InitExtra() override;

 private:
  const CExtension* Owner() const;

  CFirstSelectedExtension owner_;
  std::optional<unsigned> edited_;
};
