/*
 * Loads stored items into the one record of client services, describes that record, and writes
 * changed fields back to storage. Loading and forgetting switch over the same tokens, so a new
 * token needs a case in both. The two write functions change no record: they only ask the storage
 * setters to store or delete items.
 */
#include "ip/IpClientServiceRecords.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ValueLists.h"

namespace {

// The first field of a value, cut to `capacity` characters.
PbxText FirstField(const std::uint8_t* value, std::uint16_t length, std::size_t capacity) {
  // The value comes with a length and need not end in a zero byte. Without one, find gives npos,
  // the minimum becomes the capacity, and substr stops at the end of the value. The bytes "ab",
  // zero, "cd" with capacity 100 give "ab".
  std::string_view text(reinterpret_cast<const char*>(value), length);
  return PbxText::Held(text.substr(0, std::min(text.find('\0'), capacity)));
}

// The 1 marks the value as set, so a stored zero can be told from an item that was never loaded.
OptionalValue SetValue(const std::uint8_t* value, std::uint16_t length) { return {1, ParseHexValue(value, length)}; }

void LoadLogin(MailAccount& account, const std::uint8_t* value, std::uint16_t length) {
  account.user = FirstField(value, length, kMailTextMax);
  // The password's length is taken as what remains after pos, so pos has to stand at the start of
  // the password once NextPayloadString returns.
  std::uint16_t pos = 0;
  if (const char* password = NextPayloadString(value, pos, length))
    account.password = FirstField(reinterpret_cast<const std::uint8_t*>(password),
                                  static_cast<std::uint16_t>(length - pos), kMailTextMax);
}

}  // namespace

void CIpClientServiceRecords::ApplyItem(std::uint16_t token, std::uint16_t /*id*/, const std::uint8_t* value,
                                        std::uint16_t length) {
  CIpClientServices& r = record_;
  switch (token) {
    case TOKEN_IPS_VOICEMAIL_ACCOUNT: r.voiceMail.account = FirstField(value, length, kMailTextMax); break;
    case TOKEN_IPS_FAX_ACCOUNT: r.fax.account = FirstField(value, length, kMailTextMax); break;
    case TOKEN_IPS_HELO: r.heloDomain = FirstField(value, length, kMailTextMax); break;
    case TOKEN_IPS_VOICEMAIL_LOGIN: LoadLogin(r.voiceMail, value, length); break;
    case TOKEN_IPS_FAX_LOGIN: LoadLogin(r.fax, value, length); break;
    // Only the low 8 bits are kept: a parsed 0x1FF becomes 0xFF.
    case TOKEN_IPS_FLAGS: r.flags = static_cast<std::uint8_t>(ParseHexValue(value, length)); break;
    case TOKEN_IPS_SMTP_ADDRESS: r.smtp.address = SetValue(value, length); break;
    case TOKEN_IPS_SMTP_PORT: r.smtp.port = SetValue(value, length); break;
    case TOKEN_IPS_SMS_ADDRESS: r.sms.address = SetValue(value, length); break;
    case TOKEN_IPS_SMS_PORT: r.sms.port = SetValue(value, length); break;
    case TOKEN_IPS_CTI_ADDRESS: r.cti.address = SetValue(value, length); break;
    case TOKEN_IPS_CTI_PORT: r.cti.port = SetValue(value, length); break;
    case TOKEN_IPS_SMTP_NAME: r.smtp.name = FirstField(value, length, kHostNameMax); break;
    case TOKEN_IPS_SMS_NAME: r.sms.name = FirstField(value, length, kHostNameMax); break;
    case TOKEN_IPS_CTI_NAME: r.cti.name = FirstField(value, length, kHostNameMax); break;
    case TOKEN_IPS_SMS_COMMAND: r.sms.command = FirstField(value, length, kCommandTextMax); break;
    case TOKEN_IPS_CTI_COMMAND: r.cti.command = FirstField(value, length, kCommandTextMax); break;
    case TOKEN_IPS_UC_CONTACT: r.ucContact = FirstField(value, length, kCommandTextMax); break;
    case TOKEN_IPS_UC_PATH: r.ucPath = FirstField(value, length, kUcPathMax); break;
    // Only the low 16 bits are kept: 0x12345 becomes 0x2345.
    case TOKEN_IPS_UC_VERSION: r.ucVersion = static_cast<std::uint16_t>(ParseHexValue(value, length)); break;
    // The registered range runs from 0x2B01 to 0x2B36 with gaps, so a token such as 0x2B03 ends
    // here.
    default: break;
  }
}

