#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"
#include "engine/time/date_time.h"

namespace tsr {

// One dated variant of the main menu's background or of its recruit button.
class MenuSettingsDataWithReleaseDate : public IDynamicContent {
public:
    void CopyFrom(const MenuSettingsDataWithReleaseDate& other);
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // In UTC. A text that is no date is logged once, and is never reached.
    DateTime ReleaseDateTime() const;

    HString BackgroundLabel, BackgroundTitle, BackgroundSubtitle, BackgroundIdentifier;
    int Rarity = 4;
    std::vector<DynamicTextureSubstitutionSpec> Textures;
    std::string releaseDate;

private:
    mutable std::optional<DateTime> releaseDateTime;
};

// Whom the main menu features.
class MainMenuSettingsData : public IDynamicContent, public Trackable {
public:
    using Variant = MenuSettingsDataWithReleaseDate;

    void CopyFrom(const MainMenuSettingsData& other);
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // The last variant of the list that was released before the time, or null.
    static const Variant* GetMenuDataFromTime(const std::vector<Variant>& variants, DateTime time);
    const Variant* GetMainMenuDataFromTime(DateTime time) const {
        return GetMenuDataFromTime(featuredBackgroundData, time);
    }
    const Variant* GetRecruitButtonDataFromTime(DateTime time) const {
        return GetMenuDataFromTime(recruitButtonData, time);
    }
    // At the server's time. An answer holds for the rest of the frame.
    const Variant* GetCurrentMainMenuData() { return Current(featuredBackgroundData, currentMainMenuData); }
    const Variant* GetCurrentRecruitButtonData() { return Current(recruitButtonData, currentRecruitButtonData); }

    std::vector<Variant> featuredBackgroundData, recruitButtonData;
    HString FeaturedBackgroundLabel = HString::Create("UI_MainMenu_NewCharacter");
    HString FeaturedBackgroundTitle;
    HString FeaturedBackgroundSubtitle = HString::Create("CharSubName_Origin_CAPS");
    HString FeaturedBackgroundIdentifier;
    int FeaturedBackgroundRarity = 4;
    std::vector<DynamicTextureSubstitutionSpec> FeaturedBackgroundTextures;
    int MaxComicPackTokenCount = 99;
    int MaxQuestNotificationCount = 99;
    std::vector<DynamicTextureSubstitutionSpec> DefaultRecruitButtonTextures;

private:
    const Variant* Current(const std::vector<Variant>& variants, const Variant*& cache);
    Routine ClearCachesNextFrame();

    const Variant* currentMainMenuData = nullptr;
    const Variant* currentRecruitButtonData = nullptr;
    RoutineHandle clearDataHandle;
};

}  // namespace tsr
