#pragma once
// The user-messages page of the extension property sheet, for one extension:
// its messages (number, caller, date, time, text), sortable by column. The
// erase button deletes the selected messages at once; the sheet's OK and
// Cancel write and undo nothing here.
#include <array>
#include <cstdint>

#include "extensions/ui/ExtensionPage.h"
#include "kit/BitmapButtons.h"

class CExtension;
namespace platform {
class ReportList;
}

class CUserMsg : public CExtensionPage {
  Q_OBJECT
 public:
  static constexpr unsigned kCaptionId = 123;  // User messages
  static constexpr int kList = 1020;
  static constexpr int kEraseButton = 1033;

  // The page for the extension of that key.
  explicit CUserMsg(std::uint16_t key, QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void SelectFirstRow();
  void OnErase();
  void OnColumnClick(int column);

  platform::ReportList* list_;
  std::array<BitmapButtonSpec, 1> buttons_;
};
