/*
 * Keeps the player's supports: which are owned, which character each is equipped to, and what the
 * old tutorial has given out. Owned supports live in supportProgressData, keyed by recruitment
 * group, so that different identifiers of one group share a record. characterEquippedSupports
 * lists the groups equipped to each character and has to be kept in step with those records. The
 * lookups at the end go from a character to its groups, then to the records. Favorites share one
 * list with personal heroes and are told apart by their group.
 */
#include <algorithm>

#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_reports.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/script_events.h"
#include "content/ui_requests.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

// Empty for an unknown support.
std::string GroupOf(std::string_view supportId) {
    const CharacterBaseData* support = CharacterManager::TryGetData(supportId);
    return support ? support->GetCharacterRecruitmentGroup() : "";
}

// Supports sent through the queue are left to ComicPackManager, and neither made nor reported
// here. Otherwise each is made at once and reported with its group, in one event whose comic and
// group are overwritten for each support.
void GiveTutorialSupports(const std::vector<HString>& supports, std::string_view batchName, bool throughQueue) {
    AwardedComicEvent event;
    event.earnedFrom = EarnedFromData(EarnedFrom::FTUE);
    event.earnedFrom.rewardName = batchName;
    event.support = true;
    for (const HString id : supports) {
        if (throughQueue) {
            Deref(ComicPackManager::GetInstance()).QueueComicReward(id.ToString(), event.earnedFrom);
            continue;
        }
        Deref(ComicManager::GetInstance()).MakeNewComic(id.ToString(), true);
        event.comicID = id.ToString();
        event.recruitGroup = GroupOf(id.ToString());
        ComicReports::Get().OnGetComicPackCharacter(event);
    }
}

}  // namespace

// Answers false, with nothing changed, for an unknown support or a group that already has a
// record. A second identifier of an owned group therefore never replaces the progress made.
bool PlayerData::AddSupportProgressData(HString supportId) {
    const CharacterBaseData* support = CharacterManager::GetCharacter(supportId);
    if (!support || supportProgressData.ContainsKey(support->GetCharacterRecruitmentGroup())) {
        return false;
    }
    const std::string& group = support->GetCharacterRecruitmentGroup();
    supportProgressData.Add(group, std::make_shared<SupportProgressData>(supportId));
    PlayerReports::Get().OnOnRecruitSupport(group, support->GetRarityValue(), 0);
    // Sent after the record is in place, so whoever listens can already find the new support.
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnSupportAddedScriptEvent);
    QueuePlayerPowerCalculation();
    return true;
}

void PlayerData::RemoveSupportProgressData(std::string_view recruitGroup) {
    const std::shared_ptr<SupportProgressData> support = GetSupportProgressData(recruitGroup);
    if (support && support->IsValid()) {
        // Both tables have to change together. A group left in the character's list would go on
        // taking up one of its places for supports without a record behind it.
        RegisterSupportAsUnequippedFromCharacter(recruitGroup, support->supportedCharacterInstanceID);
        supportProgressData.Remove(recruitGroup);
        QueuePlayerPowerCalculation();
    }
}

// Callers have to expect a null record, and those in this code check for it.
std::shared_ptr<SupportProgressData> PlayerData::GetSupportProgressData(std::string_view recruitGroup) const {
    return supportProgressData[recruitGroup];
}

std::vector<std::shared_ptr<SupportProgressData>> PlayerData::GetAllSupportProgressData() const {
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    for (const auto& support : supportProgressData.Values()) {
        if (support) {
            supports.push_back(support);
        }
    }
    return supports;
}

// The record is that of CurrentPlayer(), found by group, and may have been made for another
// identifier of that group. The identifier asked for is passed along so that the view knows both.
SupportProgressDataView PlayerData::GetSupportProgressDataView(std::string_view supportId) {
    const std::string group = GroupOf(supportId);
    return {CurrentPlayer().GetSupportProgressData(group), supportId, group};
}

