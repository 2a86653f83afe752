/*
 * Fills the screen shown after a single-player battle, and takes the results back out of the
 * shared game state once it closes. OnLoad reads what the battle left in GameStateData, resolves
 * it into characters, comics, boosts and localized text, and pushes the outcome to the view slot
 * by slot; pictures travel separately, as texture replacements registered under keys that the view
 * is given or already knows. A store purchase takes its own branch and skips the mission results.
 * Update then polls for answers that arrive later, such as the one to the discard popup.
 * OnReleasedToPool queues newly awarded supports and afterwards clears the shared fields, so the
 * next battle starts from empty values.
 */
#include "screens/missions/battle_end/ui_battle_end_sp.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/team_up_token.h"
#include "content/records/ui_names.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "rewards/reward_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/push_notification_query_context.h"
#include "screens/missions/battle_end/battle_end_sp.h"
#include "triggers/help_popup_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(UIBattleEndSP, Window) {
    TSR_METHOD(EventQuestionYesClicked);
    TSR_METHOD(OnShowCharacterInfoPanel);
    TSR_METHOD(OnHideCharacterInfoPanel);
}

namespace {

constexpr std::string_view kPushContextPVPAndEvent = "PVPAndEvent";
constexpr std::string_view kPushContextFTUE = "FTUE";

}  // namespace

// Turns a rank counted from 1 into a list index. With five supports, rank 3 gives 2, while rank 0
// or rank 6 falls outside the list and gives 0, the first support. An empty list gives -1, which
// the caller must test before indexing.
int UIBattleEndSP::SupportIndexForRank(int rank, int count) {
    if (count <= 0) {
        return -1;
    }
    return rank >= 1 && rank <= count ? rank - 1 : 0;
}

