// The IP client services record: each item into its field, cut to its
// length, and the writers of a server field and a mail login.
#include <gtest/gtest.h>

#include "../trunks/TrunksTestSupport.h"
#include "../support/StoredRecordRoundTrip.h"

#include <string>

#include "image/ConfigImage.h"
#include "ip/IpClientServiceRecords.h"

namespace {

class IpClientServiceRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  // Returns the live record of the global image, not a copy, so a reference taken before a write
  // shows the result of that write.
  static const CIpClientServices& Record() { return TheConfigImage().ipClientServices.Record(); }
};

TEST_F(IpClientServiceRecordsTest, ItemsGoIntoTheirFieldsCutToTheirLengths) {
  // Longer than the field on purpose: 120 characters are cut to 100. The later texts do the same
  // with 70 to 64, 210 to 200 and 300 to 260.
  Feed(0x2B01, 0x0500, std::string(120, 'a'));
  // The \x7f stands for the NUL between user and password. No split literal is needed here, as the
  // s that follows is not a hex digit.
  Feed(0x2B02, 0x0500, "vm-user\x7fsecret");
  Feed(0x2B05, 0x0500, "fax-user");  // no password field
  Feed(0x2B10, 0x0500, "example.org");
  // 0x101 loses its upper bit and leaves 1, the value for which NeedsAuthentication is expected to
  // be true.
  FeedNumber(0x2B11, 0x0500, 0x101);  // low 8 bits
  FeedNumber(0x2B12, 0x0500, 0xC0A80001);
  FeedNumber(0x2B13, 0x0500, 25);
  Feed(0x2B22, 0x0500, std::string(70, 's'));
  Feed(0x2B23, 0x0500, std::string(210, 'c'));
  FeedNumber(0x2B32, 0x0500, 4000);
  Feed(0x2B36, 0x0500, std::string(300, 'p'));
  FeedNumber(0x2B35, 0x0500, 0xFFFF);
  Feed(0x2B40, 0x0500, "ignored");

  const CIpClientServices& r = Record();
  EXPECT_EQ(r.voiceMail.account.Bytes(), std::string(100, 'a'));
  EXPECT_EQ(r.voiceMail.user.Bytes(), "vm-user");
  EXPECT_EQ(r.voiceMail.password.Bytes(), "secret");
  EXPECT_EQ(r.fax.user.Bytes(), "fax-user");
  EXPECT_EQ(r.fax.password.Bytes(), "");
  EXPECT_EQ(r.heloDomain.Bytes(), "example.org");
  EXPECT_EQ(r.flags, 1);
  EXPECT_TRUE(r.NeedsAuthentication());
  EXPECT_EQ(r.smtp.address.set, 1);
  EXPECT_EQ(r.smtp.address.value, 0xC0A80001u);
  EXPECT_EQ(r.smtp.port.value, 25u);
  EXPECT_EQ(r.sms.name.Bytes(), std::string(64, 's'));
  // Only a name was fed for this server, so the address must stay marked as not set; the flag
  // tells a missing address from a stored one.
  EXPECT_EQ(r.sms.address.set, 0);
  EXPECT_EQ(r.sms.command.Bytes(), std::string(200, 'c'));
  EXPECT_EQ(r.cti.port.set, 1);
  EXPECT_EQ(r.cti.port.value, 4000u);
  EXPECT_EQ(r.ucPath.Bytes(), std::string(260, 'p'));
  EXPECT_EQ(r.ucVersion, 0xFFFF);
  // An item that belongs to no table is ignored without disturbing the fields around it.
  EXPECT_EQ(TheConfigImage().TableOfItem(0x2B40, 0x0500), nullptr);

  ClearDataMem(CLEAR_ALL);  // the configuration goes: its items, then its tables
  TheConfigImage().Empty();
  // The record is asked for again rather than read through r, so the check does not depend on
  // Empty keeping the same object.
  EXPECT_EQ(Record().voiceMail.password.Bytes(), "");
  EXPECT_EQ(Record().smtp.address.set, 0);
}

