/*
 * Takes the start from scene 0 to the preloader scene and controls which canvas is visible on the
 * way. LoadNextScene is the common path for OnStart, the start buttons and the unattended runs: it
 * marks the entry scene as visited, optionally shows the splash, in a developer build saves the
 * panel's choices on request, and then asks for the next scene. The reflected handlers of the
 * start panel are registered here and implemented beside the rest of the panel.
 */
#include "screens/startup/entry_scene.h"

#include <algorithm>

#include "core/system/scene_util.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(EntryScene, Component) {
    TSR_FIELD(Canvases);
#if TSR_DEVELOPER
    TSR_FIELD(ServerEnvironmentDropDown).Optional();
    TSR_FIELD(AgeVerificationRegionDropDown).Optional();
    TSR_FIELD(LocalServerIPHolder).Optional();
    TSR_FIELD(AgeVerificationGroup).Optional();
    TSR_FIELD(AgeVerificationRegionGroup).Optional();
    TSR_FIELD(LocalServerIpInputField).Optional();
    TSR_FIELD(ContentRetryButtonText).Optional();
    TSR_FIELD(PossibleChangeListIds);
    TSR_FIELD(BuildGameServerType);
    TSR_FIELD(DefaultLocalServerIP);
    TSR_METHOD(OnStartGameButtonPressed);
    TSR_METHOD(OnAutoPlayButtonPressed);
    TSR_METHOD(OnSettingsButtonPressed);
    TSR_METHOD(OnSettingsClosedButtonPressed);
    TSR_METHOD(OnServerChanged);
    TSR_METHOD(OnChangeListChanged);
    TSR_METHOD(OnLocalServerIPChanged);
    TSR_METHOD(OnResetSaveDataButtonPressed);
    TSR_METHOD(OnAddContentRetryButtonPressed);
    TSR_METHOD(ClearContentCache);
#endif
}

namespace {

constexpr int kPreloaderSceneIndex = 1;

}  // namespace

void EntryScene::LoadNextScene([[maybe_unused]] bool shouldSave, bool showSplashScreen) {
    HasRunThroughEntryScene = true;
    if (showSplashScreen) {
        SetActiveCanvasLayer(CanvasLayers::Splash);
    }
#if TSR_DEVELOPER
    if (shouldSave) {
        SaveSettings();
    }
#endif
    SceneUtil::LoadSingleSceneByIndexAsync(kPreloaderSceneIndex);
}

void EntryScene::SetActiveCanvasLayers(const std::vector<CanvasLayers>& layers) {
    // The position in Canvases is the enum value, so the order of the list matters: {Settings}
    // turns index 2 on and 0 and 1 off. A layer past the end of the list is ignored.
    for (int index = 0; index < Count(Canvases); ++index) {
        Canvases[index]->SetActive(std::ranges::count(layers, static_cast<CanvasLayers>(index)) > 0);
    }
}

}  // namespace tsr
