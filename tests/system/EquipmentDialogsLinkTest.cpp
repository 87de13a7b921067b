// The equipment dialogs while connected: the plug-in choice follows what the
// PBX reports, and the ISDN port settings that need a PBX restart note it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "shell/LinkFixture.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "equipment/ui/PlugInPortCreation.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"
#include "extensions/ExtensionRecords.h"

namespace linktest {
namespace {

class EquipmentDialogsLinkTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  std::vector<std::string> Offered(int position, int module) {
    std::vector<std::string> offered;
    platform::Dialog::SetModalHook<CConfPlug>([&](CConfPlug& d) {
      auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
      for (int i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetText(i));
      d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    OpenPlugInDialog(position, module);
    return offered;
  }
};

TEST_F(EquipmentDialogsLinkTest, PlugInChoiceOffersOnlyWhatThePbxReports) {
  ConnectAndRead();
  // The PBX reports 4BCA in module 0 of position 1 and nothing in module 1.
  fake_.ClearRequests();
  EXPECT_EQ(Offered(1, 0), (std::vector<std::string>{"None", "4BCA"}));
  EXPECT_EQ(fake_.RequestsWithCode(0xFF05).size(), 1u);
  EXPECT_EQ(Offered(1, 1).size(), 6u);
  // Off line everything allowed is offered.
  Disconnect(true, true);
  EXPECT_EQ(Offered(1, 0).size(), 6u);
}

TEST_F(EquipmentDialogsLinkTest, OnlyRestartSettingsOfAnIsdnPortNoteAReset) {
  ConnectAndRead();
  const CEquipmentModel& model = ConfigEquipment();
  // The PBX announces an ISDN-BRI plug-in in module 1 of position 1.
  const auto& plugIns = model.plugInType[1];
  testsupport::LoadItems(
      testsupport::ConfigBuilder()
          .Card(1, static_cast<std::uint8_t>(model.cardType[1]), static_cast<std::uint8_t>(plugIns[0]),
                PLUGIN_ISDN_BRI, static_cast<std::uint8_t>(plugIns[2]), static_cast<std::uint8_t>(plugIns[3]))
          .Items());
  theApp().ResetPending = 0;
  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.SetItemText(CConfT0::kPriority, "3");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  OpenPortDialog(1, 4);
  EXPECT_EQ(Stored(0x3302, 0x0104), std::string("3") + '\0');
  EXPECT_EQ(theApp().ResetPending, 0);
  EXPECT_FALSE(fake_.RequestsWithCode(0xFF02).empty());

  platform::Dialog::SetModalHook<CConfT0>([&](CConfT0& d) {
    d.PressButton(CConfT0::kPointToPoint);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  OpenPortDialog(1, 4);
  EXPECT_EQ(Stored(0x3301, 0x0104), std::string("4") + '\0');
  EXPECT_EQ(theApp().ResetPending, 1);
}

TEST_F(EquipmentDialogsLinkTest, PortCreationStoppedByTheUserSaysWhichPortsAreLeft) {
  ConnectAndRead();
  // The plug-in placed as the plug-in dialog places it before asking.
  ASSERT_TRUE(WriteCardCode(2, CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1));
  const std::size_t writesBefore = fake_.RequestsWithCode(0xFF02).size();
  const std::size_t extensions = TheConfigImage().extensions.Count();
  // The PBX stops acknowledging: the installer stops at the first write.
  fake_.SetAcknowledge(false);
  fake_.SetSilencePassesAtOnce(true);  // the write's wait ends without taking its time
  Prompts().Expect(platform::IDYES, "Record saving failed!");
  Prompts().Expect(platform::IDOK,
                   "These ports were left without their extensions or trunk lines:\n2/00, 2/01, 2/02, 2/03");
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  const PortCreation made = AskPortBaseNumbers(2, 0, PLUGIN_4BCA);
  EXPECT_TRUE(made.stopped);
  EXPECT_TRUE(made.writeFailed);
  EXPECT_EQ(TheConfigImage().extensions.Count(), extensions);
  // The ports are listed all the same, as the configuration will show them.
  for (unsigned port = 0; port < 4; ++port) {
    const CPortInfo* info = FindPortInfo(2, port);
    ASSERT_NE(info, nullptr) << port;
    EXPECT_EQ(info->type, PORT_BCA);
  }
  EXPECT_EQ(fake_.RequestsWithCode(0xFF02).size(), writesBefore + 1);
  platform::DrainPostedMessages();  // the lost link is told
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace linktest
