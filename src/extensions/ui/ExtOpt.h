#pragma once
// The options page of the extension property sheet: the option bits of the
// selected extensions as three-state boxes, one box per bit of four words
// (configuration options 0x111, service flags 0x117, service options 0x112
// and the public-directory areas 0x10C). A box shows checked when every
// selected extension has its bit, unchecked when none has it, indeterminate
// when they differ; only the boxes the user touched (or a rule changed) are
// written, to every selected extension, each keeping its other bits.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class QAbstractButton;
class CExtension;

class CExtOpt : public CExtensionPage {
 public:
  // The four words in the order of the box lists.
  enum Word : int { W_OPTIONS = 0, W_SERVICE_FLAGS, W_SERVICE_OPTIONS, W_AREAS, kWordCount };

  // Controls the rules and the validation name.
  static constexpr int IDC_ROOM = 1037;
  static constexpr int IDC_ROOM_ALARM = 1038;
  static constexpr int IDC_CLI_BASE_NUMBER = 1040;
  static constexpr int IDC_PICK_UP = 1054;
  static constexpr int IDC_SOFT_PHONE_UC = 1056;
  static constexpr int IDC_CONFERENCE = 1061;
  static constexpr int IDC_CONFERENCE_2_TRUNKS = 1062;
  static constexpr int IDC_SOFT_PHONE_STANDARD = 1097;
  static constexpr int IDC_ENABLE_CALL_RECORDING = 1098;
  static constexpr int IDC_SOFT_PHONE_HOTEL = 1651;
  static constexpr int IDC_MOBILITY = 1650;
  static constexpr int IDC_SHOW_ROOM_STATUS = 1071;
  static constexpr int IDC_CHECK_IN = 1072;
  static constexpr int IDC_ROOM_NOT_READY = 1073;
  static constexpr int IDC_PHONE_LOCKED = 1074;
  static constexpr int IDC_DONT_DISTURB = 1077;
  static constexpr int IDC_CALL_RECORDING = 1099;
  static constexpr int IDC_TEST_MODE = 1100;
  static constexpr int IDC_FIRST_AREA = 1081;  // Area 1; Area n is 1080 + n
  // The four frames.
  static constexpr int IDC_FRAME_CONFIGURATION = 1039;
  static constexpr int IDC_FRAME_SERVICE = 1079;
  static constexpr int IDC_FRAME_AREAS = 1080;
  static constexpr int IDC_FRAME_APPLICATIONS = 1103;

  // The page for the extensions of these keys, in selection order.
  explicit CExtOpt(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // "CLI with base number" just set: asks whether the other extensions on the
  // port may lose it (they lose it in the save).
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  // The box of a control: its word and position; false for another control.
  bool FindBox(int control, int& word, int& position) const;
  QAbstractButton* BoxOf(int control) const;
  int& ChangedOf(int control);
  bool IsChanged(int control) const;
  // Checked or indeterminate.
  bool IsOn(int control) const;
  void EnableBox(int control, bool enable);
  // The click rules of "Room", "Conference" and the three software phones.
  void ApplyClickRule(int control);
  void ApplySoftPhoneExclusivity();
  void ClearChangedFlags();
  // The user ticked "CLI with base number" and it is ticked still.
  bool GivesCliBaseNumber() const;
  bool AnyChanged() const;
  // Asked once, on the first selected extension: whether the barring table
  // of the rooms goes to or leaves the selection; "Phone locked" follows.
  void AskRoomsRule(const CExtension& first, bool& assignRoomBarring, bool& removeRoomBarring);
  // Writes the changed bits of one extension; false when a setter failed.
  [[nodiscard]] bool SaveExtension(std::uint16_t key, bool assignRoomBarring, bool removeRoomBarring);
  bool SaveOptions();

  std::array<std::vector<QAbstractButton*>, kWordCount> boxes_;
  std::array<std::vector<std::uint32_t>, kWordCount> masks_;
  std::array<std::vector<int>, kWordCount> changed_;
  std::array<std::vector<std::uint32_t>, kWordCount> words_;  // per extension, as the page opened
  bool hotel_ = false;
  bool cliBaseConfirmed_ = false;  // Yes to taking it off the others, since it was ticked
  int filling_ = 0;
};
