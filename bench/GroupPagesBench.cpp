// The pages of the group sheet at the largest sizes, over 1024 extensions
// and 256 groups: the member page of a group of 100 members opened, its 100
// members moved to the available list and back, and saved; the diversions
// and options pages opened on all 256 groups, which differ in their
// diversions, queuing options, timeouts and limits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/GrpOpt.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ListBox.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "ui_helpers/ui/KeyedRows.h"

namespace {

// Items are fed as a read applies them.
constexpr auto FeedGroupItem = testsupport::LoadItemText;

// Lower-case hex without prefix or leading zeros, so 0 gives "0" and 0x8004 gives "8004". Sixteen
// bytes hold the longest 32-bit value with its NUL.
std::string HexKey(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

constexpr int kGroupCount = 256;
constexpr int kBigGroupMembers = 100;

// Fills the global stores and empties them again when it goes out of scope. Each benchmark
// declares it before its page, so the page is destroyed first, while the records still exist.
struct GroupsImage {
  GroupsImage() {
    theApp().ProfileLevel = 3;
    theApp().PbxGeneration = 6;
    for (unsigned id = 0; id < 1024; ++id) {
      const auto key = static_cast<std::uint16_t>(0x8000 | id);
      // The low byte runs 0 to 15 and the high byte starts at 1, so no two extensions share a
      // value: id 37 gives 0x0100 + 5 + 0x0200 = "305".
      FeedGroupItem(0x101, key, HexKey(0x0100 + (id % 16) + ((id / 16) << 8)));
      FeedGroupItem(0x102, key, std::to_string(2000 + id));
      FeedGroupItem(0x103, key, "Name " + std::to_string(id));
      if (id % 4 == 0) FeedGroupItem(0x116, key, "900");
    }
    for (int g = 0; g < kGroupCount; ++g) {
      const auto code = static_cast<std::uint16_t>(0x2000 | g);
      codes.push_back(code);
      FeedGroupItem(0x2401, code, std::to_string(7000 + g));
      // Only group 0, the first code, gets the long list; the benchmarks of the member page rely
      // on this by taking codes.front().
      const int members = g == 0 ? kBigGroupMembers : 4;
      std::string list;
      for (int m = 0; m < members; ++m) {
        if (m) list += '\0';
        // Steps of 7 never meet the same extension twice within a group, as 7 and 1024 have no
        // common factor. Group 1 gets 8004, 800b, 8012 and 8019. Different groups may share
        // members: 28 is in group 0 (m = 4) and in group 7 (m = 0).
        list += HexKey(0x8000 | ((g * 4 + m * 7) % 1024));
      }
      FeedGroupItem(0x2404, code, list);
      FeedGroupItem(0x2405, code, HexKey(static_cast<unsigned>(g % 16)));
      // The divisors 2, 3, 5 and 7 have no common factor, so the presence pattern of these four
      // items repeats only after 210 groups and every combination occurs among the 256.
      if (g % 2) FeedGroupItem(0x24B2, code, HexKey(0x8000 | static_cast<unsigned>(g)));
      if (g % 3 == 0) FeedGroupItem(0x24B6, code, std::string("0612345") + '\0' + "0698765");
      if (g % 5 == 0) FeedGroupItem(0x24BB, code, HexKey(30 + static_cast<unsigned>(g)));
      if (g % 7 == 0) FeedGroupItem(0x2408, code, HexKey(static_cast<unsigned>(g % 200)));
    }
  }
  ~GroupsImage() {
    DataMem().Clear();
    TheConfigImage().Clear();
    theApp().ResetState();
  }
  // In group order, so codes[g] is 0x2000 | g.
  std::vector<std::uint16_t> codes;
};

// The pages' own opening, as the sheet runs it when the page is first shown.
struct MembersPage : CGrpListE {
  using CGrpListE::CGrpListE;
  // Calls the page's own handler directly, so it can be run repeatedly on one object without a
  // sheet.
  void Open() { OnInitDialog(); }
  bool Save() { return OnApply(); }
  void SelectAll(int list) {
    auto* box = ControlAs<platform::ListBox>(list);
    for (int row = 0; row < box->GetCount(); ++row) box->SetSel(row, true);
  }
  // The body needs the leading :: because this member hides the free function of the same name.
  void SelectKeys(int list, const std::vector<std::int64_t>& keys) {
    ::SelectKeys(*ControlAs<platform::ListBox>(list), keys);
  }
};
struct DiversionsPage : CGrpDiv {
  using CGrpDiv::CGrpDiv;
  void Open() { OnInitDialog(); }
};
struct OptionsPage : CGrpOpt {
  using CGrpOpt::CGrpOpt;
  void Open() { OnInitDialog(); }
};

void BM_GroupMembersPageOpen(benchmark::State& state) {
  GroupsImage image;
  MembersPage page(image.codes.front(), CGrpListE::kSheetMode);
  for (auto _ : state) page.Open();
  // Counted per extension, not per member.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_GroupMembersPageOpen)->Unit(benchmark::kMillisecond);

// The 100 members moved left to the available list, then the same 100 moved
// right again: two moves per iteration.
void BM_GroupMembersMoveLeftAndRight(benchmark::State& state) {
  GroupsImage image;
  MembersPage page(image.codes.front(), CGrpListE::kSheetMode);
  page.Open();
  // Taken once before the loop: the available list also holds extensions outside the group, so the
  // way back must select by key and not take every row.
  const std::vector<std::int64_t> members =
      RowKeys(*page.ControlAs<platform::ListBox>(CGrpListE::kAssignedList));
  for (auto _ : state) {
    page.SelectAll(CGrpListE::kAssignedList);
    page.PressButton(CGrpListE::kLeftButton);
    page.SelectKeys(CGrpListE::kAvailableList, members);
    page.PressButton(CGrpListE::kRightButton);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kBigGroupMembers);
  // Every iteration should end as it began, so a count other than 100 shows that members were lost
  // or added.
  state.counters["assigned"] = page.ControlAs<platform::ListBox>(CGrpListE::kAssignedList)->GetCount();
}
BENCHMARK(BM_GroupMembersMoveLeftAndRight)->Unit(benchmark::kMillisecond);

void BM_GroupMembersSave(benchmark::State& state) {
  GroupsImage image;
  MembersPage page(image.codes.front(), CGrpListE::kSheetMode);
  page.Open();
  for (auto _ : state) {
    // Set again before each save, so that no iteration depends on the state the previous one left.
    page.SetModified(true);
    benchmark::DoNotOptimize(page.Save());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBigGroupMembers);
}
BENCHMARK(BM_GroupMembersSave)->Unit(benchmark::kMillisecond);

void BM_GroupDiversionsPageOpen(benchmark::State& state) {
  GroupsImage image;
  // One page over all 256 codes, so each opening counts as 256 groups.
  DiversionsPage page(image.codes);
  for (auto _ : state) page.Open();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroupCount);
}
BENCHMARK(BM_GroupDiversionsPageOpen)->Unit(benchmark::kMillisecond);

void BM_GroupOptionsPageOpen(benchmark::State& state) {
  GroupsImage image;
  OptionsPage page(image.codes);
  for (auto _ : state) page.Open();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroupCount);
}
BENCHMARK(BM_GroupOptionsPageOpen)->Unit(benchmark::kMillisecond);

}  // namespace
