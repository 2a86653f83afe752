/*
 * Ties the pictures of characters and costumes to their JSON keys, lists them as assets, and
 * copies one character's art into another. Portraits describes the pictures that both kinds share,
 * and the two derived types add their own. CharacterArt::GetContent lists the character's pictures
 * under the label it is given, then hands each costume a longer label and lets it list its own. A
 * new picture field therefore needs a line in the description of its type and a place in each
 * GetContent that should report it.
 */
#include "heroes/definition/character_art.h"
#include "core/json/converters.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// Reads a list of [weight, path] arrays. Cannot write.
class WeightedFullBodyPortraitPairConverter final : public ConverterOf<std::vector<WeightedFullBodyPortraitPair>> {
public:
    using Pairs = std::vector<WeightedFullBodyPortraitPair>;

    // Replaces what the list held. An element that is not an array still adds a default pair, so
    // [[2, "a"], 5] gives two pairs, the second with weight 0 and no path.
    void ReadJson(const Json& json, Pairs& pairs, const ReadOptions& options) const override {
        pairs.clear();
        for (const Json& element : FromJson<std::vector<Json>>(json, options)) {
            pairs.push_back(element.IsArray() ? ReadPair(element, options) : WeightedFullBodyPortraitPair());
        }
    }

    void WriteJson(JsonWriter&, const Pairs&, const WriteOptions&) const override {
        ThrowMisuse("weighted portraits cannot be written");
    }

private:
    // Tells the entries apart by kind and not by place: ["a", 3] reads the same as [3, "a"]. If a
    // kind occurs twice the later entry wins, and what is absent keeps its default.
    static WeightedFullBodyPortraitPair ReadPair(const Json& element, const ReadOptions& options) {
        WeightedFullBodyPortraitPair pair;
        for (const Json& entry : FromJson<std::vector<Json>>(element, options)) {
            if (entry.IsInteger()) {
                pair.index = FromJson<float>(entry, options);
            } else if (entry.IsText()) {
                // The JSON holds bare text, so the texture type has to be supplied here, the same
                // one that the other pictures use.
                pair.sprite = FilePath::Create(FromJson<std::string>(entry, options), TextureType::Character);
            }
        }
        return pair;
    }
};

}  // namespace

TSR_TYPE(WeightedFullBodyPortraitPair) {
    TSR_FIELD(index);
    TSR_FIELD(sprite);
}

TSR_TYPE(Portraits) {
    const AssetLocatorConverter picture(TextureType::Character);
    TSR_FIELD(gameBoardPortrait).Key("GameBoardPortraitFilePath").With(picture);
    TSR_FIELD(gameBoardPortraitFlipped).Key("GameBoardPortraitFlippedFilePath").With(picture);
    TSR_FIELD(fullBodyPortrait).Key("FullBodyPortraitFilePath").With(picture);
    TSR_FIELD(fullBodyPortraitFlipped).Key("FullBodyPortraitFlippedFilePath").With(picture);
    TSR_FIELD(gameBoardAttackPose).Key("GameBoardAttackPoseFilePath").With(picture);
    TSR_FIELD(gameBoardAttackPoseFlipped).Key("GameBoardAttackPoseFlippedFilePath").With(picture);
    TSR_FIELD(missionInfoPortrait).Key("MissionInfoPortraitFilePath").With(picture);
    TSR_FIELD(icon).Key("IconFilePath").With(picture);
    TSR_FIELD(characterSelectPortrait).Key("CharacterSelectPortraitFilePath").With(picture);
    TSR_FIELD(infoPanelPortraitOverride).Key("InfoPanelPortraitOverrideFilePath").With(picture);
    // Needs its own converter because each pair is stored as an array and not as an object with
    // index and sprite.
    TSR_FIELD(weightedFullBodyPortraitFilePaths)
        .Key("WeightedFullBodyPortraitFilePaths")
        .With(WeightedFullBodyPortraitPairConverter());
}

TSR_TYPE(CostumeData, Portraits) {
    const AssetLocatorConverter picture(TextureType::Character);
    TSR_FIELD(timeVisibleAt).Key("TimeVisibleAt").With(DateTimeConverter(CostumeData::kDateTimeStringFormat));
    TSR_FIELD(fxOverrides).Key("FXOverrides");
    TSR_FIELD(effectSetChoiceBackgroundOverride).Key("EffectSetChoiceBackgroundOverride").With(picture);
    TSR_FIELD(effectSetChoiceOverrides).Key("EffectSetChoiceOverrides").With(picture);
}