bool UIBattleEndSP::IsWebAddress(std::string_view url) {
    const auto startsWith = [&](std::string_view scheme) {
        // The size test comes first and is strict, so the substr that follows has the scheme's
        // full length and at least one character is left after it. Just the address is lowered, so
        // the schemes passed in must already be lower case.
        return url.size() > scheme.size() &&
               std::ranges::equal(url.substr(0, scheme.size()), scheme,
                                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    const bool controlFree = std::ranges::none_of(url, [](char c) {
        // The cast to unsigned matters: where char is signed, bytes of 0x80 and above would be
        // negative, count as less than 0x20, and make every non-ASCII address fail.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ' || c == '"' || c == '\'';
    });
    return controlFree && (startsWith("http://") || startsWith("https://"));
}

// The battle and its story are over: the mission's conditions go, and a line of the battle left unread went away with
// the board, which the help popups would otherwise wait for.
void UIBattleEndSP::TidyAfterBattle() {
    if (MissionManager* missions = MissionManager::GetInstance()) {
        missions->ResetMissionUIManagerState();
    }
    Deref(GameStateData::GetInstance()).dialogIsShowingPostBattleDialog = false;
    HelpPopupManager* help = HelpPopupManager::GetInstance();
    // A popup that is marked open while the dialog state machine is really in its HelpPopup state
    // is left alone; the reset is for a mark with no dialog behind it.
    if (help && help->IsHelpPopupOpen() && !UIManager::IsInState(UIMachine::kDialogs, "HelpPopup")) {
        help->ResetHelpPopupState();
    }
}

// Runs in a fixed order: tidy up, reset the conditions and flags of the previous showing, choose
// between store and mission, add each kind of award, tell the view that all is in place, then
// save. The helpers consume what they show, so each award has to be added before the view is
// notified and the player is saved.
void UIBattleEndSP::OnLoad() {
    Window::OnLoad();
    TidyAfterBattle();
    GameStateData& state = Deref(GameStateData::GetInstance());
    UIManager::SetCondition(UICondition::kLoadingComicStore, false);
    UIManager::SetCondition(UICondition::kMoreUnlocks, false);
    UIManager::SetCondition(UICondition::kFriendGift, false);
    waitingForScore = false;
    state.friendSelectionGiftComicID.clear();
    state.UIComicInfoShouldOfferMonetizerBonus = false;
    // A rarity value marks a showing that comes from the comic store. It returns before any
    // mission result is added, and leaves the kUnlockedComic condition as it was, since that is
    // cleared on the mission path alone. OnReleasedToPool resets the value.
    if (state.battleEndSPComicRarityValue) {
        SetupForComicStoreReward();
        return;
    }
    UIManager::SetCondition(UICondition::kUnlockedComic, false);
    LoadComicRewards();
    AddBoostAwards();
    AddTeamUpAward();
    AddMissionData();
    PlayerData* player = CurrentPlayerOrNull();
    if (player && player->GetAwardedComicFailedNotificationPending()) {
        player->NotifyDislayedAwardedComicFailed();
    }
    // Must stay after the Add calls above, which supply the information this announces as
    // complete.
    View().NotifyAllInfoInitialized();
    if (player) {
        // Saved last so that the changes the steps above made to the player, such as the tutorial
        // marks turned off and the pending points reset, go into the same save.
        player->SaveToSaveGame();
    }
}

// Collects up to three awarded boosts and shows equal ones once, with a count. For awards A, B, A
// the view gets A in slot 0 with count 2 and B in slot 1 with count 1. With no awards it returns
// early, and neither the view nor the tutorial mark is touched.
void UIBattleEndSP::AddBoostAwards() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    std::vector<std::string> awarded;
    for (std::string* field :
         {&state.battleEndSPBoostAwarded0, &state.battleEndSPBoostAwarded1, &state.battleEndSPBoostAwarded2}) {
        if (!field->empty()) {
            awarded.push_back(*field);
        }
        // Cleared as it is read, so a later load does not show the same boost again.
        field->clear();
    }
    if (awarded.empty()) {
        return;
    }
    int shown = 0;
    for (size_t i = 0; i < awarded.size(); ++i) {
        // Looks for the same identifier among the entries before this one. A hit means the boost
        // was already handled at its first occurrence, where the count took in the whole list.
        if (std::find(awarded.begin(), awarded.begin() + static_cast<std::ptrdiff_t>(i), awarded[i]) !=
            awarded.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;
        }
        const GameBoost* boost = GameBoostManager::GetBoost(std::string_view(awarded[i]));
        if (!boost) {
            continue;
        }
        const std::string key = fmt::format("{}{}", ksBoostIconKey, shown);
        UIManager::UpdateTextureReplacement(key, boost->GetIconFilePath());
        const int count = static_cast<int>(std::ranges::count(awarded, awarded[i]));
        View().AddBoostAward(shown, boost->GetLocName(1), boost->GetLocSubtitle(1), boost->GetLocDescription(1),
                             boost->GetChapterRestrictionDescription(1), key, count);
        // Advances for boosts really shown, unlike i, so repeated or unknown identifiers leave no
        // gaps in the slots or in the icon keys.
        ++shown;
    }
    PlayerData* player = CurrentPlayerOrNull();
    // The tutorial mark is read here, before it is turned off below; swapping the two would mean
    // the tutorial is never asked for.
    View().SetDidGetBoost(shown > 0, shown, player && player->ShouldShowBattleEndSPBoostTutorial());
    if (player) {
        player->SetShouldShowBattleEndSPBoostTutorial(false);
    }
}

// Shows the team-up won, or else the notice that there was no room for one; a token takes
// precedence when both are set. The shared state is emptied of both afterwards.
void UIBattleEndSP::AddTeamUpAward() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The member keeps the token alive after the shared state lets go of it below. The info panel
    // picture, the discard popup and the removal in Update all work from this member.
    teamUpToken = state.battleEndSPTeamUpAwardedToken;
    if (teamUpToken) {
        // Shown from a copy, as a pending reward would carry it.
        ShowNewTeamUps({std::make_shared<TeamUpToken>(
            teamUpToken->characterID, teamUpToken->abilitySlot, teamUpToken->effectiveLevel, teamUpToken->abilityLevel,
            teamUpToken->giverName, teamUpToken->giverGuid, teamUpToken->isChampion)});
        state.battleEndSPTeamUpAwardedToken.reset();
    } else if (state.battleEndSPTeamUpsFull) {
        ShowFullTeamUps();
    }
    UIManager::UpdateTextureReplacement(ksTeamUpTileKey, GameSettingsManager::settings().GetTeamUpTileFilePath());
    waitToConfirmDiscardTeamUp = false;
    state.battleEndSPTeamUpsFull = false;
}