// The record is made for the view alone and never enters supportProgressData, so looking at a
// support does not grant it.
SupportProgressDataView PlayerData::CreateUnownedSupportProgressDataView(std::string_view supportId) {
    return {std::make_shared<SupportProgressData>(supportId), supportId, GroupOf(supportId)};
}

// The record is keyed by its group: a support's identifier names one rank of it, and the rank asked for may be
// another.
std::shared_ptr<SupportProgressData> PlayerData::CreateSupportProgressData(std::string_view identifier, int rank,
                                                                           int level) {
    return std::make_shared<SupportProgressData>(GroupOf(identifier), rank, level);
}

// Updates the character's list only; the support's own supportedCharacterInstanceID is not set
// here. The group is appended without looking for an earlier entry, so call it once for each
// equipping, as IsCharacterAtMaxEquippedSupports counts entries.
void PlayerData::RegisterSupportAsEquippedToCharacter(std::string_view recruitGroup, int64_t characterInstanceID) {
    characterEquippedSupports.GetOrAdd(characterInstanceID).emplace_back(recruitGroup);
}

void PlayerData::RegisterSupportAsUnequippedFromCharacter(std::string_view recruitGroup, int64_t characterInstanceID) {
    // A character without a list is left without one. A list that becomes empty stays in the
    // table, which is why HasSupportEquippedToCharacter tests for emptiness and not for presence.
    if (std::vector<std::string>* groups = characterEquippedSupports.Lookup(characterInstanceID)) {
        ListExtension::Remove(*groups, std::string(recruitGroup));
    }
}

// Gives a reference and not a copy: a caller that equips or unequips supports while walking the
// list must copy it first.
const std::vector<std::string>& PlayerData::GetSupportRGsEquippedToCharacter(int64_t comicInstanceID) const {
    return characterEquippedSupports[comicInstanceID];
}

bool PlayerData::HasSupportEquippedToCharacter(int64_t comicInstanceID) const {
    return !characterEquippedSupports[comicInstanceID].empty();
}

bool PlayerData::IsCharacterAtMaxEquippedSupports(int64_t characterInstanceID) const {
    // Reaching the limit is enough: with a limit of 2, two entries already answer true.
    return Count(characterEquippedSupports[characterInstanceID]) >= CharacterManager::GetMaxEquippedSupports();
}

std::vector<std::shared_ptr<SupportProgressData>> PlayerData::GetSupportProgressDatasEquippedToCharacter(
    int64_t comicInstanceID) const {
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    for (const std::string& group : characterEquippedSupports[comicInstanceID]) {
        // Groups without a record are passed over, so the result can be shorter than the
        // character's list of groups.
        if (const auto& support = supportProgressData[group]) {
            ListExtension::AddIfUnique(supports, support);
        }
    }
    return supports;
}

// For callers that deal with a single support: the first group in the character's list stands for
// all. The record and identifier lookups below build on this one, so they agree on which support
// is meant.
std::string PlayerData::GetSupportRGEquippedToCharacter(int64_t comicInstanceID) const {
    return ListExtension::Front(characterEquippedSupports[comicInstanceID]);
}

std::shared_ptr<SupportProgressData> PlayerData::GetSupportProgressDataEquippedToCharacter(
    int64_t comicInstanceID) const {
    return GetSupportProgressData(GetSupportRGEquippedToCharacter(comicInstanceID));
}

std::string PlayerData::GetSupportIDEquippedToCharacter(int64_t comicInstanceID) const {
    const auto support = GetSupportProgressDataEquippedToCharacter(comicInstanceID);
    return support ? support->GetIdentifier() : "";
}

std::string PlayerData::GetSupportIDEquippedToCharacter(std::string_view comicInstanceID) const {
    const std::optional<int64_t> id = ParseInt64(comicInstanceID);
    // Text that is not a number gives an empty identifier, the same answer as a character without
    // a support.
    return id ? GetSupportIDEquippedToCharacter(*id) : "";
}

