/*
 * Holds the filter and text helpers that comparator kinds share: a category test over a list of
 * character ids, and placeholder replacement with localised text or a number.
 */
#include "triggers/comparators/event_comparator_of.h"
#include "content/localization/localization_manager.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

bool ComparatorFilters::IsAnyInCategories(std::span<const std::string> characterIds,
                                          std::span<const HString> categories) {
    // The empty test comes first, so no categories passes even for an empty list of characters,
    // for which any_of alone would be false.
    return categories.empty() || std::ranges::any_of(characterIds, [&](const std::string& id) {
               const CharacterBaseData* character = CharacterManager::TryGetData(id);
               return character && character->IsInAtLeastOneCategory(categories);
           });
}

std::string ComparatorFilters::FillIn(std::string_view text, std::string_view placeholder, HString token) {
    return LocalizationManager::Replace(text, placeholder, LocalizationManager::Localize(token));
}

std::string ComparatorFilters::FillIn(std::string_view text, std::string_view placeholder, std::string_view token) {
    // Made into an HString so that this token takes the localising path of the overload above.
    return FillIn(text, placeholder, HString::Create(token));
}

std::string ComparatorFilters::FillIn(std::string_view text, std::string_view placeholder, std::optional<int> number) {
    return number ? LocalizationManager::Replace(text, placeholder, std::to_string(*number)) : std::string(text);
}

}  // namespace tsr
