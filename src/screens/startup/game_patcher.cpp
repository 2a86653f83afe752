/*
 * Drives the loading stage from opening to finish. OnLoad resets the managers that must load
 * afresh and starts a routine that waits for the global settings, collects the preloaders once and
 * starts them spread over frames. Update then polls them through HasFinishedLoading, sets the
 * loaded condition when all are done, and until then names the late ones in a periodic warning.
 * The list of preloaders is shared by the static queries and the window, and its absence means
 * that the global settings have not been seen yet.
 */
#include "screens/startup/game_patcher.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "assets/loading_stage.h"
#include "content/content_preloader.h"
#include "content/global_cache.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "core/routines/threading_utility.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "screens/startup/start_watch.h"

namespace tsr {

TSR_TYPE(GamePatcher, Window) {}

namespace {

// A preloader that is not named here starts after these.
constexpr std::string_view kStartOrder[] = {
    "AudioManager",        "ComicPackManager", "CharacterManager",  "MissionManager",         "WindowManager",
    "FXManager",           "ComicManager",     "StoreWallManager",  "MissionDialogueManager", "VaultManager",
    "StoreBundleManager",  "StorePoolManager", "DailyBundleConfig", "PersonalHeroesConfig",   "PersistedCountManager",
    "FTUESettingsManager", "PlayerDataLoader", "QuestManager"};

// Those that load afresh on every visit.
constexpr std::string_view kResetOrder[] = {"PersistedCountManager", "PlayerDataLoader", "FTUESettingsManager",
                                            "MissionManager", "QuestManager"};

constexpr float kStallReportSeconds = 30;

// The manager of the global settings loads them as it starts, and the stage waits for it before the others.
constexpr std::string_view kGlobalSettingsPreloader = "GlobalCacheManager";

// One manager of the stage.
struct Preloader {
    // FindPreloaders admits a component only if this same cast works, so the reference form, which
    // would throw on a mismatch, is enough here.
    IContentPreloader& Get() const { return dynamic_cast<IContentPreloader&>(*component); }

    std::string name;
    Ref<Component> component;
};

// Absent until the first visit has seen the global settings; then kept for the life of the process.
std::optional<std::vector<Preloader>> contentPreloaders;

std::vector<Preloader> FindPreloaders() {
    std::vector<Preloader> found;
    for (Component* component : FindAllInScene<Component>()) {
        if (dynamic_cast<IContentPreloader*>(component)) {
            const std::string name = ReadableName(typeid(*component));
            // Cuts the namespace off: "tsr::QuestManager" becomes "QuestManager". Without a colon,
            // rfind gives npos, adding 1 wraps to 0, and the whole name is kept. The names in the
            // order tables must therefore be bare class names.
            if (std::string shortName = name.substr(name.rfind(':') + 1); shortName != kGlobalSettingsPreloader) {
                found.push_back({std::move(shortName), component});
            }
        }
    }
    // The key is the position in kStartOrder, from 0 for AudioManager to 17 for QuestManager. An
    // unlisted name gets 18, and the stable sort keeps such managers in the order in which the
    // scene search found them.
    StableSortBy(found,
                 [](const Preloader& entry) { return std::ranges::find(kStartOrder, entry.name) - kStartOrder; });
    return found;
}

void ResetPreloaders() {
    // The scene is searched anew, because on the first visit contentPreloaders is still absent. A
    // name that is not in the scene is skipped.
    const std::vector<Preloader> preloaders = FindPreloaders();
    for (const std::string_view name : kResetOrder) {
        if (const auto found = std::ranges::find(preloaders, name, &Preloader::name); found != preloaders.end()) {
            found->Get().ResetProgress();
        }
    }
}

// The floors below ask whether the stage has finished through the interface that they own, and the stage answers it.
const bool kGamePatcherAnswersTheFloorsBelow = [] {
    loading_stage::SetAnswers({.hasFinishedLoading = &GamePatcher::HasFinishedLoading});
    return true;
}();

}  // namespace

bool GamePatcher::HasFinishedLoading() {
    // An absent list counts as unfinished, while an existing but empty one counts as finished.
    return contentPreloaders &&
           std::ranges::all_of(*contentPreloaders, [](const Preloader& entry) { return entry.Get().IsLoaded(); });
}

float GamePatcher::GetLoadingProgress() {
    if (!contentPreloaders) {
        return 0;
    }
    float progress = 0;
    float weights = 0;
    for (const Preloader& entry : *contentPreloaders) {
        progress += entry.Get().LoadingProgress() * entry.Get().LoadingProgressWeight();
        weights += entry.Get().LoadingProgressWeight();
    }
    // This is a weighted mean: weights 1 and 3 at progress 1 and 0.5 give 2.5 / 4 = 0.625. Weights
    // that add up to 0 answer 1 instead of dividing by zero.
    return HasFinishedLoading() || weights == 0 ? 1 : progress / weights;
}

void GamePatcher::OnCreate() {
    Window::OnCreate();
    SetEnabled(false);
}

void GamePatcher::OnLoad() {
    Window::OnLoad();
    start_watch::Begin();
    loading_stage::Opening().CallUnguarded();
    loading_stage::Loading()();
    // The reset must come before the window is enabled. On a later visit the list already exists,
    // and managers still loaded from the last visit would let Update report the game as loaded at
    // once.
    ResetPreloaders();
    Routines::Run(LoadCacheBeforeContent());
    ui_requests::SetCondition(UICondition::kPendingSoftReboot, false);
    ui_requests::SetCondition(UICondition::kIsInGamePatcherScreen, true);
    nextStallReport = Clock::UnscaledTime() + kStallReportSeconds;
    SetEnabled(true);
}

Routine GamePatcher::LoadCacheBeforeContent() {
    co_await WaitUntil(&global_cache::IsLoaded);
    if (!contentPreloaders) {
        contentPreloaders = FindPreloaders();
    }
    float deadline = ThreadingUtility::GetStartTimeForNextFrame();
    for (const Preloader& entry : *contentPreloaders) {
        // The time is checked before a start and not during it, so one slow StartLoading can
        // overrun the frame, but the next manager then waits for a new one.
        if (deadline <= Clock::RealTime()) {
            co_await NextFrame();
            deadline = ThreadingUtility::GetStartTimeForNextFrame();
        }
        entry.Get().StartLoading();
    }
}

void GamePatcher::Update() {
    if (HasFinishedLoading()) {
        start_watch::End();
        ui_requests::SetCondition(UICondition::kGameLoaded, true);
    } else {
        ReportIfStalled();
    }
}

void GamePatcher::ReportIfStalled() {
    if (Clock::UnscaledTime() < nextStallReport) {
        return;
    }
    nextStallReport = Clock::UnscaledTime() + kStallReportSeconds;
    std::vector<std::string> late;
    // An absent list is replaced by an empty one, so the loop does nothing and the warning names
    // the global settings manager, which is what the stage is waiting for then.
    for (const Preloader& entry : contentPreloaders.value_or(std::vector<Preloader>())) {
        if (!entry.Get().IsLoaded()) {
            late.push_back(entry.name);
        }
    }
    Log::Warning("[GamePatcher] Still waiting for {}.", contentPreloaders ? Join(late, ", ") : "GlobalCacheManager");
}

void GamePatcher::OnDestroy() {
    // Update ends the watch on success; this call also covers a window destroyed before loading
    // has finished.
    start_watch::End();
    ui_requests::SetCondition(UICondition::kIsInGamePatcherScreen, false);
    Window::OnDestroy();
}

}  // namespace tsr
