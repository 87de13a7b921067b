#pragma once
// The window of a live port monitor: one row per channel of an ISDN
// basic-rate port, with the channel's state picture, its channel, its TEI and
// the other party of its call. The T0 and S0 monitors (CPopupT0, CPopupS0)
// differ in their rows. The windows are modeless, shown next to the watched
// port and refreshed by each poll step in diagnostic mode.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/ui/Dialog.h"

class QTreeWidget;

class CPortPopup : public platform::Dialog {
 public:
  static constexpr int kList = 1020;
  static constexpr int kExit = 2;
  enum Column { kPictureColumn = 0, kChannelColumn = 1, kTeiColumn = 2, kStatusColumn = 3 };

  // The row of `channel` shows the state; channels without a row are ignored.
  void SetChannelState(int channel, std::int32_t state, std::int32_t flag, std::uint16_t destination, int tei);
  // Every row back to the idle picture with empty columns.
  void ResetRows();
  // Texts in the current language and idle rows (before the window shows).
  void Reinitialise() { OnInitDialog(); }

  int RowCount() const;
  std::string CellText(int row, int column) const;
  // The picture index of a row (the port-state pictures).
  int RowImage(int row) const;
  // What Exit does before the window hides: the monitors that made the
  // window give it (the port stops being watched).
  void SetExitAction(std::function<void()> action) { exitAction_ = std::move(action); }

 protected:
  CPortPopup(int rows, bool channelNames, QWidget* parent);
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnCancel() override;

 private:
  void SetRowImage(int row, std::int32_t state, std::int32_t flag);
  QTreeWidget* list_;
  int rows_;
  bool channelNames_;  // the T0 rows are named B1, B2; the S0 rows show the channel
  std::function<void()> exitAction_;
};
