/*
 * Shows a character's name and health, with every SetValue form ending in ShowHealth. That records
 * the number shown, which the form taking a change builds on, so a full value should come first.
 */
#include "battle/board/display/health_bar.h"

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"

namespace tsr {

TSR_TYPE(HealthBar, Component) {
    TSR_FIELD(image);
    TSR_FIELD(characterName);
    TSR_FIELD(health);
    TSR_FIELD(currentHealth);
}

void HealthBar::SetValue(std::string_view nameToken, int value, int maximum) {
    characterName->SetText(nameToken.empty() ? std::string() : LocalizationManager::GetString(nameToken));
    ShowHealth(value, maximum);
}

void HealthBar::SetValue(const CharacterBaseData* character) {
    if (character) {
        SetValue(character->GetName(), character->currentHitPoints, character->GetMaxHitPoints());
    } else {
        // The 100 only gives a divisor: 0 / 100 fills nothing.
        SetValue("", 0, 100);
    }
}

void HealthBar::SetValue(const CharacterBaseData& character, int change) {
    // Counts from the number on show, not from the character's hit points: 80 with a change of -30
    // shows 50.
    ShowHealth(currentHealth + change, character.GetMaxHitPoints());
}

void HealthBar::ShowHealth(int value, int maximum) {
    currentHealth = value;
    health->SetText(LocalizationManager::FormatNumber(value));
    // Without the casts 30 / 40 would be 0 instead of 0.75.
    image->SetFillAmount(static_cast<float>(value) / static_cast<float>(maximum));
}

}  // namespace tsr
