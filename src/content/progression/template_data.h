#pragma once

#include <vector>

#include <string>
#include <string_view>
#include "engine/base/checked.h"

namespace tsr {

// A number for each level.
struct TemplateData {
    // 0 outside of the list.
    float GetData(int index) const;
    // The last value past the end; 0 before the start.
    float GetDataOrLast(int index) const;
    float GetLastValue() const { return data.empty() ? 0 : data.back(); }
    int GetSize() const { return Count(data); }
    std::vector<float> GetDataAsFloat() const { return data; }
    // Truncated.
    std::vector<int> GetDataAsInt() const;
    // Levels count from 1, and the last value holds for all beyond it. A single value is the same at every level, and
    // is not scaled. False below level 1, and when there are no values.
    bool GetValueAsFloatAtLevel(int level, float& value, float downLevelScale = 1) const;

    // "1, 2.5, 4". Trimmed, it ends in "..." once it has passed 50 characters.
    std::string GetDataAsString(bool trim) const;
    // Throws, with nothing changed, unless every piece between commas is a number.
    void SetData(std::string_view text);
    void CopyFrom(const TemplateData& other) { *this = other; }

    std::vector<float> data;
};

}  // namespace tsr
