/*
 * Builds a small PBX configuration, opens the System node's sheets by double click and lets a test
 * work them from inside the modal hook. SetUp() loads the items, creates the users of the ports
 * and shows the tree; RunSheet() then finds the leaf, runs the test's function on the sheet and
 * hands back its result. What the sheets send collects in the link until TakeSent() fetches it,
 * while Stored() reads the data memory directly.
 */
#include "SystemSheetsFixture.h"

#include <gtest/gtest.h>

#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ImageHooks.h"
#include "store/PbxLink.h"
#include "support/FakeLink.h"
#include "system/EquipmentModel.h"
#include "rules/PlugInPorts.h"

namespace systemtest {

std::vector<testsupport::ConfigItem> SystemSheetsFixture::Items() const {
  testsupport::ConfigBuilder b;
  b.Number(0x2710, ID_SYSTEM, 6).Number(0x270A, ID_SYSTEM, 0x200014).Number(0x2709, ID_SYSTEM, 1);
  b.Card(0, CARD_CPU, 1, 1, 1, 1);
  for (std::uint16_t position = 1; position <= 3; ++position) b.Card(position, CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1);
  return b.Items();
}

void SystemSheetsFixture::SetUp() {
  ModuleFixture::SetUp();
  SetPbxLink(&link);  // the program's state was reset after the link was made
  theApp().ProfileLevel = 1;
  CConfigImage& image = TheConfigImage();
  image.FinishLoad();
  // The users of the ports, made as the program makes them for new equipment.
  link.connected = false;
  // Both calls record what they create in the same PortCreation. A failed assertion leaves SetUp()
  // here, before the link is connected again and before the tree is built.
  PortCreation made;
  ASSERT_NE(CreatePortTrunkLine(0, 2, 7, made), kNoTrunkLine);
  for (int position = 1; position <= 3; ++position)
    ASSERT_TRUE(CreatePlugInPorts(image.equipment.model, position, 0, PLUGIN_4BCA, 200, 400, made));
  link.connected = true;
  tree->RebuildAll(true);
  tree->expandAll();
  // This hook answers only dialogs without a hook of their own, so RunSheet() can still put its
  // hook for CRecordSheet in front of it.
  platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
    ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
    return platform::IDCANCEL;
  });
}

void SystemSheetsFixture::TearDown() {
  platform::Dialog::ClearModalHooks();
  ModuleFixture::TearDown();
}

int SystemSheetsFixture::RunSheet(std::uint32_t leafKey, const std::function<void(platform::PropertySheet&)>& drive) {
  // The value -1 survives only if the hook below never runs, which tells "no sheet shown" from a
  // sheet that was closed.
  int result = -1;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    drive(sheet);
    result = sheet.result();
    return result;
  });
  const int leaf = LeafOfKey(TK_SYSTEM, leafKey);
  EXPECT_GE(leaf, 0) << "no leaf " << leafKey;
  if (leaf >= 0) DoubleClick(Leaf(TK_SYSTEM, leaf));
  // The hook holds references to this call's locals, so it is emptied before they go out of scope.
  platform::Dialog::SetModalHook<CRecordSheet>({});
  return result;
}

std::vector<std::string> SystemSheetsFixture::Captions(const platform::PropertySheet& sheet) {
  std::vector<std::string> captions;
  for (int i = 0; i < sheet.PageCount(); ++i) captions.push_back(sheet.Page(i)->Caption());
  return captions;
}

void SystemSheetsFixture::Choose(platform::Dialog& dialog, int combo, int row) {
  auto* box = dialog.ControlAs<QComboBox>(combo);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isEnabled());
  box->setCurrentIndex(row);
  // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
  // signal is sent by hand for the handlers that wait for it.
  emit box->activated(row);
}

void SystemSheetsFixture::ChooseText(platform::Dialog& dialog, int combo, const std::string& text) {
  auto* box = dialog.ControlAs<QComboBox>(combo);
  ASSERT_NE(box, nullptr);
  // findText() gives -1 when no row has the text, and the assertion then ends the call without
  // touching the combo.
  const int row = box->findText(QString::fromStdString(text));
  ASSERT_GE(row, 0) << text;
  Choose(dialog, combo, row);
}

std::string SystemSheetsFixture::Chosen(const platform::Dialog& dialog, int combo) {
  auto* box = dialog.ControlAs<QComboBox>(combo);
  return box && box->currentIndex() >= 0 ? box->currentText().toStdString() : std::string("<none>");
}

std::vector<std::string> SystemSheetsFixture::TakeSent() {
  std::vector<std::string> ops = testsupport::SentItemOps(link);
  // Emptied so that the next call returns only what is sent after this one.
  link.sent.clear();
  for (std::string& op : ops)
    for (char& c : op)
      if (c == '\0') c = '|';
  return ops;
}

void SystemSheetsFixture::RemoveSystemItem(std::uint16_t token) {
  DataMem().Remove(MakeConfigKey(token, 0x0500));
  ForgetStoredItem(token, 0x0500);
}

std::string SystemSheetsFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<absent>";
  // The length is passed because a value may hold NULs between its fields. The NULs at the end are
  // then all dropped, empty last fields included: "A\0B\0\0" reads as "A|B".
  std::string value(reinterpret_cast<const char*>(rec->Value()), rec->ValueLength());
  while (!value.empty() && value.back() == '\0') value.pop_back();
  for (char& c : value)
    if (c == '\0') c = '|';
  return value;
}

}  // namespace systemtest
