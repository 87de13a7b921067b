/*
 * Shows the mail settings held in the configuration image and writes back the items whose fields
 * were flagged as changed. OnInitDialog fills the edits with change tracking held off; afterwards
 * OnCommand sets one flag per tracked edit and a separate one for the authentication box. Validate
 * has to run before Write, because it leaves the parsed server address in server_ for Write to
 * send. Write goes item by item and returns at the first failure, without undoing the items
 * already written.
 */
#include "ip/ui/MailServ.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "image/ConfigImage.h"
#include "ip/ui/ServiceServerFields.h"
#include "ui_helpers/ui/AddressFields.h"
#include "store/StoredEdits.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kMailTitleId = 930;      // Mail services
constexpr unsigned kInvalidUserId = 1853;   // Invalid username!
constexpr unsigned kInvalidPasswordId = 1100;  // Invalid password!
constexpr int kLoginEdits[] = {CMailServ::kVoiceMailUserEdit, CMailServ::kVoiceMailPasswordEdit,
                               CMailServ::kFaxUserEdit, CMailServ::kFaxPasswordEdit};

const CIpClientServices& Services() { return TheConfigImage().ipClientServices.Record(); }

}  // namespace

CMailServ::CMailServ(QWidget* parent) : CRecordDialog(false, {}, parent) {
  // The group is registered under its id because OnInitDialog sets its title later through
  // Control(). The grid is returned so that the caller can add rows below the label and edit
  // pairs.
  auto* layout = new QVBoxLayout(Body());
  // One group box of label and edit rows.
  const auto addGroup = [&](int groupId, std::initializer_list<std::pair<int, int>> rows, int limit) {
    auto* group = new QGroupBox(Body());
    RegisterControl(groupId, group);
    auto* grid = new QGridLayout(group);
    int r = 0;
    for (const auto& [label, edit] : rows) {
      grid->addWidget(AddLabel(label), r, 0);
      // Five characters hold the highest port, 65535, but also 99999, so the limit alone does not
      // bound the value and Validate still checks the field. The other edits get the same
      // kMailTextMax that Write passes when it stores them.
      AddEdit(edit)->SetLimitText(edit == kServerEdit ? static_cast<int>(kHostNameMax) : edit == kPortEdit ? 5 : limit);
      grid->addWidget(Control(edit), r++, 1);
    }
    layout->addWidget(group);
    return grid;
  };
  QGridLayout* smtp = addGroup(kSmtpGroup, {{kServerLabel, kServerEdit}, {kPortLabel, kPortEdit}, {kHeloLabel, kHeloEdit}},
                               static_cast<int>(kMailTextMax));
  // Server, port and HELO fill rows 0 to 2, so the box goes into row 3 and spans both columns.
  // Another row in the SMTP group would have to move it down.
  smtp->addWidget(AddCheck(kAuthenticationCheck), 3, 0, 1, 2);
  addGroup(kVoiceMailGroup,
           {{kVoiceMailAccountLabel, kVoiceMailAccountEdit}, {kVoiceMailUserLabel, kVoiceMailUserEdit},
            {kVoiceMailPasswordLabel, kVoiceMailPasswordEdit}},
           static_cast<int>(kMailTextMax));
  addGroup(kFaxGroup, {{kFaxAccountLabel, kFaxAccountEdit}, {kFaxUserLabel, kFaxUserEdit}, {kFaxPasswordLabel, kFaxPasswordEdit}},
           static_cast<int>(kMailTextMax));
  ControlAs<platform::Edit>(kPortEdit)->SetDigitsOnly();
  for (int id : {kVoiceMailPasswordEdit, kFaxPasswordEdit})
    ControlAs<platform::Edit>(id)->setEchoMode(QLineEdit::Password);
}

