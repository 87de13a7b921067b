#pragma once
// "Automatic call delivering": the ACD numbers of one owner, the first
// selected extension of the extension table (owner kind 1) or the first
// selected group of the group table (owner kind 0), with Add, Erase and
// Modify. Add and Modify open the ACD number dialog (CNewACD). The rows are
// the owner's numbers labelled with directory names (AcdNumberRows.h), in
// the sort the owner keeps.
#include <cstdint>
#include <optional>

#include "extensions/ui/AcdNumbersPage.h"

struct ListSort;
struct ListViewState;


class CACD : public CAcdNumbersPage {
 public:
  static constexpr unsigned kCaptionId = 122;  // Automatic call delivering
  static constexpr unsigned kEraseQuestion = 564;

  explicit CACD(int ownerKind, QWidget* parent = nullptr);

  // Test seam: whose numbers the page shows (kOwnerGroup or kOwnerExtension).
  int OwnerKind() const { return ownerKind_; }
  std::optional<std::uint16_t> OwnerKey() const override { return owner_; }

  const NamedList* OwnerList() const override;
  // The key handed to the list fill for its directory labels: the
  // extension's key, -1 for a group.
  int LabelOwnerKey() const;
  void FillList(const std::vector<std::uint8_t>& selected) override;

 protected:
  void OnInitDialog() override;

  // The record list's questions.
  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  // The view kept for the owner's list (ListViewStates); null while never
  // sorted or without an owner.
  const ListViewState* OwnerView() const;

  int ownerKind_;
  std::optional<std::uint16_t> owner_;
};

