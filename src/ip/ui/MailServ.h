#pragma once
// "Mail services": the SMTP server through which voice mail and the fax
// server send mail (server, port, HELO domain, whether it needs
// authentication) and the two mail accounts with their user names and
// passwords. The password edits echo no characters; the values go to their
// items as the PBX needs them and are never traced. Unchecking the
// authentication empties the four user and password edits, which OK then
// writes empty.
#include <array>
#include <optional>

#include "ip/IpClientServiceRecords.h"
#include "kit/RecordDialog.h"

class CMailServ : public CRecordDialog {
 public:
  static constexpr int kSmtpGroup = 1768;
  static constexpr int kVoiceMailGroup = 1769;
  static constexpr int kFaxGroup = 1770;
  static constexpr int kServerLabel = 1206;
  static constexpr int kServerEdit = 1127;
  static constexpr int kPortLabel = 1169;
  static constexpr int kPortEdit = 1330;
  static constexpr int kHeloLabel = 1154;
  static constexpr int kHeloEdit = 1155;
  static constexpr int kAuthenticationCheck = 1767;
  static constexpr int kVoiceMailAccountLabel = 1157;
  static constexpr int kVoiceMailAccountEdit = 1156;
  static constexpr int kVoiceMailUserLabel = 1207;
  static constexpr int kVoiceMailUserEdit = 1128;
  static constexpr int kVoiceMailPasswordLabel = 1208;
  static constexpr int kVoiceMailPasswordEdit = 1129;
  static constexpr int kFaxAccountLabel = 1209;
  static constexpr int kFaxAccountEdit = 1130;
  static constexpr int kFaxUserLabel = 1210;
  static constexpr int kFaxUserEdit = 1131;
  static constexpr int kFaxPasswordLabel = 1211;
  static constexpr int kFaxPasswordEdit = 1132;

  explicit CMailServ(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override;
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  // The edits whose changes are tracked, in the order of the flags.
  enum Field { Server, Port, Helo, VoiceMailAccount, VoiceMailUser, VoiceMailPassword, FaxAccount, FaxUser,
               FaxPassword, FieldCount };
  static constexpr std::array<int, FieldCount> kFieldEdits{
      kServerEdit,    kPortEdit,         kHeloEdit,    kVoiceMailAccountEdit, kVoiceMailUserEdit,
      kVoiceMailPasswordEdit, kFaxAccountEdit, kFaxUserEdit, kFaxPasswordEdit};

  // The four login edits enabled only with authentication; without it they
  // are emptied and count as changed.
  void ApplyAuthenticationRule();
  // Checks 1853 and 1100 for one account (its account, user and password edits).
  bool CheckLogin(Field account, Field user, Field password);
  PbxText Text(Field field) const;

  bool initialising_ = false;
  std::array<bool, FieldCount> changed_{};
  bool authenticationChanged_ = false;
  std::optional<ServerAddress> server_;  // validated; nothing for an empty field
};
