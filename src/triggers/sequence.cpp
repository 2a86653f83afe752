/*
 * Runs tutorial sequences: ordered steps that put dialogue, highlights and input locks on screen
 * and wait for conditions to be met. Setup comes first and turns the loaded settings into live
 * conditions. Sequence::Activate then enters AdvanceStep, which cleans up the current step,
 * activates the next and stops at the first that has to wait or can't be shown. An event goes
 * through ShouldAdvanceStep, and a true answer calls for AdvanceStep again. Saving is switched off
 * at the start and stays off until FinishSequence, in which both AdvanceStep and ForceComplete
 * end. The last part maps the types to JSON.
 */
#include "triggers/sequence.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/ui_manager.h"
#include "battle/board/ftue_active_step_native_state.h"
#include "battle/flow/battle_flow.h"
#include "content/records/ui_names.h"
#include "core/json/aspect_ratio_dependent_converter.h"
#include "core/json/converter_support.h"
#include "core/reflection/copyable_extensions.h"
#include "core/values/current_window_mode.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "save/current_player.h"
#include "save/ftue_player_data_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/comparators/button_comparators.h"
#include "triggers/conditions/combinator_conditions.h"
#include "triggers/event_instance_game_condition.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

namespace {

WindowMode CurrentMode() {
    return CurrentWindowMode().Value();
}

GameStateData* State() {
    return GameStateData::GetInstance();
}

template <class T>
AspectRatioDependent<std::vector<T>> AsLists(const AspectRatioDependent<T>& value) {
    return value.Convert([](T& variant) { return std::vector<T>{variant}; });
}

// Adds the value to the lists of `target`, which it makes when there are none.
template <class T>
bool AddToLists(std::shared_ptr<AspectRatioDependent<std::vector<T>>>& target, const AspectRatioDependent<T>& value) {
    if (!target) {
        target = std::make_shared<AspectRatioDependent<std::vector<T>>>(AsLists(value));
        return true;
    }
    return target->Merge(value, [](std::vector<T>& to, const T& from) { to.push_back(from); });
}

// The value of an aspect-ratio-dependent list for the mode, or the shared one when that is missing or empty.
template <class T>
const std::vector<T>* ListForModeOrShared(const AspectRatioDependent<std::vector<T>>& lists, WindowMode mode) {
    // An empty list for the mode counts as none: with an empty portrait list and two shared clips,
    // portrait gets the two. The answer can still be null or empty, when the shared list is, so
    // callers check it.
    const std::vector<T>* list = lists.GetForAspectRatio(mode);
    if (!list || list->empty()) {
        list = lists.both.get();
    }
    return list;
}

// Copies the contents rather than the pointer: dest keeps its own object, or gets a new one, so
// that it and the source stay separate. A null source clears dest.
template <class T>
void CopyShared(std::shared_ptr<T>& dest, const std::shared_ptr<T>& source) {
    if (!source) {
        dest.reset();
        return;
    }
    if (!dest) {
        dest = std::make_shared<T>();
    }
    dest->CopyFrom(*source);
}

void SetUpAll(const GameConditionList& conditions) {
    for (const RefPointer<GameCondition>& condition : conditions) {
        Deref(condition.GetValue()).Setup();
    }
}

}  // namespace

// --- Input ---

StepInput::StepInput(const AspectRatioDependent<ScreenSpecificMovieClip>& lockTo)
    : lockInputTo(std::make_shared<AspectRatioDependent<ClipList>>(AsLists(lockTo))) {}

bool StepInput::CanLockInput() const {
    return lockInputTo && (lockInputTo->GetForAspectRatio(WindowMode::Landscape) ||
                           lockInputTo->GetForAspectRatio(WindowMode::Portrait));
}

bool StepInput::DoesLockInput() const {
    return lockInputTo && lockInputTo->GetForAspectRatio(CurrentMode());
}

