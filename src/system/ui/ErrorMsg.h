#pragma once
// "Error messages": the PBX's error messages, highest number first, each row
// carrying its message number. Erase deletes the selected messages (item
// 0x5001 of each number), last selected row first, after one question. The
// System node's "Error messages" leaf opens it.
#include <array>

#include "kit/BitmapButtons.h"
#include "platform/ui/Dialog.h"

namespace platform {
class ReportList;
}

class CErrorMsg : public platform::Dialog {
  Q_OBJECT
 public:
  static constexpr unsigned kTitleId = 623;  // Error messages
  static constexpr int IDC_LIST = 1020;
  static constexpr int IDC_ERASE = 1033;

  explicit CErrorMsg(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void UpdateButton();
  void OnErase();

  platform::ReportList* list_;
  std::array<BitmapButtonSpec, 1> buttons_;
};

// What the System node's "Error messages" leaf runs.
void OpenErrorMessages();
