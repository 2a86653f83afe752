#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/components/singleton_behaviour.h"

namespace tsr {

class ISupportDeskService;

// Connects the game to the support desk: installs its SDK, logs the player in under the tracking id and shows single
// FAQ pages, on the web where the SDK is not available.
class SupportDeskManager : public SingletonBehaviour<SupportDeskManager> {
public:
    struct Settings {
        // Made from the setting "supportDeskPlatformId".
        std::string appId;
        // The setting "supportDeskDomain".
        std::string domainName;
        std::string userSuffix = "_pellow";
    };

    static constexpr std::string_view kFaqPath = "/hc/{0}/3-tessoran/faq/{1}";

    bool IsInitialized() const { return help != nullptr; }
    std::string UserSuffix() const;
    // Runs on a worker; nobody waits for it.
    void InitAsync();
    const std::string& GetLocale();
    const Settings& GetPlatformSettings() const { return androidSettings; }
    void ShowFAQ(std::string_view faqPublishId);
    void SupportDeskSetUserID(std::string_view userName, std::string_view userId);
    const std::string& LoggedInUserId() const { return loggedInUserId; }

    std::string pcUrl;
    Settings androidSettings;
    Settings iosSettings;

private:
    void OnCreate() override;

    std::optional<Settings> settings;
    ISupportDeskService* help = nullptr;
    std::string loggedInUserId;
    std::string activeLocale;
};

}  // namespace tsr
