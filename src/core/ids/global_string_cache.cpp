#include "core/ids/global_string_cache.h"

#include "engine/base/log.h"

namespace tsr {

GlobalStringCache& GlobalStringCache::Instance() {
    // Never destroyed, so that ids still print from the destructors of other statics.
    static GlobalStringCache& cache = *new GlobalStringCache;
    return cache;
}

HString GlobalStringCache::Add(std::string_view text) {
    if (text.empty()) {
        return Empty;
    }
    const HString id(text);
    const std::string* stored = stringData.Lookup(id.ID);
    if (!stored) {
        stringData.Add(id.ID, std::string(text));
    } else if (*stored != text) {
        Log::Error("String cache hash collision between '{}' and '{}' - both have hash {}", text, *stored, id.ID);
    }
    return id;
}

void GlobalStringCache::Add(std::string_view text, int overrideHash) {
    stringData.Overwrite(overrideHash, std::string(text));
}

void GlobalStringCache::Remove(std::string_view text) {
    if (!text.empty()) {
        Remove(HString(text));
    }
}

void GlobalStringCache::Remove(HString id) {
    stringData.Remove(id.ID);
}

const std::string& GlobalStringCache::Get(int id) const {
    static const std::string kNoText;
    return id == 0 ? kNoText : stringData[id];
}

void GlobalStringCache::Seed() {
    // Content names the tier label in printf style; code formats it in composite style.
    Add("_Tier_{0:D2}", HString("_Tier_%2d").ID);
    for (const char* text :
         {"UI_MainMenu_Locked", "UI_CombinedStore_GetCover", "UI_MainMenu_LockedUntil", "DefaultList"}) {
        Add(text);
    }
}

}  // namespace tsr
