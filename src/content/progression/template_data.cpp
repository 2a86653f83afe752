#include "content/progression/template_data.h"

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TemplateData) {
    TSR_FIELD(data).Key("BaseValues");
}

float TemplateData::GetData(int index) const {
    return IsValidIndex(data, index) ? data[index] : 0;
}

float TemplateData::GetDataOrLast(int index) const {
    return index >= GetSize() ? GetLastValue() : GetData(index);
}

}  // namespace tsr
