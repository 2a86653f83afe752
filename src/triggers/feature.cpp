/*
 * Decides when one feature unlocks and builds the text shown while it is locked. Each condition in
 * the list may offer a minimum player level, and the largest of these is also what fills the level
 * placeholder of the message. The message is built by replacing text in the header and body
 * together, one placeholder at a time, so the order of the replacements matters.
 */
#include "triggers/feature.h"

#include <algorithm>

#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(Feature) {
    TSR_FIELD(lockMessageHeaderToken).Key("LockMessageHeaderToken");
    TSR_FIELD(lockMessageBodyToken).Key("LockMessageBodyToken");
    TSR_FIELD(lockMessageReplacements).Key("LockMessageReplacements");
    TSR_FIELD(lockMessageReplacementLocTokens).Key("LockMessageReplacementLocTokens");
    TSR_FIELD(Conditions).Key("UnlockConditions");
}

namespace {

// A key of "Name" gives "${Name}", the form in which the localised texts carry their placeholders.
std::string Placeholder(HString key) {
    return "${" + key.ToString() + "}";
}

void ReplaceInBoth(std::pair<std::string, std::string>& message, std::string_view from, std::string_view to) {
    message.first = LocalizationManager::Replace(message.first, from, to);
    message.second = LocalizationManager::Replace(message.second, from, to);
}

}  // namespace

// The player's present state is not looked at, so repeated checks ask for the unlock again while
// the conditions hold.
void Feature::CheckConditionsAndTryUnlock(KelmFeature featureType) const {
    if (GameCondition::EvaluateAll(Conditions)) {
        CurrentPlayer().UnlockFeature(featureType);
    }
}

// Minimums of 5, none and 12 give 12. Null conditions and those without a level are passed over,
// and the result is empty if none has one.
std::optional<int> Feature::GetMinimumLevelToUnlock() const {
    std::optional<int> level;
    for (const RefPointer<GameCondition>& condition : Conditions) {
        if (const std::optional<int> minimum = condition ? condition->GetMinLevel() : std::nullopt) {
            level = std::max(level.value_or(*minimum), *minimum);
        }
    }
    return level;
}

std::pair<std::string, std::string> Feature::GenerateLockedMessageHeaderAndBody() const {
    std::pair<std::string, std::string> message = {LocalizationManager::Localize(lockMessageHeaderToken),
                                                   LocalizationManager::Localize(lockMessageBodyToken)};
    if (lockMessageReplacements) {
        for (const auto& [key, value] : *lockMessageReplacements) {
            ReplaceInBoth(message, Placeholder(key), value.ToString());
        }
    }
    // These values are tokens that are localised first, while those above go in as they stand.
    if (lockMessageReplacementLocTokens) {
        for (const auto& [key, value] : *lockMessageReplacementLocTokens) {
            ReplaceInBoth(message, Placeholder(key), LocalizationManager::Localize(value));
        }
    }
    // Runs last, so an entry with the key "PlayerLevel" in either dictionary takes precedence.
    if (const std::optional<int> level = GetMinimumLevelToUnlock()) {
        ReplaceInBoth(message, "${PlayerLevel}", LocalizationManager::FormatNumber(*level));
    }
    return message;
}

void Feature::CopyFrom(const Feature& other) {
    lockMessageHeaderToken = other.lockMessageHeaderToken;
    lockMessageBodyToken = other.lockMessageBodyToken;
    lockMessageReplacements = other.lockMessageReplacements;
    lockMessageReplacementLocTokens = other.lockMessageReplacementLocTokens;
    ICopyableExtensions::PolymorphicCopyFrom(Conditions, other.Conditions);
}

}  // namespace tsr
