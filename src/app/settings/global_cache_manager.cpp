/*
 * Loads the global settings asset and gives the rest of the program access to it. Start-up runs a
 * routine that loads the asset, seeds the string cache and then reports the manager as loaded.
 * Code that asks earlier gets the asset through Data(), which fetches it on the spot. Both ways
 * share one static pointer, and lower layers reach it through callbacks registered during static
 * initialisation.
 */
#include "app/settings/global_cache_manager.h"

#include <optional>
#include <string>
#include <vector>

#include "app/settings/application_settings.h"
#include "app/settings/board_tile_settings.h"
#include "app/settings/character_testing_manager.h"
#include "app/settings/main_menu_settings_data.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_holders.h"
#include "content/boosts/game_boost_manager.h"
#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_data.h"
#include "content/global_cache.h"
#include "content/holders/old_ftue_settings_data.h"
#include "content/holders/presentation_holders.h"
#include "content/holders/store_holders.h"
#include "content/holders/team_up_holders.h"
#include "content/progression/display_level_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/player_xp_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/combined_store_settings.h"
#include "content/records/ftue_settings_position_override.h"
#include "content/services/playing_with_rewards.h"
#include "content/services/puzzle_mode_manager.h"
#include "content/services/seasons.h"
#include "core/ids/global_string_cache.h"
#include "core/ids/global_texture_cacher.h"
#include "core/ids/hstring.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "engine/scene/component.h"
#include "engine/scene/fwd.h"

namespace tsr {
namespace {

// The floors below the app read the global settings through the interface that they own, and the manager answers it.
const bool kGlobalCacheAnswersTheFloorsBelow = [] {
    // The initialiser exists for this call; the bool only gives it a place to run. The data
    // callback works without an instance, while isLoaded answers false until there is one.
    global_cache::SetAnswers({.data = &GlobalCacheManager::Data, .isLoaded = [] {
                                  const Ref<GlobalCacheManager> cache = GlobalCacheManager::Inst();
                                  return cache && cache->IsLoaded();
                              }});
    return true;
}();

}  // namespace

// The string and texture caches are not listed, since the constructor points them at process-wide
// singletons.
TSR_TYPE(GlobalCacheManagerData, GlobalCacheTutorialSettings) {
    TSR_FIELD(settings);
    TSR_FIELD(behaviorSettings);
    TSR_FIELD(audioSettings);
    TSR_FIELD(combinedStoreSettings);
    TSR_FIELD(credits);
    TSR_FIELD(displayLevelMappingSettings);
    TSR_FIELD(earlyUserSales);
    TSR_FIELD(eventIconsData);
    TSR_FIELD(gameBoardData);
    TSR_FIELD(gameMainSettings);
    TSR_FIELD(gameSettingsData);
    TSR_FIELD(monetizerBonusConfigData);
    TSR_FIELD(MOTDSettingsData);
    TSR_FIELD(oldFTUESettingsData);
    TSR_FIELD(personalHeroesData);
    TSR_FIELD(playerXPConfig);
    TSR_FIELD(puzzleModeManagerData);
    TSR_FIELD(seassonsData);
    TSR_FIELD(shardSettingsData);
    TSR_FIELD(teamUpData);
    TSR_FIELD(gameBoostManagerData);
    TSR_FIELD(mainMenuSettingsData);
    TSR_FIELD(ftueOverlaySettingsDynamicMoviePositions);
    TSR_FIELD(characterTestingData);
    TSR_FIELD(playingWithRewards);
}

// Only the asset reference is described; the loaded pointer and the isLoaded flag are run-time
// state.
TSR_TYPE(GlobalCacheManager, Component) {
    TSR_FIELD(dataAsset);
}

GlobalCacheManagerData::GlobalCacheManagerData()
    : stringCache(&GlobalStringCache::Instance()), textureCache(&GlobalTextureCacher::Instance()) {}

void GlobalCacheManagerData::GetContent(std::vector<AssetDefinition>& outList,
                                        std::optional<HString> overrideLabel) const {
    // Only these nine settings report assets, so another one with assets to load has to be added
    // to the array. The label is passed on unchanged.
    const IDynamicContent* const assets[] = {settings,          eventIconsData,       gameBoardData,
                                             gameSettingsData,  MOTDSettingsData,     seassonsData,
                                             shardSettingsData, mainMenuSettingsData, gameBoostManagerData};
    for (const IDynamicContent* asset : assets) {
        // A setting that the asset leaves null is skipped.
        if (asset) {
            asset->GetContent(outList, overrideLabel);
        }
    }
}

GlobalCacheManagerData& GlobalCacheManager::Data() {
    // The key comes from the instance if there is one, as its dataAsset may differ from the
    // default, and otherwise from kAssetKey. The pointer is kept, so later calls skip the lookup.
    if (!loaded) {
        loaded = &Content::Get<GlobalCacheManagerData>(InstExists() ? Inst()->dataAsset.Key() : kAssetKey);
    }
    return *loaded;
}

const std::string& GlobalCacheManager::GetString(int hash) {
    return GlobalStringCache::Instance().Get(hash);
}

void GlobalCacheManager::ResetData() {
    // These are the same singletons that GetString reads, so the change reaches everyone. Going
    // through Data() means that a reset may itself load the settings. The saved-memory total goes
    // back to 0 together with the strings that it counts.
    Data().stringCache->stringData.Clear();
    Data().stringCache->totalSavedMemory = 0;
    Data().textureCache->textureCache.Clear();
}

void GlobalCacheManager::OnCreate() {
    _inst = this;
}

RoutineHandle GlobalCacheManager::StartPreLoading() {
    return Routines::Run(StartPreloadingImpl());
}

Routine GlobalCacheManager::StartPreloadingImpl() {
    // Cleared first so that the loop below waits for this load and not for a pointer left from
    // before.
    loaded = nullptr;
    AssetReferenceLoader::Load<GlobalCacheManagerData>(dataAsset,
                                                       [](GlobalCacheManagerData* asset) { loaded = asset; });
    // The pointer may be set by the callback or by a call to Data() in the meantime; either one
    // ends the wait.
    while (!loaded) {
        co_await NextFrame();
    }
    // Seeding comes before the flag, so whoever sees IsLoaded() return true finds the string cache
    // seeded.
    loaded->stringCache->Seed();
    isLoaded = true;
}

}  // namespace tsr
