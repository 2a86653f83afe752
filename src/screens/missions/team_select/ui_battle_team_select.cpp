/*
 * Runs the screen on which the player puts together a team for a mission. One team description is
 * the working copy: loading fills it with a proposal, picks and saved teams change it, and each
 * change is written to the game state, brought into line with the equipped items and sent to the
 * view slot by slot. A fight request may first have to wait for a player name, for unanswered
 * requests, for the alliance-war reply or for a broken shield. Flags in the window and in the game
 * state remember these waits, and callbacks or the per-frame update carry on from them. Loading
 * has to come first, because it resets those flags and computes the locked and loaned heroes that
 * the other operations read.
 */
#include "screens/missions/team_select/ui_battle_team_select.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "app/common/token_or_string.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/help_popup_types.h"
#include "content/records/ui_names.h"
#include "content/records/vault_offer.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/attack_bodies.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/team_select/battle_team_select.h"
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"
#include "store/store_transition.h"
#include "store/vault_manager.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {
namespace {

// Subscribing and unsubscribing both use this one name, so the two calls address the same event.
constexpr std::string_view kPendingRequestsComplete = "KelmClientPendingRequestsComplete";
// LeaveAnEndedRun compares these two with the current state of the "Dialogs" machine, so they must
// equal the state ids there, or a dialog opened by the fight request stays up after the screen has
// left.
constexpr char kConfirmBreakShieldState[] = "ConfirmBreakShield";
constexpr char kRegistrationPopupState[] = "RegistrationPopup";

// The alliance-war refusals after which the attack cannot be tried again from this screen.
constexpr std::string_view kAttackRefusalsThatLeave[] = {
    "AVA_INVALID_FRONT_INDEX",        "AVA_INVALID_OJECTIVE_INDEX", "AVA_OBJECTIVE_ALREADY_ATTACKED",
    "AVA_COMBAT_ALREADY_IN_PROGRESS", "AVA_FONT_ALREADY_OWNED",     "AVA_OBJECTIVE_TAKEN",
};

// The whole text has to be a number. "123" gives 123; "12a" stops at the letter and returns false
// although id already holds 12; empty text and numbers beyond 64 bits return false too. Callers
// may therefore read id only after a true result. SelectedCharacterToGetInfo also uses the result
// to tell a hero's instance id from a character identifier.
bool ParseInstanceID(std::string_view text, int64_t& id) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size();
}

// Texts of different length are unequal, so a message that merely begins with the expected token
// does not match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

GameStateData& TeamSelectGameState() {
    return Deref(GameStateData::GetInstance());
}

// One shared group is enough. A character without base data or without groups overlaps with
// nobody, not even with itself, which is why the caller compares the identifiers as well.
bool PlayGroupsOverlap(std::string_view a, std::string_view b) {
    const CharacterBaseData* first = CharacterManager::TryGetData(a);
    const CharacterBaseData* second = CharacterManager::TryGetData(b);
    return first && second && std::ranges::any_of(first->GetCharacterPlayGroups(), [&](const std::string& group) {
               return second->GetCharacterPlayGroups().Contains(group);
           });
}

}  // namespace

// Static, so it outlives a single load of the window: OnLoad compares it with the new mission to
// avoid opening the start message again when the same mission is loaded twice in a row.
std::string UIBattleTeamSelect::priorMissionID;

TSR_TYPE(UIBattleTeamSelect, Window) {
    TSR_METHOD(KelmClientPendingRequestsComplete);
    TSR_METHOD(DisplayingHealButton);
    TSR_METHOD(HidingHealButton);
    TSR_METHOD(SavePreferredComics);
    TSR_METHOD(OnHealOrReviveClicked);
}

// Null when a manager or the game state is absent or no mission is set on the board, so callers
// test the result. OnLoad dereferences it only after the identifier has been found valid.
Mission* UIBattleTeamSelect::CurrentMission() const {
    const MissionManager* missions = MissionManager::GetInstance();
    const GameStateData* state = GameStateData::GetInstance();
    return missions && state && !state->gameBoardMission.empty() ? missions->GetMission(state->gameBoardMission)
                                                                 : nullptr;
}

// --- Loading.

