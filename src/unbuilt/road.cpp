// Stands in for the tutorial's start until it exists: under the main menu it starts a new player's first battle.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "app/ui/window.h"
#include "battle/characters/player_team_description.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "battle/characters/progress/team_up_token.h"
#include "content/boosts/game_boost.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/ui/graphics/label.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_select_item_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// The story's chapters in the order they are played: the first, then the one that the second chapter's first
// mission belongs to.
std::vector<const Chapter*> StoryChapters(const MissionManager& missions) {
    std::vector<const Chapter*> chapters;
    if (const Chapter* first = missions.GetChapter(missions.GetChapterOneID())) {
        chapters.push_back(first);
    }
    const Mission* opening = missions.GetMission(missions.GetChapterTwoFirstMissionIdentifier());
    const Chapter* second = opening ? missions.GetChapter(opening->chapter.ToString()) : nullptr;
    if (second && std::ranges::find(chapters, second) == chapters.end()) {
        chapters.push_back(second);
    }
    return chapters;
}

// The first mission of the story that is open and not won yet, else the last one of it that is won.
Mission* NextMission(MissionManager& missions) {
    missions._Update();
    Mission* first = nullptr;
    Mission* last = nullptr;
    for (const Chapter* chapter : StoryChapters(missions)) {
        const std::vector<Mission*>* story = missions.GetChapterMissions(*chapter);
        for (Mission* mission : story ? *story : std::vector<Mission*>()) {
            if (mission->possibleLocations.empty()) {
                continue;  // not on the map: a wave, fought only inside its horde
            }
            if (mission->heroic || !mission->CanBeStarted()) {
                continue;  // a heroic twin, or a side mission still shut, is not the story's next step
            }
            first = first ? first : mission;
            const bool completed = mission->IsCompleted(false);
            if (!completed && (mission->visible || missions.IsMissionVisible(mission->identifier.ToString()))) {
                return mission;
            }
            if (completed) {
                last = mission;
            }
        }
    }
    return last ? last : first;
}

// A lost battle leaves the player's own heroes hurt; the road heals them before it offers the mission again.
void HealTeam() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        for (const std::shared_ptr<CharacterProgressData>& character : player->GetAllCharacterProgressData()) {
            if (character && !character->IsAtMaxHealth()) {
                character->SetHealthToMax();
            }
        }
        player->SaveToSaveGame(0, false);
    }
}

// As the support screens would: each support that nobody carries goes to the first of the player's heroes who may
// carry it.
void EquipSupports(PlayerData& player) {
    for (const std::shared_ptr<SupportProgressData>& support : player.GetAllSupportProgressData()) {
        for (const std::shared_ptr<CharacterProgressData>& hero : player.GetAllCharacterProgressData()) {
            if (support->IsEquippedToAnyCharacter() || !hero) {
                break;
            }
            support->EquipSupport(hero->comicInstanceID);
        }
    }
}

// The mission lends the team. The player's own copy of a lent hero takes its place when a support rides with it and it
// is at most a level behind the loan; the mission then lends the rest. With nobody of the player's, the battle takes
// the mission's loans by itself.
void ChooseTeam(Mission& mission) {
    PlayerData& player = CurrentPlayer();
    EquipSupports(player);
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        team.RemoveChar(slot);
    }
    bool own = false;
    const int lent = static_cast<int>(std::min<size_t>(mission.loanedTeamMates.size(), 3));
    for (int slot = 0; slot < lent; ++slot) {
        const int loanLevel = slot < static_cast<int>(mission.loanedTeamMateLevels.size())
                                  ? mission.loanedTeamMateLevels[static_cast<size_t>(slot)]
                                  : 1;
        for (const std::shared_ptr<CharacterProgressData>& hero : player.GetAllCharacterProgressData()) {
            if (hero && hero->GetIdentifier() == mission.loanedTeamMates[static_cast<size_t>(slot)].ToString() &&
                hero->GetXPLevel() >= loanLevel - 1 &&
                player.GetSupportProgressDataEquippedToCharacter(hero->comicInstanceID)) {
                team.SetComic(slot, hero->comicInstanceID);
                own = true;
                break;
            }
        }
    }
    if (own) {
        team.FillEmptyOrUnderleveledSlotsWithLoans(mission);
    }
    team.WriteToGameStateData();
}

