#include "core/dictionary/dictionary_type.h"

#include <exception>

#include "engine/base/checked.h"
#include "engine/base/log.h"

namespace tsr {

void DictionaryType::OnReadFailed() const {
    const auto name = [](const ValueType& type) { return type.Is<std::string>() ? "String" : ReadableName(type.Id()); };
    Log::Error("{}->{}", name(Key()), name(Value()));
    // The error goes on to whoever reads the file, which decides what becomes of it (an unreadable save is kept aside
    // and the start goes on), so it is only told here, not reported as a fault caught.
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Exception in reading a dictionary: {}", error.what());
    }
}

}  // namespace tsr