// Walks one server from address to name to nothing. Each step must delete the item of the form no
// longer used, or a later read would find both.
TEST_F(IpClientServiceRecordsTest, AServerIsAnAddressOrANameOrNothing) {
  const ServiceServerRec& sms = Record().sms;
  ASSERT_TRUE(WriteServiceServer(kSmsTokens, ServerAddress{false, 0x0A000005, {}}));
  EXPECT_EQ(Stored(0x2B20, 0x0500), "a000005|");
  EXPECT_EQ(Stored(0x2B22, 0x0500), "<none>");
  EXPECT_EQ(sms.address.set, 1);
  ASSERT_TRUE(WriteServiceServer(kSmsTokens, ServerAddress{true, 0, PbxText::Stored("sms.example.org")}));
  EXPECT_EQ(Stored(0x2B22, 0x0500), "sms.example.org|");
  EXPECT_EQ(Stored(0x2B20, 0x0500), "<none>");
  EXPECT_EQ(sms.address.set, 0);
  EXPECT_EQ(sms.name.Bytes(), "sms.example.org");
  ASSERT_TRUE(WriteServiceServer(kSmsTokens, std::nullopt));
  EXPECT_EQ(Stored(0x2B20, 0x0500), "<none>");
  EXPECT_EQ(Stored(0x2B22, 0x0500), "<none>");
  EXPECT_EQ(sms.name.Bytes(), "");
}

TEST_F(IpClientServiceRecordsTest, AnEmptyLoginIsTwoEmptyFields) {
  ASSERT_TRUE(WriteMailLogin(0x2B02, PbxText(), PbxText()));
  const CDataMemRec* rec = DataMem().Lookup(0x2B02, 0x0500);
  ASSERT_NE(rec, nullptr);
  // An empty login is still a stored item, unlike a server set to nothing: two NULs, one ending
  // each field. The length is given because the literal alone would end at its first NUL.
  EXPECT_EQ(std::string(rec->ValueView()), std::string("\0\0", 2));
  EXPECT_EQ(Record().voiceMail.user.Bytes(), "");
  ASSERT_TRUE(WriteMailLogin(0x2B05, PbxText::Stored("user"), PbxText::Stored("pw")));
  EXPECT_EQ(Stored(0x2B05, 0x0500), "user|pw|");
  EXPECT_EQ(Record().fax.user.Bytes(), "user");
  EXPECT_EQ(Record().fax.password.Bytes(), "pw");
}

TEST_F(IpClientServiceRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  using namespace std::string_literals;
  // The tokens are grouped by the form of their value: one text, one hex number, or two texts. The
  // s suffix keeps the NULs inside the literals.
  std::vector<roundtrip::ItemCase> cases;
  for (std::uint16_t token : {TOKEN_IPS_VOICEMAIL_ACCOUNT, TOKEN_IPS_FAX_ACCOUNT, TOKEN_IPS_HELO, TOKEN_IPS_SMTP_NAME,
                              TOKEN_IPS_SMS_NAME, TOKEN_IPS_CTI_NAME, TOKEN_IPS_SMS_COMMAND, TOKEN_IPS_CTI_COMMAND,
                              TOKEN_IPS_UC_CONTACT, TOKEN_IPS_UC_PATH})
    cases.push_back({"a text", token, ID_SYSTEM, "mail.example\0"s});
  for (std::uint16_t token : {TOKEN_IPS_FLAGS, TOKEN_IPS_SMTP_ADDRESS, TOKEN_IPS_SMTP_PORT, TOKEN_IPS_SMS_ADDRESS,
                              TOKEN_IPS_SMS_PORT, TOKEN_IPS_CTI_ADDRESS, TOKEN_IPS_CTI_PORT, TOKEN_IPS_UC_VERSION})
    cases.push_back({"a number", token, ID_SYSTEM, "1f\0"s});
  for (std::uint16_t token : {TOKEN_IPS_VOICEMAIL_LOGIN, TOKEN_IPS_FAX_LOGIN})
    cases.push_back({"a login", token, ID_SYSTEM, "user\0secret\0"s});
  // The cases are checked one at a time so that the trace names the token that failed.
  for (roundtrip::ItemCase& c : cases) {
    SCOPED_TRACE(c.token);
    roundtrip::CheckItemCases({c}, [](const CConfigImage& image) -> const CConfigTable& { return image.ipClientServices; });
  }
}

}  // namespace
