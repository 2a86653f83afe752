#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/json/json.h"
#include "engine/render/mesh.h"
#include "engine/templates/template_source.h"
#include "engine/ui/layout/layout_style.h"

// The small values that templates are written in. Each reader fails at the value's own line.
namespace tsr::engine {

class Curve;

inline float ValueOr(const Json& value, float fallback) {
    return value.IsNull() ? fallback : value.AsFloat();
}
inline int ValueOr(const Json& value, int fallback) {
    return value.IsNull() ? fallback : value.AsInt();
}
inline bool ValueOr(const Json& value, bool fallback) {
    return value.IsNull() ? fallback : value.AsBool();
}
inline std::string ValueOr(const Json& value, const char* fallback) {
    return value.IsNull() ? fallback : value.AsText();
}

// One of the words that a key accepts.
template <class T>
struct Choice {
    std::string_view word;
    T value;
};

template <class T, size_t N>
T ReadChoice(const Json& value, const Choice<T> (&choices)[N]) {
    std::string words;
    for (const Choice<T>& choice : choices) {
        if (value.IsText() && value.Text() == choice.word) {
            return choice.value;
        }
        words.append(words.empty() ? "one of " : ", ").append(choice.word);
    }
    value.FailExpecting(words);
}

template <class T, size_t N>
T ReadChoice(const Json& value, const Choice<T> (&choices)[N], T fallback) {
    return value.IsNull() ? fallback : ReadChoice(value, choices);
}

// One number for both, or [x, y].
Vec2 ReadPair(const Json& value, Vec2 fallback = {});
// One number for all, [vertical, horizontal], or [top, right, bottom, left].
Insets ReadInsets(const Json& value);
// A colour, or a gradient from the top down or from left to right.
Paint ReadPaint(const Json& value, bool horizontal = false);
// {color, blur, spread, offset}.
Shadow ReadShadow(const Json& value);
// A method's name, or {method, amount, reversed, startAngle}.
Fill ReadFill(const Json& value);
// "linear", "easeIn", "easeOut", "easeInOut", or a list of [time, value] or [time, value, in, out].
Curve ReadCurve(const Json& value);

// A text as it is written: "@Token" is to be localised, and "@@" stands for a leading "@".
struct AuthoredText {
    std::string text;
    bool isToken = false;
};
AuthoredText ReadText(const Json& value);

}  // namespace tsr::engine
