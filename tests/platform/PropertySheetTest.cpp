#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QTabBar>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/PropertySheet.h"
#include "platform/Prompts.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;


// A page that records what the sheet asks of it, in one shared journal.
class CTestPage : public PropertyPage {
 public:
  enum { IDC_VALUE = 1001 };
  CTestPage(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(AddEdit(IDC_VALUE));
    SetCaption(name_);
  }
  bool validates = true;
  bool applies = true;
  std::string written;

 protected:
  void OnInitDialog() override {
    journal_.push_back(name_ + ":init");
    filling_ = true;  // the page's own filling is no user change
    SetItemText(IDC_VALUE, name_);
    filling_ = false;
  }
  bool OnKillActive() override {
    journal_.push_back(name_ + (validates ? ":leave" : ":refuse"));
    return validates;
  }
  bool OnApply() override {
    journal_.push_back(name_ + (applies ? ":apply" : ":apply-failed"));
    if (applies) written = GetItemText(IDC_VALUE);
    return applies;
  }
  void OnReset() override { journal_.push_back(name_ + ":reset"); }
  void OnCommand(int id, Notice notice) override {
    if (id == IDC_VALUE && notice == Notice::EditChange && !filling_) SetModified(true);
    PropertyPage::OnCommand(id, notice);
  }

 private:
  std::string name_;
  bool filling_ = false;
  std::vector<std::string>& journal_;
};

class CTestSheet : public PropertySheet {
 public:
  explicit CTestSheet(std::vector<std::string>& journal) : PropertySheet("Extension") {
    for (const char* name : {"a", "b", "c"}) AddPage(new CTestPage(name, journal));
  }
  CTestPage* P(int i) const { return static_cast<CTestPage*>(Page(i)); }
};

class PropertySheetTest : public testsupport::AppFixture {
 protected:
  std::vector<std::string> journal;
  using J = std::vector<std::string>;
  // Runs the sheet with `drive` in place of the user; returns DoModal's result.
  int Run(CTestSheet& sheet, std::function<void(CTestSheet&)> drive) {
    Dialog::SetModalHook<CTestSheet>([&](CTestSheet& s) {
      drive(s);
      return s.result();
    });
    return sheet.DoModal();
  }
};

TEST_F(PropertySheetTest, PagesAreInitialisedWhenFirstShownAndValidatedWhenLeft) {
  CTestSheet sheet(journal);
  EXPECT_EQ(sheet.Tabs()->tabText(1), "b");
  Run(sheet, [&](CTestSheet& s) {
    EXPECT_EQ(journal, (J{"a:init"}));
    EXPECT_EQ(s.ActiveIndex(), 0);
    EXPECT_FALSE(s.P(1)->IsInitialised());
    // The user clicks the second tab, the first, then the second again (shown
    // again: not initialised again).
    const struct {
      int tab;
      J journal;
    } clicks[] = {{1, {"a:leave", "b:init"}}, {0, {"b:leave"}}, {1, {"a:leave"}}};
    for (const auto& click : clicks) {
      SCOPED_TRACE(click.tab);
      journal.clear();
      s.Tabs()->setCurrentIndex(click.tab);
      EXPECT_EQ(journal, click.journal);
      EXPECT_EQ(s.ActiveIndex(), click.tab);
      EXPECT_EQ(s.ActivePage(), s.P(click.tab));
    }
    s.PressButton(IDCANCEL);
  });
}

TEST_F(PropertySheetTest, AFailedValidationKeepsThePageActive) {
  CTestSheet sheet(journal);
  Run(sheet, [&](CTestSheet& s) {
    s.P(0)->validates = false;
    journal.clear();
    s.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(s.Tabs()->currentIndex(), 0);
    EXPECT_EQ(s.ActiveIndex(), 0);
    EXPECT_FALSE(s.SetActivePage(1));
    EXPECT_EQ(journal, (J{"a:refuse", "a:refuse"}));
    EXPECT_FALSE(s.P(2)->IsInitialised());
    s.P(0)->validates = true;
    EXPECT_TRUE(s.SetActivePage(2));
    EXPECT_EQ(s.Tabs()->currentIndex(), 2);
    EXPECT_EQ(s.ActivePage(), s.P(2));
    s.PressButton(IDCANCEL);
  });
}

