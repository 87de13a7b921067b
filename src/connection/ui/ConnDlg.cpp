/*
 * Runs the connect dialog from the stored book to an open link. OnInitDialog loads the book,
 * FillList turns its entries into rows, and ShowEntry shows one entry and enables the modes its
 * data allows. OnOK then hands the selected entry to the connect operation of the checked mode;
 * four modes block until Finish, while PPPoE returns to the event loop and goes on when Relay
 * passes a socket message to OnLinkMessage. shown_, pppoeEntry_ and the list rows point into book_
 * without owning anything, so a Load must be followed by FillList and ShowEntry.
 */
#include "connection/ui/ConnDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "connection/ConnBookSettings.h"
#include "platform/ui/IpAddressCtrl.h"
#include "connection/ui/ConnDlgErrors.h"
#include "connection/ui/ConnTexts.h"
#include "connection/ui/ConnEdit.h"
#include "connection/ui/ConnMode.h"
#include "connection/ConnSocket.h"
#include "connection/ui/ConnsetDlg.h"
#include "connection/LinkState.h"
#include "connection/ui/RasDial.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/LangTexts.h"

using namespace connection;
using platform::Notice;

namespace {

// Modes are numbered 1 to 5 like the LINK_ constants, and a mode's radio has the id IDC_MODE_LAN +
// mode - 1: mode 3, PPPoE, is 20012.
constexpr int kModeCount = 5;

// A field's label: the table's text and a colon.
std::string Label(unsigned id) { return LoadLangString(id) + ":"; }

std::string PortText(std::uint16_t port) { return port == kPortNotSet ? std::string() : std::to_string(port); }

// Turns the book's marker for a missing address into an empty optional, so that the field stays
// blank instead of showing the marker as an address.
std::optional<std::uint32_t> OptionalAddress(std::uint32_t address) {
  if (address == kAddressNotSet) return std::nullopt;
  return address;
}

// Book text is in code page 1252 and the controls take UTF-8; a missing number gives an empty
// text.
std::string NumberText(const std::optional<std::string>& number) {
  return number ? platform::Cp1252ToUtf8(*number) : std::string();
}

// A port typed as digits: 1 to 65535, else nothing.
std::optional<std::uint16_t> ParsePort(const std::string& text) {
  // The limit of five digits keeps the value well inside a long. "65536" passes this test and is
  // refused by the range check below; "00080" gives 80.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// Hands the configuration socket's messages to the dialog.
class CConnDlg::Relay : public platform::MessageTarget {
 public:
  explicit Relay(CConnDlg& dialog) : dialog_(dialog) {}
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    dialog_.OnLinkMessage(message, wParam, lParam);
  }

 private:
  // The dialog owns the relay, so this reference holds for the relay's whole life.
  CConnDlg& dialog_;
};

// Starting with the installed target lets the dialog connect even when SetParams is not called.
CConnDlg::CConnDlg(QWidget* parent)
    : Dialog(parent), target_(ProgrammingLinkTarget()), relay_(std::make_unique<Relay>(*this)) {
  BuildControls();
}

CConnDlg::~CConnDlg() {
  if (pppoeWait_) {
    // Closed while the router had not answered: the set-up is abandoned.
    pppoeWait_ = false;
    Disconnect();
  }
  // relay_ is destroyed with the dialog, so a configuration socket that stays open must stop
  // posting to it first.
  ReleaseConfigurationSocket();
}

void CConnDlg::BuildControls() {
  setWindowTitle(QString::fromStdString(LoadLangString(kConnectTitleText)));
  auto* outer = new QHBoxLayout(Body());

  // The book and its buttons.
  auto* left = new QVBoxLayout();
  list_ = new QTreeWidget(Body());
  list_->setColumnCount(1);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setColumnWidth(0, 130);
  list_->setMinimumWidth(150);
  RegisterControl(IDC_LIST, list_);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnModify(); });
  left->addWidget(list_, 1);
  auto* bookButtons = new QHBoxLayout();
  bookButtons->addWidget(AddButton(IDC_ADD, LoadLangString(105)));
  bookButtons->addWidget(AddButton(IDC_DELETE, LoadLangString(kDeleteText)));
  bookButtons->addWidget(AddButton(IDC_MODIFY, LoadLangString(115)));
  left->addLayout(bookButtons);
  left->addWidget(AddButton(IDC_SETTINGS, LoadLangString(863)));
  outer->addLayout(left);

  // One row per mode: its radio, then its data. The radios share one parent,
  // so they exclude each other.
  auto* grid = new QGridLayout();
  // The user cannot type in these fields, yet they are more than display: OnOK and StartPppoe read
  // the dial-up profiles, the router address and the port back from them.
  auto readOnly = [this](int id) {
    platform::Edit* edit = AddEdit(id);
    edit->setReadOnly(true);
    return edit;
  };
  auto address = [this](int id) {
    auto* ctrl = new platform::IpAddressCtrl(Body());
    ctrl->setReadOnly(true);
    RegisterControl(id, ctrl);
    return ctrl;
  };
  auto label = [this](const std::string& text) { return new QLabel(QString::fromStdString(text), Body()); };
  int row = 0;
  grid->addWidget(AddRadio(IDC_MODE_LAN, "Ethernet LAN"), row, 0);
  grid->addWidget(label(Label(582)), row, 1);
  grid->addWidget(address(IDC_LAN_ADDRESS), row, 2);
  grid->addWidget(label(Label(kBasePortText)), row, 3);
  grid->addWidget(readOnly(IDC_LAN_PORT), row, 4);
  ++row;
  grid->addWidget(AddRadio(IDC_MODE_WAN, "Ethernet WAN"), row, 0);
  grid->addWidget(label(Label(582)), row, 1);
  grid->addWidget(address(IDC_WAN_ADDRESS), row, 2);
  grid->addWidget(label(Label(kBasePortText)), row, 3);
  grid->addWidget(readOnly(IDC_WAN_PORT), row, 4);
  ++row;
  grid->addWidget(AddRadio(IDC_MODE_PPPOE, "PPPoE ISDN"), row, 0);
  grid->addWidget(label(Label(726)), row, 1);
  grid->addWidget(readOnly(IDC_PPPOE_NUMBER), row, 2);
  grid->addWidget(label(Label(1199)), row, 3);
  grid->addWidget(readOnly(IDC_PPPOE_CONNECTION), row, 4);
  ++row;
  // PPPoE takes two rows; this second one has no radio, so its first column stays empty.
  grid->addWidget(label("Router:"), row, 1);
  grid->addWidget(address(IDC_PPPOE_IP), row, 2);
  grid->addWidget(label(Label(1031)), row, 3);
  grid->addWidget(readOnly(IDC_PPPOE_PORT), row, 4);
  ++row;
  // Both dial-up radios carry the same text; the label beside each tells them apart and is enabled
  // and disabled together with its radio.
  auto* isdnRadio = new QHBoxLayout();
  isdnRadio->addWidget(AddRadio(IDC_MODE_RAS_ISDN, LoadLangString(kRemoteAccessText)));
  isdnRadio->addWidget(AddLabel(IDC_LABEL_ISDN, "ISDN"));
  grid->addLayout(isdnRadio, row, 0);
  grid->addWidget(label(Label(726)), row, 1);
  grid->addWidget(readOnly(IDC_ISDN_NUMBER), row, 2);
  grid->addWidget(label(Label(1199)), row, 3);
  grid->addWidget(readOnly(IDC_ISDN_RAS), row, 4);
  ++row;
  auto* analogRadio = new QHBoxLayout();
  analogRadio->addWidget(AddRadio(IDC_MODE_RAS_ANALOG, LoadLangString(kRemoteAccessText)));
  analogRadio->addWidget(AddLabel(IDC_LABEL_ANALOG, LoadLangString(kAnalogueText)));
  grid->addLayout(analogRadio, row, 0);
  grid->addWidget(label(Label(726)), row, 1);
  grid->addWidget(readOnly(IDC_ANALOG_NUMBER), row, 2);
  grid->addWidget(label(Label(1199)), row, 3);
  grid->addWidget(readOnly(IDC_ANALOG_RAS), row, 4);
  outer->addLayout(grid, 1);

  AddButtonRow({{platform::IDOK, LoadLangString(kConnectText)}, {platform::IDCANCEL, LoadLangString(384)}}, platform::IDOK);
  EnableControl(IDC_DELETE, false);
  EnableControl(IDC_MODIFY, false);
}

