#pragma once
// "New public directory number" / "Public directory modify": one entry of
// the public directory, opened by the public-directory table (Add, Modify and
// a double click on one entry). Entry numbers 0 to 65535, written with the
// table's digit count after the "Public directory" service digits, with an
// area. Each save refreshes the table with the saved entry selected; when the
// dialog goes and something was saved, the PBX is told that the public
// directory changed.
#include <cstdint>

#include "extensions/ui/DirEntryDlg.h"

class CModDir : public CDirEntryDlg {
 public:
  static constexpr unsigned kHighestEntry = 65535;
  // The change notice of the public directory.
  static constexpr std::uint16_t kPublicDirChangeMask = 0x400;

  explicit CModDir(bool creation, QWidget* parent = nullptr);
  ~CModDir() override;

  // Test seam: whether the dialog wrote the entry.
  bool Saved() const { return saved_; }

 protected:
  std::string Prefix() const override;
  int DigitCount() const override;
  unsigned HighestEntry() const override { return kHighestEntry; }
  unsigned FreeSearchLimit() const override;
  unsigned CreationTitleId() const override { return 134; }     // New public directory number
  unsigned ModificationTitleId() const override { return 471; }  // Public directory modify
  bool ReplaceDefaultNo() const override { return true; }
  bool ReadEntries(std::vector<Entry>& entries) const override;
  std::optional<unsigned> EditedIndex() const override { return edited_; }
  bool SaveEntry(unsigned index, const PbxText& number, const PbxText& name, std::uint16_t selection,
                 int area) override;
  bool DeleteEntry(unsigned index) override;
  // The programmable keys on the old short number call the new one.
  [[nodiscard]] bool EntryMoved(unsigned from, unsigned to, std::vector<MovedKey>& moved) override;

 private:
  std::optional<unsigned> edited_;
  bool saved_ = false;
};
