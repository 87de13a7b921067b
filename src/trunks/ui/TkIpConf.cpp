/*
 * Edits the SIP settings of a trunk number, either as a page on an existing number or as a dialog
 * that completes a new one. OnInitDialog fills the controls from the number or from defaults while
 * initialising_ holds back change marks; later OnCommand marks each field the user touches in
 * changed_. OnKillActive checks the marked fields and resolves the server names into servers_, and
 * OnApply calls Save, which sends only marked fields. Save relies on those checks and on servers_,
 * so OnKillActive has to succeed first. During a creation the writes go through creation_, whose
 * result decides how the dialog ends.
 */
#include "trunks/ui/TkIpConf.h"

#include <QAbstractButton>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/NexaloApp.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/PbxLink.h"
#include "store/PbxRequests.h"
#include "rules/TrunkNumberRules.h"
#include "rules/TrunkSipWrites.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "trunks/ui/TrunkOptionBoxes.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr std::uint16_t kIpConfTableChanged = 0x800;
// The field takes five digits, so up to 99999 can be typed and has to be checked against this.
constexpr long long kMaxPort = 65535;
// The largest 32-bit value; the ten digits of the expiry field reach 9999999999, which Save's cast
// would cut.
constexpr long long kMaxExpiry = 4294967295LL;

// The label and check texts of the page: control and string id; a label
// marked `colon` shows ":" after its text.
struct IpConfText {
  int control;
  unsigned textId;
  bool colon;
};
constexpr IpConfText kIpConfTexts[] = {
    {CTkIpConf::kProxyBox, 1033, false},        {CTkIpConf::kProxyLabel, 582, true},
    {CTkIpConf::kProxyPortLabel, 1031, true},   {CTkIpConf::kTlsCheck, 2004, false},
    {CTkIpConf::kDomainLabel, 1034, true},      {CTkIpConf::kRegisterBox, 597, false},
    {CTkIpConf::kDifferentCheck, 411, false},   {CTkIpConf::kRegisterLabel, 582, true},
    {CTkIpConf::kRegisterPortLabel, 1031, true}, {CTkIpConf::kAuthBox, 1035, false},
    {CTkIpConf::kRequestedCheck, 1027, false},  {CTkIpConf::kUserLabel, 1036, true},
    {CTkIpConf::kPasswordLabel, 518, true},     {CTkIpConf::kLinkLabel, 1411, true},
    {CTkIpConf::kExpiryLabel, 552, true},       {CTkIpConf::kActiveCheck, 1204, false},
    {CTkIpConf::kSuffixLabel, 1414, true},      {CTkIpConf::kPrackCheck, 1244, false},
    {CTkIpConf::kReinviteCheck, 1302, false},   {CTkIpConf::kG729Check, 436, false},
    {CTkIpConf::kKeepAliveCheck, 1813, false},
};

// The field whose text an edit holds.
struct IpConfEdit {
  int control;
  CTkIpConf::Field field;
};
// OnCommand finds the field to mark through this table, so an edit missing here would never be
// marked by typing and its text would not be saved.
constexpr IpConfEdit kIpConfEdits[] = {
    {CTkIpConf::kProxyEdit, CTkIpConf::F_PROXY},      {CTkIpConf::kProxyPortEdit, CTkIpConf::F_PROXY_PORT},
    {CTkIpConf::kRegisterEdit, CTkIpConf::F_REGISTER}, {CTkIpConf::kRegisterPortEdit, CTkIpConf::F_REGISTER_PORT},
    {CTkIpConf::kDomainEdit, CTkIpConf::F_DOMAIN},    {CTkIpConf::kUserEdit, CTkIpConf::F_USER},
    {CTkIpConf::kPasswordEdit, CTkIpConf::F_PASSWORD}, {CTkIpConf::kExpiryEdit, CTkIpConf::F_EXPIRY},
};

// The host name the PBX holds, else the address (digits and dots: the same
// in either code).
PbxText ServerText(const PbxText& host, std::uint32_t address) {
  if (!host.empty()) return host;
  // An address of 0 counts as none and leaves the field empty.
  return PbxText::Stored(address ? FormatIpZeroPadded(address) : std::string());
}

