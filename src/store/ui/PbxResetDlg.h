#pragma once
// Resetting (restarting) the PBX now, later, or at a time of day.
#include <functional>

#include "platform/ui/Dialog.h"

class QTimeEdit;

namespace store {

// Reset modes (parameter of 0xFF0E).
constexpr int RESET_NOW = 0;
constexpr int RESET_POSTPONED = 1;
constexpr int RESET_AT_TIME = 2;

// An immediate reset was sent by a dialog that ends the connection: close the
// modal windows, close the link, tell the user (string 1745) and rebuild the
// tree. Unset: the link ends, the text is shown and the tree is rebuilt.
std::function<void()>& ResetLinkLostHook();
// Before an immediate reset that ends the connection: whether the changes the
// PBX never received may go with it (asks the user); true when there are none.
// Unset: they may.
std::function<bool()>& AcceptUnsentLossHook();

class CResetMode : public platform::Dialog {
 public:
  explicit CResetMode(int disconnect, QWidget* parent = nullptr);
  // Test seam: the time picker the user sets.
  QTimeEdit* TimePicker() const { return timePicker_; }
  // Test seam: true once the reset request was sent.
  bool Sent() const { return sent_; }
  // The command that opened the dialog has already asked about the changes
  // the PBX never received (Disconnect, Exit): an immediate reset asks no more.
  void SetUnsentLossAsked() { unsentLossAsked_ = true; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // Sends the reset; clears the pending reset state only when it was sent.
  bool SendReset();

  int disconnect_;
  bool unsentLossAsked_ = false;
  QTimeEdit* timePicker_ = nullptr;
  bool sent_ = false;
};

}  // namespace store
