#pragma once
// The refused-write sweep: an editor the road tests drive, run against a PBX
// that refuses its 1st write or delete, then its 2nd, and so on up to the
// number of writes and deletes the editor's OK makes, the user choosing to
// stop each time: the link ends, and what the program shows of its image
// (every list in every view, and the editor opened again) is what it shows of
// the data memory alone. Each test file holds a table of editors and runs
// each as its own test through RefusedWriteSweep::Sweep.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../shell/LinkFixture.h"
#include "kit/RecordSheet.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

namespace linktest {

// Selects the leaves of a table with these keys, as the user's clicks do.
void Select(int kind, const std::vector<unsigned>& keys);

// Chooses the first row of a combo box whose text begins with text, as the
// user does (the activated signal included).
void ChooseStarting(QComboBox* box, const char* text);
void Choose(platform::Dialog& d, int combo, const char* text);
// Selects the row of that key alone, as the user's click does; fails the
// test when no row has it.
void SelectKey(platform::ListBox* list, std::uint16_t key);

// The user answers Yes to every question that contains the text, in the
// sweep test that runs (the editors' tables cannot reach their fixture).
void AnswerYes(const char* text);

// The record sheet's page of type Page, made the active one.
template <class Page>
Page* ActivePage(CRecordSheet& sheet) {
  Page* page = nullptr;
  for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<Page*>(sheet.Page(i));
  if (page) sheet.SetActivePage(sheet.PageIndex(page));
  return page;
}

struct EditorCase {
  const char* name;
  std::function<void()> run;     // opens the editor, sets it and presses OK
  std::function<void()> reopen;  // opens it again on the same records (may be empty)
  std::function<void(testsupport::FakePbx&)> seed = {};  // what the PBX holds besides the office
  // A fault the sweep found and that is not mended yet: the case is skipped
  // with this text until it is.
  const char* knownFault = nullptr;
  // A fault or limit the merge sweep found and that is not mended yet: its
  // case is skipped there with this text.
  const char* mergeFault = nullptr;
  // Why no part of what the editor writes is another user's to keep (the
  // user's choice rewrites the items whole): the merge sweep announces
  // nothing for it.
  const char* mergeWhole = nullptr;
};

// The sweeps' tables of editors by their suite's name ("Editors",
// "TableEditors", ...), for the walk that holds every editor of the catalog
// to a case. A test file registers its table once, at start-up.
using EditorTable = const std::vector<EditorCase>& (*)();
bool RegisterEditorTable(const char* suite, EditorTable table);
const std::vector<std::pair<std::string, EditorTable>>& EditorTables();
// The case "Suite/Name" of a registered table; none: no such case.
const EditorCase* FindEditorCase(const std::string& suiteAndName);

// From now on the PBX refuses its n-th write or delete (0: none) and the
// user chooses to stop at the question: the link ends. The wait for the
// missing acknowledge ends at once (the fake puts the link clock forward),
// and short waits bound one the fake did not see refused.
void RefuseNthChangeAndStop(testsupport::FakePbx& fake, testsupport::ScriptedPrompter& prompts, int refused);

// Line by line, the first lines that differ.
std::string FirstDifferences(const std::string& image, const std::string& stored);

class RefusedWriteSweep : public LinkFixture {
  friend void AnswerYes(const char* text);

 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the editor without a refusal, then once for each of its writes and
  // deletes refused in turn, checking the oracle after each.
  void Sweep(const EditorCase& editor);
  // The merge sweep over the same editors: the editor run once to learn
  // its writes and deletes (its waits), what the PBX held before, and the
  // moments it stands open (each window shown; a property sheet shows every
  // page first, so each page has read its values). Then, once for each such
  // moment and each wait, the PBX announces at that moment, for every item
  // the save writes later, a new value of a part the user left as it was (a
  // field, bit, choice, row or mode: ItemFormats.h). The save keeps the
  // announced parts beside the user's changes, and the image agrees with the
  // data memory. Every item of several fields the editor writes must be
  // known to ItemFormats, and a case with nothing to announce shows why,
  // each of its changes bearing it out: a value of one field, an item whose
  // every part the user changed, an item of parts not stored before, an
  // item of a record it creates, or a delete.
  void MergeSweep(const EditorCase& editor);

 private:
  // The program and the fake as at the start of the test.
  void Restart();
  // Connects, runs the editor with the n-th change refused (0: none) and
  // returns how many writes and deletes reached the PBX.
  int RunRefusing(const EditorCase& editor, int refused);
  void ExpectImageAgreesWithDataMemory(const EditorCase& editor);
};

// The test name of a table's case, for INSTANTIATE_TEST_SUITE_P.
#define TELVANE_SWEEP_CASE_NAMES(table)                                   \
  [](const ::testing::TestParamInfo<std::size_t>& info) { return std::string(table()[info.param].name); }

}  // namespace linktest