// All or nothing: the whitelist is emptied first, and again when a clip's window isn't open, so a
// failed call leaves no entries from the earlier clips or the step before. No lock at all is a
// success; a lock with neither a list for the mode nor a shared one is a failure.
bool StepInput::SetupLockedInput(WindowMode windowMode) {
    UIManager::ClearInputWhitelist();
    if (!lockInputTo) {
        return true;
    }
    const ClipList* list = ListForModeOrShared(*lockInputTo, windowMode);
    if (!list) {
        return false;
    }
    for (const ScreenSpecificMovieClip& clip : *list) {
        SceneObject* object = clip.GetClip(false);
        if (!object) {
            UIManager::ClearInputWhitelist();
            return false;
        }
        UIManager::AddToInputWhitelist(object);
    }
    return true;
}

void StepInput::CopyFrom(const StepInput& other) {
    // With lists on both sides the contents are copied into this object's own. Otherwise the
    // pointer is taken over, so a null clears the lock and a non-null one is shared with the other
    // input.
    if (lockInputTo && other.lockInputTo) {
        lockInputTo->CopyFrom(*other.lockInputTo);
    } else {
        lockInputTo = other.lockInputTo;
    }
    fullScreenButton = other.fullScreenButton;
    continueButton = other.continueButton;
}

// --- UI ---

bool StepUI::AddHighlightedMovieClip(const AspectRatioDependent<ScreenSpecificMovieClip>& clip) {
    return AddToLists(dimmedBackgroundHighlightedMovieClips, clip);
}

bool StepUI::AddDynamicMovieClip(const AspectRatioDependent<DynamicMovieClipSpec>& dynamicClip) {
    return AddToLists(dynamicMovieClips, dynamicClip);
}

bool StepUI::SetupHighlightedMovieClips(WindowMode windowMode) {
    movieClipsSetToDeferDraw.clear();
    if (!dimmedBackgroundHighlightedMovieClips) {
        return true;
    }
    // No fallback for an empty list here, unlike the input lock: an empty list succeeds with
    // nothing highlighted.
    const std::vector<ScreenSpecificMovieClip>* list =
        dimmedBackgroundHighlightedMovieClips->GetForAspectRatio(windowMode);
    if (!list) {
        return false;
    }
    for (const ScreenSpecificMovieClip& clip : *list) {
        SceneObject* object = clip.GetClip(false);
        if (!object) {
            movieClipsSetToDeferDraw.clear();
            return false;
        }
        movieClipsSetToDeferDraw.push_back(object);
    }
    return true;
}

// movieClipsSetToDeferDraw is left out, as it holds elements of open windows that
// SetupHighlightedMovieClips finds afresh.
void StepUI::CopyFrom(const StepUI& other) {
    dimBackground = other.dimBackground;
    CopyShared(dimmedBackgroundHighlightedMovieClips, other.dimmedBackgroundHighlightedMovieClips);
    CopyShared(dynamicMovieClips, other.dynamicMovieClips);
    CopyShared(dynamicFX, other.dynamicFX);
    popup = other.popup;
    textPanelBody = other.textPanelBody;
    textPanelHeader = other.textPanelHeader;
}

// --- Dialogue ---

void StepDialog::PositionData::CopyFrom(const PositionData& other) {
    screenPosition = other.screenPosition;
    anchorMovieClip.CopyFrom(other.anchorMovieClip);
    offset = other.offset;
}

void StepDialog::CopyFrom(const StepDialog& other) {
    selectedStyle = other.selectedStyle;
    positioning.CopyFrom(other.positioning);
    flip = other.flip;
    characterArtFilePath = other.characterArtFilePath;
    dialogueToken = other.dialogueToken;
    showTapToContinue = other.showTapToContinue;
    skipIntroAnimation = other.skipIntroAnimation;
}

void StepDialog::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    AddPicture(outList, Deref(overrideLabel), characterArtFilePath);
}

// --- Step ---

