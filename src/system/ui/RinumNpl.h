#pragma once
// "Ri-Number": replaces a leading part of the service digits across the
// whole numbering plan. OK checks both prefixes, makes the new plan, refuses
// it when a new code would be longer than 10 digits (naming the service),
// asks about every prefix conflict of the new plan (a No changes nothing),
// then writes every service's item 0x2501 once, refreshes the numbering plan
// and closes. A failed write stops the dialog.
#include "platform/ui/Dialog.h"

class CRinumNpl : public platform::Dialog {
 public:
  static constexpr int kOldPrefixEdit = 1155;
  static constexpr int kNewPrefixEdit = 1156;
  static constexpr int kOldPrefixLabel = 1186;
  static constexpr int kNewPrefixLabel = 1187;
  static constexpr int kLine1 = 1184;
  static constexpr int kLine2 = 1185;
  static constexpr int kLine3 = 1190;

  explicit CRinumNpl(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
};
