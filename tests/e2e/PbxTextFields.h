#pragma once
// Drives every text field of the pages and dialogs both ways against the fake
// PBX: a text typed with accented letters reaches the PBX one byte per letter
// (its code page, Windows-1252), and a text the PBX holds so is shown as its
// letters and written back unchanged. Each test file holds a table of
// TextField rows for the editors of its part of the program and runs it
// through PbxTextFieldsTest::TypeEach and ShowEach.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../shell/LinkFixture.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "kit/NexaloApp.h"
#include "kit/RecordListBody.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "support/FakeHttpServer.h"
#include "support/StoredItems.h"

namespace linktest::pbx_text {

using platform::IDCANCEL;
using platform::IDOK;

class PbxTextRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // The value of the one item of `token` the fake PBX holds whose id is in
  // [low, high], with its closing NUL.
  std::string HeldText(std::uint16_t token, std::uint16_t low, std::uint16_t high) const {
    std::string found = "<none>";
    for (const auto& item : fake_.Items())
      if (item.token == token && item.id >= low && item.id <= high) found.assign(item.value.begin(), item.value.end());
    return found;
  }
};

using testsupport::Bytes;

// What a row does with its field, in the dialog or page that holds it.
using OnField = std::function<void(platform::Dialog&)>;
// Opens the field's editor, hands the dialog or page holding the field to
// the row, then presses OK (and closes what stays open after it).
using Opener = std::function<void(const OnField&)>;

// The System node's leaf opened, as the tree does.
inline std::function<void()> Leaf(unsigned leaf) {
  return [leaf] { OpenSystemLeaf(leaf); };
}

// The editor opened at the highest profile, with every page the profiles
// offer, its controls set by `set`, then OK.
inline std::function<void()> Edit(Opener open, OnField set) {
  return [open = std::move(open), set = std::move(set)] {
    theApp().ProfileLevel = 3;
    open(set);
  };
}

// OK, then Cancel for a dialog that stays open after it (a creation, or a
// refusal, which the row's check then shows).
template <class D>
int PressOk(D& d) {
  d.PressButton(IDOK);
  if (d.result() == 0) d.PressButton(IDCANCEL);
  return d.result();
}

// The dialog of class D that `launch` opens.
template <class D>
Opener DialogOf(std::function<void()> launch) {
  return [launch](const OnField& onField) {
    platform::Dialog::SetModalHook<D>([onField](D& d) {
      onField(d);
      return PressOk(d);
    });
    launch();
  };
}

// The tree's command on the records of those keys.
inline std::function<void()> OnSelected(int kind, std::vector<unsigned> keys, unsigned command) {
  return [kind, keys, command] {
    Select(kind, keys);
    TheTree()->OnCommand(command, 0);
  };
}

// The sheet's page of class Page, made the active one; a sheet without it
// fails the row.
template <class Page>
Page* PageOf(CRecordSheet& sheet) {
  Page* page = ActivePage<Page>(sheet);
  if (!page) ADD_FAILURE() << "the sheet has no such page";
  return page;
}

// The page of class Page of the record sheet that `launch` opens.
template <class Page>
Opener SheetPage(std::function<void()> launch) {
  return [launch](const OnField& onField) {
    platform::Dialog::SetModalHook<CRecordSheet>([onField](CRecordSheet& sheet) {
      Page* page = PageOf<Page>(sheet);
      if (!page) return IDCANCEL;
      onField(*page);
      return PressOk(sheet);
    });
    launch();
  };
}

// What is done in a list (a dialog or a sheet's page) with its rows; what
// opens the list, does that and closes it.
using InList = std::function<void(platform::Dialog&, platform::ReportList*)>;
using ListOpener = std::function<void(const InList&)>;

// A list dialog of class L that `launch` opens.
template <class L>
ListOpener ListDialog(std::function<void()> launch) {
  return [launch](const InList& inList) {
    platform::Dialog::SetModalHook<L>([inList](L& list) {
      inList(list, list.List());
      return IDCANCEL;
    });
    launch();
  };
}

