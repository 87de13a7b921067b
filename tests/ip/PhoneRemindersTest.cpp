// The firmware reminder of an IP phone: the page slot of its model and the
// version label of that slot's provisioning selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Texts.h"
#include "rules/PhoneReminders.h"
#include "ip/ProvisioningRecords.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "support/AppFixture.h"

namespace {

class PhoneRemindersTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    TheConfigImage().provisioning.ResetBlock();
  }
  void TearDown() override {
    TheConfigImage().provisioning.ResetBlock();
    AppFixture::TearDown();
  }
  // A version label item of the system record, as a load applies it.
  static void ChooseVersion(std::uint16_t token, const std::string& label) {
    ApplyConfigRecord(token, 0x0500, reinterpret_cast<const std::uint8_t*>(label.c_str()),
                      static_cast<std::uint16_t>(label.size() + 1));
  }
};

TEST_F(PhoneRemindersTest, ModelsFindTheirPageSlot) {
  struct Case {
    int model;
    int slot;
    ProvisioningFamily family;
  };
  const Case cases[] = {
      {14, 4, ProvisioningFamily::CiscoLinksys},  {41, 4, ProvisioningFamily::CiscoLinksys},
      {67, 6, ProvisioningFamily::CiscoLinksys},  {9, 1, ProvisioningFamily::CiscoLinksys},
      {64, 12, ProvisioningFamily::Grandstream},  {7, 0, ProvisioningFamily::Grandstream},
      {32, 2, ProvisioningFamily::Grandstream},   {46, 9, ProvisioningFamily::Grandstream},
      {1, 1, ProvisioningFamily::Thomson},        {45, 1, ProvisioningFamily::Snom},
      {71, 6, ProvisioningFamily::Yealink},       {24, 1, ProvisioningFamily::Polycom},
      {27, 1, ProvisioningFamily::Aastra},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ProvisioningFamily family = ProvisioningFamily::Thomson;
    EXPECT_EQ(FindProvisioningSlot(c.model, family), c.slot);
    EXPECT_EQ(family, c.family);
  }
  // Vendors without a page, and codes that only name a page group.
  for (int model : {48, 0, 18, 35, 65, 74, 99}) {
    ProvisioningFamily family = ProvisioningFamily::Thomson;
    EXPECT_EQ(FindProvisioningSlot(model, family), -1) << model;
  }
}

TEST_F(PhoneRemindersTest, ReminderOnlyForASelectionWithoutVersion) {
  // The image's selections: a version for Snom's slot 1 and Yealink's slot 1
  // (Yealink T26P), none elsewhere.
  ChooseVersion(0x27EE, "8.9.3");
  ChooseVersion(0x2762, "6.70");
  const std::string remind = platform::LoadText(1874);
  struct Case {
    int model;
    std::string expected;
  };
  const Case cases[] = {
      {14, remind + " 'Cisco SPA50X / SPA30X'"},  // the group's name, not the model's
      {68, remind + " 'Cisco CP-78XX'"},
      {55, remind + " 'Grandstream GXP16XX'"},
      {24, remind + " 'Polycom SPIP 335'"},
      {45, ""},  // a version is chosen
      {20, ""},  // a version is chosen
      {48, ""},  // no provisioning page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(FormatFirmwareReminder(c.model), c.expected);
  }
  char buffer[12];
  std::memset(buffer, 'x', sizeof buffer);
  FormatFirmwareReminder(14, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), remind.substr(0, 11));
}

}  // namespace
