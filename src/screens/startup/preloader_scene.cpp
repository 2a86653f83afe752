/*
 * Carries the start from the version request to the running game while a bar shows the progress.
 * Init is the spine: it settles the change list, makes the catalogue usable, loads the logic
 * object beside the texts, settings and assets, cleans the bundle cache, and then instantiates the
 * logic and triggers the boot transition. The steps merely set a target in currentLoadingProgress,
 * and Update eases the bar towards it. WaitForInternet is handed to the catalogue step, which can
 * call it to hold the start while the device is offline.
 */
#include "screens/startup/preloader_scene.h"

#include <algorithm>

#include "app/game_app.h"
#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_preloader.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "engine/animation/animator.h"
#include "engine/device/device.h"
#include "engine/host/host.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/assets/download_retry_overlay.h"
#include "screens/startup/start_watch.h"

namespace tsr {

TSR_TYPE(PreloaderScene, Component) {
    TSR_FIELD(loadLogic);
    TSR_FIELD(preloaderToClear);
    TSR_FIELD(swapAnimation).Optional();
    TSR_FIELD(loadingBarImage);
    TSR_FIELD(waitForInternetTextLocalization);
    TSR_FIELD(waitForInternetTextLabel);
    TSR_FIELD(loadingBarAnimateSpeed);
}

namespace {

constexpr char kWaitingForInternet[] = "Waiting_For_Internet";
// Takes the screens from nothing into the start-up flow.
constexpr char kBootTrigger[] = "Boot";

constexpr float kProgressAfterVersion = 0.25f;
constexpr float kProgressAfterCatalog = 0.5f;
constexpr float kProgressBeforeCleaning = 0.93f;
constexpr float kProgressAtEnd = 1.1f;

}  // namespace

void PreloaderScene::OnStart() {
    start_watch::Begin();
    HideHelpText(0);
    if (swapAnimation) {
        swapAnimation->SetBool("Landscape", Device::Get().IsDesktop());
        swapAnimation->SetBool("Portrait", !Device::Get().IsDesktop());
    }
    DownloadRetryOverlay::Install();
    // The command line has to be read before Init runs, since Init skips the version request when
    // a change list is already set.
    if constexpr (kDeveloperBuild) {
        CheckCommandLineArguments();
    }
    Routines::Run(Init());
}

void PreloaderScene::Update() {
    if (loadingBarImage) {
        // The bar covers a share of the remaining gap: at speed 2, a frame of 0.02 seconds closes
        // 4 percent of it. The clamp stops a long frame from overshooting the target.
        const float step = Clamp01(Clock::DeltaTime() * loadingBarAnimateSpeed);
        loadingBarImage->SetFillAmount(Lerp(loadingBarImage->FillAmount(), currentLoadingProgress, step));
    }
}

void PreloaderScene::CheckCommandLineArguments() {
    // A change list made of blanks is trimmed to nothing and leaves the override untouched.
    if (const std::string_view changeList = Trim(Host::Options().changeList); !changeList.empty()) {
        ContentCatalogStartup::catalogPathOverride = changeList;
    }
}

Routine PreloaderScene::Init() {
    IsInitialized = false;
    currentLoadingProgress = 0;
    if (ContentCatalogStartup::catalogPathOverride.empty()) {
        co_await ContentCatalogStartup::ContentVersionRequest();
    }
    currentLoadingProgress = kProgressAfterVersion;
    co_await catalog.InitializeContentCatalog([this] { return WaitForInternet(); });

    // The banks could be among what a cleaning removes; the loading stage starts the audio then.
    const bool needsCleaning = GameApp::DoesBundleCacheNeedUpdating();
    if (!needsCleaning) {
        AudioManager::Inst()->StartLoading();
    }
    // The parallel loads fill the bar from 0.5 to 1.1, or just to 0.93 when a cleaning is due,
    // which leaves the rest of the way to CleanBundleCache.
    const Ref<SceneObject> logic =
        co_await LoadInParallel(kProgressAfterCatalog, needsCleaning ? kProgressBeforeCleaning : kProgressAtEnd);
    co_await CleanBundleCache();

    Instantiate(*logic);
    UIManager::TriggerTransition(kBootTrigger);
    Destroy(preloaderToClear);
    currentLoadingProgress = 1;
    // The callback is taken out and cleared before it is called, so one that it registers itself
    // is not wiped. IsInitialized is still false while it runs.
    std::exchange(OnInitialLoadComplete, nullptr)();
    IsInitialized = true;
}

Routine PreloaderScene::WaitForInternet() {
    if (Device::Get().IsOnline()) {
        co_return;
    }
    ShowHelpText(kWaitingForInternet, false);
    for (int seconds = 1; !Device::Get().IsOnline(); ++seconds) {
        co_await WaitSeconds(1);
        // Three seconds add a dot each and the fourth puts the bare text back, so the dots cycle
        // and the line does not keep growing.
        if (seconds % 4 == 0) {
            waitForInternetTextLocalization->SetText(kWaitingForInternet, false);
        } else {
            waitForInternetTextLocalization->AppendText(".", true);
        }
    }
    HideHelpText(0.15f);
}

Task<Ref<SceneObject>> PreloaderScene::LoadInParallel(float start, float end) {
    // The callback holds its own share of the result, so the slot stays valid even if this routine
    // ends before the load reports back.
    const auto logic = std::make_shared<Ref<SceneObject>>();
    const ContentHandle logicLoad =
        AssetReferenceLoader::Load<SceneObject>(loadLogic, [logic](SceneObject* loaded) { *logic = loaded; });
    const std::vector<RoutineHandle> others{Routines::Run(LocalizationManager::Inst()->Initialize()),
                                            GlobalCacheManager::Inst()->StartPreLoading(),
                                            Routines::Run(AssetPreloader::Inst()->StartLoading())};
    while (true) {
        const auto othersLeft = std::ranges::count_if(others, &RoutineHandle::IsRunning);
        // Progress counts four parts, the three routines and the logic object, which adds its
        // fraction until it arrives. Two finished routines and a half loaded object give 2.5 / 4 =
        // 0.625, which between 0.5 and 1.1 puts the target at 0.875.
        const float done = static_cast<float>(Count(others) - othersLeft) + (*logic ? 1 : logicLoad.PercentComplete());
        currentLoadingProgress = Lerp(start, end, Clamp01(done / static_cast<float>(Count(others) + 1)));
        if (*logic && othersLeft == 0) {
            co_return *logic;
        }
        co_await NextFrame();
    }
}

Routine PreloaderScene::CleanBundleCache() {
    // Cleaning continues from where the parallel loads left the target. If they already took it to
    // 1.1, both ends are equal and the bar's target stays put.
    const float start = currentLoadingProgress;
    for (const ContentHandle cleaning = GameApp::CleanBundleCache(); !cleaning.IsDone();) {
        currentLoadingProgress = Lerp(start, kProgressAtEnd, Clamp01(cleaning.PercentComplete()));
        co_await NextFrame();
    }
}

void PreloaderScene::ShowHelpText(std::string token, bool ignoreUnlocalized) {
    // The text is set before the fade begins, so the label does not fade in with an earlier
    // message.
    waitForInternetTextLocalization->SetText(std::move(token), ignoreUnlocalized);
    CrossFadeHelpText(1, 0.25f);
}

void PreloaderScene::CrossFadeHelpText(float alpha, float duration) {
    waitForInternetTextLabel->CrossFadeTint(Color::White().WithAlpha(alpha), duration);
}

}  // namespace tsr