// The list page of class Page of the sheet that `launch` opens.
template <class Page>
ListOpener ListPage(std::function<void()> launch) {
  return [launch](const InList& inList) {
    platform::Dialog::SetModalHook<CRecordSheet>([inList](CRecordSheet& sheet) {
      Page* page = PageOf<Page>(sheet);
      if (!page) return IDCANCEL;
      inList(*page, page->List());
      sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    launch();
  };
}

// The dialog of class D that the list's Modify button opens on the row of
// that key.
template <class D>
Opener ModifyRow(ListOpener openList, std::int64_t row) {
  return DialogOf<D>([openList, row] {
    openList([row](platform::Dialog& list, platform::ReportList* rows) {
      rows->SelectRowsWithData({row});
      list.PressButton(CRecordListBody::kModifyButton);
    });
  });
}

// Types the text into the field as the user does; the text of an editable
// combo box goes to its line.
inline void TypeInto(platform::Dialog& d, int control, const std::string& text) {
  if (auto* box = d.ControlAs<QComboBox>(control); box && box->lineEdit()) {
    const QString typed = QString::fromStdString(text);
    box->lineEdit()->setText(typed);
    emit box->lineEdit()->textEdited(typed);
    return;
  }
  d.SetItemText(control, text);
}

// An item's value as the rows give it: '|' for each NUL.
inline std::string Shown(const std::optional<Bytes>& value) {
  if (!value) return "<none>";
  std::string text(value->begin(), value->end());
  for (char& c : text)
    if (c == '\0') c = '|';
  return text;
}

inline Bytes ItemOf(const std::string& shown) {
  Bytes value(shown.begin(), shown.end());
  for (std::uint8_t& b : value)
    if (b == '|') b = 0;
  return value;
}

struct TextField {
  const char* name;  // the page and its field
  std::function<void(testsupport::FakePbx&)> seed;  // what the editor needs on the PBX (may be empty)
  Opener open;
  int control;
  std::string typed;  // UTF-8, as typed and shown
  std::uint16_t token, id;
  std::string held;  // the item holding that text, '|' for each NUL
  // A field whose check takes no accented letter: OK refuses the typed text
  // with this message and the PBX keeps what it holds (a text it holds is
  // still shown, and kept by OK).
  const char* refusal = nullptr;
};

// A list editor: a text typed in its field and added with its button becomes
// a row, which OK stores. A text holding a letter the PBX's code page lacks
// ("Ł") is refused at Add, by name, and never becomes a row.
struct ListEntry {
  const char* name;  // the editor
  std::function<void(testsupport::FakePbx&)> seed;
  Opener open;
  int edit, addButton;
  std::string refused;  // UTF-8, holding "Ł"
  std::string typed;    // UTF-8, stored one byte per letter
  std::uint16_t token, low, high;  // the item of the list: one of that token in [low, high]
  std::string held;  // its value after OK, '|' for each NUL
};

// Leaving a page (another tab chosen): what the page would do on leaving.
// Gives whether the page kept the user.
using Leaver = std::function<bool(const OnField&)>;

// The page of class Page of the record sheet that `launch` opens: the row
// fills its field, then another tab is chosen; the sheet is cancelled after.
template <class Page>
Leaver LeaveByTab(std::function<void()> launch) {
  return [launch](const OnField& onField) {
    bool kept = false;
    platform::Dialog::SetModalHook<CRecordSheet>([onField, &kept](CRecordSheet& sheet) {
      Page* page = PageOf<Page>(sheet);
      if (!page) return IDCANCEL;
      onField(*page);
      const int index = sheet.ActiveIndex();
      sheet.Tabs()->setCurrentIndex(index == 0 ? 1 : 0);
      kept = sheet.ActiveIndex() == index && sheet.Tabs()->currentIndex() == index;
      sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    launch();
    return kept;
  };
}

// A field typed with a letter the PBX's code page lacks, then its page left:
// the letter is refused by name before the page acts on leaving (which may
// write, delete or download), and the page keeps the user.
struct LeftField {
  const char* name;
  std::function<void(testsupport::FakePbx&)> seed;
  Leaver leave;
  int control;
  std::string typed;  // UTF-8, holding "Ł"
  std::uint16_t token, id;  // an item that leaving the page would change
};

class PbxTextFieldsTest : public PbxTextRoadTest {
 protected:
  void SetUp() override {
    PbxTextRoadTest::SetUp();
    theApp().ProfileLevel = 3;  // every page and service, the UC app's among them
    // A new provisioning address is read at once; the server has nothing there.
    Prompts().AnswerEvery(IDOK, "temporarily impossible to load");
  }
  // The provisioning server's address ("127.0.0.1:<port>/"), for the fields
  // that name one.
  std::string Server() const { return provisioning_.Location(); }
  // A dialog the row does not drive fails it rather than waiting.
  static void FailOtherDialogs() {
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
  }
  void ExpectHeld(const TextField& f) {
    EXPECT_EQ(Shown(fake_.Item(f.token, f.id)), f.held) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(f.token, f.id), f.held) << "the data memory";
  }
  testsupport::FakeHttpServer provisioning_;
  // Each field typed with accented letters, then OK: the PBX and the data
  // memory hold one byte per letter.
  void TypeEach(const std::vector<TextField>& fields) {
    Seed(fields);
    ConnectAndRead();
    for (const TextField& f : fields) {
      SCOPED_TRACE(f.name);
      FailOtherDialogs();
      const std::string before = Shown(fake_.Item(f.token, f.id));
      if (f.refusal) Prompts().Expect(IDOK, f.refusal);
      f.open([&f](platform::Dialog& d) { TypeInto(d, f.control, f.typed); });
      platform::DrainPostedMessages();
      if (f.refusal) {
        EXPECT_TRUE(Prompts().AllAnswered());
        EXPECT_EQ(Shown(fake_.Item(f.token, f.id)), before);
      } else {
        ExpectHeld(f);
      }
      platform::Dialog::ClearModalHooks();
    }
  }
  // Each list editor: the refused text at Add is named and not listed; the
  // accented text is, and OK stores it one byte per letter.
  void AddEach(const std::vector<ListEntry>& editors) {
    for (const ListEntry& e : editors)
      if (e.seed) e.seed(fake_);
    ConnectAndRead();
    for (const ListEntry& e : editors) {
      SCOPED_TRACE(e.name);
      FailOtherDialogs();
      Prompts().Expect(IDOK, "The character \"Ł\" cannot be stored in the Pabx");
      e.open([&e](platform::Dialog& d) {
        for (const std::string& text : {e.refused, e.typed}) {
          TypeInto(d, e.edit, text);
          d.PressButton(e.addButton);
        }
      });
      platform::DrainPostedMessages();
      EXPECT_TRUE(Prompts().AllAnswered());
      std::vector<std::string> values;
      for (const auto& item : fake_.Items())
        if (item.token == e.token && item.id >= e.low && item.id <= e.high) values.push_back(Shown(item.value));
      EXPECT_NE(std::find(values.begin(), values.end(), e.held), values.end()) << ::testing::PrintToString(values);
      platform::Dialog::ClearModalHooks();
    }
  }
  // Each page left with the field holding the letter: refused by name, the
  // page kept, nothing written, deleted or downloaded.
  void LeaveEach(const std::vector<LeftField>& fields) {
    Seed(fields);
    ConnectAndRead();
    for (const LeftField& f : fields) {
      SCOPED_TRACE(f.name);
      FailOtherDialogs();
      const std::string before = Shown(fake_.Item(f.token, f.id));
      const std::size_t downloads = provisioning_.Requests().size();
      Prompts().Expect(IDOK, "The character \"Ł\" cannot be stored in the Pabx");
      const bool kept = f.leave([&f](platform::Dialog& d) { TypeInto(d, f.control, f.typed); });
      platform::DrainPostedMessages();
      EXPECT_TRUE(kept) << "the page let the user go";
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_EQ(Shown(fake_.Item(f.token, f.id)), before) << "the PBX";
      EXPECT_EQ(provisioning_.Requests().size(), downloads) << "the download server";
      platform::Dialog::ClearModalHooks();
    }
  }
  template <class Row>
  void Seed(const std::vector<Row>& rows) {
    for (const Row& r : rows)
      if (r.seed) r.seed(fake_);
  }
  // Each field's item holding the accented text on the PBX before the read:
  // the field shows its letters, and OK without a change leaves the PBX and
  // the data memory the same bytes.
  void ShowEach(const std::vector<TextField>& fields) {
    Seed(fields);
    for (const TextField& f : fields) fake_.SetItem(f.token, f.id, ItemOf(f.held));
    ConnectAndRead();
    for (const TextField& f : fields) {
      SCOPED_TRACE(f.name);
      FailOtherDialogs();
      std::string shown = "<not opened>";
      f.open([&f, &shown](platform::Dialog& d) { shown = d.GetItemText(f.control); });
      platform::DrainPostedMessages();
      EXPECT_EQ(shown, f.typed);
      ExpectHeld(f);
      platform::Dialog::ClearModalHooks();
    }
  }
};

// Mail accounts with their logins, under authentication.
inline void SeedMail(testsupport::FakePbx& fake) {
  using testsupport::bytes::Fields;
  fake.SetTextItem(0x2B01, 0x0500, "vm@example.org");
  fake.SetItem(0x2B02, 0x0500, Fields({"vm", "pw1"}));
  fake.SetTextItem(0x2B04, 0x0500, "fax@example.org");
  fake.SetItem(0x2B05, 0x0500, Fields({"fax", "pw2"}));
  fake.SetTextItem(0x2B11, 0x0500, "1");
  fake.SetTextItem(0x2B14, 0x0500, "smtp.example.org");
}

}  // namespace linktest::pbx_text
