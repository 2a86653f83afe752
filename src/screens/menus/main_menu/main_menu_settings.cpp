/*
 * Answers the main menu's questions about background, store button art and badge caps from the
 * settings data in the global cache. Most background values come from the current variant when
 * there is one, and otherwise from the general defaults. Nothing is kept between calls, so each
 * getter follows the cache as it stands. Missing settings give an empty or zero result, so callers
 * need no null test.
 */
#include "screens/menus/main_menu/main_menu_settings.h"

#include "app/settings/global_cache_manager.h"
#include "app/settings/main_menu_settings_data.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(MainMenuSettings, Component) {}

namespace {

MainMenuSettingsData* Settings() {
    return GlobalCacheManager::Data().mainMenuSettingsData;
}

const MainMenuSettingsData::Variant* CurrentBackground() {
    MainMenuSettingsData* settings = Settings();
    // Null can mean missing settings or no current variant, so each getter fetches the settings
    // again before it falls back.
    return settings ? settings->GetCurrentMainMenuData() : nullptr;
}

}  // namespace

HString MainMenuSettings::FeaturedBackgroundLabelLocToken() {
    // A current variant wins outright, even if its own label is empty; the default is used only
    // when there is no variant. The title, subtitle, identifier and rarity follow the same rule.
    if (const auto* current = CurrentBackground()) {
        return current->BackgroundLabel;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundLabel : HString();
}

HString MainMenuSettings::FeaturedBackgroundTitleLocToken() {
    if (const auto* current = CurrentBackground()) {
        return current->BackgroundTitle;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundTitle : HString();
}

HString MainMenuSettings::FeaturedBackgroundSubtitleLocToken() {
    if (const auto* current = CurrentBackground()) {
        return current->BackgroundSubtitle;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundSubtitle : HString();
}

HString MainMenuSettings::FeaturedBackgroundIdentifier() {
    if (const auto* current = CurrentBackground()) {
        return current->BackgroundIdentifier;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundIdentifier : HString();
}

int MainMenuSettings::FeaturedBackgroundRarity() {
    if (const auto* current = CurrentBackground()) {
        return current->Rarity;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundRarity : 0;
}

std::vector<DynamicTextureSubstitutionSpec> MainMenuSettings::FeaturedBackgroundTextures() {
    const auto* current = CurrentBackground();
    // Unlike the text getters, a variant with no textures falls through to the default list.
    if (current && !current->Textures.empty()) {
        return current->Textures;
    }
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->FeaturedBackgroundTextures : std::vector<DynamicTextureSubstitutionSpec>();
}

std::vector<DynamicTextureSubstitutionSpec> MainMenuSettings::DefaultRecruitButtonTextures() {
    MainMenuSettingsData* settings = Settings();
    if (!settings) {
        return {};
    }
    // The recruit button has a current variant of its own, separate from the background's, so the
    // two can change independently. An empty texture list again gives way to the default.
    const auto* current = settings->GetCurrentRecruitButtonData();
    return current && !current->Textures.empty() ? current->Textures : settings->DefaultRecruitButtonTextures;
}

int MainMenuSettings::MaxComicPackTokenCount() {
    const MainMenuSettingsData* settings = Settings();
    // Without settings the cap is 0, and the nav bar then writes the cap's text for any positive
    // count.
    return settings ? settings->MaxComicPackTokenCount : 0;
}

int MainMenuSettings::MaxQuestNotificationCount() {
    const MainMenuSettingsData* settings = Settings();
    return settings ? settings->MaxQuestNotificationCount : 0;
}

}  // namespace tsr
