/*
 * Shows the notice, DDI table and wrong-dial destination that the selected extensions share, and
 * writes changed values back to each of them. OnInitDialog compares the records, fills the
 * controls and ends with the three changed flags at zero; the change handlers then raise flags and
 * keep kind_, destinationKey_ and the two differ flags in step with the controls. OnApply runs the
 * OnKillActive checks before SavePoa, which reads the notice and the DDI table from their combos
 * but takes the destination from the members. OnInitDialog must come first, because it also sets
 * aboveInstaller_, which FillDestination reads.
 */
#include "extensions/ui/ExtPoa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {
constexpr int kPoaRadios[3] = {CExtPoa::IDC_DEST_EXTENSION, CExtPoa::IDC_DEST_GROUP, CExtPoa::IDC_DEST_NONE};

// The kind of a destination value: none, an extension (bit 15) or a group.
int KindOfDestination(std::uint16_t value) {
  // Bit 15 is tested before bit 13, so a value with both counts as an extension. For example,
  // 0x8005 is an extension, 0x2003 a group, and 0x0005, with neither bit, counts as none.
  if (value == 0) return CExtPoa::K_NONE;
  if (value & 0x8000) return CExtPoa::K_EXTENSION;
  if (value & 0x2000) return CExtPoa::K_GROUP;
  return CExtPoa::K_NONE;
}
}  // namespace

CExtPoa::CExtPoa(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* top = new QGridLayout;
  top->addWidget(AddLabel(IDC_NOTICE_LABEL), 0, 0);
  top->addWidget(AddCombo(IDC_NOTICE), 0, 1);
  top->addWidget(AddLabel(IDC_DDI_LABEL), 1, 0);
  top->addWidget(AddCombo(IDC_DDI), 1, 1);
  top->setColumnStretch(2, 1);

  auto* frame = new QGroupBox(Body());
  // The group box is created directly and not by an Add helper, so it is registered under its id
  // here; OnInitDialog sets its title through that id.
  RegisterControl(IDC_DEST_FRAME, frame);
  auto* frameLayout = new QVBoxLayout(frame);
  auto* radios = new QHBoxLayout;
  for (int id : kPoaRadios) radios->addWidget(AddRadio(id));
  radios->addStretch(1);
  frameLayout->addLayout(radios);
  frameLayout->addWidget(AddCombo(IDC_DEST));

  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(top);
  layout->addWidget(frame);
  layout->addStretch(1);
}

void CExtPoa::OnInitDialog() {
  // 1.
  aboveInstaller_ = IsProfileAboveInstaller();
  EnableControl(IDC_DEST_EXTENSION, !TheConfigImage().extensions.Records().empty());
  EnableControl(IDC_DEST_GROUP, TheConfigImage().groups.Count() > 0);
  initialising_ = 1;
  // 2.
  SetItemText(IDC_NOTICE_LABEL, LoadLangString(526) + ":");  // Autom operator's notice
  SetItemText(IDC_DDI_LABEL, LoadLangString(527) + ":");     // DDI table
  SetItemText(IDC_DEST_EXTENSION, LoadLangString(405));      // Ext.
  SetItemText(IDC_DEST_GROUP, LoadLangString(398));          // Group
  SetItemText(IDC_DEST_NONE, LoadLangString(145));           // None
  SetItemText(IDC_DEST_FRAME, LoadLangString(1277));         // Destination for wrong dialing
  const std::vector<const CExtension*> records = Records();

  // 3. The notices: row r stands for notice r.
  std::vector<std::string> rows;
  FillPortDestList(1, rows);
  ComboReset(IDC_NOTICE);
  // The rows are added in list order, so row number and notice number agree; SavePoa relies on
  // this when it writes the row number itself.
  for (std::size_t r = 0; r < rows.size(); ++r) ComboAdd(IDC_NOTICE, rows[r], static_cast<std::intptr_t>(r));
  int notice = platform::CB_ERR;
  if (!records.empty()) {
    // Every record is compared with the first one, and a single difference leaves no row chosen.
    // Notices 2, 2, 5 give CB_ERR; 2, 2, 2 give row 2.
    notice = records.front()->noticeIndex;
    for (const CExtension* ext : records)
      if (ext->noticeIndex != records.front()->noticeIndex) notice = platform::CB_ERR;
  }
  // A stored notice beyond the end of the list has no row to show, so it also ends up as no
  // choice.
  ComboSetCurSel(IDC_NOTICE, notice < static_cast<int>(rows.size()) ? notice : platform::CB_ERR);

  // 4., 5. The DDI table; when the extensions' tables differ no row is
  // chosen, and a notice needs a table chosen.
  int ddi = -1;
  bool ddiDiffers = false;
  if (!records.empty()) {
    ddi = records.front()->ddiTable;
    for (const CExtension* ext : records) ddiDiffers = ddiDiffers || ext->ddiTable != ddi;
  }
  std::vector<std::uint16_t> ddiKeys;
  FillDdiTableCombo(ControlAs<QComboBox>(IDC_DDI), ddiDiffers ? 0 : ddi, ddiKeys, true);
  if (ddiDiffers) ComboSetCurSel(IDC_DDI, platform::CB_ERR);
  // Row 0 stands for no table and a negative row for differing tables; in both cases the notice
  // stays disabled until a table is picked.
  EnableControl(IDC_NOTICE, ComboGetCurSel(IDC_DDI) > 0);

  // 6.
  const bool noNotice = ComboGetCurSel(IDC_NOTICE) == 0;
  EnableRadios(!noNotice);

  // 7. The destination of the first extension, compared with the others.
  destinationKey_ = records.empty() ? 0 : records.front()->wrongDialDestination;
  // Two levels of difference are tracked. 0x8003 and 0x8005 differ only in value, so the extension
  // radio is checked with no row chosen; 0x8003 and 0x2001 differ in kind too, so no radio is
  // checked.
  valuesDiffer_ = kindsDiffer_ = false;
  for (const CExtension* ext : records) {
    if (ext->wrongDialDestination != destinationKey_) valuesDiffer_ = true;
    if (KindOfDestination(ext->wrongDialDestination) != KindOfDestination(destinationKey_)) kindsDiffer_ = true;
  }
  for (int id : kPoaRadios) CheckButton(id, platform::BST_UNCHECKED);
  if (kindsDiffer_) {
    ResetCombo(ControlAs<QComboBox>(IDC_DEST));
    kind_ = kKindsDiffer;
  } else {
    kind_ = KindOfDestination(destinationKey_);
    if (kind_ == K_NONE) {
      ResetCombo(ControlAs<QComboBox>(IDC_DEST));
      CheckButton(IDC_DEST_NONE, platform::BST_CHECKED);
    } else {
      FillDestination(kind_, valuesDiffer_ ? 0 : destinationKey_);
      CheckButton(kind_ == K_EXTENSION ? IDC_DEST_EXTENSION : IDC_DEST_GROUP, platform::BST_CHECKED);
    }
  }
  // This has to follow the branch above, because FillDestination enables the combo, and without a
  // notice there is no destination to choose.
  if (noNotice) ResetCombo(ControlAs<QComboBox>(IDC_DEST));

  // 8.
  noticeChanged_ = ddiChanged_ = destinationChanged_ = 0;
  initialising_ = 0;
}