void CMailServ::OnInitDialog() {
  TakeServerFieldAsTyped(*this, kServerEdit);
  SetTitleFromId(this, kMailTitleId);
  SetCtrlTextFromId(Control(kSmtpGroup), 1851, false);       // SMTP server
  SetCtrlTextFromId(Control(kVoiceMailGroup), 163, false);   // Voice mail
  SetCtrlTextFromId(Control(kFaxGroup), 1852, false);        // Fax server
  SetCtrlTextFromId(Control(kServerLabel), 582, true);       // IP address
  SetCtrlTextFromId(Control(kPortLabel), 1031, true);        // Port
  SetCtrlTextFromId(Control(kHeloLabel), 1948, true);        // Domain name (HELO)
  SetCtrlTextFromId(Control(kAuthenticationCheck), 1854, false);  // Server needs authentication
  for (int label : {kVoiceMailAccountLabel, kFaxAccountLabel}) SetCtrlTextFromId(Control(label), 1429, true);
  for (int label : {kVoiceMailUserLabel, kFaxUserLabel}) SetCtrlTextFromId(Control(label), 1036, true);
  for (int label : {kVoiceMailPasswordLabel, kFaxPasswordLabel}) SetCtrlTextFromId(Control(label), 518, true);

  const CIpClientServices& r = Services();
  // Filling the edits raises change notices; while this flag is set, OnCommand does not count them
  // as changes by the user.
  initialising_ = true;
  SetItemText(kServerEdit, ServerFieldText(r.smtp));
  SetItemText(kPortEdit, PortFieldText(r.smtp));
  SetItemPbxText(kHeloEdit, r.heloDomain);
  const std::pair<int, const PbxText*> texts[] = {
      {kVoiceMailAccountEdit, &r.voiceMail.account}, {kVoiceMailUserEdit, &r.voiceMail.user},
      {kVoiceMailPasswordEdit, &r.voiceMail.password}, {kFaxAccountEdit, &r.fax.account},
      {kFaxUserEdit, &r.fax.user}, {kFaxPasswordEdit, &r.fax.password}};
  for (const auto& [edit, text] : texts) SetItemPbxText(edit, *text);
  CheckButton(kAuthenticationCheck, r.NeedsAuthentication() ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  initialising_ = false;
  // Must come before the flags are cleared: with the box unchecked it empties the login edits
  // while tracking is already on, and those changes would otherwise make an untouched dialog count
  // as changed.
  ApplyAuthenticationRule();
  changed_.fill(false);
  authenticationChanged_ = false;
}

void CMailServ::ApplyAuthenticationRule() {
  const bool on = IsButtonChecked(kAuthenticationCheck) == platform::BST_CHECKED;
  for (int edit : kLoginEdits) {
    EnableControl(edit, on);
    // The text is gone for good: checking the box again only enables the edits, and the user has
    // to type the logins anew.
    if (!on) SetItemText(edit, std::string());  // the change notice marks it changed
  }
}

void CMailServ::OnCommand(int id, platform::Notice notice) {
  if (id == kAuthenticationCheck && notice == platform::Notice::Clicked) {
    authenticationChanged_ = true;
    ApplyAuthenticationRule();
  }
  // The position in kFieldEdits is also the position of the flag, so that table and the Field enum
  // must keep the same order. An id outside the table marks nothing.
  if (notice == platform::Notice::EditChange && !initialising_)
    for (std::size_t f = 0; f < kFieldEdits.size(); ++f)
      if (kFieldEdits[f] == id) changed_[f] = true;
  CRecordDialog::OnCommand(id, notice);
}

bool CMailServ::HasChanges() const {
  for (bool changed : changed_)
    if (changed) return true;
  // The box counts as changed once clicked, even if a second click brings it back to its first
  // state.
  return authenticationChanged_;
}

PbxText CMailServ::Text(Field field) const {
  return GetItemPbxText(kFieldEdits[static_cast<std::size_t>(field)]);
}

bool CMailServ::CheckLogin(Field account, Field user, Field password) {
  const auto changed = [&](Field f) { return changed_[static_cast<std::size_t>(f)]; };
  // A login text is missing only if its edit is enabled, it is empty and the account has a text.
  // Without authentication the edits are disabled, so nothing is asked for; an unused account may
  // also leave its login empty.
  const auto missing = [&](Field f) {
    const int edit = kFieldEdits[static_cast<std::size_t>(f)];
    return IsControlEnabled(edit) && GetItemText(edit).empty() && !Text(account).empty();
  };
  // Only a change that bears on the user name triggers the check, so an incomplete login already
  // stored does not block an unrelated edit. Example: with an account filled in and no user name,
  // checking the authentication box leads to message 1853 on the user edit; the password is looked
  // at only once a user name is there.
  if ((authenticationChanged_ || changed(account) || changed(user)) && missing(user))
    return RefuseControl(*this, kInvalidUserId, kFieldEdits[user]);
  if ((authenticationChanged_ || changed(account) || changed(password)) && missing(password))
    return RefuseControl(*this, kInvalidPasswordId, kFieldEdits[password]);
  return true;
}

bool CMailServ::Validate() {
  // server_ is filled only when the server edit changed, and Write reads it under the same flag.
  if (changed_[Server] && !ReadServerField(*this, kServerEdit, server_)) return false;
  if (changed_[Port] && !CheckPortField(*this, kPortEdit)) return false;
  return CheckLogin(VoiceMailAccount, VoiceMailUser, VoiceMailPassword) &&
         CheckLogin(FaxAccount, FaxUser, FaxPassword);
}

bool CMailServ::Write(std::vector<std::uint32_t>& /*keys*/) {
  // Each field is written; its loader sets the record once the PBX took it.
  if (changed_[Server] && !WriteServiceServer(kSmtpTokens, server_)) return false;
  OptionalValue port = Services().smtp.port;  // the writer's copy
  if (!WriteNumberIfChanged(changed_[Port], port, GetItemText(kPortEdit), TOKEN_IPS_SMTP_PORT, ID_SYSTEM)) return false;
  std::string written;  // the writer's copy of each text
  if (!WriteTextIfChanged(changed_[Helo], written, kMailTextMax, Text(Helo), TOKEN_IPS_HELO, ID_SYSTEM)) return false;
  if (!WriteTextIfChanged(changed_[VoiceMailAccount], written, kMailTextMax, Text(VoiceMailAccount),
                          TOKEN_IPS_VOICEMAIL_ACCOUNT, ID_SYSTEM))
    return false;
  if (authenticationChanged_) {
    const std::uint8_t flags =
        IsButtonChecked(kAuthenticationCheck) == platform::BST_CHECKED ? kSmtpAuthenticationFlag : 0;
    // Only the authentication bit: the PBX's other flags keep what is stored.
    if (!store::SetBitsOnStoredOrDelete(TOKEN_IPS_FLAGS, ID_SYSTEM, kSmtpAuthenticationFlag, flags)) return false;
  }
  if (!WriteTextIfChanged(changed_[FaxAccount], written, kMailTextMax, Text(FaxAccount), TOKEN_IPS_FAX_ACCOUNT,
                          ID_SYSTEM))
    return false;
  // User name and password share one item per account, so a change of either passes both texts,
  // with the two flags telling which of them was edited.
  if ((changed_[VoiceMailUser] || changed_[VoiceMailPassword]) &&
      !WriteMailLogin(TOKEN_IPS_VOICEMAIL_LOGIN, Text(VoiceMailUser), Text(VoiceMailPassword),
                      changed_[VoiceMailUser], changed_[VoiceMailPassword]))
    return false;
  // With no change to the fax login this is true without a write; otherwise the result of this
  // last write decides the whole save.
  return !(changed_[FaxUser] || changed_[FaxPassword]) ||
         WriteMailLogin(TOKEN_IPS_FAX_LOGIN, Text(FaxUser), Text(FaxPassword), changed_[FaxUser], changed_[FaxPassword]);
}