// The values are only stored here and used when a link is opened. The two message ids serve the
// programming socket and the configuration socket alike, so they must not change while a router
// answer is awaited: OnLinkMessage compares against them.
void CConnDlg::SetParams(platform::MessageTarget* target, unsigned dataMessage, unsigned timeoutMessage,
                         unsigned linkType) {
  target_ = target ? target : ProgrammingLinkTarget();
  dataMessage_ = dataMessage;
  timeoutMessage_ = timeoutMessage;
  linkType_ = linkType;
  portOffset_ = PortOffsetForLinkType(linkType);
}

std::string CConnDlg::ErrorName(int code) { return connection::ErrorName(code); }

void CConnDlg::OnInitDialog() {
  // The book named by "File"; only then the last entry used counts.
  lastName_.reset();
  if (std::optional<std::string> file = ReadConnSetting(kSettingFile)) {
    bookPath_ = MovedBookPathSetting(*file);
    if (std::optional<std::string> last = ReadConnSetting(kSettingLastName)) lastName_ = platform::Utf8ToCp1252(*last);
  } else {
    bookPath_ = BookPathSetting();
  }
  book_ = std::make_unique<CConnectionBook>();
  book_->Load(bookPath_, lastName_);
  FillList();
  // 255 stands for no remembered mode. Stored text that is not a number becomes 0 through atoi,
  // which matches no mode, so ShowEntry then takes the first usable one.
  rememberedMode_ = 255;
  if (std::optional<std::string> type = ReadConnSetting(kSettingLastType))
    rememberedMode_ = static_cast<std::uint8_t>(std::atoi(type->c_str()));
  // FillList selects its row with signals blocked, so OnItemChanged does not run and the entry has
  // to be shown from here.
  ShowEntry(book_->GetSelected());
  UpdateEntryButtons();
}

