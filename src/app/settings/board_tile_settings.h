/*
 * Declares two groups of settings for the game board's tiles: a plain struct of animation timings
 * and scales, and a class of textures, colours, sheet layouts and countdown offsets. The class is
 * also dynamic content that belongs to the group "GameBoard". The numbers start at zero, the flags
 * at false and the lists empty, except for the glyph offsets, so real values have to be filled in
 * before use.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"
#include "engine/scene/curve.h"

namespace tsr {

// An enum class declared without a base has int as its underlying type, so its size is known here
// and vectors of it compile without the enumerators. The full definitions must keep int.
enum class TileSubType;
enum class TileSubTypeDisplay;

// The timing of the tiles' animations.
struct UIGameBoardTilesBehaviorSettings {
    // Assigns the whole struct, so a field added below is copied with no change here.
    void CopyFrom(const UIGameBoardTilesBehaviorSettings& other) { *this = other; }

    // Zero is also what an unfilled timing reads as, so it can't be told apart from a deliberate
    // 0.
    float tileDropLocksLockTimeSeconds = 0;
    float tileDropBaseTimeSeconds = 0;
    float tileDropAdditionalTimePerRowSeconds = 0;
    float tileSettleTimePerRowSeconds = 0;
    float tileEnemySwapTimeSeconds = 0;
    float tilePlayerSwapTimeSeconds = 0;
    float tileClearAnimationTimeSeconds = 0;
    float tileClearTimeSeconds = 0;
    float moveHintDelaySeconds = 0;
    float moveHintDurationSeconds = 0;
    float moveHintForcedDelaySeconds = 0;
    float highlightTileSubtypeEffectScale = 0;
    float highlightTileSubtypeEffectDurationSeconds = 0;
    float horizontalTileInfoPanelHoverDelaySeconds = 0;
    float hintSlideScale = 0;
    Curve hintSlideCurve;
};

// The look of the tiles: their sheets, and the frames, colours and curves of what is drawn over them.
class UIGameBoardTilesSettings : public IDynamicContent {
public:
    void CopyFrom(const UIGameBoardTilesSettings& other);
    std::string_view addressableGroupId() const override { return "GameBoard"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    const std::vector<SpriteReference>& FrozenEffectAssets() const;
    const std::vector<SpriteReference>& TileTextureAssets() const;

    std::string abilityPulse;
    std::string critTile;
    std::vector<FilePath> frozenEffect;
    std::string moveHint;
    std::vector<FilePath> tileTexture;
    std::vector<SpriteReference> countdownTextures;
    Vec2 countdownTimerBaseOffset{};
    Vec2 countdownTimerOffset{};
    // Starts with ten value-initialised entries, so indices 0 to 9 exist before any content is
    // read. A shorter list assigned later takes that guarantee away.
    std::vector<Vec2> countdownTimerGlyphOffsets = std::vector<Vec2>(10);
    std::vector<TileSubType> countdownTimerOffsetExceptions_SubType;
    std::vector<TileSubTypeDisplay> countdownTimerOffsetExceptions_SubTypeDisplay;
    Color countdownTimerTextColorFriendly{};
    Color countdownTimerTextColorNeutral{};
    Color countdownTimerTextColorEnemy{};
    std::vector<TileSubType> showCharacterTileIconOverlayForTileSubTypes;
    std::vector<TileSubTypeDisplay> showCharacterTileIconOverlayForTileSubTypeDisplays;
    Color abilityPulseColor{};
    Vec2 critTileScale{};
    Color critTileColor{};
    float countdownFontWidthProportionOfTileHeight = 0;
    // The sheet layouts are counts per row and per column. They start at 0, so code that divides
    // by them needs them filled first.
    int framesPerRowInAbilityPulseTexture = 0;
    int framesPerColumnInAbilityPulseTexture = 0;
    int framesPerRowInCritTileTexture = 0;
    int framesPerColumnInCritTileTexture = 0;
    int framesPerRowInMoveHintTexture = 0;
    int framesPerColumnInMoveHintTexture = 0;
    int glyphsPerRowInFontTexture = 0;
    int glyphsPerColumnInFontTexture = 0;
    Color moveHintColor{};
    Vec2 moveHintScale{};
    Curve tilePromptSelectionScaleCurve;
    Color selectionOverlayColor{};
    int tilesPerRowInTileTexture = 0;
    int tilesPerColumnInTileTexture = 0;
    Color frozenEffectColor{};
    int framesPerRowInFrozenEffectTexture = 0;
    int framesPerColInFrozenEffectTexture = 0;
    // The ten overlay offsets, from web to enigma, pair by name with the ten PerTile flags below;
    // the offsets from frozenWhiteOffset on have no flag.
    int frozenWebOverlayOffset = 0;
    int frozenIceOverlayOffset = 0;
    int frozenForceBubbleOverlayOffset = 0;
    int frozenSpeedOverlayOffset = 0;
    int frozenMagnetOverlayOffset = 0;
    int frozenFortifyOverlayOffset = 0;
    int frozenDupeOverlayOffset = 0;
    int frozenSwarmOverlayOffset = 0;
    int frozenLockedOverlayOffset = 0;
    int frozenEnigmaOverlayOffset = 0;
    int frozenWhiteOffset = 0;
    int frozenRedOffset = 0;
    int frozenBlueOffset = 0;
    int frozenGreenOffset = 0;
    int frozenPurpleOffset = 0;
    int frozenBlackOffset = 0;
    int frozenBlankOffset = 0;
    int frozenAuxiliaryOffset = 0;
    int frozenCritOffset = 0;
    bool frozenWebOverlayPerTile = false;
    bool frozenIceOverlayPerTile = false;
    bool frozenForceBubbleOverlayPerTile = false;
    bool frozenSpeedOverlayPerTile = false;
    bool frozenMagnetOverlayPerTile = false;
    bool frozenFortifyOverlayPerTile = false;
    bool frozenDupeOverlayPerTile = false;
    bool frozenSwarmOverlayPerTile = false;
    bool frozenLockedOverlayPerTile = false;
    bool frozenEnigmaOverlayPerTile = false;
    Curve chargedTileScaleCurve;
    // As factors, 1 would change nothing and the default 0 wipes the value out.
    float deemphasisAlphaMultiplier = 0;
    float deemphasisColorMultiplier = 0;

private:
    // Mutable, so const methods may write them. They hold sprite references, while frozenEffect
    // and tileTexture above hold file paths.
    mutable std::vector<SpriteReference> frozenEffectAssets, tileTextureAssets;
};

}  // namespace tsr
