/*
 * Composes the error message anew whenever a part of its place becomes known. `InsideKey` and
 * `InsideItem` put their step in front of the path, so they must be called from the innermost
 * outward, and before `InsideFile` names the file.
 */
#include "engine/json/json_error.h"

#include <fmt/format.h>

namespace tsr::engine {

JsonError::JsonError(std::string reason, int line, int column) : reason(std::move(reason)), line(line), column(column) {
    Compose();
}

void JsonError::InsideKey(std::string_view key, int keyLine) {
    Prepend(std::string(key), keyLine);
}

void JsonError::InsideItem(std::size_t index, int itemLine) {
    Prepend(fmt::format("[{}]", index), itemLine);
}

void JsonError::InsideFile(std::string_view name) {
    if (file.empty()) {
        file = name;
        Compose();
    }
}

void JsonError::Prepend(std::string step, int stepLine) {
    if (!file.empty()) {
        return;
    }
    // "Cost" inside item 2 becomes "[2].Cost", and inside "abilities" then "abilities[2].Cost",
    // with no dot before a bracket.
    if (!path.empty() && path.front() != '[') {
        step += '.';
    }
    path.insert(0, step);
    // The innermost known line wins, being the most exact.
    if (line == 0) {
        line = stepLine;
    }
    Compose();
}

void JsonError::Compose() {
    message = file;
    if (line > 0) {
        message += file.empty() ? fmt::format("line {}", line) : fmt::format(":{}", line);
        if (column > 0) {
            message += fmt::format(":{}", column);
        }
    }
    for (const std::string* piece : {&path, &reason}) {
        if (!piece->empty()) {
            message += message.empty() ? "" : ": ";
            message += *piece;
        }
    }
}

// The base is initialised first, so the message is formatted before both strings are moved from.
TypeNotFoundException::TypeNotFoundException(std::string expectedType, std::string alias, int line)
    : JsonError(fmt::format("Type not found. Expected '{}', Serialized '{}'", expectedType, alias), line),
      expectedType(std::move(expectedType)),
      alias(std::move(alias)) {}

}  // namespace tsr::engine