// Rebuilds the rows from book_; without a book the list is just emptied. filling_ makes
// OnItemChanged return early for the same time that the list's signals are blocked.
void CConnDlg::FillList() {
  filling_ = true;
  {
    // Selecting the marked entry by code is no choice of the user's.
    QSignalBlocker block(list_);
    list_->clear();
    if (book_) {
      book_->SortByName();
      for (const auto& entry : book_->Entries()) {
        auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(platform::Cp1252ToUtf8(entry->Name))});
        // The row carries the plain address of the entry, which SelectedListEntry casts back. Rows
        // must therefore be rebuilt before they are used again after the book was loaded or
        // dropped.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.get())));
        if (entry->Marked) {
          list_->setCurrentItem(item);
          item->setSelected(true);
          list_->scrollToItem(item);
        }
      }
    }
  }
  filling_ = false;
}

// Fills the fields from the entry and the stored settings, then decides which modes can be used
// and which radio is checked. Null empties the fields, puts the default PPPoE port back and
// disables the five modes.
void CConnDlg::ShowEntry(CConnectionEntry* e) {
  shown_ = e;
  auto addressCtrl = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };

  addressCtrl(IDC_LAN_ADDRESS)->SetOptionalAddress(e ? OptionalAddress(e->LanAddress) : std::nullopt);
  SetItemText(IDC_LAN_PORT, e ? PortText(e->LanBasePort) : std::string());
  // Address and port are both needed: an entry with a LAN address but no base port leaves the LAN
  // radio disabled.
  bool lan = e && e->LanAddress != kAddressNotSet && e->LanBasePort != kPortNotSet;

  addressCtrl(IDC_WAN_ADDRESS)->SetOptionalAddress(e ? OptionalAddress(e->WanAddress) : std::nullopt);
  SetItemText(IDC_WAN_PORT, e ? PortText(e->WanBasePort) : std::string());
  bool wan = e && e->WanAddress != kAddressNotSet && e->WanBasePort != kPortNotSet;

  bool isdn = e && e->IsdnNumber && !e->IsdnNumber->empty();
  bool analog = e && e->AnalogNumber && !e->AnalogNumber->empty();
  const std::string isdnText = e ? NumberText(e->IsdnNumber) : std::string();

  SetItemText(IDC_PPPOE_NUMBER, isdnText);
  if (e) {
    // The connection name, router address and port belong to the settings, not to the entry. They
    // are read anew on each call, so a change made in the settings dialog appears with the next
    // ShowEntry.
    SetItemText(IDC_PPPOE_CONNECTION, ReadConnSetting(kSettingPppoeConnection).value_or(std::string()));
    std::optional<std::string> ip = ReadConnSetting(kSettingPppoeIp);
    addressCtrl(IDC_PPPOE_IP)->SetOptionalAddress(ip ? ParseReversedAddress(*ip) : std::nullopt);
    SetItemText(IDC_PPPOE_PORT, PppoePortSetting(true));
  } else {
    SetItemText(IDC_PPPOE_CONNECTION, "");
    addressCtrl(IDC_PPPOE_IP)->Clear();
    SetItemText(IDC_PPPOE_PORT, kDefaultPppoePort);
  }

  SetItemText(IDC_ISDN_NUMBER, isdnText);
  SetItemText(IDC_ISDN_RAS, e ? ReadConnSetting(kSettingIsdnRas).value_or(std::string()) : std::string());
  SetItemText(IDC_ANALOG_NUMBER, e ? NumberText(e->AnalogNumber) : std::string());
  SetItemText(IDC_ANALOG_RAS, e ? ReadConnSetting(kSettingAnalogRas).value_or(std::string()) : std::string());

  // The order must be that of the mode numbers, as the loop below indexes with mode - 1. The ISDN
  // number enables both mode 3 (PPPoE) and mode 4 (dial-up).
  const bool enabled[kModeCount] = {lan, wan, isdn, isdn, analog};
  EnableControl(IDC_LABEL_ISDN, isdn);
  EnableControl(IDC_LABEL_ANALOG, analog);

  // The remembered mode decides; without one, the entry's preferred mode;
  // failing both, the first mode that can be used.
  int chosen = 0;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    EnableControl(IDC_MODE_LAN + mode - 1, enabled[mode - 1]);
    CheckButton(IDC_MODE_LAN + mode - 1, platform::BST_UNCHECKED);
    if (!enabled[mode - 1] || chosen) continue;
    // A mode counts here only when it is enabled. With just an ISDN number, no remembered mode and
    // a preferred mode of 1, nothing matches, and the search below picks 3, the first enabled
    // mode.
    if (rememberedMode_ != 255 ? mode == rememberedMode_ : (e && mode == e->PreferredMode)) chosen = mode;
  }
  if (!chosen) {
    for (int mode = 1; mode <= kModeCount && !chosen; ++mode)
      if (enabled[mode - 1]) chosen = mode;
  }
  // With no usable mode no radio is checked; CheckedMode then returns 0 and OnOK asks for a mode.
  if (chosen) CheckButton(IDC_MODE_LAN + chosen - 1, platform::BST_CHECKED);
}

