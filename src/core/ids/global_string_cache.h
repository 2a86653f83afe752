#pragma once

#include <string>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// The text behind every HString. Reading content and saves fills it. Main thread only.
class GlobalStringCache {
public:
    // The cache that every HString reads; the global settings point at it.
    static GlobalStringCache& Instance();

    // On a collision the first text stays, and the new one is logged and reads back as it.
    HString Add(std::string_view text);
    // Stores the text under an id of the caller's choice, replacing what is there.
    void Add(std::string_view text, int overrideHash);
    void Remove(std::string_view text);
    void Remove(HString id);

    // Empty for id 0 and for an id without text.
    const std::string& Get(int id) const;
    const std::string& Get(HString id) const { return Get(id.ID); }

    // Adds the texts that code names only by id.
    void Seed();

    static constexpr HString Empty{};

    SerializableDictionary<int, std::string> stringData;
    int totalSavedMemory = 0;
};

}  // namespace tsr
