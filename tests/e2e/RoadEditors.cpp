/*
 * Scripts the editors as a user would work them, for the end-to-end tests to share. A script first
 * sets a modal hook for each dialog that will come up, then selects a table or a record and sends
 * the tree the menu command. The command opens the dialogs and the hooks fill them in, so a hook
 * set after the command would come too late. Where one dialog opens another, both hooks are set
 * beforehand. The seeds at the end put the records that some openers select into the fake PBX,
 * under keys that both sides share.
 */
#include "RoadEditors.h"

#include <QTime>

#include "../shell/LinkFixture.h"
#include "RefusedWriteSweep.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewInt.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/ModeComm.h"
#include "groups/ui/NewGrp.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/TelIpPre.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TimePicker.h"
#include "shell/Tree.h"
#include "system/ui/PublicDirTable.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TrunkNumberTable.h"
#include "support/FakePbx.h"
#include "support/StoredItems.h"

namespace linktest {

namespace {

// Runs the command of the kind's table, as its menu does.
void RunTableCommand(int kind, unsigned command) {
  // The kind is set first because the tree sends the command to the table of the selected kind. No
  // record is selected, which suits commands that add one.
  theApp().SelectedTableKind = kind;
  TheTree()->OnCommand(command, 0);
}

}  // namespace

// Only sets the hook; the caller opens the dialog. The labels are copied into the hook, which runs
// after this call has returned.
void HookGroupMembers(const std::vector<std::string>& members) {
  platform::Dialog::SetModalHook<CGrpListE>([members](CGrpListE& d) {
    auto* available = d.ControlAs<platform::ListBox>(CGrpListE::kAvailableList);
    for (const std::string& label : members) {
      // Clears the selection left by the label before, so that a round moves just its own rows.
      // Moving one label at a time also adds the members in the order of the argument.
      available->SelectOnly(-1);
      // A row matches when its text starts with the label, so "201" finds "201-Desk". It would
      // also find a number such as 2010, and then both rows would be moved.
      for (int row = 0; row < available->GetCount(); ++row)
        if (available->GetText(row).rfind(label, 0) == 0) available->SetSel(row, true);
      // Gives the dialog the list's selection notice before the button is pressed, as a click in
      // the list would.
      emit available->selectNotice();
      d.PressButton(CGrpListE::kRightButton);
    }
    d.PressButton(platform::IDOK);
    return d.result();
  });
}

void HookModeListAdd() {
  platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
    // Add opens CModMode from inside this hook, so the caller has to set that dialog's hook as
    // well, as NewWorkingMode does.
    d.PressButton(CMFList::kAddButton);
    return platform::IDCANCEL;
  });
}