// "Delete" and "Modify" act on the shown entry, so they are offered only with one.
void CConnDlg::UpdateEntryButtons() {
  EnableControl(IDC_DELETE, shown_ != nullptr);
  EnableControl(IDC_MODIFY, shown_ != nullptr);
}

// Disabling greys the commands and all modes for the time of a connection attempt. Enabling is not
// the plain reverse: ShowEntry works out again which modes the entry allows, and
// UpdateEntryButtons switches "Delete" and "Modify" off again when no entry is shown.
void CConnDlg::EnableControls(bool enable) {
  for (int id : {IDC_LIST, IDC_ADD, IDC_DELETE, IDC_MODIFY, platform::IDOK, platform::IDCANCEL, IDC_SETTINGS})
    EnableControl(id, enable);
  if (!enable) {
    for (int mode = 0; mode < kModeCount; ++mode) EnableControl(IDC_MODE_LAN + mode, false);
    EnableControl(IDC_LABEL_ISDN, false);
    EnableControl(IDC_LABEL_ANALOG, false);
    return;
  }
  // Comes after the loop because a disabled control cannot take the focus.
  FocusControl(platform::IDCANCEL);
  ShowEntry(book_ ? book_->GetSelected() : nullptr);
  UpdateEntryButtons();
}

bool CConnDlg::SelectEntryByName(const std::string& name) {
  const QList<QTreeWidgetItem*> items = list_->findItems(QString::fromStdString(name), Qt::MatchExactly);
  if (items.isEmpty()) return false;
  // Signals are not blocked here, so a changed selection runs OnItemChanged just as a click does.
  // Among equal names the first row found is taken.
  list_->setCurrentItem(items.front());
  return true;
}

