#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/files/folders.h"

namespace tsr::fuzz {

// Once, before the first input: a player folder of the program's own, and a quiet log (`TSR_FUZZ_LOG=1` prints it).
void SetUp();

// The player folder of this run, emptied by nobody: each program writes the same few names into it.
const engine::Path& PlayerFolder();

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits an input into a choice (its first byte) and the rest, so that one program can try several readers.
struct Choice {
    Choice(const uint8_t* data, size_t size)
        : which(size ? data[0] : 0), rest(size ? AsText(data + 1, size - 1) : "") {}

    uint8_t which;
    std::string_view rest;
};

}  // namespace tsr::fuzz
