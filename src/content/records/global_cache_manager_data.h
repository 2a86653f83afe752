#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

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

// The tutorials' part of the global settings asset: what unlocks each feature, the newer tutorial, the counts that the
// save keeps, and the tips for a player who has lost. Its fields are listed by the tutorials, which see these kinds of
// settings whole; the global settings extend it, so that the names stand on them too.
struct GlobalCacheTutorialSettings {
    FeatureUnlockData* featureUnlockData = nullptr;
    tsr::FTUESettingsData* FTUESettingsData = nullptr;
    PersistedCountsSettings* persistedCountsSettings = nullptr;
    std::vector<MatchLostTipListEntry*> matchLostTipList;
};

// Every global settings asset: `data/settings/global_cache.json` names the files. The floors below the app read it
// through content/global_cache.h; its fields are listed, and its contents gathered, by the cache manager that loads
// it, which sees every kind of settings it holds but the tutorials'.
class GlobalCacheManagerData : public IDynamicContent, public GlobalCacheTutorialSettings {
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
    GameBoardData* gameBoardData = nullptr;
    GameMainSettings* gameMainSettings = nullptr;
    GameSettingsData* gameSettingsData = nullptr;
    MonetizerBonusConfigData* monetizerBonusConfigData = nullptr;
    tsr::MOTDSettingsData* MOTDSettingsData = nullptr;
    OldFTUESettingsData* oldFTUESettingsData = nullptr;
    PersonalHeroesConfigSettingsData* personalHeroesData = nullptr;
    PlayerXPConfig* playerXPConfig = nullptr;
    PuzzleModeManagerData* puzzleModeManagerData = nullptr;
    SeassonsData* seassonsData = nullptr;
    ShardSettingsData* shardSettingsData = nullptr;
    TeamUpData* teamUpData = nullptr;
    GameBoostManagerData* gameBoostManagerData = nullptr;
    MainMenuSettingsData* mainMenuSettingsData = nullptr;
    FTUESettingsPositionOverride* ftueOverlaySettingsDynamicMoviePositions = nullptr;
    CharacterTestingData* characterTestingData = nullptr;
    PlayingWithRewardsData* playingWithRewards = nullptr;
};

}  // namespace tsr