// Enabling still depends on there being something to choose: with no groups configured the group
// radio stays disabled even when enable is true. None has no such condition.
void CExtPoa::EnableRadios(bool enable) {
  EnableControl(IDC_DEST_EXTENSION, enable && !TheConfigImage().extensions.Records().empty());
  EnableControl(IDC_DEST_GROUP, enable && TheConfigImage().groups.Count() > 0);
  EnableControl(IDC_DEST_NONE, enable);
}

// The extensions (those on a service port only above the Installer profile)
// or the groups, with the key's row chosen; key 0 chooses no row.
void CExtPoa::FillDestination(int kind, std::uint16_t key) {
  auto* combo = ControlAs<QComboBox>(IDC_DEST);
  // Once the combo is enabled, OnKillActive insists on a chosen row if the destination is marked
  // changed and None is not checked.
  combo->setEnabled(true);
  if (kind == K_EXTENSION)
    FillExtensionCombo(combo, key, nullptr, !aboveInstaller_, false);
  else
    FillGroupCombo(combo, key, -1);
  if (key == 0) combo->setCurrentIndex(-1);
}

// With row 0 or no row the destination is dropped as well: kind_ becomes K_NONE, which makes
// SavePoa delete the stored destination and not write one. A real notice only makes the radios
// available again.
void CExtPoa::OnNoticeChange() {
  noticeChanged_ = 1;
  if (ComboGetCurSel(IDC_NOTICE) <= 0) {
    ResetCombo(ControlAs<QComboBox>(IDC_DEST));
    for (int id : kPoaRadios) ResetButton(ControlAs<QAbstractButton>(id));
    kind_ = K_NONE;
  } else {
    EnableRadios(true);
  }
  MarkPageModified(this, destinationChanged_, initialising_);
}

void CExtPoa::OnDdiChange() {
  if (initialising_) return;
  destinationChanged_ = 1;
  const bool table = ComboGetCurSel(IDC_DDI) > 0;
  EnableControl(IDC_NOTICE, table);
  if (!table) {
    // Without a table the notice falls back to row 0, and the direct call to OnNoticeChange passes
    // the clearing on to the destination.
    ComboSetCurSel(IDC_NOTICE, 0);
    OnNoticeChange();
  }
  MarkPageModified(this, ddiChanged_, initialising_);
}

void CExtPoa::OnDestinationKind(int kind) {
  // A second click on the active radio must not refill the combo, as that would lose the chosen
  // row. kKindsDiffer equals no radio's kind, so the first click on a mixed page always gets
  // through.
  if (kind == kind_) return;
  if (kind == K_NONE) {
    ResetCombo(ControlAs<QComboBox>(IDC_DEST));
    kind_ = K_NONE;
    MarkPageModified(this, destinationChanged_, initialising_);
    destinationKey_ = 0;
    valuesDiffer_ = kindsDiffer_ = false;
    return;
  }
  // The new kind starts with no row chosen. OnDestinationChange then marks the change but returns
  // before touching destinationKey_, so the user has to pick a row before the page can be left.
  FillDestination(kind, 0);
  kind_ = kind;
  OnDestinationChange();
}