void Step::Setup() {
    // The wrapper has to exist even for a step without a focused button; that case is the one
    // where IsNull is true. Run Setup once per loaded step, since a second run would append the
    // button condition, the highlight and the pointer again.
    const AspectRatioDependent<FocusedButton>& focused = Deref(focusedButton.get());
    if (!focused.IsNull()) {
        const AspectRatioDependent<ScreenSpecificMovieClip> clips =
            focused.Convert([](FocusedButton& button) { return button.movieClip; });
        const FocusedButton* landscape = focused.GetForAspectRatio(WindowMode::Landscape);
        const FocusedButton* portrait = focused.GetForAspectRatio(WindowMode::Portrait);
        if (landscape && landscape->requiredToAdvance) {
            // Replaces any input from the settings with a lock to the focused button. The click
            // condition is then added to the ones the step already has, so they all have to hold.
            input = std::make_shared<StepInput>(clips);
            if (!advanceConditions) {
                advanceConditions.emplace();
            }
            advanceConditions->push_back(RefPointer<GameCondition>(std::make_shared<EventLatchGameCondition>(
                [](IEventComparatorOwner* owner, GetUniqueKeysFunc, SaveUniqueKeysFunc) {
                    return std::make_shared<ButtonClickedEventComparator>(ScreenSpecificMovieClip(), owner);
                })));
        }
        // Each variant that asks for it, and none where it does not.
        const auto where = [&focused](auto member, auto make) {
            using Result = decltype(make(std::declval<FocusedButton&>()));
            // Built by hand and not with Convert, because a variant with its flag off has to stay
            // null. With addPointer set on mobile alone, just chosen.mobile is filled and the
            // other variants get no pointer.
            AspectRatioDependent<Result> chosen;
            const auto pick = [&](const std::shared_ptr<FocusedButton>& from, std::shared_ptr<Result>& to) {
                if (from && (*from).*member) {
                    to = std::make_shared<Result>(make(*from));
                }
            };
            pick(focused.both, chosen.both);
            pick(focused.mobile, chosen.mobile);
            pick(focused.widescreen, chosen.widescreen);
            return chosen;
        };
        if ((landscape && landscape->addHighlight) || (portrait && portrait->addHighlight)) {
            UI = UI ? UI : std::make_shared<StepUI>();
            UI->EnableDimBackground();
            UI->AddHighlightedMovieClip(
                where(&FocusedButton::addHighlight, [](FocusedButton& button) { return button.movieClip; }));
        }
        if ((portrait && portrait->addPointer) || (landscape && landscape->addPointer)) {
            UI = UI ? UI : std::make_shared<StepUI>();
            UI->AddDynamicMovieClip(where(&FocusedButton::addPointer, [](FocusedButton& button) {
                return DynamicMovieClipSpec(
                    std::string(button.pointerType == PointerClipType::TappingHand ? StepUI::ksTappingHandMovieClipName
                                                                                   : StepUI::ksRadarPingMovieClipName),
                    button.movieClip);
            }));
        }
    }
    if (input && input->IsValid()) {
        // An assignment and not an append: the conditions from the settings, and a button
        // condition added above, are dropped, and the press of the full-screen button alone
        // decides.
        advanceConditions = GameConditionList{RefPointer<GameCondition>(std::make_shared<EventInstanceGameCondition>(
            [](IEventComparatorOwner* owner, GetUniqueKeysFunc, SaveUniqueKeysFunc) {
                return std::make_shared<FTUEFullScreenButtonClickedEventComparator>(owner);
            }))};
        if (dialog) {
            dialog->EnableShowTapToContinue();
        }
    }
    if (!advanceConditions) {
        advanceConditions.emplace();
    }
    // The events are gathered after SetUpAll, so the conditions are set up before they're asked.
    // The list is cleared first because GetRelevantEvents appends.
    revelantEvents.clear();
    SetUpAll(*advanceConditions);
    GetRelevantEvents(revelantEvents);
}

