#pragma once
// The routes page of the extension property sheet, for one extension: per
// working mode of its company, the routes it may use (a mask per mode, bit n
// for route 0x0300 | n), and its default route. Only the modes the user
// edited are written, and the default route only when chosen.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"
#include "kit/BitmapButtons.h"

class CExtension;

class CExtRoute : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 537;  // Routes
  static constexpr int IDC_MODES = 1471;
  static constexpr int IDC_AVAILABLE_FRAME = 1129;
  static constexpr int IDC_AVAILABLE = 1128;
  static constexpr int IDC_MODE_FRAME = 1130;
  static constexpr int IDC_MODE_ROUTES = 1131;
  static constexpr int IDC_USE_FRAME = 1582;
  static constexpr int IDC_DEFAULT_FRAME = 1583;
  static constexpr int IDC_DEFAULT_ROUTE = 1121;
  static constexpr int IDC_ADD = 1558;
  static constexpr int IDC_REMOVE = 1559;

  // The page for the extension of that key.
  explicit CExtRoute(std::uint16_t key, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  platform::ListBox* List(int id) const { return ControlAs<platform::ListBox>(id); }
  // The number of the working mode selected in the mode list; -1 when none.
  int SelectedMode() const;
  void ShowMode();
  void ApplyAddRule();
  void OnAdd();
  void OnRemove();
  void ClearChangedFlags();
  bool Save();

  std::array<BitmapButtonSpec, 2> buttons_;
  std::vector<std::uint16_t> routeKeys_;
  std::vector<int> modes_;              // the company's mode numbers, in list order
  std::vector<std::uint32_t> masks_;    // by mode number
  std::vector<std::uint32_t> opened_;   // the masks as shown at opening: what the user changed
  std::array<int, 16> modeChanged_{};  // by mode number
  int defaultChanged_ = 0;
  int initialising_ = 0;
};
