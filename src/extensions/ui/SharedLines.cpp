/*
 * Shows one row per shared line of the first selected extension and a combo holding that
 * extension's selected line. OnInitDialog takes the owner and fills both, and FillRows rebuilds
 * the rows from the extension's slots at each refill. The rows and the combo are saved by separate
 * routes: a row is edited in its own dialog, which ends in a refill, while a combo change only
 * sets changed_. That flag then drives the check on leaving the page and the write on apply.
 * Owner() may return null, and each use of it tests for that.
 */
#include "extensions/ui/SharedLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/Extension.h"
#include "rules/SharedLineSlots.h"
#include "extensions/ui/ModSharedL.h"
#include "platform/PbxText.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
// N., Trunk number, DDI
constexpr platform::ColumnDesc kSharedLineColumns[] = {{569, 30, 1}, {500, 120, 1}, {832, 240, 1}};
constexpr unsigned kNoneText = 145;          // None
constexpr unsigned kSelectedText = 1814;     // Selected shared line
constexpr unsigned kUnselected = 1815;       // Unselected shared line!
constexpr unsigned kTableText = 1809;        // Table
constexpr unsigned kEntryText = 1810;        // Entry

QString UiText(const std::string& pbxText) { return QString::fromStdString(PbxText::Held(pbxText).ToUi()); }
}  // namespace

CSharedLines::CSharedLines(QWidget* parent)
    : CRecordPage({}, parent),
      body_(*this, *this, {std::begin(kSharedLineColumns), std::end(kSharedLineColumns)},
            RecordListButtons::ModifyOnly) {
  SetPageCaptionId(this, kCaptionId);
  // The selected line's choice at the right of the button row.
  if (auto* layout = qobject_cast<QVBoxLayout*>(Body()->layout()))
    if (auto* top = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout())) {
      top->addWidget(AddLabel(kSelectedLabel));
      top->addWidget(AddCombo(kSelectedCombo));
    }
  List()->setSelectionMode(QAbstractItemView::SingleSelection);
}

const CExtension* CSharedLines::Owner() const {
  return owner_.Get();
}

void CSharedLines::OnInitDialog() {
  // Set for the whole fill and handed to MarkPageModified with changed_, so that filling the combo
  // can be told from a choice by the user.
  initialising_ = 1;
  body_.Prepare();
  SetCtrlTextFromId(Control(kSelectedLabel), kSelectedText, true);
  owner_.Take();
  ComboReset(kSelectedCombo);
  ComboAdd(kSelectedCombo, LoadLangString(kNoneText), 0);
  for (int line = kFirstSharedLine; line <= kLastSharedLine; ++line) ComboAdd(kSelectedCombo, std::to_string(line), line);
  const CExtension* ext = Owner();
  // The stored value is used as a row index, which works because None is row 0 and the lines
  // follow in order; this matches the item data only while the first shared line is 1. A value
  // above the last line, or no extension, leaves the combo without a selection.
  ComboSetCurSel(kSelectedCombo, ext && ext->option12C <= kLastSharedLine ? ext->option12C : platform::CB_ERR);
  body_.Refill({});
  body_.SelectRow(0);
  changed_ = 0;
  initialising_ = 0;
}

void CSharedLines::FillRows(platform::ReportList& list) {
  const CExtension* ext = Owner();
  for (int line = kFirstSharedLine; line <= kLastSharedLine; ++line) {
    QString trunk, ddi;
    // Without an extension the rows are still added, with only their line number filled in.
    if (ext) {
      const CSharedLineEntry& slot = ext->sharedLines[static_cast<std::size_t>(line)];
      trunk = UiText(SharedLineTrunkText(slot));
      std::string tableLabel, entryLabel;
      if (SharedLineDdiLabels(slot, tableLabel, entryLabel))
        ddi = QString::fromStdString(LoadLangString(kTableText) + " ") + UiText(tableLabel) +
              QString::fromStdString(", " + LoadLangString(kEntryText) + " ") + UiText(entryLabel);
    }
    list.AddRow({QString::number(line), trunk, ddi}, line);
  }
}

void CSharedLines::ModifyRecord(std::int64_t key) {
  const int line = static_cast<int>(key);
  CModSharedL dialog(line, this);
  // A dialog that stopped on a failed write ends without OK, leaves the
  // records alone and stops the page's sheet with it.
  if (dialog.DoModalOver(*this) == platform::IDOK) body_.Refill({line});
}

void CSharedLines::OnCommand(int id, platform::Notice notice) {
  if (id == kSelectedCombo && notice == platform::Notice::SelChange) {
    MarkPageModified(this, changed_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

// A changed choice must name a row; it is written only when the sheet is
// applied: leaving the page writes nothing.
bool CSharedLines::CheckSelectedLine() {
  // An untouched combo passes even when it shows no selection, so a stored value out of range
  // doesn't keep the user on the page.
  if (!changed_ || ComboGetCurSel(kSelectedCombo) >= 0) return true;
  MessageBoxId(kUnselected, false);
  FocusControl(kSelectedCombo);
  return false;
}

bool CSharedLines::SaveSelectedLine() {
  if (!changed_) return true;
  if (!CheckSelectedLine()) return false;
  const int row = ComboGetCurSel(kSelectedCombo);
  const CExtension* ext = Owner();
  // The item data is written, not the row index. If the extension is gone or the write fails,
  // changed_ stays set and a later apply tries again.
  if (!ext || !Write(SetSelectedSharedLine(*ext, static_cast<int>(ComboGetItemData(kSelectedCombo, row)))))
    return false;
  changed_ = 0;
  return true;
}

bool CSharedLines::OnKillActive() { return CheckSelectedLine(); }

bool CSharedLines::OnApply() { return SaveSelectedLine(); }
