#include "connection/ui/ConnEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "connection/ui/ConnDlgErrors.h"
#include "connection/ui/ConnTexts.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/ui/TypedTexts.h"
#include "ui_helpers/LangTexts.h"


using namespace connection;

namespace {


// The five modes in mode order.
std::vector<std::string> ModeTexts() {
  const std::string remote = LoadLangString(kRemoteAccessText);
  return {"Ethernet LAN", "Ethernet WAN", "PPPoE ISDN", remote + " ISDN", remote + " " + LoadLangString(kAnalogueText)};
}

// A text about the LAN or the WAN side.
std::string SideText(unsigned id, const char* side) {
  return connection::FormatTexts(LoadLangString(id), {side});
}
constexpr char kDefaultBasePort[] = "40000";

// A typed base port (digits only, at most 5); nothing for an empty field.
std::optional<long> PortValue(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

CConnEdit::CConnEdit(bool creation, CConnectionBook& book, CConnectionEntry* entry, SaveFunction save,
                     QWidget* parent)
    : Dialog(parent), creation_(creation), book_(book), entry_(creation ? nullptr : entry), save_(std::move(save)) {
  BuildControls();
}

void CConnEdit::BuildControls() {
  auto* root = new QVBoxLayout(Body());
  auto* top = new QFormLayout();
  platform::Edit* name = AddEdit(IDC_NAME);
  name->SetLimitText(kMaxNameLength);
  top->addRow(QString::fromStdString(LoadLangString(kNameText)), name);
  top->addRow(QString::fromStdString(LoadLangString(kPreferredModeText)), AddCombo(IDC_MODE));
  root->addLayout(top);

  auto addressGroup = [this, root](const std::string& title, int addressId, int portId) {
    auto* group = new QGroupBox(QString::fromStdString(title), Body());
    auto* form = new QFormLayout(group);
    auto* address = new platform::IpAddressCtrl(group);
    RegisterControl(addressId, address);
    auto* port = new platform::Edit(group);
    port->SetDigitsOnly();
    port->SetLimitText(5);
    RegisterControl(portId, port);
    form->addRow(QString::fromStdString(LoadLangString(582) + ":"), address);
    form->addRow(QString::fromStdString(LoadLangString(kBasePortText) + ":"), port);
    root->addWidget(group);
  };
  addressGroup("Ethernet LAN", IDC_LAN_ADDRESS, IDC_LAN_PORT);
  addressGroup("Ethernet WAN", IDC_WAN_ADDRESS, IDC_WAN_PORT);

  auto numberGroup = [this, root](const std::string& title, int id) {
    auto* group = new QGroupBox(QString::fromStdString(title), Body());
    auto* form = new QFormLayout(group);
    auto* number = new platform::Edit(group);
    number->SetLimitText(kMaxNumberLength);
    RegisterControl(id, number);
    form->addRow(QString::fromStdString(LoadLangString(726) + ":"), number);
    root->addWidget(group);
  };
  const std::string remote = LoadLangString(kRemoteAccessText);
  numberGroup(remote + "/PPPoE ISDN", IDC_ISDN_NUMBER);
  numberGroup(remote + " " + LoadLangString(kAnalogueText), IDC_ANALOG_NUMBER);

  if (creation_)
    AddButtonRow({{platform::IDOK, LoadLangString(135)}, {platform::IDCANCEL, LoadLangString(136)}}, platform::IDOK);
  else
    AddButtonRow({{platform::IDOK, LoadLangString(1128)}, {platform::IDCANCEL, LoadLangString(384)}}, platform::IDOK);
}

void CConnEdit::OnInitDialog() {
  setWindowTitle(QString::fromStdString(LoadLangString(creation_ ? kCreateTitleText : kModifyTitleText)));
  ComboReset(IDC_MODE);
  for (const std::string& text : ModeTexts()) ComboAdd(IDC_MODE, text);
  if (creation_ || !entry_) {
    ClearFields();
    return;
  }
  const CConnectionEntry& e = *entry_;
  originalName_ = e.Name;
  ComboSetCurSel(IDC_MODE, e.PreferredMode >= 1 && e.PreferredMode <= 5 ? e.PreferredMode - 1 : platform::CB_ERR);
  SetItemText(IDC_NAME, platform::Cp1252ToUtf8(e.Name));
  auto address = [this](int id, std::uint32_t value) {
    auto* ctrl = ControlAs<platform::IpAddressCtrl>(id);
    if (value == kAddressNotSet)
      ctrl->Clear();
    else
      ctrl->SetAddress(value);
  };
  auto port = [](std::uint16_t value) { return value == kPortNotSet ? std::string() : std::to_string(value); };
  address(IDC_LAN_ADDRESS, e.LanAddress);
  address(IDC_WAN_ADDRESS, e.WanAddress);
  SetItemText(IDC_LAN_PORT, port(e.LanBasePort));
  SetItemText(IDC_WAN_PORT, port(e.WanBasePort));
  SetItemText(IDC_ISDN_NUMBER, e.IsdnNumber ? platform::Cp1252ToUtf8(*e.IsdnNumber) : std::string());
  SetItemText(IDC_ANALOG_NUMBER, e.AnalogNumber ? platform::Cp1252ToUtf8(*e.AnalogNumber) : std::string());
}

// The fields of a new entry: base ports 40000, everything else empty.
void CConnEdit::ClearFields() {
  SetItemText(IDC_NAME, "");
  ComboSetCurSel(IDC_MODE, platform::CB_ERR);
  ControlAs<platform::IpAddressCtrl>(IDC_LAN_ADDRESS)->Clear();
  ControlAs<platform::IpAddressCtrl>(IDC_WAN_ADDRESS)->Clear();
  SetItemText(IDC_LAN_PORT, kDefaultBasePort);
  SetItemText(IDC_WAN_PORT, kDefaultBasePort);
  SetItemText(IDC_ISDN_NUMBER, "");
  SetItemText(IDC_ANALOG_NUMBER, "");
}

void CConnEdit::Fail(const std::string& text, int focusId) {
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONERROR);
  FocusControl(focusId);
}

bool CConnEdit::Validate() {
  const std::string nameText = GetItemText(IDC_NAME);
  const std::optional<std::string> converted = platform::Utf8ToCp1252(nameText);
  if (!converted) {
    platform::ShowUnstorableCharacter(platform::FirstNotCp1252At(nameText).value_or(platform::RefusedCharacter{U'\uFFFD', 1}));
    FocusControl(IDC_NAME);
    return false;
  }
  const std::string& name = *converted;
  switch (CheckBookName(name)) {
    case BookNameCheck::Empty:
      Fail(LoadLangString(kNoNameText), IDC_NAME);
      return false;
    case BookNameCheck::HasSeparator:
      // The book separates its fields with ";": such a name would break the line.
      Fail(LoadLangString(kNameSeparatorText), IDC_NAME);
      return false;
    case BookNameCheck::Ok:
      break;
  }
  // Names are unique in the book: a second entry of the same name would be
  // dropped when the book is read again.
  if (CConnectionEntry* same = book_.FindByName(StripNameQuotes(name)); same && same != entry_) {
    Fail(LoadLangString(kNameInUseText), IDC_NAME);
    return false;
  }
  const int mode = ComboGetCurSel(IDC_MODE) + 1;
  if (mode < 1) {
    Fail(LoadLangString(kNoPreferredModeText), IDC_MODE);
    return false;
  }
  std::optional<long> lanPort = PortValue(GetItemText(IDC_LAN_PORT));
  // Port 0 is no port: the book would read it back as "not set".
  if (lanPort && (*lanPort <= 0 || *lanPort >= 65535)) {
    Fail(SideText(kBadPortText, "LAN"), IDC_LAN_PORT);
    return false;
  }
  std::optional<long> wanPort = PortValue(GetItemText(IDC_WAN_PORT));
  if (wanPort && (*wanPort <= 0 || *wanPort >= 65535)) {
    Fail(SideText(kBadPortText, "WAN"), IDC_WAN_PORT);
    return false;
  }
  // An address typed in part would be saved with zeros filled in; 0.0.0.0 and
  // 255.255.255.255 are what the book reads back as "not set".
  const struct {
    int id;
    const char* side;
  } addresses[] = {{IDC_LAN_ADDRESS, "LAN"}, {IDC_WAN_ADDRESS, "WAN"}};
  for (const auto& a : addresses) {
    const auto* ctrl = ControlAs<platform::IpAddressCtrl>(a.id);
    if (!ctrl->IsBlank() && !ctrl->IsComplete()) return Fail(SideText(kPartialAddressText, a.side), a.id), false;
    const std::optional<std::uint32_t> value = ctrl->Address();
    if (value && (*value == 0 || *value == kAddressNotSet)) return Fail(SideText(kBadAddressText, a.side), a.id), false;
  }
  auto blank = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id)->IsBlank(); };
  // A number of blanks and quotes only is no number.
  auto noNumber = [this](int id) {
    const std::optional<std::string> number = platform::Utf8ToCp1252(GetItemText(id));
    return !number || !NormalizePhoneNumber(*number);
  };
  switch (mode) {
    case 1:
      if (blank(IDC_LAN_ADDRESS)) return Fail(SideText(kNoAddressText, "LAN"), IDC_LAN_ADDRESS), false;
      if (!lanPort) return Fail(SideText(kNoPortText, "LAN"), IDC_LAN_PORT), false;
      break;
    case 2:
      if (blank(IDC_WAN_ADDRESS)) return Fail(SideText(kNoAddressText, "WAN"), IDC_WAN_ADDRESS), false;
      if (!wanPort) return Fail(SideText(kNoPortText, "WAN"), IDC_WAN_PORT), false;
      break;
    case 3:
      if (noNumber(IDC_ISDN_NUMBER))
        return Fail(LoadLangString(kNoPppoeModemText), IDC_ISDN_NUMBER), false;
      break;
    case 4:
      if (noNumber(IDC_ISDN_NUMBER))
        return Fail(LoadLangString(kNoIsdnModemText), IDC_ISDN_NUMBER), false;
      break;
    case 5:
      if (noNumber(IDC_ANALOG_NUMBER))
        return Fail(LoadLangString(kNoAnalogModemText), IDC_ANALOG_NUMBER), false;
      break;
  }
  return true;
}

