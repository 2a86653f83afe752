#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// The part of the game's state (what screens, the battle and the managers hand to one another; never saved) that the
// comics read and write: what a claim, a sale or a pack leaves for the screens that show it, the mission on the
// board, and what the roster's search and filters were set to. The game's state extends this, so that these are its
// own fields and the screens read them there as they read the rest; the comics own this part, so that they include
// nothing of the save, and reach it through `GetInstance`, which the game's state answers as the program starts.
class ComicGameState {
public:
    // The game's state; null while the scene has none.
    static ComicGameState* GetInstance();
    static void SetAnswer(ComicGameState* (*instance)());

    // Mission and alliance-war target.
    std::string gameBoardMission;

    // Team and upgrade screens, the chapter map and the rewards cache.
    bool teamSelectSoldComic = false;
    bool metagameMapForceRefresh = false;
    bool UIRewardsCacheForceUpdateCurrency = false;
    std::string rewardSentToRewardsCacheComicID;
    bool hasPendingRewardsFromEarlierSession = false;

    // Battle end.
    bool battleEndSPBonusComic = false;
    std::optional<int> battleEndSPComicRarityValue;

    // Comic and character information screens.
    std::string comicInfoCharacterIdentifier;
    std::string comicInfoComicFromComicPackIdentifier;
    std::optional<int64_t> comicInfoComicInstanceID;
    bool comicInfoShowContinueButton = false;
    bool comicInfoComicFromVipReward = false;
    bool comicInfoForceResetComicState = false;

    // Comic and support management.
    bool comicManagementModifiedCharacter = false;
    bool comicManagementModifiedComicList = false;

    // Comic store and box draws.
    std::string comicStoreOfferID;

    // Unlock notifications.
    std::vector<std::string> UICostumeUnlockNotificationCostumeIds;
    bool UICheckForAwardedComics = false;

    // Supports.
    std::vector<int64_t> supportUnlockSupportIds;

    // Support equip flow and duplicate costumes.
    std::string supportEquipFlowSupportId;
    OrderedSet<std::string> costumesSoldAsDuplicatesToDisplayWithYouGot;
    OrderedSet<std::string> costumesSoldAsDuplicatesDisplayedByComicInfo;

    // Ascension.
    int64_t ascensionAscensionComicInstanceID = 0;

    // Roster options.
    bool enableRosterSearch = false;
    std::string rosterSearchTerm;

protected:
    ComicGameState() = default;
    ~ComicGameState() = default;
};

}  // namespace tsr