void UIBattleTeamSelect::OnLoad() {
    Window::OnLoad();
    GameStateData& state = TeamSelectGameState();
    // The window returns to a pool and is loaded again, so what an earlier use left behind is
    // reset here. A wait flag still set would let the next answered request start a battle that
    // nobody asked for on this visit.
    state.teamSelectCurrentMission.clear();
    state.UIConfirmBreakShieldConfirm = false;
    state.UIConfirmBreakShieldFailed.reset();
    shieldExpirationTime = DateTime();
    shieldActive = false;
    requestedSaveTeamID = 0;
    waitingForNameToStartFight = false;
    waitingForPrevResultsToStartFight = false;
    waitingForWebRequestToStartFight = false;
    charsLockedForThisMission.clear();
    teamDesc = PlayerTeamDescriptionFromGameStateData();
    // The game client announces answered requests on the dispatcher, which reaches this window only while it listens.
    SubscribePendingRequests(true);

    const MissionManager* missions = MissionManager::GetInstance();
    // Leaves before anything below dereferences the mission. The subscription made above is undone
    // in OnReleasedToPool.
    if (state.gameBoardMission.empty() || !missions || !missions->IsMissionIdentifierValid(state.gameBoardMission)) {
        UIManager::TriggerTransition("Back");
        return;
    }
    Mission& mission = Deref(CurrentMission());
    PlayerData& player = CurrentPlayer();
    const ComicManager* comicManager = ComicManager::GetInstance();
    const Comics comics = comicManager ? comicManager->CopyCharacterComicList() : Comics();
    // Fills three things at once: the proposed team, the heroes on loan and the heroes locked for
    // this mission. It has to run before UpdateRosterCharacters, which reads the last two. The
    // null at the end means that no saved team is asked for; UpdateFromSavedTeam passes one there.
    HandleCharacterSlotInitialization(mission, comics, player.GetPreferredCharacterComics(), teamDesc,
                                      availableLoanedCharacters, charsLockedForThisMission, nullptr);
    SendTeamRequirementsToUI(mission);
    // Only the game state is written at this point; the items follow at the end of loading, once
    // their boosts are refreshed too.
    teamDesc.WriteToGameStateData();
    UpdateRosterCharacters();

    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        SendTeamCharInfo(slot);
    }
    // Slot 0 unless a comic was sold and a previous selection is remembered; then it is the slot
    // that holds that character or one of its group. The loop above has already sent every slot,
    // so this repeats one of them as the last the view receives. A result outside the slot range
    // repeats none.
    int selected = 0;
    if (!state.teamSelectPreviousSelection.empty() && state.teamSelectSoldComic) {
        selected = teamDesc.GetFirstSlotOfCharIdentifierOrGroup(state.teamSelectPreviousSelection);
    }
    if (selected >= 0 && selected < PlayerTeamDescriptionFromGameStateData::kSlotCount) {
        SendTeamCharInfo(selected);
    }
    // Both values serve one return to this screen. Left in place, they would steer the next load
    // as well.
    state.teamSelectPreviousSelection.clear();
    state.teamSelectSoldComic = false;

    SetupComicStoreRecruitButton();
    if (UIManager::GetCondition(UICondition::kSkipMetagameMap)) {
        View().DisableBackButton();
    }

    const EventsManager* events = EventsManager::GetInstance();
    // An empty runEnd means that no end is known, and LeaveAnEndedRun then never leaves by itself.
    runEnd.reset();
    leavingEndedRun = false;
    // Loaded again under its team-ups popup, the selection comes back from the alliance screen that the popup opened,
    // which it does not stand under: it is still the selection of the run that it was opened in, which may have ended
    // meanwhile, and then it leaves for the running run's map.
    const bool backFromAlliance =
        UIManager::GetStateMachineCurrentStateId(UIMachine::kGameScreens) == UIStateId::kTeamUpsPopup;
    // The remembered end counts only for the same mission. In all other cases the end is read from
    // the leaderboard of the mission's chapter, where a default endTime means that the run has
    // none.
    if (backFromAlliance && state.teamSelectRunMission == state.gameBoardMission) {
        runEnd = state.teamSelectRunEnd;
    } else if (const std::shared_ptr<Leaderboard> run =
                   events ? events->GetChapterLeaderboard(mission.GetChapterId()) : nullptr;
               run && run->IsValid() && run->endTime != DateTime()) {
        runEnd = run->endTime;
    }
    // Written even when empty, so that a later return from the alliance screen finds the end that
    // belongs to this mission and not one from an earlier selection.
    state.teamSelectRunEnd = runEnd;
    state.teamSelectRunMission = state.gameBoardMission;
    // A shield matters only on a player-versus-player board with shield offers. Elsewhere the
    // values reset at the top stand, and TriggerStartTransition asks nothing about a shield.
    if (const std::shared_ptr<Leaderboard> board = events ? events->GetCurrentChapterLeaderboard() : nullptr;
        board && board->IsValid() && board->isPvp && !board->shieldOffers.empty()) {
        shieldExpirationTime = player.GetShieldExpirationTime(board->guid);
        shieldActive = shieldExpirationTime > GameClient::GetCurrentServerTime();
    }

    View().SetFullTeamIsLoaded(true);
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::BattleTeamSelectOpened);
    }
    // The seen flag limits the save to the first opening. The data is copied, changed and set back
    // before the save, so the save includes the new flag.
    if (player.IsLoaded() && !player.GetTutorialAnalyticsTrackingData().seenTeamSelect) {
        TutorialAnalyticsTrackingData tracking = player.GetTutorialAnalyticsTrackingData();
        tracking.seenTeamSelect = true;
        player.SetTutorialAnalyticsTrackingData(tracking);
        player.SaveToSaveGame();
    }

    const std::string missionId = mission.GetIdentifier();
    if (mission.HasStartMissionMessagePopup() && !mission.StartMessageIsInGameBoard()) {
        const std::shared_ptr<PlayerMissionData> record = player.LookupMissionData(missionId);
        // The message opens by itself only if the last loaded mission was another one and no
        // battle of this one has started. Loading A, then A again, shows it once; loading A, B and
        // A shows it a second time for A as long as A has no started battle. The info button
        // appears in either case.
        if (missionId != priorMissionID && (!record || !record->GetBattleStarted())) {
            ShowMissionInfoMessage();
        }
        View().ShowMissionInfoButton();
    }
    // Must follow the comparison above; set earlier, the identifiers would be equal on every load
    // and the message would never open by itself.
    priorMissionID = missionId;
    View().InitPuzzleModeShutter();

    // Sending comes last, so the view receives the slots after the refresh and the filling. Boosts
    // are refreshed only here, while team-ups are refreshed again with each committed team.
    if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance()) {
        items->RefreshTeamUps();
        items->RefreshBoosts(&mission);
        items->FillEmptySlots();
        items->SendEquippedItemsToScript(SlotCallbacks(), false);
    }
    View().DoneLoading();
}

// The dispatcher's callback refers to this window by address. Unsubscribing before the release
// keeps announcements from reaching a window that lies in the pool.
void UIBattleTeamSelect::OnReleasedToPool() {
    SubscribePendingRequests(false);
    Window::OnReleasedToPool();
}

// The flag makes repeated calls harmless: a second subscription would run the handler twice for
// one announcement, and unsubscribing without a subscription does nothing.
void UIBattleTeamSelect::SubscribePendingRequests(bool subscribe) {
    if (subscribe == pendingRequestsSubscribed) {
        return;
    }
    pendingRequestsSubscribed = subscribe;
    // Built anew on each call from the same object and method, so that the callback removed is
    // equal to the one added.
    const EventDispatcher::Callback callback{this, &UIBattleTeamSelect::OnPendingRequestsComplete};
    if (subscribe) {
        EventDispatcher::Subscribe(kPendingRequestsComplete, callback);
    } else {
        EventDispatcher::UnSubscribe(kPendingRequestsComplete, callback);
    }
}

