#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/dynamic_content.h"
#include "core/components/singleton_behaviour.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"

namespace tsr {

class EventIconsData;
class FTUESettingsData;
class GameBoardData;
class GameBoostManagerData;
class GameSettingsData;
class GlobalStringCache;
class GlobalTextureCacher;
class MOTDSettingsData;
class MainMenuSettingsData;
class SeassonsData;
class ShardSettingsData;
class UIGameBoardTilesSettings;
struct AudioSettingsData;
struct CharacterTestingData;
class CombinedStoreSettings;
struct CreditsData;
struct DisplayLevelMappingSettings;
struct EarlyUserSales;
class FTUESettingsPositionOverride;
struct FeatureUnlockData;
struct GameMainSettings;
struct MatchLostTipListEntry;
struct MonetizerBonusConfigData;
struct OldFTUESettingsData;
struct PersistedCountsSettings;
struct PersonalHeroesConfigSettingsData;
struct PlayerXPConfig;
struct PlayingWithRewardsData;
struct PuzzleModeManagerData;
struct TeamUpData;
struct UIGameBoardTilesBehaviorSettings;

// Every global settings asset: `data/settings/global_cache.json` names the files.
class GlobalCacheManagerData : public IDynamicContent {
public:
    GlobalCacheManagerData();

    std::string_view addressableGroupId() const override { return "Global"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    UIGameBoardTilesSettings* settings = nullptr;
    UIGameBoardTilesBehaviorSettings* behaviorSettings = nullptr;
    GlobalStringCache* stringCache;
    GlobalTextureCacher* textureCache;
    AudioSettingsData* audioSettings = nullptr;
    CombinedStoreSettings* combinedStoreSettings = nullptr;
    CreditsData* credits = nullptr;
    DisplayLevelMappingSettings* displayLevelMappingSettings = nullptr;
    EarlyUserSales* earlyUserSales = nullptr;
    EventIconsData* eventIconsData = nullptr;
    FeatureUnlockData* featureUnlockData = nullptr;
    tsr::FTUESettingsData* FTUESettingsData = nullptr;
    GameBoardData* gameBoardData = nullptr;
    GameMainSettings* gameMainSettings = nullptr;
    GameSettingsData* gameSettingsData = nullptr;
    MonetizerBonusConfigData* monetizerBonusConfigData = nullptr;
    tsr::MOTDSettingsData* MOTDSettingsData = nullptr;
    OldFTUESettingsData* oldFTUESettingsData = nullptr;
    PersistedCountsSettings* persistedCountsSettings = nullptr;
    PersonalHeroesConfigSettingsData* personalHeroesData = nullptr;
    PlayerXPConfig* playerXPConfig = nullptr;
    PuzzleModeManagerData* puzzleModeManagerData = nullptr;
    SeassonsData* seassonsData = nullptr;
    ShardSettingsData* shardSettingsData = nullptr;
    TeamUpData* teamUpData = nullptr;
    GameBoostManagerData* gameBoostManagerData = nullptr;
    MainMenuSettingsData* mainMenuSettingsData = nullptr;
    FTUESettingsPositionOverride* ftueOverlaySettingsDynamicMoviePositions = nullptr;
    std::vector<MatchLostTipListEntry*> matchLostTipList;
    CharacterTestingData* characterTestingData = nullptr;
    PlayingWithRewardsData* playingWithRewards = nullptr;
};

// Loads the global settings at start-up. They last as long as the process.
class GlobalCacheManager : public SingletonBehaviour<GlobalCacheManager>, public IContentPreloader {
public:
    // Loads them on the spot when start-up has not done so yet, and needs no instance.
    static GlobalCacheManagerData& Data();
    static GlobalCacheManagerData& data() { return Data(); }
    static const std::string& GetString(int hash);
    // Forgets the text of every id and the sprite of every picture key.
    static void ResetData();
    // The settings are content: there is nothing to store.
    static void Save() {}

    RoutineHandle StartPreLoading();

    float LoadingProgress() const override { return 0; }
    float LoadingProgressWeight() const override { return 2; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    // The preloader scene has called StartPreLoading long before.
    void StartLoading() override {}

private:
    TSR_REFLECTED(GlobalCacheManager);

    static constexpr const char* kAssetKey = "settings/global_cache";

    void OnCreate() override;
    Routine StartPreloadingImpl();

    static inline GlobalCacheManagerData* loaded = nullptr;
    AssetReferenceOf<GlobalCacheManagerData> dataAsset{kAssetKey};
    bool isLoaded = false;
};

}  // namespace tsr