void UIBattleEndSP::ShowFullTeamUps() {
    // Uses the same view call as ShowNewTeamUps, but with a count of zero and the last flag false,
    // which is what tells a full roster from a new team-up.
    View().SetDidGetTeamUp(true, 0, false, false);
}

// The team-up slot's picture: the character's own pose for team-ups when it has one, else its full-body portrait at
// the default size.
void UIBattleEndSP::SetDynamicTeamUpTextureSubstitutionSpecHelper(int slot, const CharacterBaseData& character) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // The key has an underscore before the slot, as in "<key>_0", and the same string goes to both
    // the texture replacement and the view, so the two must be built alike.
    const std::string key = fmt::format("{}_{}", ksTeamUpIconKey, slot);
    const CharacterBaseData::Picture& pose = character.GetTeamUpTokenPoseSubstitution();
    if (pose.IsValid()) {
        UIManager::UpdateTextureReplacement(key, pose.imagePath.Get());
        View().SetTeamUpSlotTextureSubInfo(slot, key, static_cast<float>(pose.imageWidth),
                                           static_cast<float>(pose.imageHeight), static_cast<float>(pose.imageOffsetX),
                                           static_cast<float>(pose.imageOffsetY), pose.flippedX, pose.rotation,
                                           pose.alphaValue);
    } else {
        // Without a pose of its own the character gets the portrait with neutral placement: no
        // offset, flip or rotation, and an alpha of 1.
        UIManager::UpdateTextureReplacement(key, character.GetFullBodyPortraitFilePath(HString(), false).Get());
        View().SetTeamUpSlotTextureSubInfo(
            slot, key, static_cast<float>(settings.GetDefaultComicInfoPoseTextureWidth()),
            static_cast<float>(settings.GetDefaultComicInfoPoseTextureHeight()), 0, 0, false, 0, 1);
    }
}

// Resolves each token into the text and numbers of one slot. The slot is the token's place in the
// list, so a skipped token does not move the ones after it, in contrast to the boosts, which close
// up.
void UIBattleEndSP::ShowNewTeamUps(const std::vector<std::shared_ptr<TeamUpToken>>& list) {
    for (size_t index = 0; index < list.size(); ++index) {
        const TeamUpToken& token = *list[index];
        const int slot = static_cast<int>(index);
        // A negative ability slot or level cannot be looked up on the character, so the token is
        // passed over before any of the calls below use it.
        if (token.abilitySlot < 0 || token.abilityLevel < 0) {
            continue;
        }
        const CharacterBaseData* character = CharacterManager::GetCharacter(std::string_view(token.characterID));
        if (!character) {
            continue;
        }
        const std::string name = LocalizationManager::Localize(character->GetName(true));
        const std::string incarnation = LocalizationManager::Localize(character->GetSubtitle(false));
        const std::string abilityName = character->GetNthAbilitySlotDefaultLocName(token.abilitySlot);
        const int colour = static_cast<int>(character->GetNthAbilitySlotColor(token.abilitySlot));
        // The token's effective level is converted twice: to the display level for the tile, and
        // below to the XP level that the charge cost and the description are worked out from. The
        // ability level likewise goes in raw for cost and description, while the tile shows its
        // scaled form.
        const int level = character->GetDisplayLevelForEffectiveLevel(token.effectiveLevel);
        const int shownAbilityLevel = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(token.abilityLevel);
        const int xpLevel = character->GetXPLevelForEffectiveLevel(token.effectiveLevel);
        const int chargeCost =
            character->GetNthAbilitySlotChargeCost(token.abilitySlot, xpLevel, token.abilityLevel, 0);
        const std::string description =
            character->GetNthAbilitySlotLocDesc(token.abilitySlot, xpLevel, token.abilityLevel, 0, 1.0f);

        SetDynamicTeamUpTextureSubstitutionSpecHelper(slot, *character);
        View().AddTeamUpAward(slot, level, abilityName, colour, shownAbilityLevel, token.giverName);
        View().SetTeamUpInfo(slot, name, incarnation, description, chargeCost,
                             static_cast<float>(character->GetCharacterInfoPanelPortraitOffsetX()),
                             static_cast<float>(character->GetCharacterInfoPanelPortraitOffsetY()), token.isChampion);
    }
    PlayerData* player = CurrentPlayerOrNull();
    View().SetDidGetTeamUp(true, static_cast<int>(list.size()), player && player->ShouldShowBattleEndSPTeamUpTutorial(),
                           true);
    if (player) {
        player->SetShouldShowBattleEndSPTeamUpTutorial(false);
    }
}

