// The refresh and sort of the largest tables through the program as it is
// wired (see WiredProgram.h), timed at the tree's entry points:
//
//   BM_List_*  the table is the one the list shows (made so with the user's
//              commands): CTree::RefreshTable as after a change (0x8003),
//              CTree::SortShownTable as a click on a heading (0x8005);
//   BM_Tree_*  the equipment view is shown, no table is in the list:
//              CTree::RefreshTable of the kind (its leaves), and
//              CTree::RebuildAll as the Equipment command and the end of a
//              read ask for (0x8004).
//
// Each timed step is the call and then the event processing it leaves
// behind (the views' delayed layout and the painting of the shown window), as
// the program's event loop does before the user sees the result; the
// counters call_ms and draw_ms split the time between the two.
//
// Sizes: the public directory with the 10,000 entries the table offers to
// create and the 65,536 its items can carry; 4096 trunk lines; 256 trunk
// numbers of a company with 16 working modes; 1024 extensions. Each reports
// the time of one refresh and the records handled per second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <span>

#include "WiredProgram.h"
#include "kit/ViewModeMenus.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "support/ConfigGenerator.h"

namespace {

using testsupport::ItemSink;

void LoadPublicDirectory(WiredProgram& program, int entries) {
  program.Load([entries](const ItemSink& sink) {
    testsupport::GenerateCompanyTables(sink);
    testsupport::GeneratePublicDirectory(entries, sink);
  });
  program.Rebuild();
}

void LoadExtensions(WiredProgram& program) {
  program.Load([](const ItemSink& sink) {
    testsupport::GenerateCompanyTables(sink);
    testsupport::GenerateExtensionTables(sink);
  });
  program.Rebuild();
}

// The trunk tables name extensions and DDI tables in their per-mode fields:
// those are loaded too.
void LoadTrunks(WiredProgram& program) {
  program.Load([](const ItemSink& sink) {
    testsupport::GenerateCompanyTables(sink);
    testsupport::GenerateExtensionTables(sink);
    testsupport::GenerateTrunkTables(sink);
  });
  program.Rebuild();
}

std::int64_t RecordCount(int kind) {
  const CConfigImage& image = TheConfigImage();
  switch (kind) {
    case TK_PUBLIC_DIRECTORY: return static_cast<std::int64_t>(image.publicDir.Count());
    case TK_TRUNK_LINES: return static_cast<std::int64_t>(image.trunkLines.Count());
    case TK_TRUNK_NUMBERS: return static_cast<std::int64_t>(image.trunkNumbers.Count());
    default: return static_cast<std::int64_t>(image.extensions.Count());
  }
}

// Records per second, and what the panes held at the end.
void Report(benchmark::State& state, WiredProgram& program, int kind, bool listShown) {
  program.Deliver();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * RecordCount(kind));
  state.counters["records"] = static_cast<double>(RecordCount(kind));
  state.counters["leaves"] = program.Leaves(kind);
  if (listShown) {
    state.counters["rows"] = program.ListRows();
    state.counters["columns"] = program.ListColumns();
    state.SetLabel(program.Title());
  }
}

// ---- Bodies shared by the tables ----

using Clock = std::chrono::steady_clock;

// The call and the drawing it leaves, timed apart.
struct StepTimes {
  double call = 0;
  double draw = 0;
  template <typename Call>
  void Run(Call&& step) {
    const Clock::time_point t0 = Clock::now();
    step();
    const Clock::time_point t1 = Clock::now();
    Draw();
    const Clock::time_point t2 = Clock::now();
    call += std::chrono::duration<double, std::milli>(t1 - t0).count();
    draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  static void Draw() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  void Report(benchmark::State& state) const {
    state.counters["call_ms"] = benchmark::Counter(call, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(draw, benchmark::Counter::kAvgIterations);
  }
};

// The tree's refresh of the table the list shows, after a change.
void RefreshShown(benchmark::State& state, WiredProgram& program, int kind) {
  StepTimes times;
  for (auto _ : state) times.Run([&] { program.Tree().RefreshTable(kind, false); });
  times.Report(state);
  Report(state, program, kind, true);
}

// A click on the heading of `column` while the list is sorted by another
// column (set up outside the timing), so that every sort has work to do.
void SortShown(benchmark::State& state, WiredProgram& program, int kind, int column) {
  if (column >= program.ListColumns()) {
    state.SkipWithError("the list has no such column");
    return;
  }
  const int other = column == 1 ? 2 : 1;
  StepTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    program.Tree().SortShownTable(other);
    StepTimes::Draw();
    state.ResumeTiming();
    times.Run([&] { program.Tree().SortShownTable(column); });
  }
  times.Report(state);
  Report(state, program, kind, true);
}

// The tree's refresh of the kind while the equipment view is shown.
void RefreshLeaves(benchmark::State& state, WiredProgram& program, int kind) {
  if (!program.ShowEquipment()) {
    state.SkipWithError("the Equipment command did not show the equipment view");
    return;
  }
  StepTimes times;
  for (auto _ : state) times.Run([&] { program.Tree().RefreshTable(kind, false); });
  times.Report(state);
  Report(state, program, kind, false);
}

// The whole tree and every list rebuilt while the equipment view is shown.
void RebuildAll(benchmark::State& state, WiredProgram& program, int kind) {
  if (!program.ShowEquipment()) {
    state.SkipWithError("the Equipment command did not show the equipment view");
    return;
  }
  StepTimes times;
  for (auto _ : state) times.Run([&] { program.Tree().RebuildAll(false); });
  times.Report(state);
  Report(state, program, kind, false);
}

bool Show(benchmark::State& state, WiredProgram& program, int kind) {
  if (program.ShowTable(kind)) return true;
  state.SkipWithError("the Tables command did not show the table");
  return false;
}

// The view at `position` of the kind's view-mode menu.
bool Choose(benchmark::State& state, WiredProgram& program, int kind, std::int64_t position) {
  const std::span<const unsigned> views = ViewModeItems(kind);
  if (position < 0 || static_cast<std::size_t>(position) >= views.size()) {
    state.SkipWithError("no such view");
    return false;
  }
  if (program.ChooseView(kind, views[static_cast<std::size_t>(position)])) return true;
  state.SkipWithError("the view command did not show the table");
  return false;
}

// ---- Public directory: 10,000 and 65,536 entries ----

void BM_List_PublicDirectory_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadPublicDirectory(program, static_cast<int>(state.range(0)));
  if (Show(state, program, TK_PUBLIC_DIRECTORY)) RefreshShown(state, program, TK_PUBLIC_DIRECTORY);
}
BENCHMARK(BM_List_PublicDirectory_Refresh)->ArgName("entries")->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

