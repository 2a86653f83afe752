/*
 * Defines the comparators for joining an event and for starting or completing a mission. Each
 * CountFor receives its event's arguments by position and joins the filters with &&, so the first
 * one that fails ends the test. Some filters only compare arguments, others read the player's menu
 * choice, the mission data or the character data, and one writes: the unique key claimed through
 * the owner's callbacks. ReplaceTokens builds the description from some of the filters and from
 * tokens kept only for text.
 */
#include "battle/abilities/inputs/list_rules.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/comparators/event_comparator_of.h"

namespace tsr {

using namespace ComparatorFilters;

// The values index kMenuArcs in IsPlayerInArc, so the order here and there must change together.
enum class MissionCompletedArc { PVP, PVE, Campaign };

TSR_ENUM(MissionCompletedArc, PVP, PVE, Campaign);

namespace {

std::string FillMissionType(std::string_view text, std::optional<MissionCompletedArc> arc) {
    if (!arc) {
        return FillIn(text, "${MissionType}", "QuestDesc_MissionType_Any");
    }
    switch (*arc) {
        case MissionCompletedArc::PVP: return FillIn(text, "${MissionType}", "QuestDesc_MissionType_PvP");
        case MissionCompletedArc::PVE: return FillIn(text, "${MissionType}", "QuestDesc_MissionType_PvE");
        default: return FillIn(text, "${MissionType}", "QuestDesc_MissionType_Campaign");
    }
}

// By what the player has chosen in the main menu, not by the mission.
bool IsPlayerInArc(MissionCompletedArc arc) {
    constexpr int kMenuArcs[] = {2, 1, 0};
    // PVP has the value 0 and passes when the player's arc is 2; PVE, 1, needs 1, and Campaign, 2,
    // needs 0. A value outside the table passes instead of failing the filter.
    const int index = static_cast<int>(arc);
    return !IsValidIndex(kMenuArcs, index) || CurrentPlayer().arc == kMenuArcs[index];
}

bool IsAnyBuffed(const Texts& characterIds, std::string_view missionId) {
    // Ids without character data are passed over, and an empty team gives false, so the filter
    // buffed = false accepts it.
    return std::ranges::any_of(characterIds, [&](const std::string& id) {
        const CharacterBaseData* character = CharacterManager::TryGetData(id);
        return character && character->HasMissionBonus(missionId, 0);
    });
}

}  // namespace

// The player joins an event.
class EventStartedEventComparator : public EventComparatorOf<EventStartedEventComparator, EventType::EventStarted> {
public:
    bool CountFor(const Texts& chain, bool isAlliance) {
        // IsEmptyOrShares would pass an empty list, so that case is tested first: left out, the
        // list accepts every chain; empty, it accepts none; otherwise one shared name is enough.
        return IsUnsetOr(alliance, isAlliance) &&
               (!leaderboards || (!leaderboards->empty() && IsEmptyOrShares(*leaderboards, chain)));
    }

    std::string ReplaceTokens(std::string text) const override {
        return FillIn(FillIn(text, "${EventName}", eventNameLocToken), "${SubchapterName}", subchapterNameLocToken);
    }