// One team-up at most is kept for this screen, in slot 0, so other slots are ignored. For an
// unknown character an empty reference is set, so that the panel does not keep showing the picture
// of whoever was there before.
void UIBattleEndSP::UpdateCharacterInfoPanelImageWithTeamUp(int slot) {
    if (slot != 0 || !teamUpToken) {
        return;
    }
    const CharacterBaseData* character = CharacterManager::GetCharacter(std::string_view(teamUpToken->characterID));
    UIManager::UpdateTextureReplacement(
        ksCharacterInfoPanelImageKey,
        character ? character->GetCharacterSelectPortraitFilePath(HString()) : SpriteReference());
}

// Only asks; nothing is removed here. The popup's answer arrives through
// confirmationPopupConfirmed in the shared state, and the flag set at the end makes Update look
// for it.
void UIBattleEndSP::AttemptDiscardTeamUp() {
    if (!teamUpToken) {
        return;
    }
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::DeleteTeamUp, {}, teamUpToken->GetAbilityLocName(), "",
                                          nullptr);
    waitToConfirmDiscardTeamUp = true;
}

void UIBattleEndSP::Update() {
    UpdateNextReward();
    if (waitToConfirmDiscardTeamUp) {
        GameStateData& state = Deref(GameStateData::GetInstance());
        // An empty optional means that the player has not answered yet, so the wait goes on to the
        // next update. False is an answer too: it ends the wait and leaves the team-up in place.
        if (state.confirmationPopupConfirmed.has_value()) {
            if (*state.confirmationPopupConfirmed) {
                if (PlayerData* player = CurrentPlayerOrNull()) {
                    // Receives the token that came from the game state, not the copy that was made
                    // for display.
                    player->RemoveTeamUp(teamUpToken);
                    player->SaveToSaveGame();
                }
                View().OnDiscardedTeamUp();
            }
            // Consumes the answer, so that the next popup to use this shared field does not find
            // an old one.
            state.confirmationPopupConfirmed.reset();
            waitToConfirmDiscardTeamUp = false;
        }
    }
    UpdateWaitForScore();
}

