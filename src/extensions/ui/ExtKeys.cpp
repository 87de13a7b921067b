#include "extensions/ui/ExtKeys.h"

#include "store/StoredEdits.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <span>
#include <utility>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "extensions/ui/IpPhoneResend.h"
#include "extensions/ui/ModKey.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "kit/BitmapButtons.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr unsigned kCaptionId = 120;        // Programmable keys
constexpr unsigned kInvalidNumber = 187;    // Invalid number!
constexpr unsigned kFreeText = 731;         // Free
constexpr const char* kDisagree = "..........";

CExtKeys* g_activeKeysPage = nullptr;

const std::array<platform::ColumnDesc, 5> kColumns{{
    {729, 50, 1},   // Key
    {1798, 40, 1},  // DSS
    {1839, 30, 1},  // Col
    {730, 110, 1},  // Assigned to
    {217, 340, 1},  // (a blank)
}};

std::string Hex(long long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

// The number an edit holds: -1 when it is empty or shows the differs mark
// alone, kNoNumber for any other text that is not wholly a number (a digit
// typed beside the mark, say).
constexpr long long kNoNumber = -2;
long long EditNumber(const std::string& text) {
  if (text.empty() || text == kDiffersText) return -1;
  const std::optional<long long> value = WholeDecimal(text);
  return value ? std::min(*value, 1000000LL) : kNoNumber;
}

// A destination's texts as the key labels compose them, in the PBX's code page.
QString Utf8(const std::string& pbxText) { return QString::fromStdString(PbxText::Held(pbxText).ToUi()); }

// The first key the extension stores; its model's until item 0x11F is set.
int OwnFirstKey(const CExtension& ext) { return ext.firstKeyItem.set ? ext.firstKeyItem.value : ext.firstKey; }

}  // namespace

CExtKeys* ActiveKeysPage() { return g_activeKeysPage; }

CExtKeys::CExtKeys(std::vector<std::uint16_t> extensionKeys, QWidget* parent)
    : CExtensionPage(std::move(extensionKeys), parent) {
  g_activeKeysPage = nullptr;  // set once the page is initialised
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  list_ = new platform::ReportList(Body());
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  RegisterControl(kKeyList, list_);
  layout->addWidget(list_);
  auto* grid = new QGridLayout();
  grid->addWidget(AddToolButton(kModify), 0, 0);
  grid->addWidget(AddLabel(kDssLabel), 0, 1);
  grid->addWidget(AddCombo(kDssCombo), 0, 2);
  grid->addWidget(AddLabel(kFirstKeyLabel), 1, 1);
  platform::Edit* first = AddEdit(kFirstKeyEdit);
  first->SetDigitsOnly();
  first->SetLimitText(4);
  grid->addWidget(first, 1, 2);
  grid->addWidget(AddLabel(kKeyCountLabel), 2, 1);
  platform::Edit* count = AddEdit(kKeyCountEdit);
  count->SetDigitsOnly();
  count->SetLimitText(4);
  grid->addWidget(count, 2, 2);
  layout->addLayout(grid);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { EnableModify(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!SelectedRows().empty()) OnModify();
  });
}

CExtKeys::~CExtKeys() {
  if (g_activeKeysPage == this) g_activeKeysPage = nullptr;
}

std::vector<int> CExtKeys::SelectedRows() const { return SelectedListRows(*list_); }

void CExtKeys::SelectRows(const std::vector<int>& rows) {
  list_->clearSelection();
  for (int row : rows)
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
      item->setSelected(true);
      list_->scrollToItem(item);
    }
  if (!rows.empty())
    if (QTreeWidgetItem* item = list_->topLevelItem(rows.back()))
      list_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

void CExtKeys::EnableModify() { EnableControl(kModify, !SelectedRows().empty()); }

int CExtKeys::DssChoice() const { return ComboGetCurSel(kDssCombo); }

void CExtKeys::SetRowPosition(int row) {
  const KeyPositionCells cells = GetPositionCells(model_, pageModel_, row, f_, std::max(DssChoice(), 0));
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
    item->setText(kColDss, QString::fromStdString(cells.dss));
    item->setText(kColCol, QString::fromStdString(cells.col));
  }
}

