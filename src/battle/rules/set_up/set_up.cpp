/*
 * Builds a battle from the saved game state: board, mission, both teams, tiles, and the first
 * saved result. Initialize drives the sequence and SetUpTeams does the middle part, where line-ups
 * of plain records become characters, supports, boosts and team-ups through the nested SetUp
 * class. The mission pointer is null for a battle without a mission, and most steps branch on it.
 * The order matters throughout: the mission is found before the teams are built, and both teams
 * exist before either learns its opponents. The later functions give out starting action points,
 * activate boosts and write the characters' health back to their records.
 */
#include <algorithm>

#include "app/fx/fx_factory.h"
#include "battle/abilities/status_change.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/events/notify_events.h"
#include "battle/board/events/player_input.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/set_up/line_up.h"
#include "battle/rules/set_up/mission_start.h"
#include "content/boosts/game_boost.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/old_ftue_records.h"
#include "content/records/team_up_token.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// Null has two causes: an empty identifier, which is the normal sign of a battle without a
// mission, and an unknown one, which is logged. In both cases the set-up goes on as a battle
// without a mission.
Mission* FindMission(const std::string& missionId) {
    if (missionId.empty()) {
        return nullptr;
    }
    const auto missions = MissionManager::GetInstance();
    Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
    if (!mission) {
        Log::Error("The battle's mission {} does not exist", missionId);
    }
    return mission;
}

// Either source is enough: the tutorial of this mission, or the global setting. Without a mission
// or a tutorial the setting alone decides.
bool WantsOptimalHint(const std::string& missionId) {
    const auto tutorials = missionId.empty() ? nullptr : BattleTutorial::Find();
    const MissionFTUE* tutorial = tutorials ? tutorials->GetMissionFTUEPointer(missionId) : nullptr;
    return (tutorial && tutorial->useOptimalMatchHint) ||
           GameSettingsManager::settings().GetAlwaysUseOptimalMatchHint();
}

// A record that was set aside when its character was replaced hands its health to the one that the player owns.
void WriteBackStoredHealth(const CharacterProgressData& stored) {
    const auto player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    for (const std::shared_ptr<CharacterProgressData>& owned : player->GetAllCharacterProgressData()) {
        // Matched by uniqueID and not by address, so the owned record is found even when the
        // stored one is a separate object.
        if (owned && owned->IsValid() && owned->uniqueID == stored.uniqueID) {
            owned->SetHealth(stored.GetHealth());
        }
    }
}

}  // namespace

// Makes the two teams from their line-ups.
class GameModeGameBoard::SetUp {
public:
    explicit SetUp(GameModeGameBoard& battle) : battle(battle), mission(battle.mission) {}

    // Run once for each side. The characters go in first, because the colour abilities, the
    // interface values and the choice of the active character that follow all work on the finished
    // team.
    void InitializeCharactersAndTeam(int nTeam, LineUp lineUp) {
        Team& team = CreateTeam(nTeam);
        for (const LineUpSlot& slot : lineUp) {
            if (slot.progress && slot.progress->IsValid()) {
                AddCharacter(team, slot);
            }
        }

        battle.UpdateTeamColorAbilities(nTeam);
        for (int type = 0; type < static_cast<int>(UITeamValueType::Count); ++type) {
            battle.NotifyUITeamValueChanged(nTeam, static_cast<UITeamValueType>(type), false, true);
        }
        // From nobody, so that the first front is announced.
        battle.SetActiveCharIndex(nTeam, kNoCharacter);
        // Looks for a valid character starting from index 0, so that the front need not be the
        // first one seated.
        battle.SetActiveCharIndexAnyValid(nTeam, 0, true, SetActiveCharContext::None);

        if (team.isPlayerControlled) {
            EquipBoostsAndTeamUps(team);
        } else {
            AddEnemyTeamUps();
        }
        battle.InitializeHazardCharacters(nTeam, mission, &team, battle.missionIdentifier);
        battle.UpdateTeamUpAbilitiesUIInfo(nTeam);
    }

