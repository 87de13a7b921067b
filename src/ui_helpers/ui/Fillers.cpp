/*
 * Turns the tables of the configuration image into rows of combos and list boxes, and reads chosen
 * rows back. The keyed fillers empty the combo, add a "None" row if asked, gather the records that
 * pass as Row values and hand them to AddSortedRows, which sorts them, appends them and settles
 * the selection. Extensions take one step more: FillExtensions filters them and
 * AddSortedExtensionsToCombo orders them by number first. A few short fixed lists append their
 * rows directly. SelectDestinationClass and EnableDestCombo build on the route and trunk line
 * fillers to pair a combo with its radio buttons.
 */
#include "ui_helpers/ui/Fillers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <cassert>
#include <optional>

#include "connection/LinkState.h"
#include "groups/CallGroup.h"
#include "platform/PbxText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "platform/ui/ReportList.h"
#include "store/DataMem.h"
#include "store/PbxStatus.h"
#include "system/PortInfo.h"
#include "ui_helpers/Collections.h"
#include "ui_helpers/LangTexts.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

// Has two roles: the current key that stands for no choice, and the row data of a "None" row.
// ComboRowKey therefore answers the same for a "None" row as for no row at all.
constexpr int kNoKey = -1;
// Lies inside the trunk line range tested in SelectDestinationClass (0x7FFF & 0xC000 is 0x4000),
// so it has to be compared before that range.
constexpr int kNoneKey = 0x7FFF;
constexpr unsigned kNone138 = 138;
constexpr unsigned kNone145 = 145;
constexpr unsigned kVpnCard = 251;
constexpr std::int32_t kSipPhoneModel = 52;

// A label or a field of digits that a record keeps as the PBX's bytes.
PbxText Held(const std::string& bytes) { return PbxText::Held(bytes); }

// A row on its way into a combo. The sort value is kept apart from the key because the two can
// differ: a group is placed by its number but identified by its code. The order is not stored in
// the combo; the text and key are.
struct Row {
  Row(long long order, const std::string& held, int key) : order(order), text(Held(held)), key(key) {}
  Row(long long order, PbxText text, int key) : order(order), text(std::move(text)), key(key) {}
  long long order = 0;  // the sort value
  PbxText text;
  int key = kNoKey;
};

// The PBX's bytes become display text here, at the last moment; until then rows keep them as
// PbxText, which lets FillLcrNameCombo compare the raw bytes.
QString Ui(const PbxText& text) { return platform::PbxCell(text); }
QString Ui(const std::string& held) { return Ui(Held(held)); }

// The key is stored as an int in the default user role, the form in which ComboRowKey reads it
// back.
void AddRow(QComboBox* combo, const QString& text, int key) { combo->addItem(text, QVariant(key)); }

void AddNoneRow(QComboBox* combo, unsigned stringId) {
  AddRow(combo, QString::fromStdString(LoadLangString(stringId)), kNoKey);
}

// The common contract: the rows in order of their sort value (equal values
// keep their order), the initial choice, then the row of the current key.
// `offset` counts the rows already in the combo ("None").
void AddSortedRows(QComboBox* combo, std::vector<Row> rows, int currentKey, int initialChoice) {
  // Has to be read before the first row is added: with a "None" row present it is 1, and the
  // record sorted to index 2 then becomes combo row 3.
  const int offset = combo->count();
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
  int choice = initialChoice;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    AddRow(combo, Ui(rows[i].text), rows[i].key);
    // The loop runs on after a match, so if several rows carry the current key the last of them is
    // chosen.
    if (rows[i].key == currentKey) choice = offset + static_cast<int>(i);
  }
  // An initial choice of 0 on a combo without rows points past the end and becomes -1. The index
  // is set even when it is -1, because Qt can select the first row by itself when it is added to
  // an empty combo.
  combo->setCurrentIndex(choice < combo->count() ? choice : -1);
}

