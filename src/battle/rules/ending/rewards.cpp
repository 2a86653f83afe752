/*
 * Grants what a won battle earns: an achievement, boosts or a team-up, comics, daily rewards and
 * player XP. AwardVictoryRewards runs the steps in order and clears the quiet mark when the comics
 * leave something to announce. ComicAward draws from the reward mission's table, which several
 * missions may share, and so keeps the mission that was won apart from the one whose list of given
 * entries is updated. The event's tier sets the size of the XP awards.
 */
#include <limits>
#include <tuple>

#include "battle/characters/character.h"
#include "battle/rules/ending/outcome.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/base/sort.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/chapter.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "services/achievement_manager.h"

namespace tsr {
namespace {

// The plain and likely first, the featured last.
auto AwardOrder(const ComicSetEntry& entry) {
    // An entry without a weight takes the largest float and so sorts as the likeliest. Negating
    // the weight puts heavier entries first: 50 comes before 10, and the id settles ties.
    const float weight = entry.weight > 0 ? entry.weight : std::numeric_limits<float>::max();
    return std::tuple(entry.featured, -weight, entry.id);
}

// Missions may share one list of rewards.
Mission& RewardMission(Mission& mission) {
    // The shared mission has to exist, since it is dereferenced without a fallback.
    const HString shared = mission.unifiedRewardsMissionIdentifier;
    return shared.IsEmpty() ? mission : Deref(Deref(MissionManager::GetInstance()).GetMission(shared.ToString()));
}

// Grants the comics that a win earns from a mission's table.
class ComicAward {
public:
    ComicAward(Mission& won, int tier) : won(won), source(RewardMission(won)), tier(tier) {}

    // True when the result screen has something to say about it.
    bool Grant(bool inEvent) {
        int64_t entryId = 0;
        std::string comic;
        // Without a table there is no draw, and the comic stays empty unless a gift is forced
        // below.
        if (source.MissionHasComicAwards() && !table.empty()) {
            comic = ComicPackManager::DrawComicFromSet(table, source.rewardedComicEntryIDs, entryId, HasAlternates());
        }
        ApplyForcedGift(comic);
        // Tried before the single comic, and takes its place when it gives something. If nothing
        // is left to give, the comic drawn above is judged instead.
        if (source.MissionHasComicAwards() && source.missionGiveAllComics && GiveAll()) {
            Record();
            return true;
        }
        // A player who already has them all gets nothing, yet inside an event there is still a
        // result to show.
        if (comic == ComicPackManager::kHaveAllComics) {
            return inEvent;
        }
        if (comic.empty() || comic == ComicPackManager::kNoComic) {
            return false;
        }
        Give(comic, entryId);
        Record();
        return true;
    }

private:
    bool HasAlternates() const {
        // Asks the chapter of the mission that owns the rewards, which may differ from the chapter
        // of the mission won.
        const Chapter* chapter = Deref(MissionManager::GetInstance()).GetChapter(source.chapter.ToString());
        return chapter && chapter->enableAlternateComicRewards;
    }

    static void ApplyForcedGift(std::string& comic) {
        GameStateData& state = Deref(GameStateData::GetInstance());
        const auto canReceive = [](const std::string& id) {
            return Deref(ComicManager::GetInstance()).CanPlayerReceiveComic(id);
        };
        const std::string& usual = GameSettingsManager::settings().GetDefaultGiftableComicIdentifier();
        if (!state.forceNextRewardGiftable || !canReceive(usual)) {
            state.forceNextRewardGiftable = false;
            return;
        }
        // The chosen gift is taken out of the state as it is read, so it serves once. If it is
        // empty or the player cannot receive it, the usual one is given.
        const std::string chosen = std::exchange(state.nextForcedGiftableReward, {});
        comic = !chosen.empty() && canReceive(chosen) ? chosen : usual;
    }

    // False when there was nothing left to give.
    bool GiveAll() {
        // A copy, because Give adds to the mission's record while the loop below still has to test
        // against the entries given before this win.
        const std::vector<int64_t> previous = source.rewardedComicEntryIDs;
        std::vector<ComicSetEntry> entries;
        const bool haveAll = ComicPackManager::HaveDrawnAllComicsFromSet(table, previous, entries);
        // Alternates come only after the whole set has been drawn. Every valid entry is then given
        // again in its alternate form; until then only the entries not given before are.
        const bool useAlt = haveAll && source.missionGiveAllAltComicsIfCompleted && HasAlternates();
        StableSortBy(entries, AwardOrder);
        bool gave = false;
        for (const ComicSetEntry& entry : entries) {
            if (entry.IsValid() && (useAlt || !ListExtension::Contains(previous, entry.id))) {
                Give((useAlt ? entry.altComicID : entry.comicID).ToString(), entry.id);
                gave = true;
            }
        }
        return gave;
    }

