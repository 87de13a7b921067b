// Runs every benchmark inside one offscreen QApplication, so benchmarks of the
// user interface and of posted messages have an event loop to work with.
//
// Each benchmark starts from the state a fresh process has, as each test of
// the test program does (tests/support/ProcessReset.h): what one benchmark
// leaves behind (hooks, windows, posted messages, the configuration) never
// weighs on the next, so a whole run measures each as it runs alone. The
// program exits with 1 when a benchmark stopped with an error, so that a
// check that runs them all fails.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/ProcessReset.h"

namespace {

// The reporter the command line asks for, with the process put back to its
// start before the first benchmark and after each one, and the benchmarks
// that stopped with an error noted.
class FreshStateReporter : public benchmark::BenchmarkReporter {
 public:
  explicit FreshStateReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override {
    testsupport::ResetToStart();
    return shown_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
    shown_->ReportRuns(runs);
    testsupport::ResetToStart();
  }
  void Finalize() override { shown_->Finalize(); }

  const std::vector<std::string>& Failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FreshStateReporter reporter(::benchmark::CreateDefaultDisplayReporter());
  ::benchmark::RunSpecifiedBenchmarks(&reporter);
  ::benchmark::Shutdown();
  for (const std::string& failed : reporter.Failed()) std::fprintf(stderr, "benchmark failed: %s\n", failed.c_str());
  return reporter.Failed().empty() ? 0 : 1;
}
