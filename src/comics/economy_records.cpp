/*
 * Fills the economy's records from a comic and its id. FromComic seeds an event with its origin,
 * then the populating step looks up most facts by id alone and hands the comic to SetComic for the
 * one fact that its progress holds.
 */
#include "comics/economy_records.h"

#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "heroes/character_manager.h"

namespace tsr {

AwardedComicEvent AwardedComicEvent::FromComic(const Comic* comic, std::string_view comicId,
                                               const EarnedFromData& origin) {
    AwardedComicEvent event{.earnedFrom = origin};
    event.PopulateAwardedComicEventFromComic(comic, comicId);
    return event;
}

void AwardedComicEvent::PopulateAwardedComicEventFromComic(const Comic* comic, std::string_view comicId) {
    comicID = comicId;
    recruitGroup = ComicManager::TryGetRecruitGroupForComicID(comicId);
    // Without a definition for the id, the rarity keeps its earlier value, 0 in a fresh event.
    if (const ComicBaseData* data = ComicManager::GetComicBaseData(comicId, true)) {
        rarity = data->GetRarityValue();
    }
    support = CharacterManager::IsSupport(comicId);
    SetComic(comic);
}

void AwardedComicEvent::SetComic(const Comic* comic) {
    const auto* progress =
        comic ? dynamic_cast<const ComicProgressDataSupport*>(comic->GetProgressData().get()) : nullptr;
    // A null comic, or one without support progress, leaves the claim type as it was.
    if (progress) {
        supportClaimType = progress->GetClaimType();
    }
}

void EarnedFromData::TrySetCharacterInfoFromComic(const Comic* comic) {
    const auto* character = dynamic_cast<const ComicCharacter*>(comic);
    // The three fields below change together or, for null and other kinds of comic, not at all.
    if (!character) {
        return;
    }
    recruitGroup = character->GetCharacterRecruitmentGroup();
    rarity = character->GetRarityValue();
    characterID = character->GetCharacterIdentifier();
}

}  // namespace tsr