// An empty field means the default SIP port. The cast needs a value already checked by
// OnKillActive: 5080 stays 5080, but 70000 would become 4464.
std::uint16_t PortOf(const std::string& text) {
  return text.empty() ? CTrunkNumber::kDefaultSipPort : static_cast<std::uint16_t>(LeadingDecimal(text));
}

}  // namespace

CTkIpConf::CTkIpConf(std::vector<std::uint16_t> keys, Mode mode, QWidget* parent)
    : CTrunkNumberPage(std::move(keys), parent), mode_(mode) {
  SetCaption(platform::LoadText(554));  // IP line configuration
  auto* column = new QVBoxLayout(Body());
  // Registers the group box under its id, so that OnInitDialog can set its title through Control
  // like any other text.
  const auto addBox = [&](int id) {
    auto* box = new QGroupBox(Body());
    RegisterControl(id, box);
    column->addWidget(box);
    return new QGridLayout(box);
  };
  // Returns the edit so that a caller can adjust it further, as the password field does with its
  // echo mode.
  const auto addEdit = [&](QGridLayout* grid, int row, int label, int edit, int limit, bool digits) {
    grid->addWidget(AddLabel(label), row, 0);
    platform::Edit* field = AddEdit(edit);
    field->SetLimitText(limit);
    if (digits) field->SetDigitsOnly();
    grid->addWidget(field, row, 1);
    return field;
  };
  QGridLayout* proxy = addBox(kProxyBox);
  addEdit(proxy, 0, kProxyLabel, kProxyEdit, 64, false);
  addEdit(proxy, 1, kProxyPortLabel, kProxyPortEdit, 5, true);
  proxy->addWidget(AddCheck(kTlsCheck), 2, 0, 1, 2);
  addEdit(proxy, 3, kDomainLabel, kDomainEdit, 100, false);
  QGridLayout* registrar = addBox(kRegisterBox);
  registrar->addWidget(AddCheck(kDifferentCheck), 0, 0, 1, 2);
  addEdit(registrar, 1, kRegisterLabel, kRegisterEdit, 64, false);
  addEdit(registrar, 2, kRegisterPortLabel, kRegisterPortEdit, 5, true);
  QGridLayout* auth = addBox(kAuthBox);
  auth->addWidget(AddCheck(kRequestedCheck), 0, 0, 1, 2);
  addEdit(auth, 1, kUserLabel, kUserEdit, 100, false);
  addEdit(auth, 2, kPasswordLabel, kPasswordEdit, 100, false)->setEchoMode(QLineEdit::Password);
  auth->addWidget(AddLabel(kLinkLabel), 3, 0);
  auth->addWidget(AddCombo(kLinkCombo), 3, 1);
  auto* rest = new QGridLayout();
  column->addLayout(rest);
  addEdit(rest, 0, kExpiryLabel, kExpiryEdit, 10, true);
  rest->addWidget(AddLabel(kExpiryUnitLabel, "sec"), 0, 2);
  rest->addWidget(AddCheck(kActiveCheck), 1, 0, 1, 2);
  rest->addWidget(AddLabel(kSuffixLabel), 2, 0);
  rest->addWidget(AddCombo(kSuffixCombo), 2, 1);
  // rowCount() is read before each check is added, so the four checks take the next free rows: 3
  // and 4 here, 5 and 6 in the loop below.
  for (int check : {kPrackCheck, kReinviteCheck}) rest->addWidget(AddCheck(check), rest->rowCount(), 0, 1, 2);
  for (int check : {kG729Check, kKeepAliveCheck}) rest->addWidget(AddCheck(check, {}, true), rest->rowCount(), 0, 1, 2);
  column->addStretch(1);
}

// Used while a number is being created. Only a pointer to the creation is kept, so the caller's
// object must outlive the dialog, as the local one in CNewTkN::Write does.
CTkIpConf::CTkIpConf(std::uint16_t key, store::CreationWrites& creation, QWidget* parent)
    : CTkIpConf({key}, Mode::Dialog, parent) {
  creation_ = &creation;
}

