#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/device/device.h"
#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/application_controller.h"
#include "platform/platform_manager.h"
#include "save/leaderboard.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Unless a test asks for the story or brings missions of its own, the game has none: a new player would otherwise be
// sent straight into the first battle, whose tutorial holds every button but its own and keeps the game from saving.
// The server's events, whose chapters are the story's, go with it unless the test brings its own.
Files WithoutStory(Files files, bool story) {
    const auto brings = [&](std::string_view name) {
        return std::ranges::any_of(files, [&](const auto& file) { return file.first == name; });
    };
    constexpr std::string_view kMissions = "missions/missions.json";
    constexpr std::string_view kEvents = "server/events.json";
    if (!story && !brings(kMissions)) {
        files.emplace_back(kMissions, R"({"chapters": {}, "chapterIdLists": {}, "missions": {}})");
    }
    if (!story && !brings(kEvents)) {
        files.emplace_back(kEvents, R"({"leaderboards": []})");
    }
    return files;
}

}  // namespace

std::pair<std::string, std::string> WindowAloneFlow(std::string_view state, std::string_view window,
                                                    std::string_view trigger, std::string_view target) {
    return {fmt::format("flows/{}_alone.yaml", state),
            fmt::format("machines:\n  GameScreens:\n    states:\n      {}:\n        movies: {}\n"
                        "        transitions: {{triggers: {}, target: {}}}\n",
                        state, window, trigger, target)};
}

TestGame::TestGame(const TestGameOptions& options)
    : TestUI(WithoutStory(options.files, options.story),
             options.dataFolder.empty() ? scratchFolder.Path() : options.dataFolder),
      keepRequests(options.keepRequests),
      developerServer(options.developerServer),
      soundUpdate(Phase::Finish, [] { Sound::Update(Clock::UnscaledDeltaTime()); }) {
    Root().Object().KeepAcrossScenes();
    StartServer();
    if (options.load) {
        Launch();
        EXPECT_TRUE(RunUntilLoaded()) << "The game did not load.";
        Settle();
        // Each test starts from a game with every window to preload built, as a player is soon after the first screen.
        EXPECT_TRUE(RunUntilPreloaded()) << "The windows to preload were not built.";
    }
}

void TestGame::StartServer() {
    const bool hasOwnCatalog = std::filesystem::exists(ContentRoot() / "catalog.json");
    if (hasOwnCatalog) {
        // The server then delivers the test's content alone, but keeps its own files where the test gives none.
        for (const auto& file : std::filesystem::directory_iterator(Folders::ShippedData() / "server")) {
            const std::filesystem::path own = ContentRoot() / "server" / file.path().filename();
            if (!std::filesystem::exists(own)) {
                std::filesystem::create_directories(own.parent_path());
                std::filesystem::copy_file(file.path(), own);
            }
        }
    }
    server.emplace(server::ServerOptions{.dataFolder = DataFolder() / "server",
                                         .contentRoot = hasOwnCatalog ? ContentRoot() : Folders::ShippedData(),
                                         .serverFiles = ContentRoot(),
                                         .utcNow = Clock::UtcNow,
                                         .port = port,
                                         .keepRequests = keepRequests,
                                         .developerMode = developerServer});
    const std::string& origin = server->Origin();
    port = std::stoi(origin.substr(origin.rfind(':') + 1));
    ApplicationController::UseServer(origin);
}

void TestGame::Launch() {
    Templates::RegisterScenes();
    Scenes::Load(0);
}

bool TestGame::RunUntilLoaded(float limitSeconds) {
    return RunUntil([] { return UIManager::GetCondition(UICondition::kGameLoaded); }, limitSeconds);
}

bool TestGame::RunUntilPreloaded(float limitSeconds) {
    return RunUntil(
        [] {
            const WindowManager* windows = WindowManager::GetInstance();
            return !windows || windows->HasPreloadedAll();
        },
        limitSeconds);
}

