#pragma once
// The usual benchmark table, then one line per ratio the benchmark exists for and one per figure it
// measures that has a goal. Every ratio line starts with "ratio " and every figure line with
// "figure ", so that scripts/bench can gather them from all the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VyrTest {
// The edges of the libraries the benchmark links, bound as the program binds them (a generated
// source of each benchmark defines it).
void BindLinkedEdges();
}  // namespace VyrTest

namespace VyrBench {

// What each benchmark of the run measured, by its function name.
class Results {
 public:
  // Real time per iteration in seconds, 0 when the benchmark did not run.
  double Seconds(const std::string& name) const {
    auto it = runs_.find(name);
    return it == runs_.end() ? 0.0 : it->second.seconds;
  }
  // CPU time per iteration in seconds, 0 when the benchmark did not run.
  double CpuSeconds(const std::string& name) const {
    auto it = runs_.find(name);
    return it == runs_.end() ? 0.0 : it->second.cpuSeconds;
  }
  // A user counter as reported (rates already divided by time), 0 when missing.
  double Counter(const std::string& name, const std::string& counter) const {
    auto it = runs_.find(name);
    if (it == runs_.end()) return 0.0;
    auto c = it->second.counters.find(counter);
    return c == it->second.counters.end() ? 0.0 : c->second;
  }
  void Add(const std::string& name, double seconds, double cpuSeconds, std::map<std::string, double> counters) {
    runs_[name] = Run{seconds, cpuSeconds, std::move(counters)};
  }

 private:
  struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Run> runs_;
};

// "ratio <name> = <value>  (<meaning>)"; nothing when either side of the ratio is missing.
inline void PrintRatio(const char* name, double numerator, double denominator, const char* meaning) {
  if (numerator > 0 && denominator > 0)
    std::printf("ratio %s = %.3f  (%s)\n", name, numerator / denominator, meaning);
  else
    std::printf("ratio %s = n/a  (%s: not measured in this run)\n", name, meaning);
}

// A figure the game has a goal for, shown beside that goal and never judged:
// "figure <name> = <value> <unit>  (goal: at most|at least <goal> <unit>; <meaning>)"; "n/a" when the
// run did not measure it.
enum class Goal { AT_MOST, AT_LEAST };
inline void PrintFigure(const char* name, double value, const char* unit, Goal direction, double goal,
                        const char* meaning) {
  const char* bound = direction == Goal::AT_MOST ? "at most" : "at least";
  if (value > 0)
    std::printf("figure %s = %.3g %s  (goal: %s %g %s; %s)\n", name, value, unit, bound, goal, unit, meaning);
  else
    std::printf("figure %s = n/a  (goal: %s %g %s; %s: not measured in this run)\n", name, bound, goal, unit, meaning);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::function<void(const Results&)> print) : print_(std::move(print)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed_ = true;
        continue;
      }
      // With repetitions the median stands for the benchmark: other work on the machine slows
      // some repetitions down, and the median is the figure least moved by them.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::map<std::string, double> counters;
      for (const auto& [key, counter] : run.counters) counters[key] = counter.value;
      // An aggregate keeps the statistic of the repetitions' times and their iteration count.
      double iterations = double(run.iterations > 0 ? run.iterations : 1);
      results_.Add(run.run_name.function_name, run.real_accumulated_time / iterations,
                   run.cpu_accumulated_time / iterations, std::move(counters));
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::fflush(stdout);
    print_(results_);
    std::fflush(stdout);
  }
  // True when a benchmark stopped with an error.
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
  std::function<void(const Results&)> print_;
  Results results_;
};

// Runs the benchmarks chosen on the command line and prints the ratios; `done` runs last, before
// the library shuts down (for tearing down a device the benchmarks shared). Fails (1) when a
// benchmark stopped with an error, so that a benchmark that cannot do its work fails its run.
inline int RunWithRatios(int argc, char** argv, std::function<void(const Results&)> print,
                         std::function<void()> done = nullptr) {
  VyrTest::BindLinkedEdges();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(print));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (done) done();
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}

}  // namespace VyrBench
