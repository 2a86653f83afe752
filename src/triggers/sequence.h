#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/values/aspect_ratio_dependent.h"
#include "core/values/ref_pointer.h"
#include "core/values/window_mode.h"
#include "engine/base/ref.h"
#include "engine/json/converter.h"
#include "engine/scene/fwd.h"
#include "triggers/dynamic_clip_spec.h"
#include "triggers/game_condition.h"
#include "triggers/screen_specific_movie_clip.h"
#include "triggers/step_dialog_types.h"
#include "triggers/step_screen_specific.h"

namespace tsr {

class FTUEActiveStepNativeState;
struct FTUEPlayerDataManager;
class PlayerData;

// What starting or advancing a step or a sequence came to.
enum class FTUEActivationResult {
    Succeeded,  // Set up, and waiting for its advance conditions.
    Completed,  // Nothing to wait for: skipped, finished, or its conditions hold already.
    Failed,     // It could not be set up on the screen that is open.
};

// The first key by which the tutorial chooses among sequences that could start.
enum class Priority { Low, Medium, High };

// Which buttons a step lets the player press, and whether a tap anywhere advances it.
class StepInput {
public:
    using ClipList = std::vector<ScreenSpecificMovieClip>;

    StepInput() = default;
    // Each variant of the button becomes a list of one.
    explicit StepInput(const AspectRatioDependent<ScreenSpecificMovieClip>& lockTo);

    bool IsValid() const { return fullScreenButton || continueButton; }
    bool CanLockInput() const;
    bool DoesLockInput() const;
    // Puts the lock targets on the input whitelist; false, with the whitelist cleared, when one is not on screen.
    bool SetupLockedInput(WindowMode windowMode);
    void CopyFrom(const StepInput& other);

    std::shared_ptr<AspectRatioDependent<ClipList>> lockInputTo;
    bool fullScreenButton = false;
    bool continueButton = false;
};

// How a step draws on the overlay: the dimmer, what stands above it, placed clips, effects and a popup panel.
class StepUI {
public:
    enum class PopupType { TextPanel, CoreLoop };

    static constexpr std::string_view ksRadarPingMovieClipName = "mcRadarPing";
    static constexpr std::string_view ksTappingHandMovieClipName = "mcPointerTap";

    void EnableDimBackground() { dimBackground = true; }
    bool AddHighlightedMovieClip(const AspectRatioDependent<ScreenSpecificMovieClip>& clip);
    bool AddDynamicMovieClip(const AspectRatioDependent<DynamicMovieClipSpec>& dynamicClip);
    // Finds the highlighted elements on screen; false, keeping none, when one is missing.
    bool SetupHighlightedMovieClips(WindowMode windowMode);
    void ResetHighlightedMovieClips() { movieClipsSetToDeferDraw.clear(); }
    void CopyFrom(const StepUI& other);

    bool dimBackground = false;
    std::shared_ptr<AspectRatioDependent<std::vector<ScreenSpecificMovieClip>>> dimmedBackgroundHighlightedMovieClips;
    std::shared_ptr<AspectRatioDependent<std::vector<DynamicMovieClipSpec>>> dynamicMovieClips;
    std::shared_ptr<AspectRatioDependent<std::vector<DynamicFXSpec>>> dynamicFX;
    std::optional<PopupType> popup;
    HString textPanelBody;
    HString textPanelHeader;
    // The highlighted elements of the running step, which draw above the dimmer. They belong to the screens, which may
    // close under the step.
    std::vector<Ref<SceneObject>> movieClipsSetToDeferDraw;
};

// The dialogue box of a step.
class StepDialog : public IDynamicContent {
public:
    using Style = StepDialogStyle;
    using ScreenPosition = StepDialogScreenPosition;

    // Where the box stands: a place of the placement tables, or an element of another window, which wins.
    class PositionData {
    public:
        std::string_view addressableGroupId() const { return "FTUE"; }
        void CopyFrom(const PositionData& other);

        std::optional<ScreenPosition> screenPosition;
        ScreenSpecificMovieClip anchorMovieClip;
        std::pair<int, int> offset{};
    };

