#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/client_settings.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Dropdown;
class Label;
class TextInput;
}  // namespace tsr::engine

namespace tsr {

// Scene 0. It shows the splash and hands over to the preloader scene at once. In a developer build it also carries the
// handlers of a start panel, for choosing a server and resetting the player.
class EntryScene : public Component {
public:
    enum class CanvasLayers { Splash, MainMenu, Settings, Count };

    static inline bool HasRunThroughEntryScene = false;

    void LoadNextScene(bool shouldSave, bool showSplashScreen);
    void SetActiveCanvasLayer(CanvasLayers layer) { SetActiveCanvasLayers({layer}); }
    void SetActiveCanvasLayers(const std::vector<CanvasLayers>& layers);

    std::vector<Ref<SceneObject>> Canvases;  // By `CanvasLayers`.

#if TSR_DEVELOPER
    static inline std::optional<GameServerType> OverrideGameServerType;
    static inline std::string OverrideChangeListVersion;
    static inline std::string OverrideLocalIPAddress;

    void SaveSettings() const;
    void OnStartGameButtonPressed() { LoadNextScene(true, true); }
    void OnAutoPlayButtonPressed() { LoadNextScene(true, true); }
    void OnSettingsButtonPressed() { SetActiveCanvasLayer(CanvasLayers::Settings); }
    void OnSettingsClosedButtonPressed() { SetActiveCanvasLayer(CanvasLayers::MainMenu); }
    void OnServerChanged(int index);
    void OnChangeListChanged(int index);
    void OnLocalServerIPChanged(const std::string& text);
    void OnResetSaveDataButtonPressed();
    void OnAddContentRetryButtonPressed();
    void ClearContentCache();
    void EnableLocalIPAddressInputField(bool enable) const;
    void InitialiseAgeVerificationOptions();

    // Return starts, S opens the settings and Escape leaves them.
    Routine UpdateLoop();
    // For unattended runs: start at once; and try again every five minutes, giving up after thirty.
    void AutoGameTestAsync() { LoadNextScene(false, true); }
    void StartMakeSureAutoGameTestStarts();

    // Answers how many entries it removed. A link is removed, and never followed.
    static int DeleteFoldersRecursively(const std::filesystem::path& directory, bool deleteRoot);

    Ref<Dropdown> ServerEnvironmentDropDown, AgeVerificationRegionDropDown;
    Ref<SceneObject> LocalServerIPHolder, AgeVerificationGroup, AgeVerificationRegionGroup;
    Ref<TextInput> LocalServerIpInputField;
    Ref<Label> ContentRetryButtonText;
    std::vector<std::string> PossibleChangeListIds;
    std::vector<std::string> ageVerificationRegions;  // The region choices, once there is more than the default.
    GameServerType BuildGameServerType = GameServerType::Local;
    std::string DefaultLocalServerIP = "127.0.0.1";
#endif

private:
    TSR_REFLECTED(EntryScene);

    void OnStart() override { LoadNextScene(false, true); }

#if TSR_DEVELOPER
    Routine ResetSaveDataRoutine();
    Routine MakeSureAutoGameTestStartsRoutine(float restartSceneTime, float exitApplicationTimeout, float closeTimer);

    RoutineHandle makeSureAutoGameTestStartsHandle, resetSaveDataHandle;
#endif
};

}  // namespace tsr