// Made on first use, so callers need no null check. Even a mere question about the tutorial can
// therefore create the progress object.
SupportTutorialProgress& PlayerData::OldSupportTutorial() {
    if (!oldSupportTutorialProgress) {
        oldSupportTutorialProgress = std::make_shared<SupportTutorialProgress>();
    }
    return *oldSupportTutorialProgress;
}

bool PlayerData::OldFTUEAreSupportsUnlocked() {
    if (HasAnySupports() || OldSupportTutorial().supportTutorialFinished) {
        return true;
    }
    // Bound by reference, so the answer is stored in GameStateData. Once true, the heroes are not
    // searched again, and the supports stay unlocked for that state even if the hero that unlocked
    // them is gone.
    bool& hasRareHero = GameStateData::Inst()->playerHasACharacterOfSufficientRankToUnlockSupports;
    hasRareHero = hasRareHero || std::ranges::any_of(GetAllCharacterProgressData(), [](const auto& hero) {
                      return hero->GetRarityValue() >= CharacterManager::GetSupportedCharacterMinimumRarity();
                  });
    return hasRareHero;
}

bool PlayerData::GetOldSupportTutorialFinished() {
    // With the old tutorial switched off it counts as finished, so nothing waits for steps that
    // will not be played.
    return !PlayerTutorial::Get().IsOldFTUEEnabled() || OldSupportTutorial().supportTutorialFinished;
}

void PlayerData::OldSupportTutorialGiveFirstBatchOfSupports() {
    // The flag is set before the supports are given, and its old value decides. A second call,
    // even one made while the batch is being given out, gives nothing.
    if (!std::exchange(OldSupportTutorial().supportTutorialGivenFirstBatchOfSupports, true)) {
        GiveTutorialSupports(CharacterManager::GetSupportTutorialFirstBatchOfFreeSupports(), "SupportsTutorial_Batch01",
                             false);
    }
}

void PlayerData::OldSupportTutorialGiveSecondBatchOfSupports() {
    if (!std::exchange(OldSupportTutorial().supportTutorialGivenSecondBatchOfSupports, true)) {
        // Unlike the first batch, this one goes through the reward queue while the old tutorial is
        // enabled, and is made at once otherwise.
        GiveTutorialSupports(CharacterManager::GetSupportTutorialSecondBatchOfFreeSupports(),
                             "SupportsTutorial_Batch02", PlayerTutorial::Get().IsOldFTUEEnabled());
    }
}

// Replaces whatever the list held and keeps the order of personalHeroes. Supports in that shared
// list are left out, as are unknown groups, heroes of other rarities and heroes the configuration
// no longer admits.
void PlayerData::GetSelectedPersonalHeroesForRarities(const std::vector<int>& rarities,
                                                      std::vector<std::string>& heroes) const {
    heroes.clear();
    for (const std::string& group : personalHeroes) {
        const CharacterBaseData* hero = CharacterManager::TryGetData(group);
        if (hero && !CharacterManager::IsSupportRecruitmentGroup(group) &&
            ListExtension::Contains(rarities, hero->GetRarityValue()) &&
            PersonalHeroesConfig::IsEligiblePersonalHero(group)) {
            heroes.push_back(group);
        }
    }
}

void PlayerData::GetSelectedSupportFavorite(std::vector<std::string>& supports) const {
    supports.clear();
    // Tested by group alone: neither rarity nor ownership is looked at, in contrast to the heroes
    // above.
    std::ranges::copy_if(personalHeroes, std::back_inserter(supports), CharacterManager::IsSupportRecruitmentGroup);
}

// Walks the owned supports and not the favorites, so a favorite without a record is left alone.
// What counts is IsAtMaxRank, whatever rank the log message names.
void PlayerData::CheckMaxRankSupportFavorites() {
    for (const auto& [group, support] : supportProgressData) {
        if (support && IsPersonalHero(group) && support->IsAtMaxRank()) {
            Log::Error(
                "[FAILSAFE] Removed Rank 5 Support from favorites {}, this shouldn't have been possible in the "
                "first "
                "place!",
                group);
            RemovePersonalHero(group);
        }
    }
}

}  // namespace tsr