void CTkIpConf::OnInitDialog() {
  for (int edit : {kProxyEdit, kRegisterEdit}) TakeServerFieldAsTyped(*this, edit);
  // Set before the first fill and cleared at the very end, so that notices raised by the filling
  // itself do not count as changes of the user.
  initialising_ = true;
  for (const IpConfText& t : kIpConfTexts) SetCtrlTextFromId(Control(t.control), t.textId, t.colon);
  ComboReset(kSuffixCombo);
  for (const char* row : {"0", "1", "2", "3"}) ComboAdd(kSuffixCombo, row);
  // Dialog mode starts from defaults and does not read the number's stored settings; the page mode
  // shows what is stored.
  if (mode_ == Mode::Dialog) {
    setWindowTitle(QString::fromStdString(TrunkNumbersTitle({Key()})));
    SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
    FillDefaults();
  } else {
    FillFromNumber();
  }
  // The register server differs when its text or port is not the proxy's.
  const bool different = GetItemText(kRegisterEdit) != GetItemText(kProxyEdit) ||
                         GetItemText(kRegisterPortEdit) != GetItemText(kProxyPortEdit);
  CheckButton(kDifferentCheck, different ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  EnableRegisterFields();
  // G729: the bit common to the number's lines, indeterminate where they differ.
  std::vector<std::uint32_t> words;
  // Holds one options word for each line of the number that still exists; it stays empty when the
  // number is gone or has no lines.
  if (const CTrunkNumber* tn = Record())
    for (std::uint16_t lineKey : tn->lines)
      if (const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(lineKey)) words.push_back(line->options);
  CheckButton(kG729Check, platform::BST_UNCHECKED);
  const std::uint32_t g729Mask = kTrunkLineNoG729;
  QAbstractButton* g729 = ControlAs<QAbstractButton>(kG729Check);
  SetChecksFromItems(std::span(&g729Mask, 1), std::span(&g729, 1), words);
  // Reset only after the controls are filled. In Dialog mode every field then counts as changed,
  // so OnKillActive checks untouched defaults too: the empty user name is refused until it is
  // typed or the authentication box is cleared.
  changed_ = {};
  if (mode_ == Mode::Dialog) changed_.fill(1);  // a new number writes every field
  servers_ = {};
  modified_ = 0;
  initialising_ = false;
}

// Some boxes have no stored value of their own: "active" is read from a duration other than 0 and
// "requested" from a user name that is not empty. A number that is gone leaves the controls as
// they are.
void CTkIpConf::FillFromNumber() {
  const CTrunkNumber* tn = Record();
  if (!tn) return;
  SetItemPbxText(kProxyEdit, ServerText(tn->proxyHost, tn->proxyAddress));
  SetItemPbxText(kRegisterEdit, ServerText(tn->registerHost, tn->registerAddress));
  SetItemText(kProxyPortEdit, std::to_string(tn->proxyPort));
  SetItemText(kRegisterPortEdit, std::to_string(tn->registerPort));
  SetItemPbxText(kDomainEdit, tn->domain);
  SetItemPbxText(kUserEdit, tn->userName);
  SetItemPbxText(kPasswordEdit, tn->password);
  SetItemText(kExpiryEdit, std::to_string(tn->duration));
  const auto check = [&](int id, bool on) { CheckButton(id, on ? platform::BST_CHECKED : platform::BST_UNCHECKED); };
  check(kPrackCheck, tn->options & kTknPrack);
  check(kReinviteCheck, tn->options & kTknReinvite);
  check(kTlsCheck, tn->options & kTknTls);
  check(kKeepAliveCheck, tn->options & kTknKeepAliveOff);
  check(kActiveCheck, tn->duration != 0);
  const bool requested = !tn->userName.empty();
  check(kRequestedCheck, requested);
  EnableControl(kUserEdit, requested);
  EnableControl(kPasswordEdit, requested);
  // The link can be chosen only while authentication is not requested, the same rule that
  // OnCommand applies when the box is clicked.
  if (requested)
    ResetCombo(ControlAs<QComboBox>(kLinkCombo));
  else
    FillLinkCombo(tn->registerLink);
  // A stored count above 3 has no row and shows no selection. OnKillActive accepts that as long as
  // the field is unchanged, so the stored value is kept.
  ComboSetCurSel(kSuffixCombo, tn->suffixDigits <= 3 ? tn->suffixDigits : -1);
}

// Proxy and register fields get equal values, so OnInitDialog finds no difference and disables the
// register fields.
void CTkIpConf::FillDefaults() {
  for (int edit : {kProxyEdit, kRegisterEdit, kDomainEdit, kUserEdit, kPasswordEdit}) SetItemText(edit, "");
  SetItemText(kProxyPortEdit, std::to_string(CTrunkNumber::kDefaultSipPort));
  SetItemText(kRegisterPortEdit, std::to_string(CTrunkNumber::kDefaultSipPort));
  SetItemText(kExpiryEdit, std::to_string(CTrunkNumber::kDefaultDuration));
  for (int check : {kPrackCheck, kReinviteCheck, kTlsCheck, kKeepAliveCheck})
    CheckButton(check, platform::BST_UNCHECKED);
  CheckButton(kActiveCheck, platform::BST_CHECKED);
  CheckButton(kRequestedCheck, platform::BST_CHECKED);
  EnableControl(kUserEdit, true);
  EnableControl(kPasswordEdit, true);
  ResetCombo(ControlAs<QComboBox>(kLinkCombo));
  ComboSetCurSel(kSuffixCombo, 0);
}

void CTkIpConf::FillLinkCombo(int key) {
  auto* combo = ControlAs<QComboBox>(kLinkCombo);
  // The number itself is left out, so it cannot be linked to itself. Key 0 means no link and is
  // looked up as -2.
  FillTrunkNumberComboExcept(combo, key ? key : -2, Key());
  if (combo->currentIndex() < 0) combo->setCurrentIndex(0);  // a link not listed shows "None"
  combo->setEnabled(true);
}

void CTkIpConf::EnableRegisterFields() {
  const bool different = IsButtonChecked(kDifferentCheck) == platform::BST_CHECKED;
  EnableControl(kRegisterEdit, different);
  EnableControl(kRegisterPortEdit, different);
}

void CTkIpConf::CopyProxyToRegister() {
  SetItemText(kRegisterEdit, GetItemText(kProxyEdit));
  SetItemText(kRegisterPortEdit, GetItemText(kProxyPortEdit));
}

// Keeps two marks: changed_ tells Save which fields to send, and modified_ tells that the page as
// a whole was touched.
void CTkIpConf::MarkChanged(Field field) {
  if (initialising_) return;
  MarkPageModified(this, changed_[field], 0);
  MarkPageModified(this, modified_, 0);
}

// Turns notices into change marks and keeps dependent controls in step. Edits are handled first,
// through kIpConfEdits, then the two combos, then clicks; clicks during the filling go to the base
// page.
void CTkIpConf::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    for (const IpConfEdit& e : kIpConfEdits) {
      if (e.control != id) continue;
      MarkChanged(e.field);
      // The register server follows the proxy until it is made different.
      if ((id == kProxyEdit || id == kProxyPortEdit) && !initialising_ &&
          IsButtonChecked(kDifferentCheck) != platform::BST_CHECKED)
        SetItemText(id == kProxyEdit ? kRegisterEdit : kRegisterPortEdit, GetItemText(id));
      return;
    }
  }
  if (notice == platform::Notice::SelChange && (id == kLinkCombo || id == kSuffixCombo)) {
    MarkChanged(id == kLinkCombo ? F_LINK : F_SUFFIX);
    return;
  }
  if (notice != platform::Notice::Clicked || initialising_) return CTrunkNumberPage::OnCommand(id, notice);
  switch (id) {
    case kDifferentCheck:
      // Made different, the register server starts empty on the default port; made equal again, it
      // takes the proxy's values. Both ways rewrite the two fields, so both are marked below.
      if (IsButtonChecked(kDifferentCheck) == platform::BST_CHECKED) {
        SetItemText(kRegisterEdit, "");
        SetItemText(kRegisterPortEdit, std::to_string(CTrunkNumber::kDefaultSipPort));
      } else {
        CopyProxyToRegister();
      }
      EnableRegisterFields();
      MarkChanged(F_REGISTER);
      MarkChanged(F_REGISTER_PORT);
      return;
    case kRequestedCheck:
      if (IsButtonChecked(kRequestedCheck) == platform::BST_CHECKED) {
        EnableControl(kUserEdit, true);
        EnableControl(kPasswordEdit, true);
        ResetCombo(ControlAs<QComboBox>(kLinkCombo));  // the stored link stays
      } else {
        // The cleared fields are marked so that Save sends empty texts, which removes the stored
        // user name and password. FillLinkCombo(0) then opens the link list with no link preset.
        for (int edit : {kUserEdit, kPasswordEdit}) ClearAndDisable(Control(edit));
        MarkChanged(F_USER);
        MarkChanged(F_PASSWORD);
        FillLinkCombo(0);
      }
      return;
    // Expiry 0 stands for inactive, as FillFromNumber reads it back. Only the EditChange branch
    // marks F_EXPIRY, so this case depends on the new text raising that notice.
    case kActiveCheck:
      SetItemText(kExpiryEdit, IsButtonChecked(kActiveCheck) == platform::BST_CHECKED ? "300" : "0");
      return;
    case kG729Check:
    case kKeepAliveCheck:
      GetCheckState(ControlAs<QAbstractButton>(id));  // after its first click a box only toggles
      MarkChanged(id == kG729Check ? F_G729 : F_KEEP_ALIVE);
      return;
    case kPrackCheck:
    case kReinviteCheck:
    case kTlsCheck:
      MarkChanged(id == kPrackCheck ? F_PRACK : id == kReinviteCheck ? F_REINVITE : F_TLS);
      return;
    default:
      CTrunkNumberPage::OnCommand(id, notice);
  }
}