FTUEActivationResult Step::Activate(std::string_view parentSequenceID, WindowMode windowMode) {
    // Skipped steps leave here before their required actions run, so AdvanceStep passes over them
    // without those effects.
    if (IsSkipped(windowMode)) {
        return FTUEActivationResult::Completed;
    }
    ExecuteRequiredActions(parentSequenceID);
    if (advanceConditions) {
        GameCondition::RegisterEventComparators(*advanceConditions);
    }
    // Conditions that already hold end the step before anything is drawn; AdvanceStep then cleans
    // it up and moves on, so the player doesn't see it.
    if (CheckAdvanceConditions()) {
        return FTUEActivationResult::Completed;
    }
    return SetupOnScreen(windowMode) ? FTUEActivationResult::Succeeded : FTUEActivationResult::Failed;
}

bool Step::SetupOnScreen(WindowMode windowMode) {
    if (NeedsFTUEOverlay(windowMode)) {
        // An overlay that isn't loaded yet isn't a failure: Init is passed over and the trigger
        // below still asks for it to open. A loaded one that refuses the step is.
        if (IFTUEOverlay* overlay = IFTUEOverlay::Instance(); overlay && !overlay->Init(*this)) {
            return false;
        }
        UIManager::TriggerTransition(UITrigger::kShowFTUEOverlay);
    }
    // From here a failure leaves the earlier parts in place, the overlay trigger and the
    // registered comparators among them; Cleanup takes them down.
    if (UI && !UI->SetupHighlightedMovieClips(windowMode)) {
        return false;
    }
    if (input && !input->SetupLockedInput(windowMode)) {
        return false;
    }
    if (screenSpecific) {
        std::shared_ptr<FTUEActiveStepNativeState> nativeState = CreateNewNativeState();
        // The state is published only once the screen part has accepted it, so other code doesn't
        // see one from a failed setup.
        if (!screenSpecific->Setup(*nativeState)) {
            return false;
        }
        if (GameStateData* state = State()) {
            state->ftueActiveStepNativeState = std::move(nativeState);
        }
    }
    return true;
}

// Copes with a step that was skipped or half set up, as AdvanceStep calls it for these too. The
// flag keeps the overlay up between steps: if this step and the next unskipped one both need it,
// no hide is triggered and it doesn't close and open again.
void Step::Cleanup(WindowMode windowMode, bool bNextUnskippedStepNeedsFTUEOverlay) {
    if (advanceConditions) {
        GameCondition::UnregisterEventComparators(*advanceConditions);
        // Resetting comes after unregistering, so that no event can mark the conditions again
        // before the next activation and nothing carries over to another run of the sequence.
        GameCondition::ResetStates(*advanceConditions);
    }
    if (GameStateData* state = State()) {
        state->ftueActiveStepNativeState.reset();
    }
    if (screenSpecific) {
        screenSpecific->Cleanup();
    }
    UIManager::ClearInputWhitelist();
    if (UI) {
        UI->ResetHighlightedMovieClips();
    }
    if (IFTUEOverlay* overlay = IFTUEOverlay::Instance()) {
        overlay->CleanupAnchoredDynamicMovieClips();
    }
    if (NeedsFTUEOverlay(windowMode) && !bNextUnskippedStepNeedsFTUEOverlay) {
        UIManager::TriggerTransition(UITrigger::kHideFTUEOverlay);
    }
}

// Holds the effects that must happen even if the step is never shown, which is why ForceComplete
// calls it for the remaining steps. Auto fire is switched on here and never off: a false flag
// leaves the setting as it was.
void Step::ExecuteRequiredActions(std::string_view sParentSequenceID) {
    if (screenSpecific) {
        screenSpecific->ExecuteRequiredActions(sParentSequenceID, ID.ToString());
    }
    if (enableAutoFire) {
        if (GameStateData* state = State()) {
            state->enableAutoFireAbilities = true;
        }
    }
}

bool Step::ShouldRecheckConditions(std::string_view sEvent) const {
    // Asks the conditions afresh and doesn't read revelantEvents. The match is on the whole name,
    // and an event listed twice does no harm.
    std::vector<std::string> events;
    GetRelevantEvents(events);
    return std::ranges::find(events, sEvent) != events.end();
}

