/*
 * Interns a leaderboard type as an id and looks up its icon, or the icon's name, in the icon data
 * that GlobalCacheManager holds. The public getters turn to the default type when a type has
 * nothing of its own; replacing an image's sprite does not.
 */
#include "app/widgets/event_display_manager.h"

#include "app/settings/global_cache_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/holders/presentation_holders.h"
#include "core/ids/global_string_cache.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

HString IdOf(std::string_view type) {
    return GlobalStringCache::Instance().Add(type);
}

// Has no fallback: callers test the result with IsSet and choose for themselves what a missing
// icon means.
const SpriteReference& OwnIcon(std::string_view type) {
    return EventDisplayManager::leaderboardIconDatas().eventIconLookup[IdOf(type)].Get();
}

}  // namespace

TSR_TYPE(EventDisplayManager, Component) {}

const EventIconsData& EventDisplayManager::leaderboardIconDatas() {
    // The icon data has to be there already, as it is dereferenced without a check.
    return Deref(GlobalCacheManager::Data().eventIconsData);
}

void EventDisplayManager::DynamicReplaceResourceIcon(std::string_view sLeaderboardType, Image* mcIcon) {
    if (!mcIcon) {
        Log::Error("Null movie clip passed in for event {}", sLeaderboardType);
    } else if (const SpriteReference& icon = OwnIcon(sLeaderboardType); icon.IsSet()) {
        AssetReferenceLoader::SetSprite(mcIcon, icon);
        // The stand-in is a plain glyph that its template tints; an event's own icon is drawn in its own colours.
        mcIcon->SetColor(Color::White().WithAlpha(mcIcon->GetColor().a));
    }
}

HString EventDisplayManager::GetEventIconName(std::string_view sLeaderboardType) {
    const auto& names = leaderboardIconDatas().eventIconLookupNames;
    const HString name = names[IdOf(sLeaderboardType)];
    // An empty type takes the default type's name, whatever the table holds for it.
    return sLeaderboardType.empty() || name.IsEmpty() ? names[IdOf(kDefaultLeaderboardType)] : name;
}

const std::string& EventDisplayManager::GetEventIconURL(std::string_view sLeaderboardType) {
    // The icon's name is itself an interned id, so its text comes from the same cache.
    return GlobalStringCache::Instance().Get(GetEventIconName(sLeaderboardType));
}

const SpriteReference& EventDisplayManager::GetEventIcon(std::string_view sLeaderboardType) {
    const SpriteReference& icon = OwnIcon(sLeaderboardType);
    return sLeaderboardType.empty() || !icon.IsSet() ? OwnIcon(kDefaultLeaderboardType) : icon;
}

}  // namespace tsr
