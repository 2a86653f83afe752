/*
 * Words the messages of Misuse; the index and cast variants pass the caller's location on to
 * ThrowMisuse, where the exception is thrown.
 */
#include "engine/base/checked.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace tsr::engine {

void ThrowMisuse(std::string_view what, std::source_location where) {
    std::string_view file = where.file_name();
    // Without a slash, npos + 1 wraps to 0 and the whole name stays.
    file.remove_prefix(file.rfind('/') + 1);
    throw Misuse(fmt::format("{} ({}:{})", what, file, where.line()));
}

void ThrowBadIndex(int64_t index, size_t size, std::source_location where) {
    ThrowMisuse(fmt::format("index {} is outside a list of {}", index, size), where);
}

void ThrowBadCast(const std::type_info& wanted, std::source_location where) {
    ThrowMisuse(fmt::format("the object is not a {}", ReadableName(wanted)), where);
}

std::string ReadableName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    // Demangling gives null on failure, so the raw name serves instead.
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);
    for (std::string_view prefix : {"tsr::", "engine::", "(anonymous namespace)::"}) {
        // Repeats until none is left, so template arguments are shortened too.
        for (size_t at; (at = name.find(prefix)) != std::string::npos;) {
            name.erase(at, prefix.size());
        }
    }
    return name;
}

}  // namespace tsr::engine
