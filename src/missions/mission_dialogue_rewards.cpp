/*
 * Picks the dialogues around a battle and works out which comics, boosts and team-ups a mission
 * offers. The dialogue queries share one chooser. The comic counts first follow the chain of
 * shared reward tables to one source mission, then use that mission's table, flags and granted
 * entries. The granted entries belong to one event run and are emptied when the context changes.
 */
#include <algorithm>
#include <vector>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/boosts/game_boost_manager.h"
#include "content/records/comic_pack_records.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/chapter.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_detail.h"
#include "missions/mission_tutorials.h"
#include "missions/team_up_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// --- Dialogue and rewards ---

namespace {

// A dialogue counts when it exists and the missions it waits for are done.
bool DialogueReady(const MissionDialogues& dialogues, HString id) {
    const MapDialog* dialogue = id.IsEmpty() ? nullptr : dialogues.GetDialogue(id.ToString());
    return dialogue && dialogue->HasCompletedPrereqMissions();
}

// A fixed dialogue decides alone: if it is not ready the answer is empty and the conditional list
// is not tried. Otherwise the first ready entry wins, so the order of the list is its priority.
std::string ChooseDialogue(HString fixed, const std::vector<HString>& conditional) {
    const MissionDialogues* dialogues = MissionDialogues::Find();
    if (!dialogues) {
        return {};
    }
    if (!fixed.IsEmpty()) {
        return DialogueReady(*dialogues, fixed) ? fixed.ToString() : std::string();
    }
    for (const HString id : conditional) {
        if (DialogueReady(*dialogues, id)) {
            return id.ToString();
        }
    }
    return {};
}

}  // namespace

std::string Mission::GetPreBattleDialogueID() const {
    return ChooseDialogue(preBattleDialogueIdentifier, preBattleConditionalDialogueList);
}

std::string Mission::GetPostBattleDialogueID() const {
    return ChooseDialogue(postBattleDialogueIdentifier, postBattleConditionalDialogueList);
}

bool Mission::DoesHavePreBattleDialogue() const {
    return !GetPreBattleDialogueID().empty();
}

bool Mission::DoesHavePostBattleDialogue() const {
    return !GetPostBattleDialogueID().empty();
}

namespace {

// The mission at the end of the chain of shared reward tables.
const Mission& RewardsMission(const Mission& start) {
    // An empty link, a link to itself or an unknown mission ends the walk at the last mission
    // found. `seen` stops longer loops: with A to B, B to C and C to B, the walk ends at C instead
    // of running forever.
    const Mission* current = &start;
    std::vector<const Mission*> seen = {current};
    while (!current->unifiedRewardsMissionIdentifier.IsEmpty() &&
           current->unifiedRewardsMissionIdentifier != current->identifier) {
        const Mission* next = mission_detail::FindMission(current->unifiedRewardsMissionIdentifier);
        if (!next || std::ranges::find(seen, next) != seen.end()) {
            break;
        }
        seen.push_back(next);
        current = next;
    }
    return *current;
}

}  // namespace

// Looks at this mission's own flag, while the reward counts use the flag of the mission at the end
// of the chain.
bool Mission::MissionHasComicAwards() const {
    return !noComicAward;
}

std::string Mission::GetComicAwardTableIdentifier() const {
    return RewardsMission(*this).comicAwardTableIdentifer.ToString();
}

// Reading can change the mission: the first call in a new context empties the list, and later
// calls in that context return at once. A context equal to the plain identifier keeps the list.
const std::vector<int64_t>& Mission::GetRewardedComicEntryIDs() {
    const std::string context = GetCompletedContextID(false);
    if (lastRewardContextID == context || context == identifier.ToString()) {
        return rewardedComicEntryIDs;
    }
    // A new event run: its comic awards start over.
    rewardedComicEntryIDs.clear();
    lastRewardContextID = context;
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        if (const std::shared_ptr<PlayerMissionData> record = player->AcquireMissionData(identifier)) {
            WriteToMissionData(*record);
        }
    }
    return rewardedComicEntryIDs;
}

// Does not look at the context itself. An entry added in a new run before GetRewardedComicEntryIDs
// has been called would be cleared with the old ones.
void Mission::AddRewardedComicEntryID(int64_t entryId) {
    if (std::ranges::find(rewardedComicEntryIDs, entryId) == rewardedComicEntryIDs.end()) {
        rewardedComicEntryIDs.push_back(entryId);
    }
}

namespace {

void CountRewards(const Mission& mission, int& total, int& remaining, bool givenOnceIsEarned) {
    // Both counts are reset first, so a mission without a comic set or without comic awards
    // reports 0 of 0.
    total = 0;
    remaining = 0;
    const Mission& source = RewardsMission(mission);
    // A mission that gives all its comics at once gives each entry once; only with its chapter's alternates may it
    // give an entry's alternative again.
    const Chapter* chapter = source.GetChapter();
    const bool givesEachOnce =
        givenOnceIsEarned && source.missionGiveAllComics &&
        !(chapter && chapter->AreAlternateComicRewardsEnabled() && source.missionGiveAllAltComicsIfCompleted);
    const std::string table = source.comicAwardTableIdentifer.ToString();
    if (!ComicPackManager::GetComicSet(table) || source.noComicAward) {
        return;
    }
    std::vector<ComicSetEntry> entries;
    ComicPackManager::HaveDrawnAllComicsFromSet(table, {}, entries);
    // The cast is needed because this read may clear the source mission's list for a new run.
    const std::vector<int64_t>& rewarded = const_cast<Mission&>(source).GetRewardedComicEntryIDs();
    for (const ComicSetEntry& entry : entries) {
        if (entry.comicID.IsEmpty()) {
            continue;
        }
        ++total;
        const bool granted = std::ranges::find(rewarded, entry.id) != rewarded.end();
        const ComicBaseData* alternative = entry.altComicID.ToString() != entry.comicID.ToString()
                                               ? ComicManager::GetComicBaseData(entry.altComicID.ToString(), true)
                                               : nullptr;
        // A granted entry still counts as remaining unless it is given once or its alternative is
        // a consolation prize. With three entries, one granted and no such alternative, the result
        // is 2 remaining when `givesEachOnce` holds and 3 when it does not.
        if (!(granted && (givesEachOnce || (alternative && alternative->isConsolationPrize)))) {
            ++remaining;
        }
    }
}

}  // namespace

void Mission::GetRewardsProgress(int& total, int& remaining) const {
    CountRewards(*this, total, remaining, false);
}

void Mission::GetShownRewardsProgress(int& total, int& remaining) const {
    CountRewards(*this, total, remaining, true);
}

// The mission's own table goes before its chapter's default, and the game's default is the last
// resort.
std::string Mission::GetBoostDropTableID() const {
    if (!boostDropTable.IsEmpty()) {
        return boostDropTable.ToString();
    }
    if (const Chapter* owner = GetChapter(); owner && !owner->GetDefaultChapterBoostDropTable().empty()) {
        return owner->GetDefaultChapterBoostDropTable();
    }
    return GameBoostManager::GetDefaultDropTableIdentifier();
}

std::string Mission::GetTeamUpListID() const {
    if (!missionTeamUpList.IsEmpty()) {
        return missionTeamUpList.ToString();
    }
    if (const Chapter* owner = GetChapter(); owner && !owner->GetDefaultChapterTeamUpList().empty()) {
        return owner->GetDefaultChapterTeamUpList();
    }
    return TeamUpManager::GetDefaultTeamUpListIdentifier();
}
}  // namespace tsr