CConnectionEntry* CConnDlg::SelectedListEntry() const {
  const QList<QTreeWidgetItem*> items = list_->selectedItems();
  if (items.isEmpty()) return nullptr;
  return reinterpret_cast<CConnectionEntry*>(items.front()->data(0, Qt::UserRole).value<quintptr>());
}

// The result is a mode number that compares directly with the LINK_ constants; 0 means that no
// radio is checked.
int CConnDlg::CheckedMode() const {
  for (int mode = 1; mode <= kModeCount; ++mode)
    if (IsButtonChecked(IDC_MODE_LAN + mode - 1) == platform::BST_CHECKED) return mode;
  return 0;
}

void CConnDlg::OnItemChanged() {
  if (filling_ || !book_) return;
  CConnectionEntry* entry = SelectedListEntry();
  if (!entry) return;
  // Clearing the old marks first keeps a single entry marked. The mark is what later calls of
  // GetSelected go by, for example when EnableControls shows the entry again.
  book_->UnmarkAll();
  entry->Marked = 1;
  // From the first choice by the user on, the mode of the last connection no longer counts and the
  // preferred mode of the entry decides.
  rememberedMode_ = 255;
  ShowEntry(entry);
  UpdateEntryButtons();
}

void CConnDlg::OnCommand(int id, Notice notice) {
  // Other notices end here and do not reach the base class either.
  if (notice != Notice::Clicked) return;
  switch (id) {
    case IDC_ADD: OnAdd(); break;
    case IDC_MODIFY: OnModify(); break;
    case IDC_DELETE: OnDelete(); break;
    case IDC_SETTINGS: OnSettings(); break;
    default: Dialog::OnCommand(id, notice); break;
  }
}

void CConnDlg::OnAdd() {
  if (!book_) book_ = std::make_unique<CConnectionBook>();
  CConnEdit edit(true, *book_, nullptr, [this](const std::string& name) { return SaveBookAndSelect(name); }, this);
  edit.DoModal();
  UpdateEntryButtons();
}

void CConnDlg::OnModify() {
  // A double-click in the list also arrives here, past the button, so the button's state is
  // checked as well.
  if (!book_ || !shown_ || !IsControlEnabled(IDC_MODIFY)) return;
  CConnEdit edit(false, *book_, shown_, [this](const std::string& name) { return SaveBookAndSelect(name); }, this);
  edit.DoModal();
  UpdateEntryButtons();
}

bool CConnDlg::SaveBookAndSelect(const std::string& name) {
  if (!book_) return false;
  const bool saved = book_->Save(bookPath_) == 1;
  if (!saved) ShowError(LoadLangString(kSaveFailedText));
  // The book in memory follows the file (after a failed save, the old file).
  book_->Load(bookPath_, name);
  // The rows and shown_ still refer to the book from before the load, so both are renewed before
  // anything uses them.
  FillList();
  ShowEntry(book_->GetSelected());
  UpdateEntryButtons();
  return saved;
}