void CConnEdit::StoreInto(CConnectionEntry& e) const {
  e.PreferredMode = static_cast<std::uint8_t>(ComboGetCurSel(IDC_MODE) + 1);
  // OK has refused a text holding a character the book's code page lacks.
  e.Name = StripNameQuotes(platform::Utf8ToCp1252(GetItemText(IDC_NAME)).value_or(std::string()));
  auto address = [this](int id) {
    std::optional<std::uint32_t> a = ControlAs<platform::IpAddressCtrl>(id)->Address();
    return a ? *a : kAddressNotSet;
  };
  e.LanAddress = address(IDC_LAN_ADDRESS);
  e.WanAddress = address(IDC_WAN_ADDRESS);
  // A port counts only with its address.
  auto port = [this](int id, std::uint32_t withAddress) {
    std::optional<long> p = PortValue(GetItemText(id));
    return p && withAddress != kAddressNotSet ? static_cast<std::uint16_t>(*p) : kPortNotSet;
  };
  e.LanBasePort = port(IDC_LAN_PORT, e.LanAddress);
  e.WanBasePort = port(IDC_WAN_PORT, e.WanAddress);
  // Numbers in the form the book reads them back, so the entry in memory is
  // the one in the file.
  auto number = [this](int id) {
    return NormalizePhoneNumber(platform::Utf8ToCp1252(GetItemText(id)).value_or(std::string()));
  };
  e.IsdnNumber = number(IDC_ISDN_NUMBER);
  e.AnalogNumber = number(IDC_ANALOG_NUMBER);
}

void CConnEdit::OnOK() {
  if (!Validate()) return;
  if (creation_) {
    auto entry = std::make_unique<CConnectionEntry>();
    StoreInto(*entry);
    const std::string name = entry->Name;
    book_.UnmarkAll();
    entry->Marked = 1;
    book_.Append(std::move(entry));
    // The book is loaded again: only what the file kept counts as created.
    if (!save_ || !save_(name)) return;  // the owner told the user; the fields stay for another try
    if (!book_.FindByName(name)) {
      Fail(LoadLangString(kSaveFailedText), IDC_NAME);
      return;
    }
    platform::ShowPrompt(LoadLangString(kCreatedText), kAppCaption,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    ClearFields();
    return;
  }
  if (!entry_) {
    EndDialog(platform::IDCANCEL);
    return;
  }
  StoreInto(*entry_);
  const std::string name = entry_->Name;
  entry_ = nullptr;  // the book's entries are replaced by the reload
  if (save_ && save_(name)) {
    EndDialog(platform::IDOK);
    return;
  }
  // Not saved: the book holds the file's entry again; stay open on it so the
  // change can be tried again.
  entry_ = book_.FindByName(originalName_);
  if (!entry_) EndDialog(platform::IDCANCEL);
}
