/*
 * Takes the place of the battle screen in tests and writes down the calls that it gets, as lines
 * of text that a test can compare. CallLog keeps the lines and turns arguments into text; the
 * screen and its tiles each derive from it, so they keep separate logs, and the order between a
 * line of one and a line of the other is not recorded. The tiles also keep time: swaps, clears and
 * drops start motions, and Advance reports them to the flow when they end. Without Advance those
 * reports do not come. Where a line would say too little, some calls also keep a copy of what they
 * were given.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "battle/board/events/game_board_effect.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_view.h"

namespace tsr {

// Writes down the calls of a view, each as its name and plain arguments: "ClearTile 2,0".
class CallLog {
public:
    // Works on a copy, so the log stays whole, and keeps the order of the calls. The prefix need
    // not end with a word: "SetTile" finds SetTileSelected, SetTileCounterText and
    // SetTileColorIconOpacity. It must match from the first letter, so "SwapTile" does not find
    // InvalidSwapTile. An empty prefix gives back every call.
    std::vector<std::string> Calls(std::string_view prefix) const {
        std::vector<std::string> found = calls;
        std::erase_if(found, [&](const std::string& call) { return !call.starts_with(prefix); });
        return found;
    }

    // Oldest first. Nothing here empties it, so a test that wants the calls of one step alone has
    // to clear it before that step or remember its size.
    std::vector<std::string> calls;

protected:
    // Adds each argument behind a space, from left to right, so a swap becomes "SwapTile 1,0 2,0
    // false". Texts are not quoted: one with spaces runs into its neighbours, and an empty one
    // leaves two spaces in a row. An argument must be a tile location or something that fmt can
    // format, or the call does not compile.
    template <class... Args>
    void Note(std::string call, const Args&... args) {
        ((call += " " + Text(args)), ...);
        calls.push_back(std::move(call));
    }

private:
    // Chosen over the template below for a tile location, since a plain function wins when both
    // match equally well.
    static std::string Text(TileLocation loc) { return fmt::format("{},{}", loc.x, loc.y); }
    // A bool is written as true or false, and a string as it stands.
    static std::string Text(const auto& value) { return fmt::to_string(value); }
};

// Tiles that draw nothing, and take a fifth of a second over every motion.
class RecordingTileView final : public BattleTileView, public CallLog {
public:
    // Lets the time pass for all motions under way and reports those that end, with their column
    // and row, in the order in which they started. In steps of 0.1 seconds a motion reports at the
    // second step; one step of 0.5 ends all that are under way. The flow must be set before a
    // motion ends.
    void Advance(float deltaSeconds) override {
        for (Motion& motion : motions) {
            // The time is taken off inside the condition, so a motion that is not done yet keeps
            // what is left for the next call.
            if ((motion.secondsLeft -= deltaSeconds) <= 0) {
                (flow->*motion.report)(motion.loc.Col(), motion.loc.Row());
            }
        }
        // Takes out the motions that have ended, so that each reports only once.
        std::erase_if(motions, [](const Motion& motion) { return motion.secondsLeft <= 0; });
    }
    // Both tiles move, so the flow hears FinishedMoveTile twice, for `loc1` and then for `loc2`.
    // InvalidSwapTile below starts no motion, and no report follows it.
    void SwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) override {
        Note("SwapTile", loc1, loc2, aiSwap);
        motions.push_back({loc1, &BattleFlow::FinishedMoveTile});
        motions.push_back({loc2, &BattleFlow::FinishedMoveTile});
    }
    void ClearTile(TileLocation loc) override {
        Note("ClearTile", loc);
        motions.push_back({loc, &BattleFlow::FinishedClearTile});
    }
    // The line tells where a tile drops but not which tile it is.
    void QueueDropTile(TileLocation loc, const DroppedTile&) override {
        Note("QueueDropTile", loc);
        motions.push_back({loc, &BattleFlow::FinishedDropTile});
    }
    void InitSize(int cols, int rows) override { Note("InitSize", cols, rows); }
    void InvalidSwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) override {
        Note("InvalidSwapTile", loc1, loc2, aiSwap);
    }
    // The new type is left out, so a test can see where a tile was converted but not into what.
    void ConvertTile(TileLocation loc, const TileTypeStruct&) override { Note("ConvertTile", loc); }
    void SettleTiles() override { Note("SettleTiles"); }
    void FinishDropTile() override { Note("FinishDropTile"); }
    void AssignTileOwner(TileLocation loc, int team) override { Note("AssignTileOwner", loc, team); }
    void AssignTileDisplayAsOwner(TileLocation loc, int team) override { Note("AssignTileDisplayAsOwner", loc, team); }
    void SetTileSelected(TileLocation loc, bool selected) override { Note("SetTileSelected", loc, selected); }
    // Hiding a counter with an empty text is written with two spaces before the "false", which a
    // test that compares whole lines has to match.
    void SetTileCounterText(TileLocation loc, const std::string& text, bool visible) override {
        Note("SetTileCounterText", loc, text, visible);
    }
    void PlayHighlightTileSubtypeEffect(TileLocation loc) override { Note("PlayHighlightTileSubtypeEffect", loc); }
    // Only the percentage and the pulse are written, as in "SetTileColorIconOpacity 50 true".
    // Calls for different icons or colours can therefore leave equal lines.
    void SetTileColorIconOpacity(TileColorIconContext, const SpriteReference&, ColorType, int percent,
                                 bool pulseVisible) override {
        Note("SetTileColorIconOpacity", percent, pulseVisible);
    }
    // The two tiles of the hint are not in the line.
    void StartMoveHint(bool emphasize, std::pair<TileLocation, TileLocation>) override {
        Note("StartMoveHint", emphasize);
    }
    void SetMoveHint(TileLocation loc) override { Note("SetMoveHint", loc); }
    void ResetMoveHintTimer() override { Note("ResetMoveHintTimer"); }
    void SetHintSuppressed(bool suppressed) override { Note("SetHintSuppressed", suppressed); }
    void StartTilePromptValidLocations() override { Note("StartTilePromptValidLocations"); }
    void AddTilePromptValidLocation(TileLocation loc) override { Note("AddTilePromptValidLocation", loc); }
    void EndTilePromptValidLocations() override { Note("EndTilePromptValidLocations"); }

    // Not owned. It receives the reports of the motions, so it has to live as long as Advance is
    // called with motions under way.
    BattleFlow* flow = nullptr;

private:
    // One tile that is on its way, and the method of the flow to call when it arrives. As the
    // pointer is to a member of UIInteractionQueue, moves, clears and drops fit in the same list.
    struct Motion {
        TileLocation loc;
        void (UIInteractionQueue::*report)(int, int);
        // The same for each kind of motion. Set here, so that those who add a motion give only its
        // tile and its report.
        float secondsLeft = 0.2f;
    };

    std::vector<Motion> motions;
};

// A battle screen that only writes down what it is told. Give its tiles the flow before the battle starts.
class RecordingBattleView final : public BattleView, public CallLog {
public:
    // With `realTiles` set, the calls for tiles go there and `tiles` gets none, so a test must not
    // look for them in its log. The calls to the screen itself are written down either way.
    BattleTileView& Tiles() override { return realTiles ? *realTiles : tiles; }
    FxFactory* GetFx() override { return nullptr; }
    // Each effect counts as taking no time, whatever its name, so a wait worked out from this is
    // zero.
    float GetEffectDuration(const std::string&) override { return 0; }
    // Only the first entry of the text goes into the line; the rest of the message is found in
    // `tileMessages`, at the same place as this call has among the DisplayTileMessage lines.
    void DisplayTileMessage(TileLocation loc, const FloatingMessage& message) override {
        Note("DisplayTileMessage", loc, message.text[0]);
        tileMessages.push_back(message);
    }
    // The line leaves out the flag, and the whole info is kept in `panels`.
    void ShowTileInfoPanel(const TileInfo& info, bool) override {
        Note("ShowTileInfoPanel", info.loc, info.name, info.desc);
        panels.push_back(info);
    }
    void SetShowAPBar(bool show) override { Note("SetShowAPBar", show); }
    void SetEnvironmentPictures(const SpriteReference&, const SpriteReference&) override {
        Note("SetEnvironmentPictures");
    }
    void DisableAP(int team) override { Note("DisableAP", team); }
    void EnableAuxiliaryRelatedUI(bool enable) override { Note("EnableAuxiliaryRelatedUI", enable); }
    void InitNumTeams(int numTeams) override { Note("InitNumTeams", numTeams); }
    void InitTeam(int team, int numCharacters) override { Note("InitTeam", team, numCharacters); }
    void SetTeamUpAbilitySelectorPortraitInfo(int slot, const TeamUpPicture&) override {
        Note("SetTeamUpAbilitySelectorPortraitInfo", slot);
    }
    // The first number is left out of the line, which gives only the cost and the points.
    void PostInitialize(float, int ruckusMetaCost, int64_t ruckusPoints) override {
        Note("PostInitialize", ruckusMetaCost, ruckusPoints);
    }
    void SetAcceptGameplayInput(bool accept) override { Note("SetAcceptGameplayInput", accept); }
    void DisablePauseButton() override { Note("DisablePauseButton"); }
    void NotifyBattleEnded(bool showPostMissionDialog) override { Note("NotifyBattleEnded", showPostMissionDialog); }
    // Not the SwapTile of the tiles: it goes into this log, has no `aiSwap` at its end and starts
    // no motion.
    void SwapTile(TileLocation loc1, TileLocation loc2) override { Note("SwapTile", loc1, loc2); }
    void InvalidSwapTile(TileLocation loc1, TileLocation loc2) override { Note("InvalidSwapTile", loc1, loc2); }
    void TileHoveredChanged(TileLocation loc) override { Note("TileHoveredChanged", loc); }
    void ShowTutorialTileHighlight(int col, int row) override { Note("ShowTutorialTileHighlight", col, row); }
    void HideTutorialTileHighlight() override { Note("HideTutorialTileHighlight"); }
    // The line is the bare name, so what was played has to be read from `effects`: the third such
    // line belongs to effects[2], as long as neither list has been cleared.
    void PlayEffect(const GameBoardEffect& effect) override {
        Note("PlayEffect");
        effects.push_back(effect);
    }
    void PlaySound(const std::string& sound, TileLocation loc) override { Note("PlaySound", sound, loc); }
    // Unlike a tile's message, this one is not kept, so a test learns only whom it was shown on.
    void DisplayCharMessage(int team, int character, const FloatingMessage&) override {
        Note("DisplayCharMessage", team, character);
    }
    // Written in the order of the parameters: "DisplayDamage 1 0 50 38 0" is team 1, character 0,
    // from 50 to 38 with no bonus.
    void DisplayDamage(int team, int character, int before, int after, int bonus) override {
        Note("DisplayDamage", team, character, before, after, bonus);
    }
    void ClearCharacterDamageDisplay(int team, int character) override {
        Note("ClearCharacterDamageDisplay", team, character);
    }
    void SetAbilityActivatedMessageTeamUpData(const TeamUpPicture&) override {
        Note("SetAbilityActivatedMessageTeamUpData");
    }
    // The banner is kept in `banners`, since the line says nothing about it.
    void DisplayAbilityActivatedMessage(const AbilityActivatedBanner& banner) override {
        Note("DisplayAbilityActivatedMessage");
        banners.push_back(banner);
    }
    void DisplayExtraMoveMessage() override { Note("DisplayExtraMoveMessage"); }
    void DisplayBoostActivation(const std::string& name, const std::string& subtitle,
                                const std::string& bitmapID) override {
        Note("DisplayBoostActivation", name, subtitle, bitmapID);
    }
    void UpdateCurrentWaveInfo(int wave, int enemiesLeft) override { Note("UpdateCurrentWaveInfo", wave, enemiesLeft); }
    void ShowWaveMessage(bool completed, int curWave, int totalWaves, int numEnemiesInNextWave) override {
        Note("ShowWaveMessage", completed, curWave, totalWaves, numEnemiesInNextWave);
    }
    // Tells that a comic was set as the reward, not which one.
    void SetWaveRewardComicData(const ComicBaseData&) override { Note("SetWaveRewardComicData"); }
    void ShowWaveRewardMessage(const std::string& leaderboardType, const std::string& reward,
                               int scoreChange) override {
        Note("ShowWaveRewardMessage", leaderboardType, reward, scoreChange);
    }
    void UpdateWinConditionTitle(const std::string& title) override { Note("UpdateWinConditionTitle", title); }
    void UpdateWinConditionProgress(const std::string& progress) override {
        Note("UpdateWinConditionProgress", progress);
    }
    // The descriptions are not written, nor how many there were.
    void AddRuleModifierDescriptions(const std::vector<std::string>&) override { Note("AddRuleModifierDescriptions"); }
    // The float is left out, so the line has only the team and the flag.
    void SetActiveTeam(int team, float, bool shouldEnemyAPBarSwitch) override {
        Note("SetActiveTeam", team, shouldEnemyAPBarSwitch);
    }
    void SetActiveCharacter(int team, int character, bool useCachedTextures) override {
        Note("SetActiveCharacter", team, character, useCachedTextures);
    }
    // The type of the value is not in the line: two types set to 12 for the same team leave equal
    // lines. The same goes for SetTeamCharUIValue and SetTeamCharAbilityUIValue.
    void SetTeamUIValue(int team, UITeamValueType, const std::string& value, bool fromMatch,
                        bool showDeltaUI) override {
        Note("SetTeamUIValue", team, value, fromMatch, showDeltaUI);
    }
    void SetTeamCharUIValue(int team, int character, UIValueType, const std::string& value,
                            bool displayHealthChange) override {
        Note("SetTeamCharUIValue", team, character, value, displayHealthChange);
    }
    void UpdateTeamSize(int team, int numChars) override { Note("UpdateTeamSize", team, numChars); }
    void ResetTeam(int team) override { Note("ResetTeam", team); }
    void ResetCharacterDisplay(int team, int character) override { Note("ResetCharacterDisplay", team, character); }
    void UpdateRuckusPoints(int cost, int64_t ruckusPoints) override { Note("UpdateRuckusPoints", cost, ruckusPoints); }
    void UpdateAbilitySlotCount(int team, int character, int slot, int numSets) override {
        Note("UpdateAbilitySlotCount", team, character, slot, numSets);
    }
    void SetTeamCharAbilityUIValue(int team, int character, int slot, int set, UIAbilityValueType,
                                   const std::string& value) override {
        Note("SetTeamCharAbilityUIValue", team, character, slot, set, value);
    }
    // Which ability is meant is not written, here or in the three updates that follow. This line
    // can be told apart by its name and description, but those for the cost, the colour and the
    // active state cannot.
    void UpdateAbilityNameAndDescription(AbilityListEntry, const std::string& name,
                                         const std::string& description) override {
        Note("UpdateAbilityNameAndDescription", name, description);
    }
    void UpdateAbilityCost(AbilityListEntry, int cost, bool passive) override {
        Note("UpdateAbilityCost", cost, passive);
    }
    void UpdateAbilityColor(AbilityListEntry, ColorType) override { Note("UpdateAbilityColor"); }
    void UpdateAbilityActive(AbilityListEntry, bool active) override { Note("UpdateAbilityActive", active); }
    void OnActivateAbility(int team, int character, int abilityNum, bool passive, bool isEOAbility) override {
        Note("OnActivateAbility", team, character, abilityNum, passive, isEOAbility);
    }
    void SetAuxiliaryAbilityInfo(int team, int index, const AuxiliaryAbilityInfo&) override {
        Note("SetAuxiliaryAbilityInfo", team, index);
    }
    void SetAuxiliaryAbilityDisabled(int team, int index) override { Note("SetAuxiliaryAbilityDisabled", team, index); }
    void HideAbilityListHoverHint() override { Note("HideAbilityListHoverHint"); }
    // Like the other prompts below, this is only written down. Nothing here answers it, so the
    // test has to give the player's answer itself.
    void ShowRuckusInput(int cost, int64_t ruckusPoints, HString) override {
        Note("ShowRuckusInput", cost, ruckusPoints);
    }
    void HideRuckusInput() override { Note("HideRuckusInput"); }
    // One line for each choice, in the order in which they are added. The choices are not gathered
    // anywhere else, so their texts and whether they are enabled are read from the log.
    void AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                 int team) override {
        Note("AddInputCharacterChoice", choice, imageKey, enabled, team);
    }
    void ShowCharacterChoiceInput(const std::string& prompt) override { Note("ShowCharacterChoiceInput", prompt); }
    void HideCharacterChoiceInput() override { Note("HideCharacterChoiceInput"); }
    void AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) override {
        Note("AddInputEffectSetChoice", choice, imageKey, enabled);
    }
    void ShowEffectSetChoiceInput(const std::string& headerText, int numChoices, const std::string& backgroundKey,
                                  bool isShowcase) override {
        Note("ShowEffectSetChoiceInput", headerText, numChoices, backgroundKey, isShowcase);
    }
    void HideEffectSetChoiceInput() override { Note("HideEffectSetChoiceInput"); }
    void AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) override {
        Note("AddInputPatternChoice", choice, imageKey, enabled);
    }
    void ShowPatternInput(const std::string& headerText, int patternLength) override {
        Note("ShowPatternInput", headerText, patternLength);
    }
    void HidePatternInput() override { Note("HidePatternInput"); }
    // Only the number of tiles is given here; the tiles that may be picked go to the tile view, as
    // AddTilePromptValidLocation lines in its own log.
    void ShowTilePromptPanel(const std::string& message, int totalTiles) override {
        Note("ShowTilePromptPanel", message, totalTiles);
    }
    void UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) override {
        Note("UpdateTilePromptMessage", message, enableDone, selected);
    }
    void HideTilePromptPanel() override { Note("HideTilePromptPanel"); }
    void ShowCharacterInfoPanel(int team, int character) override { Note("ShowCharacterInfoPanel", team, character); }
    void SetCharacterInfoPanelPortraitFlipped(bool flipped) override {
        Note("SetCharacterInfoPanelPortraitFlipped", flipped);
    }
    void UpdateComicState(bool show) override { Note("UpdateComicState", show); }

    // Has its own log and its own clock: the test calls Advance on it, as nothing in this class
    // does.
    RecordingTileView tiles;
    std::vector<AbilityActivatedBanner> banners;  // Each ability's as it fires.
    std::vector<FloatingMessage> tileMessages;    // Each number or text that leaves a tile.
    std::vector<TileInfo> panels;                 // Each tile panel as it opens.
    std::vector<GameBoardEffect> effects;         // Each visual effect as it plays.
    // Not owned, and null unless a test sets it. It should be set before the battle starts, or the
    // first calls for tiles go to `tiles`.
    BattleTileView* realTiles = nullptr;          // In place of those.
};

}  // namespace tsr
