#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "missions/team_select_item_context.h"
#include "screens/missions/team_select/locked_char.h"

namespace tsr {

class BattleTeamSelect;
class CharacterBaseData;
class CharacterProgressData;
class ComicCharacter;
class INonPlayerTeammateData;
class Mission;

// The logic of the team selection, between the chapter map and the battle: it proposes a team for the mission in
// `GameStateData::gameBoardMission`, keeps the roster filled, decides which heroes are locked and why, puts the heroes
// that the player picks into the slots and starts the fight.
class UIBattleTeamSelect : public GenericWindow<BattleTeamSelect, UIBattleTeamSelect>,
                           public TeamSelectItemContext::IBattleTeamSelect,
                           public ISavedTeamSelection {
public:
    using Teammate = std::shared_ptr<INonPlayerTeammateData>;
    using Teammates = std::vector<Teammate>;
    using Comics = std::vector<std::shared_ptr<ComicCharacter>>;

    // One candidate for one slot of the proposal, with its levels worked out once.
    struct LoanedOrOwnedCharacter {
        bool IsOwnedChar() const { return isOwned; }
        const std::shared_ptr<ComicCharacter>& GetComic() const { return charComic; }
        const Teammate& GetLoanedTeammateData() const { return loanedTeammateData; }
        bool IsLoanedChar() const { return loanedTeammateData != nullptr; }
        bool IsTempChar() const { return loanedTeammateData != nullptr; }
        bool IsDescendedChar() const;
        int GetDisplayLevel() const { return cachedDisplayLevel; }
        int GetTotalAbilityLevels() const { return cachedTotalAbilityLevels; }
        int GetCurrentHealth() const;
        // A hero of the player's own with no health left is downed until he is revived or recovers; a loan always
        // fights.
        bool IsDowned() const { return isOwned && GetCurrentHealth() < 1; }
        std::string GetRecruitGroup() const;
        int64_t GetInstanceID() const;
        const CharacterBaseData* GetCharacterBaseData() const;
        bool HasPlayGroupOverlap(const LoanedOrOwnedCharacter& other) const;
        bool MatchesSlot(int slot, const PlayerTeamDescriptionFromGameStateData& previousTeam) const;

        bool isOwned = false;
        std::shared_ptr<ComicCharacter> charComic;
        Teammate loanedTeammateData;
        int preferredIndex = -1;
        int cachedDisplayLevel = 0;
        int cachedTotalAbilityLevels = 0;
    };
    using Candidates = std::vector<LoanedOrOwnedCharacter>;

    // Orders the candidates of one slot; three-way, below zero when the first comes first.
    struct CharacterSlotComparator {
        int Compare(const LoanedOrOwnedCharacter& a, const LoanedOrOwnedCharacter& b) const;

        int missionRequiredLevelForSlot = 0;
        const PlayerTeamDescriptionFromGameStateData* previousTeamDesc = nullptr;
        int slot = 0;
    };

    // A team as an index into each slot's candidates; the list's length stands for an empty slot.
    struct SavedPermutation {
        int GetSlotsFilled(const std::array<const Candidates*, 3>& lists) const;
        int GetRequiredSlotsFilled(const Mission& mission, const std::array<const Candidates*, 3>& lists) const;
        void ApplyToTeamDesc(const std::array<const Candidates*, 3>& lists,
                             PlayerTeamDescriptionFromGameStateData& team) const;

        std::array<int, 3> slotIndices = {};
    };

    // More required slots filled first, then more slots filled.
    struct SavedPermutationComparator {
        int Compare(const SavedPermutation& a, const SavedPermutation& b) const;

        const Mission* mission = nullptr;
        std::array<const Candidates*, 3> lists = {};
    };

    void OnLoad() override;
    void Update() override;
    void OnEnterState(UIState* previous, UIState* next, bool wasInPrevious) override;
    void OnExitState(UIState* previous, UIState* next, bool isInNext) override;
    void OnReleasedToPool() override;

    // From the roster: the slot that the view proposes, and the hero.
    void SelectedOwnedCharacterFromRoster(int slot, std::string_view comicInstanceId);
    void SelectedDescendedCharacterFromRoster(int slot, const std::shared_ptr<CharacterProgressData>& progress);
    void SelectedLoanedCharacterFromRoster(int slot, std::string_view characterId);

    void TryStartFight();
    void ShowMissionInfoMessage();
    void OpenComicStore();
    void SelectedCharacterToGetInfo(std::string_view comicOrCharacterId);
    void SelectedCharacterToTrain(std::string_view comicInstanceId);
    // Tries the team on the mission being prepared; the team itself is left as it is.
    std::vector<bool> CanUseSavedTeamMembers(const SavedTeam& team) const override;
    // Applied at the next frame.
    void UseSavedTeam(int teamId) { requestedSaveTeamID = teamId; }
    void RequestSavedTeam(int teamId) override { UseSavedTeam(teamId); }
    // The game client's word that the player record's pending requests are answered.
    bool KelmClientPendingRequestsComplete();
    CharacterLockedReason GetCharLockedReason(int64_t comicInstanceId) const;
    void StartIfReady();
    void DisplayingHealButton(std::string_view text);
    void HidingHealButton();
    void SavePreferredComics();
    void OnHealOrReviveClicked() {}

    // The proposal: the team goes into `team`, `teammates` is replaced and `locks` extended.
    void HandleCharacterSlotInitialization(Mission& mission, const Comics& comics,
                                           const std::vector<int64_t>& preferredComics,
                                           PlayerTeamDescriptionFromGameStateData& team, Teammates& teammates,
                                           std::vector<LockedChar>& locks, SavedTeam* savedTeam);
    void UpdateLockedCharacters(Mission& mission, const Comics& comics, std::vector<LockedChar>& locks) const;
    const Teammates* GetDescendedCharacterList(Mission& mission, bool recalculate);
    void AddDescendedCharacter(const std::shared_ptr<CharacterProgressData>& progress,
                               const CharacterBaseData* definition);
    void CreateSortedValidCharListForSlot(int slot, Mission& mission, const std::vector<int64_t>& preferredComics,
                                          const Comics& comics, const std::vector<LockedChar>& locks,
                                          const Teammates& teammates,
                                          const PlayerTeamDescriptionFromGameStateData& previousTeam,
                                          Candidates& output) const;
    void FindValidSlotCombination(const Mission& mission, const std::array<const Candidates*, 3>& lists,
                                  PlayerTeamDescriptionFromGameStateData& team) const;
    static void ClearCharactersBeyondMaxSlots(const Mission& mission, PlayerTeamDescriptionFromGameStateData& team);
    static void ClearForbiddenSlots(const Mission& mission, PlayerTeamDescriptionFromGameStateData& team);
    static void ClearLockedUnascendedChars(const std::vector<LockedChar>& locks,
                                           PlayerTeamDescriptionFromGameStateData& team);
    static void ClearCharactersInRequiredSlotsThatAreInvalid(const Mission& mission,
                                                             PlayerTeamDescriptionFromGameStateData& team);

    const PlayerTeamDescriptionFromGameStateData& GetTeam() const { return teamDesc; }
    const std::vector<LockedChar>& GetLockedCharacters() const { return charsLockedForThisMission; }
    const Teammates& GetAvailableLoanedCharacters() const { return availableLoanedCharacters; }
    bool IsWaitingToStartFight() const {
        return waitingForNameToStartFight || waitingForPrevResultsToStartFight || waitingForWebRequestToStartFight;
    }

#if TSR_DEVELOPER
    // The developer console's commands; other builds have none.
    void SaveCurrentTeam();
    void SwitchToTeam(std::string team);
    void RemoveTeam(std::string team);
    void OpenSavedTeamsPopup();
    void PrintSavedTeams();
    void SetPlayerHazards(std::string hazardID1, std::string hazardID2, std::string hazardID3, std::string hazardID4,
                          std::string hazardID5);
    void SetEnemyHazards(std::string hazardID1, std::string hazardID2, std::string hazardID3, std::string hazardID4,
                         std::string hazardID5);
    static std::vector<std::string> GetSavedTeamNames();
    static std::vector<std::string> GetHazardChoices();
#endif

protected:
    void UpdateRosterCharacters();
    void SendTeamCharInfo(int slot, int pageToChar = 0);
    void SendTeamRequirementsToUI(Mission& mission);
    void CommitTeamChangesToGameStateData();
    void TriggerStartTransition();
    bool ShouldShowPVPRegistration() const;
    void TryStartAvAFight();
    void UpdateShieldedState();
    // Leaves, once, when the run has ended: true then.
    bool LeaveAnEndedRun();
    void UpdateFromSavedTeam();
    // A hero that the roster lists or the team holds, or the hero behind a descended form on it, is no longer the
    // player's: sold, or spent, from a screen over this one.
    bool HoldsAHeroNoLongerOwned() const;
    // The team lets go of such heroes and is proposed again, and the roster is built anew, as a new showing would.
    void FollowTheHeroesOwned();
    void SetupComicStoreRecruitButton();
    TeamSelectItemContext::TeamSelectItemContextCallbacks SlotCallbacks();
    Mission* CurrentMission() const;

    void SelectedCharacterFromRoster(int slot, const std::shared_ptr<CharacterProgressData>& progress,
                                     const std::shared_ptr<ComicCharacter>& comic, std::string_view characterId,
                                     int64_t comicInstanceId);

    // The mission for which the screen last loaded in this run.
    static std::string priorMissionID;

    int requestedSaveTeamID = 0;
    bool waitingForNameToStartFight = false;
    bool waitingForPrevResultsToStartFight = false;
    bool waitingForWebRequestToStartFight = false;
    DateTime shieldExpirationTime;
    bool shieldActive = false;
    // The end of the event's run whose battle the screen starts, when the mission's chapter has a run: the screen
    // leaves for the running one there, and starts no battle of the ended run.
    std::optional<DateTime> runEnd;
    bool leavingEndedRun = false;
    std::vector<LockedChar> charsLockedForThisMission;
    PlayerTeamDescriptionFromGameStateData teamDesc;
    Teammates availableLoanedCharacters;
    std::optional<Teammates> descendedCharacters;
    Comics charComics;

private:
    TSR_REFLECTED(UIBattleTeamSelect);

    void ReportLock(const LockedChar& lock, const ComicCharacter& comic);
    void OnPendingRequestsComplete(EventArgs arguments);
    void SubscribePendingRequests(bool subscribe);

    // The candidate lists of the proposal, kept with their room between proposals.
    std::array<Candidates, 3> candidatePool;
    bool pendingRequestsSubscribed = false;
};

}  // namespace tsr