// Returns false at the first field refused. Only changed fields are checked, so a stored value
// that would not pass does not block changes elsewhere on the page.
bool CTkIpConf::OnKillActive() {
  // The servers first: a name that must resolve and does not is refused.
  servers_ = {};
  if (Changed(F_PROXY)) {
    servers_[0] = ResolveServerField(*this, kProxyEdit);
    if (!servers_[0]) return false;
  }
  if (Changed(F_REGISTER)) {
    servers_[1] = ResolveServerField(*this, kRegisterEdit);
    if (!servers_[1]) return false;
  }
  for (const auto& [field, edit] : {std::pair{F_PROXY_PORT, kProxyPortEdit}, std::pair{F_REGISTER_PORT, kRegisterPortEdit}})
    if (Changed(field) && LeadingDecimal(GetItemText(edit)) > kMaxPort)
      return RefuseControl(*this, 187, edit);  // Invalid number!
  for (const auto& [field, edit] : {std::pair{F_USER, kUserEdit}, std::pair{F_PASSWORD, kPasswordEdit}}) {
    // A disabled edit was emptied on purpose when authentication was switched off, so the rule
    // against empty text must not apply to it.
    if (!Changed(field) || !IsControlEnabled(edit)) continue;
    const std::string text = GetItemText(edit);
    if (text.empty()) return RefuseControl(*this, 553, edit);       // Digit at least one character!
    if (ContainsSpace(text)) return RefuseControl(*this, 1382, edit);  // The character ' ' is no allowed!
  }
  if (Changed(F_EXPIRY) && LeadingDecimal(GetItemText(kExpiryEdit)) > kMaxExpiry)
    return RefuseControl(*this, 187, kExpiryEdit);
  // A disabled combo may rightly have no row chosen; Save then stores no link.
  if (Changed(F_LINK) && IsControlEnabled(kLinkCombo) && ComboGetCurSel(kLinkCombo) < 0)
    return RefuseControl(*this, 1412, kLinkCombo);  // Unselected Register link!
  if (Changed(F_SUFFIX) && IsControlEnabled(kSuffixCombo) && ComboGetCurSel(kSuffixCombo) < 0)
    return RefuseControl(*this, 1413, kSuffixCombo);  // Unselected number of suffix digits!
  return true;
}

