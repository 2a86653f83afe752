/*
 * Describes the settings types to the reflection system and implements their few lookups.
 * GameMainSettings is plain data, DeactivateIfServerTypeMatches acts on its scene object when
 * enabled, and MOTDSettings holds no data of its own but reads it from GlobalCacheManager. Its
 * static methods go through data(), so they depend on that cache and not on a component instance.
 */
#include "app/settings/application_settings.h"

#include <string>
#include <string_view>

#include "app/common/server_environment.h"
#include "app/settings/global_cache_manager.h"
#include "content/holders/presentation_holders.h"
#include "core/collections/lists.h"
#include "core/ids/file_path.h"
#include "engine/base/checked.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace tsr {

// Each entry has to name a member of the struct, and a member added in the header needs an entry
// here to be described.
TSR_TYPE(GameMainSettings) {
    TSR_FIELD(FeedbackFormURLAndroid);
    TSR_FIELD(FeedbackFormURLPC);
    TSR_FIELD(FeedbackFormURLIOS);
    TSR_FIELD(GameUpdateURLAndroid);
    TSR_FIELD(GameUpdateURLPC);
    TSR_FIELD(GameUpdateURLIOS);
    TSR_FIELD(PrivacyPolicyURL);
    TSR_FIELD(SocialURLs);
    TSR_FIELD(DeleteAccountURL);
    TSR_FIELD(ApplicationName);
    TSR_FIELD(CompanyName);
    TSR_FIELD(LocalizedApplicationToken);
    TSR_FIELD(ViewportX);
    TSR_FIELD(ViewportY);
    TSR_FIELD(ViewportWidth);
    TSR_FIELD(ViewportHeight);
    TSR_FIELD(Fullscreen);
    TSR_FIELD(FullscreenOnMaximize);
    TSR_FIELD(WindowedFullscreen);
    TSR_FIELD(MuteAutdioWhenInactive);
    TSR_FIELD(ShowFeedbackFormOnExit);
    TSR_FIELD(AndroidMaxBackBufferHeight);
    TSR_FIELD(DefaultMinutesBeforeCountingNewLogin);
    TSR_FIELD(DefaultUTCOffset);
    TSR_FIELD(MainScriptFileName);
    TSR_FIELD(PCRenderBacked);
    TSR_FIELD(ScriptProject);
    TSR_FIELD(HTTPResendMinTimeInSeconds);
    TSR_FIELD(HTTPResendMaxTimeInSeconds);
    TSR_FIELD(HTTPResendBaseMultiplier);
    TSR_FIELD(HTTPResendRandomMultiplier);
    TSR_FIELD(HTTPDomainRequestBudgetInitial);
    TSR_FIELD(HTTPDomainRequestBudgetSecondsPerIncrease);
    TSR_FIELD(FixedAspectRatioModeAndroid);
    TSR_FIELD(FixedAspectRatioModeIOS);
    TSR_FIELD(FixedAspectRatioModeLinux);
    TSR_FIELD(FixedAspectRatioModePC);
    TSR_FIELD(serverBaseURL);
}

TSR_TYPE(DeactivateIfServerTypeMatches, Component) {
    TSR_FIELD(serverTypes);
}

TSR_TYPE(MOTDSettings, Component) {}

const std::string& GameMainSettings::GetFeedbackFormURL() const {
    return Device::Get().IsPhone() ? FeedbackFormURLAndroid : FeedbackFormURLPC;
}

void DeactivateIfServerTypeMatches::OnEnable() {
    // Evaluated on enabling, not continuously. With the default list, the object is switched off
    // on Prod and stays active on other server types; an empty list never switches it off.
    Object().SetActive(!ListExtension::Contains(serverTypes, server_environment::GetServerType()));
}

MOTDSettingsData& MOTDSettings::data() {
    // Hands out the cached object itself, not a copy, so a change made through the reference is
    // seen by every other reader. MOTDSettingsData has to be set in the cache before this is
    // called.
    return Deref(GlobalCacheManager::Data().MOTDSettingsData);
}

const SpriteReference& MOTDSettings::GetImagePathByKey(std::string_view key) {
    const MOTDImageInfo image =
        ListExtension::Find(data().images, [key](const MOTDImageInfo& info) { return info.key.Equals(key); });
    return image.filePath.Get();
}

}  // namespace tsr
