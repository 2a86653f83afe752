#pragma once

// What the alliance screen's three files share: its logic, its chat, and its search and administration.

#include <string>
#include <string_view>

#include "alliance/alliance.h"
#include "alliance/alliance_role.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"

namespace tsr::detail {

// Where a top-up for founding or enlarging an alliance is said to come from.
inline constexpr char kCreateSource[] = "create_alliance";

inline GameSettingsData& Settings() {
    return GameSettingsManager::settings();
}

inline std::string Loc(std::string_view token) {
    return LocalizationManager::Localize(token);
}

inline std::string TypeName(AllianceType type) {
    return type == AllianceType::Private ? "Private" : "Public";
}

inline std::string PurchaseTypeName(AlliancePurchaseType type) {
    return type == AlliancePurchaseType::PurchasesPublic ? "PurchasesPublic" : "PurchasesPrivate";
}

inline std::string RoleName(AllianceRole role) {
    switch (role) {
        case AllianceRole::Admin: return "Admin";
        case AllianceRole::Member: return "Member";
        case AllianceRole::Applicant: break;
    }
    return "Applicant";
}

// A text that bounds what a player may send or look for, in UTF-16 units, never half a letter or a picture, and with
// no space left where it was cut.
inline std::string Bounded(std::string_view text, int limit) {
    return std::string(limit > 0 ? engine::TrimEnd(engine::TruncateGraphemes(text, limit)) : text);
}

}  // namespace tsr::detail