// Columns 1 short number, 2 name, 3 number, 4 route selection, 5 area.
void BM_List_PublicDirectory_SortByColumn(benchmark::State& state) {
  WiredProgram program;
  LoadPublicDirectory(program, static_cast<int>(state.range(0)));
  if (Show(state, program, TK_PUBLIC_DIRECTORY))
    SortShown(state, program, TK_PUBLIC_DIRECTORY, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_List_PublicDirectory_SortByColumn)
    ->ArgNames({"entries", "column"})
    ->ArgsProduct({{10000, 65536}, benchmark::CreateDenseRange(1, 5, 1)})
    ->Unit(benchmark::kMillisecond);

void BM_Tree_PublicDirectory_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadPublicDirectory(program, static_cast<int>(state.range(0)));
  RefreshLeaves(state, program, TK_PUBLIC_DIRECTORY);
}
BENCHMARK(BM_Tree_PublicDirectory_Refresh)->ArgName("entries")->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_Tree_PublicDirectory_RebuildAll(benchmark::State& state) {
  WiredProgram program;
  LoadPublicDirectory(program, static_cast<int>(state.range(0)));
  RebuildAll(state, program, TK_PUBLIC_DIRECTORY);
}
BENCHMARK(BM_Tree_PublicDirectory_RebuildAll)->ArgName("entries")->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

// ---- Trunk lines: 4096 ----

void BM_List_TrunkLines_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  if (Show(state, program, TK_TRUNK_LINES)) RefreshShown(state, program, TK_TRUNK_LINES);
}
BENCHMARK(BM_List_TrunkLines_Refresh)->Unit(benchmark::kMillisecond);

// Columns 1 node, 2 id, 3 card and port.
void BM_List_TrunkLines_SortByColumn(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  if (Show(state, program, TK_TRUNK_LINES)) SortShown(state, program, TK_TRUNK_LINES, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_List_TrunkLines_SortByColumn)->ArgName("column")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_Tree_TrunkLines_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  RefreshLeaves(state, program, TK_TRUNK_LINES);
}
BENCHMARK(BM_Tree_TrunkLines_Refresh)->Unit(benchmark::kMillisecond);

// ---- Trunk numbers: 256 in one company of 16 working modes ----

// Each view of the view-mode menu, in menu order.
void BM_List_TrunkNumbers_RefreshView(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  if (Choose(state, program, TK_TRUNK_NUMBERS, state.range(0))) RefreshShown(state, program, TK_TRUNK_NUMBERS);
}
BENCHMARK(BM_List_TrunkNumbers_RefreshView)->ArgName("view")->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_Tree_TrunkNumbers_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  RefreshLeaves(state, program, TK_TRUNK_NUMBERS);
}
BENCHMARK(BM_Tree_TrunkNumbers_Refresh)->Unit(benchmark::kMillisecond);

// Extensions, trunk lines and trunk numbers together, every other table at
// its size of a new configuration.
void BM_Tree_Trunks_RebuildAll(benchmark::State& state) {
  WiredProgram program;
  LoadTrunks(program);
  RebuildAll(state, program, TK_TRUNK_LINES);
}
BENCHMARK(BM_Tree_Trunks_RebuildAll)->Unit(benchmark::kMillisecond);

// ---- Extensions: 1024 ----

// Each of the twelve views of the view-mode menu, in menu order.
void BM_List_Extensions_RefreshView(benchmark::State& state) {
  WiredProgram program;
  LoadExtensions(program);
  if (Choose(state, program, TK_EXTENSIONS, state.range(0))) RefreshShown(state, program, TK_EXTENSIONS);
}
BENCHMARK(BM_List_Extensions_RefreshView)->ArgName("view")->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_Tree_Extensions_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadExtensions(program);
  RefreshLeaves(state, program, TK_EXTENSIONS);
}
BENCHMARK(BM_Tree_Extensions_Refresh)->Unit(benchmark::kMillisecond);

void BM_Tree_Extensions_RebuildAll(benchmark::State& state) {
  WiredProgram program;
  LoadExtensions(program);
  RebuildAll(state, program, TK_EXTENSIONS);
}
BENCHMARK(BM_Tree_Extensions_RebuildAll)->Unit(benchmark::kMillisecond);

}  // namespace
