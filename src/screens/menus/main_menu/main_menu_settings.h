#pragma once

#include <vector>

#include "core/components/manager_behaviour.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"

namespace tsr {

// Reads the main menu's settings asset: the featured background and the recruit button, from the dated entry that is
// current at the server's time, else from the asset's defaults.
class MainMenuSettings : public ManagerBehaviour<MainMenuSettings> {
public:
    static MainMenuSettings* GetInstance() { return ManagerBehaviour<MainMenuSettings>::GetInstance(); }

    static HString FeaturedBackgroundLabelLocToken();
    static HString FeaturedBackgroundTitleLocToken();
    static HString FeaturedBackgroundSubtitleLocToken();
    static HString FeaturedBackgroundIdentifier();
    static int FeaturedBackgroundRarity();
    static std::vector<DynamicTextureSubstitutionSpec> FeaturedBackgroundTextures();
    static std::vector<DynamicTextureSubstitutionSpec> DefaultRecruitButtonTextures();
    static int MaxComicPackTokenCount();
    static int MaxQuestNotificationCount();
};

}  // namespace tsr
