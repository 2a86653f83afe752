/*
 * Gives a developer build commands for game speed, render quality, logging, memory, screenshots,
 * network checks, tracking events and notification ids. Commands with simple work call straight
 * into an engine or service class, while helpers hold what several of them share, such as the log
 * filter and the quality steps. Speed commands meet in the global clock and in
 * lastNonZeroTimeScale, which lets a pause be undone. A screenshot runs as a routine, because the
 * console must be hidden for a whole frame before the screen is read. Text results are mostly
 * logged as errors, so they pass each filter that can be set here.
 */
#if TSR_DEVELOPER

#include <cstdio>

#include "app/commands/debug_command.h"
#include "app/fx/fx_manager.h"
#include "app/game_app.h"
#include "assets/retry_overlay.h"
#include "assets/sprites/sprite_loader_manager.h"
#include "devtools/commands/game_commands.h"
#include "devtools/console/debug_console.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/content/remote_content.h"
#include "engine/files/files.h"
#include "engine/host/host.h"
#include "engine/net/http.h"
#include "engine/render/quality.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_item.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/canvas.h"
#include "platform/push/base_notification_manager.h"
#include "platform/settings/platform_settings.h"
#include "screens/assets/download_retry_overlay.h"
#include "services/attribution_manager.h"
#include "services/notification_manager.h"
#include "services/tracking_manager.h"

