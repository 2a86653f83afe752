#include "app/game_app.h"
#include "app/latches/startup_latches.h"
#include "save/player_app.h"

namespace tsr {
namespace {

// The app hears the player's load with its start-up latches, and starts its session with the loaded player.
class AppAsPlayerApp final : public PlayerApp {
public:
    void ResetLatches() override {
        LocalPlayerDataLatch::ResetStatic();
        AuthLatch::ResetStatic();
    }
    void ApplyLocalPlayerDataLoaded() override {
        LocalPlayerDataLatch::ApplyPlayerDataLoaded();
        AuthLatch::ApplyLocalPlayerDataLoaded();
    }
    void ApplyPlayerDataLoaded() override { LocalPlayerDataLatch::ApplyPlayerDataLoaded(); }
    void ApplyPlayerData(PlayerData& player) override { GameApp::Inst()->ApplyPlayerData(player); }
};

const bool kAnswersThePlayerApp = [] {
    static AppAsPlayerApp answer;
    PlayerApp::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
