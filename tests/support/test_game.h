#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/values/window_mode.h"
#include "engine/device/device.h"
#include "localserver/local_server.h"
#include "localserver/server_keys.h"
#include "support/test_ui.h"

namespace tsr {

class TestGame;

struct TestGameOptions {
    // Laid over the game's own content. With a "catalog.json" among them, the server delivers from them alone.
    std::vector<std::pair<std::string, std::string>> files = {};
    // For a restart test; otherwise an empty one.
    std::filesystem::path dataFolder = {};
    // False leaves the test to call `Launch`, after it has set up the device or the server's faults.
    bool load = true;
    // With the shipped story: a new player then goes straight into its first battle, and its tutorial.
    bool story = false;
    // The local server keeps every request for the test to read; a long run that reads none can leave them.
    bool keepRequests = true;
    // The local server takes the developer commands, as it does in the game's developer builds.
    bool developerServer = false;
    // Launches in that layout, as `LaunchInLayout` does, where a plain load would show the game as a phone does and ask
    // for the consent.
    std::optional<WindowMode> layout = {};
    // Sets the game up as it is made, where a plain load would launch it: for a game that starts from more than a load,
    // as a layout of its own or what a step of the game leaves. Its argument is passed on. The set-up and its argument
    // are part of the kind of game, so that a game set up so is loaded once for the tests that start from it: it may
    // depend on nothing else, and its failures are the test's.
    void (*setUp)(TestGame& game, int argument) = nullptr;
    int setUpArgument = 0;
};

// A flow file to lay over the game's: one state of the game's screens that shows that window alone, and leaves for
// `target` on `trigger`, so that a test reaches the window without what would open it in the game.
std::pair<std::string, std::string> WindowAloneFlow(std::string_view state, std::string_view window,
                                                    std::string_view trigger, std::string_view target);

// Outlives the engine that works in it.
struct TestGameFolder {
    TempFolder scratchFolder;
};

// The whole game, headless, with its local server: started as a player starts it, and run up to "GameLoaded" and on
// until the windows to preload have been built after the first screen.
//
//     TestGame game;
//     game.Trigger("Options");
class ComicCharacter;

class TestGame : private TestGameFolder, public TestUI {
public:
    explicit TestGame(const TestGameOptions& options = {});

    // Opens the first scene.
    void Launch();
    // False when the loading stage has not ended after that many virtual seconds.
    [[nodiscard]] bool RunUntilLoaded(float limitSeconds = 60);
    [[nodiscard]] bool RunUntilPreloaded(float limitSeconds = 60);
    [[nodiscard]] bool RunUntilShown(std::string_view path, float limitSeconds = 60);

    // Sets the device up for a layout before the game is launched: landscape is a desktop's screen.
    static void UseLayout(WindowMode mode);
    // The player has already accepted the consent question, so it opens over no screen.
    void AcceptConsent();
    // Launches in that layout, with the consent accepted and the triggers of the way forgotten: for a game made with
    // `load` false. A test asserts the layout after it, since a failure here only ends this call.
    void LaunchInLayout(WindowMode mode);
    // Shows the game's texts in that language from here on, once the localisation has taken it up.
    void UseLanguage(SystemLanguage language);
    // Lets the screen just asked for open for a second and accepts the consent question, if it opens over it for a
    // new player.
    void AnswerConsent();
    // Shows the main menu, answering the consent question that opens over it for a new player, and forgets the
    // triggers fired on the way.
    void GoToMainMenu();
    // With the story: takes the new player past the tutorial, which opens the events, to the main menu. False when the
    // server's story event has not come to run there.
    [[nodiscard]] bool GoToMainMenuPastTheTutorial();
    // A pack bought in the top-up is thanked for over it: waits for the thanks, closes them, and the top-up goes with
    // them. False when no thanks came.
    [[nodiscard]] bool CloseTopUpThanks(float limitSeconds = 40);
    // Registers the player's public name, which the game asks for before their first event or versus battle; false
    // when the server has not taken it.
    [[nodiscard]] bool RegisterName(std::string_view name);
    // Gives the loaded player a new comic of that hero with every ability slot at that upgrade level, so that the
    // hero may level beyond his first.
    static std::shared_ptr<ComicCharacter> NewHeroWithAbilitiesAt(std::string_view hero, int abilityLevel);
    // Gives the loaded player a new Brannoch a level up, where his maximum health holds a fraction, which every figure
    // of his health rounds.
    static std::shared_ptr<ComicCharacter> NewHeroWithARoundedMaximum();

    server::LocalServer& Server() { return server.value(); }
    void StopServer() { server.reset(); }
    // At the same address as before.
    void StartServer();
    // Starts it again as `tessoran-server` runs, with the keys of its data folder, which it hands out to the game,
    // which waits for them; it then does so whenever it starts. Returns the keys.
    server::ServerKeys StartServerOfItsOwn();

private:
    friend struct LoadedTestGame;

    // Takes over a game loaded with the plain options, whose server it starts again, or else starts as `options` say.
    TestGame(TestGame* loaded, const TestGameOptions& options);

    std::optional<server::LocalServer> server;
    int port = 0;
    bool keepRequests = true;
    bool developerServer = false;
    bool serverOfItsOwn = false;
    std::unique_ptr<FrameHook> soundUpdate;
};

}  // namespace tsr