void CConnDlg::OnDelete() {
  CConnectionEntry* marked = book_ ? book_->GetSelected() : nullptr;
  if (!marked || !shown_) return;
  // The second button, "No", is the default, so pressing Enter at once deletes nothing.
  int answer = platform::ShowPrompt(LoadLangString(kDeleteQuestionText), kAppCaption,
                                    platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  if (answer != platform::IDYES) return;
  book_->Remove(marked);
  if (book_->Save(bookPath_) != 1) ShowError(LoadLangString(kSaveFailedText));
  // Loaded again either way: after a failed save the entry is still in the
  // file, and the list must show the file as it is.
  book_->Load(bookPath_, std::nullopt);
  FillList();
  // No entry is shown after a deletion, which also disables "Delete" and "Modify" until the user
  // chooses again.
  ShowEntry(nullptr);
  UpdateEntryButtons();
}

void CConnDlg::OnSettings() {
  CConnsetDlg settings(this);
  if (settings.DoModal() != platform::IDOK) return;
  std::optional<std::string> file = ReadConnSetting(kSettingFile);
  // The book is kept only when the setting names the same file and that file was not newly
  // created. A new file under the old path has other contents, so the path alone does not settle
  // it.
  if (!(file && *file == bookPath_ && !settings.NewFileCreated())) {
    // shown_ points into the book and must go with it; FillList without a book then clears the
    // rows. If no file is set, the dialog goes on without a book.
    book_.reset();
    shown_ = nullptr;
    FillList();
    if (file) {
      bookPath_ = *file;
      book_ = std::make_unique<CConnectionBook>();
      book_->Load(bookPath_, lastName_);
      FillList();
    }
  }
  // Needed even when the book was kept, because the settings dialog may have changed the PPPoE and
  // dial-up values that ShowEntry reads.
  ShowEntry(book_ ? book_->GetSelected() : nullptr);
  UpdateEntryButtons();
}

void CConnDlg::OnOK() {
  if (pppoeWait_) return;
  CConnectionEntry* entry = SelectedListEntry();
  if (!entry) {
    ShowError(LoadLangString(kNoEntryText));
    return;
  }
  const int mode = CheckedMode();
  if (mode == 0) {
    ShowError(LoadLangString(kNoModeText));
    return;
  }
  // Entry and mode are stored before the attempt, so the next start offers them again even if this
  // connection fails. The name is stored as UTF-8 and OnInitDialog converts it back to book text.
  WriteConnSetting(kSettingLastName, platform::Cp1252ToUtf8(entry->Name));
  WriteConnSetting(kSettingLastType, std::to_string(mode));
  // Errors left from an earlier attempt would otherwise show up in the report on this one.
  ClearSavedSocketErrors();

  // Runs a connect operation with the controls disabled. The wait cursor ends when the lambda
  // returns, so it is gone before Finish shows an error; Finish also enables the controls again
  // after a failure.
  auto blocking = [this](auto&& connect) {
    const platform::WaitCursor wait;
    EnableControls(false);
    return connect();
  };
  int result = 0;
  switch (mode) {
    case LINK_ETHERNET_LAN:
      result = blocking([&] { return ConnectLan(*entry, target_, dataMessage_, timeoutMessage_, portOffset_, linkType_); });
      break;
    case LINK_ETHERNET_WAN:
      result = blocking([&] { return ConnectWan(*entry, target_, dataMessage_, timeoutMessage_, portOffset_, linkType_); });
      break;
    case LINK_RAS_ISDN: {
      const std::string profile = GetItemText(IDC_ISDN_RAS);
      // Checked before blocking() disables the controls, so that this return leaves the dialog
      // usable.
      if (profile.empty()) {
        ShowError(LoadLangString(kNoIsdnModemText));
        return;
      }
      result = blocking([&] {
        return ConnectRasIsdn(*entry, target_, dataMessage_, timeoutMessage_, portOffset_, linkType_, profile);
      });
      break;
    }
    case LINK_RAS_ANALOG: {
      const std::string profile = GetItemText(IDC_ANALOG_RAS);
      if (profile.empty()) {
        ShowError(LoadLangString(kNoAnalogModemText));
        return;
      }
      result = blocking([&] {
        return ConnectRasAnalog(*entry, target_, dataMessage_, timeoutMessage_, portOffset_, linkType_, profile);
      });
      break;
    }
    case LINK_PPPOE_ISDN:
      // Skips Finish: the result is not known yet and is dealt with in OnPppoeReply or
      // OnPppoeTimeout.
      StartPppoe(*entry);
      return;
    default:
      errorValue_ = mode;
      result = kErrBadMode;
      break;
  }
  Finish(result);
}

void CConnDlg::Finish(int result) {
  if (result == 0) {
    EndDialog(platform::IDOK);
    return;
  }
  ReportError(result);
  EnableControls(true);
}

void CConnDlg::OnCancel() {
  if (pppoeWait_) {
    // Leaving while the router has not answered abandons the set-up.
    pppoeWait_ = false;
    pppoeCursor_.reset();
    // The wait flag is already cleared, so a socket message that still arrives is dropped by the
    // checks in OnPppoeReply and OnPppoeTimeout.
    Disconnect();
    configSocketOurs_ = false;
  }
  EndDialog(platform::IDCANCEL);
}

// ---- PPPoE set-up ----

void CConnDlg::StartPppoe(CConnectionEntry& entry) {
  const std::string profile = GetItemText(IDC_PPPOE_CONNECTION);
  if (profile.empty()) {
    ShowError(LoadLangString(kNoPppoeModemText));
    return;
  }
  const auto* routerCtrl = ControlAs<platform::IpAddressCtrl>(IDC_PPPOE_IP);
  // An address typed only in part gets its own message; a blank one is reported below as missing.
  if (!routerCtrl->IsBlank() && !routerCtrl->IsComplete()) {
    ShowError(LoadLangString(kPartialRouterText));
    return;
  }
  std::optional<std::uint32_t> router = routerCtrl->Address();
  if (!router || *router == kAddressNotSet) {
    ShowError(LoadLangString(kNoRouterText));
    return;
  }
  // The port is a setting typed by hand: one that does not fit is refused
  // instead of being cut to another port.
  std::optional<std::uint16_t> port = ParsePort(GetItemText(IDC_PPPOE_PORT));
  if (!port) {
    ShowError(LoadLangString(kBadRouterPortText));
    return;
  }

  // The wait state, the emptied reply reader and the deadline must stand before the socket is
  // opened, since its messages are ignored while pppoeWait_ is false.
  pppoeWait_ = true;
  pppoeCursor_.emplace();
  EnableControls(false);
  reply_.Reset();
  // Stays valid during the wait because the controls that could reload the book are disabled until
  // it ends.
  pppoeEntry_ = &entry;
  replyDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(PppoeReplyTimeoutMs());
  // The messages go to relay_, not to target_: the router's answer concerns this dialog, while
  // target_ is meant for the programming link.
  int result = ConnectPppoeConfig(entry, relay_.get(), dataMessage_, timeoutMessage_, *router, *port, linkType_);
  if (result != 0) {
    pppoeWait_ = false;
    pppoeCursor_.reset();
    ReportError(result);
    EnableControls(true);
    return;
  }
  configSocketOurs_ = true;
}

// For a data message lParam is the address of a posted block and wParam its length in bytes. The
// block belongs to the receiver, so it is copied and freed here, even if the wait is already over.
void CConnDlg::OnLinkMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == dataMessage_) {
    std::vector<std::uint8_t> bytes;
    if (lParam) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(lParam);
      bytes.assign(data, data + wParam);
      platform::FreePostedBlock(lParam);
    }
    // Without a block the count is 0: the reader skips it, but the deadline is still checked.
    OnPppoeReply(bytes.data(), bytes.size());
  } else if (message == timeoutMessage_) {
    OnPppoeTimeout();
  }
}