bool CExtKeys::TypedKeyCount(int& count) {
  count = -1;
  const long long typed = EditNumber(GetItemText(kKeyCountEdit));
  if (typed == -1) return true;
  if (typed < 1 || typed > kMaxKeyCount) {
    MessageBoxId(kInvalidNumber, false);
    FocusControl(kKeyCountEdit);
    return false;
  }
  count = static_cast<int>(typed);
  return true;
}

int CExtKeys::LayoutKeyCount(const CExtension& ext) const {
  // An empty first-key edit, one that shows that the first keys differ, or
  // one the user did not type in leaves each extension its own first key.
  const long long typedFirst = firstTyped_ ? EditNumber(GetItemText(kFirstKeyEdit)) : -1;
  const int first =
      typedFirst >= 0 ? static_cast<int>(std::min(typedFirst, static_cast<long long>(kMaxKeyCount))) : OwnFirstKey(ext);
  // A choice shown but not made by the user, or none shown over differing
  // choices: each keeps the last key of its own layout as stored (another
  // user may have changed it since the page showed its choice).
  const int choice = DssChoice();
  const long long last = (choice >= 0 && !dssChosen_) || (choice < 0 && dssChoicesDiffer_)
                             ? static_cast<long long>(OwnFirstKey(ext)) + ClampKeyCount(ext.keyCount) - 1
                             : LastKeyOfChoice(model_, std::max(choice, 0));
  return ClampKeyCount(last - first + 1);
}

int CExtKeys::KeyCountOf(const CExtension& ext) const {
  // A typed count stands for every extension; it is used only once checked.
  const long long typed = countTyped_ ? EditNumber(GetItemText(kKeyCountEdit)) : -1;
  if (typed >= 1 && typed <= kMaxKeyCount) return static_cast<int>(typed);
  if (layoutEdited_) return LayoutKeyCount(ext);
  return modifiedKeyCount_ ? *modifiedKeyCount_ : ClampKeyCount(ext.keyCount);
}

void CExtKeys::BuildKeyList(const std::vector<int>& rowsToSelect, int f) {
  list_->clear();
  const std::vector<const CExtension*> selected = Records();
  int rows = selected.empty() ? 0 : kMaxKeyCount;
  for (const CExtension* ext : selected) rows = std::min(rows, KeyCountOf(*ext));
  rowCount_ = rows;

  std::vector<CKeyInfo> infos;
  infos.reserve(selected.size());
  for (const CExtension* ext : selected) infos.push_back(MakeKeyInfo(*ext));
  std::vector<const CKeyInfo*> pointers;
  for (const CKeyInfo& info : infos) pointers.push_back(&info);
  std::vector<int> flags;
  BuildCommonKeyFlags(rows, flags, pointers, [](std::uint16_t target, std::uint16_t extensionKey) {
    return TheConfigImage().extensions.CanProgramOver(target, extensionKey, false);
  });

  for (int i = 0; i < rows; ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(kColKey, QString("F%1").arg(f + i));
    if (!flags[static_cast<std::size_t>(i)]) {
      item->setText(kColAssigned, kDisagree);
      continue;
    }
    const CKeyInfo* shown = infos.empty() ? nullptr : &infos.front();
    for (const CKeyInfo& info : infos) {
      const int target = info.target[static_cast<std::size_t>(i)];
      if (target != -1 && target != 0x7FFF) {
        shown = &info;
        break;
      }
    }
    if (!shown) continue;
    const unsigned keyClass = ObjectClass(static_cast<DestKey>(shown->target[static_cast<std::size_t>(i)] & 0xFFFF));
    const DestinationTexts texts = FormatDestination(i, keyClass, *shown);
    item->setText(kColAssigned, Utf8(texts.kind));
    item->setText(kColName, Utf8(texts.name));
  }
  for (int i = 0; i < rows; ++i) SetRowPosition(i);
  SelectRows(rowsToSelect);
}

