/*
 * Reads a list of floats by index or by level, and converts it to and from text. The lookups are
 * layered: the level lookup calls GetDataOrLast, which handles the far end and leaves the rest to
 * GetData and its range check.
 */
#include "content/progression/template_data.h"

#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_TYPE(TemplateData) {
    TSR_FIELD(data).Key("BaseValues");
}

float TemplateData::GetData(int index) const {
    return IsValidIndex(data, index) ? data[index] : 0;
}

float TemplateData::GetDataOrLast(int index) const {
    // An empty list has size 0, so index 0 already takes the first branch and gets 0 from
    // GetLastValue.
    return index >= GetSize() ? GetLastValue() : GetData(index);
}

std::vector<int> TemplateData::GetDataAsInt() const {
    std::vector<int> values;
    for (const float value : data) {
        values.push_back(TruncateToInt(value));
    }
    return values;
}

bool TemplateData::GetValueAsFloatAtLevel(int level, float& value, float downLevelScale) const {
    if (level < 1 || data.empty()) {
        return false;
    }
    // With values 10, 20, 30 and a scale of 0.5, level 2 gives 10 and level 9 gives 15.
    value = GetDataOrLast(level - 1) * (data.size() > 1 ? downLevelScale : 1);
    return true;
}

std::string TemplateData::GetDataAsString(bool trim) const {
    constexpr size_t kTrimLength = 50;
    std::string text;
    for (int index = 0; index < Count(data); ++index) {
        text += ToText(data[index]);
        text += index + 1 < Count(data) ? ", " : "";
        // Checked after a whole value is added, so no number is cut in half and the text can run
        // past the limit.
        if (trim && text.size() > kTrimLength) {
            return text + "...";
        }
    }
    return text;
}

void TemplateData::SetData(std::string_view text) {
    // Filled apart from data and moved in last, so a bad piece throws before the old values are
    // touched.
    std::vector<float> values;
    for (const std::string& piece : Split(text, ',')) {
        const std::optional<float> value = ParseFloat(piece);
        if (!value) {
            ThrowMisuse(fmt::format("\"{}\" is not a number", piece));
        }
        values.push_back(*value);
    }
    data = std::move(values);
}

}  // namespace tsr
