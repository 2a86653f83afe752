#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/client_settings.h"
#include "content/holders/presentation_holders.h"
#include "content/records/audio_settings_data.h"
#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "engine/scene/component.h"

namespace tsr {

// The addresses that the game opens.
struct GameMainSettings {
    const std::string& GetFeedbackFormURL() const;
    const std::string& GetDeleteAccountURL() const { return DeleteAccountURL; }
    const std::string& GetServerBaseURL() const { return serverBaseURL; }

    std::string FeedbackFormURLAndroid, FeedbackFormURLPC, FeedbackFormURLIOS;
    std::string GameUpdateURLAndroid, GameUpdateURLPC, GameUpdateURLIOS;
    std::string PrivacyPolicyURL;
    SerializableDictionary<std::string, std::string> SocialURLs;
    std::string DeleteAccountURL;

    // The asset may hold these too, but nothing acts on them.
    std::string ApplicationName = "Kelm";
    std::string CompanyName;
    std::string LocalizedApplicationToken = "save_game_title";
    int ViewportX = 5;
    int ViewportY = 25;
    int ViewportWidth = 1280;
    int ViewportHeight = 720;
    bool Fullscreen = false;
    bool FullscreenOnMaximize = false;
    bool WindowedFullscreen = true;
    bool MuteAutdioWhenInactive = false;
    bool ShowFeedbackFormOnExit = false;
    int AndroidMaxBackBufferHeight = 1920;
    int DefaultMinutesBeforeCountingNewLogin = 20;
    int DefaultUTCOffset = 4;
    std::string MainScriptFileName = "Main.lua";
    std::string PCRenderBacked, ScriptProject;
    float HTTPResendMinTimeInSeconds = 7.5f;
    float HTTPResendMaxTimeInSeconds = 20;
    float HTTPResendBaseMultiplier = 2;
    float HTTPResendRandomMultiplier = 0.5f;
    int HTTPDomainRequestBudgetInitial = 4;
    int HTTPDomainRequestBudgetSecondsPerIncrease = 1;
    std::string FixedAspectRatioModeAndroid = "9:16";
    std::string FixedAspectRatioModeIOS = "9:16";
    std::string FixedAspectRatioModeLinux = "9:16";
    std::string FixedAspectRatioModePC = "16:9";
    std::string serverBaseURL;
};

// Hides its object from builds that talk to certain servers.
class DeactivateIfServerTypeMatches : public Component {
public:
    std::vector<GameServerType> serverTypes = {GameServerType::Prod};

private:
    void OnEnable() override;
};

// The way to the settings of the message of the day. The queries need no instance.
class MOTDSettings : public SingletonBehaviour<MOTDSettings> {
public:
    static MOTDSettingsData& data();
    static bool HideMOTDsIfLanguageNotEnglish() { return data().hideMOTDsIfLanguageNotEnglish; }
    // Not set for an unknown key.
    static const SpriteReference& GetImagePathByKey(std::string_view key);
};

}  // namespace tsr
