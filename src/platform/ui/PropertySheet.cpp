#include "platform/ui/PropertySheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "platform/ui/PropertyPageView.h"
#include "platform/ui/TypedTexts.h"

namespace platform {

namespace {

// The sheet's tab bar. Qt lays out every tab again at each insertion, asking
// each tab its size, so that a sheet of n pages asked n * n sizes as it was
// built; a size costs a style option and the style's measures. Here each
// tab's sizes are measured once and kept with the text they were measured
// for: the layout at each insertion only adds up sizes already known. A new
// text, font or style measures again.
class SheetTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // (Qt measures the minimum through tabSizeHint with the text elided: while
  // measuring, both go straight to Qt.)
  QSize tabSizeHint(int index) const override {
    return measuring_ ? QTabBar::tabSizeHint(index) : Cached(index, false);
  }
  QSize minimumTabSizeHint(int index) const override {
    return measuring_ ? QTabBar::minimumTabSizeHint(index) : Cached(index, true);
  }

  void tabInserted(int index) override {
    sizes_.insert(sizes_.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(sizes_.size())),
                  Sizes{});
    QTabBar::tabInserted(index);
  }
  void tabRemoved(int index) override {
    if (index >= 0 && index < static_cast<int>(sizes_.size())) sizes_.erase(sizes_.begin() + index);
    QTabBar::tabRemoved(index);
  }
  void changeEvent(QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::LanguageChange)
      for (Sizes& sizes : sizes_) sizes = Sizes{};
    QTabBar::changeEvent(event);
  }

 private:
  struct Sizes {
    QString text;
    QSize full;
    QSize minimum;
    bool measured = false;
  };

  QSize Cached(int index, bool minimum) const {
    if (index < 0 || index >= static_cast<int>(sizes_.size())) {
      measuring_ = true;
      const QSize size = minimum ? QTabBar::minimumTabSizeHint(index) : QTabBar::tabSizeHint(index);
      measuring_ = false;
      return size;
    }
    Sizes& sizes = sizes_[static_cast<std::size_t>(index)];
    const QString text = tabText(index);
    if (!sizes.measured || sizes.text != text) {
      measuring_ = true;
      sizes.full = QTabBar::tabSizeHint(index);
      sizes.minimum = QTabBar::minimumTabSizeHint(index);
      measuring_ = false;
      sizes.text = text;
      sizes.measured = true;
    }
    return minimum ? sizes.minimum : sizes.full;
  }

  mutable std::vector<Sizes> sizes_;
  mutable bool measuring_ = false;
};

// A tab widget on the sheet's tab bar.
class SheetTabs : public QTabWidget {
 public:
  explicit SheetTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new SheetTabBar(this)); }
};

// A page filled again after a save told the user what it had to tell when
// it opened: a box its filling would show again goes unseen and takes its
// default answer.
class UnseenPrompts : public Prompter {
 public:
  UnseenPrompts() : previous_(CurrentPrompter()) { SetPrompter(this); }
  ~UnseenPrompts() override { SetPrompter(previous_); }
  UnseenPrompts(const UnseenPrompts&) = delete;
  UnseenPrompts& operator=(const UnseenPrompts&) = delete;
  int Show(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }

 private:
  Prompter* previous_;
};

}  // namespace

// ---- PropertyPage ----

PropertyPage::PropertyPage(QWidget* parent) : Dialog(parent) {
  connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
    if (sheet_) sheet_->tabs_->setTabText(sheet_->PageIndex(this), title);
  });
}

void PropertyPage::SetCaption(const std::string& caption) { SetWidgetText(this, caption); }

std::string PropertyPage::Caption() const { return GetWidgetText(this); }

void PropertyPage::SetModified(bool modified) {
  modified_ = modified;
  if (sheet_) sheet_->UpdateApplyButton();
}

void PropertyPage::Stop() {
  if (sheet_) {
    sheet_->Stop(IDCANCEL);
    return;
  }
  stopped_ = true;
  EndDialog(IDCANCEL);
}

bool PropertyPage::IsStopped() const { return sheet_ ? sheet_->IsStopped() : stopped_; }

void PropertyPage::InitialiseOnce() {
  if (initialised_) return;
  initialised_ = true;
  OnInitDialog();
}

void PropertyPage::Reinitialise() {
  if (!initialised_) return;
  OnInitDialog();
  SetModified(false);
}

void PropertyPage::Renew() {
  if (!initialised_) return;
  const PropertyPageView view(*this);
  {
    const UnseenPrompts unseen;
    OnInitDialog();
  }
  view.Restore();
  SetModified(false);
}

void PropertyPage::PrepareModal() {
  if (!sheet_ && !hasOwnButtons_) {
    AddOkCancel();
    hasOwnButtons_ = true;
  }
  stopped_ = false;
  initialised_ = true;  // DoModal runs OnInitDialog next
}

void PropertyPage::OnOK() {
  if (sheet_) {
    sheet_->OnOK();
    return;
  }
  if (stopped_ || !OnKillActive()) return;
  const bool changed = modified_;
  if (!OnApply()) return;
  saved_ = saved_ || changed;
  modified_ = false;
  EndDialog(IDOK);
}

void PropertyPage::OnCancel() {
  if (sheet_) {
    sheet_->OnCancel();
    return;
  }
  OnReset();
  EndDialog(IDCANCEL);
}

void PropertyPage::keyPressEvent(QKeyEvent* event) {
  if (sheet_) {
    // Let Enter and Escape reach the sheet, which owns OK and Cancel.
    QWidget::keyPressEvent(event);
    return;
  }
  Dialog::keyPressEvent(event);
}

// ---- PropertySheet ----

