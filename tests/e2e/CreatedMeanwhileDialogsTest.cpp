// Dialogs that create a record, or give one a new number, against a PBX
// whose other users create records while a question of the dialog waits for
// the user: the dialog checks what is stored again after the answer, so the
// PBX's record stays as it is, the user is told the id or number is in use,
// and the dialog stays open with what was typed.
#include <gtest/gtest.h>

#include "PbxTextFields.h"
#include "connection/LinkState.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewInt.h"
#include "image/ConfigImage.h"
#include "platform/ui/Controls.h"
#include "extensions/ui/ExtensionViews.h"
#include "store/PbxFrames.h"
#include "support/ConfigFixture.h"

namespace linktest::created_meanwhile_dialogs {
namespace {

using pbx_text::ItemOf;
using pbx_text::Shown;

// A record the PBX makes: its item ('|' ends each field).
struct Made {
  std::uint16_t token, id;
  std::string fields;
};

class CreatedMeanwhileDialogsTest : public pbx_text::PbxTextRoadTest {
 protected:
  // The PBX announces the item; the program stores it.
  void Announce(const Made& made) {
    const Bytes value = ItemOf(made.fields);
    fake_.SetItem(made.token, made.id, value);
    fake_.SendRaw(store::BuildReplyFrame(made.id, made.token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump([&] { return testsupport::StoredFields(made.token, made.id) == made.fields; }));
  }
  // Runs the dialog of class D that `launch` opens: `act` works in it, then
  // the dialog is closed if it still stands.
  template <class D>
  static void InDialog(const std::function<void()>& launch, const std::function<void(D&)>& act) {
    platform::Dialog::SetModalHook<D>([act](D& d) {
      act(d);
      if (d.result() == 0) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    launch();
    platform::Dialog::ClearModalHooks();
  }
  void ExpectHeld(const Made& made) {
    EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(made.token, made.id), made.fields) << "the data memory";
  }
  // No extension other than `except` holds the number, in the PBX.
  void ExpectNumberOnlyAt(const std::string& number, std::uint16_t except) {
    for (const auto& item : fake_.Items())
      if (item.token == 0x0102 && item.id != except) EXPECT_NE(Shown(item.value), number + "|") << "extension " << item.id;
  }
};

// The row of the port combo whose text starts so.
void ChoosePort(platform::Dialog& d, int combo, const char* start) {
  auto* ports = d.ControlAs<platform::ComboBox>(combo);
  int row = -1;
  for (int i = 0; i < ports->count(); ++i)
    if (ports->itemText(i).startsWith(start)) row = i;
  ASSERT_GE(row, 0) << start;
  ports->setCurrentIndex(row);
  emit ports->activated(row);
}

constexpr std::uint16_t kTheirs = 0x8030;  // the extension the PBX makes

// New extension 250 (251) on the port of 201: while the question about the
// port in use waits, the PBX makes an extension numbered so, or one at the
// proposed id. After Yes, Create refuses and writes nothing; a taken
// proposed id gives way to the next free one.
TEST_F(CreatedMeanwhileDialogsTest, ANewExtensionIsCheckedAgainAfterThePortQuestion) {
  ConnectAndRead();
  const struct {
    const char* what;
    bool atProposedId;
    const char* number;
    const char* refusal;
  } cases[] = {{"the number", false, "250", "Number already used!"},
               {"the proposed id", true, "251", "Node-Id couple already used!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Made made{};
    std::string proposed, shownAfter;
    const std::string name = std::string("Lab ") + c.number;
    InDialog<CNewInt>([] { ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtAdd)); }, [&](CNewInt& d) {
      ChoosePort(d, CNewInt::kPortCombo, "1/01");
      d.SetItemText(CNewInt::kNumberEdit, c.number);
      d.SetItemText(CNewInt::kNameEdit, name);
      proposed = d.GetItemText(CNewInt::kIdEdit);
      made = c.atProposedId ? Made{0x0102, static_cast<std::uint16_t>(0x8000 | std::stoi(proposed)), "5123|"}
                            : Made{0x0102, kTheirs, std::string(c.number) + "|"};
      Prompts().Expect(platform::IDYES, "already exists", [&] { Announce(made); });
      Prompts().Expect(platform::IDOK, c.refusal);
      d.PressButton(platform::IDOK);
      EXPECT_EQ(d.result(), 0) << "the dialog closed";
      EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), c.number);
      EXPECT_EQ(d.GetItemText(CNewInt::kNameEdit), name);
      shownAfter = d.GetItemText(CNewInt::kIdEdit);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(connection::IsConnected());
    ExpectHeld(made);
    if (c.atProposedId) EXPECT_NE(shownAfter, proposed) << "the taken id is still proposed";
    ExpectNumberOnlyAt(c.number, c.atProposedId ? made.id : kTheirs);
    for (const auto& item : fake_.Items())
      if (item.token == 0x0103) EXPECT_NE(Shown(item.value), name + "|") << "extension " << item.id << " written";
  }
}

// Modify gives 201 the number 250 and the operator's port: while the port
// question waits, the PBX gives 250 to an extension of its own. After Yes,
// OK refuses; neither the port nor the number is written.
TEST_F(CreatedMeanwhileDialogsTest, AnExtensionsNewNumberIsCheckedAgainAfterThePortQuestion) {
  theApp().ProfileLevel = 3;  // an installer may move an extension to another port
  ConnectAndRead();
  const Made made{0x0102, kTheirs, "250|"};
  InDialog<CModInt>(
      [] {
        Select(TK_EXTENSIONS, {testsupport::sample::kSales});
        ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtModify));
      },
      [&](CModInt& d) {
        ChoosePort(d, CModInt::kPortCombo, "1/00");
        d.SetItemText(CModInt::kNumberEdit, "250");
        Prompts().Expect(platform::IDYES, "already exists", [&] { Announce(made); });
        Prompts().Expect(platform::IDOK, "Number already used!");
        d.PressButton(platform::IDOK);
        EXPECT_EQ(d.result(), 0) << "the dialog closed";
        EXPECT_EQ(d.GetItemText(CModInt::kNumberEdit), "250");
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_EQ(Shown(fake_.Item(0x0102, testsupport::sample::kSales)), "201|");
  EXPECT_EQ(Shown(fake_.Item(0x0101, testsupport::sample::kSales)), "101|");
}

}  // namespace
}  // namespace linktest::created_meanwhile_dialogs
