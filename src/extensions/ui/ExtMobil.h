#pragma once
// The mobility page of the extension property sheet: how the selected
// extensions are reached outside the office. Four texts (the incoming number
// that identifies the user, the number to call, the answer message and the
// direct number) and eight bits of the service flags 0x117 as three-state
// boxes. A field shows the common value of the selected extensions, or the
// mixed mark where they differ; only what the user changes is written, to
// every selected extension.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class QAbstractButton;

class CExtMobil : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 1053;  // Mobility
  // Edits.
  static constexpr int IDC_PHONE_NUMBER = 1006;     // 0x123
  static constexpr int IDC_MESSAGE = 1007;          // 0x110
  static constexpr int IDC_INCOMING_NUMBER = 1008;  // 0x124
  static constexpr int IDC_DIRECT_NUMBER = 1009;    // 0x12E
  // Boxes (bits of the service flags).
  static constexpr int IDC_REMOTE_MANAGEMENT = 1237;  // 0x100000
  static constexpr int IDC_CONTACTABLE = 1128;        // 0x20000, checked when the bit is clear
  static constexpr int IDC_CONTACTABLE_AT = 1129;     // 0x10000
  static constexpr int IDC_ANSWER_MESSAGE = 1130;     // 0x40000
  static constexpr int IDC_IF_NOT_CONNECTED = 1131;   // 0x80000
  static constexpr int IDC_SMS_ADVICE = 1132;         // 0x800000, hidden
  static constexpr int IDC_SMS_WHO_I_AM = 1133;       // 0x10000000, hidden
  static constexpr int IDC_DIRECT_CALL = 1134;        // 0x8000
  static constexpr int IDC_FRAME = 1646;
  static constexpr int IDC_INCOMING_LABEL = 1647;

  static constexpr int kEditCount = 4;
  static constexpr int kBoxCount = 8;

  // The page for the extensions of these keys, in selection order.
  explicit CExtMobil(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // Checks the fields the user changed; the first failure is shown and keeps
  // the page.
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  int EditIndex(int control) const;
  int BoxIndex(int control) const;
  bool IsChecked(int control) const;
  // The edits that follow a box: the phone number, the message, the direct number.
  void ApplyEnableRules();
  bool Fail(unsigned messageId, int control);
  // The edit's text as the PBX keeps it; false when the edit still shows that
  // the extensions differ (each keeps its own).
  bool EditText(int control, PbxText& text) const;
  void ClearChangedFlags();
  [[nodiscard]] bool SaveMobility();

  std::array<QAbstractButton*, kBoxCount> boxes_{};
  std::array<int, kEditCount> editChanged_{};
  std::array<int, kBoxCount> boxChanged_{};
  int filling_ = 0;
};