    void Give(const std::string& comic, int64_t entryId) {
        // The award names the mission that was won, while the entry is marked on the one that owns
        // the table, so missions sharing a list do not give the same entry twice.
        player.TryAwardMissionComic(comic, won.identifier.ToString());
        source.AddRewardedComicEntryID(entryId);
    }

    void Record() {
        int total = 0;
        int remaining = 0;
        source.GetRewardsProgress(total, remaining);
        // Called after the comics are given, so that the last of them counts. The total is tested
        // too because a mission without rewards also has 0 remaining.
        if (remaining == 0 && total >= 1) {
            player.playerXPState.AwardXPForEvent(PlayerXPEvent::AquireAllRewardsForMission, tier);
        }
        source.WriteToMissionData(Deref(player.AcquireMissionData(source.identifier)));
    }

    // The table is read from source when the object is built, so source has to stay declared above
    // it.
    const Mission& won;
    Mission& source;
    const int tier;
    const std::string table{source.GetComicAwardTableIdentifier()};
    PlayerData& player = CurrentPlayer();
};

void TryAwardTeamBasedRewards(const GameModeGameBoard& battle, PlayerData& player) {
    // Read once, so that every comic on the team is judged by the same moment.
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const std::shared_ptr<ComicCharacter>& comic : battle.FindFriendlyCharacterComicsOnBoard()) {
        if (!comic) {
            continue;
        }
        const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
        if (progress && progress->IsValid() && progress->BaseCharacterData()->awardsRuckusPoints) {
            player.CheckForDailyRuckusPoints(progress->GetCostumeID().ToString());
        }
        player.CheckForPlayingWithRewards(*comic, now);
    }
}

void AwardXP(PlayerData& player, const Mission& mission, const Leaderboard* event, int tier) {
    if (mission.pvp) {
        player.playerXPState.AwardXPForEvent(PlayerXPEvent::CompletePVPMission, tier);
    } else if (event) {
        // Count stands for an event that names no award of its own, which then pays the usual one
        // for a mission. A battle that is neither versus nor in an event earns no XP here.
        const bool hasOwnAward = event->playerXPAwardType != PlayerXPEvent::Count;
        player.playerXPState.AwardXPForEvent(hasOwnAward ? event->playerXPAwardType : PlayerXPEvent::CompletePVEMission,
                                             tier);
    }
}

}  // namespace

void AwardVictoryRewards(GameModeGameBoard& battle, Mission& mission, const Leaderboard* event,
                         BattleOutcome& outcome) {
    PlayerData& player = CurrentPlayer();
    MissionManager& missions = Deref(MissionManager::GetInstance());
    Deref(GameStateData::GetInstance()).gameBoardMissionWon = true;
    if (!battle.tookAnyDamage && player.IsFeatureUnlocked(KelmFeature::NoDamageAchievement)) {
        AchievementManager::UnlockAchievement("nodamage");
    }
    for (const Character* enemy : battle.enemyChars) {
        missions.NotifyMissionEvent(MissionEventEnemyKilled(enemy->GetIdentifier()));
    }
    // Boosts come first, and a team-up is tried only if none dropped, so one win does not give
    // both.
    if (!player.AwardBoosts(mission) && mission.allowTeamUpDrops) {
        player.AwardTeamUps(battle.enemyChars);
    }

    // Outside an event, or in one without tiers, the tier is 0.
    const int tier = event && Leaderboard::IsTiered(event->instanceType) ? event->tier : 0;
    if (ComicAward(mission, tier).Grant(event != nullptr)) {
        outcome.quiet = false;
    }
    if (mission.identifier == missions.GetMissionIdentifierForTeamScoreTutorial()) {
        player.shouldShowTeamScoreTutorial = true;
    }
    player.CheckForDailyRewards();
    TryAwardTeamBasedRewards(battle, player);
    AwardXP(player, mission, event, tier);
}

}  // namespace tsr
