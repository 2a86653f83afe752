/*
 * Builds the symbol name for a currency's icon, registers icons under those names, and sums tables
 * of amounts. Registration uses the same name builder that callers get, so a change of format
 * reaches both.
 */
#include "save/currency_type_extension.h"

#include "content/game_settings/game_settings_manager.h"
#include "content/ui_requests.h"
#include "engine/reflect/enum.h"

namespace tsr {

std::string CurrencyTypeExtension::GetTextureReplacementSymbolForCurrencyType(CurrencyType currency) {
    return fmt::format("Currency_{}_Icon_Symbol", EnumName(currency));
}

void CurrencyTypeExtension::UpdateTextureReplacementForCurrencies(const Amounts& currencies) {
    for (const CurrencyType currency : currencies.Keys()) {
        FilePath icon;
        GameSettingsManager::settings().GetCurrencyIcon(currency, icon);
        ui_requests::UpdateTextureReplacement(GetTextureReplacementSymbolForCurrencyType(currency), icon.Get());
    }
}

void CurrencyTypeExtension::Add(Amounts& to, const Amounts& from) {
    for (const auto& [currency, amount] : from) {
        // A currency that `to` lacks gets its entry here; one absent from `from` stays as it was.
        to.GetOrAdd(currency) += amount;
    }
}

}  // namespace tsr
