#pragma once
// Property sheets: pages shown as tabs, with OK, Cancel and Apply.
//
// - A page is initialised (OnInitDialog) the first time it is shown.
// - Leaving a page runs its OnKillActive (validation of what the user typed);
//   a failure keeps the page active.
// - OK validates the active page, then checks every initialised page against
//   what the whole sheet will save (OnCheckSheet) before any page writes, then
//   applies every initialised page (OnApply) and closes; Apply does the same without closing and clears the
//   pages' modified state. A page whose OnApply fails becomes the active page
//   and the sheet stays open.
// - A sheet that stays open after its pages saved (Apply, or an OK that a
//   later page's failure kept open) fills every page whose OnApply succeeded
//   again from the stored items, through its OnInitDialog: the user's next
//   changes count from what is stored now. The rows selected in the page's
//   lists and the tabs shown stay as the user left them (PropertyPageView);
//   nothing is shown or asked. So OnInitDialog must be safe to run again.
// - Cancel tells every initialised page (OnReset) and closes; it undoes
//   nothing already written.
// - A modified page enables Apply.
// - A page can stop its sheet (Stop): the sheet ends at once without OK, and
//   no page is validated, applied or shown any more.
// - A page can also run alone as a modal dialog with OK and Cancel, and an open
//   page can be initialised again from outside (Reinitialise).
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class QTabWidget;

namespace platform {

// Id of the sheet's Apply button.
constexpr int ID_APPLY_NOW = 0x3021;

class PropertySheet;

class PropertyPage : public Dialog {
  Q_OBJECT
 public:
  explicit PropertyPage(QWidget* parent = nullptr);

  // The tab's text.
  void SetCaption(const std::string& caption);
  // Test seam: the tab's text as the page set it.
  std::string Caption() const;

  // A modified page enables the sheet's Apply button.
  void SetModified(bool modified = true);
  bool IsModified() const { return modified_; }

  bool IsInitialised() const { return initialised_; }
  PropertySheet* Sheet() const { return sheet_; }
  // Whether the page has written changes: an apply (OK or Apply) returned
  // true while the page was modified.
  bool IsSaved() const { return saved_; }

  // Ends the page's work at once without OK: its sheet stops (see
  // PropertySheet::Stop), or the page alone ends with Cancel and applies
  // nothing more.
  void Stop();
  bool IsStopped() const;

  // Fills an initialised page again from the records (OnInitDialog) and clears
  // its modified state; a page not yet shown is left for its first showing.
  void Reinitialise();

  // The page is left, or the sheet is about to apply: validates what the user
  // entered; false keeps the page active.
  virtual bool OnKillActive() { return true; }
  // OK or Apply, before any page of the sheet writes: checks what this page
  // will save against what the other pages will save; false shows this page
  // (after its message) and nothing is written.
  virtual bool OnCheckSheet() { return true; }
  // Writes the page's changes; false keeps the sheet open on this page.
  virtual bool OnApply() { return true; }
  // The sheet was cancelled.
  virtual void OnReset() {}

 protected:
  // Alone as a modal dialog: OK validates and applies, Cancel resets.
  void PrepareModal() override;
  void OnOK() override;
  void OnCancel() override;
  // Inside a sheet, Escape belongs to the sheet.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class PropertySheet;
  void InitialiseOnce();
  // After a successful save while the sheet stays open: filled again from
  // the stored items, the view kept, the modified state cleared.
  void Renew();

  PropertySheet* sheet_ = nullptr;
  bool initialised_ = false;
  bool modified_ = false;
  bool saved_ = false;
  bool stopped_ = false;  // alone, after Stop
  bool hasOwnButtons_ = false;
};

class PropertySheet : public Dialog {
  Q_OBJECT
 public:
  explicit PropertySheet(const std::string& title = {}, QWidget* parent = nullptr);

  // The sheet owns its pages.
  void AddPage(PropertyPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* Page(int index) const;
  int PageIndex(const PropertyPage* page) const;

  // Test seam: the position of the page the user sees.
  int ActiveIndex() const { return active_; }
  PropertyPage* ActivePage() const { return Page(active_); }
  // Makes another page active after the active one has validated; before the
  // sheet runs, chooses the page it starts on. Returns false when refused.
  bool SetActivePage(int index);

  // The Apply button: validate the active page, apply every initialised page.
  bool Apply();
  // Test seam: whether the user can press Apply.
  bool IsApplyEnabled() const;

  // Ends the sheet at once with `result` (not OK): a page stopped in the middle
  // of its work. Nothing is validated, applied or activated afterwards; a
  // Cancel still tells the pages.
  void Stop(int result = IDCANCEL);
  bool IsStopped() const { return stopped_; }

  // Test seam: the tabs, for tests to read their texts and click them as the
  // user does.
  QTabWidget* Tabs() const { return tabs_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, Notice notice) override;
  void OnOK() override;
  void OnCancel() override;
  // Refuses as a dialog does, showing the page of the field first.
  bool AcceptsTypedTexts() override;

 private:
  friend class PropertyPage;
  void OnTabChanged(int index);
  // Leaving the page (another tab chosen): its typed texts are checked, then
  // its OnKillActive decides. False keeps the page.
  bool LeavesPage(PropertyPage& page);
  void Activate(int index);
  void ShowTab(int index);
  // The active page's validation, before any page applies.
  bool Validate();
  // Applies every initialised page; `closing`: OK, the sheet ends when all saved.
  bool ApplyAll(bool closing);
  void UpdateApplyButton();

  QTabWidget* tabs_;
  std::vector<PropertyPage*> pages_;
  int active_ = -1;
  int startIndex_ = 0;
  bool running_ = false;
  bool stopped_ = false;
};

}  // namespace platform
