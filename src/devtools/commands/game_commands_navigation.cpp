/*
 * Lets a developer build jump to screens, open popups with test data and change tutorial, feature
 * and language state. A typical command first writes what a screen needs into the shared
 * GameStateData or another manager, and then fires a UI trigger; that order matters, because the
 * screen may read the data as soon as it opens. The other commands pass a single request to the
 * tutorial manager, game client, player record or localization manager. A manager that does not
 * exist is skipped, although a transition that follows may still be fired.
 */
#if TSR_DEVELOPER

#include "app/commands/debug_command.h"
#include "app/ui/async_player_message_manager.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/game_version_displayer.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "devtools/console/debug_console.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/missions/battle_end/battle_end_sp.h"
#include "screens/missions/comic_widget_item_battle_end_sp.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

using commands::Record;

TSR_COMMAND(GameCommands, FireUITrigger, {DebugCategory::Testing, "Fire UI Trigger"}, Param("triggerName"));
// The lists for the chapter commands come from the GetAllChapter methods, whose addresses are
// passed here. The free-entry versions take typed text and then call the same opening code.
TSR_COMMAND(GameCommands, OpenChapterByID, {DebugCategory::Misc, "Open chapter by ID"},
            Param("chapterID").Choices<&GameCommands::GetAllChapterIDs>());
TSR_COMMAND(GameCommands, OpenChapterByEnteredID, {DebugCategory::Misc, "Open chapter by ID (free entry)"},
            Param("chapterID"));
TSR_COMMAND(GameCommands, OpenChapterByName, {DebugCategory::Misc, "Open chapter by name"},
            Param("chapterName").Choices<&GameCommands::GetAllChapterNames>());
TSR_COMMAND(GameCommands, OpenChapterByEnteredName, {DebugCategory::Misc, "Open chapter by name (free entry)"},
            Param("chapterName"));
TSR_COMMAND(GameCommands, SwitchToQuestManagement, {DebugCategory::Quests, "Switch To Quest Management"});
TSR_COMMAND(GameCommands, OpenAvADomainMap, {DebugCategory::AVA, "Open AvA Domain Map"});
TSR_COMMAND(GameCommands, AddMorale, {DebugCategory::AVA, "Add 5 Morale"});
TSR_COMMAND(GameCommands, ForceMetagameMapIntroMessage,
            {DebugCategory::MetagameMap, "Force Metagame Map Intro Message"});
TSR_COMMAND(GameCommands, ViewSubchapterLeaderboard, {DebugCategory::MetagameMap, "View Subchapter Leaderboard"});
TSR_COMMAND(GameCommands, RecommendUpdate, {DebugCategory::Misc, "Recommend Update"});
TSR_COMMAND(GameCommands, RequireUpdate, {DebugCategory::Misc, "Require Update"});
TSR_COMMAND(GameCommands, RemoveVersionText, {DebugCategory::Misc, "Toggle Version Text"});
TSR_COMMAND(GameCommands, AllowButtonClicks, {DebugCategory::Misc, "Allow button click (If your stuck in ftue)"});
TSR_COMMAND(GameCommands, ClearDismissedServerMessages, {DebugCategory::Testing, "Clear Dismissed MOTDs"});

TSR_COMMAND(GameCommands, ShowTestPopup, {DebugCategory::Testing, "Show Test Popup"}, Param("title"), Param("subtitle"),
            Param("message"));
TSR_COMMAND(GameCommands, TestYouGotCurrencyPopup, {DebugCategory::Misc, "You got currency popup test"});
TSR_COMMAND(GameCommands, PlayingWithRewardsTest, {DebugCategory::Misc, "Playing with rewards Battle end"});
TSR_COMMAND(GameCommands, TriggerSupportUnlock, {DebugCategory::Misc, "Trigger support unolck"},
            Param("supportID").Choices<&GameCommands::GetSupports>());
TSR_COMMAND(GameCommands, TriggerTierWithOffsetSelectionPopup,
            {DebugCategory::Misc, "Trigger tier with offset popup (Test fuctionality only)"});

TSR_COMMAND(GameCommands, CompleteFTUESequence, {DebugCategory::FTUE, "Complete FTUE sequence"}, Param("sequenceId"));
TSR_COMMAND(GameCommands, ForceStartFTUESequence, {DebugCategory::FTUE, "Force Start FTUE Sequence"},
            Param("sequenceId"));
