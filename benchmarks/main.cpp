#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Reports as the command line asks, and counts the benchmarks that failed, so that a failure fails the run.
class FailureCounter : public benchmark::BenchmarkReporter {
public:
    explicit FailureCounter(benchmark::BenchmarkReporter* shown) : shown(shown) {}

    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failures += run.error_occurred ? 1 : 0;
        }
        shown->ReportRuns(runs);
    }
    void Finalize() override { shown->Finalize(); }

    int failures = 0;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FailureCounter reporter(benchmark::CreateDefaultDisplayReporter());
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A filter that matches nothing measured nothing.
    return ran > 0 && reporter.failures == 0 ? 0 : 1;
}