void HookNewDiallingCode(const char* name, const std::vector<std::string>& codes) {
  // The codes are copied, but for the name only the pointer is. Its text has to live until the
  // hook runs, which string literals do; the same goes for the other scripts that take a const
  // char*.
  platform::Dialog::SetModalHook<CModPref>([name, codes](CModPref& d) {
    d.SetItemText(CModPref::kNameEdit, name);
    for (const std::string& code : codes) {
      // One edit field serves for all the codes: each is typed over the one before and put in the
      // list by Add.
      d.SetItemText(CModPref::kCodeEdit, code);
      d.PressButton(CModPref::kAddButton);
    }
    d.PressButton(platform::IDOK);
    // The Cancel after OK closes a dialog that stays open to add another record. The other scripts
    // that create records end the same way.
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  // The list of codes opens first and its Add button brings up the dialog above. It returns Cancel
  // because the code has been saved by then.
  platform::Dialog::SetModalHook<CLcrPref>([](CLcrPref& d) {
    d.PressButton(CRecordListBody::kAddButton);
    return platform::IDCANCEL;
  });
}

void NewGroup(const char* number, const char* name, const std::vector<std::string>& members) {
  // The members dialog opens from within the group's dialog, so its hook is set before the
  // command.
  HookGroupMembers(members);
  platform::Dialog::SetModalHook<CNewGrp>([number, name](CNewGrp& d) {
    d.SetItemText(CNewGrp::kNumberEdit, number);
    d.SetItemText(CNewGrp::kNameEdit, name);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_GROUPS, kCmdGroupAdd);
}

void NewCompany(const char* name) {
  platform::Dialog::SetModalHook<CModComp>([name](CModComp& d) {
    d.SetItemText(CModComp::kNameEdit, name);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_COMPANIES, kCmdCompanyAdd);
}

void NewWorkingMode(const char* name) {
  platform::Dialog::SetModalHook<CModMode>([name](CModMode& d) {
    d.SetItemText(CModMode::kNameEdit, name);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  HookModeListAdd();
  // The working modes are those of a company, so company 0 is selected before the command opens
  // their list.
  Select(TK_COMPANIES, {0});
  TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
}

void SetSwitchingTime(int days, int hour, int minute) {
  platform::Dialog::SetModalHook<CModeComm>([days, hour, minute](CModeComm& d) {
    auto* list = d.ControlAs<platform::ListBox>(CModeComm::kDayList);
    // Selects the first rows and clears the rest: with 5 days, rows 0 to 4 are selected. A value
    // of 0 selects none, and one above the row count selects them all.
    for (int row = 0; row < list->GetCount(); ++row) list->item(row)->setSelected(row < days);
    // The pickers have consecutive ids, so this is the second one. QTime takes hours 0 to 23 and
    // minutes 0 to 59; outside these the time is invalid.
    d.ControlAs<platform::TimePicker>(CModeComm::kFirstPicker + 1)->setTime(QTime(hour, minute));
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
    d.PressButton(CMFList::kSwitchingButton);
    return platform::IDCANCEL;
  });
  Select(TK_COMPANIES, {0});
  TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
}

void OpenDeskModify() {
  Select(TK_EXTENSIONS, {office::kDesk});
  TheTree()->OnCommand(kCmdExtModify, 0);
}

void ModifyDesk(const char* number, const char* name) {
  platform::Dialog::SetModalHook<CModInt>([number, name](CModInt& d) {
    // A null number leaves the field as it was loaded, so that only the name changes. The name has
    // no such check and must be given.
    if (number) d.SetItemText(CModInt::kNumberEdit, number);
    d.SetItemText(CModInt::kNameEdit, name);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  OpenDeskModify();
}

void NewDdiTable(const char* id, const char* name, const char* suffix) {
  platform::Dialog::SetModalHook<CNewDDI>([id, name, suffix](CNewDDI& d) {
    d.SetItemText(CNewDDI::kIdEdit, id);
    d.SetItemText(CNewDDI::kNameEdit, name);
    d.SetItemText(CNewDDI::kSuffixEdit, suffix);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_DDI, kCmdDdiAdd);
}

void NewCarrier(const char* id, const char* name, const char* macro) {
  platform::Dialog::SetModalHook<CNewCarr>([id, name, macro](CNewCarr& d) {
    // With a null id the field keeps what the dialog opened with.
    if (id) d.SetItemText(CNewCarr::kIdEdit, id);
    d.SetItemText(CNewCarr::kNameEdit, name);
    d.SetItemText(CNewCarr::kMacroEdit, macro);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_LEAST_COST_ROUTING, kCmdLcrAddCarrier);
}

// The script is split in two so that a test can set the hooks alone and open the list by another
// way.
void NewDiallingCode(const char* name, const std::vector<std::string>& codes) {
  HookNewDiallingCode(name, codes);
  RunTableCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes);
}

void NewVpnNode(const char* id, const char* name, const char* phone) {
  platform::Dialog::SetModalHook<CModVPN>([id, name, phone](CModVPN& d) {
    d.SetItemText(CModVPN::kIdEdit, id);
    d.SetItemText(CModVPN::kNameEdit, name);
    d.SetItemText(CModVPN::kPhoneEdit, phone);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_VPN, ID_ADD);
}

void NewPreRegisteredPhones(const char* address, const char* port) {
  // The pre-registration dialog gets a range, 230 to 231, whose first number is the one typed in
  // the extension's dialog below.
  platform::Dialog::SetModalHook<CTelIpPre>([address, port](CTelIpPre& d) {
    d.SetItemText(CTelIpPre::kFirstEdit, "230");
    d.SetItemText(CTelIpPre::kLastEdit, "231");
    d.SetItemText(CTelIpPre::kAddressEdit, address);
    // A null port leaves the field as the dialog shows it.
    if (port) d.SetItemText(CTelIpPre::kPortEdit, port);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CNewInt>([](CNewInt& d) {
    // The box is pressed before OK, as it decides that the extension is made by pre-registration
    // and so brings up the dialog above.
    d.PressButton(CNewInt::kPreRegisteredCheck);
    d.SetItemText(CNewInt::kNumberEdit, "230");
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_EXTENSIONS, kCmdExtAdd);
}

void NewExtension(const char* number, const char* name) {
  platform::Dialog::SetModalHook<CNewInt>([number, name](CNewInt& d) {
    auto* ports = d.ControlAs<QComboBox>(CNewInt::kPortCombo);
    int last = -1;
    // The loop does not stop at the first match, so it ends with the last port whose label starts
    // with "1/". With such ports in rows 3, 4 and 5 the result is 5, and with none it stays -1.
    for (int row = 0; row < ports->count(); ++row)
      if (ports->itemText(row).startsWith("1/")) last = row;
    if (last < 0) {
      // ADD_FAILURE marks the test as failed and goes on, so the hook can still return a value.
      // The ASSERT macros return nothing and would not compile in it.
      ADD_FAILURE() << "no port of the plug-in card";
      return platform::IDCANCEL;
    }
    ports->setCurrentIndex(last);
    emit ports->activated(last);
    d.SetItemText(CNewInt::kNumberEdit, number);
    d.SetItemText(CNewInt::kNameEdit, name);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_EXTENSIONS, kCmdExtAdd);
}

void NewTrunkNumber(const char* number, const char* description) {
  platform::Dialog::SetModalHook<CTkListTk>([](CTkListTk& d) {
    auto* available = d.ControlAs<platform::ListBox>(CTkListTk::kAvailableList);
    // Every line on offer is selected and moved in one go, so the number is given to all of them
    // whatever the office has.
    for (int row = 0; row < available->GetCount(); ++row) available->SetSel(row, true);
    emit available->selectNotice();
    d.PressButton(CTkListTk::kRightButton);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CNewTkN>([number, description](CNewTkN& d) {
    d.SetItemText(CNewTkN::kNumberEdit, number);
    if (description) d.SetItemText(CNewTkN::kDescriptionEdit, description);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  RunTableCommand(TK_TRUNK_NUMBERS, kCmdTknAdd);
}

void SeedDdiTable(testsupport::FakePbx& fake) {
  using testsupport::bytes::Fields;
  // The name and the suffix are items of the table, and its two entries are the items 0x3601 and
  // 0x3602 under the same key. The entries' first fields, 21 and 22, are in use from here on, so a
  // test that adds an entry needs another number.
  fake.SetTextItem(0x3500, kSeededDdiTable, "Day");
  fake.SetTextItem(0x3501, kSeededDdiTable, "0");
  fake.SetItem(0x3601, kSeededDdiTable, Fields({"21", "8000", "Front", "21", "0", "0", "0"}));
  fake.SetItem(0x3602, kSeededDdiTable, Fields({"22", "8001", "Back", "22", "0", "0", "0"}));
}

void SeedRelay(testsupport::FakePbx& fake) {
  // Both fields are hex text without leading zeros: "a000001" is 0x0A000001 and "50" is port 80.
  fake.SetItem(0x3D01, kSeededRelay, testsupport::bytes::Fields({"a000001", "50"}));
  fake.SetTextItem(0x3D02, kSeededRelay, "Gate");
}

void OpenDdiEntries() {
  Select(TK_DDI, {kSeededDdiTable});
  // This command opens the table's list of entries, while the one in OpenDdiModify opens the
  // table's own name and suffix. The selected record is the same.
  TheTree()->OnCommand(kCmdDdiTableModify, 0);
}

void OpenDdiModify() {
  Select(TK_DDI, {kSeededDdiTable});
  TheTree()->OnCommand(kCmdDdiModify, 0);
}

void OpenRelayModify() {
  Select(TK_WEB_RELAY, {kSeededRelay});
  TheTree()->OnCommand(ID_MODIFY, 0);
}

// The 1 is the leaf's position under its root, not a key.
void OpenMailServices() { TheTree()->OpenItem(TK_IP_CLIENT_SERVICES, 1); }

void OpenSystemLeaf(unsigned key) {
  const auto& leaves = TheTree()->Root(TK_SYSTEM).leaves;
  // OpenItem wants a position, and a leaf's position need not equal its key, so the key is
  // searched for. If no leaf has it, nothing opens and no failure is reported here.
  for (std::size_t leaf = 0; leaf < leaves.size(); ++leaf)
    if (leaves[leaf]->key == key) TheTree()->OpenItem(TK_SYSTEM, static_cast<int>(leaf));
}

void MovePublicEntryTo05() {
  platform::Dialog::SetModalHook<CModDir>([](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "05");
    d.PressButton(platform::IDOK);
    // A result of 0 means that OK did not end the dialog, for instance because the entry was not
    // accepted. Cancel then closes it, so the script ends either way.
    if (d.result() == 0) d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Select(TK_PUBLIC_DIRECTORY, {1});
  TheTree()->OnCommand(kCmdDirModify, 0);
}

void PlaceIsdnModule() {
  platform::Dialog::SetModalHook<CConfPlug>([](CConfPlug& d) {
    auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
    // The module is found by its exact name, so its place in the list does not matter.
    list->setCurrentRow(list->FindStringExact("ISDN-BRI"));
    d.PressButton(platform::IDOK);
    return d.result();
  });
  OpenPlugInDialog(1, 1);
}

}  // namespace linktest
