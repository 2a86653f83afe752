/*
 * Decides which server environment the program talks to and builds the addresses for it.
 * GetServerType picks the environment, GetCurrentClientSettings finds its settings, and the URL
 * methods read those. The settings are handed out by reference, so what UseServer writes into them
 * shows in the addresses built afterwards. While the program starts, the two constants below
 * register these static methods as the answers for the app layer and the player's record.
 */
#include "net/application_controller.h"

#include <fmt/format.h>

#include "app/common/server_environment.h"
#include "engine/content/content.h"
#include "engine/content/remote_content.h"
#include "engine/files/settings.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "net/net_reports.h"
#include "net/requests/aws_web_request.h"
#include "save/player_server.h"

namespace tsr {
namespace {

// The app below the controller reads the build and the server environment through the interface that it owns, and
// the controller's own readings answer it.
const bool kAnswersTheApp = [] {
    // The constant exists only so that this call runs during static initialisation; its value
    // carries nothing.
    server_environment::SetAnswer({
        .buildVersion = []() -> const BuildVersion& { return ApplicationController::buildVersion(); },
        .serverType = &ApplicationController::GetServerType,
        .serverNameHumanReadable = &ApplicationController::GetServerNameHumanReadable,
    });
    return true;
}();

// So does the player's record, for the names of its files and the build's version.
const bool kAnswersThePlayerRecord = [] {
    PlayerServer::SetControllerAnswers({
        .saveGameFilename = &ApplicationController::GetSaveGameFilename,
        .auxiliarySaveGameFilename = &ApplicationController::GetAuxiliarySaveGameFilename,
        .majorBuildVersion = [] { return ApplicationController::buildVersion().MajorBuildVersionInt(); },
    });
    return true;
}();

}  // namespace

TSR_TYPE(ApplicationController, Component) {
    TSR_FIELD(_overrideToStaging);
}

BuildVersion& ApplicationController::buildVersion() {
    return Content::Get<BuildVersion>(BuildVersion::kAssetKey);
}

ClientSettingsHolder& ApplicationController::clientSettingsHolder() {
    return Content::Get<ClientSettingsHolder>(ClientSettingsHolder::kAssetKey);
}

GameServerType ApplicationController::GetServerType() {
    // The override counts only while an instance exists; before that, the build's own type holds.
    return _inst && _inst->_overrideToStaging ? GameServerType::Staging : buildVersion().gameServerType;
}

ClientSettings& ApplicationController::GetCurrentClientSettings() {
    const std::shared_ptr<ClientSettings> settings = clientSettingsHolder().settings[GetServerType()];
    if (!settings) {
        ThrowMisuse("the client settings lack the server type " + EnumName(GetServerType()));
    }
    return *settings;
}

std::string ApplicationController::GenerateURL(std::string_view api, bool ava) {
    const ClientSettings& settings = GetCurrentClientSettings();
    // One slash is put between base and path, so an empty path gives the base with a slash at its
    // end, which RefreshStoredURL relies on.
    return fmt::format("{}/{}", ava ? settings.ServerAvABaseURL : settings.serverBaseURL, api);
}

void ApplicationController::AddAvAAuthToken(AwsWebRequest& request) {
    request.AddHeader("Authorization", "TOKEN " + GetCurrentClientSettings().AvAAuthToken());
}

void ApplicationController::UseServer(std::string_view origin) {
    // Slashes at the end are dropped first, so that an origin given with one does not yield
    // "//v3".
    const std::string root(TrimEnd(origin, "/"));
    ClientSettings& settings = GetCurrentClientSettings();
    settings.serverBaseURL = root + "/v3";
    settings.ServerAvABaseURL = root + "/war";
    settings.chatServerURL = root + "/chat";
    // A catalogue named in the settings wins over the server's own.
    if (!Settings::Find("contentCatalog")) {
        RemoteContent::SetCatalogAddress(root + "/content/catalog_latest.json");
    }
}

std::string ApplicationController::ServerPageURL(std::string_view path) {
    std::string root(TrimEnd(GetCurrentClientSettings().serverBaseURL, "/"));
    // The pages lie beside the "/v3" interface, not under it: a base of root + "/v3" loses its
    // last three characters, and "/privacy" then gives root + "/privacy". The path must bring its
    // own leading slash.
    if (root.ends_with("/v3")) {
        root.resize(root.size() - 3);
    }
    return root + std::string(path);
}

std::string ApplicationController::RefreshStoredURL(std::string_view url) {
    static const Regex kLoopback(R"(^http://127\.0\.0\.1:\d+/)");
    const std::optional<RegexMatch> stored = kLoopback.Match(url);
    // Both URLs must be on this machine, otherwise the stored one comes back unchanged. The match
    // runs through the slash after the port, so a URL stored with port 8123, while the server now
    // has 8470, keeps its whole path and changes only the port.
    const std::optional<RegexMatch> current = kLoopback.Match(GenerateURL(""));
    return stored && current ? current->Text() + std::string(url.substr(stored->End())) : std::string(url);
}

void ApplicationController::OnCreate() {
    // A second instance, such as one from a scene loaded again, removes itself and leaves the
    // first in place with its override.
    if (_inst && _inst.Get() != this) {
        Destroy(this);
        return;
    }
    _inst = this;
    Object().KeepAcrossScenes();
}

void ApplicationController::OnQuit() {
    NetReports::Get().OnGameEnded();
    NetReports::Get().AttributionSessionEnd();
}

}  // namespace tsr
