#pragma once
// "Print", the second page of the "Charges documentation" sheet: where call
// records go (the PC program, a TCP port, or nowhere), the kinds of record
// printed on line (bits 24..30 of options word B) and the TCP port (item
// 0x27EA; the Ethernet base port + 20 when absent). Its controls are offered
// only while charge documentation is enabled on the Options page.
#include <array>
#include <optional>

#include "kit/RecordPage.h"

class CDocPrint : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 705;  // Print
  static constexpr int IDC_PC = 1583;
  static constexpr int IDC_TCP = 1087;
  static constexpr int IDC_NONE = 1086;
  static constexpr int IDC_PORT = 1330;
  static constexpr int IDC_TRUNK_CALLS = 1266;  // the first of the seven kinds

  explicit CDocPrint(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

  // After a click on "Enabling" of the Options page: the page is read again
  // from the stored items, with `enabled` in place of the stored enabling
  // (a page not shown yet takes it at its first showing).
  void ReloadForEnabling(bool enabled);
  // After the Options page saved: only the enable rules are applied again,
  // from the stored enabling; the values and what the user changed stay.
  void ReapplyEnableRules();

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void UpdateControls();
  bool Save();
  // The output's bits of options word A as the radios show them.
  std::uint32_t OutputBits() const;

  std::optional<bool> enablingShown_;  // the Options page's box, before it is saved
  bool enabled_ = false;
  int output_ = 0;  // the output radio chosen
  // The record kinds' bits as the page was filled from what is stored.
  std::uint32_t openedKinds_ = 0;
  int outputChanged_ = 0;
  int kindsChanged_ = 0;
  int portChanged_ = 0;
  int initialising_ = 0;
};