// The initial choice of the common contract: row 0 for the no-key value.
int InitialChoice(int currentKey, int noKey) { return currentKey == noKey ? 0 : -1; }

// A null list excludes nothing, so callers without exclusions can pass nullptr.
bool Contains(const std::vector<std::uint16_t>* keys, std::uint16_t key) {
  return keys && std::find(keys->begin(), keys->end(), key) != keys->end();
}

bool HasWildcard(const std::string& number) { return number.find('?') != std::string::npos; }

// The decimal value of an extension or group number (digits up to the first
// other character).
long long NumberValue(const std::string& number) { return static_cast<long long>(GroupNumberValue(number)); }

// A key without a record still gets a label, so the row stays in the combo and its key can be read
// back.
std::string ExtensionLabel(std::uint16_t key) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
  return ext ? ext->GetLabel().Bytes() : std::string("?");
}

// Extension rows of the keys that pass the test.
template <class Keep>
void FillExtensions(QComboBox* combo, int key, bool none, Keep keep) {
  // The two vectors run in parallel: numbers[i] belongs to keys[i], and both are filled only after
  // the record has passed the test. The no-key value depends on `none`: with a "None" row 0x7FFF
  // chooses row 0, which is that row, while -1 then matches nothing and leaves the combo without
  // selection. Without it, -1 chooses the first extension.
  combo->clear();
  if (none) AddNoneRow(combo, kNone138);
  std::vector<std::int32_t> numbers;
  std::vector<std::uint16_t> keys;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (!keep(*ext)) continue;
    numbers.push_back(static_cast<std::int32_t>(NumberValue(ext->number)));
    keys.push_back(ext->key);
  }
  AddSortedExtensionsToCombo(combo, std::move(numbers), std::move(keys), key,
                             InitialChoice(key, none ? kNoneKey : kNoKey), none);
}

// Only whether an associating extension exists matters here; the key the search reports is
// dropped.
bool IsAssociated(std::uint16_t key) {
  std::uint16_t associating = 0;
  return TheConfigImage().extensions.FindAssociatingExtension(key, associating);
}

}  // namespace

int ComboRowKey(const QComboBox* combo, int row) {
  if (!combo || row < 0 || row >= combo->count()) return kNoKey;
  const QVariant data = combo->itemData(row);
  // Rows added without item data, such as those of FillGainCombo, give -1 here instead of the 0
  // that converting an invalid variant would yield.
  return data.isValid() ? data.toInt() : kNoKey;
}

// ---- Extensions ----

void AddSortedExtensionsToCombo(QComboBox* combo, std::vector<std::int32_t> numbers, std::vector<std::uint16_t> keys,
                                int currentKey, int initialChoice, bool /*hasNoneRow*/) {
  // Settles the final order. Each key's position afterwards becomes its sort value, so the sort in
  // AddSortedRows changes nothing and extensions with equal numbers stay as they were.
  SortKeysByNumbers(numbers, keys);
  std::vector<Row> rows;
  for (std::size_t i = 0; i < keys.size(); ++i)
    rows.push_back({static_cast<long long>(i), ExtensionLabel(keys[i]), keys[i]});
  AddSortedRows(combo, std::move(rows), currentKey, initialChoice);
}

void FillExtensionCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded, bool skipService,
                        bool skipSpecial) {
  // The test captures the parameters by reference, which holds because FillExtensions uses it only
  // while this call runs.
  FillExtensions(combo, key, false, [&](const CExtension& ext) {
    if (skipService && ext.onServicePort) return false;
    if (skipSpecial && (HasWildcard(ext.number) || IsAssociated(ext.key))) return false;
    return !Contains(excluded, ext.key);
  });
}