// Fits the handler to the dispatcher, which passes arguments; both they and the boolean result of
// the method called are dropped.
void UIBattleTeamSelect::OnPendingRequestsComplete(EventArgs /*arguments*/) {
    KelmClientPendingRequestsComplete();
}

// The callbacks hold the view's address and let the item context draw into the slots directly.
// They are built for each send and not kept by this window.
TeamSelectItemContext::TeamSelectItemContextCallbacks UIBattleTeamSelect::SlotCallbacks() {
    TeamSelectItemContext::TeamSelectItemContextCallbacks callbacks;
    BattleTeamSelect& view = View();
    callbacks.showTeamUpInSlotBattleTeamSelect = {&view, &BattleTeamSelect::ShowTeamUpInSlot};
    callbacks.showBoostInSlotBattleTeamSelect = {&view, &BattleTeamSelect::ShowBoostInSlot};
    callbacks.showEmptySlot = {&view, &BattleTeamSelect::ShowEmptySlot};
    return callbacks;
}

void UIBattleTeamSelect::SendTeamRequirementsToUI(Mission& mission) {
    const BattleTeamSelectSlotRequirements requirements(mission);
    View().SetMaxSlots(mission.GetMaxSlots());
    View().SetupTeamRequirements(requirements);
}

// Rebuilds the whole roster in the view: cleared, filled with loaned heroes, then with owned ones,
// and closed with DoneAddingCharacters. It depends on the current loaned and locked lists, so
// whoever recomputes these and wants the roster to show it has to call this afterwards.
void UIBattleTeamSelect::UpdateRosterCharacters() {
    PlayerData& player = CurrentPlayer();
    if (player.UpdateSavedVIPStatus()) {
        player.SaveToSaveGame();
    }
    // Cleared before the rebuild, so one change makes Update rebuild the roster once and not in
    // every frame.
    TeamSelectGameState().teamSelectCharacterModified = false;
    BattleTeamSelect& view = View();
    view.ClearCharacterData();
    for (const Teammate& teammate : availableLoanedCharacters) {
        if (teammate) {
            view.AddLoanedCharacterData(*teammate);
        }
    }
    // This copy is more than input for the loop: HoldsAHeroNoLongerOwned later compares it with
    // the comic manager to notice heroes that have gone since the roster was built.
    if (const ComicManager* comicManager = ComicManager::GetInstance()) {
        charComics = comicManager->CopyCharacterComicList();
    }
    Mission* mission = CurrentMission();
    const std::string missionId = mission ? mission->GetIdentifier() : std::string();
    for (const std::shared_ptr<ComicCharacter>& comic : charComics) {
        const CharacterBaseData* definition = comic ? comic->GetCharacter() : nullptr;
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        if (!definition) {
            Log::Error("Could not find character base data for {}", comic ? comic->GetIdentifier() : "");
            continue;
        }
        if (!progress) {
            Log::Error("Could not find character progress data for {}", comic->GetIdentifier());
            continue;
        }
        const bool locked = LockedChar::IncludesCharComic(charsLockedForThisMission, comic.get());
        // The progress is compared by identity, so a loaned hero hides an owned one only if it was
        // derived from that very hero. As progress is not null here, a loaned hero without an
        // origin hides nobody.
        if (locked && std::ranges::any_of(availableLoanedCharacters, [&](const Teammate& teammate) {
                return teammate && teammate->OriginProgressData() == progress;
            })) {
            continue;  // its descended form stands in the roster
        }
        // True once a single required slot accepts both the category and the level. A hero who
        // fails slot 0 by category but passes slot 1 on both counts matches, and the loop ends
        // before slot 2. Locked heroes, and missions without required categories, give false.
        bool matches = false;
        if (!locked && mission && mission->HasRequiredCategories()) {
            const int level = progress->GetCurrentEffectiveLevelModifiedForMission(missionId, 0);
            for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount && !matches; ++slot) {
                matches = mission->IsRequiredSlot(slot) && mission->MeetsSlotRequiredCategories(slot, *definition) &&
                          mission->MeetsSlotRequiredCategoryLevel(slot, level);
            }
        }
        // Locked heroes are added too, with their flag, so that a pick of one can be answered with
        // the reason. The id goes out as decimal text, the form that ParseInstanceID reads back.
        view.AddOwnedCharacterData(std::to_string(comic->GetInstanceID()), locked, matches);
    }
    view.DoneAddingCharacters();
}

// Tells the view what teamDesc holds in one slot: an empty text for nobody, the instance id for an
// owned hero, and the character identifier with the ascended hero's id for the rest. Since it
// reads only the team, calling it after a refused pick puts the view back to what really stands in
// the slot.
void UIBattleTeamSelect::SendTeamCharInfo(int slot, int /*pageToChar*/) {
    if (teamDesc.IsEmpty(slot)) {
        View().SetCharInTeamSlot(slot, "");
    } else if (teamDesc.IsComicCharacterInSlot(slot)) {
        View().SetCharInTeamSlot(slot, teamDesc.GetComicInstanceIDAsString(slot));
    } else {
        const std::string ascendedComicInstanceId = std::to_string(teamDesc.GetAscendedComicInstanceIdInSlot(slot));
        View().SetLoanedCharInTeamSlot(slot, teamDesc.GetCharIdentifier(slot), ascendedComicInstanceId);
    }
}

// --- Picking from the roster.

void UIBattleTeamSelect::SelectedOwnedCharacterFromRoster(int slot, std::string_view comicInstanceId) {
    int64_t id = 0;
    const ComicManager* comicManager = ComicManager::GetInstance();
    // The text is parsed first, so the manager is asked only with a complete number.
    const std::shared_ptr<ComicCharacter> comic =
        ParseInstanceID(comicInstanceId, id) && comicManager ? comicManager->GetCharacterComic(id) : nullptr;
    if (!comic) {
        Log::Error("No hero of the player has the instance id {}", comicInstanceId);
        return;
    }
    SelectedCharacterFromRoster(slot, comic->GetCharacterProgressData(), comic, comic->GetCharacterIdentifier(), id);
}