    std::optional<bool> alliance;
    std::optional<Texts> leaderboards;  // An empty list never matches.
    HString eventNameLocToken;
    HString subchapterNameLocToken;
};

TSR_TYPE(EventStartedEventComparator, EventComparator) {
    type.Alias("EventStarted");
    TSR_FIELD(alliance).Key("Alliance");
    TSR_FIELD(leaderboards).Key("Leaderboards");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
    TSR_FIELD(subchapterNameLocToken).Key("SubchapterNameLocToken");
}

// A mission begins.
class MissionStartedEventComparator
    : public EventComparatorOf<MissionStartedEventComparator, EventType::MissionStarted> {
public:
    bool CountFor(const std::string& missionId, bool isPVP, const Texts& chain, const Ids& questTags) {
        // One shared entry is enough for the chain and for the tags: with leaderboards {A, B}, the
        // chain {B, C} passes.
        return IsUnsetOr(pvpMission, isPVP) && IsEmptyOrHolds(missions, HString(missionId)) &&
               IsEmptyOrShares(leaderboards, chain) && IsEmptyOrShares(missionQuestTags, questTags);
    }

    std::string ReplaceTokens(std::string text) const override {
        using enum MissionCompletedArc;
        return FillMissionType(text, pvpMission ? std::optional(*pvpMission ? PVP : PVE) : std::nullopt);
    }

    std::optional<bool> pvpMission;
    Ids missions;
    Texts leaderboards;
    Ids missionQuestTags;
};

TSR_TYPE(MissionStartedEventComparator, EventComparator) {
    type.Alias("MissionStarted");
    TSR_FIELD(pvpMission).Key("PVPMission");
    TSR_FIELD(missions).Key("Missions");
    TSR_FIELD(leaderboards).Key("Leaderboards");
    TSR_FIELD(missionQuestTags).Key("MissionQuestTags");
}

// A mission ends. The chain names the chapter of its event, and then those of the event's parents.
class MissionCompletedEventComparator
    : public EventComparatorOf<MissionCompletedEventComparator, EventType::MissionCompleted> {
public:
    // Call checks the argument count against this list, eight here, and takes the arguments by
    // place, so the unnamed flag has to stay even though no filter reads it.
    bool CountFor(const std::string& missionId, bool won, bool /*isPVP*/, const Texts& chain, const Texts& characterIds,
                  const Texts& questTags, bool hasAllAbilityColors, bool isReplay) {
        // Tests one category at a time, so different characters may supply different categories:
        // with A and B wanted, a hero in A and another in B pass together. A single call with the
        // whole list would accept either one alone.
        const auto isOnTeam = [&](const HString& category) { return IsAnyInCategories(characterIds, {&category, 1}); };
        // ClaimUniqueKey stands last because it saves the key when it succeeds: placed earlier, a
        // mission that failed a later filter would use up its parent event. chain[0] belongs to
        // the event itself and chain[1] to its parent, so a chain of one never passes that filter.
        return (!arc || IsPlayerInArc(*arc)) && IsUnsetOr(playerWon, won) &&
               IsEmptyOrHolds(missions, HString(missionId)) && IsEmptyOrShares(leaderboards, chain) &&
               std::ranges::all_of(characterCategories, isOnTeam) &&
               IsEmptyOrShares(missionQuestTags, HString::CreateList(questTags)) &&
               (!requireAllAbilityColors || hasAllAbilityColors) && IsUnsetOr(replay, isReplay) &&
               (!minimumHordeWaves ||
                Deref(MissionManager::GetInstance()).GetHordeWaveCount(missionId) >= *minimumHordeWaves) &&
               (!buffed || *buffed == IsAnyBuffed(characterIds, missionId)) &&
               (!uniqueLeaderboard || (chain.size() > 1 && ClaimUniqueKey(chain[1])));
    }

    std::string ReplaceTokens(std::string text) const override {
        // Unset reads as a try, since winning and losing both count then.
        text = FillIn(text, "${AttemptType}",
                      !playerWon   ? "QuestDesc_Attempt_Try"
                      : *playerWon ? "QuestDesc_Attempt_Win"
                                   : "QuestDesc_Attempt_Lose");
        text = FillMissionType(text, arc);
        text = FillIn(text, "${MissionName}", missionNameLocToken);
        text = FillIn(text, "${ChapterName}", chapterNameLocToken);
        text = FillIn(text, "${EventName}", eventNameLocToken);
        text = FillIn(text, "${SubchapterName}", subchapterNameLocToken);
        return FillIn(text, "${CharacterName}", characterNameLocToken);
    }

    std::optional<MissionCompletedArc> arc;
    std::optional<bool> playerWon;
    Ids missions;
    Texts leaderboards;
    Ids characterCategories;  // Every one must be on the team.
    Ids missionQuestTags;
    HString missionNameLocToken;
    HString chapterNameLocToken;
    HString eventNameLocToken;
    HString subchapterNameLocToken;
    // Unlike the optional flags, false makes no demand here: a team with all the colours still
    // passes.
    bool requireAllAbilityColors = false;
    std::optional<bool> replay;
    std::optional<int> minimumHordeWaves;
    // Compared with the team's state, so false demands a team with no bonus rather than switching
    // the filter off.
    std::optional<bool> buffed;
    HString characterNameLocToken;
    bool uniqueLeaderboard = false;  // Each parent event counts once.
};

TSR_TYPE(MissionCompletedEventComparator, EventComparator) {
    type.Alias("MissionCompleted");
    TSR_FIELD(arc).Key("Arc");
    TSR_FIELD(playerWon).Key("PlayerWon");
    TSR_FIELD(missions).Key("Missions");
    TSR_FIELD(leaderboards).Key("Leaderboards");
    TSR_FIELD(characterCategories).Key("CharacterCategories");
    TSR_FIELD(missionQuestTags).Key("MissionQuestTags");
    TSR_FIELD(missionNameLocToken).Key("MissionNameLocToken");
    TSR_FIELD(chapterNameLocToken).Key("ChapterNameLocToken");
    TSR_FIELD(eventNameLocToken).Key("EventNameLocToken");
    TSR_FIELD(subchapterNameLocToken).Key("SubchapterNameLocToken");
    TSR_FIELD(requireAllAbilityColors).Key("RequireAllAbilityColors");
    TSR_FIELD(replay).Key("Replay");
    TSR_FIELD(minimumHordeWaves).Key("MinimumHordeWaves");
    TSR_FIELD(buffed).Key("Buffed");
    TSR_FIELD(characterNameLocToken).Key("CharacterNameLocToken");
    TSR_FIELD(uniqueLeaderboard).Key("UniqueLeaderboard");
}

}  // namespace tsr