void Step::GetRelevantEvents(std::vector<std::string>& result) const {
    if (!advanceConditions) {
        return;
    }
    for (const RefPointer<GameCondition>& condition : *advanceConditions) {
        const RecheckEventSet& events = Deref(condition.GetValue()).GetRecheckConditionEventSet();
        result.insert(result.end(), events.begin(), events.end());
    }
}

bool Step::CheckAdvanceConditions() const {
    return !advanceConditions || GameCondition::EvaluateAll(*advanceConditions);
}

bool Step::IsSkipped(WindowMode windowMode) const {
    switch (windowMode) {
        case WindowMode::Landscape: return skipInWidescreen;
        case WindowMode::Portrait: return skipInMobile;
        case WindowMode::Both: return false;
    }
    return false;
}

bool Step::NeedsFTUEOverlay(WindowMode windowMode) const {
    if (IsSkipped(windowMode)) {
        return false;
    }
    return (input && input->IsValid()) || UI || dialog;
}

bool Step::IsBlockingInput() const {
    // Wider than the input test in NeedsFTUEOverlay: a lock for the current orientation blocks
    // input too, though it doesn't call for the overlay by itself.
    return input && (input->IsValid() || input->DoesLockInput());
}

std::shared_ptr<FTUEActiveStepNativeState> Step::CreateNewNativeState() {
    return std::make_shared<FTUEActiveStepNativeState>();
}

void Step::CopyFrom(const Step& other) {
    ID = other.ID;
    sendAnalytics = other.sendAnalytics;
    overrideAnalyticsKey = other.overrideAnalyticsKey;
    skipInMobile = other.skipInMobile;
    skipInWidescreen = other.skipInWidescreen;
    enableAutoFire = other.enableAutoFire;
    ICopyableExtensions::PolymorphicCopyFrom(advanceConditions, other.advanceConditions);
    if (focusedButton && other.focusedButton) {
        focusedButton->CopyFrom(*other.focusedButton);
    } else {
        focusedButton = other.focusedButton;
    }
    CopyShared(screenSpecific, other.screenSpecific);
    CopyShared(input, other.input);
    CopyShared(UI, other.UI);
    CopyShared(dialog, other.dialog);
}

void Step::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    if (dialog) {
        dialog->GetContent(outList, overrideLabel);
    }
}

// --- Sequence ---

void Sequence::Setup() {
    SetUpAll(conditions);
    SetUpAll(startupMarkCompleteConditions);
    SetUpAll(startupMarkIncompleteConditions);
    for (const std::shared_ptr<Step>& step : steps) {
        Deref(step.get()).Setup();
    }
}

bool Sequence::CanSetupInBackgroundThread() const {
    for (const GameConditionList* list :
         {&conditions, &startupMarkCompleteConditions, &startupMarkIncompleteConditions}) {
        for (const RefPointer<GameCondition>& condition : *list) {
            if (!Deref(condition.GetValue()).CanInitOnBackgroundThread()) {
                return false;
            }
        }
    }
    return true;
}

void Sequence::PerformStartupCompletionChecks(PlayerData& playerData) {
    if (maxRepeats == InfiniteRepeats) {
        return;
    }
    const std::string id = ID.ToString();
    // Incomplete is tested first and wins when both lists hold. The tests for empty matter: an
    // empty list means there is no such rule, not a rule that is met.
    if (!startupMarkIncompleteConditions.empty() && GameCondition::EvaluateAll(startupMarkIncompleteConditions)) {
        playerData.ResetSequenceCompletionCount(id);
        FTUESettingsManager::AddListeningSequence(*this);
    } else if (!startupMarkCompleteConditions.empty() && GameCondition::EvaluateAll(startupMarkCompleteConditions)) {
        // Writing maxRepeats as the count makes CouldActivateAgain false: with maxRepeats 3 the
        // count is 3, and 3 < 3 fails.
        playerData.SetSequenceCompletionCount(id, maxRepeats);
        FTUESettingsManager::RemoveListeningSequence(*this);
    }
}