// Passing no comic sends the pick down the path for loaned heroes, and the origin's instance id
// helps to find the descended form that belongs to this hero.
void UIBattleTeamSelect::SelectedDescendedCharacterFromRoster(int slot,
                                                              const std::shared_ptr<CharacterProgressData>& progress) {
    if (progress) {
        SelectedCharacterFromRoster(slot, progress, nullptr, progress->GetIdentifier(),
                                    progress->GetOriginInstanceId());
    }
}

// With neither progress nor comic, the identifier alone decides, and the origin searched for is 0.
void UIBattleTeamSelect::SelectedLoanedCharacterFromRoster(int slot, std::string_view characterId) {
    SelectedCharacterFromRoster(slot, nullptr, nullptr, characterId, 0);
}

// Answers a pick of a locked hero with the notification for its reason. Where a notification needs
// a name or an identifier, that is put into the game state before the transition is triggered.
// Reasons without a case show nothing, and the pick is dropped all the same.
void UIBattleTeamSelect::ReportLock(const LockedChar& lock, const ComicCharacter& comic) {
    GameStateData& state = TeamSelectGameState();
    switch (lock.lockedReason) {
        case CharacterLockedReason::OnOtherTeam: {
            const CharacterBaseData* definition = comic.GetCharacter();
            state.teamSelectDuplicateCharGroup =
                definition ? LocalizationManager::Localize(definition->GetName()) : std::string();
            UIManager::TriggerTransition("CharOnEnemyTeamNotification");
            break;
        }
        case CharacterLockedReason::NotCorrectCategory:
            UIManager::TriggerTransition("CharNotCorrectCategoryNotification");
            break;
        case CharacterLockedReason::LevelTooHigh: UIManager::TriggerTransition("CharLevelTooHighNotification"); break;
        case CharacterLockedReason::LevelTooLow: UIManager::TriggerTransition("CharLevelTooLowNotification"); break;
        case CharacterLockedReason::MatchesRequiredCharacterPlayGroup:
            state.teamSelectRequiredCharIdentifier = lock.userData.GetOr(LockedChar::recruitmentIdentifierProperty);
            UIManager::TriggerTransition("MatchesRequiredCharacterPlayGroupNotification");
            break;
        default: break;
    }
}

// All picks from the roster end here. The steps are: refuse a locked hero, choose the target slot,
// apply the mission's slot rules, then place the hero as loaned, owned or temporary. A pick that
// reaches the placing but may not stand there leaves the team unchanged, and the slot is sent
// again so that the view agrees with the team.
void UIBattleTeamSelect::SelectedCharacterFromRoster(int slot, const std::shared_ptr<CharacterProgressData>& progress,
                                                     const std::shared_ptr<ComicCharacter>& comic,
                                                     std::string_view characterId, int64_t comicInstanceId) {
    if (comic && LockedChar::IncludesCharComic(charsLockedForThisMission, comic.get())) {
        ReportLock(LockedChar::GetByCharComic(charsLockedForThisMission, comic.get()), *comic);
        return;
    }
    Mission* mission = CurrentMission();
    int target = slot;
    // Counts the slots whose hero is the same character or shares a play group; empty slots and
    // temporary characters do not count. No conflict lets the new hero look for a free slot, and
    // one makes him replace the hero he conflicts with. With two, for example in slots 0 and 2,
    // replacing one would leave the other in conflict, so the pick is refused.
    int conflicts = 0;
    int conflicting = -1;
    for (int other = 0; other < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++other) {
        if (teamDesc.IsEmpty(other) || teamDesc.IsTemporaryCharacterInSlot(other)) {
            continue;
        }
        const std::string held = teamDesc.GetCharIdentifier(other);
        if (held == characterId || PlayGroupsOverlap(held, characterId)) {
            ++conflicts;
            conflicting = other;
        }
    }
    if (conflicts >= 2) {
        SendTeamCharInfo(slot);
        return;
    }
    if (conflicts == 1) {
        target = conflicting;
    } else {
        const int free = teamDesc.FindBestSlotForNewChar(characterId);
        // The proposed slot is used only if it exists and the mission allows it. With two slots
        // allowed and slot 2 proposed, 2 < 2 fails and the slot the player picked stays the
        // target.
        if (free >= 0 && free < PlayerTeamDescriptionFromGameStateData::kSlotCount &&
            (!mission || free < mission->GetMaxSlots())) {
            target = free;
        }
    }

    if (mission) {
        const std::string missionId = mission->GetIdentifier();
        if (mission->IsSlotForbidden(target)) {
            return;
        }
        const CharacterBaseData* definition = CharacterManager::TryGetData(characterId);
        const bool required = mission->IsRequiredSlot(target);
        // Only the category is tested here, since it applies to loaned and owned heroes alike. The
        // level follows in the loaned search or in the check for required slots below.
        if (required && (!definition || !mission->MeetsSlotRequiredCategories(target, *definition))) {
            SendTeamCharInfo(target);
            return;
        }
        // No comic means that the hero is not picked as an owned one, so he is looked up among the
        // mission's loaned heroes first, by origin too, and then among the descended heroes
        // without one. A hit is complete with level and abilities and returns at once; otherwise
        // the steps below decide.
        if (!comic && !characterId.empty()) {
            const int requiredLevel = mission->GetRequiredCategoryLevelForSlot(target);
            const int64_t origin = progress ? progress->GetOriginInstanceId() : 0;
            Teammate teammate = mission->FindFirstLoanedCharacterWithId(availableLoanedCharacters, HString(characterId),
                                                                        requiredLevel, missionId, {}, origin);
            if (!teammate && descendedCharacters) {
                teammate = mission->FindFirstLoanedCharacterWithId(*descendedCharacters, HString(characterId),
                                                                   requiredLevel, missionId, {}, 0);
            }
            if (teammate) {
                const std::vector<int> abilities = teammate->CharacterAbilityLevels();
                const std::vector<int> sets =
                    PlayerTeamDescriptionFromGameStateData::GetStartingAbilitySetsForLoanedCharacter(*teammate);
                teamDesc.SetLoanedCharacter(target, teammate->CharacterID().ToString(), abilities, sets,
                                            teammate->CharacterLevel(), teammate->EffectiveLevelOverride(),
                                            teammate->GetOriginComicId());
                CommitTeamChangesToGameStateData();
                SendTeamCharInfo(target);
                return;
            }
        }
        // A required slot takes only a hero whose progress meets category and level, never a
        // temporary character. The test for a comic already in the team keeps one hero out of two
        // slots: picked again, he conflicts with himself, his own slot becomes the target and
        // nothing changes.
        if (required) {
            if (progress && definition && mission->MeetsSlotRequiredCategories(target, *definition) &&
                mission->MeetsSlotRequiredCategoryLevel(
                    target, progress->GetCurrentEffectiveLevelModifiedForMission(missionId, 0)) &&
                !teamDesc.IsComicInTeam(comicInstanceId)) {
                teamDesc.SetComic(target, comicInstanceId);
                CommitTeamChangesToGameStateData();
            }
            SendTeamCharInfo(target);
            return;
        }
    }

    // Reached for slots without requirements, or without a mission. An identifier that is neither
    // owned nor loaned is placed as a temporary character, provided it is a valid one.
    if (comic) {
        if (!teamDesc.IsComicInTeam(comicInstanceId)) {
            teamDesc.SetComic(target, comicInstanceId);
            CommitTeamChangesToGameStateData();
        }
    } else if (CharacterManager::IsCharacterIdentifierValid(characterId)) {
        teamDesc.SetTemporaryChar(target, characterId);
        CommitTeamChangesToGameStateData();
    }
    SendTeamCharInfo(target);
}

