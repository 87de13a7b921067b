#pragma once
// The parameters page of the extension property sheet: ten settings of one
// or several extensions (password, maximum of queued calls, users group,
// account, available charge, hotline number, e-mail address, language,
// private line with its number, associated extension). A field shows the
// common value of the selected extensions, or the mixed mark where they
// differ; only the fields the user changes are checked and written, to every
// selected extension.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class CExtParam : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 517;  // Parameters
  static constexpr int IDC_PASSWORD = 1105;        // 0x104
  static constexpr int IDC_MAX_QUEUED = 1107;      // 0x108
  static constexpr int IDC_USERS_GROUP = 1109;     // 0x113
  static constexpr int IDC_USERS_GROUP_LABEL = 1108;
  static constexpr int IDC_ACCOUNT = 1111;         // 0x10D
  static constexpr int IDC_CHARGE = 1113;          // 0x106
  static constexpr int IDC_HOTLINE = 1115;         // 0x10A
  static constexpr int IDC_EMAIL = 1117;           // 0x12B
  static constexpr int IDC_LANGUAGE = 1119;        // 0x107
  static constexpr int IDC_PRIVATE_LINE = 1126;    // 0x125, with the number
  static constexpr int IDC_PRIVATE_NUMBER = 1116;
  static constexpr int IDC_ASSOCIATED = 1128;      // 0x433

  // The fields, in the order they are checked; each has one changed flag
  // (the private line's combo and number share one).
  enum Field : int {
    F_PASSWORD = 0,
    F_MAX_QUEUED,
    F_USERS_GROUP,
    F_ACCOUNT,
    F_CHARGE,
    F_HOTLINE,
    F_EMAIL,
    F_LANGUAGE,
    F_PRIVATE_LINE,
    F_ASSOCIATED,
    kFieldCount
  };

  // The page for the extensions of these keys, in selection order.
  explicit CExtParam(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // Checks the changed fields in field order; the first failure is shown and
  // keeps the page on that field.
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  // The field's text as the PBX keeps it; false when the field still shows
  // that the extensions differ (each keeps its own).
  bool FieldText(int control, PbxText& text) const;
  // The key of the chosen row of a keyed combo; -1 for "None", -2 for no row.
  int ChosenKey(int combo) const;
  void EnablePrivateNumber();
  bool Fail(unsigned messageId, int control);
  void ClearChangedFlags();
  [[nodiscard]] bool SaveParams();

  std::array<int, kFieldCount> changed_{};
  int filling_ = 0;
};