void FillExtensionComboNone(QComboBox* combo, int key, const std::vector<std::uint16_t>& excluded,
                            const std::vector<std::uint16_t>& extensions) {
  // Worked out once, since it depends on `extensions` and not on the record being tested. When it
  // is true the test rejects each record and the combo holds just its "None" row.
  const bool anyAssociated = std::any_of(extensions.begin(), extensions.end(), IsAssociated);
  FillExtensions(combo, key, true, [&](const CExtension& ext) {
    return !anyAssociated && !ext.onServicePort && !HasWildcard(ext.number) && !Contains(&excluded, ext.key);
  });
}

void FillKeyedExtensionCombo(QComboBox* combo, int key) {
  FillExtensions(combo, key, false, [](const CExtension& ext) { return ext.noticeIndex != 0; });
}

void FillPortType4ExtensionCombo(QComboBox* combo, int key, bool servicePorts) {
  FillExtensions(combo, key, false, [&](const CExtension& ext) {
    // Comes first so that HDLC and PPPoE extensions are accepted whatever the card and virtual
    // port tests below would say.
    if (servicePorts && (ext.port.code == PORT_CODE_HDLC || ext.port.code == PORT_CODE_PPPOE)) return true;
    return ext.port.GetCard() != kVpnCard && ext.IsOnVirtualPort();
  });
}

void FillPhoneExtensionCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>& excluded) {
  FillExtensions(combo, key, true, [&](const CExtension& ext) {
    return !ext.onServicePort && !HasWildcard(ext.number) && ext.model == kSipPhoneModel &&
           !Contains(&excluded, ext.key);
  });
}

// ---- Groups, trunks, routes ----

void FillGroupCombo(QComboBox* combo, int key, int excludedKey) {
  combo->clear();
  std::vector<Row> rows;
  const CGroupRecords& groups = TheConfigImage().groups;
  for (const auto& group : groups.Records()) {
    if (group->code == excludedKey) continue;
    // Sorted by the value of the group number, so 9 comes before 10, while the row carries the
    // group's code.
    rows.push_back({NumberValue(group->number), groups.Label(group->code).value_or("?"), group->code});
  }
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillTrunkLineCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded, bool none) {
  combo->clear();
  if (none) AddNoneRow(combo, kNone145);
  std::vector<Row> rows;
  const CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  for (const auto& line : lines.Records())
    if (!Contains(excluded, line->key)) rows.push_back({line->key, lines.Label(line->key).value_or("?"), line->key});
  // With a "None" row, key -1 chooses that row, as it is row 0; a key that matches no line leaves
  // nothing chosen. FillTrunkNumbers treats both cases differently.
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

namespace {

// The trunk-number fillers count the "None" row in the initial choice: with
// it, -1 chooses the first number and a key without row chooses "None".
void FillTrunkNumbers(QComboBox* combo, int key, bool none, int excludedKey, bool needsUser) {
  combo->clear();
  if (none) AddNoneRow(combo, kNone138);
  std::vector<Row> rows;
  const CTrunkNumberRecords& numbers = TheConfigImage().trunkNumbers;
  for (const auto& tn : numbers.Records()) {
    // An `excludedKey` of -1 is how FillTrunkNumberCombo asks for no exclusion.
    if (tn->key == excludedKey || (needsUser && tn->userName.empty())) continue;
    rows.push_back({tn->key, numbers.Label(tn->key).value_or("?"), tn->key});
  }
  // With "None", key -1 gives 0 + 1 = 1, the first trunk number, and an unmatched key gives -1 + 1
  // = 0, the "None" row. If there are no trunk numbers, row 1 does not exist and AddSortedRows
  // leaves nothing chosen.
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey) + (none ? 1 : 0));
}

}  // namespace

void FillTrunkNumberCombo(QComboBox* combo, int key, bool none) { FillTrunkNumbers(combo, key, none, kNoKey, false); }

void FillTrunkNumberComboExcept(QComboBox* combo, int key, int excludedKey) {
  FillTrunkNumbers(combo, key, true, excludedKey, true);
}