    void EnableShowTapToContinue() { showTapToContinue = true; }
    std::string_view addressableGroupId() const override { return "FTUE"; }
    void CopyFrom(const StepDialog& other);
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    Style selectedStyle = Style::Info;
    AspectRatioDependent<PositionData> positioning;
    bool flip = false;
    FilePath characterArtFilePath;
    HString dialogueToken;
    bool showTapToContinue = false;
    bool skipIntroAnimation = false;
};

// One moment of a tutorial: what it shows, what it allows, and what completes it.
class Step : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "FTUE"; }
    // Once, after loading.
    void Setup();
    FTUEActivationResult Activate(std::string_view parentSequenceID, WindowMode windowMode);
    void Cleanup(WindowMode windowMode, bool bNextUnskippedStepNeedsFTUEOverlay);
    void ExecuteRequiredActions(std::string_view sParentSequenceID);
    bool ShouldRecheckConditions(std::string_view sEvent) const;
    void GetRelevantEvents(std::vector<std::string>& result) const;
    bool CheckAdvanceConditions() const;
    bool IsSkipped(WindowMode windowMode) const;
    bool NeedsFTUEOverlay(WindowMode windowMode) const;
    bool IsBlockingInput() const;
    static std::shared_ptr<FTUEActiveStepNativeState> CreateNewNativeState();
    void CopyFrom(const Step& other);
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    HString ID;
    bool sendAnalytics = false;
    HString overrideAnalyticsKey;
    bool skipInMobile = false;
    bool skipInWidescreen = false;
    bool enableAutoFire = false;
    std::optional<GameConditionList> advanceConditions;
    std::shared_ptr<AspectRatioDependent<FocusedButton>> focusedButton =
        std::make_shared<AspectRatioDependent<FocusedButton>>();
    std::shared_ptr<StepScreenSpecific> screenSpecific;
    std::shared_ptr<StepInput> input;
    std::shared_ptr<StepUI> UI;
    std::shared_ptr<StepDialog> dialog;
    std::vector<std::string> revelantEvents;

private:
    // Shows the step on the screen that is open.
    bool SetupOnScreen(WindowMode windowMode);
};

// One tutorial: its steps in order, when it may start, and how often.
class Sequence : public IDynamicContent {
public:
    static constexpr int InfiniteRepeats = -1;
    static constexpr int DefaultRepeats = 1;

    std::string_view addressableGroupId() const override { return "FTUE"; }
    void Setup();
    bool CanSetupInBackgroundThread() const;
    void PerformStartupCompletionChecks(PlayerData& playerData);
    int GetMaxRepeats() const { return maxRepeats; }
    const GameConditionList& GetConditions() const { return conditions; }
    int GetCurrentStepIndex() const { return currentStep; }
    const std::optional<std::set<Sequence*>>& GetSequencesActivatedInStackPriorToThisOne() const {
        return sequencesActivatedInStackPriorToThisOne;
    }
    // Null before the first step and after the last.
    Step* GetCurrentStep() const;
    bool HigherPriorityThan(const Sequence& other) const;
    bool CouldActivate() const;
    bool CouldActivateAgain(const FTUEPlayerDataManager& data) const;
    FTUEActivationResult Activate(const std::set<Sequence*>& sequencesActivatedInStackPriorToThisOneArg);
    bool ShouldAdvanceStep(std::string_view sEvent) const;
    FTUEActivationResult AdvanceStep();
    // Runs what is left without showing it, and finishes: the run counts.
    void ForceComplete();
    void CopyFrom(const Sequence& other);
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    HString ID;
    std::optional<bool> sendAnalytics;
    GameConditionList conditions;
    GameConditionList startupMarkCompleteConditions;
    GameConditionList startupMarkIncompleteConditions;
    tsr::Priority priority = tsr::Priority::Low;
    int secondaryPriority = 0;
    std::vector<std::shared_ptr<Step>> steps;
    int maxRepeats = DefaultRepeats;
    int currentStep = -1;
    // Those tried before this one in the same chain of events; absent once it has finished.
    std::optional<std::set<Sequence*>> sequencesActivatedInStackPriorToThisOne = std::set<Sequence*>();

private:
    void ExecuteRequiredActions();
    void FinishSequence();
    bool DoesNextUnskippedStepNeedFTUEOverlay(WindowMode windowMode) const;
};

// Stores the tutorial's sequences as one object keyed by their ids, in their order; a sequence takes its id from its
// key.
class SequencesByIdConverter final : public ConverterOf<std::vector<std::shared_ptr<Sequence>>> {
public:
    void ReadJson(const Json& json, std::vector<std::shared_ptr<Sequence>>& sequences,
                  const ReadOptions& options) const override;
    void WriteJson(JsonWriter& writer, const std::vector<std::shared_ptr<Sequence>>& sequences,
                   const WriteOptions& options) const override;
};

}  // namespace tsr
