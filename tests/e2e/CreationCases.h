#pragma once
// What the creation road tests share: opening a creation dialog as the user
// does, and the PBX announcing a record that another user made while the
// dialog stands open or waits for the user.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <string>

#include "PbxTextFields.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "store/PbxFrames.h"
#include "trunks/ui/TkListTk.h"

namespace linktest::creations {

// Opens a creation dialog of class D as the user does and hands it to the
// case, which types, lets the PBX announce and presses Create; the dialog is
// closed after.
using Creator = std::function<void(const std::function<void(platform::Dialog&)>&)>;

template <class D>
Creator NewIn(std::function<void()> launch) {
  return [launch](const std::function<void(platform::Dialog&)>& act) {
    platform::Dialog::SetModalHook<D>([act](D& d) {
      act(d);
      if (d.result() == 0) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    launch();
  };
}

template <class D>
Creator AddInList(pbx_text::ListOpener openList) {
  return NewIn<D>([openList] {
    openList([](platform::Dialog& list, platform::ReportList*) { list.PressButton(CRecordListBody::kAddButton); });
  });
}

inline void ChooseFirstRow(platform::Dialog& d, int combo) {
  auto* box = d.ControlAs<QComboBox>(combo);
  box->setCurrentIndex(0);
  emit box->activated(0);
}

// The lines dialog of a new trunk number: the user gives it `line` alone and
// presses OK, and Cancel when OK is refused.
inline int GiveLine(CTkListTk& d, std::uint16_t line) {
  auto* available = d.ControlAs<platform::ListBox>(CTkListTk::kAvailableList);
  for (int row = 0; row < available->GetCount(); ++row) available->SetSel(row, available->GetItemData(row) == line);
  d.PressButton(CTkListTk::kRightButton);
  d.PressButton(platform::IDOK);
  if (d.result() == 0) d.PressButton(platform::IDCANCEL);
  return d.result();
}

// A record the PBX makes while the dialog stands open.
struct Made {
  std::uint16_t token, id;
  std::string fields;  // '|' ends each field
};

inline std::uint16_t IdFrom(platform::Dialog& d, int control, std::uint16_t base) {
  return static_cast<std::uint16_t>(base | std::stoi(d.GetItemText(control)));
}

inline void SeedIntercallEvent(testsupport::FakePbx& fake) {
  theApp().IntercallEnabled = 1;
  fake.SetTextItem(0x6001, 0x84, "Speech");
  fake.SetTextItem(0x27A1, 0x0500, "Day mode");
  fake.SetItem(0x6011, 1, testsupport::bytes::Fields({"5", "84", "8000"}));
}

inline pbx_text::ListOpener IntercallEvents() {
  return pbx_text::ListDialog<CICTbEvt>([] {
    theApp().SelectedTableKind = TK_INTERCALL;
    TheTree()->OnCommand(kCmdIntercallEvents, 0);
  });
}

class CreationRoadTest : public pbx_text::PbxTextRoadTest {
 protected:
  // The command chosen from the kind's menu.
  static std::function<void()> MenuCommand(int kind, unsigned command) {
    return [kind, command] { ASSERT_TRUE(TreeMenuCommand(kind, command)); };
  }
  // The PBX announces the record; the program stores it.
  void Announce(const Made& made) {
    const Bytes value = pbx_text::ItemOf(made.fields);
    fake_.SetItem(made.token, made.id, value);
    fake_.SendRaw(store::BuildReplyFrame(made.id, made.token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump([&] { return testsupport::StoredFields(made.token, made.id) == made.fields; }));
  }
};

}  // namespace linktest::creations