    // Kept apart from the building of the teams, because a team's opponents can be handed out only
    // once both teams exist. Team-ups get their opponents here too.
    void IntroduceTeams() {
        for (const int nTeam : {kPlayerTeam, kEnemyTeam}) {
            // A battle without a mission has abilities enabled on both sides.
            const bool abilitiesEnabled =
                !mission || (nTeam == kPlayerTeam ? mission->abilitiesEnabledPlayer : mission->abilitiesEnabledEnemy);
            Team* opponents = battle.GetTeam(GetOpposingTeam(nTeam));
            for (Character* character : battle.ListRegularCharacters(nTeam)) {
                battle.SetAllUIValuesForCharacter(character, abilitiesEnabled, battle.missionIdentifier);
                character->SetOpposingTeam(opponents);
            }
            for (TeamUpCharacter* teamUp : battle.GetTeamUpCharacters(nTeam)) {
                teamUp->SetOpposingTeam(opponents);
            }
        }
    }

private:
    Team& CreateTeam(int nTeam) {
        const GameSettingsData& settings = GameSettingsManager::settings();
        // The list holds pointers, so this reference, and the team's address that its characters
        // receive, stay valid when the second team is added.
        Team& team = *battle.teams.emplace_back(std::make_unique<Team>());
        team.team = nTeam;
        team.characters.reserve(kMaxTeamSize);
        team.notifyTeamEvent = std::make_shared<GameBoardNotifyTeamEvent>(&battle, nTeam);
        for (const ColorType color : ColorTypeC::kAPColors) {
            team.SetActionPointPoolCap(color, ColorTypeExtension::GetAPColorCap(color));
        }
        team.isPlayerControlled = IsTeamPlayerControlled(nTeam);
        team.cacheUINotifications = team.isPlayerControlled ? settings.GetGameBoardCacheUINotificationsPlayerTeam()
                                                            : settings.GetGameBoardCacheUINotificationsEnemyTeam();
        team.isPVP = !team.isPlayerControlled && mission && mission->pvp;
        return team;
    }

    // Takes the next free slot, so that gaps in the line-up close.
    void AddCharacter(Team& team, const LineUpSlot& entry) {
        const int nTeam = team.team;
        // The count before adding is the index of the newcomer. If the line-up has records in
        // slots 0 and 2 only, they become characters 0 and 1.
        const int slot = battle.GetNumCharactersInTeam(nTeam);
        const std::string& identifier = entry.progress->GetIdentifier();
        Character& character = Deref(battle.AddRegularCharacter(
            Character::Load(identifier, entry.progress, &team, battle.missionIdentifier, &battle), nTeam));
        character.SetNotifyCharacterEvent(std::make_shared<GameBoardNotifyCharacterEvent>(&battle, nTeam, slot));
        character.SetPlayerInputRequestInterface(inputRequest);
        character.SetTeamAndCharIndex(nTeam, slot);
        character.SetCurrentMission(battle.missionIdentifier);
        character.ResetAvailableAbilities(&battle);

        // For the enemy too, whatever the mission's flag is called.
        if ((mission && mission->friendlyTeamStartWithFullHealth) || state.gameBoardRecoverHealthAtMatchStart) {
            character.SetStatus(&battle, StatusChange(), false);
            character.SetCurrentHealthToMaxHealth();
        }
        // Counts only characters that came from the player's own comics, as their identifiers were
        // noted while the line-up was filled. It runs after the healing above, so a team that
        // starts with full health is counted at that health.
        if (nTeam == kPlayerTeam && std::ranges::count(battle.trackedCharHealthIDs, identifier) > 0) {
            battle.ownedCharacterStartingHealthSum += character.GetHealthMin();
        }
        if (entry.support && entry.support->IsValid()) {
            AddSupport(team, slot, entry);
        }
    }

    // `slot` is the place the character took on the team, not its place in the line-up, so the
    // support stays tied to the right character when gaps have closed.
    void AddSupport(Team& team, int slot, const LineUpSlot& entry) {
        if (team.team == kEnemyTeam) {
            entry.support->SetRemoteCharacterInfo(entry.progress->GetIdentifier(),
                                                  entry.progress->IsChampionStatusUnlocked());
        }
        SupportCharacter& support =
            Deref(battle.AddSupportCharacter(SupportCharacter::Load(entry.support->GetIdentifier(), entry.support,
                                                                    &team, battle.missionIdentifier, &battle),
                                             team.team));
        support.SetTeamAndCharIndex(team.team, slot);
        support.SetSupportedCharIndex(slot);
        support.SetPlayerInputRequestInterface(inputRequest);
    }

    // The three places hold either; a boost wins.
    void EquipBoostsAndTeamUps(Team& team) {
        // Fills one of the three places. A place with neither boost nor token stays empty, and a
        // token beside a boost is not loaded.
        const auto equip = [&](const std::string& boost, int stackSize, const std::shared_ptr<TeamUpToken>& token) {
            if (!boost.empty()) {
                team.EquipBoost(HString(boost), stackSize);
            } else if (token) {
                battle.LoadTeamUp(token, token->isChampion, team.team, battle.missionIdentifier);
            }
        };
        equip(state.gameBoardPlayerBoost0, state.gameBoardPlayerBoost0StackSize, state.gameBoardPlayerTeamUp0);
        equip(state.gameBoardPlayerBoost1, state.gameBoardPlayerBoost1StackSize, state.gameBoardPlayerTeamUp1);
        equip(state.gameBoardPlayerBoost2, state.gameBoardPlayerBoost2StackSize, state.gameBoardPlayerTeamUp2);
    }