void CExtKeys::RelabelRows() {
  // Each extension's count follows the new layout; the edit shows the common
  // count, or the differs mark, and the list the smallest.
  layoutEdited_ = true;
  std::vector<CValue> counts;
  int n = 0;
  for (const CExtension* ext : Records()) {
    const int count = LayoutKeyCount(*ext);
    n = counts.empty() ? count : std::min(n, count);
    counts.push_back({1, count});
  }
  ++initialising_;
  const std::array<QWidget*, 1> countEdit{Control(kKeyCountEdit)};
  ShowValueLists(std::span(&counts, 1), countEdit);
  --initialising_;
  rowCount_ = n;
  while (list_->topLevelItemCount() > n) delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
  for (int i = list_->topLevelItemCount(); i < n; ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(kColAssigned, QString::fromStdString(LoadLangString(kFreeText)));
  }
  for (int i = 0; i < n; ++i) {
    list_->topLevelItem(i)->setText(kColKey, QString("F%1").arg(f_ + i));
    SetRowPosition(i);
  }
  EnableModify();
}

void CExtKeys::OnInitDialog() {
  ++initialising_;
  CreateBitmapButtons(buttons_, *this);  // Modify
  g_activeKeysPage = this;
  platform::ReportList::InsertColumns(list_, static_cast<int>(kColumns.size()), kColumns.data());
  f_ = 1;
  changed_ = 0;
  dssChoicesDiffer_ = false;
  layoutEdited_ = false;
  firstTyped_ = countTyped_ = dssChosen_ = false;
  modifiedKeyCount_.reset();

  std::vector<const CExtension*> selected = Records();
  pageModel_ = selected.empty() ? 0 : selected.front()->model;
  model_ = FindIpPhoneModel(pageModel_);
  const bool generic = IsGenericModel(pageModel_);

  // Extensions without a stored key layout take it from the page's model:
  // the layout is worked out here and written, and the record takes it from
  // its item.
  const int modelFirst = ModelFirstKey(pageModel_);
  const int modelCount = ModelKeyCount(pageModel_, modelFirst);
  for (const std::uint16_t key : Keys()) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    if (!ext || ext->firstKeyItem.set) continue;
    const int first = StoredFirstKey(ext->model, modelFirst, pageModel_);
    changed_ = 1;
    if (!Write(SetTextParam(TOKEN_EXT_KEY_LAYOUT, key, PbxText::Stored(Hex(first) + "\x7f" + Hex(modelCount))))) {
      --initialising_;
      return;
    }
  }
  selected = Records();  // as they are after the writes

  const bool limited = std::any_of(selected.begin(), selected.end(),
                                   [](const CExtension* e) { return e->ipAssociated != 0x7FFF; });
  ComboReset(kDssCombo);
  std::vector<CValue> counts;
  std::vector<CValue> firsts;
  std::vector<int> choices;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const CExtension* ext = selected[i];
    if (i == 0 && !generic)
      for (const std::string& text : DssChoiceTexts(model_, limited)) ComboAdd(kDssCombo, text);
    const int count = ClampKeyCount(ext->keyCount);
    counts.push_back({1, count});
    if (!generic) f_ = OwnFirstKey(*ext);
    firsts.push_back({1, f_});
    choices.push_back(KeyNumberToModuleSlot(model_, f_, count, ext->dssModule != 0) + 1);
  }
  // The list is numbered from the first key just found, with the counts of
  // the records: a count shown by an earlier opening is no typed one.
  SetItemText(kKeyCountEdit, "");
  BuildKeyList({0}, f_);

  SetCtrlTextFromId(Control(kDssLabel), 279, true);        // Total number of keys
  SetCtrlTextFromId(Control(kFirstKeyLabel), 1218, true);  // First programmable key
  SetCtrlTextFromId(Control(kKeyCountLabel), 1222, true);  // Programmable keys num.

  const std::vector<std::vector<CValue>> lists{counts, firsts};
  const std::array<QWidget*, 2> windows{Control(kKeyCountEdit), Control(kFirstKeyEdit)};
  ShowValueLists(lists, windows);
  if (generic) {
    for (int id : {kFirstKeyLabel, kFirstKeyEdit, kDssLabel, kDssCombo}) ShowControl(id, false);
    EnableControl(kKeyCountEdit, true);
  } else {
    SelectCommonComboValue(ControlAs<QComboBox>(kDssCombo), choices);
    dssChoicesDiffer_ = std::adjacent_find(choices.begin(), choices.end(), std::not_equal_to<>()) != choices.end();
    EnableControl(kKeyCountEdit, false);
    EnableControl(kFirstKeyEdit, !IsModelWithKeyLayout(pageModel_));
    EnableControl(kDssCombo, ControlAs<QComboBox>(kDssCombo)->count() > 1);
  }
  EnableModify();
  if (changed_) SetModified(true);
  --initialising_;
}

