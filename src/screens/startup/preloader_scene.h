#pragma once

#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"
#include "screens/startup/content_catalog_startup.h"

namespace tsr::engine {
class Animator;
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

class LocalizeTextBeforeInit;

// Scene 1. It makes the catalogue usable, loads the texts and the settings, and brings the game's managers to life.
class PreloaderScene : public Component {
public:
    static inline Action OnInitialLoadComplete;  // Called once, and then cleared.
    static inline bool IsInitialized = false;
    static inline int ForcedFailedContentAttempts = 0;

private:
    TSR_REFLECTED(PreloaderScene);

    void OnStart() override;
    void Update() override;

    static void CheckCommandLineArguments();
    Routine Init();
    Routine WaitForInternet();
    Task<Ref<SceneObject>> LoadInParallel(float start, float end);
    Routine CleanBundleCache();

    void ShowHelpText(std::string token, bool ignoreUnlocalized);
    void HideHelpText(float duration) { CrossFadeHelpText(0, duration); }
    void CrossFadeHelpText(float alpha, float duration);

    AssetReferenceOf<SceneObject> loadLogic;
    Ref<SceneObject> preloaderToClear;
    Ref<Animator> swapAnimation;
    Ref<FilledGraphic> loadingBarImage;
    Ref<LocalizeTextBeforeInit> waitForInternetTextLocalization;
    Ref<Label> waitForInternetTextLabel;
    float loadingBarAnimateSpeed = 2;

    // Where the bar is heading. It ends above 1, because the bar only ever approaches it.
    float currentLoadingProgress = 0;
    ContentCatalogStartup catalog;
};

}  // namespace tsr