TSR_COMMAND(GameCommands, ForceExitCurrentSequence, {DebugCategory::FTUE, "Force Exit Current Sequence"});
TSR_COMMAND(GameCommands, SetFTUESequenceCompletionCount, {DebugCategory::FTUE, "Set FTUE Sequence Completion Count"},
            Param("sequenceId"), Param("count"));
TSR_COMMAND(GameCommands, ResetFTUESequenceProgress, {DebugCategory::FTUE, "Reset FTUE Sequence Progress"},
            Param("sequenceId"));
TSR_COMMAND(GameCommands, ResetAllFTUESequenceProgress, {DebugCategory::FTUE, "Reset All FTUE Sequences Progress"});
TSR_COMMAND(GameCommands, SkipToNewPlayerEvent, {DebugCategory::FTUE, "Skip To New Player Event"});
TSR_COMMAND(GameCommands, SkipFullFTUE, {DebugCategory::FTUE, "Skip Full FTUE"});
TSR_COMMAND(GameCommands, ResetFtueEvent, {DebugCategory::FTUE, "Reset FTUE Event"});
TSR_COMMAND(GameCommands, PrintCurrentFTUESequence, {DebugCategory::FTUE, "Print Current FTUE Sequence"});
TSR_COMMAND(GameCommands, LockFeature, {DebugCategory::FTUE, "Lock Feature"}, Param("feature"));
TSR_COMMAND(GameCommands, UnlockFeature, {DebugCategory::FTUE, "Unlock Feature"}, Param("feature"));
TSR_COMMAND(GameCommands, ResetFeatureUnlocks, {DebugCategory::FTUE, "Reset Feature Unlocks"});
TSR_COMMAND(GameCommands, ResetFeatureUnlockMigrationFlag,
            {DebugCategory::FTUE, "Reset Feature Unlock Migration Flag"});

TSR_COMMAND(GameCommands, ToggleDontUseFallbackLanguage,
            {DebugCategory::Localization, "Toggle Display Default Strings"});
TSR_COMMAND(GameCommands, ToggleOnlyShowLocTokens, {DebugCategory::Localization, "Toggle Only Show Loc Tokens"});

namespace {

// Gets the console out of the way of whatever a command has just opened. Does nothing when there
// is no console.
void HideConsole() {
    if (const Ref<DebugConsole> console = DebugConsole::GetInstance()) {
        console->Hide();
    }
}

}  // namespace

// Supplies the choices for OpenChapterByName. It has to stay callable without arguments, since
// Choices refers to it by address; the same goes for GetAllChapterIDs.
std::vector<std::string> GameCommands::GetAllChapterNames() const {
    return MissionManager::GetAllChapterNames();
}

std::vector<std::string> GameCommands::GetAllChapterIDs() const {
    return MissionManager::GetAllChapterIDs();
}

// Takes any trigger name and does not check it here, so it can reach transitions that have no
// command of their own.
void GameCommands::FireUITrigger(std::string triggerName) {
    UIManager::TriggerTransition(triggerName);
}

// Opens the chapter map on a given chapter. The forced id and the selection are both set before
// the transition, so the map finds them when it opens. The result of the selection is not looked
// at: the map opens for an unknown id as well.
void GameCommands::OpenChapterByID(std::string chapterID) {
    ChapterForceID = chapterID;
    MainMenuSharedHelpers::TrySelectChapter(chapterID);
    UIManager::TriggerTransition(UITrigger::kChapterMap);
}

void GameCommands::OpenChapterByEnteredID(std::string chapterID) {
    OpenChapterByID(std::move(chapterID));
}

// Looks up the chapter's identifier by name and leaves the rest to OpenChapterByID. Both the typed
// and the listed name come through here.
void GameCommands::OpenChapterByName(std::string chapterName) {
    const MissionManager* missions = MissionManager::GetInstance();
    const Chapter* chapter = missions ? missions->GetChapterByName(chapterName) : nullptr;
    // A missing mission manager, an unknown name and a chapter without an identifier all give an
    // empty id. The call is still made, so ChapterForceID is emptied and the map opens without a
    // named chapter.
    OpenChapterByID(chapter && !chapter->identifier.IsEmpty() ? chapter->identifier.ToString() : std::string());
}

void GameCommands::OpenChapterByEnteredName(std::string chapterName) {
    OpenChapterByName(std::move(chapterName));
}

void GameCommands::SwitchToQuestManagement() {
    UIManager::TriggerTransition(UITrigger::kQuests);
}

// Opens the domain map whether or not the player is in an alliance. Not being in one, or having no
// client, only adds an error to the log.
void GameCommands::OpenAvADomainMap() {
    const GameClient* client = GameClient::GetInstance();
    if (!client || !client->IsPlayerInAlliance()) {
        engine::Log::Error("Player is not in an alliance");
    }
    UIManager::TriggerTransition(UITrigger::kAvADomainMap);
    HideConsole();
}