// Carries teamDesc into the game state and then brings the items into line with it. The heroes in
// the view are not sent here, so code that has changed slots follows with SendTeamCharInfo.
void UIBattleTeamSelect::CommitTeamChangesToGameStateData() {
    teamDesc.WriteToGameStateData();
    if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance()) {
        items->RefreshTeamUps();
        items->FillEmptySlots();
        items->SendEquippedItemsToScript(SlotCallbacks(), false);
    }
}

// --- Starting the fight.

void UIBattleTeamSelect::TryStartFight() {
    const PlayerData& player = CurrentPlayer();
    // Recorded before the name is asked for, because both waits can be open together. If the name
    // comes first, Update clears its flag, sees this one still set and does nothing; the answered
    // requests then start the fight. In the other order Update starts it.
    waitingForPrevResultsToStartFight = player.HasPendingRequests();
    if (ShouldShowPVPRegistration()) {
        // Reset before the registration opens, so that a true value seen later in Update answers
        // this request and not an earlier one.
        TeamSelectGameState().nameRegistrationDone = false;
        UIManager::TriggerTransition("RegisterName");
        waitingForNameToStartFight = true;
        UIManager::TriggerTransition("TestServerConnectivity");
        return;
    }
    if (const Mission* mission = CurrentMission(); mission && mission->IsAVA()) {
        TryStartAvAFight();
        return;
    }
    if (waitingForPrevResultsToStartFight) {
        UIManager::TriggerTransition("TestServerConnectivity");
        return;
    }
    TriggerStartTransition();
}

// Only a player without a name is asked, and only where others will see it: in a
// player-versus-player mission or in a chapter with a leaderboard.
bool UIBattleTeamSelect::ShouldShowPVPRegistration() const {
    const Mission* mission = CurrentMission();
    if (!CurrentPlayer().GetName().empty()) {
        return false;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const std::string chapter = mission ? mission->GetChapterId() : std::string();
    return (mission && mission->IsPVP()) || (events && !events->GetALeaderboardGuidForChapter(chapter).empty());
}

// The shield can run out while the player is still choosing. This only ever switches the flag off;
// it is switched on in OnLoad alone. At the exact moment of expiry the shield counts as gone, in
// both places.
void UIBattleTeamSelect::UpdateShieldedState() {
    if (shieldActive && shieldExpirationTime <= GameClient::GetCurrentServerTime()) {
        shieldActive = false;
    }
}

// The run's end is the server's, read on the device's calendar as the map's box counts down to it.
bool UIBattleTeamSelect::LeaveAnEndedRun() {
    // True tells the caller to stop, as the screen is leaving or about to. The flag matters
    // because Update asks in every frame, and without it each frame would trigger the way back
    // again.
    if (leavingEndedRun) {
        return true;
    }
    // The end itself already counts as ended: with an end at 12:00:00 the screen stays at 11:59:59
    // and leaves at 12:00:00.
    if (!runEnd || GameClient::GetServerTimeOnDeviceClock() < *runEnd) {
        return false;
    }
    leavingEndedRun = true;
    // With both waits dropped, a late name or a late answer finds no fight to resume.
    waitingForNameToStartFight = false;
    waitingForPrevResultsToStartFight = false;
    // What its Fight opened goes with it, the shield's question and the name that a versus battle asks first: no
    // battle of the ended run follows.
    if (const std::string dialog = UIManager::GetStateMachineCurrentStateId("Dialogs");
        dialog == kConfirmBreakShieldState || dialog == kRegistrationPopupState) {
        UIManager::TriggerTransition(UITrigger::kDone);
    }
    UIManager::TriggerTransition("BattleTeamSelectBack");
    return true;
}

// The common last step for a direct start, for a wait that has ended and for an accepted
// alliance-war attack. The run's end and the shield are checked here, not when the button is
// pressed, because time may have passed in between. With an active shield only the question opens,
// and Update continues once the reply is in the game state.
void UIBattleTeamSelect::TriggerStartTransition() {
    if (LeaveAnEndedRun()) {
        return;
    }
    UpdateShieldedState();
    if (shieldActive) {
        UIManager::TriggerTransition("ConfirmBreakShield");
        return;
    }
    if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance()) {
        items->StartBattle(*this);
    } else {
        StartFight();
    }
}

