/*
 * Holds picture paths and display settings for the board, the messages of the day, the event icons
 * and the credits. The classes with pictures implement IDynamicContent, through which a caller
 * gets a group id and a list of assets; a holder that contains other holders calls their
 * GetContent in turn. A group id and the label given to a picture are separate and can differ. The
 * credits hold only text, so they are a plain struct.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/tile_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/values/tile_type.h"

namespace tsr {

// Declared without its values, an enum class has int as its underlying type, and the full
// definition must agree with that.
enum class TileSubTypeDisplay;

// The symbols on special tiles.
class GameBoardTextures : public IDynamicContent {
public:
    // The view refers to a string literal, which lives for the whole run; a view of a temporary
    // string would dangle.
    std::string_view addressableGroupId() const override { return "GameBoard"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<TileSubTypeDisplay, FilePath> playerTileSubTypeTextures, enemyTileSubTypeTextures;
    SerializableDictionary<TileSubTypeDisplay, FilePath> nonTeamTileSubTypeTextures;
    std::vector<FilePath> customTileSubTypeTextures;
    FilePath teamUpAbilityWidgetTexturePath;
};

// How often each kind of tile drops, and the board's symbols.
class GameBoardData : public IDynamicContent {
public:
    void CopyFrom(const GameBoardData& other) { *this = other; }
    std::string_view addressableGroupId() const override { return "GameSettings"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<TileType, int> tileDropFactors;
    // Its pictures are gathered through the GetContent of GameBoardData, which supplies the label
    // the textures need.
    GameBoardTextures textures;
};

// A picture that a message of the day can name.
class MOTDImageInfo : public IDynamicContent {
public:
    void CopyFrom(const MOTDImageInfo& other) { *this = other; }
    std::string_view addressableGroupId() const override { return "MOTD"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Also the label under which GetContent lists the picture.
    HString key;
    FilePath filePath;
};

// The settings of the message of the day.
class MOTDSettingsData : public IDynamicContent {
public:
    void CopyFrom(const MOTDSettingsData& other) { *this = other; }
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    bool hideMOTDsIfLanguageNotEnglish = false;
    std::vector<MOTDImageInfo> images;
};

// The icon of each kind of event.
class EventIconsData : public IDynamicContent {
public:
    void CopyFrom(const EventIconsData& other) { *this = other; }
    std::string_view addressableGroupId() const override { return "EventIcons"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, FilePath> eventIconLookup;
    // Takes no part in GetContent, which lists only the paths in eventIconLookup.
    SerializableDictionary<HString, HString> eventIconLookupNames;
};

// The text tokens of the credits.
struct CreditsData {
    std::vector<std::string> LocKeys;
};

}  // namespace tsr