void FillRouteCombo(QComboBox* combo, int key) {
  combo->clear();
  std::vector<Row> rows;
  for (const auto& route : TheConfigImage().routes.Records())
    rows.push_back({route->key, std::to_string(route->GetNumber()), route->key});
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillRouteListBox(platform::ListBox& list) {
  list.ResetContent();
  std::vector<std::uint16_t> keys = TheConfigImage().routes.CollectKeys();
  std::stable_sort(keys.begin(), keys.end());
  // The mask clears the bits 0x0300 for the text only: key 0x0305 is shown as "5", while the row's
  // data keeps the whole key.
  for (std::uint16_t key : keys) list.AddString(std::to_string(key & 0xFCFF), key);
  list.SelectOnly(0);
}

// ---- DDI, least-cost routing, directory, timers, speed dials ----

void FillDdiTableCombo(QComboBox* combo, int key, std::vector<std::uint16_t>& keys, bool none) {
  combo->clear();
  if (none) AddNoneRow(combo, kNone145);
  std::vector<Row> rows;
  for (const auto& table : TheConfigImage().ddiTables.Records())
    rows.push_back({table->key, table->FormatLabel(), table->key});
  // Sorted here as well because `keys` has to be filled in final row order before the rows are
  // moved away. The later stable sort on the same values keeps that order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
  // `keys` is not emptied first, so the caller decides what precedes these entries. If it came in
  // empty, keys[i] belongs to combo row i, or to row i + 1 when there is a "None" row.
  for (const Row& row : rows) keys.push_back(static_cast<std::uint16_t>(row.key));
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillDdiEntryCombo(const CDdiTableRec& table, QComboBox* combo, std::vector<int>& greetingFlags, int key) {
  combo->clear();
  greetingFlags.clear();
  std::vector<const CDdiEntry*> entries;
  for (const CDdiEntry* entry : table.Entries()) entries.push_back(entry);
  // The entries are put in order before the rows are built so that greetingFlags[i] describes
  // combo row i. AddSortedRows sorts by the same number and keeps equal numbers in place, so the
  // two stay aligned.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CDdiEntry* a, const CDdiEntry* b) { return a->number < b->number; });
  std::vector<Row> rows;
  for (const CDdiEntry* entry : entries) {
    rows.push_back({entry->number, entry->FormatLabel(), entry->number});
    greetingFlags.push_back(entry->greetingService ? 1 : 0);
  }
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillPublicDirCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded) {
  combo->clear();
  std::vector<Row> rows;
  const CPublicDirRecords& dir = TheConfigImage().publicDir;
  for (const auto& entry : dir.Records())
    if (!Contains(excluded, entry->index)) rows.push_back({entry->index, dir.FormatNumber(*entry), entry->index});
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillLcrNameCombo(QComboBox* combo, int key) {
  combo->clear();
  std::vector<Row> rows;
  // The sort value 0 is a placeholder until the names have been sorted.
  for (const auto& code : TheConfigImage().lcr.DialCodes()) rows.push_back({0, code->name, code->id});
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return CompareTextNoCase(a.text.Bytes(), b.text.Bytes()) < 0; });
  // The position in the name order becomes the sort value; with the values left equal, the order
  // would rest on the stable sort alone.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].order = static_cast<long long>(i);
  AddSortedRows(combo, std::move(rows), key, InitialChoice(key, kNoKey));
}

void FillEndCallCombo(QComboBox* combo) {
  combo->clear();
  AddRow(combo, QString::fromStdString(LoadLangString(1397)), kEndCallKey);
  combo->setCurrentIndex(0);
}

void FillSpeedDialCombo(QComboBox* combo, int slot) {
  combo->clear();
  for (int s = 0; s <= 10; ++s) AddRow(combo, Ui(FormatSpeedDialSlot(s)), s);
  // Row index and slot number are the same here, so slot 10 chooses row 10; slot 11 or -2 chooses
  // none.
  combo->setCurrentIndex(slot == -1 ? 0 : (slot >= 0 && slot <= 10 ? slot : -1));
}

void FillTimeoutCombo116(QComboBox* combo) {
  combo->clear();
  // "None" carries 0 here rather than -1, so ComboRowKey returns 0 for it.
  AddRow(combo, QString::fromStdString(LoadLangString(kNone145)), 0);
  const CSysTimeoutRecords& timers = TheConfigImage().timeouts;
  // A timer that does not exist leaves no gap, so a row's position does not tell its number; if
  // 116 is absent and 117 exists, 117 is in row 1. Read the row's data instead.
  for (std::uint16_t number = 116; number <= 135; ++number)
    if (const CSysTimeout* timer = timers.FindByKey(number)) AddRow(combo, QString::fromStdString(timer->name), number);
  combo->setCurrentIndex(0);
}

// ---- Plain rows ----

void FillAreaCombo(QComboBox* combo) {
  // The combo is not emptied, so a second call would add the areas again. The texts count from 1
  // and the data from 0: "Area 1" carries 0.
  const std::string area = LoadLangString(445);
  for (int n = 1; n <= 16; ++n) combo->addItem(QString::fromStdString(area + " " + std::to_string(n)), n - 1);
}

void FillGainCombo(QComboBox* combo, const CPortInfo& port, bool transmit) {
  // Rows already in the combo stay, and the chosen row is counted from here.
  const int first = combo->count();
  for (int db = -25; db <= 6; ++db) combo->addItem(QString::number(db));
  const std::int32_t stored = transmit ? port.gainTx : port.gainRx;
  // The 32 rows run from -25 to 6, so a stored value is the shown gain plus 25: 0 chooses "-25"
  // and 25 chooses "0". A value outside 0..31 falls back on row 26, which shows "1".
  const int row = stored >= 0 && stored < 32 ? stored : 26;
  combo->setCurrentIndex(first + row);
}

void FillListBoxFromTexts(platform::ListBox& list, const std::vector<PbxText>& texts) {
  list.ResetContent();
  for (const PbxText& text : texts) list.AddString(text);
  list.SelectOnly(0);
}

void FillListBoxFromList(platform::ListBox& list, const std::vector<std::string>& storedTexts) {
  std::vector<PbxText> texts;
  for (const std::string& text : storedTexts) texts.push_back(PbxText::Held(text));
  FillListBoxFromTexts(list, texts);
}

std::vector<PbxText> PbxTextsOfListBox(const platform::ListBox& list) {
  std::vector<PbxText> texts;
  for (int row = 0; row < list.GetCount(); ++row) {
    // Every row came in as a PBX text: loaded, or typed and checked at Add.
    std::optional<PbxText> held = list.GetPbxText(row);
    assert(held && "a list row added as plain text");
    // Where assertions are compiled out, a row without a PBX text is left out, and the result is
    // then shorter than the list.
    if (held) texts.push_back(std::move(*held));
  }
  return texts;
}

std::vector<std::string> StoredTextsOfListBox(const platform::ListBox& list) {
  std::vector<std::string> texts;
  // The vector is a temporary that lives as long as the loop, so its bytes can be moved out
  // instead of copied.
  for (PbxText& text : PbxTextsOfListBox(list)) texts.push_back(std::move(text).Bytes());
  return texts;
}

void FillPortDestList(int kind, std::vector<std::string>& rows) { rows = PortDestRows(kind); }

void FillWorkingModeList(platform::ListBox& list, std::uint8_t company) {
  // Stays 1 while not connected, and also when the status field is absent or empty, which shows
  // the message as well.
  int current = 1;
  if (connection::IsConnected()) {
    const std::optional<std::string_view> field = store::ThePbxStatusBlock().Field(4);
    if (field && !field->empty())
      current = static_cast<int>(ParseHexValue(reinterpret_cast<const std::uint8_t*>(field->data()), field->size()));
    else
      MessageBoxOkId(1857);  // Pabx working mode unknown!
  }
  list.ResetContent();
  int chosen = 0;
  if (const CCompany* record = TheConfigImage().companies.FindByKey(company)) {
    for (const CWorkingMode& mode : record->modes) {
      // The row index comes from the list box itself, so the selection follows the place where the
      // mode really went. The data is the mode's number, which ChosenModeNumber and WorkingModeRow
      // rely on.
      const int row = list.AddString(PbxText::Stored(std::to_string(mode.id) + "-") + mode.name, mode.id);
      if (mode.id == current) chosen = row;
    }
  }
  list.SelectOnly(chosen);
}

int ChosenModeNumber(const platform::ListBox& list, const std::vector<int>& modes) {
  const int row = list.GetCurSel();
  if (row < 0) return -1;
  const auto mode = static_cast<int>(list.GetItemData(row));
  // A chosen mode outside `modes` gives the same -1 as no chosen row, so callers cannot tell the
  // two apart.
  return std::find(modes.begin(), modes.end(), mode) != modes.end() ? mode : -1;
}

int WorkingModeRow(const platform::ListBox& list, int mode) {
  for (int row = 0; row < list.GetCount(); ++row)
    if (list.GetItemData(row) == mode) return row;
  return -1;
}

void FillCompanyNameCombo(QComboBox* combo, int company) {
  combo->clear();
  int chosen = -1;
  for (const auto& record : TheConfigImage().companies.Records()) {
    // Taken before the row is added, when the count equals the index the row is about to get.
    if (record->number == company) chosen = combo->count();
    AddRow(combo, QString::fromStdString(record->name.ToUi()), record->number);
  }
  combo->setCurrentIndex(chosen);
}

// ---- Destination class ----

int SelectDestinationClass(QComboBox* combo, int key, std::span<QAbstractButton* const> radios) {
  // The order of the tests matters, as 0x7FFF would also pass as a trunk line. Key 0x0305 is a
  // route (type 2), 0x4001 a trunk line (type 3), and -1 falls through to type 0 because its
  // masked bits are 0xC000. Types 0 and 1 only disable the combo and leave its rows alone, whereas
  // EnableDestCombo resets it.
  int type = 0;
  if (key == kNoneKey) {
    type = 1;
    combo->setEnabled(false);
  } else if ((key & 0xFF00) == 0x0300) {
    type = 2;
    FillRouteCombo(combo, key);
    combo->setEnabled(true);
  } else if ((key & 0xC000) == 0x4000) {
    type = 3;
    FillTrunkLineCombo(combo, key, nullptr, false);
    combo->setEnabled(true);
  } else {
    combo->setEnabled(false);
  }
  for (std::size_t i = 0; i < radios.size(); ++i)
    SetButtonCheck(radios[i], static_cast<int>(i) == type);
  return type;
}

void EnableDestCombo(int type, QComboBox* combo) {
  if (type == 2 || type == 3) {
    combo->setEnabled(true);
    // Passing -1 makes the filler choose row 0; when there are no records, nothing is chosen.
    if (type == 2) FillRouteCombo(combo, kNoKey);
    else FillTrunkLineCombo(combo, kNoKey, nullptr, false);
    return;
  }
  ResetCombo(combo);
}

bool ValidateDestinationCombo(bool changed, const QComboBox* combo, const QAbstractButton* radioA,
                              const QAbstractButton* radioB, unsigned stringId) {
  // A disabled combo belongs to a type that needs no row, so there is nothing to check. The combo
  // must not be null once `changed` is true; either radio button may be.
  if (!changed || !combo->isEnabled()) return true;
  const bool radio = (radioA && radioA->isChecked()) || (radioB && radioB->isChecked());
  if (radio && combo->currentIndex() >= 0) return true;
  MessageBoxOkId(stringId);
  return false;
}
