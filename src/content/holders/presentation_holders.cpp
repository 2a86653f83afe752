/*
 * Describes the board, message, event icon and credits data for reading, and gathers the pictures
 * they need. Picture paths are read through a converter that is told the kind of texture, and
 * GetContent later adds those paths to outList under a label. Where that label comes from differs:
 * GameBoardData hands one down to its textures, a message picture uses its own key, and event
 * icons have a fixed one.
 */
#include "content/holders/presentation_holders.h"

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GameBoardTextures) {
    // Dict takes a converter for the keys, here an enum, and one for the values, here picture
    // paths.
    TSR_FIELD(playerTileSubTypeTextures).With(Dict(EnumConverter(), AssetLocatorConverter(TextureType::GameBoard)));
    TSR_FIELD(enemyTileSubTypeTextures).With(Dict(EnumConverter(), AssetLocatorConverter(TextureType::GameBoard)));
    TSR_FIELD(nonTeamTileSubTypeTextures).With(Dict(EnumConverter(), AssetLocatorConverter(TextureType::GameBoard)));
    TSR_FIELD(customTileSubTypeTextures).With(AssetLocatorConverter(TextureType::GameBoard));
    TSR_FIELD(teamUpAbilityWidgetTexturePath).With(AssetLocatorConverter(TextureType::GameBoard));
}

TSR_TYPE(GameBoardData) {
    TSR_FIELD(tileDropFactors).Key("TileDropFactors").With(Dict(EnumConverter()));
    TSR_FIELD(textures).Key("Textures");
}

TSR_TYPE(MOTDImageInfo) {
    TSR_FIELD(key).Key("ImageKey");
    TSR_FIELD(filePath).Key("ImageFilePath").With(AssetLocatorConverter(TextureType::MOTD));
}

TSR_TYPE(MOTDSettingsData) {
    TSR_FIELD(hideMOTDsIfLanguageNotEnglish).Key("HideMOTDsIfLanguageNotEnglish");
    TSR_FIELD(images).Key("Images");
}

TSR_TYPE(EventIconsData) {
    TSR_FIELD(eventIconLookup).Key("EventIconLookup").With(AssetLocatorConverter(TextureType::EventIcon));
    TSR_FIELD(eventIconLookupNames);
}

TSR_TYPE(CreditsData) {
    TSR_FIELD(LocKeys);
}

void GameBoardTextures::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // The label is required here; there is no fallback to this class's own group id.
    const HString label = Deref(overrideLabel);
    // Pointers, because a braced list of the dictionaries themselves would copy all three.
    for (const auto* symbols : {&playerTileSubTypeTextures, &enemyTileSubTypeTextures, &nonTeamTileSubTypeTextures}) {
        AddPictures(outList, label, symbols->Values());
    }
    AddPictures(outList, label, customTileSubTypeTextures);
    AddPicture(outList, label, teamUpAbilityWidgetTexturePath);
}

void GameBoardData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // The incoming label is ignored, and the textures are listed under GameSettings, not under
    // their own id, GameBoard.
    textures.GetContent(outList, HString::Create(addressableGroupId()));
}

void MOTDImageInfo::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // The picture's own key is the label, so the one passed on by MOTDSettingsData has no effect.
    AddPicture(outList, key, filePath);
}

void MOTDSettingsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const MOTDImageInfo& image : images) {
        image.GetContent(outList, overrideLabel);
    }
}

void EventIconsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // The label is EventIcon, while the group id is EventIcons; keep the two apart when changing
    // either.
    AddPictures(outList, HString::Create("EventIcon"), eventIconLookup.Values());
}

}  // namespace tsr