void CExtKeys::RefreshKeepingEdits() {
  if (!changed_) {
    Reinitialise();
    return;
  }
  const int choice = DssChoice();
  const std::string first = GetItemText(kFirstKeyEdit);
  const std::string count = GetItemText(kKeyCountEdit);
  const std::vector<int> rows = SelectedRows();
  const bool layoutEdited = layoutEdited_;
  const bool firstTyped = firstTyped_, countTyped = countTyped_, dssChosen = dssChosen_;
  Reinitialise();
  ++initialising_;
  layoutEdited_ = layoutEdited;
  firstTyped_ = firstTyped;
  countTyped_ = countTyped;
  dssChosen_ = dssChosen;
  if (choice >= 0 && choice < ControlAs<QComboBox>(kDssCombo)->count()) ComboSetCurSel(kDssCombo, choice);
  // An edit given back its typed number loses the mark of differing values.
  for (const auto& [id, text] : {std::pair{kFirstKeyEdit, first}, std::pair{kKeyCountEdit, count}}) {
    if (GetItemText(id) == text) continue;
    SetItemText(id, text);
    platform::SetDiffersMark(Control(id), EditNumber(text) < 0 && !text.empty());
  }
  if (!IsGenericModel(pageModel_) && EditNumber(first) >= 0)
    f_ = static_cast<int>(std::min(EditNumber(first), static_cast<long long>(kMaxKeyCount)));
  BuildKeyList(rows, f_);
  EnableModify();
  --initialising_;
  changed_ = 1;
  SetModified(true);
}

