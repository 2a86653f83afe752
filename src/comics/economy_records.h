#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comics/comic_progress_data.h"
#include "content/records/currency_type.h"
#include "content/records/spend_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class Comic;

// A comic handed to the player, as it is reported.
struct AwardedComicEvent {
    // Fills the comic's id, recruitment group, rarity and support facts, and takes over the origin.
    static AwardedComicEvent FromComic(const Comic* comic, std::string_view comicId, const EarnedFromData& origin);
    void PopulateAwardedComicEventFromComic(const Comic* comic, std::string_view comicId);
    // Takes a support's claim type from the comic's progress.
    void SetComic(const Comic* comic);

    std::string packID;
    int packSize = 0;
    std::string comicID;
    std::string recruitGroup;
    int rarity = 0;
    bool usedComicPackToken = false;
    SerializableDictionary<CurrencyType, int64_t> packCost;
    int playerXPPerComic = 0;
    bool bonusHero = false;
    bool support = false;
    SupportClaimType supportClaimType = SupportClaimType::NewSupportSentToRoster;
    EarnedFromData earnedFrom;
    std::string leaderboardID;
    std::string missionID;
    std::string bundleID;
    SerializableDictionary<int, OrderedSet<std::string>> featuredRecruitmentGroupsByRarity;
};

}  // namespace tsr
