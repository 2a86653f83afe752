/*
 * Holds the script language: how a line is split into a step and its arguments, the table of named
 * steps, and the waiting and failing that steps use. ScriptStep's constructor fills the table, and
 * the script runner looks steps up in it by name. A bad argument or a wait that runs out throws
 * through Script::Fail, which ends the step.
 */
#include "engine/host/script.h"

#include <fmt/format.h>

#include <map>

#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

struct Registered {
    ScriptStep::Body body;
    ScriptStep::Kind kind;
};

std::map<std::string, Registered, std::less<>>& Steps() {
    // Built on first use, because steps register from static constructors in other files, whose
    // order is not fixed.
    static std::map<std::string, Registered, std::less<>> steps;
    return steps;
}

}  // namespace

ScriptLine::ScriptLine(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) {
        return;
    }
    while (!text.empty()) {
        const bool quoted = text.front() == '"';
        // For the text `"a b" 2`, end is 4: the word is the three characters after the quote, and
        // the rest starts at 5. A quote that is never closed runs to the end of the text, as a
        // last word does.
        const size_t end = std::min(quoted ? text.find('"', 1) : text.find_first_of(kWhiteSpace), text.size());
        (step.empty() ? step : arguments.emplace_back()) = text.substr(quoted, end - quoted);
        text = TrimStart(text.substr(std::min(end + 1, text.size())));
    }
}

const std::string& ScriptLine::Word(int index) const {
    if (!IsValidIndex(arguments, index)) {
        Script::Fail("An argument is missing.");
    }
    return arguments[index];
}

double ScriptLine::Number(int index) const {
    const std::optional<double> number = ParseDouble(Word(index));
    // A NaN would pass the range check of the other overload, where both comparisons are false for
    // it.
    if (!number || !std::isfinite(*number)) {
        Script::Fail(fmt::format("\"{}\" is no number.", Word(index)));
    }
    return *number;
}

double ScriptLine::Number(int index, double least, double most) const {
    const double number = Number(index);
    if (number < least || number > most) {
        Script::Fail(fmt::format("{} is out of range: it must lie between {} and {}.", Word(index), least, most));
    }
    return number;
}

int ScriptLine::Integer(int index) const {
    const std::optional<int> number = ParseInt(Word(index));
    if (!number) {
        Script::Fail(fmt::format("\"{}\" is no whole number.", Word(index)));
    }
    return *number;
}

std::string ScriptLine::Rest(int index) const {
    // Words are joined by one space, so wider gaps and enclosing quotes are not kept.
    std::string rest = Word(index);
    for (int i = index + 1; i < ArgumentCount(); ++i) {
        rest += " " + arguments[i];
    }
    return rest;
}

ScriptStep::ScriptStep(std::string_view name, Body body, Kind kind) {
    if (!Steps().emplace(name, Registered{body, kind}).second) {
        ThrowMisuse(fmt::format("there are two script steps named {}", name));
    }
}

ScriptStep::Body ScriptStep::Find(std::string_view name) {
    const auto found = Steps().find(name);
    return found == Steps().end() ? nullptr : found->second.body;
}

bool ScriptStep::IsSoak(std::string_view name) {
    const auto found = Steps().find(name);
    return found != Steps().end() && found->second.kind == Kind::Soak;
}

std::vector<std::string> ScriptStep::Names() {
    std::vector<std::string> names;
    for (const auto& [name, registered] : Steps()) {
        names.push_back(name);
    }
    return names;
}

void Script::Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

Routine Script::Await(std::function<std::string()> obstacle, float seconds) {
    const double giveUpAt = Clock::PreciseRealTime() + seconds;
    // The obstacle is asked before the clock is read, so even a wait of 0 seconds gets one try.
    for (std::string reason; !(reason = obstacle()).empty();) {
        if (Clock::PreciseRealTime() >= giveUpAt) {
            Fail(fmt::format("{} Gave up after {} s.", reason, seconds));
        }
        co_await NextFrame();
    }
}

}  // namespace tsr::engine