    void AddEnemyTeamUps() {
        // Without their tiles they could never be charged.
        if (!mission || std::ranges::count(mission->GetRestrictedTiles(), TileType::Auxiliary) > 0) {
            return;
        }
        for (const std::shared_ptr<TeamUpToken>& token : mission->GetEnemyTeamUps()) {
            battle.LoadTeamUp(token, false, kEnemyTeam, battle.missionIdentifier);
        }
        // Sorted once, after the last one has been loaded.
        battle.SortEnemyTeamUps();
    }

    GameModeGameBoard& battle;
    // Copied when SetUp is constructed, so the battle must have found its mission by then. It
    // stays null for a battle without one.
    Mission* const mission;
    const GameStateData& state = Deref(GameStateData::GetInstance());
    // One request object serves all characters and supports of both teams. It is built from
    // `battle`, which is declared above it and therefore initialised first.
    const std::shared_ptr<PlayerInputRequest> inputRequest = std::make_shared<GameBoardPlayerInputRequest>(&battle);
};

// Expects the game state to hold the board size, the mission and the teams already. The mission is
// settled before the teams, since the line-ups, the supports allowed and the starting health
// depend on it.
void GameModeGameBoard::Initialize(TileColorIconContext iconContext) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    const GameSettingsData& settings = GameSettingsManager::settings();
    // Must come before RecordMissionAttempt, which writes the PvP rating, the predictions and the
    // skip bonus into the fields emptied here.
    ClearLastBattleResults();
    board->Initialize(state.gameBoardCols, state.gameBoardRows);
    tileColorIconContext = iconContext;
    baseCascadeMultiplier = settings.GetMatchDamageCascadeMultiplier();
    showCountdownOwnerHighlight = settings.GetShowCountdownOwnerHighlight();
    mission = FindMission(state.gameBoardMission);
    if (mission) {
        missionIdentifier = state.gameBoardMission;
        skipPassiveAPGainNotifications = mission->skipPassiveAPGainNotification;
    }

    everAnswerableEventTypes = ListAnswerableEventTypes();
    SetUpTeams();
    if (mission) {
        // Only after SetUpTeams, because an attack on another player lists the heroes now standing
        // in playerChars.
        RecordMissionAttempt(*this, *mission);
    }
    UpdateTeamTileColorIcons(kPlayerTeam);
    SetUpTiles();
    state.matchStartTimeInGameSeconds = Clock::PreciseRealTime();
    useOptimalMatchHint = WantsOptimalHint(missionIdentifier);
    FindAndSendMoveHint();

    // From here on, closing the game costs what a retreat costs.
    UpdateTeamCharacterProgress(kPlayerTeam, gameEnded, retreat);
    if (const auto platform = PlatformManager::Inst()) {
        platform->CancelNotification(KelmLocalNotificationID::LocalNotificationTeamRecovered);
    }
    if (const auto player = CurrentPlayerOrNull()) {
        player->IncrementBattleCount();
        // Comes after the health and the battle count have been updated, so that this first save
        // contains both.
        player->SaveToSaveGame(0, false);
    }

    // Emptied before the first horde wave starts, so that nothing delayed by that start is lost.
    delayedEvents.clear();
    if (mission) {
        if (mission->horde) {
            OnStartedHordeWave(0);
        }
        AnnounceMissionStart(*mission);
    }
    if (FxFactory* effects = UI->GetFxFactory()) {
        effects->Prefetch(damageOverTimeFxId);
    }
}

// Loans are filled in after owned characters and can replace them slot by slot. Forbidden supports
// are dropped while the line-ups are still plain records, so none of them is ever turned into a
// support character.
void GameModeGameBoard::SetUpTeams() {
    LineUp players, enemies;
    FillPlayerExistingCharacterInfoForBattle(*this, players);
    FillPlayerLoanedCharacterInfoForBattle(*this, players);
    if (mission) {
        LoadMissionSpecificDataForBattle(*this, *mission, enemies);
        DropForbiddenSupports(*mission, players);
        DropForbiddenSupports(*mission, enemies);
    } else {
        LoadEnemyInfoFromGameStateData(*this, enemies);
    }

    // Sized by the number of basic colours before any character joins, since
    // InitializeCharactersAndTeam updates the colour abilities of its team.
    for (auto& abilitiesByColor : teamColorAbilities) {
        abilitiesByColor.resize(ColorTypeC::kBasicColors.size());
    }
    // Room for both line-ups at once, rather than lists that grow one character at a time; team-ups join later.
    ownedChars.reserve(ownedChars.size() + 2 * kMaxTeamSize);
    absoluteChars.reserve(absoluteChars.size() + 2 * kMaxTeamSize);
    playerChars.reserve(kMaxTeamSize);
    enemyChars.reserve(kMaxTeamSize);
    SetUp setUp(*this);
    setUp.InitializeCharactersAndTeam(kPlayerTeam, players);
    setUp.InitializeCharactersAndTeam(kEnemyTeam, enemies);
    SetActiveTeamIndex(kPlayerTeam);
    // Fires when both teams are complete, so abilities that answer it can find characters on
    // either side. IntroduceTeams follows, and the values it sends to the interface include what
    // those abilities changed.
    ActivateEventAbilities(GameBoardEventType::AllCharactersLoaded, -1, -1, false);
    setUp.IntroduceTeams();
}

