/*
 * Times stretches of code in milliseconds and turns stored marker times into reports. A
 * SpeedTestScope notes the clock when built and, if asked to, logs the difference when destroyed.
 * The marker reports share the table behind Markers and go through Summarise: GetCsv sets the
 * categories side by side, and LogAllToConsole logs one message for each.
 */
#include "app/commands/game_profiler.h"

#include <algorithm>
#include <numeric>

#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/scene/clock.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"

namespace tsr::GameProfiler {
namespace {

struct MarkerSummary {
    std::string name;
    int count;
    double mean;
    double max;
};

std::vector<MarkerSummary> Summarise(const std::string& category) {
    std::vector<MarkerSummary> summaries;
    for (const auto& [name, samples] : PerformanceMarkerScope::Markers().At(category)) {
        // Skipping a marker without samples avoids a division by zero and the maximum of an empty
        // range. Samples 2, 4 and 9 give count 3, mean 5 and maximum 9.
        if (!samples.empty()) {
            summaries.push_back({name, Count(samples), std::reduce(samples.begin(), samples.end()) / Count(samples),
                                 std::ranges::max(samples)});
        }
    }
    return summaries;
}

double NowMs() {
    return Clock::PreciseRealTime() * 1000;
}

}  // namespace

SpeedTestScope::SpeedTestScope(std::string name, bool log) : startTime(NowMs()), name(std::move(name)), log(log) {}

SpeedTestScope::~SpeedTestScope() {
    if (log) {
        // The qualifier is needed because plain `Log` means the member function inside this class.
        engine::Log::Info("{}", Log());
    }
}

double SpeedTestScope::ElapsedMs() const {
    return NowMs() - startTime;
}

std::string SpeedTestScope::Log() const {
    return Format("{0}: {1:0.000}ms", name, ElapsedMs());
}

// Returns the one table itself, not a copy, so changes made through the reference show in later
// reports.
OrderedMap<std::string, OrderedMap<std::string, std::vector<double>>>& PerformanceMarkerScope::Markers() {
    static OrderedMap<std::string, OrderedMap<std::string, std::vector<double>>> markers;
    return markers;
}

std::string PerformanceMarkerScope::GetCsv() {
    std::vector<std::string> categories = Markers().Keys();
    // The order of this list fixes the column of each category for the whole table.
    StableSortWith(categories, Collate);

    // Each of these is one category's five cells of a row.
    const std::vector<std::string> blankRow(categories.size(), ",,,,");
    std::vector<std::vector<std::string>> rows;
    for (size_t column = 0; column < categories.size(); ++column) {
        std::vector<MarkerSummary> markers = Summarise(categories[column]);
        StableSortByDescending(markers, &MarkerSummary::max);
        // Two heading rows come before the markers. The table only grows, and new rows start blank
        // in every column: with 3 markers in one category and 1 in the next, there are 5 rows, and
        // the second category stays blank in the last two.
        rows.resize(std::max(rows.size(), markers.size() + 2), blankRow);
        // Inserted before the four commas, the category's name fills the first cell and the other
        // four stay empty. The rows below are replaced whole, so their text must bring its own
        // four commas.
        rows[0][column].insert(0, categories[column]);
        rows[1][column] = "Name,#,Avg Time,Max Time,";
        for (size_t row = 2; const MarkerSummary& marker : markers) {
            rows[row++][column] =
                Format("{0},{1},{2:0.0}ms,{3:0.0}ms,", marker.name, marker.count, marker.mean, marker.max);
        }
    }

    std::vector<std::string> lines;
    for (const std::vector<std::string>& row : rows) {
        // This comma closes the empty fifth cell, which leaves a gap between neighbouring
        // categories.
        lines.push_back(Join(row, ","));
    }
    return Join(lines, "\n");
}

void PerformanceMarkerScope::LogAllToConsole() {
    for (const std::string& category : Markers().Keys()) {
        std::string report = "[" + category + "]\n";
        for (const MarkerSummary& marker : Summarise(category)) {
            report += Format("-{0} (Count:{1}, Avg:{2:0.0}ms)\n", marker.name, marker.count, marker.mean);
        }
        Log::Info("{}", report);
    }
}

}  // namespace tsr::GameProfiler