void CConnDlg::OnPppoeReply(const std::uint8_t* bytes, std::size_t count) {
  if (!pppoeWait_) return;
  std::optional<std::uint16_t> status = reply_.Feed(bytes, count);
  if (!status) {
    // Not the answer (yet): the time-out armed with the request runs on, as
    // received bytes do not stop it.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(replyDeadline_ - std::chrono::steady_clock::now());
    // The cast drops fractions, so 0.6 ms left counts as 0 and ends the wait. An empty socket slot
    // ends it too, as no answer can come any more.
    if (left.count() <= 0 || !ConfigurationSocket()) OnPppoeTimeout();
    return;
  }
  // The answer came: its time-out is over.
  if (ConfigurationSocket()) ConfigurationSocket()->CancelResponseTimeout();
  pppoeCursor_.reset();
  // Cleared before a prompt or the dialling starts, so that further messages of the configuration
  // socket do not enter this method a second time.
  pppoeWait_ = false;
  if (*status != 0) {
    // The status travels to the error text in errorValue_; ReportError sets it back to 0 once it
    // is shown.
    errorValue_ = *status;
    ReportError(kErrPppoeRefused);
    Disconnect();
    configSocketOurs_ = false;
    EnableControls(true);
    return;
  }
  // Second stage: the router has accepted, and the programming link is opened with the caller's
  // target. The controls are still disabled, so the connection name is the one StartPppoe checked.
  const int result = platform::UnderWaitCursor([&] {
    return ConnectPppoe(*pppoeEntry_, target_, dataMessage_, timeoutMessage_, GetItemText(IDC_PPPOE_CONNECTION),
                        portOffset_, linkType_);
  });
  if (result == 0) {
    ReleaseConfigurationSocket();
    EndDialog(platform::IDOK);
    return;
  }
  // The report collects the saved socket and dial-up errors, so it comes before Disconnect touches
  // the links.
  ReportError(result);
  Disconnect();
  configSocketOurs_ = false;
  platform::ShowPrompt(LoadLangString(kPppoeFailedText), kAppCaption, platform::MB_OK);
  EnableControls(true);
}