bool TestGame::RunUntilShown(std::string_view path, float limitSeconds) {
    return RunUntil([path] { return Shows(path); }, limitSeconds);
}

void TestGame::UseLayout(WindowMode mode) {
    if (mode == WindowMode::Landscape) {
        Device::Get().platform = PlatformKind::Desktop;
        Camera::Main().SetScreenSize({1280, 720});
    }
}

void TestGame::AcceptConsent() {
    Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
    SetCondition("GDPRCheckAccepted", true);
    RunFor(0.5f);
}

void TestGame::LaunchInLayout(WindowMode mode) {
    UseLayout(mode);
    Launch();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunUntilPreloaded());
    AcceptConsent();
    TakeTriggers();
}

void TestGame::UseLanguage(SystemLanguage language) {
    Deref(LocalizationManager::GetInstance()).SetLanguage(language);
    EXPECT_TRUE(RunUntil([&] {
        const SystemLanguage* current =
            LocalizationManager::LanguageIds().Lookup(LocalizationManager::GetCurrentLanguage());
        return current && *current == language;
    })) << "the language is not taken up";
}

void TestGame::AnswerConsent() {
    RunFor(1);
    if (State("Popups") == "GDPRCheck") {
        // The consent's template may still be loading on a busy machine.
        if (!RunUntilShown("checkBox", 10)) {
            throw std::runtime_error("the consent popup shows no check box");
        }
        Click("checkBox");
        Click("acceptButton");
    }
}

void TestGame::GoToMainMenu() {
    GoTo("GameScreens", "MainMenu");
    AnswerConsent();
    TakeTriggers();
}

bool TestGame::GoToMainMenuPastTheTutorial() {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    // The story's first battle was set up for the new player, and the menu would take him on into it.
    Deref(MissionManager::GetInstance()).ResetMissionUIManagerState();
    GoToMainMenu();
    return RunUntil([] {
        const EventsManager* events = EventsManager::GetInstance();
        const std::shared_ptr<Leaderboard> event = events ? events->GetLeaderboardInfo("tidefair-1", false) : nullptr;
        return event && event->IsValid();
    });
}

bool TestGame::CloseTopUpThanks(float limitSeconds) {
    if (!RunUntil([] { return State("Dialogs") == "TopUpSummary"; }, limitSeconds)) {
        return false;
    }
    RunFor(0.5f);
    Click("UIYouGotCurrencyPopup/btnClaim");
    RunFor(0.5f);
    return State("Dialogs") != "TopUpSummary";
}

std::shared_ptr<ComicCharacter> TestGame::NewHeroWithAbilitiesAt(std::string_view hero, int abilityLevel) {
    auto comic = std::dynamic_pointer_cast<ComicCharacter>(
        Deref(ComicManager::GetInstance()).MakeNewComic(std::string(hero), false));
    if (!comic) {
        throw std::runtime_error("No comic of the hero " + std::string(hero));
    }
    CharacterProgressData& progress = Deref(comic->GetCharacterProgressData());
    for (int slot = 0; slot < progress.GetNumAbilities(); ++slot) {
        progress.SetAbilitySlotUpgradeLevel(slot, abilityLevel);
    }
    return comic;
}

std::shared_ptr<ComicCharacter> TestGame::NewHeroWithARoundedMaximum() {
    auto comic =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    if (!comic) {
        throw std::runtime_error("No comic of Brannoch");
    }
    CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
    record.AwardXP(record.GetXPToNextEffectiveLevel(), 1000, false);
    const auto [shown, maximum] =
        record.GetHealthValuesModifiedByMissionAndSupports("", std::to_string(comic->GetInstanceID()));
    if (shown >= maximum || !record.IsAtMaxHealth()) {
        throw std::runtime_error("Brannoch's next level no longer has a maximum health with a fraction");
    }
    return comic;
}

}  // namespace tsr
