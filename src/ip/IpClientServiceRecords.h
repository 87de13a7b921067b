#pragma once
// The IP services the PBX uses as a client: the SMTP server through which
// voice mail and the fax server send mail (with the two mail accounts), the
// SMS gateway, the CTI server and the unified-communications app ("DorvikUC
// app") whose contact, version and download path the PBX hands to its users.
// One record per configuration, loaded from the items of class 0x2B, all with
// the system id 0x0500.
//
// The mail accounts' user names and passwords are kept as the PBX needs them
// (items 0x2B02 and 0x2B05: user, then password), so configuration files hold
// them too. Nothing here traces or logs them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/ConfigTable.h"
#include "ui_helpers/ParamWriters.h"

constexpr std::uint16_t TOKEN_IPS_VOICEMAIL_ACCOUNT = 0x2B01;
constexpr std::uint16_t TOKEN_IPS_VOICEMAIL_LOGIN = 0x2B02;  // user, password
constexpr std::uint16_t TOKEN_IPS_FAX_ACCOUNT = 0x2B04;
constexpr std::uint16_t TOKEN_IPS_FAX_LOGIN = 0x2B05;        // user, password
constexpr std::uint16_t TOKEN_IPS_HELO = 0x2B10;
constexpr std::uint16_t TOKEN_IPS_FLAGS = 0x2B11;
constexpr std::uint16_t TOKEN_IPS_SMTP_ADDRESS = 0x2B12;
constexpr std::uint16_t TOKEN_IPS_SMTP_PORT = 0x2B13;
constexpr std::uint16_t TOKEN_IPS_SMTP_NAME = 0x2B14;
constexpr std::uint16_t TOKEN_IPS_SMS_ADDRESS = 0x2B20;
constexpr std::uint16_t TOKEN_IPS_SMS_PORT = 0x2B21;
constexpr std::uint16_t TOKEN_IPS_SMS_NAME = 0x2B22;
constexpr std::uint16_t TOKEN_IPS_SMS_COMMAND = 0x2B23;
constexpr std::uint16_t TOKEN_IPS_CTI_COMMAND = 0x2B30;
constexpr std::uint16_t TOKEN_IPS_CTI_ADDRESS = 0x2B31;
constexpr std::uint16_t TOKEN_IPS_CTI_PORT = 0x2B32;
constexpr std::uint16_t TOKEN_IPS_CTI_NAME = 0x2B33;
constexpr std::uint16_t TOKEN_IPS_UC_CONTACT = 0x2B34;
constexpr std::uint16_t TOKEN_IPS_UC_VERSION = 0x2B35;
constexpr std::uint16_t TOKEN_IPS_UC_PATH = 0x2B36;

// Bit 0 of the flags: the SMTP server needs authentication.
constexpr std::uint8_t kSmtpAuthenticationFlag = 0x01;

// Longest texts the PBX keeps.
constexpr std::size_t kMailTextMax = 100;     // HELO domain, accounts, users, passwords
constexpr std::size_t kCommandTextMax = 200;  // SMS and CTI commands, UC contact
constexpr std::size_t kUcPathMax = 260;

// The tokens of one remote server's items.
struct ServiceServerTokens {
  std::uint16_t address;
  std::uint16_t name;
  std::uint16_t port;
  std::uint16_t command;  // 0: the server has no command (SMTP)
};
constexpr ServiceServerTokens kSmtpTokens{TOKEN_IPS_SMTP_ADDRESS, TOKEN_IPS_SMTP_NAME, TOKEN_IPS_SMTP_PORT, 0};
constexpr ServiceServerTokens kSmsTokens{TOKEN_IPS_SMS_ADDRESS, TOKEN_IPS_SMS_NAME, TOKEN_IPS_SMS_PORT,
                                         TOKEN_IPS_SMS_COMMAND};
constexpr ServiceServerTokens kCtiTokens{TOKEN_IPS_CTI_ADDRESS, TOKEN_IPS_CTI_NAME, TOKEN_IPS_CTI_PORT,
                                         TOKEN_IPS_CTI_COMMAND};

// One remote server: an IPv4 address or a host name, a port, a command.
struct ServiceServerRec {
  OptionalValue address;  // host order
  PbxText name;     // at most kHostNameMax characters
  OptionalValue port;
  PbxText command;  // at most kCommandTextMax characters
};

// A mail account of voice mail or of the fax server.
struct MailAccount {
  PbxText account;
  PbxText user;
  PbxText password;
};

struct CIpClientServices {
  std::uint8_t flags = 0;
  PbxText heloDomain;
  ServiceServerRec smtp;  // no command
  MailAccount voiceMail;
  MailAccount fax;
  ServiceServerRec sms;
  ServiceServerRec cti;
  PbxText ucContact;
  std::uint16_t ucVersion = 0;
  PbxText ucPath;

  bool NeedsAuthentication() const { return (flags & kSmtpAuthenticationFlag) != 0; }
};

class CIpClientServiceRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {{TOKEN_IPS_VOICEMAIL_ACCOUNT, TOKEN_IPS_UC_PATH}}; }
  // Each item goes into its field, texts cut to their field's length; the
  // tokens of the class that name no field are ignored.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The field of an item no longer stored goes back to its default (the
  // record stays: there is always one).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  // Every text empty, no address or port set, flags and version 0.
  void Clear() override { record_ = {}; }

  // The services as pages read them; only the loaders change them.
  const CIpClientServices& Record() const { return record_; }

 private:
  CIpClientServices record_;
};

// ---- Writing (each stops at the first failed setter: false) ----

// A server field's new value: nothing for an empty field (both items
// deleted), else the address or host name it stands for (the other item
// deleted).
[[nodiscard]] bool WriteServiceServer(const ServiceServerTokens& tokens, const std::optional<ServerAddress>& value);
// A mail account's user and password as the one item of both fields: a field
// not changed keeps what is stored (the item absent, both are written).
[[nodiscard]] bool WriteMailLogin(std::uint16_t token, const PbxText& user, const PbxText& password,
                                  bool userChanged = true, bool passwordChanged = true);