PropertySheet::PropertySheet(const std::string& title, QWidget* parent) : Dialog(parent) {
  SetWidgetText(this, title);
  auto* layout = new QVBoxLayout(Body());
  tabs_ = new SheetTabs(Body());
  layout->addWidget(tabs_);
  AddButtonRow({{IDOK, LoadText(1128)}, {IDCANCEL, LoadText(384)}, {ID_APPLY_NOW, LoadText(1157)}},
               IDOK);  // OK, Cancel, Apply
  EnableControl(ID_APPLY_NOW, false);
  connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
}

void PropertySheet::AddPage(PropertyPage* page) {
  if (!page || page->sheet_) return;
  page->sheet_ = this;
  pages_.push_back(page);
  QSignalBlocker block(tabs_);
  tabs_->addTab(page, page->windowTitle());
}

PropertyPage* PropertySheet::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PropertySheet::PageIndex(const PropertyPage* page) const {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[static_cast<std::size_t>(i)] == page) return i;
  return -1;
}

void PropertySheet::OnInitDialog() {
  running_ = true;
  stopped_ = false;
  active_ = -1;
  if (pages_.empty()) return;
  if (startIndex_ < 0 || startIndex_ >= PageCount()) startIndex_ = 0;
  ShowTab(startIndex_);
  Activate(startIndex_);
}

void PropertySheet::ShowTab(int index) {
  QSignalBlocker block(tabs_);
  tabs_->setCurrentIndex(index);
}

void PropertySheet::Activate(int index) {
  active_ = index;
  PropertyPage* page = Page(index);
  page->InitialiseOnce();
  if (stopped_) return;  // the page stopped the sheet while it filled itself
  UpdateApplyButton();
}

void PropertySheet::OnTabChanged(int index) {
  if (stopped_) {
    ShowTab(active_);
    return;
  }
  if (!running_ || index == active_ || !Page(index)) return;
  PropertyPage* old = ActivePage();
  if (old && !LeavesPage(*old)) {
    ShowTab(active_);  // the page keeps the user until its fields are valid
    return;
  }
  Activate(index);
}

bool PropertySheet::SetActivePage(int index) {
  if (!Page(index)) return false;
  if (!running_) {
    startIndex_ = index;
    return true;
  }
  if (index == active_) return true;
  if (stopped_) return false;
  PropertyPage* old = ActivePage();
  if (old && !LeavesPage(*old)) return false;
  ShowTab(index);
  Activate(index);
  return true;
}

bool PropertySheet::ApplyAll(bool closing) {
  for (int i = 0; i < PageCount(); ++i) {
    PropertyPage* page = Page(i);
    if (!page->initialised_ || page->OnCheckSheet()) continue;
    if (i != active_) {
      ShowTab(i);
      Activate(i);
    }
    UpdateApplyButton();
    return false;
  }
  // The pages that saved count the user's next changes from what is stored
  // now; a sheet that closes has no next change.
  std::vector<PropertyPage*> saved;
  const auto renew = [&] {
    for (PropertyPage* page : saved)
      if (!stopped_) page->Renew();
  };
  for (int i = 0; i < PageCount(); ++i) {
    PropertyPage* page = Page(i);
    if (!page->initialised_) continue;
    const bool changed = page->modified_;
    if (!page->OnApply()) {
      if (stopped_) return false;  // the page stopped the sheet: nothing more
      renew();
      if (i != active_) {
        ShowTab(i);
        Activate(i);
      }
      UpdateApplyButton();
      return false;
    }
    page->saved_ = page->saved_ || changed;
    page->modified_ = false;  // written: the next OK writes nothing more
    saved.push_back(page);
  }
  if (!closing) renew();
  UpdateApplyButton();
  return true;
}

bool PropertySheet::Apply() { return Validate() && ApplyAll(false); }

bool PropertySheet::Validate() {
  if (stopped_) return false;
  if (!AcceptsTypedTexts()) return false;
  PropertyPage* active = ActivePage();
  return !active || active->OnKillActive();
}

bool PropertySheet::LeavesPage(PropertyPage& page) {
  // What the page does on leaving may write, delete or download: a text it
  // could not store is refused first.
  if (const std::optional<UnstorableText> found = FindUnstorableText(page)) {
    RefuseUnstorableText(*found);
    return false;
  }
  return page.OnKillActive();
}

bool PropertySheet::AcceptsTypedTexts() {
  const std::optional<UnstorableText> found = FindUnstorableText(*this);
  if (!found) return true;
  for (int i = 0; i < PageCount(); ++i)
    if (i != active_ && Page(i)->isAncestorOf(found->edit)) {
      ShowTab(i);
      Activate(i);
    }
  RefuseUnstorableText(*found);
  return false;
}

void PropertySheet::OnOK() {
  if (Validate() && ApplyAll(true)) EndDialog(IDOK);
}

void PropertySheet::OnCancel() {
  for (PropertyPage* page : pages_)
    if (page->initialised_) page->OnReset();
  EndDialog(IDCANCEL);
}

void PropertySheet::Stop(int result) {
  stopped_ = true;
  EndDialog(result);
}

void PropertySheet::OnCommand(int id, Notice notice) {
  if (id == ID_APPLY_NOW && notice == Notice::Clicked) {
    Apply();
    return;
  }
  Dialog::OnCommand(id, notice);
}

void PropertySheet::UpdateApplyButton() {
  bool any = false;
  for (PropertyPage* page : pages_) any = any || page->modified_;
  EnableControl(ID_APPLY_NOW, any);
}

bool PropertySheet::IsApplyEnabled() const { return IsControlEnabled(ID_APPLY_NOW); }

}  // namespace platform
