#pragma once

#include <string>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// The audio event of each sound, by window and sound name.
struct AudioSettingsData {
    SerializableDictionary<std::string, SerializableDictionary<std::string, std::string>> soundEvents;
};

}  // namespace tsr
