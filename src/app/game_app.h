#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"
#include "engine/time/date_time.h"

namespace tsr {

class PlayerData;

// The application's root: pausing, links, the session, the version check and the social polling.
class GameApp : public SingletonBehaviour<GameApp> {
public:
    // Opens a web or mail address, or follows a "tsr_internal://transitions=A,B" link. Anything else is refused.
    static void OpenURL(std::string_view url);

    // The store page of the game on this platform.
    static std::string GetGameUpdateURL();
    static void ShowAppStoreToRateThisApp();

    // Pauses nest. The outermost stops the board and its sounds.
    void Pause();
    void UnPause();
    bool IsPaused() const { return pauseCounter != 0; }
    // Only counts.
    void SetPaused(bool paused);

    // Starts the play session, the first time.
    void ApplyPlayerData(PlayerData& playerData);

    std::string serverDownMessage;

private:
    int pauseCounter = 0;
};

}  // namespace tsr