// With nothing marked this succeeds without writing. The marks are cleared only after a successful
// save, so a failed one can be tried again with the same fields.
bool CTkIpConf::OnApply() {
  if (std::none_of(changed_.begin(), changed_.end(), [](int c) { return c != 0; })) return true;
  if (!Save()) return false;
  changed_ = {};
  modified_ = 0;
  return true;
}

// Collects the changed fields into TrunkSipSettings, where a member left unset means that its
// stored value is not touched, then writes them and tells the views. Returns false when a write
// failed.
bool CTkIpConf::Save() {
  TrunkSipSettings s;
  s.proxy = servers_[0];
  s.registrar = servers_[1];
  // Gives three results: nothing for an unchanged field, an empty text for a changed but disabled
  // one, which erases the stored text, and otherwise what was typed.
  const auto text = [&](Field field, int edit) -> std::optional<PbxText> {
    if (!Changed(field)) return std::nullopt;
    return IsControlEnabled(edit) ? GetItemPbxText(edit) : PbxText();
  };
  s.userName = text(F_USER, kUserEdit);
  s.password = text(F_PASSWORD, kPasswordEdit);
  if (Changed(F_PROXY_PORT)) s.proxyPort = PortOf(GetItemText(kProxyPortEdit));
  if (Changed(F_REGISTER_PORT)) s.registerPort = PortOf(GetItemText(kRegisterPortEdit));
  if (Changed(F_EXPIRY)) {
    const std::string expiry = GetItemText(kExpiryEdit);
    // An empty field means the default duration, while a typed 0 is kept as 0.
    s.expiry = expiry.empty() ? CTrunkNumber::kDefaultDuration : static_cast<std::uint32_t>(LeadingDecimal(expiry));
  }
  if (Changed(F_DOMAIN)) s.domain = GetItemPbxText(kDomainEdit);
  const std::pair<Field, int> optionBoxes[] = {
      {F_PRACK, kPrackCheck}, {F_REINVITE, kReinviteCheck}, {F_KEEP_ALIVE, kKeepAliveCheck}, {F_TLS, kTlsCheck}};
  // Runs parallel to optionBoxes: entry i here is the bit of box i there, so both lists need the
  // same order and length.
  const std::uint32_t optionBits[] = {kTknPrack, kTknReinvite, kTknKeepAliveOff, kTknTls};
  for (std::size_t i = 0; i < std::size(optionBoxes); ++i)
    if (Changed(optionBoxes[i].first))
      s.options.push_back({optionBits[i], BoxBitChoice(ControlAs<QAbstractButton>(optionBoxes[i].second))});
  // Kept apart from the options above because this bit belongs to the number's trunk lines and not
  // to the number.
  if (Changed(F_G729)) s.g729 = BoxBitChoice(ControlAs<QAbstractButton>(kG729Check));
  if (Changed(F_LINK)) {
    const int row = ComboGetCurSel(kLinkCombo);
    const int link = IsControlEnabled(kLinkCombo) ? ComboRowKey(ControlAs<QComboBox>(kLinkCombo), row) : -1;
    // A disabled combo gives -1 and becomes 0, as does any other row key that is not positive, so
    // 0 is stored for no link; a key such as 515 is stored as it is.
    s.registerLink = static_cast<std::uint16_t>(link > 0 ? link : 0);
  }
  // The row index is the count itself, since the rows are "0" to "3" in order; max turns a missing
  // selection (-1) into 0.
  if (Changed(F_SUFFIX)) s.suffixDigits = static_cast<std::uint8_t>(std::max(ComboGetCurSel(kSuffixCombo), 0));

  const std::uint16_t key = Key();
  if (creation_) {
    // A creation that lost its key has taken back what it wrote and told
    // the user: the dialog closes and its caller finds the creation ended.
    (void)WriteTrunkSipSettings(key, s, CreationSipWrites(*creation_, key));
    // The outcome is read from the creation and not from the call above, because the creation also
    // knows of a key lost to another user. The early returns skip the notifications below, which
    // are for settings that were stored.
    const store::Creation made = creation_->Result();
    if (made == store::Creation::Stopped) return StopAfterFailedWrite();
    if (made == store::Creation::KeyTaken) return true;
  } else if (!Write(WriteTrunkSipSettings(key, s))) {
    return false;
  }
  store::NotifyPbxTableChanged(kIpConfTableChanged, key);
  // The table may not be hosted at the moment, hence the test before refreshing its IP view.
  if (const CTableModule* table = HostedModule(TK_TRUNK_NUMBERS)) table->RefreshIfView(kViewTknIp);
  // A PBX before generation 5 takes these only at a restart.
  if (!resetNoted_ && theApp().PbxGeneration < 5 && PbxLink().IsConnected() &&
      (Changed(F_KEEP_ALIVE) || Changed(F_REINVITE) || Changed(F_EXPIRY))) {
    NoteResetRequired(1201, theApp().ResetPending);  // The new setting will be effective only after pabx's reset
    resetNoted_ = 1;
  }
  return true;
}