void CExtKeys::OnCommand(int id, platform::Notice notice) {
  if (initialising_) return;
  if (id == kModify && notice == platform::Notice::Clicked) {
    OnModify();
    return;
  }
  if (id == kDssCombo && notice == platform::Notice::SelChange) {
    dssChosen_ = true;
    MarkPageModified(this, changed_, initialising_);
    const long long typed = EditNumber(GetItemText(kFirstKeyEdit));
    if (typed >= 0) f_ = static_cast<int>(std::min(typed, static_cast<long long>(kMaxKeyCount)));
    RelabelRows();
    return;
  }
  if (id == kFirstKeyEdit && notice == platform::Notice::EditChange) {
    if (IsGenericModel(pageModel_)) return;
    firstTyped_ = true;
    MarkPageModified(this, changed_, initialising_);
    const std::string text = GetItemText(kFirstKeyEdit);
    if (!text.empty()) {
      const long long typed = EditNumber(text);
      if (typed >= 0) f_ = static_cast<int>(std::min(typed, static_cast<long long>(kMaxKeyCount)));
    }
    RelabelRows();
    return;
  }
  if (id == kKeyCountEdit && notice == platform::Notice::EditChange) {
    countTyped_ = true;
    MarkPageModified(this, changed_, initialising_);
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtKeys::Validate() {
  if (!changed_) return true;
  auto* firstEdit = Control(kFirstKeyEdit);
  if (firstEdit && firstEdit->isEnabled()) {
    if (!firstEdit->isHidden()) {
      const long long first = EditNumber(GetItemText(kFirstKeyEdit));
      const int low = model_ ? model_->firstKeyMin : 1;
      const int high = model_ ? model_->firstKeyMax : 1;
      if (first != -1 && (first < low || first > high)) {
        char text[kMessageTextMax + 1];
        std::snprintf(text, sizeof text, "%s [%d:%d]", LoadLangString(kInvalidNumber).c_str(), low, high);
        platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
        FocusControl(kFirstKeyEdit);
        return false;
      }
    }
  }
  // A count typed by the user: 1 to 1000 keys.
  int count = -1;
  return TypedKeyCount(count);
}

bool CExtKeys::OnKillActive() { return Validate(); }

bool CExtKeys::SaveKeys() {
  if (!changed_) return true;
  const long long typedFirst = firstTyped_ ? EditNumber(GetItemText(kFirstKeyEdit)) : -1;
  const int choice = DssChoice();
  // Each item is written and the record takes it from its item; the record
  // is found again by key after every write (the PBX may change the image
  // meanwhile), and a record gone meanwhile gets nothing more.
  const auto record = [](std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); };
  for (std::uint16_t key : Keys()) {
    const CExtension* ext = record(key);
    if (!ext) continue;
    // Taken from the layout as it is stored, before the record changes: a
    // first key the user did not type keeps the stored one.
    const int count = KeyCountOf(*ext);
    std::optional<PbxText> first;
    if (typedFirst >= 0)
      first = PbxText::Stored(Hex(typedFirst));
    else if (!store::IsStored(TOKEN_EXT_KEY_LAYOUT, key))
      first = PbxText::Stored(Hex(OwnFirstKey(*ext)));
    if (!Write(store::SetFieldsOnStored(TOKEN_EXT_KEY_LAYOUT, key, {first, PbxText::Stored(Hex(count))}))) return false;
    if (!record(key)) continue;
    rowCount_ = count;
    for (int k = count; k < kMaxKeyCount; ++k) {
      if (!record(key)) break;
      if (!Write(TheConfigImage().extensions.ClearKey(key, k))) return false;
    }
    // No choice shown over extensions whose choices differ, or none made by
    // the user: each keeps its own as stored.
    if ((choice < 0 && dssChoicesDiffer_) || !dssChosen_) continue;
    if (!record(key)) continue;
    if (!Write(choice <= 0 ? DeleteParam(TOKEN_EXT_DSS, key)
                           : SetNumberParam(TOKEN_EXT_DSS, key, static_cast<std::uint32_t>(choice))))
      return false;
  }
  if (connection::IsConnected()) {
    if (TheConfigState().PbxGeneration >= 5) {
      for (const CExtension* ext : Records()) ResendIpPhone(*ext, true);
    } else {
      wroteResetSetting_ = true;  // the sheet notes the reset once it closes
    }
  }
  return true;
}

bool CExtKeys::OnApply() {
  if (!changed_) return true;
  if (!Validate()) return false;
  if (!SaveKeys()) return false;
  changed_ = 0;
  modifiedKeyCount_.reset();  // the records hold it now
  BuildKeyList({0}, f_);
  EnableModify();
  platform::SetDiffersMark(Control(kFirstKeyEdit), false);
  platform::SetDiffersMark(Control(kDssCombo), false);
  return true;
}

void CExtKeys::OnModify() {
  int typed = -1;
  if (!TypedKeyCount(typed)) return;  // a typed count is checked before it is used
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  const int n = typed >= 0 ? typed : rowCount_;
  CModKey dialog(Keys(), rows, f_, n, this);
  if (dialog.DoModalOver(*this) != platform::IDOK) return;  // cancelled, or the link was given up
  const bool generic = IsGenericModel(pageModel_);
  if (DssChoice() < 0 && !generic) {
    // The first choice stands in for a missing one, but not for the differing
    // choices of several extensions: those stay each extension's own.
    if (!dssChoicesDiffer_) {
      ComboSetCurSel(kDssCombo, 0);
      dssChosen_ = true;
    }
    // Differing choices keep each layout as stored until the save, which
    // counts from it.
    if (typed >= 0 && countTyped_ && !dssChoicesDiffer_) modifiedKeyCount_ = ClampKeyCount(n);
    changed_ = 1;
    SetModified(true);
  }
  BuildKeyList(rows, f_);
  if (connection::IsConnected() && !generic && !resetNoted_) {
    resetNoted_ = 1;
    if (Validate() && SaveKeys()) {
      changed_ = 0;
      modifiedKeyCount_.reset();  // the records hold it now
      if (TheConfigState().PbxGeneration < 5) wroteResetSetting_ = true;
    }
  }
  FocusControl(kKeyList);
}