namespace tsr {

// The choices come from TimeScaleEnum, whose values ToScale turns into factors. The two step
// commands take no argument and work from the clock's current scale instead.
TSR_COMMAND(GameCommands, TimeScale, {DebugCategory::Simulation, "Time Scale"}, Param("timeScale"));
TSR_COMMAND(GameCommands, TogglePause, {DebugCategory::Simulation, "Toggle Pause"});
TSR_COMMAND(GameCommands, StepDownTimeScale, {DebugCategory::Simulation, "Step Down Time Scale "});
TSR_COMMAND(GameCommands, StepUpTimeScale, {DebugCategory::Simulation, "Set Up Time Scale"});
TSR_COMMAND(GameCommands, PrintLoadedAssetTextures, {DebugCategory::Simulation, "Print loaded assets"});

TSR_COMMAND(GameCommands, SetHighQuality, {DebugCategory::Performance, "Set High Quality"});
TSR_COMMAND(GameCommands, SetMediumQuality, {DebugCategory::Performance, "Set Meidum Quality"});
TSR_COMMAND(GameCommands, SetLowQuality, {DebugCategory::Performance, "Set Low Quality"});
TSR_COMMAND(GameCommands, ToggleRectMasks, {DebugCategory::Performance, "Toggle rect masks"}, Param("maskEnabled"));
TSR_COMMAND(GameCommands, UnloadUnusedAssets, {DebugCategory::Performance, "Unload Unused Assets"});
TSR_COMMAND(GameCommands, ForceCleanMemory, {DebugCategory::Misc, "Force Clean Memory"});
TSR_COMMAND(GameCommands, ForceGC, {DebugCategory::Misc, "Force GC Collection"});
TSR_COMMAND(GameCommands, ClearCache, {DebugCategory::Misc, "Clear Bundle Cache"});
TSR_COMMAND(GameCommands, CountObjects, {DebugCategory::Misc, "Loaded fxes"});

TSR_COMMAND(GameCommands, SetLogFilterToLog, {DebugCategory::Logging, "Log Level Logging"});
TSR_COMMAND(GameCommands, SetLogFilterToWarning, {DebugCategory::Logging, "Log Level Warning"});
TSR_COMMAND(GameCommands, SetLogFilterToError, {DebugCategory::Logging, "Log Level Error"});
TSR_COMMAND(GameCommands, SetLogFilterToException, {DebugCategory::Logging, "Log Level Exception"});
TSR_COMMAND(GameCommands, SetLogFilterToAssert, {DebugCategory::Logging, "Log Level Assert"});
TSR_COMMAND(GameCommands, DisableLogging, {DebugCategory::Logging, "Disable Logging"});

TSR_COMMAND(GameCommands, TakeScreenshot, {DebugCategory::Screenshot, "Take"}, Param("dedup"), Param("targetHeight"));
TSR_COMMAND(GameCommands, TestNetwork, {DebugCategory::Network, "Request Google"});
TSR_COMMAND(GameCommands, SendAttributionEvent, {DebugCategory::Testing, "Send Roster Slot Reward Attribution Event"});
TSR_COMMAND(GameCommands, SendAllAttributionEvent, {DebugCategory::Testing, "Send All Attribution Events"});
TSR_COMMAND(GameCommands, PrintAddId, {DebugCategory::Testing, "Print advertisement identifier"});
TSR_COMMAND(GameCommands, ShowNotificationToken, {DebugCategory::Testing, "Show Notification ID"});
TSR_COMMAND(GameCommands, ForceCrash, {DebugCategory::Testing, "Force Crash"});

namespace {

constexpr char kTestPage[] = "https://www.example.com/";
// Sent by TestNetwork as its User-Agent header, so the request presents itself as a desktop
// browser.
constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/91.0.4472.124 "
    "Safari/537.36";
// Ceiling for StepUpTimeScale, equal to the fastest choice of TimeScaleEnum; raise the two
// together.
constexpr float kMaxTimeScale = 4;
// The tallest picture TakeScreenshot will scale to. A greater request is not cut down to this
// height but ignored, and the capture keeps its own size.
constexpr int kMaxScreenshotHeight = 8640;

// The engine's log types, as the filter commands name them.
enum class LogType { Error, Assert, Warning, Log, Exception };

// The filter lets a type through with every type more severe than it.
void SetLogFilter(LogType type) {
    // Turns printing on again, so choosing any filter also undoes DisableLogging.
    engine::Log::SetPrinting(true);
    switch (type) {
        case LogType::Log: engine::Log::SetPrintedLevel(engine::LogLevel::Info); break;
        case LogType::Warning: engine::Log::SetPrintedLevel(engine::LogLevel::Warning); break;
        // Error, Assert and Exception all land here: the engine has no separate level for them in
        // this mapping, so those three commands have the same effect.
        default: engine::Log::SetPrintedLevel(engine::LogLevel::Error); break;
    }
}

// Counts down from the best level, taking the names as ordered from lowest to highest. With six
// levels, 0 picks index 5, 1 picks 4 and 2 picks 3. There must be at least below + 1 levels, or
// the index turns negative.
void SetQualityFromTop(int below) {
    engine::Quality::SetLevel(static_cast<int>(engine::Quality::LevelNames().size()) - 1 - below);
}

// The source sampled between its pixels at the normalised position, clamped at its edges.
engine::Pixel SampleBilinear(const engine::Bitmap& source, float u, float v) {
    // Pixel centres lie at half positions, hence the 0.5. In a source 4 wide, u = 0.5 gives 0.5 *
    // 4 - 0.5 = 1.5, halfway between columns 1 and 2. At u = 0 the result would be -0.5, and the
    // clamp brings it back to column 0.
    const float x = std::clamp(u * static_cast<float>(source.width) - 0.5f, 0.0f, static_cast<float>(source.width - 1));
    const float y =
        std::clamp(v * static_cast<float>(source.height) - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    // The cast drops the fraction, which is the same as rounding down because the clamp has left
    // no negative values.
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // On the last column or row the neighbour would lie outside the bitmap, so the edge pixel is
    // used twice.
    const int x1 = std::min(x0 + 1, source.width - 1);
    const int y1 = std::min(y0 + 1, source.height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // Blends the upper pair and the lower pair across, then the two results downwards. With 100
    // and 200 above, 0 and 100 below, fx 0.25 and fy 0.5, top is 125, bottom is 25 and the channel
    // becomes 75.
    const auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        const float top = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * fx;
        const float bottom = static_cast<float>(c) + (static_cast<float>(d) - static_cast<float>(c)) * fx;
        // Rounds to the nearest value, where a bare cast would always round down. A blend of bytes
        // stays within 0 to 255, so it fits the byte again.
        return static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
    };
    const engine::Pixel& p00 = source.At(x0, y0);
    const engine::Pixel& p10 = source.At(x1, y0);
    const engine::Pixel& p01 = source.At(x0, y1);
    const engine::Pixel& p11 = source.At(x1, y1);
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

// Builds a new bitmap by asking SampleBilinear for one colour per target pixel; the source is left
// untouched. Width and height need not keep the source's proportions, so the caller works out a
// fitting width.
engine::Bitmap ScaleTexture(const engine::Bitmap& source, int width, int height) {
    engine::Bitmap scaled(width, height);
    for (size_t index = 0; index < scaled.pixels.size(); ++index) {
        // Pixels are stored row by row, so the index splits into column and row: at width 3, index
        // 7 is column 1 of row 2.
        const int x = static_cast<int>(index % static_cast<size_t>(width));
        const int y = static_cast<int>(index / static_cast<size_t>(width));
        scaled.pixels[index] = SampleBilinear(source, static_cast<float>(x) / static_cast<float>(width),
                                              static_cast<float>(y) / static_cast<float>(height));
    }
    return scaled;
}

// "Not Found" for 404; the number for a status without a name here.
std::string StatusCodeName(int64_t code) {
    static const std::pair<int64_t, const char*> kNames[] = {{200, "OK"},
                                                             {201, "Created"},
                                                             {202, "Accepted"},
                                                             {203, "NonAuthoritativeInformation"},
                                                             {204, "NoContent"},
                                                             {205, "ResetContent"},
                                                             {206, "PartialContent"},
                                                             {300, "MultipleChoices"},
                                                             {301, "MovedPermanently"},
                                                             {302, "Found"},
                                                             {303, "SeeOther"},
                                                             {304, "NotModified"},
                                                             {307, "TemporaryRedirect"},
                                                             {308, "PermanentRedirect"}};
    // The table covers codes from 200 to 308 only. 304 gives "NotModified", while 306 or 404 are
    // not listed and come back as their digits.
    for (const auto& [number, name] : kNames) {
        if (number == code) {
            return name;
        }
    }
    return std::to_string(code);
}

// The words after the status number of "HTTP/1.1 204 No Content".
std::string StatusDescription(const std::string& statusLine) {
    // In the example the first space is at index 8 and the second at 12, so the text from 13 on is
    // returned. The search for the second space starts one past the first, or it would find the
    // same one again.
    const size_t number = statusLine.find(' ');
    const size_t words = number == std::string::npos ? std::string::npos : statusLine.find(' ', number + 1);
    // A line with fewer than two spaces, such as "HTTP/1.1 204", has no words to return and gives
    // an empty string.
    return words == std::string::npos ? std::string() : statusLine.substr(words + 1);
}

}  // namespace

// Turns a menu choice into the clock's factor. The switch has no default, so a compiler that
// checks enum switches can point out a value added later without a case.
float GameCommands::ToScale(TimeScaleEnum timeScale) {
    switch (timeScale) {
        case TimeScaleEnum::k0: return 0;
        case TimeScaleEnum::k005: return 0.05f;
        case TimeScaleEnum::k025: return 0.25f;
        case TimeScaleEnum::k05: return 0.5f;
        case TimeScaleEnum::k09: return 0.9f;
        case TimeScaleEnum::k1: return 1;
        case TimeScaleEnum::k2: return 2;
        case TimeScaleEnum::k4: return 4;
    }
    // Reached only by a value outside the listed ones, which then means normal speed.
    return 1;
}

// Sets the speed and remembers it for TogglePause. Zero is not remembered, because resuming from a
// pause would otherwise restore the pause.
void GameCommands::TimeScale(TimeScaleEnum timeScale) {
    if (timeScale != TimeScaleEnum::k0) {
        lastNonZeroTimeScale = timeScale;
    }
    Clock::SetTimeScale(ToScale(timeScale));
}

// Pauses a running clock, or resumes a stopped one at the speed last chosen through TimeScale.
// After choosing 2, one call gives 0 and the next gives 2 again. Speeds reached with the step
// commands are not stored, so they do not come back after a pause.
void GameCommands::TogglePause() {
    Clock::SetTimeScale(Clock::TimeScale() == 0 ? ToScale(lastNonZeroTimeScale) : 0);
}

// Halves the current speed, so 1 becomes 0.5 and then 0.25. The lower bound keeps the scale from
// going below zero.
void GameCommands::StepDownTimeScale() {
    Clock::SetTimeScale(std::max(Clock::TimeScale() / 2, 0.0f));
}

// Doubles the current speed up to the ceiling: 1, 2, 4, then 4 again. A paused clock stays paused,
// as twice zero is zero; TogglePause or TimeScale starts it again.
void GameCommands::StepUpTimeScale() {
    Clock::SetTimeScale(std::min(Clock::TimeScale() * 2, kMaxTimeScale));
}

// Logged as an error so that the count still shows with the strictest filter; only DisableLogging
// silences it.
void GameCommands::PrintLoadedAssetTextures() {
    engine::Log::Error("Current loaded assets -> {}", SpriteLoaderManager::LoadedAssetCount());
}

void GameCommands::SetHighQuality() {
    SetQualityFromTop(0);
}

void GameCommands::SetMediumQuality() {
    SetQualityFromTop(1);
}

void GameCommands::SetLowQuality() {
    SetQualityFromTop(2);
}

// Inactive objects are included, so clips on hidden screens are switched too and look the same
// once shown. Clips created later are not affected.
void GameCommands::ToggleRectMasks(bool maskEnabled) {
    for (engine::Clip* clip : FindAllInScene<engine::Clip>(Inactive::Include)) {
        clip->SetEnabled(maskEnabled);
    }
}

// Calls the app's own low-memory handler, so the command runs the same clean-up as that handler
// and nothing separate.
void GameCommands::UnloadUnusedAssets() {
    if (GameApp* app = GameApp::Inst().Get()) {
        app->ApplicationLowOnMemory();
    }
}

void GameCommands::ForceCleanMemory() {
    // The engine lets an asset go when its last holder releases it, so no unreferenced asset is left to unload.
}

void GameCommands::ForceGC() {
    // Objects are freed when their last owner lets them go, so there is no collection to force or clean-up to await.
}

void GameCommands::ClearCache() {
    engine::RemoteContent::ClearCache();
}

void GameCommands::CountObjects() {
    engine::Log::Error("Currently loaded objects ->{}", FXManager::PrewarmedCount());
}

void GameCommands::SetLogFilterToLog() {
    SetLogFilter(LogType::Log);
}

void GameCommands::SetLogFilterToWarning() {
    SetLogFilter(LogType::Warning);
}

void GameCommands::SetLogFilterToError() {
    SetLogFilter(LogType::Error);
}

void GameCommands::SetLogFilterToException() {
    SetLogFilter(LogType::Exception);
}

void GameCommands::SetLogFilterToAssert() {
    SetLogFilter(LogType::Assert);
}

// Stops printing without changing the level. Any of the filter commands turns it on again.
void GameCommands::DisableLogging() {
    engine::Log::SetPrinting(false);
}

// Builds the file path for a screenshot, creating the folder if needed. With useIncrementalNaming
// it finds a free numbered name; otherwise each call returns the same one.
std::filesystem::path GameCommands::GetScreenshotPath(bool useIncrementalNaming) {
    const std::filesystem::path folder =
        std::filesystem::path(sdk::FilePathRootExtensions::Path(sdk::FilePathRoot::PersistentDataPath)) / "Screenshots";
    // An existing folder is not an error for this call. A folder that cannot be created makes it
    // throw.
    std::filesystem::create_directories(folder);
    if (!useIncrementalNaming) {
        return folder / "tsr.png";
    }
    // Takes the lowest free number: with tsr1.png and tsr3.png present the result is tsr2.png. The
    // name is only found, not reserved, so the file must be written before the next search.
    for (int n = 1;; ++n) {
        std::filesystem::path path = folder / fmt::format("tsr{}.png", n);
        if (!std::filesystem::exists(path)) {
            return path;
        }
    }
}

// Picks the path at once and leaves the capture to a routine, since that has to wait for the end
// of a frame. The command therefore returns before the file exists.
void GameCommands::TakeScreenshot(bool dedup, int targetHeight) {
    StartRoutine(CaptureScreenshot(GetScreenshotPath(dedup), targetHeight));
}

// The path is taken by value because the routine outlives the call that started it; a reference to
// the caller's temporary would dangle after the first wait.
Routine GameCommands::CaptureScreenshot(std::filesystem::path path, int targetHeight) {
    const Ref<DebugConsole> console = DebugConsole::GetInstance();
    if (console) {
        console->Hide();
    }
    // Hiding must come before this wait and the capture after it, so that the frame being read was
    // finished with the console hidden.
    co_await EndOfFrame();
    engine::Result<engine::Bitmap> screen = engine::Host::CaptureScreen();
    if (screen) {
        engine::Bitmap picture = std::move(*screen);
        // Scaling is skipped when the height already matches or is outside 1 to 8640, so 0 is a
        // way to keep the captured size.
        if (targetHeight != picture.height && targetHeight >= 1 && targetHeight <= kMaxScreenshotHeight) {
            // The width follows the screen's proportions: 1920 by 1080 with a target height of 720
            // gives 1280. The division is done in float, as whole numbers would cut the ratio 1.78
            // down to 1.
            const float width = static_cast<float>(picture.width) / static_cast<float>(picture.height) *
                                static_cast<float>(targetHeight);
            picture = ScaleTexture(picture, RoundHalfEvenToInt<int>(width), targetHeight);
        }
        // The capture is top row first already, as the file wants it.
        if (!picture.SavePng(path)) {
            engine::Log::Error("{} could not be written.", path.string());
        }
    } else {
        engine::Log::Error("The screen could not be captured: {}", screen.Error());
    }
    // Both a failed capture and a failed save end up here, so the console comes back in each case.
    if (console) {
        console->Show();
    }
}

// Fetches the test page and reports how it went. Send is followed directly by Wait, so the calling
// thread is held until the exchange ends, with the timeout set to 30 seconds.
void GameCommands::TestNetwork() {
    engine::HttpExchange exchange("GET", kTestPage);
    exchange.requestHeaders.Set("User-Agent", kUserAgent);
    exchange.requestHeaders.Set("Accept", "text/html");
    exchange.timeoutSeconds = 30;
    exchange.Send();
    exchange.Wait();
    switch (exchange.Result()) {
        case engine::HttpResult::Success:
            if (exchange.StatusCode() == 200) {
                engine::Log::Error("{}", exchange.Text());
            } else {
                // A successful exchange can still carry another code than 200, for example 204.
                // The text returned by Error is then read as a status line, and its words are
                // printed after the code's name.
                engine::Log::Error("Error: {} - {}", StatusCodeName(exchange.StatusCode()),
                                   StatusDescription(exchange.Error()));
            }
            break;
        case engine::HttpResult::ProtocolError:
        case engine::HttpResult::ConnectionError:
            // Written straight to standard output, so the log filters do not affect this message.
            // The body below goes through the log, and only when there is a status code.
            std::fputs(fmt::format("Web exception: {}\n", exchange.Error()).c_str(), stdout);
            if (exchange.StatusCode() != 0) {
                engine::Log::Error("Error response: {}", exchange.Text());
            }
            break;
        default: engine::Log::Error("General exception: {}", exchange.Error()); break;
    }
}

void GameCommands::SendAttributionEvent() {
    if (TrackingManager* tracking = TrackingManager::Inst().Get()) {
        tracking->TrackEvent("roster_slot_reward");
    }
}

// Sends each name in attributionEvents once, in list order, so a name added there is covered
// without a change here.
void GameCommands::SendAllAttributionEvent() {
    if (TrackingManager* tracking = TrackingManager::Inst().Get()) {
        for (const std::string& name : attributionEvents) {
            tracking->TrackEvent(name);
        }
    }
}

// Without an attribution manager the line is still logged, with an empty id.
void GameCommands::PrintAddId() {
    const AttributionManager* attribution = AttributionManager::Inst().Get();
    engine::Log::Error("Advertisement id: {}", attribution ? attribution->AdvertisementID : std::string());
}

// Shows the notification ids in the download-retry popup, which offers a button for copying text.
// What was found decides the wording, the buttons and what closing does. With no ids at all, the
// popup turns into a warning whose submit button tries to enable notifications.
void GameCommands::ShowNotificationToken() {
    const std::string installationIds = OssaBaseNotificationManager::GetAllInstallationIds();
    const std::string tokenIds = OssaBaseNotificationManager::GetAllTokenIds();
    // Text made up only of white space counts as no id, so it does not lead to an empty list in
    // the popup.
    const bool haveInstallations = !engine::IsBlank(installationIds);
    const bool haveTokens = !engine::IsBlank(tokenIds);
    const bool found = haveInstallations || haveTokens;

    RetryPrompt prompt;
    prompt.showPopupUI = true;
    prompt.retryAmount = 999;
    prompt.retryDelay = -1;
    prompt.maxAutoRetries = -1;
    prompt.popupType = PopupTemplateType::WebRequest;
    // With ids present the popup cannot be ignored; without them it can, and it gets a second
    // button for closing.
    prompt.blockIgnoring = found;
    prompt.forceShowCopyTextButton = true;
    prompt.headingText = "Notification Tokens";
    prompt.rightButtonText = "Close";
    if (haveInstallations && haveTokens) {
        prompt.bodyText = "Current Notification Tokens";
        prompt.errorCode = "Installation Ids:\n" + installationIds + "\nTokenIds:\n" + tokenIds;
    } else if (haveInstallations) {
        prompt.bodyText = "Current Notification Tokens\nInstallation Id(s):";
        prompt.errorCode = installationIds;
    } else if (haveTokens) {
        prompt.bodyText = "Current Notification Tokens\nToken Id(s):";
        prompt.errorCode = tokenIds;
    } else {
        prompt.bodyText = "Warning!";
        prompt.errorCode =
            "Notifications have not been set up. Notifications will attempt to be enabled when closing this dialog "
            "box!";
        // Replaces the "Close" set above, so this has to come after it. The right button now leads
        // to enabling notifications, and closing moves to the left one.
        prompt.rightButtonText = "Open\nSettings";
        prompt.leftButtonText = "Close";
    }
    // The callback keeps its own copy of found, because it may run after this method has returned
    // and its locals are gone.
    DownloadRetryOverlay::DisplayFailedOverlayPopup(
        [found](PopupResult result) {
            // Only a submit in the warning case goes on. When ids were shown, the same button
            // merely closes the popup.
            if (result != PopupResult::Submit || found) {
                return;
            }
            if (NotificationManager* notifications = NotificationManager::Inst().Get()) {
                notifications->EnableNotifications(true);
            }
        },
        std::move(prompt));
}

// A Ref made without an object holds nothing, and calling through it is how this command brings
// the game down.
void GameCommands::ForceCrash() {
    const Ref<SceneObject> nothing;
    nothing->SetActive(true);
}

}  // namespace tsr

#endif