// As the team selection's boost slots would: each slot that holds no team-up takes one of a boost that the player holds
// and that no other slot has taken.
void EquipHeldBoosts(TeamSelectItemContext& items) {
    const PlayerData& player = CurrentPlayer();
    if (!player.IsFeatureUnlocked(KelmFeature::Boosts)) {
        return;
    }
    int next = 0;
    for (int slot = 0; slot < TeamSelectItemContext::kSlotCount; ++slot) {
        const std::shared_ptr<TeamUpToken>& teamUp = items.GetEquippedTeamUps()[static_cast<size_t>(slot)];
        if ((teamUp && !teamUp->characterID.empty()) ||
            !items.GetEquippedBoosts()[static_cast<size_t>(slot)].identifier.IsEmpty()) {
            continue;
        }
        for (; next < items.GetBoostsCount(); ++next) {
            const GameBoost* boost = items.GetBoostDefinitionByIndex(next);
            const bool taken =
                std::ranges::any_of(items.GetEquippedBoosts(), [&](const GameBoost::EquippedBoost& held) {
                    return boost && held.identifier.ToString() == boost->GetIdentifier();
                });
            if (boost && !taken && player.GetBoostCount(boost->GetIdentifier()) > 0) {
                items.SetEquippedBoost(slot, *boost, GameBoost::EquippedBoost::defaultStackSize, false);
                ++next;
                break;
            }
        }
    }
}

}  // namespace

class RoadHero : public Component {
public:
    std::string identifier;
    Ref<SimpleAnimator> thisAnimator;

private:
    TSR_REFLECTED(RoadHero);
};

class UIRoad : public Window, public TeamSelectItemContext::IBattleTeamSelect {
public:
    void OnLoad() override;
    void Update() override;
    void StartFight() override;

private:
    TSR_REFLECTED(UIRoad);

    void Fight();
    void Back();
    void Show();

    std::vector<Ref<RoadHero>> heroes;
    Ref<SimpleAnimator> outcome;
    Ref<Label> missionName, missionDesc;

    std::string missionId;
    float autoStartAt = -1;
};

TSR_TYPE(RoadHero, Component) {
    TSR_FIELD(identifier);
    TSR_FIELD(thisAnimator);
}

TSR_TYPE(UIRoad, Window) {
    TSR_FIELD(heroes);
    TSR_FIELD(outcome);
    TSR_FIELD(missionName);
    TSR_FIELD(missionDesc);
    TSR_METHOD(Fight);
    TSR_METHOD(Back);
}

void UIRoad::OnLoad() {
    if (!GameStateData::GetInstance() || !MissionManager::GetInstance()) {
        return;  // a test's screens, with no story behind them
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    MissionManager& missions = Deref(MissionManager::GetInstance());
    missions.ResetMissionUIManagerState();
    autoStartAt = -1;

    if (UIManager::IsInState(UIMachine::kGameScreens, UIStateId::kMainMenu)) {
        Mission* next = NextMission(missions);
        missionId = next ? next->identifier.ToString() : std::string();
        outcome->GotoAndPlayByLabel("none");
        Show();
        // A new player goes straight into the first battle.
        if (next && missions.GetNumOfCompletedMissions() == 0 && !next->IsAttemptInProgress()) {
            autoStartAt = Clock::UnscaledTime();
            return;
        }
        return;  // the main menu above takes everyone else on
    }

    missionId = state.gameBoardMission;
    const Mission* mission = missions.GetMission(missionId);
    // A lost battle leaves the player's own heroes hurt; the road heals them before it offers a mission.
    HealTeam();
    outcome->GotoAndPlayByLabel("none");
    // A mission that has no team to choose starts at once.
    if (mission && mission->SkipsTeamSelect()) {
        autoStartAt = Clock::UnscaledTime();
    }
    Show();
}

void UIRoad::Update() {
    if (autoStartAt < 0 || Clock::UnscaledTime() < autoStartAt) {
        return;
    }
    // Only the first battle comes before the consent popup that sits over the road.
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    if (UIManager::GetCondition(UICondition::kGDPRCheckAccepted) || missions.GetNumOfCompletedMissions() == 0) {
        Fight();
    }
}

void UIRoad::Show() {
    MissionManager& missions = Deref(MissionManager::GetInstance());
    Mission* mission = missions.GetMission(missionId);
    missionName->SetText(mission ? mission->GetLocalizedName() : std::string());
    missionDesc->SetText(mission ? mission->GetLocalizedDescription() : std::string());
    const std::vector<HString> team = mission ? mission->loanedTeamMates : std::vector<HString>();
    for (const Ref<RoadHero>& hero : heroes) {
        const bool in = std::ranges::find(team, HString(hero->identifier)) != team.end();
        hero->thisAnimator->GotoAndPlayByLabel(in ? "in" : "out");
    }
}

void UIRoad::Fight() {
    autoStartAt = -1;
    MissionManager& missions = Deref(MissionManager::GetInstance());
    if (!missions.GetMission(missionId)) {
        return;
    }
    missions.ForceStartMission(missionId);
    ChooseTeam(Deref(missions.GetMission(missionId)));
    // The team-ups and boosts that the player holds go with them, as from the team selection.
    if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance()) {
        items->RefreshTeamUps();
        items->RefreshBoosts(missions.GetMission(missionId));
        items->FillEmptySlots();
        EquipHeldBoosts(*items);
        items->StartBattle(*this);
    } else {
        StartFight();
    }
}

void UIRoad::Back() {
    UIManager::TriggerTransition("BattleTeamSelectBack");
}

void UIRoad::StartFight() {
    UIManager::TriggerTransition(UITrigger::kFight);
}

}  // namespace tsr