// Starts only when neither the name nor earlier results are outstanding; otherwise the wait that
// ends last starts the fight.
void UIBattleTeamSelect::StartIfReady() {
    if (!waitingForNameToStartFight && !waitingForPrevResultsToStartFight) {
        TriggerStartTransition();
    }
}

void UIBattleTeamSelect::TryStartAvAFight() {
    GameClient* client = GameClient::GetInstance();
    if (waitingForWebRequestToStartFight || !client) {
        return;
    }
    const PlayerData& player = CurrentPlayer();
    const AttackRequestBody body(teamDesc, player.GetActiveAVABattleId());
    // Set before the call, so that a second press cannot send a second attack and a reply arriving
    // during the call can still clear it.
    waitingForWebRequestToStartFight = true;
    client->AttackObjective(
        player.GetPublicGUID(), body, [this](bool success, const CombatState* /*state*/, const std::string& message) {
            // Cleared on success and refusal alike, or a refused attack could not be tried again.
            waitingForWebRequestToStartFight = false;
            const auto back = [](int /*button*/) { UIManager::TriggerTransition("BattleTeamSelectBack"); };
            // A success can mean two things. With this message the battle is already decided, so
            // the player gets a notice whose button leads back; any other success goes on to the
            // fight.
            if (success && EqualsIgnoringCase(message, "AVA_BATTLE_AUTO_RESOLVED")) {
                UIGenericTextDialogue::ShowMessage(LocalizationManager::Localize("UI_AvA_Attack_Success_title"),
                                                   LocalizationManager::Localize(message), "UI_Button_Ok", {}, back,
                                                   false);
            } else if (success) {
                TriggerStartTransition();
            } else {
                // The reason must equal an entry of the list exactly. "AVA_OBJECTIVE_TAKEN" is
                // listed, so the button leads back; a reason not listed gets an empty delegate,
                // and the player stays here with the team intact.
                const bool leave =
                    std::ranges::find(kAttackRefusalsThatLeave, message) != std::end(kAttackRefusalsThatLeave);
                UIGenericTextDialogue::ShowMessage(TokenOrStringExtension::ResolveLoc("UI_AvA_Attack_Failed_title"),
                                                   TokenOrStringExtension::ResolveLoc(message), "UI_Button_Ok", {},
                                                   leave ? Delegate<void(int)>(back) : Delegate<void(int)>(), false);
            }
        });
}

// Announcements also come when no fight is waiting, and then nothing happens. The flag is cleared
// before the start, so a second announcement does not start the fight again. If the name is still
// missing, Update takes over the start.
bool UIBattleTeamSelect::KelmClientPendingRequestsComplete() {
    if (waitingForPrevResultsToStartFight) {
        waitingForPrevResultsToStartFight = false;
        if (!waitingForNameToStartFight) {
            TriggerStartTransition();
        }
    }
    return false;
}

// --- Each frame.

void UIBattleTeamSelect::Update() {
    GameStateData& state = TeamSelectGameState();
    // Comes before all other work: once the run has ended, no team change and no start is handled
    // any more.
    if (LeaveAnEndedRun()) {
        return;
    }
    // Runs before the saved team and the roster, so that these steps work with heroes the player
    // still has.
    if (HoldsAHeroNoLongerOwned()) {
        FollowTheHeroesOwned();
    }
    if (requestedSaveTeamID != 0) {
        UpdateFromSavedTeam();
    }
    if (state.teamSelectCharacterModified) {
        // The roster is rebuilt and every slot sent again below, so the player's selected slot is
        // noted first and restored at the end.
        const int selected = View().SelectedTeamSlot();
        UpdateRosterCharacters();
        // The team's places show the entries just made, or a hero levelled on his own screen keeps his old level.
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            SendTeamCharInfo(slot);
        }
        View().SelectTeamSlot(selected);
    }
    // No value means that no reply about the shield has come; true means that breaking it failed,
    // false that it worked. The reply waits until this window is on top, and the reset below makes
    // sure it is handled once.
    if (state.UIConfirmBreakShieldFailed.has_value() && IsTop()) {
        if (*state.UIConfirmBreakShieldFailed) {
            UIManager::TriggerTransition("BreakShieldFailed");
        } else if (state.UIConfirmBreakShieldConfirm) {
            // The shield is broken: a reply to a second break, asked for while this one was on its way, would come
            // over the battle, where nothing waits for it.
            state.UIConfirmBreakShieldConfirm = false;
            // Starts the battle directly instead of through TriggerStartTransition: shieldActive
            // still holds what loading found, so that way would ask about the shield again.
            if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance(); items && !LeaveAnEndedRun()) {
                items->StartBattle(*this);
            }
        }
        state.UIConfirmBreakShieldFailed.reset();
    }
    if (state.playerDataDisplayMovedComicsToCacheMessage) {
        state.playerDataDisplayMovedComicsToCacheMessage = false;
        UIManager::TriggerTransition("ComicsMovedToCache");
    }
    if (waitingForNameToStartFight && state.nameRegistrationDone) {
        state.nameRegistrationDone = false;
        // A registration that ends without a name leaves the wait in place, and no fight starts.
        if (!CurrentPlayer().GetName().empty()) {
            waitingForNameToStartFight = false;
            if (!waitingForPrevResultsToStartFight) {
                TriggerStartTransition();
            }
        }
    }
}

// Checks the heroes in the team and those in the last roster copy, so a hero who is gone but was
// not chosen is noticed as well. An id of 0 stands for no comic and is skipped. After
// FollowTheHeroesOwned the copy is fresh, and the next frame finds nothing to do.
bool UIBattleTeamSelect::HoldsAHeroNoLongerOwned() const {
    const ComicManager* comicManager = ComicManager::GetInstance();
    if (!comicManager) {
        return false;
    }
    const auto gone = [comicManager](int64_t id) { return id != 0 && !comicManager->IsInstanceIDValid(id); };
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        if (gone(teamDesc.GetComicInstanceID(slot)) || gone(teamDesc.GetAscendedComicInstanceIdInSlot(slot))) {
            return true;
        }
    }
    return std::ranges::any_of(charComics, [&gone](const std::shared_ptr<ComicCharacter>& comic) {
        return comic && gone(comic->GetInstanceID());
    });
}