// Asks the game client to add 5 attack stamina to the current player, who is named by public guid.
// It needs both a client and a player record; the console is hidden even when one is missing and
// nothing was sent.
void GameCommands::AddMorale() {
    GameClient* client = GameClient::GetInstance();
    const PlayerData* player = Record();
    if (client && player) {
        client->AddPlayerAttackStamina(player->GetPublicGUID(), 5, {}, "");
    }
    HideConsole();
}

// Only raises a flag in the shared state and opens nothing, so the message depends on code that
// reads the flag later. ViewSubchapterLeaderboard works in the same way.
void GameCommands::ForceMetagameMapIntroMessage() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->forceShowMetagameMapIntroMessage = true;
    }
}

void GameCommands::ViewSubchapterLeaderboard() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->tryViewMissionChildLeaderboard = true;
    }
}

// Raises a UI condition instead of firing a trigger. Neither this command nor RequireUpdate lowers
// its condition again, so running it twice does not toggle the dialog.
void GameCommands::RecommendUpdate() {
    UIManager::SetCondition(UICondition::kRecommendedDialogUp, true);
}

void GameCommands::RequireUpdate() {
    UIManager::SetCondition(UICondition::kRequiredDialogUp, true);
}

// Flips the object's own active flag, so a second call brings the text back. ActiveSelf is the
// object's own setting, which can be true while an inactive parent hides it.
void GameCommands::RemoveVersionText() {
    if (const Ref<GameVersionDisplayer> display = GameVersionDisplayer::Inst()) {
        display->Object().SetActive(!display->Object().ActiveSelf());
    }
}

// Drops the whole input whitelist rather than adding to it, which frees buttons that a tutorial
// step has locked out.
void GameCommands::AllowButtonClicks() {
    UIManager::ClearInputWhitelist();
}

void GameCommands::ClearDismissedServerMessages() {
    if (PlayerData* player = Record()) {
        player->ClearDismissedServerMessages();
    }
}

// Prepares a message and opens the popup that shows it. The debug flag and the queued message are
// set first, so both are in place when the transition starts.
void GameCommands::ShowTestPopup(std::string title, std::string subtitle, std::string message) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIMessagePopup_ShowDebugMessage = true;
    }
    if (AsyncPlayerMessageManager* messages = AsyncPlayerMessageManager::GetInstance()) {
        // The three strings are moved into the message, in the order title, subtitle, text, and
        // must not be read after this.
        messages->EnqueueMessage({std::move(title), std::move(subtitle), std::move(message)});
    }
    // Fired even when the state or the message manager is missing; the popup then opens without
    // the test message.
    UIManager::TriggerTransition(UITrigger::kMessagePopup);
}

// Fills the popup's list of awarded currencies with test amounts and opens it.
void GameCommands::TestYouGotCurrencyPopup() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        for (const CurrencyType type : {CurrencyType::Orix, CurrencyType::SupportPoints, CurrencyType::SeasonPassXP}) {
            // An amount that is already waiting is kept. If Orix stands at 40, it stays 40, and
            // only the missing currencies are added with 100. Running the command again therefore
            // does not raise the amounts.
            if (!state->youGotCurrencyPopupAwardedCurrencies.ContainsKey(type)) {
                state->youGotCurrencyPopupAwardedCurrencies.Add(type, 100);
            }
        }
    }
    UIManager::TriggerTransition(UITrigger::kYouGotCurrencyFromExpiredRewards);
}

// Works only while a single-player battle end screen is in the scene and has both its top clip and
// its reward list; otherwise it returns without a message.
void GameCommands::PlayingWithRewardsTest() {
    BattleEndSP* window = FindInScene<BattleEndSP>();
    if (!window || !window->top || !window->playingWithRewardsScrollingList) {
        return;
    }
    window->top->GotoAndPlayByLabel("PlayingWithRewards", 1);
    // The entry is added with an empty Arg, so it carries no comic data; the cover widget template
    // decides what is drawn.
    window->playingWithRewardsScrollingList->AddItem(Arg(), window->comicCoverWidgetTemplate.Get());
}