void CIpClientServiceRecords::ForgetItem(std::uint16_t token, std::uint16_t /*id*/) {
  CIpClientServices& r = record_;
  // A fresh record supplies the defaults, so they come from the member initialisers and match what
  // Clear leaves.
  const CIpClientServices absent;
  switch (token) {
    case TOKEN_IPS_VOICEMAIL_ACCOUNT: r.voiceMail.account = absent.voiceMail.account; break;
    case TOKEN_IPS_FAX_ACCOUNT: r.fax.account = absent.fax.account; break;
    case TOKEN_IPS_HELO: r.heloDomain = absent.heloDomain; break;
    case TOKEN_IPS_VOICEMAIL_LOGIN:
      r.voiceMail.user = absent.voiceMail.user;
      r.voiceMail.password = absent.voiceMail.password;
      break;
    case TOKEN_IPS_FAX_LOGIN:
      r.fax.user = absent.fax.user;
      r.fax.password = absent.fax.password;
      break;
    case TOKEN_IPS_FLAGS: r.flags = absent.flags; break;
    case TOKEN_IPS_SMTP_ADDRESS: r.smtp.address = absent.smtp.address; break;
    case TOKEN_IPS_SMTP_PORT: r.smtp.port = absent.smtp.port; break;
    case TOKEN_IPS_SMS_ADDRESS: r.sms.address = absent.sms.address; break;
    case TOKEN_IPS_SMS_PORT: r.sms.port = absent.sms.port; break;
    case TOKEN_IPS_CTI_ADDRESS: r.cti.address = absent.cti.address; break;
    case TOKEN_IPS_CTI_PORT: r.cti.port = absent.cti.port; break;
    case TOKEN_IPS_SMTP_NAME: r.smtp.name = absent.smtp.name; break;
    case TOKEN_IPS_SMS_NAME: r.sms.name = absent.sms.name; break;
    case TOKEN_IPS_CTI_NAME: r.cti.name = absent.cti.name; break;
    case TOKEN_IPS_SMS_COMMAND: r.sms.command = absent.sms.command; break;
    case TOKEN_IPS_CTI_COMMAND: r.cti.command = absent.cti.command; break;
    case TOKEN_IPS_UC_CONTACT: r.ucContact = absent.ucContact; break;
    case TOKEN_IPS_UC_PATH: r.ucPath = absent.ucPath; break;
    case TOKEN_IPS_UC_VERSION: r.ucVersion = absent.ucVersion; break;
    default: break;
  }
}

// The password number comes from std::hash, which promises equal results for equal text only
// within one run, so it can't be compared with a number kept from another run.
void CIpClientServiceRecords::DescribeRecords(std::string& out) const {
  const CIpClientServices& r = record_;
  recordtext::Line line(out, "ipClientServices", ID_SYSTEM);
  line.Num("flags", r.flags).Text("helo", r.heloDomain.Bytes());
  // The password as a digest only: the description may be printed.
  for (const MailAccount* a : {&r.voiceMail, &r.fax})
    line.Text("account", a->account.Bytes())
        .Text("user", a->user.Bytes())
        .Num("password", std::hash<std::string>{}(a->password.Bytes()));
  // The three servers get the same keys, so only this order (SMTP, SMS, CTI) tells them apart. No
  // token loads the SMTP command, so that text stays empty.
  for (const ServiceServerRec* server : {&r.smtp, &r.sms, &r.cti})
    line.Num("addressSet", server->address.set)
        .Num("address", server->address.value)
        .Text("name", server->name.Bytes())
        .Num("portSet", server->port.set)
        .Num("port", server->port.value)
        .Text("command", server->command.Bytes());
  line.Text("ucContact", r.ucContact.Bytes()).Num("ucVersion", r.ucVersion).Text("ucPath", r.ucPath.Bytes());
}

bool WriteServiceServer(const ServiceServerTokens& tokens, const std::optional<ServerAddress>& value) {
  // If the address can't be deleted, the name item is left alone. The port and command items
  // aren't touched in either branch.
  if (!value) return DeleteParam(tokens.address, ID_SYSTEM) && DeleteParam(tokens.name, ID_SYSTEM);
  // The writer's own copies of what it wrote: the loader sets the record.
  std::uint32_t address = 0;
  std::string name;
  return WriteServerParam(ID_SYSTEM, *value, address, name, tokens.address, tokens.name);
}

bool WriteMailLogin(std::uint16_t token, const PbxText& user, const PbxText& password, bool userChanged,
                    bool passwordChanged) {
  // Both texts are cut to the same limit LoadLogin uses, so what is stored fits the record when
  // loaded again.
  return store::SetChangedFieldsOnStored(
      token, ID_SYSTEM, {{user.Cut(kMailTextMax), userChanged}, {password.Cut(kMailTextMax), passwordChanged}});
}
