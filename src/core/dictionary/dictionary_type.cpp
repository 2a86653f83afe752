#include "core/dictionary/dictionary_type.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"

namespace tsr {

void DictionaryType::OnReadFailed() const {
    const auto name = [](const ValueType& type) { return type.Is<std::string>() ? "String" : ReadableName(type.Id()); };
    Log::Error("{}->{}", name(Key()), name(Value()));
    Log::CurrentException("reading a dictionary");
}

}  // namespace tsr