TSR_TYPE(CharacterArt, Portraits) {
    const AssetLocatorConverter picture(TextureType::Character);
    TSR_FIELD(tileAbilityIconWhite).Key("TileAbilityWhiteIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIconRed).Key("TileAbilityRedIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIconBlue).Key("TileAbilityBlueIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIconGreen).Key("TileAbilityGreenIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIconPurple).Key("TileAbilityPurpleIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIconBlack).Key("TileAbilityBlackIconFilePath").With(picture);
    TSR_FIELD(tileAbilityIcon).Key("TileAbilityIconFilePath").With(picture);
    TSR_FIELD(supportWidgetPortraitFilePath).Key("SupportWidgetPortraitFilePath").With(picture);
    // Takes no picture converter: the values are whole CostumeData objects, read by the
    // description above.
    TSR_FIELD(costumeData).Key("CostumeData");
    TSR_FIELD(defaultCostumeComicCoverWidget).Key("DefaultCostumeComicCoverWidget").With(picture);
    TSR_FIELD(shardIcon).Key("ShardIcon").With(picture);
}

// The caller has to give a label, as a costume does not know its own id. fxOverrides is left out
// because it holds plain strings and not file paths.
void CostumeData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    const HString label = Deref(overrideLabel);
    for (const WeightedFullBodyPortraitPair& pair : weightedFullBodyPortraitFilePaths) {
        AddPicture(outList, label, pair.sprite);
    }
    AddPictures(outList, label,
                std::array{gameBoardPortrait, gameBoardPortraitFlipped, fullBodyPortrait, fullBodyPortraitFlipped,
                           gameBoardAttackPose, gameBoardAttackPoseFlipped, missionInfoPortrait, icon,
                           characterSelectPortrait, infoPanelPortraitOverride});
    AddPictures(outList, label, effectSetChoiceBackgroundOverride.Values());
    // Each ability has a list of icons, one for each choice, so this takes a second level of
    // looping where the backgrounds need none.
    for (const std::vector<FilePath>& icons : effectSetChoiceOverrides.Values()) {
        AddPictures(outList, label, icons);
    }
}

void CharacterArt::CopyFrom(const CharacterArt& other) {
    // Without this check the move below would empty the costumes of the very object that is being
    // copied from.
    if (this == &other) {
        return;
    }
    // Set aside first, because the plain assignment would overwrite the dictionary and the
    // costumes that others may point to.
    auto ownCostumes = std::move(costumeData);
    *this = other;
    costumeData = std::move(ownCostumes);
    // With own costumes A and B and B and C in the other, B stays the same object and takes the
    // new values.
    ICopyableExtensions::CopyFrom(costumeData, other.costumeData);
}

void CharacterArt::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    const HString label = Deref(overrideLabel);
    AddPictures(outList, label,
                std::array{gameBoardPortrait, gameBoardPortraitFlipped, fullBodyPortrait, fullBodyPortraitFlipped,
                           gameBoardAttackPose, gameBoardAttackPoseFlipped, missionInfoPortrait, icon});
    AddPictures(outList, label,
                std::array{tileAbilityIconWhite, tileAbilityIconRed, tileAbilityIconBlue, tileAbilityIconGreen,
                           tileAbilityIconPurple, tileAbilityIconBlack, tileAbilityIcon});
    AddPictures(outList, label,
                std::array{characterSelectPortrait, infoPanelPortraitOverride, supportWidgetPortraitFilePath,
                           defaultCostumeComicCoverWidget, shardIcon});
    for (const WeightedFullBodyPortraitPair& pair : weightedFullBodyPortraitFilePaths) {
        AddPicture(outList, label, pair.sprite);
    }
    for (const auto& [id, costume] : costumeData) {
        // Label "hero" and costume "red" give "hero_red", so a costume's pictures are listed apart
        // from the character's own.
        costume.GetContent(outList, HString::Create(fmt::format("{}_{}", label, id)));
    }
}

}  // namespace tsr
