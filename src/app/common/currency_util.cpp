/*
 * Finds the icon and the localized name of a currency, and reads a currency from text, relying on
 * the settings, sprite and localization managers and keeping no state of its own.
 */
#include "app/common/currency_util.h"

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/sprite_references.h"
#include "engine/reflect/enum.h"

namespace tsr::CurrencyUtil {

void SetIcon(CurrencyType currency, Image& image) {
    FilePath icon;
    // Passes `icon` to be filled in, so this must come before the sprite is shown.
    GameSettingsManager::settings().GetCurrencyIcon(currency, icon);
    SpriteReferences::Show(image, icon.Get());
}

std::string GetLocalizedCurrencyName(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Orix: return LocalizationManager::Localize("Currency_Orix_Name");
        case CurrencyType::HeroPoints: return LocalizationManager::Localize("Currency_HeroPoints_Name");
        case CurrencyType::CommandPoints: return LocalizationManager::Localize("Currency_CommandPoint_Name");
        case CurrencyType::SupportPoints:
            return LocalizationManager::Localize("UI_SupportUnlockYouGotPopup_SupportPoints");
        // A currency without a case above ends here, so a new one needs its own case before its
        // name can appear.
        default: return {};
    }
}

CurrencyType StringToEnum(std::string_view text) {
    return ParseEnum<CurrencyType>(text, NameCase::Ignore).value_or(CurrencyType::None);
}

}  // namespace tsr::CurrencyUtil