// Does nothing when there is no player team, and skips entries without a boost. Each boost
// receives its own stack size.
void GameModeGameBoard::ActivateBoosts() {
    Team* team = GetTeam(kPlayerTeam);
    if (!team) {
        return;
    }
    for (const auto& [boost, stackSize] : team->activeBoosts) {
        if (boost) {
            boost->OnActivate(team, stackSize);
        }
    }
}

void GameModeGameBoard::LoadStartingAPValues() {
    if (!mission) {
        return;
    }
    // A list of starting values replaces the full-AP flags altogether: one entry for one colour of
    // one team is enough to leave both flags unread.
    if (!mission->startingAPValues.empty()) {
        SetStartingAPValues(mission->startingAPValues);
        return;
    }
    for (const std::unique_ptr<Team>& team : teams) {
        if (team->isPlayerControlled ? mission->friendlyTeamStartsWithFullAP : mission->enemyTeamStartsWithFullAP) {
            for (const ColorType color : ColorTypeC::kAPColors) {
                team->SetTeamActionPointsForColor(color, team->GetTeamActionPointsCapForColor(color), false, false);
            }
            // A team may hold back its interface notifications, as set in CreateTeam, so they are
            // flushed once after the last colour has been set.
            team->FlushCacheUINotifications(false);
        }
    }
}

// Each entry names its own team, which must already exist, so this can run only after SetUpTeams.
void GameModeGameBoard::SetStartingAPValues(const std::vector<ActionPointValue>& values) {
    for (const ActionPointValue& value : values) {
        Team& team = Deref(GetTeam(static_cast<int>(value.team)));
        team.SetTeamActionPointsForColor(value.colorType, value.colorAmount, false, false);
        team.FlushCacheUINotifications(false);
    }
}

void GameModeGameBoard::StartFirstTurnFTUEEvents() {
    const auto tutorial = BattleTutorial::Find();
    // Both counters are 0 only in the player's very first turn. An extra turn raises the second
    // one, so the tutorial's opening does not run twice.
    if (tutorial && playerTurnsSinceInit == 0 && extraTurnsSincePlayerTurnStarted == 0) {
        tutorial->OnPlayerTurnStarted(0, 0);
    }
}

void GameModeGameBoard::CheckVfxPrefetch() {
    // Reads the flag and clears it in one step. Repeated calls return at once until the list of
    // characters is marked as changed again.
    if (!std::exchange(absoluteCharsDirty, false)) {
        return;
    }
    if (FxFactory* effects = UI->GetFxFactory()) {
        for (const Character* character : absoluteChars) {
            character->PrefetchVfx(effects);
        }
    }
}

void GameModeGameBoard::UpdateTeamCharacterProgress(int nTeam, bool bGameEnded, bool bRetreat) {
    for (Character* character : ListRegularCharacters(nTeam)) {
        UpdateCharacterProgress(character, bGameEnded, bRetreat);
    }
}

// Writes health for the player's team only. While the battle runs, the health after the retreat
// penalty is written, so a game that is closed leaves that value behind. The same holds for a
// character still standing when the player retreats. A battle fought to its end, or a character
// downed before a retreat, gets the actual health.
void GameModeGameBoard::UpdateCharacterProgress(Character* character, bool bGameEnded, bool bRetreat) {
    if (!character || character->GetTeamIndex() != kPlayerTeam) {
        return;
    }
    if (!bGameEnded || (bRetreat && !character->IsDowned())) {
        character->ForceWriteHealthToProgressData(character->GetHealthAfterRetreatPenaltyWithoutStatModifiers(), true);
        return;
    }
    character->ForceWriteHealthToProgressData(character->GetHealthMinWithoutStatModifiers(), true);
    // A character that replaced another passes its result on to the owned record only if it is
    // still standing. The health just written is expected to be in the stored record that is read
    // here.
    if (!character->IsDowned() && character->GetStoredProgressData()) {
        WriteBackStoredHealth(*character->GetStoredProgressData());
    }
}

}  // namespace tsr
