#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_records.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"
#include "core/components/manager_behaviour.h"
#include "core/text/input_field_utils.h"
#include "core/values/tile_type.h"

namespace tsr {

enum class KelmLocalNotificationID;

// The way to the tuning asset, and the few rules built on it. It has no state: the queries need no instance.
class GameSettingsManager : public ManagerBehaviour<GameSettingsManager> {
public:
    // Loaded on first use.
    static GameSettingsData& settings();

    static bool GetBoostDropsEnabled() { return settings().boostDropsEnabled; }
    static SavedTeamsSettings* GetSavedTeamsSettings() { return settings().savedTeamsSettings.get(); }
    static int GetMinRarityValueForCharactersThatCanBankCovers() {
        return settings().minRarityValueForCharactersThatCanBankCovers;
    }
    static bool GetAppleSignInEnabled() { return settings().appleSignInEnabled; }
    static int GetNumTimesShowHealTutorial() { return settings().numTimesShowHealTutorial; }
    static bool IsSeasonPassEnabled() { return settings().enableSeasonPass; }

    static int GetNumPossibleChampionLevels(int rarity) { return settings().GetNumPossibleChampionLevels(rarity); }
    static bool GetMaxBankedCoversByRarity(int rarity, int& covers) {
        return settings().GetMaxBankedCoversByRarity(rarity, covers);
    }
    static bool GetBankedCoversRequiredToUpgrade(int rarity, int& covers) {
        return settings().GetBankedCoversRequiredToUpgrade(rarity, covers);
    }

    // The lists that ability filters name; empty for an unknown key.
    static const std::vector<TileType>& GetSharedTileTypeList(std::string_view key);
    static const std::vector<TileSubType>& GetSharedTileSubTypeList(std::string_view key);
    static const std::vector<TileSubTypeDisplay>& GetSharedSubTypeDisplaysList(std::string_view key);

    // None while the scene has no manager.
    static InputValidator MakeAllianceInputCharValidator();
    static InputValidator MakeChatInputCharValidator();
    static InputValidator MakePlayerNameInputCharValidator();
    static InputValidator MakeSavedTeamInputCharValidator();

    // Text tokens.
    static std::string GetNotificationMessage(KelmLocalNotificationID id);
    static std::string GetNotificationAction(KelmLocalNotificationID id);

    // Cover swaps. An unknown comic set counts as empty, and nothing is swapped to an unknown character.
    static bool CanSwapFromComic(const std::string& comicId);
    static bool CanSwapToComic(const std::string& comicId);
    static int GetSwapToComicCost(const std::string& comicId, int baseRarity);
    static int GetCoverSwapCost(int rarity);

    std::string teamUpVeteranMission;  // The asset's field of this name is the one in use.
};

}  // namespace tsr