TEST_F(PropertySheetTest, OkValidatesTheActivePageThenAppliesEveryInitialisedPage) {
  CTestSheet sheet(journal);
  int result = Run(sheet, [&](CTestSheet& s) {
    s.SetActivePage(1);
    s.P(1)->SetItemText(CTestPage::IDC_VALUE, "b2");
    s.P(1)->validates = false;
    journal.clear();
    s.PressButton(IDOK);  // refused: nothing written, the sheet stays open
    EXPECT_EQ(journal, (J{"b:refuse"}));
    EXPECT_EQ(s.result(), 0);
    s.P(1)->validates = true;
    journal.clear();
    s.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(journal, (J{"b:leave", "a:apply", "b:apply"}));  // c was never shown
  EXPECT_EQ(sheet.P(1)->written, "b2");
}

TEST_F(PropertySheetTest, ModifiedPagesEnableApplyWhichWritesAndStaysOpen) {
  CTestSheet sheet(journal);
  Run(sheet, [&](CTestSheet& s) {
    EXPECT_FALSE(s.IsApplyEnabled());
    s.P(0)->SetItemText(CTestPage::IDC_VALUE, "a2");
    EXPECT_TRUE(s.P(0)->IsModified());
    EXPECT_TRUE(s.IsApplyEnabled());
    journal.clear();
    s.PressButton(ID_APPLY_NOW);
    // The saved page is filled again from what it stored.
    EXPECT_EQ(journal, (J{"a:leave", "a:apply", "a:init"}));
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.P(0)->IsModified());
    EXPECT_FALSE(s.IsApplyEnabled());
    s.PressButton(ID_APPLY_NOW);  // disabled: nothing happens
    EXPECT_EQ(journal.size(), 3u);
    s.PressButton(IDCANCEL);
  });
  EXPECT_EQ(sheet.P(0)->written, "a2");  // Cancel undoes nothing already applied
  EXPECT_EQ(journal.back(), "a:reset");
}

TEST_F(PropertySheetTest, AFailedApplyShowsThatPageAndKeepsTheSheetOpen) {
  CTestSheet sheet(journal);
  int result = Run(sheet, [&](CTestSheet& s) {
    s.SetActivePage(1);
    s.SetActivePage(2);
    s.P(1)->SetModified(true);
    s.P(2)->SetModified(true);
    s.P(1)->applies = false;
    journal.clear();
    s.PressButton(IDOK);
    // a, written, counts from what it stored; b and c are not filled again.
    EXPECT_EQ(journal, (J{"c:leave", "a:apply", "b:apply-failed", "a:init"}));
    EXPECT_EQ(s.ActiveIndex(), 1);
    EXPECT_EQ(s.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(s.IsApplyEnabled());  // b and c still hold unwritten changes
    EXPECT_EQ(s.result(), 0);
    s.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

// A character the PBX's code page lacks stops the user leaving the page, by
// a tab or from the program, before the page acts on leaving (its checks may
// write, delete or download): the character is named, the page stays.
TEST_F(PropertySheetTest, LeavingAPageRefusesAnUnstorableCharacterBeforeThePageActs) {
  for (const bool byTab : {true, false}) {
    SCOPED_TRACE(byTab);
    journal.clear();
    CTestSheet sheet(journal);
    int active = -1;
    Run(sheet, [&](CTestSheet& s) {
      s.P(0)->SetItemText(CTestPage::IDC_VALUE, "0Ł1");
      journal.clear();
      Prompts().Expect(IDOK, "The character \"Ł\" cannot be stored in the Pabx");
      if (byTab)
        s.Tabs()->setCurrentIndex(1);
      else
        EXPECT_FALSE(s.SetActivePage(1));
      active = s.ActiveIndex();
      EXPECT_EQ(s.Tabs()->currentIndex(), 0);
      EXPECT_EQ(journal, J{});  // the page was not asked to leave, the next not shown
      s.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(active, 0);
  }
}

// A character the PBX's code page lacks, typed on a page the user has left:
// OK and Apply show that page with the focus on the field, name the
// character, and no page is validated or applied.
TEST_F(PropertySheetTest, AnUnstorableCharacterShowsItsPageAndNothingIsApplied) {
  for (const int button : {IDOK, ID_APPLY_NOW}) {
    SCOPED_TRACE(button);
    journal.clear();
    CTestSheet sheet(journal);
    bool focused = false;
    int active = -1;
    Run(sheet, [&](CTestSheet& s) {
      s.SetActivePage(2);
      // Leaving the page refuses such a text: it is put there behind the user's back.
      s.P(0)->SetItemText(CTestPage::IDC_VALUE, "Łukasz");
      journal.clear();
      Prompts().Expect(IDOK, "The character \"Ł\" cannot be stored in the Pabx");
      s.PressButton(button);
      active = s.ActiveIndex();
      focused = QApplication::focusWidget() == nullptr ||
                QApplication::focusWidget() == s.P(0)->Control(CTestPage::IDC_VALUE);
      EXPECT_EQ(s.result(), 0);
      s.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(active, 0);
    EXPECT_TRUE(focused);
    for (const std::string& step : journal) EXPECT_EQ(step.find("apply"), std::string::npos) << step;
    EXPECT_EQ(sheet.P(0)->written, "");
  }
}

TEST_F(PropertySheetTest, CancelAndEscapeResetInitialisedPagesOnly) {
  struct Case { const char* name; std::function<void(CTestSheet&)> close; };
  const Case cases[] = {
      {"button", [](CTestSheet& s) { s.PressButton(IDCANCEL); }},
      {"escape in a page", [](CTestSheet& s) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(s.P(1)->Control(CTestPage::IDC_VALUE), &esc);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    CTestSheet sheet(journal);
    int result = Run(sheet, [&](CTestSheet& s) {
      s.SetActivePage(1);
      journal.clear();
      c.close(s);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(journal, (J{"a:reset", "b:reset"}));
  }
}

// A page over a value kept outside it (its "stored" value), with a list of
// rows and tabs that are the user's view, and a message its filling shows
// when the value is empty.
class CStoredPage : public PropertyPage {
 public:
  enum { IDC_VALUE = 1001, IDC_ROWS = 1002 };
  CStoredPage(std::string& stored, std::vector<std::string>& journal) : stored_(stored), journal_(journal) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(AddEdit(IDC_VALUE));
    layout->addWidget(AddListBox(IDC_ROWS, ListBox::Selection::Extended));
    tabs_ = new QTabWidget(Body());
    for (const char* tab : {"one", "two"}) tabs_->addTab(new QWidget(tabs_), tab);
    layout->addWidget(tabs_);
    SetCaption("stored");
  }
  QTabWidget* tabs_;
  std::string opened;  // the value as the page was last filled: what the user changed

 protected:
  void OnInitDialog() override {
    filling_ = true;
    if (stored_.empty()) ShowPrompt("Nothing stored!", "test", MB_OK);
    opened = stored_;
    SetItemText(IDC_VALUE, stored_);
    ListBox* rows = ControlAs<ListBox>(IDC_ROWS);
    rows->ResetContent();
    for (const char* row : {"x", "y", "z"}) rows->AddString(row);
    rows->SelectOnly(0);
    tabs_->setCurrentIndex(0);
    filling_ = false;
  }
  bool OnApply() override {
    const std::string typed = GetItemText(IDC_VALUE);
    if (typed != opened) stored_ = typed;
    return true;
  }
  void OnCommand(int id, Notice notice) override {
    if (id == IDC_VALUE && notice == Notice::EditChange && !filling_) SetModified(true);
    if (id == IDC_ROWS && notice == Notice::SelChange) journal_.push_back("shows " + ControlAs<ListBox>(IDC_ROWS)->GetText(ControlAs<ListBox>(IDC_ROWS)->GetCurSel()));
    PropertyPage::OnCommand(id, notice);
  }

 private:
  std::string& stored_;
  std::vector<std::string>& journal_;
  bool filling_ = false;
};

// After Apply a page counts the user's next change from what it stored: a
// value changed, applied and put back is written back. The rows selected and
// the tab shown stay, and filling the page again shows no message.
TEST_F(PropertySheetTest, AppliedPagesCountFromWhatTheyStoredAndKeepTheirView) {
  std::string stored;
  PropertySheet sheet("Sheet");
  auto* page = new CStoredPage(stored, journal);
  sheet.AddPage(page);
  Prompts().Expect(IDOK, "Nothing stored!");  // once, when the page opens
  Dialog::SetModalHook<PropertySheet>([&](PropertySheet& s) {
    EXPECT_TRUE(Prompts().AllAnswered());
    page->SetItemText(CStoredPage::IDC_VALUE, "v2");
    auto* rows = page->ControlAs<ListBox>(CStoredPage::IDC_ROWS);
    rows->SelectOnly(-1);
    rows->SetSel(1, true);
    rows->SetSel(2, true);
    page->tabs_->setCurrentIndex(1);
    journal.clear();
    s.PressButton(ID_APPLY_NOW);
    EXPECT_EQ(stored, "v2");
    EXPECT_EQ(rows->GetSelItems(), (std::vector<int>{1, 2}));
    EXPECT_EQ(journal, (J{"shows y"}));  // the page heard of the selection it got back
    EXPECT_EQ(page->tabs_->currentIndex(), 1);
    EXPECT_FALSE(s.IsApplyEnabled());
    // Put back as it stood at opening: a change from what is stored now.
    page->SetItemText(CStoredPage::IDC_VALUE, "");
    EXPECT_TRUE(s.IsApplyEnabled());
    s.PressButton(ID_APPLY_NOW);  // filled again from nothing stored: no message this time
    EXPECT_EQ(stored, "");
    s.PressButton(IDOK);
    return s.result();
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(stored, "");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(PropertySheetTest, StartPageAndReinitialisationFromOutside) {
  CTestSheet sheet(journal);
  EXPECT_TRUE(sheet.SetActivePage(2));  // before running: the start page
  EXPECT_FALSE(sheet.SetActivePage(7));
  Run(sheet, [&](CTestSheet& s) {
    EXPECT_EQ(journal, (J{"c:init"}));
    EXPECT_EQ(s.ActiveIndex(), 2);
    s.P(2)->SetItemText(CTestPage::IDC_VALUE, "typed");
    EXPECT_TRUE(s.IsApplyEnabled());
    journal.clear();
    s.P(2)->Reinitialise();
    s.P(0)->Reinitialise();  // never shown: waits for its first showing
    EXPECT_EQ(journal, (J{"c:init"}));
    EXPECT_EQ(s.P(2)->GetItemText(CTestPage::IDC_VALUE), "c");
    EXPECT_FALSE(s.IsApplyEnabled());
    s.P(2)->SetCaption("Options");
    EXPECT_EQ(s.Tabs()->tabText(2), "Options");
    s.PressButton(IDCANCEL);
  });
}

TEST_F(PropertySheetTest, APageRunsAloneAsAModalDialog) {
  struct Case { int button; bool validates; int result; J journal; };
  const Case cases[] = {
      {IDOK, true, IDOK, {"p:init", "p:leave", "p:apply"}},
      {IDCANCEL, true, IDCANCEL, {"p:init", "p:reset"}},
      {IDOK, false, 0, {"p:init", "p:refuse"}},  // stays open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    journal.clear();
    CTestPage page("p", journal);
    page.validates = c.validates;
    Dialog::SetModalHook<CTestPage>([&](CTestPage& p) {
      EXPECT_NE(p.Control(IDOK), nullptr);
      EXPECT_EQ(p.Sheet(), nullptr);
      p.PressButton(c.button);
      return p.result();
    });
    EXPECT_EQ(page.DoModal(), c.result);
    EXPECT_EQ(journal, c.journal);
  }
}

// The sheet's tab bar keeps each tab's measured size: its tabs must still be
// laid out as Qt lays out the same captions, also after a caption changes.
TEST_F(PropertySheetTest, TabsTakeTheSizesOfTheirCaptionsAlsoAfterACaptionChanges) {
  CTestSheet sheet(journal);
  QTabBar* bar = sheet.Tabs()->tabBar();
  // Tabs at their own sizes (not stretched to the bar's width), beside Qt's
  // own tab bar with the same captions and font.
  bar->setExpanding(false);
  const auto sameAsQt = [&](const char* when) {
    QTabWidget plain;
    plain.tabBar()->setExpanding(false);
    plain.tabBar()->setFont(bar->font());
    for (int i = 0; i < sheet.PageCount(); ++i) plain.addTab(new QWidget, sheet.Tabs()->tabText(i));
    for (int i = 0; i < sheet.PageCount(); ++i)
      EXPECT_EQ(bar->tabRect(i).size(), plain.tabBar()->tabRect(i).size()) << when << ", tab " << i;
  };
  sameAsQt("built");
  const int before = bar->tabRect(1).width();
  sheet.P(1)->SetCaption("A much longer caption than before");
  EXPECT_EQ(sheet.Tabs()->tabText(1), "A much longer caption than before");
  EXPECT_GT(bar->tabRect(1).width(), before);
  sameAsQt("caption changed");
  QFont large = bar->font();
  large.setPointSizeF((large.pointSizeF() > 0 ? large.pointSizeF() : 9.0) * 3);
  bar->setFont(large);
  sameAsQt("font changed");
}

// Many pages keep their order and captions, and the sheet opens on its first.
TEST_F(PropertySheetTest, ManyPagesKeepTheirOrderAndCaptions) {
  PropertySheet sheet("Many");
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    names.push_back("Page " + std::to_string(i));
    sheet.AddPage(new CTestPage(names.back(), journal));
  }
  ASSERT_EQ(sheet.Tabs()->count(), 300);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(sheet.Tabs()->tabText(i).toStdString(), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(sheet.Tabs()->widget(i), sheet.Page(i));
  }
  EXPECT_TRUE(journal.empty());  // no page is built before it is shown
}

}  // namespace
