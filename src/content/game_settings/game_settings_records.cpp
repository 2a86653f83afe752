/*
 * Describes the small settings records to the reflection system and implements the two saved team
 * rules that need other modules. The Key strings are the outside names of the fields, separate
 * from the C++ names. MaxNumTeams goes back through GameSettingsManager for its numbers, while the
 * name validator works on the record it is called on.
 */
#include "content/game_settings/game_settings_records.h"

#include "content/game_settings/game_settings_manager.h"
#include "content/settings_player.h"
#include "core/text/input_field_utils.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Code that builds this record with braces relies on action being declared before message. Both
// are strings, so swapping them would still compile and would exchange the texts.
TSR_TYPE(NotificationMessage) {
    TSR_FIELD(action).Key("Action");
    TSR_FIELD(message).Key("Message");
}

TSR_TYPE(TileFallingMotionSettings) {
    TSR_FIELD(tileHeight).Key("TileHeight");
    TSR_FIELD(gravityAcceleration).Key("GravityAcceleration");
    TSR_FIELD(bounceAcceleration).Key("BounceAcceleration");
    TSR_FIELD(landingDampingModifier).Key("LandingDampingModifier");
    TSR_FIELD(minFallAndBounceVelocity).Key("MinFallAndBounceVelocity");
    TSR_FIELD(bounceVelocityMax).Key("BounceVelocityMax");
    TSR_FIELD(firstBounceVelocityMin).Key("FirstBounceVelocityMin");
    TSR_FIELD(maxSquish).Key("MaxSquish");
    TSR_FIELD(squishFactorFall).Key("SquishFactorFall");
    TSR_FIELD(squishFactorBounce).Key("SquishFactorBounce");
    TSR_FIELD(initialVelocity).Key("InitialVelocity");
}

TSR_TYPE(CoverSwapComicSetData) {
    TSR_FIELD(comicSet).Key("ComicSet");
    TSR_FIELD(weightThreshold).Key("WeightThreshold");
    TSR_FIELD(cost).Key("Cost");
}

TSR_TYPE(ComicSlotPurchaseInfo) {
    TSR_FIELD(count).Key("Count");
    TSR_FIELD(heroPointCost).Key("HeroPointCost");
}

TSR_TYPE(FreeSlotsTextColor) {
    TSR_FIELD(freeSlotsGreaterThan).Key("FreeSlotsGreaterThan");
    TSR_FIELD(HTMLTextColor);
}

TSR_TYPE(RecruitButtonCharacterSpec) {
    TSR_FIELD(characterIdentifier).Key("Character");
    TSR_FIELD(xPos).Key("X");
    TSR_FIELD(yPos).Key("Y");
}

TSR_TYPE(SavedTeamsSettings) {
    // Member and key differ here, so a search for one does not find the other.
    TSR_FIELD(oldFTUEUnlockLevel).Key("UnlockLevel");
    TSR_FIELD(baseSlotCount).Key("BaseSlotCount");
    TSR_FIELD(extraSlotsForVIP).Key("ExtraSlotsForVIP");
    TSR_FIELD(allowCustomNames).Key("AllowCustomNames");
    TSR_FIELD(minimumNameLength).Key("MinNameLength");
    TSR_FIELD(maximumNameLength).Key("MaxNameLength");
    TSR_FIELD(nameRestrictedCharacterSet).Key("NameRestrictedCharacterSet");
}

int SavedTeamsSettings::MaxNumTeams() {
    // The method is static and needs the manager's saved teams record to be set. With 5 base slots
    // and 3 extra, a VIP gets 8 and others get 5.
    const SavedTeamsSettings& settings = Deref(GameSettingsManager::GetSavedTeamsSettings());
    return settings.baseSlotCount + (SettingsPlayer::Get().IsVip() ? settings.extraSlotsForVIP : 0);
}

InputValidator SavedTeamsSettings::MakeNameInputCharValidator() const {
    // The set lists the characters to accept, although the field is called restricted.
    return InputFieldUtils::MakeAllowedInputValidator(nameRestrictedCharacterSet);
}

}  // namespace tsr
