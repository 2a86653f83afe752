#pragma once

#include <vector>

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
    void CopyFrom(const TemplateData& other) { *this = other; }

    std::vector<float> data;
};

}  // namespace tsr
