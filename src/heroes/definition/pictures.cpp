/*
 * Chooses the pictures, effects and icons that show a character, with or without a costume.
 * GetCostumeData turns a costume ID into its data or null, and null means the character's own art.
 * The portrait getters share InternalGetArtFilePath, which falls back from costume to character
 * when a picture is not set. The last functions go through the character's costumes and ask the
 * comics that award them what may be shown or found.
 */
#include "content/records/color_type.h"
#include "engine/scene/random.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_owner.h"

namespace tsr {

namespace {

bool IsSet(FilePath picture) {
    return picture.Get().IsSet();
}

// Null both when the comics are not available and when no comic awards the costume. A non-null
// result therefore also tells the loops below that the comics exist before they use
// HeroComics::Current().
const ComicBaseData* ComicThatAwardsCostume(HString costume) {
    const HeroComics* comics = HeroComics::Find();
    return comics ? comics->GetComicBaseDataThatAwardsCostume(costume.ToString()) : nullptr;
}

}  // namespace

// Tries the costume's mirrored picture, the costume's plain one, the character's mirrored one and
// finally the character's plain one, which is returned even if it is not set. The mirrored member
// may be null only when flipped is false, since flipped is tested before that pointer is used.
FilePath CharacterBaseData::InternalGetArtFilePath(HString costumeId, bool flipped, FilePath Portraits::* plain,
                                                   FilePath Portraits::* mirrored) const {
    // A costume's picture the wrong way round is better than the right way round without the costume.
    if (const CostumeData* costume = GetCostumeData(costumeId)) {
        if (flipped && IsSet(costume->*mirrored)) {
            return costume->*mirrored;
        }
        if (IsSet(costume->*plain)) {
            return costume->*plain;
        }
    }
    return flipped && IsSet(art.*mirrored) ? art.*mirrored : art.*plain;
}

FilePath CharacterBaseData::GetGameBoardPortraitFilePath(HString costume, bool flipped) const {
    return InternalGetArtFilePath(costume, flipped, &Portraits::gameBoardPortrait,
                                  &Portraits::gameBoardPortraitFlipped);
}

FilePath CharacterBaseData::GetGameBoardAttackPoseFilePath(HString costume, bool flipped) const {
    return InternalGetArtFilePath(costume, flipped, &Portraits::gameBoardAttackPose,
                                  &Portraits::gameBoardAttackPoseFlipped);
}

FilePath CharacterBaseData::GetFullBodyPortraitFilePath(HString costume, bool flipped) const {
    return InternalGetArtFilePath(costume, flipped, &Portraits::fullBodyPortrait, &Portraits::fullBodyPortraitFlipped);
}

FilePath CharacterBaseData::GetMissionInfoPortraitFilePath(HString costume) const {
    return InternalGetArtFilePath(costume, false, &Portraits::missionInfoPortrait, nullptr);
}

FilePath CharacterBaseData::GetAlternateInfoPanelPortraitFilePath(HString costume) const {
    return InternalGetArtFilePath(costume, false, &Portraits::infoPanelPortraitOverride, nullptr);
}

// A known costume is judged by its own override alone; the character's art counts only when there
// is no such costume.
bool CharacterBaseData::HasAlternateInfoPanelArt(HString costumeId) const {
    const CostumeData* costume = GetCostumeData(costumeId);
    return IsSet(costume ? costume->infoPanelPortraitOverride : art.infoPanelPortraitOverride);
}

const SpriteReference& CharacterBaseData::GetCharacterSelectPortraitFilePath(HString costume) const {
    return InternalGetArtFilePath(costume, false, &Portraits::characterSelectPortrait, nullptr).Get();
}

const SpriteReference& CharacterBaseData::GetIconFilePath(HString costume) const {
    return InternalGetArtFilePath(costume, false, &Portraits::icon, nullptr).Get();
}

const SpriteReference& CharacterBaseData::GetDefaultCostumeComicCoverWidgetFilePath() const {
    return art.defaultCostumeComicCoverWidget.Get();
}

const SpriteReference& CharacterBaseData::GetTileAbilityIconFilePath(ColorType color) const {
    // The order must match the numbers of the basic colours in ColorType, because the colour is
    // used as the index.
    const std::array icons = {art.tileAbilityIconWhite, art.tileAbilityIconRed,    art.tileAbilityIconBlue,
                              art.tileAbilityIconGreen, art.tileAbilityIconPurple, art.tileAbilityIconBlack};
    const int index = static_cast<int>(color);
    // A colour outside the array, or one whose icon is not set, gets the character's general tile
    // icon.
    return (IsValidIndex(icons, index) && IsSet(icons[index]) ? icons[index] : art.tileAbilityIcon).Get();
}

// Unlike GetTileAbilityIconFilePath, a colour that is not basic gets an unset picture here instead
// of the general icon.
const SpriteReference& CharacterBaseData::GetTileAbilityIcon(ColorType color) const {
    return ColorTypeExtension::IsBasicColor(color) ? GetTileAbilityIconFilePath(color) : FilePath().Get();
}

// A costume's list replaces the character's as a whole, even when it is empty;
// GetWeightedFullBodyPortraitFilePath then ends at the plain portrait.
const std::vector<WeightedFullBodyPortraitPair>& CharacterBaseData::GetWeightedFullBodyPortraitFilePaths(
    HString costumeId) const {
    const CostumeData* costume = GetCostumeData(costumeId);
    return costume ? costume->weightedFullBodyPortraitFilePaths : art.weightedFullBodyPortraitFilePaths;
}

// Picks a portrait at random in proportion to its weight, which is stored in the field named
// index. Weights 1 and 3 give the limits 0.25 and 1, so a draw of 0.4 takes the second portrait.
FilePath CharacterBaseData::GetWeightedFullBodyPortraitFilePath(HString costume) const {
    const std::vector<WeightedFullBodyPortraitPair>& choices = GetWeightedFullBodyPortraitFilePaths(costume);
    float sum = 0;
    for (const WeightedFullBodyPortraitPair& choice : choices) {
        sum += choice.index;
    }
    // An empty list or weights that sum to 0 skip the draw, which also avoids dividing by zero.
    if (sum > 0) {
        const float draw = Random::Decoration().Value();
        float reached = 0;
        for (const WeightedFullBodyPortraitPair& choice : choices) {
            reached += choice.index / sum;
            if (draw <= reached) {
                return choice.sprite;
            }
        }
    }
    // Also reached if rounding leaves the last limit slightly below the drawn value.
    return GetFullBodyPortraitFilePath(costume, false);
}

// An empty ID stands for no costume and is not looked up.
const CostumeData* CharacterBaseData::GetCostumeData(HString costume) const {
    return costume.IsEmpty() ? nullptr : art.costumeData.Lookup(costume);
}

// A costume may swap an effect for another; an effect it does not mention keeps its own name.
std::string CharacterBaseData::GetFXToUse(HString costumeId, std::string_view effectName) const {
    const CostumeData* costume = GetCostumeData(costumeId);
    const std::string* replacement = costume ? costume->fxOverrides.Lookup(effectName) : nullptr;
    return replacement ? *replacement : std::string(effectName);
}

// The icon is written in either case, so a false result leaves an unset picture and not the
// caller's old value. Once the costume has choices for the ability, the choice must be a valid
// index into them.
bool CharacterBaseData::GetEffectSetChoiceIconFilePath(HString costumeId, std::string_view abilityId, int choice,
                                                       SpriteReference& icon) const {
    const CostumeData* costume = GetCostumeData(costumeId);
    const bool found = costume && !costume->effectSetChoiceOverrides[abilityId].empty();
    icon = (found ? At(costume->effectSetChoiceOverrides[abilityId], choice) : FilePath()).Get();
    return found;
}

bool CharacterBaseData::GetEffectSetChoiceBackgroundFilePath(HString costumeId, std::string_view abilityId,
                                                             FilePath& path) const {
    const CostumeData* costume = GetCostumeData(costumeId);
    // Overwritten even without a costume, so the caller never keeps an earlier path.
    path = costume ? costume->effectSetChoiceBackgroundOverride[abilityId] : FilePath();
    return costume != nullptr;
}

// Costumes that no comic awards are passed over. Owning a costume is enough to count it, even if
// its comic is hidden.
bool CharacterBaseData::HasVisibleCostumes() const {
    for (const HString costume : art.costumeData.Keys()) {
        const ComicBaseData* comic = ComicThatAwardsCostume(costume);
        if (comic &&
            (HeroComics::Current().ShouldBeVisible(*comic) || HeroOwner::Current().OwnsCostume(costume.ToString()))) {
            return true;
        }
    }
    return false;
}

// Stricter than HasVisibleCostumes: ownership does not help, and both the comic and the costume's
// own data must be visible.
bool CharacterBaseData::CharacterHasCostume() const {
    for (const HString costume : art.costumeData.Keys()) {
        const ComicBaseData* comic = ComicThatAwardsCostume(costume);
        if (comic && HeroComics::Current().ShouldBeVisible(*comic) &&
            CharacterManager::IsCostumeBaseDataVisible(costume)) {
            return true;
        }
    }
    return false;
}

bool CharacterBaseData::MatchesCostumeSearch(std::string_view searchTerm) const {
    for (const HString costume : art.costumeData.Keys()) {
        const ComicBaseData* comic = ComicThatAwardsCostume(costume);
        // The term is compared with the localized name of the awarding comic, not with the costume
        // ID, so matches depend on the player's language.
        if (comic && ContainsIgnoreCase(HeroComics::Current().GetLocalizedName(*comic), searchTerm)) {
            return CharacterManager::IsCostumeBaseDataVisible(costume);
        }
    }
    return false;
}

// Joins "hero" and "classic" to "hero_classic". An ID that already starts with the character's is
// returned as it is, so a second call adds nothing, and an empty ID stays empty because it stands
// for no costume.
std::string CharacterBaseData::AddCharacterIDToCostumeID(std::string_view characterId, std::string_view costumeId) {
    if (costumeId.empty() || costumeId.starts_with(characterId)) {
        return std::string(costumeId);
    }
    return fmt::format("{}_{}", characterId, costumeId);
}

}  // namespace tsr
