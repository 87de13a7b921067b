/*
 * Asks whether the listed records may be erased and, on Yes, erases them through the callbacks of
 * an EraseKind. OnInitDialog takes the keys and fills the list; OnOK runs EraseListed, clears the
 * key references to the erased records and calls the entry's afterwards step. If something fails,
 * the dialog stays open with the surviving rows, so that Yes can be pressed again. keys_,
 * referencesPending_ and erasedCount_ carry the state from one attempt to the next.
 */
#include "kit/EraseDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "extensions/KeyReferences.h"
#include "kit/ModuleHost.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CDelete::CDelete(int /*kind*/, std::optional<EraseKind> entry, QWidget* parent)
    : platform::Dialog(parent) {
  if (entry) {
    hasEntry_ = true;
    entry_ = std::move(*entry);
  }
  auto* layout = new QVBoxLayout(Body());
  auto* questionRow = new QHBoxLayout();
  auto* icon = new QLabel(Body());
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(side, side));
  questionRow->addWidget(icon, 0, Qt::AlignTop);
  QLabel* question = AddLabel(kQuestionText);
  question->setWordWrap(true);
  questionRow->addWidget(question, 1);
  layout->addLayout(questionRow);
  // The list only shows the rows; nothing in it can be chosen.
  list_ = new QListWidget(Body());
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  RegisterControl(kRowList, list_);
  layout->addWidget(list_);
  AddButtonRow({{platform::IDOK, {}}, {platform::IDCANCEL, {}}}, platform::IDOK);
}

std::vector<std::string> CDelete::ListedRows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < list_->count(); ++i) rows.push_back(list_->item(i)->text().toStdString());
  return rows;
}

void CDelete::OnInitDialog() {
  SetItemText(platform::IDOK, LoadLangString(211));      // Yes
  SetItemText(platform::IDCANCEL, LoadLangString(212));  // No
  list_->clear();
  if (!hasEntry_) {  // a kind that cannot be erased: empty texts, empty list
    platform::SetWidgetText(this, {});
    SetItemText(kQuestionText, {});
    return;
  }
  SetTitleFromId(this, entry_.titleId);
  SetItemText(kQuestionText, LoadLangString(entry_.questionId));
  if (entry_.selectedKeys) keys_ = entry_.selectedKeys();
  if (entry_.fill) entry_.fill(list_);
}

// Stops at the first failure. With keys 3, 5 and 7 and a failure at 5, erasedKeys holds 3, and 7
// is not tried; with lastToFirst, 7 would have gone first. True also when nothing is left to
// erase.
bool CDelete::EraseListed(EraseOutcome& outcome) {
  std::vector<std::uint16_t> order;
  for (std::uint16_t key : keys_)
    if (entry_.label && entry_.label(key)) order.push_back(key);
  if (entry_.lastToFirst) std::reverse(order.begin(), order.end());
  if (order.empty() || !entry_.eraseOne) return true;
  if (entry_.beforeErase && !entry_.beforeErase(order)) return false;
  for (std::uint16_t key : order) {
    if (entry_.eraseOne(key, outcome)) {
      outcome.erasedKeys.push_back(key);
      continue;
    }
    // A row that went before its erase stopped still counts as erased.
    if (!entry_.label(key)) outcome.erasedKeys.push_back(key);
    return false;
  }
  return true;
}

void CDelete::ListSurvivingRows() {
  std::vector<std::uint16_t> surviving;
  list_->clear();
  for (std::uint16_t key : keys_) {
    std::optional<std::string> line = entry_.label ? entry_.label(key) : std::nullopt;
    if (!line) continue;
    surviving.push_back(key);
    list_->addItem(QString::fromStdString(*line));
  }
  keys_ = std::move(surviving);
}

void CDelete::OnOK() {
  if (!hasEntry_) {  // nothing to erase for this kind
    EndDialog(platform::IDOK);
    return;
  }
  EraseOutcome outcome;
  bool ok = EraseListed(outcome);
  erasedCount_ += static_cast<int>(outcome.erasedKeys.size());

  // References of every row erased so far, also when the erase stopped.
  referencesPending_.insert(referencesPending_.end(), outcome.erasedKeys.begin(), outcome.erasedKeys.end());
  if (entry_.referenceType != 0 && !referencesPending_.empty()) {
    // On failure the keys stay pending, and the next Yes tries them again even if no row is left
    // to erase.
    if (!ClearKeysPointingTo(TheConfigImage().extensions, entry_.referenceType, referencesPending_))
      ok = false;
    else
      referencesPending_.clear();
  } else {
    referencesPending_.clear();
  }
  outcome.complete = ok;

  // After a partial erase the views must be brought up to date too; only a failure that erased
  // nothing skips this.
  if (entry_.afterwards && (ok || !outcome.erasedKeys.empty())) entry_.afterwards(outcome);
  if (ok) {
    EndDialog(platform::IDOK);
    return;
  }
  MessageBoxId(116, false);  // Record erase failed
  ListSurvivingRows();
  // An empty list alone does not close the dialog: references still pending need another attempt.
  if (keys_.empty() && referencesPending_.empty()) EndDialog(platform::IDOK);
}

bool RunEraseDialog(int kind, std::optional<EraseKind> entry) {
  CDelete dialog(kind, std::move(entry), HostWindow());
  dialog.DoModal();
  // Counts over all attempts, so the result is true even if the user chose No after a partial
  // erase.
  return dialog.ErasedCount() > 0;
}
