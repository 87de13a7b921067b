// An analogue extension module placed from the drawing while another user
// makes records at the PBX: a port whose new extension loses its key while
// its writes wait is left without one (and named), the ports after it still
// get theirs; an operator group the PBX makes while the creation's own group
// is written stays the other user's, and the creation goes on as a whole (as
// the new extension dialog's does, which makes that group the same way).
// (The tear-down compares every record with what the stored items make of
// it.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "CreationCases.h"
#include "PlugInPlacement.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "image/ConfigImage.h"
#include "platform/ui/Dialog.h"
#include "shell/Tree.h"

namespace linktest::plug_in_meanwhile {
namespace {

using creations::Made;
using pbx_text::Shown;
using testsupport::fakecode::kWriteItem;

constexpr const char* kTakenBack = "was taken back";
constexpr const char* kPortsLeft = "These ports were left without their extensions or trunk lines:";
// The ports of the carrier's second module place.
constexpr std::uint16_t kPorts[] = {0x0104, 0x0105, 0x0106, 0x0107};

class PlugInPortsMeanwhileTest : public creations::CreationRoadTest {
 protected:
  void SetUp() override {
    CreationRoadTest::SetUp();
    creations::SeedOfficeWithoutExtensions(fake_);
    ConnectAndRead();
  }

  // The PBX announces `made` while the first write of (token, id) waits.
  void AnnounceWhileWriting(std::uint16_t token, std::uint16_t id, const Made& made) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    fake_.SetChatter([token, id, done, made, value = pbx_text::ItemOf(made.fields)](
                         const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
      if (r.code != kWriteItem || r.arg2 != token || r.arg1 != id || done->exchange(true)) return {};
      return {testsupport::FakeItem{made.token, made.id, value}};
    });
  }

  // Places the module as the user does; the plug-in dialog's result.
  int Place() {
    int result = -1;
    creations::PlaceAnalogueModule()([&](platform::Dialog& d) {
      creations::ChooseAnalogueModule(d);
      d.PressButton(platform::IDOK);
      result = d.result();
    });
    fake_.SetChatter({});
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
    return result;
  }

  // The tokens the PBX holds at `id`.
  std::vector<std::uint16_t> HeldTokens(std::uint16_t id) const {
    std::vector<std::uint16_t> tokens;
    for (const auto& item : fake_.Items())
      if (item.id == id) tokens.push_back(item.token);
    return tokens;
  }

  static std::size_t ExtensionsOn(std::uint16_t port) {
    return TheConfigImage().extensions.LocalKeysOnPort(port).size();
  }
};

// While a write of the first port's extension waits, the PBX makes another
// user's extension at its key: what the creation wrote there is taken back,
// the first port is named as left, and the three others get theirs.
TEST_F(PlugInPortsMeanwhileTest, APortWhoseExtensionKeyIsTakenIsLeftAndTheOthersGetTheirs) {
  constexpr std::uint16_t kFirstKey = 0x8000;
  const Made theirs{0x0102, kFirstKey, "555|"};
  for (const std::uint16_t token : {0x0101, 0x0102, 0x0111}) {
    SCOPED_TRACE(::testing::Message() << "while item " << std::hex << token << " waits");
    Prompts().Expect(platform::IDOK, kTakenBack);
    Prompts().Expect(platform::IDOK, std::string(kPortsLeft) + "\n1/04");
    AnnounceWhileWriting(token, kFirstKey, theirs);
    EXPECT_EQ(Place(), platform::IDOK) << "the placement did not complete";
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Texts().back(), std::string(kPortsLeft) + "\n1/04");
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Shown(fake_.Item(theirs.token, theirs.id)), theirs.fields) << "the PBX";
    EXPECT_EQ(HeldTokens(kFirstKey), std::vector<std::uint16_t>{theirs.token}) << "the creation left items there";
    EXPECT_EQ(ExtensionsOn(kPorts[0]), 0u);
    for (std::uint16_t port : {kPorts[1], kPorts[2], kPorts[3]})
      EXPECT_EQ(ExtensionsOn(port), 1u) << "port " << std::hex << port;
    EXPECT_EQ(TheConfigImage().extensions.Count(), 4u);
  }
}

