#pragma once
// "Nodes list", opened by the Network page: the network nodes the PBX
// reported (neither the own node nor a VPN node), sortable by node number,
// address list and register server, with Erase: a node goes with its
// extensions, groups, trunk lines, its items of classes 0x39 and 0x3A and its
// record. A row goes only after its node's writes succeeded.
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CNetNodes : public platform::Dialog, protected CRecordListOwner {
 public:
  explicit CNetNodes(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Whether a setter failed during an erase (the dialog closed).
  bool WriteFailed() const { return writeFailed_; }

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;
  [[nodiscard]] bool AfterErase(const std::vector<std::int64_t>& erased) override;

 private:
  CRecordListBody list_;
  bool writeFailed_ = false;
  bool removedExtensions_ = false;
  bool removedTrunkLines_ = false;
};
