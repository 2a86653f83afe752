#pragma once

namespace tsr {

class PlayerData;

// What the player's load tells the app: that a load begins, that the device's records have loaded and that the chosen
// player has, to the start-up latches that wait for them, and the loaded player, to start the app's session with. The
// save owns this, so that it includes nothing of the app above it; the app implements it, and sets itself up as the
// answer as the program starts. A call with nobody to answer it is a fault, and throws.
class PlayerApp {
public:
    static PlayerApp& Get();
    static void SetAnswer(PlayerApp* answer);

    // The latches of sign-in and of the device's record start again.
    virtual void ResetLatches() = 0;
    // The device's records have loaded: the latch of the device's record may save, and sign-in may choose its way.
    virtual void ApplyLocalPlayerDataLoaded() = 0;
    // The chosen player has loaded: the latch of the device's record may save.
    virtual void ApplyPlayerDataLoaded() = 0;
    // Starts the app's session with the loaded player; a fault without the app in the scenes.
    virtual void ApplyPlayerData(PlayerData& player) = 0;

protected:
    ~PlayerApp() = default;
};

}  // namespace tsr