void CConnDlg::OnPppoeTimeout() {
  // The time-out message and the deadline check in OnPppoeReply can both lead here; whichever
  // comes first ends the wait and the other does nothing.
  if (!pppoeWait_) return;
  pppoeCursor_.reset();
  Disconnect();
  configSocketOurs_ = false;
  pppoeWait_ = false;
  ShowError(LoadLangString(kTimeoutText));
  EnableControls(true);
}

// The configuration socket outlives the dialog: its later messages go nowhere.
void CConnDlg::ReleaseConfigurationSocket() {
  // The flag is cleared below, so the call from the destructor after a successful set-up has no
  // effect.
  if (!configSocketOurs_) return;
  if (ConfigurationSocket()) ConfigurationSocket()->Retarget(nullptr);
  configSocketOurs_ = false;
}

// ---- Messages ----

void CConnDlg::ReportError(int code) {
  ConnErrorContext context;
  context.programmingError = ProgrammingSavedError();
  context.configurationError = ConfigurationSavedError();
  context.errorValue = errorValue_;
  // The socket group wins: a code with both group bits set is reported without dial-up details,
  // and the stored dial-up error is left as it is.
  const bool dialUp = !(code & kErrGroupSocket) && (code & kErrGroupDialUp);
  if (dialUp) {
    context.dialUpError = GetRasError();
    context.dialUpText = GetRasErrorText(GetRasError());
  }
  ShowError(FormatConnError(code, context));
  // Cleared only after the text was built from it, so that it does not appear in a later report.
  if (dialUp) ClearRasError();
  if (code == kErrPppoeRefused) errorValue_ = 0;
}

void CConnDlg::ShowError(const std::string& text) {
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONERROR);
}
