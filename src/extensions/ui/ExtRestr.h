#pragma once
// The barring page of the extension property sheet, for one extension: per
// working mode of its company, the barring tables that apply to trunk
// selection, to extension selection and while the phone is locked (three
// masks per mode, bit n for table 0x0800 | n). Only the lists and modes the
// user edited are written, list by list, each in ascending mode order.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"
#include "kit/BitmapButtons.h"

class CExtension;

class CExtRestr : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 728;  // Barring tables
  static constexpr int kListCount = 3;         // trunk selection, extension selection, phone locked
  static constexpr int IDC_MODES = 1471;
  static constexpr int IDC_AVAILABLE = 1128;
  static constexpr int IDC_AVAILABLE_LABEL = 1304;
  static constexpr std::array<int, kListCount> kLists{1276, 1277, 1278};
  static constexpr std::array<int, kListCount> kListLabels{1305, 1307, 1308};
  static constexpr std::array<int, kListCount> kAddButtons{1285, 1287, 1289};
  static constexpr std::array<int, kListCount> kRemoveButtons{1286, 1288, 1290};
  // The extension's items of each list: token | mode.
  static constexpr std::array<std::uint16_t, kListCount> kTokens{0x1C0, 0x1D0, 0x1E0};

  // The page for the extension of that key.
  explicit CExtRestr(std::uint16_t key, QWidget* parent = nullptr);

  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  platform::ListBox* List(int id) const { return ControlAs<platform::ListBox>(id); }
  // The number of the working mode selected in the mode list; -1 when none.
  int SelectedMode() const;
  void ShowMode();
  void ApplyAddRules();
  void OnAdd(int list);
  void OnRemove(int list);
  bool Save();

  std::array<std::array<BitmapButtonSpec, 2>, kListCount> buttons_;
  std::vector<std::uint16_t> tableKeys_;
  std::vector<int> modes_;  // the company's mode numbers, in list order
  // Per list the masks of the modes, and their changed flags, by mode number.
  std::array<std::vector<std::uint32_t>, kListCount> masks_;
  // The masks as shown at opening: what the user changed.
  std::array<std::vector<std::uint32_t>, kListCount> opened_;
  std::array<std::array<int, 16>, kListCount> changed_{};
  int initialising_ = 0;
};