// Takes the heroes who are gone out of the team and proposes again, since the locked and loaned
// lists were computed with them. The roster comes after the proposal because it shows those lists.
void UIBattleTeamSelect::FollowTheHeroesOwned() {
    const ComicManager* comicManager = ComicManager::GetInstance();
    const auto gone = [comicManager](int64_t id) {
        return id != 0 && !(comicManager && comicManager->IsInstanceIDValid(id));
    };
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        if (gone(teamDesc.GetComicInstanceID(slot)) || gone(teamDesc.GetAscendedComicInstanceIdInSlot(slot))) {
            teamDesc.RemoveChar(slot);
        }
    }
    // The proposal starts from the team in the game state: the one shown, without the heroes gone.
    teamDesc.WriteToGameStateData();
    if (Mission* mission = CurrentMission()) {
        // Copied from the manager and not taken from charComics, which still contains the heroes
        // who are gone until UpdateRosterCharacters renews it.
        const Comics comics = comicManager ? comicManager->CopyCharacterComicList() : Comics();
        HandleCharacterSlotInitialization(*mission, comics, CurrentPlayer().GetPreferredCharacterComics(), teamDesc,
                                          availableLoanedCharacters, charsLockedForThisMission, nullptr);
    }
    CommitTeamChangesToGameStateData();
    UpdateRosterCharacters();
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        SendTeamCharInfo(slot);
    }
}

void UIBattleTeamSelect::UpdateFromSavedTeam() {
    Mission* mission = CurrentMission();
    PlayerData& player = CurrentPlayer();
    const std::shared_ptr<SavedTeam> saved = player.GetSavedTeams().FindTeam(requestedSaveTeamID);
    // Back to 0, the value for no request, so that Update applies each request once.
    requestedSaveTeamID = 0;
    if (mission) {
        // With a null saved team this is the same call as in OnLoad and yields the ordinary
        // proposal.
        HandleCharacterSlotInitialization(*mission, charComics, player.GetPreferredCharacterComics(), teamDesc,
                                          availableLoanedCharacters, charsLockedForThisMission, saved.get());
    }
    CommitTeamChangesToGameStateData();
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        SendTeamCharInfo(slot);
    }
}

// --- Saved teams, information and training.

std::vector<bool> UIBattleTeamSelect::CanUseSavedTeamMembers(const SavedTeam& team) const {
    // Tries the saved team on a separate description and reports for each member whether the trial
    // placed him; the team on screen is not touched. With members 10, 0 and 12 and only 10 placed,
    // the result is true, true, false: an empty place counts as usable. Entries after the third
    // stay false.
    std::vector<bool> usable(team.teamMemberCharComicInstanceIDs.size(), false);
    const MissionManager* missions = MissionManager::GetInstance();
    Mission* mission = missions ? missions->GetMission(TeamSelectGameState().teamSelectCurrentMissionContext) : nullptr;
    if (!mission) {
        return usable;  // no team selection is in progress
    }
    // The trial runs the whole proposal, whose descended heroes are handed to the view again as in any proposal.
    auto& self = const_cast<UIBattleTeamSelect&>(*this);
    PlayerTeamDescriptionFromGameStateData trial;
    Teammates teammates;
    std::vector<LockedChar> locks;
    // The proposal gets its own copy, so the caller's saved team stays as it was.
    SavedTeam copy = team;
    self.HandleCharacterSlotInitialization(*mission, charComics, {}, trial, teammates, locks, &copy);
    for (size_t member = 0; member < std::min<size_t>(usable.size(), 3); ++member) {
        const int64_t id = team.teamMemberCharComicInstanceIDs[member];
        usable[member] = id == 0 || trial.IsComicInTeam(id);
    }
    return usable;
}

// Leaves in the game state what the character information needs. A text that is a number names an
// owned hero; anything else is a character identifier, and if that character stands in the team on
// loan, his levels are taken from the slot, as the player has no progress for him to read.
void UIBattleTeamSelect::SelectedCharacterToGetInfo(std::string_view comicOrCharacterId) {
    GameStateData& state = TeamSelectGameState();
    if (!state.gameBoardMission.empty()) {
        state.teamSelectCurrentMission = state.gameBoardMission;
    }
    int64_t id = 0;
    if (ParseInstanceID(comicOrCharacterId, id)) {
        state.comicInfoComicInstanceID = id;
    } else {
        state.comicInfoCharacterIdentifier = comicOrCharacterId;
        const int slot = teamDesc.GetSlotOfCharIdentifier(comicOrCharacterId);
        std::string identifier;
        int level = 0;
        int effective = 0;
        int64_t origin = 0;
        if (slot >= 0 && slot < PlayerTeamDescriptionFromGameStateData::kSlotCount &&
            teamDesc.GetLoanedCharIdentifierAndLevel(slot, identifier, level, effective, origin)) {
            state.comicInfoCharacterLevel = level;
            // A level of 0 means that only the effective level is known. Level 0 with effective
            // 120 stores 120 as effective. Level 94 stores 94 as the level, and as effective level
            // too for a descended hero; for another loaned hero the effective level is left empty.
            if (level != 0) {
                state.comicInfoCharacterEffectiveLevel =
                    teamDesc.IsDescendedCharacterInSlot(slot) ? std::optional<int>(level) : std::nullopt;
            } else {
                state.comicInfoCharacterEffectiveLevel = effective;
            }
            state.comicInfoLoanedCharacterFromMission = true;
            state.characterInfoIsUnownedCharacter = true;
            std::array<std::optional<int>*, 3> levels = {&state.comicInfoLoanedCharacterAbilityLevel0,
                                                         &state.comicInfoLoanedCharacterAbilityLevel1,
                                                         &state.comicInfoLoanedCharacterAbilityLevel2};
            for (int ability = 0; ability < 3; ++ability) {
                int abilityLevel = 0;
                int set = 0;
                teamDesc.GetLoanedCharAbilitySlotLevel(slot, ability, abilityLevel, set);
                *levels[static_cast<size_t>(ability)] = abilityLevel;
            }
        }
    }
    state.comicInfoHideUnlockedNotification = true;
}