// Makes a new comic from the support id and queues it for the acquire screen. Without a comic
// manager, or when no comic can be made, it stops before the transition, so the screen is not
// opened with nothing to show.
void GameCommands::TriggerSupportUnlock(std::string supportID) {
    ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<Comic> comic = comics ? comics->MakeNewComic(supportID, false) : nullptr;
    if (!comic) {
        return;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The new comic's instance id is stored, not the support id that was passed in. Ids are
        // appended, so earlier ones still waiting in the list remain.
        state->supportUnlockSupportIds.push_back(comic->GetInstanceID());
    }
    UIManager::TriggerTransition(UITrigger::kSupportAcquire);
}

// Opens the tier selection with placeholder data. It uses whichever leaderboard the events manager
// offers, or a blank one when there is none, so it also works with no event running.
void GameCommands::TriggerTierWithOffsetSelectionPopup() {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> leaderboard = events ? events->GetAnyLeaderboardInfo() : nullptr;
    if (!leaderboard) {
        leaderboard = std::make_shared<Leaderboard>();
    }
    // Three default tiers and three default offsets replace whatever was there. The leaderboard is
    // held by shared pointer, so when it came from the events manager, any other holder of the
    // same object sees the replaced lists too.
    leaderboard->tiers = std::vector<LeaderboardTier>(3);
    leaderboard->leaderboardOffsets = std::vector<LeaderboardOffsetChoice>(3);
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Only the chapter is handed over through the state, not the leaderboard itself. With the
        // blank leaderboard this is its default value.
        state->eventOffsetSelectPopupChapter = leaderboard->chapter;
    }
    UIManager::TriggerTransition(UITrigger::kSelectEventTier);
}

// Passes the id on to the tutorial manager without checking it here. The sequence commands that
// follow share this pattern: without a manager they return silently.
void GameCommands::CompleteFTUESequence(std::string sequenceId) {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatCompleteFTUESequence(std::move(sequenceId));
    }
}

void GameCommands::ForceStartFTUESequence(std::string sequenceId) {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatForceStartFTUESequence(std::move(sequenceId));
    }
}

// Called on the class itself, so unlike its neighbours it needs no check for an instance.
void GameCommands::ForceExitCurrentSequence() {
    FTUESettingsManager::ForceExitCurrentFTUESequence(true);
}

// The count is passed on as typed, with no range check here, so zero and negative numbers reach
// the tutorial manager too.
void GameCommands::SetFTUESequenceCompletionCount(std::string sequenceId, int count) {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatSetFTUESequenceCompletionCount(std::move(sequenceId), count);
    }
}

void GameCommands::ResetFTUESequenceProgress(std::string sequenceId) {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatResetFTUESequenceProgress(std::move(sequenceId));
    }
}

void GameCommands::ResetAllFTUESequenceProgress() {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatResetAllFTUESequenceProgress();
    }
}

void GameCommands::SkipToNewPlayerEvent() {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->CheatSkipToNewPlayerEvent();
    }
}

void GameCommands::SkipFullFTUE() {
    if (FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance()) {
        tutorial->SkipFullFTUE();
    }
}

// Goes through the game client rather than the tutorial manager, so it needs a client and works
// without the tutorial manager being present.
void GameCommands::ResetFtueEvent() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->CheatResetFtueEvent(false);
    }
}

void GameCommands::PrintCurrentFTUESequence() {
    FTUESettingsManager::GetInstance();
}

// Changes the feature in the player record, where UnlockFeature is its counterpart. Before a
// player record exists, neither has any effect.
void GameCommands::LockFeature(KelmFeature feature) {
    if (PlayerData* player = Record()) {
        player->LockFeature(feature);
    }
}

void GameCommands::UnlockFeature(KelmFeature feature) {
    if (PlayerData* player = Record()) {
        player->UnlockFeature(feature);
    }
}

void GameCommands::ResetFeatureUnlocks() {
    if (PlayerData* player = Record()) {
        player->ResetFeatureUnlocks();
    }
}

// Separate from ResetFeatureUnlocks: neither command calls the other, so run both to reset the
// unlocks and the migration flag.
void GameCommands::ResetFeatureUnlockMigrationFlag() {
    if (PlayerData* player = Record()) {
        player->ResetFeatureUnlockMigrationFlag();
    }
}

// The on or off state is kept by the localization manager, not here, so this and the token toggle
// below can be switched independently.
void GameCommands::ToggleDontUseFallbackLanguage() {
    if (LocalizationManager* texts = LocalizationManager::GetInstance()) {
        texts->ToggleDontUseFallbackLanguage();
    }
}

void GameCommands::ToggleOnlyShowLocTokens() {
    if (LocalizationManager* texts = LocalizationManager::GetInstance()) {
        texts->DebugToggleOnlyShowTokens();
    }
}

}  // namespace tsr

#endif