Step* Sequence::GetCurrentStep() const {
    return currentStep >= 0 && currentStep < static_cast<int>(steps.size()) ? steps[currentStep].get() : nullptr;
}

// A strict order, fit for sorting: the ID settles ties, and the smaller string wins, so at equal
// priorities "A" ranks above "B". Nothing ranks above itself.
bool Sequence::HigherPriorityThan(const Sequence& other) const {
    if (priority != other.priority) {
        return priority > other.priority;
    }
    if (secondaryPriority != other.secondaryPriority) {
        return secondaryPriority > other.secondaryPriority;
    }
    return ID.ToString() < other.ID.ToString();
}

bool Sequence::CouldActivate() const {
    return GameCondition::EvaluateAll(conditions);
}

bool Sequence::CouldActivateAgain(const FTUEPlayerDataManager& data) const {
    return maxRepeats < 1 || data.GetSequenceCompletionCount(ID.ToString()) < maxRepeats;
}

// The counterpart of FinishSequence, which registers the conditions again, allows saving and hints
// and clears the flag. Each run of this needs one run of that, or saving stays off.
void Sequence::ExecuteRequiredActions() {
    GameCondition::UnregisterEventComparators(conditions);
    GameCondition::ResetStates(conditions);
    FTUEPlayerDataManager::DisableSaving();
    BattleFlow::SetHintSuppressed(true);
    if (GameStateData* state = State()) {
        state->hasActiveFTUESequence = true;
    }
}

FTUEActivationResult Sequence::Activate(const std::set<Sequence*>& sequencesActivatedInStackPriorToThisOneArg) {
    // -1 makes AdvanceStep skip its cleanup and land on step 0 with its first increment.
    currentStep = -1;
    ExecuteRequiredActions();
    sequencesActivatedInStackPriorToThisOne = sequencesActivatedInStackPriorToThisOneArg;
    return AdvanceStep();
}

bool Sequence::DoesNextUnskippedStepNeedFTUEOverlay(WindowMode windowMode) const {
    // The first unskipped step decides, whatever comes after it: with step 2 current and 3
    // skipped, the answer is that of 4.
    for (int i = currentStep + 1; i < static_cast<int>(steps.size()); ++i) {
        if (!Deref(steps[i].get()).IsSkipped(windowMode)) {
            return steps[i]->NeedsFTUEOverlay(windowMode);
        }
    }
    return false;
}

FTUEActivationResult Sequence::AdvanceStep() {
    const WindowMode mode = CurrentMode();
    const std::string id = ID.ToString();
    // Loops because a step can be over at once. With step 0 done, step 1 skipped and step 2
    // needing a tap: 0 is cleaned up, 1 returns Completed and is cleaned up, 2 returns Succeeded
    // and the loop stops with currentStep at 2. A Failed step stops it too, and stays current.
    while (true) {
        if (currentStep >= 0) {
            Deref(GetCurrentStep()).Cleanup(mode, DoesNextUnskippedStepNeedFTUEOverlay(mode));
        }
        ++currentStep;
        if (currentStep >= static_cast<int>(steps.size())) {
            FinishSequence();
            return FTUEActivationResult::Completed;
        }
        const FTUEActivationResult result = Deref(GetCurrentStep()).Activate(id, mode);
        if (result != FTUEActivationResult::Completed) {
            return result;
        }
    }
}

bool Sequence::ShouldAdvanceStep(std::string_view sEvent) const {
    if (currentStep == -1) {
        Log::Warning("FTUESequence: {0} is active even though it hasn't started any steps yet.", ID.ToString());
        return true;
    }
    const Step* step = GetCurrentStep();
    if (!step || !step->ShouldRecheckConditions(sEvent)) {
        return false;
    }
    return step->CheckAdvanceConditions();
}

