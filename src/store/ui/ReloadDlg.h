#pragma once
// The progress dialogs of a configuration read from the PBX: CLoad reads the
// whole configuration after a connection, CReload reads it again while
// connected (mode 0 all of it, mode 1 the public directory only). Each shows
// its texts, does its work on the first tick of its timer (once it is
// visible) and closes itself; the user cannot cancel it.
#include <cstdint>
#include <functional>
#include <memory>

#include "image/ConfigImage.h"
#include "platform/ui/Dialog.h"
#include "platform/Messages.h"

namespace store {

// The timer the progress dialogs work on, and its period.
constexpr int kProgressTimerId = 14;
constexpr int kProgressTimerMs = 200;
// The label of a read's window that counts the items received, and how often
// it is brought up to date.
constexpr int kItemCountLabelId = 1186;
constexpr int kItemCountMs = 200;

// Base of the three progress dialogs: two texts (1184, 1185), a hidden and
// disabled Cancel button, the work on the first timer tick, Escape and the
// close box ignored.
class CProgressDlg : public platform::Dialog {
 public:
  explicit CProgressDlg(QWidget* parent = nullptr);
  ~CProgressDlg() override;

  // The work's result (1 success, 0 failure); read after the dialog closed.
  int Result() const { return result_; }
  // Ends the dialog as if Cancel were pressed.
  void Close();
  // One tick of a timer (public so tests can drive it).
  void OnTimer(int id);

 protected:
  void OnInitDialog() override;
  void OnCancel() override {}  // the work closes the dialog, never the user
  // The work; sets result_ and closes the dialog.
  virtual void DoWork() = 0;
  // Makes the window of a read count the items received while its work runs.
  void CountReadItems() { countsItems_ = true; }

  int result_ = 1;

 private:
  void ShowItemCount();

  class QTimer* timer_ = nullptr;
  bool countsItems_ = false;
  std::uint64_t countStart_ = 0;
  // Of no window: a reply wait holds the timers of the windows open before it.
  std::unique_ptr<class QTimer> countTimer_;
};

// The whole configuration read after a connection.
class CLoad : public CProgressDlg {
 public:
  explicit CLoad(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void DoWork() override;
};

// A new read while connected: mode 0 the whole configuration, mode 1 the
// public directory only. The part read again is first removed from the data
// memory, so items the PBX no longer holds are not kept (and not uploaded or
// saved later). Mode 0 starts as CLoad does, every card position back to its
// default, and once read clears ModifiedOffline: memory equals the PBX.
class CReload : public CProgressDlg {
 public:
  explicit CReload(int mode, QWidget* parent = nullptr);
  int Mode() const { return mode_; }

 protected:
  void OnInitDialog() override;
  void DoWork() override;

 private:
  int mode_;
};

// Runs CReload modally over the main window; true when the read succeeded.
bool RunReload(int mode);
// Before a whole read from the PBX: the configuration destroyed (the data
// memory and the image together), then the image made ready for the PBX's
// items. Every whole read starts so: the connection's of a new
// configuration, the refresh's and the read after a save of the same one.
void PrepareWholeRead(NextConfiguration next);
// Makes the table reset of the request senders re-read through RunReload.
void InstallReloadHooks();


}  // namespace store