void UIBattleTeamSelect::SelectedCharacterToTrain(std::string_view comicInstanceId) {
    int64_t id = 0;
    if (ParseInstanceID(comicInstanceId, id)) {
        TeamSelectGameState().comicInfoComicInstanceID = id;
    }
}

CharacterLockedReason UIBattleTeamSelect::GetCharLockedReason(int64_t comicInstanceId) const {
    const LockedChar lock = LockedChar::GetFirstByInstanceID(charsLockedForThisMission, comicInstanceId);
    // The id is compared again because the lookup returns a lock even when none fits; a lock for
    // another id means that this hero has none, reported as Unknown.
    return lock.comicInstanceID == comicInstanceId ? lock.lockedReason : CharacterLockedReason::Unknown;
}

// --- Other operations.

void UIBattleTeamSelect::ShowMissionInfoMessage() {
    const Mission* mission = CurrentMission();
    HelpPopupManager* help = HelpPopupManager::GetInstance();
    if (!mission || !help) {
        return;
    }
    // Queued first, then shown, and only then the transition, so the popup has its content when
    // its state is entered.
    help->TryQueueStartMessagePopup(*mission, false);
    help->ShowQueuedPopupHelp();
    UIManager::TriggerTransition("MissionMessagePopup");
}

void UIBattleTeamSelect::OpenComicStore() {
    KelmUtilities::TransitionToStoreForCurrentMissionOrChapter();
}

// The offer is looked up from the narrowest to the widest: for the mission, then for the player's
// chapter, then the default. If the id found belongs to neither a vault offer nor a pack offer,
// the button stays in its reset state.
void UIBattleTeamSelect::SetupComicStoreRecruitButton() {
    const ComicPackManager* packs = ComicPackManager::GetInstance();
    std::string offerId = packs ? packs->GetOfferIDForCurrentMission() : std::string();
    if (offerId.empty()) {
        offerId = ComicPackManager::GetOfferIDForChapter(CurrentPlayer().GetChapterName());
    }
    if (offerId.empty()) {
        offerId = ComicPackManager::GetDefaultOfferID();
    }
    const VaultManager* vault = VaultManager::GetInstance();
    const VaultOffer* vaultOffer = vault && !offerId.empty() ? vault->FindOffer(offerId) : nullptr;
    const ComicPackOffer* packOffer = offerId.empty() ? nullptr : ComicPackManager::GetComicPackOffer(offerId);
    BattleTeamSelect& view = View();
    view.ResetRecruitButton();
    if (!vaultOffer && !packOffer) {
        return;
    }
    view.SetRecruitButtonText(LocalizationManager::Localize("UI_RosterManagement_CoversButton"));
    // The vault offer wins when both exist. The return above guarantees that packOffer is set
    // whenever vaultOffer is not.
    const auto& display =
        vaultOffer ? vaultOffer->storeButtonDisplayConfiguration : packOffer->storeButtonDisplayConfiguration;
    if (display) {
        view.AddRecruitButtonBackgroundImage(display->dynamicBackgroundTextureList, 0);
    }
}

// A text that is no instance id is still reported, with id 0 and not downed. The tutorial hears of
// the button either way.
void UIBattleTeamSelect::DisplayingHealButton(std::string_view text) {
    HelpPopupManager* help = HelpPopupManager::GetInstance();
    int64_t id = 0;
    if (help) {
        if (UIMovieHelpers::TryParseComicInstanceID(text, id)) {
            const ComicManager* comicManager = ComicManager::GetInstance();
            const std::shared_ptr<ComicCharacter> comic = comicManager ? comicManager->GetCharacterComic(id) : nullptr;
            const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
            help->OnDisplayedHealButton(id, progress && progress->IsRosterDowned());
        } else {
            help->OnDisplayedHealButton(0, false);
        }
    }
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::DisplayedHealButton);
    }
}

void UIBattleTeamSelect::HidingHealButton() {
    if (HelpPopupManager* help = HelpPopupManager::GetInstance()) {
        help->CloseAllHealButtonPopups();
    }
}

// Goes from the last slot to the first, so the hero in slot 0 is the last one added. Loaned and
// temporary characters are skipped, as they have no comic of the player's to prefer.
void UIBattleTeamSelect::SavePreferredComics() {
    PlayerData& player = CurrentPlayer();
    for (int slot = PlayerTeamDescriptionFromGameStateData::kSlotCount - 1; slot >= 0; --slot) {
        if (teamDesc.IsComicCharacterInSlot(slot)) {
            player.AddPreferredCharacterComic(teamDesc.GetComicInstanceID(slot));
        }
    }
}

void UIBattleTeamSelect::OnEnterState(UIState* previous, UIState* next, bool wasInPrevious) {
    Window::OnEnterState(previous, next, wasInPrevious);
    // Only a change between two states that both contain this window is of interest; a first
    // opening is handled by OnLoad.
    if (!previous || !next || !wasInPrevious) {
        return;
    }
    const std::string& from = previous->GetStateIdentifier();
    const std::string& to = next->GetStateIdentifier();
    if (from == "TeamUpsHelpPopup" && to == "BattleTeamSelect") {
        if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
            ftue->OnScreenEvent(FTUEEventType::BattleTeamSelectOpened);
        }
    } else if (from == "TeamUpsPopup" && to == "BattleTeamSelect") {
        // The team-ups may have changed in the popup, so the slots are filled and sent again. The
        // team itself is the same and is not committed here.
        if (TeamSelectItemContext* items = TeamSelectItemContext::GetInstance()) {
            items->FillEmptySlots();
            items->SendEquippedItemsToScript(SlotCallbacks(), false);
        }
    }
}

// Every exit commits, so the state that follows finds the team and items as they stood on this
// screen.
void UIBattleTeamSelect::OnExitState(UIState* previous, UIState* next, bool isInNext) {
    Window::OnExitState(previous, next, isInNext);
    CommitTeamChangesToGameStateData();
}

}  // namespace tsr
