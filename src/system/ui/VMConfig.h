#pragma once
// The extensions assigned to the voice mail of a card: the available
// extensions on the left, the assigned ones with their total and notice
// times on the right, the voice mail's capacity and what is left of it
// below. "Add" assigns the selected available extensions with the times
// asked in CVMParams, "Erase" takes assigned ones back, "Modify" (or a double
// click) changes their times. OK writes the whole assignment.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Dialog.h"
#include "kit/BitmapButtons.h"
#include "rules/VoiceMailAssignments.h"

namespace platform {
class ReportList;
}

class CVMConfig : public platform::Dialog {
  Q_OBJECT
 public:
  static constexpr int kAvailable = 1554;
  static constexpr int kAssigned = 1555;
  static constexpr int kAdd = 1558;
  static constexpr int kErase = 1559;
  static constexpr int kModify = 1556;
  static constexpr int kCapacityText = 1560;
  static constexpr int kSurplusText = 1561;
  static constexpr int kMaxAssigned = 256;

  CVMConfig(int card, int port, QWidget* parent = nullptr);

  platform::ReportList* AvailableList() const { return available_; }
  platform::ReportList* AssignedList() const { return assigned_; }
  // Selects exactly these rows of a list (as the user would).
  static void SelectRows(platform::ReportList* list, const std::vector<int>& rows);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  struct Available {
    std::uint16_t key;
    QString label;
  };
  void FillAvailable(const std::vector<int>& selected);
  void FillAssigned(const std::vector<int>& selected);
  std::vector<int> SelectedRows(const platform::ReportList* list) const;
  void UpdateState();
  void AddSelected();
  void EraseSelected();
  void ModifySelected();

  int card_;
  int port_;
  std::uint16_t destination_ = kDefaultVoiceMailKey;
  std::vector<std::uint16_t> opening_;
  std::vector<VoiceMailRow> rows_;      // the assigned list, row by row
  std::vector<QString> rowLabels_;      // their labels
  std::vector<Available> available_rows_;
  platform::ReportList* available_ = nullptr;
  platform::ReportList* assigned_ = nullptr;
  std::array<BitmapButtonSpec, 3> buttons_;
  bool changed_ = false;
  bool filling_ = false;
};
