/*
 * Describes where a reward came from, in the form that EventSending::SetOrigin writes into a
 * record. The constructors cover a bare origin, a character and a tiered reward; members a
 * constructor does not name keep their defaults. The fields are also registered for reflection.
 */
#include "services/analytics/earned_from_data.h"

#include "comics/comic_character.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(EarnedFromData) {
    TSR_FIELD(earnedFrom);
    TSR_FIELD(details);
    TSR_FIELD(tier);
    TSR_FIELD(rewardType);
    TSR_FIELD(rewardIsProgression);
    TSR_FIELD(rewardName);
    TSR_FIELD(rarity);
    TSR_FIELD(characterID);
    TSR_FIELD(recruitGroup);
}

EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details)
    : earnedFrom(earnedFrom), details(details) {}

// For a character that comes without a reward tier, which is reported as eventTier -1.
EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int rarity,
                               std::string_view characterID, std::string_view recruitGroup)
    : earnedFrom(earnedFrom),
      details(details),
      tier(-1),
      rarity(rarity),
      characterID(characterID),
      recruitGroup(recruitGroup) {}

EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int tier, PlayerRewardType rewardType,
                               bool rewardIsProgression, std::string_view rewardName)
    : earnedFrom(earnedFrom),
      details(details),
      tier(tier),
      rewardType(rewardType),
      rewardIsProgression(rewardIsProgression),
      rewardName(rewardName) {}

// A null comic, or one that is not a ComicCharacter, fails the cast and leaves the character
// fields as they were.
void EarnedFromData::TrySetCharacterInfoFromComic(const Comic* comic) {
    const auto* character = dynamic_cast<const ComicCharacter*>(comic);
    if (!character) {
        return;
    }
    recruitGroup = character->GetCharacterRecruitmentGroup();
    rarity = character->GetRarityValue();
    characterID = character->GetCharacterIdentifier();
}

}  // namespace tsr