// Adds all that depends on the mission just finished: event standing, points, comics, stronger
// foes, orix and the push notification requests. An empty identifier means there is no mission to
// report and ends it quietly, while one that cannot be found is logged.
void UIBattleEndSP::AddMissionData() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    if (state.battleEndSPCompletedMission.empty()) {
        return;
    }
    MissionManager* missions = MissionManager::GetInstance();
    Mission* mission = missions ? missions->GetMission(state.battleEndSPCompletedMission) : nullptr;
    if (!mission) {
        Log::Warning("UIBattleEndSP - No mission '{}' to show the results of", state.battleEndSPCompletedMission);
        return;
    }
    // Without an events manager the leaderboard stays null, which the block further down tests for
    // before it uses it.
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    PlayerData* player = CurrentPlayerOrNull();
    // A PVP mission gets its event information here whatever the state of the leaderboard. The
    // later leaderboard block excludes PVP, so the information is not added twice.
    if (mission->IsPVP() && mission->GetPVPData()) {
        AddEventInfo(leaderboard, true);
        if (player) {
            player->TryDisplayPushNotificationRequest(kPushContextPVPAndEvent);
        }
    }
    AddRuckusPoints();
    AddPlayingWithRewards();
    // Only a win moves the foes on: the wins before are set for a win alone, so a loss or a retreat would show them
    // climbing from none.
    if (mission->UsesDifficultyAdjustment() && !mission->GetPVPData() && !mission->IsHorde() &&
        state.gameBoardBattleResult == BattleResult::Win) {
        SetEnemyData(*mission);
    }
    // The first completion pays the mission's reward plus the bonus, a repeat the bonus alone.
    // With a reward of 5 and a bonus of 2, the first win shows 7 with the flag true and later ones
    // 2 with it false; with no bonus, a repeat shows nothing.
    if (mission->orixReward > 0 && state.battleEndSPWasFirstTimeCompletion) {
        View().SetOrixReward(mission->orixReward + state.skipOrixMissionBonus, true);
    } else if (state.skipOrixMissionBonus > 0) {
        View().SetOrixReward(state.skipOrixMissionBonus, false);
    }
    if (leaderboard && leaderboard->IsValid()) {
        if (!mission->IsPVP()) {
            AddEventInfo(leaderboard, true);
            if (leaderboard->IsValid() && player) {
                player->TryDisplayPushNotificationRequest(kPushContextPVPAndEvent);
            }
        }
        // Asked again because AddEventInfo and the notification request have run since the first
        // test.
        if (leaderboard->IsValid()) {
            View().SetLeaderboardType(leaderboard->type);
        }
    }
    if (player && FTUESettingsData::Current().IsOldFTUEEnabled()) {
        const PlayerDataLoader* loader = PlayerDataLoader::Inst();
        const bool pendingAnswer = loader && loader->localPlayerData &&
                                   loader->localPlayerData->HasPendingDisplayPushNotificationRequestResponse(
                                       PushNotificationQueryContext::FTUE);
        // Asks on the one mission chosen for it, or on any mission while an earlier request still
        // awaits its response. The mission manager needs no null test here, since a mission was
        // found through it above.
        if (mission->identifier.ToString() == missions->GetOldFTUEPushNotificationRequestMissionIdentifier() ||
            pendingAnswer) {
            player->TryDisplayPushNotificationRequest(kPushContextFTUE);
        }
    }
}

void UIBattleEndSP::AddRuckusPoints() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    std::string costume;
    // Also fills in the costume, which is why that string is declared first and passed on with the
    // points. The reset below keeps the same points from being shown a second time.
    const int64_t delta = player->GetPendingRuckusPointAwardDisplay(costume);
    View().SetRuckusPointAward(delta, costume);
    player->ResetPendingRuckusPointAwardDisplay();
}

void UIBattleEndSP::AddPlayingWithRewards() {
    PlayerData* player = CurrentPlayerOrNull();
    ComicManager* comics = ComicManager::GetInstance();
    if (!player || !comics) {
        return;
    }
    // Copied: claiming may touch the player's lists.
    const std::vector<PendingPlayingWithReward> pending = player->GetPendingPlayingWithRewards();
    for (const PendingPlayingWithReward& reward : pending) {
        for (const std::string& comicId : reward.rewardsList) {
            if (!ComicManager::IsValidComicIdentifier(comicId)) {
                continue;
            }
            const EarnedFromData earned(EarnedFrom::PlayingWithReward, reward.category);
            // Claimed before the definition is looked up, so a comic without a definition is still
            // claimed for the player and merely not shown.
            comics->ClaimComic(comicId, earned, ComicClaimOptions{true, true, false});
            const ComicBaseData* definition = ComicManager::GetComicBaseData(comicId, true);
            if (!definition) {
                continue;
            }
            View().AddPlayingWithReward(
                reward.category, std::to_string(reward.awardedForPlayingWithInstanceID),
                ComicCoverWidget::Configuration(std::make_shared<ComicWidgetSmallConfig>(definition, comicId, -1)));
        }
    }
    // Empties the list after all of it has been gone through, and saves at once, so the claimed
    // comics and the emptied list are stored together. Were the list to stay, the next showing
    // would claim the same comics again.
    player->ResetPendingPlayingWithRewards();
    player->SaveToSaveGame();
}