void CExtPoa::OnDestinationChange() {
  MarkPageModified(this, destinationChanged_, initialising_);
  const int row = ComboGetCurSel(IDC_DEST);
  if (row < 0) return;
  const int key = ComboRowKey(ControlAs<QComboBox>(IDC_DEST), row);
  if (key <= 0) return;
  destinationKey_ = static_cast<std::uint16_t>(key);
  // A picked row is now the one destination for the whole selection, so SavePoa no longer lets the
  // extensions keep their own.
  valuesDiffer_ = kindsDiffer_ = false;
}

void CExtPoa::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case IDC_NOTICE:
      if (notice == platform::Notice::SelChange) OnNoticeChange();
      return;
    case IDC_DDI:
      if (notice == platform::Notice::SelChange) OnDdiChange();
      return;
    case IDC_DEST_EXTENSION:
    case IDC_DEST_GROUP:
    case IDC_DEST_NONE:
      if (notice == platform::Notice::Clicked)
        OnDestinationKind(id == IDC_DEST_EXTENSION ? K_EXTENSION : id == IDC_DEST_GROUP ? K_GROUP : K_NONE);
      return;
    case IDC_DEST:
      if (notice == platform::Notice::SelChange) OnDestinationChange();
      return;
    default:
      break;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtPoa::Fail(unsigned messageId, int control) {
  MessageBoxOkId(messageId);
  FocusControl(control);
  return false;
}

bool CExtPoa::OnKillActive() {
  // A missing row is an error only in a field marked changed; an untouched field may stay blank
  // because the extensions differ. A disabled notice combo cannot be answered, so it is not
  // checked.
  if (noticeChanged_ && IsControlEnabled(IDC_NOTICE) && ComboGetCurSel(IDC_NOTICE) < 0)
    return Fail(535, IDC_NOTICE);  // Select a notice!
  if (ddiChanged_ && ComboGetCurSel(IDC_DDI) < 0) return Fail(536, IDC_DDI);  // DDI table not selected!
  if (destinationChanged_ && IsControlEnabled(IDC_DEST) && ComboGetCurSel(IDC_DEST) < 0 &&
      IsButtonChecked(IDC_DEST_NONE) != platform::BST_CHECKED)
    return Fail(851, IDC_DEST);  // Destination unselected!
  return true;
}

bool CExtPoa::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = SavePoa();
  // The flags are cleared after a failed save too, so a repeated confirmation writes only what is
  // changed again.
  noticeChanged_ = ddiChanged_ = destinationChanged_ = 0;
  return saved;
}

bool CExtPoa::SavePoa() {
  const int noticeRow = ComboGetCurSel(IDC_NOTICE);
  const int ddiRow = ComboGetCurSel(IDC_DDI);
  // Row 0 and no row both give -1, which the loop below turns into a delete; other rows give the
  // key of their table.
  const int ddiKey = ddiRow > 0 ? ComboRowKey(ControlAs<QComboBox>(IDC_DDI), ddiRow) : -1;
  // kKindsDiffer is not K_NONE, so extensions of mixed kinds are covered here along with those
  // that differ only in value.
  const bool keepOwnDestinations = kind_ != K_NONE && valuesDiffer_;
  // Each item is written and the record takes it from its item; the record
  // is found again by key after every write (the PBX may change the image
  // meanwhile), and a record gone meanwhile gets nothing more.
  for (std::uint16_t key : Keys()) {
    const auto record = [key] { return TheConfigImage().extensions.FindByKey(key); };
    if (!record()) continue;
    if (noticeChanged_) {
      // Row 3 writes notice 3, while row 0 removes the item. A failed write ends the whole save,
      // leaving the remaining extensions unwritten.
      if (!Write(noticeRow >= 1 ? SetNumberParam(TOKEN_NOTICE, key, static_cast<std::uint32_t>(noticeRow))
                                : DeleteParam(TOKEN_NOTICE, key)))
        return false;
      if (!record()) continue;
    }
    if (ddiChanged_) {
      if (!Write(ddiKey < 0 ? DeleteParam(TOKEN_EXT_DDI_TABLE, key)
                            : SetNumberParam(TOKEN_EXT_DDI_TABLE, key, static_cast<std::uint32_t>(ddiKey))))
        return false;
      if (!record()) continue;
    }
    // Destinations that differ (in kind or in value) and none chosen: each
    // extension keeps its own. A notice set to none still clears them all.
    if (destinationChanged_ && !keepOwnDestinations) {
      if (!Write(kind_ == K_NONE ? DeleteParam(TOKEN_EXT_WRONG_DIAL, key)
                                 : SetNumberParam(TOKEN_EXT_WRONG_DIAL, key, destinationKey_)))
        return false;
    }
  }
  // Reached only when no write failed.
  if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewDdi);
  return true;
}