void Sequence::ForceComplete() {
    int first = 0;
    if (currentStep == -1) {
        // Not started yet, so the opening half has to run here for FinishSequence to have
        // something to undo. A started sequence has done it in Activate.
        ExecuteRequiredActions();
    } else {
        if (Step* step = GetCurrentStep()) {
            step->Cleanup(CurrentMode(), false);
        }
        // The current step's own actions ran when it was activated, so the rest start one further
        // on: with five steps and step 2 current, steps 3 and 4 get theirs.
        first = currentStep + 1;
    }
    const std::string id = ID.ToString();
    // Every remaining step is covered, also those the orientation would skip. The loop moves
    // currentStep itself, so GetCurrentStep is right while an action runs.
    for (currentStep = first; currentStep < static_cast<int>(steps.size()); ++currentStep) {
        Deref(steps[currentStep].get()).ExecuteRequiredActions(id);
    }
    FinishSequence();
}

void Sequence::FinishSequence() {
    sequencesActivatedInStackPriorToThisOne.reset();
    currentStep = -1;
    BattleFlow::SetHintSuppressed(false);
    if (GameStateData* state = State()) {
        state->hasActiveFTUESequence.reset();
    }
    // The count goes up before saving is allowed, so a save from then on includes this completion.
    // The start conditions are registered again so that the sequence can be triggered another
    // time.
    FTUEPlayerDataManager::IncrementSequenceCompletionCount(ID.ToString());
    FTUEPlayerDataManager::EnableSaving();
    GameCondition::RegisterEventComparators(conditions);
    CurrentPlayer().SaveToSaveGame(-1, false);
}

// The progress of a run, currentStep and the set of earlier sequences, isn't copied, so a copy
// takes over settings alone.
void Sequence::CopyFrom(const Sequence& other) {
    ID = other.ID;
    sendAnalytics = other.sendAnalytics;
    ICopyableExtensions::PolymorphicCopyFrom(conditions, other.conditions);
    ICopyableExtensions::PolymorphicCopyFrom(startupMarkCompleteConditions, other.startupMarkCompleteConditions);
    ICopyableExtensions::PolymorphicCopyFrom(startupMarkIncompleteConditions, other.startupMarkIncompleteConditions);
    priority = other.priority;
    secondaryPriority = other.secondaryPriority;
    ICopyableExtensions::CopyFrom(steps, other.steps);
    maxRepeats = other.maxRepeats;
}

void Sequence::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    for (const std::shared_ptr<Step>& step : steps) {
        // Steps without dialogue have nothing to add. The label is this sequence's ID; the one
        // passed in is ignored.
        if (Deref(step.get()).dialog) {
            step->dialog->GetContent(outList, ID);
        }
    }
}

// --- Their tables ---

void SequencesByIdConverter::ReadJson(const Json& json, std::vector<std::shared_ptr<Sequence>>& sequences,
                                      const ReadOptions& options) const {
    if (!json.IsObject()) {
        json.Fail("The tutorial's sequences are an object keyed by their ids");
    }
    // Replaces what was there; a member that reads as null is left out.
    sequences.clear();
    for (const JsonMember& member : json.Members()) {
        auto sequence = FromJson<std::shared_ptr<Sequence>>(member.value, NestedOptions(options));
        if (!sequence) {
            continue;
        }
        // The key is the id, and it's set after the read because the object itself carries none.
        sequence->ID = HString::Create(member.key);
        sequences.push_back(std::move(sequence));
    }
}

void SequencesByIdConverter::WriteJson(JsonWriter& writer, const std::vector<std::shared_ptr<Sequence>>& sequences,
                                       const WriteOptions& options) const {
    writer.BeginObject();
    for (const std::shared_ptr<Sequence>& sequence : sequences) {
        writer.Key(Deref(sequence.get()).ID.ToString());
        WriteValue(writer, TypeOf<Sequence>(), sequence.get(), options);
    }
    writer.EndObject();
}

TSR_ENUM(Priority, Low, Medium, High);
TSR_ENUM(StepUI::PopupType, TextPanel, CoreLoop);
TSR_ENUM(PointerClipType, RadarPing, TappingHand);

