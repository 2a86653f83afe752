#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/json/serializer.h"

namespace tsr {

template <class T>
T ReadWith(const Converter& converter, std::string_view text, const ReadOptions& options = {}) {
    return FromJsonText<T>(text, options, converter);
}

template <class T>
std::string WriteWith(const Converter& converter, const T& value) {
    return ToJsonText(value, {}, converter);
}

// What the text is written as after being read.
template <class T>
std::string Rewritten(const Converter& converter, std::string_view text) {
    return WriteWith(converter, ReadWith<T>(converter, text));
}

// The message with which the text is refused.
template <class T>
std::string Refusal(const Converter& converter, std::string_view text) {
    try {
        ReadWith<T>(converter, text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "accepted";
}

}  // namespace tsr
