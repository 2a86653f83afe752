#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "core/components/manager_behaviour.h"
#include "engine/routines/routine.h"
#include "missions/mission_tutorials.h"
#include "save/ftue_player_data_manager.h"
#include "triggers/sequence.h"

namespace tsr {

class FTUESettingsData;
enum class FTUEType;

// Runs the newer tutorial: keeps the sequences that may still run listening, starts the best one whose conditions
// hold, advances it on every script event, and counts each finished run in the player's record. Also answers which
// tutorial the game runs, and sends a new player into the first mission.
class FTUESettingsManager : public ManagerBehaviour<FTUESettingsManager>,
                            public IContentPreloader,
                            public MissionTutorialSettings {
public:
    static constexpr std::string_view ksPurchasingUICondition = "KelmCommercePurchasing";
    static constexpr std::string_view ksStoreWaitingForSaveUICondition = "CombinedStoreWaitingForServerSave";

    // Null until it exists.
    static FTUESettingsManager* GetInstance() { return ManagerBehaviour::GetInstance(); }
    static const FTUESettingsData& settings();

    // The loading stage's.
    float LoadingProgress() const override { return loadingProgress; }
    float LoadingProgressWeight() const override { return 0.2f; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    void ResetProgress() override { isLoaded = false; }
    void Init();

    FTUEType GetFTUEType() const;
    bool IsNewFTUEEnabled() const override;
    bool IsOldFTUEEnabled() const override;
    bool IsFTUEDisabled() const;
    std::string GetFirstMission() const;
    std::vector<std::string> GetFirstChapterMissions() const;
    // The chapter that the newer tutorial opens with.
    std::string GetFirstChapter() const override;
    // Whether the quests marked for the tutorial are offered.
    static bool GetEnableFTUEQuests();
    static Sequence* GetActiveSequence() { return activeSequence; }
    // Null for an unknown id.
    static Sequence* GetSequence(std::string_view id);
    static int GetCompletionCount(std::string_view id);
    static bool InPurchaseFlow();

    // For every script event, after the conditions and the quests.
    void HandleEvent(std::string_view eventId);
    // From the quests and the feature unlocks, once each is ready; a repeated notice changes nothing new.
    void NotifyQuestsReady();
    void NotifyFeatureUnlockManagerReady();
    // The overlay could not show the running step.
    static void ActiveSequenceDelayedFailure();
    // The player skips the whole tutorial.
    void SkipFullFTUE();
    static void ForceExitCurrentFTUESequence(bool warnIfNoActiveSequence);
    // The developer command of that name.
    void ForceExitCurrentSequence() { ForceExitCurrentFTUESequence(true); }
    void ForceActivateFTUESequence(std::string_view id, bool forceNoRequirement);

    static void AddListeningSequence(Sequence& sequence);
    static void RemoveListeningSequence(Sequence& sequence);
    // With no event, over every listening sequence, and only while none runs.
    static void CheckSequencesForActivation(std::optional<std::string_view> eventId);
    static void HandleSequenceActivationResult(Sequence& sequence, FTUEActivationResult result,
                                               bool shouldRecheckAllSequences);
    void UpdateListenerStatus(Sequence& sequence);

    // Developer commands.
    void CheatForceStartFTUESequence(std::string id);
    void CheatSetFTUESequenceCompletionCount(std::string id, int count);
    void CheatCompleteFTUESequence(std::string id);
    void CheatResetFTUESequenceProgress(std::string id);
    void CheatResetAllFTUESequenceProgress() {}
    void CheatUpdateListenerStatus(Sequence& sequence) { UpdateListenerStatus(sequence); }
    void CheatSkipToNewPlayerEvent();
    void UpdateCurrentSequenceDebug() { currentSequence = activeSequence; }

    // Null while none runs.
    static inline Sequence* activeSequence = nullptr;
    static inline std::map<std::string, std::set<Sequence*>, std::less<>> listeningSequences;
    static inline std::set<Sequence*> allListeningSequences;
    static inline bool Initialized = false;
    static inline bool QuestsReady = false;
    static inline bool FeatureUnlockManagerReady = false;
    static inline bool handlingEvent = false;
    static inline std::set<Sequence*> sequencesActivatedInStack;
    static inline bool receivedFTUEEventsDuringPurchase = false;
    static inline FTUEPlayerDataManager FTUEPlayerDataController;

    Sequence* currentSequence = nullptr;

protected:
    void Update() override;

private:
    Routine InitAsync();
    static void CheckForPerformingSequenceStartupChecks();
    void CheckForStartingFirstMission();
    static void RunActivation(const std::set<Sequence*>& candidates);
    // Forces the sequence through `maxRepeats` times, when it has a limit.
    static void ForceCompleteToLimit(Sequence& sequence);
    void CompleteFirstMissions(bool withRewards);
    void AddSkippedCounts();

    float loadingProgress = 0;
    bool isLoaded = false;
};

// The tutorial overlay as the steps see it. The overlay window registers itself while it is loaded.
class IFTUEOverlay {
public:
    // Null while no overlay is loaded.
    static IFTUEOverlay* Instance();
    static void SetInstance(IFTUEOverlay* overlay);

    // Shows the step; false when one of its elements is missing.
    virtual bool Init(Step& stepConfig) = 0;
    virtual void CleanupAnchoredDynamicMovieClips() = 0;

protected:
    ~IFTUEOverlay() = default;
};

}  // namespace tsr