TSR_TYPE(StepInput) {
    TSR_FIELD(lockInputTo).Key("LockInputTo").With(AspectRatioDependentConverter<StepInput::ClipList>());
    TSR_FIELD(fullScreenButton).Key("FullScreenButton");
    TSR_FIELD(continueButton).Key("ContinueButton");
}

TSR_TYPE(StepUI) {
    TSR_FIELD(dimBackground).Key("DimBackground");
    TSR_FIELD(dimmedBackgroundHighlightedMovieClips)
        .Key("DimmedBackgroundHighlightedMovieClips")
        .With(AspectRatioDependentConverter<std::vector<ScreenSpecificMovieClip>>());
    TSR_FIELD(dynamicMovieClips)
        .Key("DynamicMovieClips")
        .With(AspectRatioDependentConverter<std::vector<DynamicMovieClipSpec>>());
    TSR_FIELD(dynamicFX).Key("DynamicFX").With(AspectRatioDependentConverter<std::vector<DynamicFXSpec>>());
    TSR_FIELD(popup).Key("Popup");
    TSR_FIELD(textPanelBody).Key("TextPanelBody");
    TSR_FIELD(textPanelHeader).Key("TextPanelHeader");
}

TSR_TYPE(StepDialog::PositionData) {
    TSR_FIELD(screenPosition).Key("ScreenPosition");
    TSR_FIELD(anchorMovieClip).Key("AnchorMovieClip");
    TSR_FIELD(offset).Key("Offset");
}

TSR_TYPE(StepDialog) {
    // Keys are the names in the data, so a field can be renamed without touching them; here the
    // two already differ.
    TSR_FIELD(selectedStyle).Key("Style");
    TSR_FIELD(positioning).Key("Positioning").With(AspectRatioDependentConverter<StepDialog::PositionData>());
    TSR_FIELD(flip).Key("Flip");
    TSR_FIELD(characterArtFilePath).Key("CharacterArtFilePath");
    TSR_FIELD(dialogueToken).Key("DialogueToken");
    TSR_FIELD(showTapToContinue).Key("ShowTapToContinue");
    TSR_FIELD(skipIntroAnimation).Key("SkipIntroAnimation");
}

// revelantEvents is left out, as Setup works it out from the conditions.
TSR_TYPE(Step) {
    TSR_FIELD(ID);
    TSR_FIELD(sendAnalytics).Key("SendAnalytics");
    TSR_FIELD(overrideAnalyticsKey).Key("OverrideAnalyticsKey");
    TSR_FIELD(skipInMobile).Key("SkipInMobile");
    TSR_FIELD(skipInWidescreen).Key("SkipInWidescreen");
    TSR_FIELD(enableAutoFire).Key("EnableAutoFire");
    TSR_FIELD(advanceConditions).Key("AdvanceConditions");
    TSR_FIELD(focusedButton).Key("FocusedButton").With(AspectRatioDependentConverter<FocusedButton>());
    TSR_FIELD(screenSpecific).Key("ScreenSpecific");
    TSR_FIELD(input).Key("Input");
    TSR_FIELD(UI).Key("UI");
    TSR_FIELD(dialog).Key("Dialogue");
}

// No ID here, since SequencesByIdConverter keeps it as the key of the object.
TSR_TYPE(Sequence) {
    TSR_FIELD(sendAnalytics).Key("SendAnalytics");
    TSR_FIELD(conditions).Key("Conditions");
    TSR_FIELD(startupMarkCompleteConditions).Key("StartupMarkCompleteConditions");
    TSR_FIELD(startupMarkIncompleteConditions).Key("StartupMarkIncompleteConditions");
    TSR_FIELD(priority).Key("Priority");
    TSR_FIELD(secondaryPriority).Key("SecondaryPriority");
    TSR_FIELD(steps).Key("Steps");
    TSR_FIELD(maxRepeats).Key("MaxRepeats");
}

}  // namespace tsr