// Shows how the foes grow with the win just gained, by asking the mission for their levels at the
// old and the new win count. Nothing is shown when the count or the levels do not change. Expects
// a win; the caller checks that.
void UIBattleEndSP::SetEnemyData(Mission& mission) {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const int winsBefore = state.battleEndSPDifficultyAdjustWinCountBefore;
    // The win count stops at the mission's cap. With a cap of 5, three wins become 4 and the rise
    // is shown; five stay at 5, and the test below returns.
    const int winsAfter = std::min(winsBefore + 1, mission.GetDifficultyAdjustWinCap());
    if (winsBefore == winsAfter || mission.IsLockedFromTotalWinLossCount() || mission.GetCompletionEventScore() == 0) {
        return;
    }
    std::vector<int> before, after;
    std::vector<MissionAbilityLevelEntry> abilitiesBefore, abilitiesAfter;
    mission.GetDifficultyAdjustedEffectiveLevels(winsBefore, before, abilitiesBefore);
    mission.GetDifficultyAdjustedEffectiveLevels(winsAfter, after, abilitiesAfter);
    if (before.empty() || before == after || mission.runtimeEnemies.empty()) {
        return;
    }
    // The per-enemy lists may be shorter than the list of enemies, so each is read through this,
    // which gives the fallback in place of reading past the end.
    const auto at = [](const auto& list, size_t i, auto fallback) { return i < list.size() ? list[i] : fallback; };
    for (size_t i = 0; i < mission.runtimeEnemies.size(); ++i) {
        const CharacterBaseData* enemy = CharacterManager::GetCharacter(mission.runtimeEnemies[i]);
        if (!enemy) {
            continue;
        }
        const int index = static_cast<int>(i);
        const int levelBefore = enemy->GetDisplayLevelForEffectiveLevel(at(before, i, 0));
        const int levelAfter = enemy->GetDisplayLevelForEffectiveLevel(at(after, i, 0));
        const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(enemy->GetIdentifier());
        const int rarity = comic ? comic->GetRarityValue() : 1;
        const bool specialEdition = comic && comic->IsSpecialEdition();
        // Pictures exist for a fixed number of enemies. Those beyond it still have their names and
        // levels sent to the view, just without a portrait or a support cover.
        if (i < kaEnemyPortraitSym.size()) {
            const HString costume = at(mission.runtimeCostumes, i, HString());
            const SpriteReference portrait = enemy->GetMissionInfoPortraitFilePath(costume).Get();
            if (portrait.IsValid()) {
                UIManager::UpdateTextureReplacement(kaEnemyPortraitSym[i], portrait);
            }
            // Starts out empty and is registered in every case, so an enemy without a support, or
            // whose support has no comic, clears the cover an earlier showing left under this key.
            SpriteReference cover;
            if (i < mission.runtimeSupportRGs.size() && !mission.runtimeSupportRGs[i].IsEmpty()) {
                const std::vector<CharacterBaseData*>& supports =
                    CharacterManager::GetSupportDataListForRecruitmentGroup(mission.runtimeSupportRGs[i].ToString());
                // The supports come from the recruitment group and the rank picks one of them; an
                // empty group gives -1 and thus no support.
                const int pick =
                    SupportIndexForRank(at(mission.runtimeSupportRanks, i, 0), static_cast<int>(supports.size()));
                const CharacterBaseData* support = pick >= 0 ? supports[static_cast<size_t>(pick)] : nullptr;
                const ComicBaseData* supportComic =
                    support ? ComicManager::GetComicBaseDataThatAwardsCharacter(support->GetIdentifier()) : nullptr;
                if (supportComic) {
                    cover = supportComic->GetCoverIconFilePath();
                }
            }
            UIManager::UpdateTextureReplacement(kaEnemySupportPortraitSym[i], cover);
        }
        const std::string bonusFrame = comic && enemy->HasMissionBonus(mission.identifier.ToString(), 1)
                                           ? enemy->GetMissionBonusFrameForMission(mission.identifier.ToString())
                                           : std::string();
        View().SetDifficultyAdjustEnemy(index, enemy->GetLocalizedName(), levelBefore, levelAfter, rarity,
                                        specialEdition, false, false, bonusFrame,
                                        at(mission.runtimeSupportLevels, i, 0), at(mission.runtimeSupportRanks, i, 0));
        // Both arrays start at zero and the view takes exactly three pairs, so an enemy with two
        // ability slots sends 0 and 0 for the third.
        std::array<int, 3> levels{}, colours{};
        for (int slot = 0; slot < std::min(enemy->GetNumAbilitySlots(), 3); ++slot) {
            const ColorType colour = enemy->GetNthAbilitySlotColor(slot);
            colours[static_cast<size_t>(slot)] = static_cast<int>(colour);
            int level = enemy->GetAbilityUpgradeStrengthForColor(colour);
            // The level worked out for this mission replaces the enemy's own, provided both the
            // enemy and the slot have an entry; otherwise the level from the line above stands.
            if (i < mission.runtimeAggregateEnemyAbilityLevels.size() &&
                static_cast<size_t>(slot) < mission.runtimeAggregateEnemyAbilityLevels[i].abilityLevels.size()) {
                level = mission.runtimeAggregateEnemyAbilityLevels[i].abilityLevels[static_cast<size_t>(slot)];
            }
            levels[static_cast<size_t>(slot)] = level;
        }
        View().SetDifficultyAdjustAbilityLevels(index, !enemy->IsMinion(), levels[0], colours[0], levels[1], colours[1],
                                                levels[2], colours[2]);
    }
}

