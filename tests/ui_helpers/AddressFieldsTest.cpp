// Address and server fields read while a page validates: what a field gives
// the writers, and the refusal (579, the focus back on the field, nothing
// written) when it gives nothing. Names come from the test program's table.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/AppFixture.h"
#include "support/NameTable.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/ui/AddressFields.h"

namespace {

constexpr std::uint16_t kAddressToken = 0x27F7;
constexpr std::uint16_t kNameToken = 0x27FE;
constexpr std::uint16_t kId = 0x0500;

// A page's server field, its address-only field as an edit and as an address
// control, and another field that has the focus at first.
class CServerDlg : public platform::Dialog {
 public:
  enum { IDC_SERVER = 1127, IDC_ADDRESS_EDIT = 1128, IDC_ADDRESS = 1129, IDC_OTHER = 1130 };
  CServerDlg() {
    auto* grid = new QGridLayout(Body());
    grid->addWidget(AddEdit(IDC_OTHER), 0, 0);
    grid->addWidget(AddEdit(IDC_SERVER), 1, 0);
    grid->addWidget(AddEdit(IDC_ADDRESS_EDIT), 2, 0);
    grid->addWidget(AddIpAddress(IDC_ADDRESS), 3, 0);
    AddOkCancel();
  }
};

class AddressFieldsTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    dlg_.show();
    dlg_.FocusControl(CServerDlg::IDC_OTHER);
  }
  static std::string Item(std::uint16_t token) {
    const CDataMemRec* rec = DataMem().Lookup(token, kId);
    return rec ? std::string(rec->ValueView()) : std::string("<none>");
  }
  // What a page does on saving: validate the field, then write it; a refused
  // field stops the save.
  bool SaveServer(const std::string& text) {
    dlg_.SetItemText(CServerDlg::IDC_SERVER, text);
    const std::optional<ServerAddress> server = ResolveServerField(dlg_, CServerDlg::IDC_SERVER);
    if (!server) return false;
    return WriteServerParam(kId, *server, address_, name_, kAddressToken, kNameToken);
  }
  CServerDlg dlg_;
  std::uint32_t address_ = 0;
  std::string name_;
};

TEST_F(AddressFieldsTest, OlderPbxsRefuseANameThatDoesNotResolve) {
  testsupport::TestNames().Add("vpn.example.org", 0x0A000001);
  const std::size_t items = DataMem().Size();
  for (unsigned generation : {1u, 3u}) {
    for (const char* text : {"no-such.example.org", "", "vpn", "1..2.3.4"}) {
      SCOPED_TRACE(std::to_string(generation) + " " + text);
      theApp().PbxGeneration = generation;
      dlg_.FocusControl(CServerDlg::IDC_OTHER);
      // Digits and dots that make no whole address are an invalid address, not a name.
      const bool dotted = std::string(text) == "1..2.3.4";
      Prompts().Expect(platform::IDOK, dotted ? "Invalid IP address!" : "Specify an IP address!");
      EXPECT_FALSE(SaveServer(text));
      EXPECT_EQ(dlg_.focusWidget(), dlg_.Control(CServerDlg::IDC_SERVER));
      EXPECT_EQ(Item(kAddressToken), "<none>");
      EXPECT_EQ(Item(kNameToken), "<none>");
    }
  }
  EXPECT_EQ(DataMem().Size(), items);
}

TEST_F(AddressFieldsTest, WhatAServerFieldWrites) {
  testsupport::TestNames().Add("vpn.example.org", 0x0A000001);
  testsupport::TestNames().Add("1.2.3.4.example.org", 0xC0A80063);
  struct Case {
    unsigned generation;
    const char* text;
    const char* addressItem;  // hexadecimal text, or "<none>"
    const char* nameItem;
    bool lookedUp;
  } cases[] = {
      {3, "vpn.example.org", "a000001", "<none>", true},
      {3, "1.2.3.4.example.org", "c0a80063", "<none>", true},  // a name, though it starts like an address
      {3, "192.168.1.10", "c0a8010a", "<none>", false},
      {4, "vpn.example.org", "<none>", "vpn.example.org", false},  // the PBX resolves it
      {6, "no-such.example.org", "<none>", "no-such.example.org", false},
      {6, "1.2.3.4.example.org", "<none>", "1.2.3.4.example.org", false},
      {6, "10.0.0.5", "a000005", "<none>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.generation) + " " + c.text);
    theApp().PbxGeneration = c.generation;
    const std::size_t asked = testsupport::TestNames().Asked().size();
    ASSERT_TRUE(SaveServer(c.text));
    auto withNul = [](const char* v) { return std::string(v) == "<none>" ? std::string(v) : std::string(v) + '\0'; };
    EXPECT_EQ(Item(kAddressToken), withNul(c.addressItem));
    EXPECT_EQ(Item(kNameToken), withNul(c.nameItem));
    EXPECT_EQ(testsupport::TestNames().Asked().size() > asked, c.lookedUp);
  }
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(AddressFieldsTest, AnAddressOnlyFieldTakesNoNames) {
  testsupport::TestNames().Add("pbx.example.org", 0x0A000001);
  struct Case {
    const char* text;
    std::optional<std::uint32_t> address;
  } cases[] = {
      {"10.0.0.3", 0x0A000003u}, {"0.0.0.0", 0u},          {"", std::nullopt},
      {"1..2.3.4", std::nullopt}, {"1.2.3.4.5", std::nullopt}, {"pbx.example.org", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dlg_.SetItemText(CServerDlg::IDC_ADDRESS_EDIT, c.text);
    dlg_.FocusControl(CServerDlg::IDC_OTHER);
    if (!c.address) Prompts().Expect(platform::IDOK, "Specify an IP address!");
    EXPECT_EQ(ReadIpAddressField(dlg_, CServerDlg::IDC_ADDRESS_EDIT), c.address);
    EXPECT_EQ(dlg_.focusWidget(),
              dlg_.Control(c.address ? CServerDlg::IDC_OTHER : CServerDlg::IDC_ADDRESS_EDIT));
  }
  EXPECT_TRUE(testsupport::TestNames().Asked().empty());

  // The address control: blank is refused, 0.0.0.0 is an address.
  auto* control = dlg_.ControlAs<platform::IpAddressCtrl>(CServerDlg::IDC_ADDRESS);
  control->Clear();
  Prompts().Expect(platform::IDOK, "Specify an IP address!");
  EXPECT_EQ(ReadIpAddressField(dlg_, CServerDlg::IDC_ADDRESS), std::nullopt);
  EXPECT_EQ(dlg_.focusWidget(), control);
  control->SetAddress(0);
  EXPECT_EQ(ReadIpAddressField(dlg_, CServerDlg::IDC_ADDRESS), 0u);
}

}  // namespace
