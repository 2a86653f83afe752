/*
 * Picks the background and the recruit button that the main menu shows at a given time, and lists
 * the pictures that they need. Each variant parses its release date on first use and keeps the
 * result. The current choice is looked up by server time, remembered as a pointer into the variant
 * list, and dropped by a routine on the next frame. Copying new settings in drops those pointers
 * too.
 */
#include "app/settings/main_menu_settings_data.h"

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "content/server_time.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "engine/scene/fwd.h"
#include "engine/time/date_time.h"

namespace tsr {

// The date is read as text. The parsed releaseDateTime is derived from it and so is not described.
TSR_TYPE(MenuSettingsDataWithReleaseDate) {
    TSR_FIELD(BackgroundLabel);
    TSR_FIELD(BackgroundTitle);
    TSR_FIELD(BackgroundSubtitle);
    TSR_FIELD(BackgroundIdentifier);
    TSR_FIELD(Rarity);
    TSR_FIELD(Textures).With(DynamicTextureConverter(TextureType::GameSettings));
    TSR_FIELD(releaseDate).Key("ReleaseDate");
}

TSR_TYPE(MainMenuSettingsData) {
    TSR_FIELD(featuredBackgroundData).Key("FeaturedBackgroundData");
    TSR_FIELD(recruitButtonData).Key("RecruitButtonData");
    TSR_FIELD(FeaturedBackgroundLabel);
    TSR_FIELD(FeaturedBackgroundTitle);
    TSR_FIELD(FeaturedBackgroundSubtitle);
    TSR_FIELD(FeaturedBackgroundIdentifier);
    TSR_FIELD(FeaturedBackgroundRarity);
    TSR_FIELD(FeaturedBackgroundTextures).With(DynamicTextureConverter(TextureType::GameSettings));
    TSR_FIELD(MaxComicPackTokenCount);
    TSR_FIELD(MaxQuestNotificationCount);
    TSR_FIELD(DefaultRecruitButtonTextures).With(DynamicTextureConverter(TextureType::GameSettings));
}

void MenuSettingsDataWithReleaseDate::CopyFrom(const MenuSettingsDataWithReleaseDate& other) {
    *this = other;
    // The assignment also brings the other object's parsed date along; dropping it makes the next
    // call parse the text held here.
    releaseDateTime.reset();
}

void MenuSettingsDataWithReleaseDate::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddOverlays(outList, HString::Create(addressableGroupId()), Textures);
}

DateTime MenuSettingsDataWithReleaseDate::ReleaseDateTime() const {
    // Once parsed, the date is kept, so a later change to releaseDate goes unnoticed until
    // CopyFrom clears it.
    if (!releaseDateTime) {
        const std::optional<DateTime> parsed = DateTime::Parse(releaseDate);
        if (!parsed) {
            Log::Error("The main menu skips a variant whose release date is \"{}\"", releaseDate);
        }
        // No time is later than MaxValue, so the strict comparison in GetMenuDataFromTime never
        // picks such a variant.
        releaseDateTime = parsed ? parsed->ToUniversalTime() : DateTime::MaxValue();
    }
    return *releaseDateTime;
}

void MainMenuSettingsData::CopyFrom(const MainMenuSettingsData& other) {
    // These point into the two lists that are replaced next, so they must go first or they could
    // dangle. A clearing routine that is already running is left alone. Fields are copied one by
    // one, so a new field needs its own line here.
    currentMainMenuData = currentRecruitButtonData = nullptr;
    ICopyableExtensions::CopyFrom(featuredBackgroundData, other.featuredBackgroundData);
    ICopyableExtensions::CopyFrom(recruitButtonData, other.recruitButtonData);
    FeaturedBackgroundLabel = other.FeaturedBackgroundLabel;
    FeaturedBackgroundTitle = other.FeaturedBackgroundTitle;
    FeaturedBackgroundSubtitle = other.FeaturedBackgroundSubtitle;
    FeaturedBackgroundIdentifier = other.FeaturedBackgroundIdentifier;
    FeaturedBackgroundRarity = other.FeaturedBackgroundRarity;
    FeaturedBackgroundTextures = other.FeaturedBackgroundTextures;
    MaxComicPackTokenCount = other.MaxComicPackTokenCount;
    MaxQuestNotificationCount = other.MaxQuestNotificationCount;
    DefaultRecruitButtonTextures = other.DefaultRecruitButtonTextures;
}

void MainMenuSettingsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    const HString label = HString::Create(addressableGroupId());
    for (const auto* variants : {&featuredBackgroundData, &recruitButtonData}) {
        for (const Variant& variant : *variants) {
            // The variant ignores this label and makes its own from its group id, which is the
            // same "GameSettings".
            variant.GetContent(outList, label);
        }
    }
    AddOverlays(outList, label, FeaturedBackgroundTextures);
    AddOverlays(outList, label, DefaultRecruitButtonTextures);
}

const MainMenuSettingsData::Variant* MainMenuSettingsData::GetMenuDataFromTime(const std::vector<Variant>& variants,
                                                                               DateTime time) {
    // Searching from the back makes list order decide, not the latest date. With releases on 1
    // March, 1 May and 1 April in that order, 10 May gives the April one. A release at exactly the
    // given time doesn't count yet.
    const auto released = std::find_if(variants.rbegin(), variants.rend(),
                                       [time](const Variant& variant) { return variant.ReleaseDateTime() < time; });
    // The pointer leads into the caller's list and lasts only until that list changes.
    return released == variants.rend() ? nullptr : &*released;
}

const MainMenuSettingsData::Variant* MainMenuSettingsData::Current(const std::vector<Variant>& variants,
                                                                   const Variant*& cache) {
    // A null answer is not remembered as such, so while nothing has been released every call
    // searches again.
    if (!cache) {
        cache = GetMenuDataFromTime(variants, server_time::Now());
        // One routine clears both caches, so a second lookup in the same frame doesn't start
        // another.
        if (!clearDataHandle.IsRunning()) {
            clearDataHandle = Routines::Run(ClearCachesNextFrame());
        }
    }
    return cache;
}

Routine MainMenuSettingsData::ClearCachesNextFrame() {
    // Waiting first keeps the answers steady for the current frame; the next lookup after that
    // reads the server time again.
    co_await NextFrame();
    currentMainMenuData = currentRecruitButtonData = nullptr;
}

}  // namespace tsr