// The PBX makes the operator group while the creation writes its own: what
// the creation wrote of its group is taken back and the group keeps the
// PBX's number, the extension that wanted the group stays made, and every
// port gets its extension. (The next operator candidate finds the group
// stored without a member and becomes its member, as with any group stored.)
TEST_F(PlugInPortsMeanwhileTest, AnOperatorGroupThePbxMakesMeanwhileStaysItsOwnAndEveryPortGetsItsExtension) {
  const Made theirs{0x2401, creations::kOperatorGroupKey, "691|"};
  for (const std::uint16_t token : {0x2401, 0x2402, 0x2403}) {
    SCOPED_TRACE(::testing::Message() << "while item " << std::hex << token << " waits");
    Prompts().Expect(platform::IDOK, kTakenBack);
    AnnounceWhileWriting(token, creations::kOperatorGroupKey, theirs);
    EXPECT_EQ(Place(), platform::IDOK) << "the placement did not complete";
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Shown(fake_.Item(theirs.token, theirs.id)), theirs.fields) << "the PBX";
    for (const std::uint16_t own : {0x2402, 0x2403})
      EXPECT_FALSE(fake_.Item(own, creations::kOperatorGroupKey).has_value())
          << "the creation's item " << std::hex << own << " left at the group";
    for (std::uint16_t port : kPorts) EXPECT_EQ(ExtensionsOn(port), 1u) << "port " << std::hex << port;
    EXPECT_EQ(TheConfigImage().extensions.Count(), 4u);
  }
}

// The new extension dialog makes the operator group for the office's first
// ordinary extension through the same creation: the group the PBX makes
// meanwhile stays the other user's, the extension is made, and the dialog
// stays open for the next one (no write was refused).
TEST_F(PlugInPortsMeanwhileTest, AnOperatorGroupThePbxMakesMeanwhileLeavesTheNewExtensionMade) {
  const Made theirs{0x2401, creations::kOperatorGroupKey, "691|"};
  Prompts().Expect(platform::IDOK, kTakenBack);
  Prompts().Expect(platform::IDOK, "New extension created:\nId = 0-0\nNumber = 250");
  AnnounceWhileWriting(0x2402, creations::kOperatorGroupKey, theirs);
  bool stayedOpen = false;
  creations::NewIn<CNewInt>([] {
    theApp().SelectedTableKind = TK_EXTENSIONS;
    TheTree()->OnCommand(kCmdExtAdd, 0);
  })([&](platform::Dialog& d) {
    auto* ports = d.ControlAs<QComboBox>(CNewInt::kPortCombo);
    const int row = ports->findText("1/00", Qt::MatchStartsWith);
    ASSERT_GE(row, 0) << "no port 1/00";
    ports->setCurrentIndex(row);
    emit ports->activated(row);
    d.SetItemText(CNewInt::kNumberEdit, "250");
    d.SetItemText(CNewInt::kNameEdit, "First");
    d.PressButton(platform::IDOK);
    stayedOpen = d.result() == 0;
  });
  fake_.SetChatter({});
  platform::Dialog::ClearModalHooks();
  platform::DrainPostedMessages();
  EXPECT_TRUE(stayedOpen) << "the dialog closed as after a refused write";
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Shown(fake_.Item(theirs.token, theirs.id)), theirs.fields) << "the PBX";
  for (const std::uint16_t own : {0x2402, 0x2403, 0x2404})
    EXPECT_FALSE(fake_.Item(own, creations::kOperatorGroupKey).has_value())
        << "the creation's item " << std::hex << own << " left at the group";
  const std::vector<std::uint16_t> made = TheConfigImage().extensions.LocalKeysOnPort(0x0100);
  ASSERT_EQ(made.size(), 1u) << "the new extension was not made";
  EXPECT_EQ(Shown(fake_.Item(0x0102, made.front())), "250|");
}

}  // namespace
}  // namespace linktest::plug_in_meanwhile
