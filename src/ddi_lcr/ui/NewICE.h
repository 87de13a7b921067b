#pragma once
// "New event" / "Modify event": one Intercall event (id and description), a
// record dialog. Creation writes events one after the other; a modification
// that changes the id removes the old event with its destinations first, so
// that the destinations are not carried over. The event is held by its id:
// after a removal the old record is gone.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CNewICE : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1778;
  static constexpr int kIdEdit = 1779;
  static constexpr int kDescriptionLabel = 1014;
  static constexpr int kDescriptionEdit = 1008;

  // Modification mode edits the event `eventId`.
  CNewICE(bool creation, std::uint16_t eventId, RecordRefresh refresh, QWidget* parent = nullptr);


 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  std::uint16_t oldId_;
  bool idChanged_ = false;
  bool changed_ = false;
  std::uint16_t id_ = 0;
};
