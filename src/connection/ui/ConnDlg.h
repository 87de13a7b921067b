#pragma once
// The connect dialog: the connection book, the data of the chosen entry and
// one radio button per link mode; "Connect" opens the link in the chosen
// mode and ends the dialog with IDOK once the programming socket is open.
// It also adds, edits and deletes book entries, opens the connection
// settings and reports every error of the connection component.
//
// In PPPoE mode the dialog first waits for the router's answer without
// blocking: the configuration socket posts its data and time-out messages to
// the dialog. After a successful set-up the configuration socket stays open
// until the disconnection, with nobody receiving its messages.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connection/ConnBook.h"
#include "connection/PppoeReply.h"
#include "platform/ui/Dialog.h"
#include "platform/Messages.h"
#include "platform/ui/WaitCursor.h"

class QTreeWidget;
class QTreeWidgetItem;

class CConnDlg : public platform::Dialog {
 public:
  // Control ids.
  static constexpr int IDC_SETTINGS = 20000;
  static constexpr int IDC_ADD = 20001;
  static constexpr int IDC_DELETE = 20002;
  static constexpr int IDC_MODIFY = 20003;
  static constexpr int IDC_LIST = 20006;
  static constexpr int IDC_MODE_LAN = 20010;  // the five modes follow in mode order
  static constexpr int IDC_MODE_WAN = 20011;
  static constexpr int IDC_MODE_PPPOE = 20012;
  static constexpr int IDC_MODE_RAS_ISDN = 20013;
  static constexpr int IDC_MODE_RAS_ANALOG = 20014;
  static constexpr int IDC_LABEL_ISDN = 20306;
  static constexpr int IDC_LABEL_ANALOG = 20307;
  static constexpr int IDC_LAN_ADDRESS = 20015;
  static constexpr int IDC_LAN_PORT = 20016;
  static constexpr int IDC_WAN_ADDRESS = 20017;
  static constexpr int IDC_WAN_PORT = 20018;
  static constexpr int IDC_PPPOE_NUMBER = 20021;
  static constexpr int IDC_PPPOE_CONNECTION = 20019;
  static constexpr int IDC_PPPOE_IP = 20007;
  static constexpr int IDC_PPPOE_PORT = 20026;
  static constexpr int IDC_ISDN_NUMBER = 20022;
  static constexpr int IDC_ISDN_RAS = 20024;
  static constexpr int IDC_ANALOG_NUMBER = 20023;
  static constexpr int IDC_ANALOG_RAS = 20025;

  explicit CConnDlg(QWidget* parent = nullptr);
  ~CConnDlg() override;

  // The window that receives the programming socket's messages (null: the
  // one installed by connection::SetProgrammingLinkTarget), their message ids
  // and the caller's link type, which chooses the port offset.
  void SetParams(platform::MessageTarget* target, unsigned dataMessage, unsigned timeoutMessage,
                 unsigned linkType);

  static std::string ErrorName(int code);
  // Shows the message of an error code with the error icon.
  void ReportError(int code);
  // Saves the book and loads it again with `name` (book text) as the entry to
  // select. On failure the user is told and the book is loaded again from the
  // file, which still holds the book as it was. True when the save succeeded.
  bool SaveBookAndSelect(const std::string& name);

  // Test seam: what the dialog holds and shows: the book and the file it read,
  // its list, the entry shown, whether a PPPoE link is awaited, the port
  // offset and the connection mode it remembers.
  CConnectionBook* Book() const { return book_.get(); }
  QTreeWidget* List() const { return list_; }
  const std::string& BookPath() const { return bookPath_; }
  CConnectionEntry* ShownEntry() const { return shown_; }
  bool IsPppoeWaiting() const { return pppoeWait_; }
  unsigned PortOffset() const { return portOffset_; }
  std::uint8_t RememberedMode() const { return rememberedMode_; }
  // Test seam: selects the row of the entry named `name` (UTF-8) as the user
  // would; false when none.
  bool SelectEntryByName(const std::string& name);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  class Relay;
  friend class Relay;

  void BuildControls();
  void FillList();
  void ShowEntry(CConnectionEntry* entry);
  void UpdateEntryButtons();
  void EnableControls(bool enable);
  void OnItemChanged();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnSettings();
  CConnectionEntry* SelectedListEntry() const;
  int CheckedMode() const;
  void Finish(int result);

  void StartPppoe(CConnectionEntry& entry);
  void OnLinkMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);
  void OnPppoeReply(const std::uint8_t* bytes, std::size_t count);
  void OnPppoeTimeout();
  void ReleaseConfigurationSocket();

  void ShowError(const std::string& text);

  std::string bookPath_;
  std::unique_ptr<CConnectionBook> book_;
  QTreeWidget* list_ = nullptr;
  std::optional<std::string> lastName_;  // book text
  std::uint8_t rememberedMode_ = 255;
  CConnectionEntry* shown_ = nullptr;
  unsigned dataMessage_ = platform::WM_LINK_DATA;
  unsigned timeoutMessage_ = platform::WM_LINK_TIMEOUT;
  unsigned portOffset_ = 1;
  unsigned linkType_ = 1;
  platform::MessageTarget* target_ = nullptr;
  bool pppoeWait_ = false;
  std::optional<platform::WaitCursor> pppoeCursor_;  // while the router's answer is awaited
  long errorValue_ = 0;

  bool filling_ = false;
  std::unique_ptr<Relay> relay_;         // receives the configuration socket's messages
  bool configSocketOurs_ = false;        // the configuration socket posts to relay_
  CConnectionEntry* pppoeEntry_ = nullptr;
  connection::PppoeReplyReader reply_;
  std::chrono::steady_clock::time_point replyDeadline_{};
};