// Opens the link of an event question. An empty address is ignored without a word, and anything
// but a web address, for example one starting with "mailto:", is logged and not opened.
void UIBattleEndSP::EventQuestionYesClicked(std::string_view url) {
    if (url.empty()) {
        return;
    }
    if (!IsWebAddress(url)) {
        Log::Warning("UIBattleEndSP - Refused to open '{}': only web addresses are opened", url);
        return;
    }
    GameApp::OpenURL(url);
}

void UIBattleEndSP::QueueAwardedSupportsForUnlock() {
    GameStateData* state = GameStateData::GetInstance();
    ComicManager* comics = ComicManager::GetInstance();
    // A purchase's supports wait in the store's own queue, which shows them.
    if (!state || !comics || state->battleEndSPComicRarityValue.has_value()) {
        return;
    }
    // Walks a copy of the comic list, so the player's own list is not being iterated while the
    // comics are changed.
    for (const std::shared_ptr<Comic>& comic : comics->CopyComicList()) {
        if (comic->IsSupportComic() && comic->GetAwardNotification()) {
            // Turned off as the support is queued, so the next release of this screen does not
            // queue it again.
            comic->SetAwardNotification(false);
            state->supportUnlockSupportIds.push_back(comic->GetInstanceID());
        }
    }
    // Tests the whole queue, not just what was added here, so supports already waiting in it also
    // trigger the transition.
    if (!state->supportUnlockSupportIds.empty()) {
        UIManager::TriggerTransition(UITrigger::kSupportAcquire);
    }
}

void UIBattleEndSP::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // Has to come before the reset below: it reads battleEndSPComicRarityValue to recognize a
    // store purchase, and once that was cleared it would queue the purchase's supports as well.
    QueueAwardedSupportsForUnlock();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->battleEndSPWasFirstTimeCompletion = false;
        state->battleEndSPCompletedMission.clear();
        state->skipOrixMissionBonus = 0;
        state->battleEndSPComicRarityValue.reset();
        state->battleEndSPDifficultyAdjustWinCountBefore = 0;
        state->battleEndSPFastForwardRewardAnim = false;
        state->battleEndSPDisplayVIPPurchase = false;
        state->battleEndSPTeamUpAwardedToken.reset();
        state->battleEndSPBonusComic = false;
    }
    // The window itself may be used again, so its own state goes too. A discard popup left
    // unanswered, for instance, would otherwise have Update waiting for its answer during the next
    // showing.
    comicRewards.clear();
    teamUpToken.reset();
    waitToConfirmDiscardTeamUp = false;
    waitingForScore = false;
    shouldInitializeNextReward = false;
    showingRewardSentToCache = false;
}

}  // namespace tsr
