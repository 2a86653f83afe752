#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "comics/widget_configs.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ShardWidget;
class SimpleAnimator;
class TSRButton;
class SupportEquippedWidget;

// The card of one support: portrait, name and subtitle, rank stars, level, type background, the hero category it may
// go to, the not-earned, duplicate and synergy markers, the life-cycle banner, what a claim awarded, the favourite
// shard widget and, as a child, the equip banner. It is filled from the player's data, from another player's, or
// value by value by a screen.
class SupportCoverWidgetParent : public OssaBehaviour {
public:
    static constexpr char ksStarOn[] = "On";
    static constexpr char ksStarOff[] = "Off";
    static constexpr char ksEquipFxId[] = "onSupportEquip";
    static constexpr char ksEquipFxName[] = "support_equip_01";
    static constexpr char ksDefaultTypeBackground[] = "Environment";
    static constexpr char ksTypeCharacter[] = "Character";
    static constexpr char ksTypeObject[] = "Object";
    static constexpr char ksTypeEnvironment[] = "Environment";
    static constexpr char ksTypeVehicle[] = "Vehicle";
    // Sent to the card's object and its ancestors when the card is touched, with the card.
    static constexpr char kSupportSelectedMessage[] = "SupportSelected";
    static constexpr char ksShardCoverSymbol[] = "SupportPerkInfo_ShardContentIcon";

    // Each setter stores the value and redraws what shows it.
    void SetSupportName(std::string_view value);
    void SetSupportSubTitle(std::string_view value);
    void SetSupportRank(int value);
    void SetSupportMaxRank(int value);
    void SetSupportLevel(int value);
    void SetSupportMaxLevel(int value);
    void SetSuppportTypeBackground(std::string_view value);
    void SetSupportEquipToCategory(std::string_view value);
    void SetSupportDuplicate(bool value);
    void SetSupportSynergyWithSelectedCharacter(bool value);
    void SetShowAwardedCurrency(bool value);
    void SetSupportPointAwardAmount(std::string_view value);
    void SetSupportShardIsWildcard(bool value);
    void SetSupportShardAwardAmount(int amount);
    const std::string& GetSupportId() const { return sSupportId; }
    void SetSupportId(std::string_view value) { sSupportId = value; }
    int GetSupportRank() const { return iSupportRank; }
    int GetSupportMaxRank() const { return iMaxSupportRank; }
    int GetSupportLevel() const { return iSupportLevel; }
    int GetSupportMaxLevel() const { return iSupportMaxLevel; }

    void RefreshSupportLevelText();
    void ResetData();
    void SetSupportCoverInfo(std::string_view sSupportId, std::string_view sName, std::string_view sSubTitle, int uRank,
                             int uLevel, int uMaxLevel, std::string_view sSupportType, bool bUnowned, int uMaxRank,
                             bool bCategoryLocked, bool bTimerLocked, bool bEquippedToSelectedCharacter,
                             std::string_view sEquipToCategory, bool bSynergyWithSelectedCharacter);
    void SetSupportCoverInfo2(bool bDuplicate, const SpriteReference& sImageSymbol, int nImageWidth, int nImageHeight,
                              int nImageOffsetX, int nImageOffsetY, bool bFlippedX, float fRotation, float fAlpha,
                              std::string_view sLifecycle);
    // Size, offsets, rotation and blend mode are accepted for the templates' sake; the image keeps its own.
    void SetSupportImage(const SpriteReference& sImageSymbol, int nImageWidth, int nImageHeight, int nImageOffsetX,
                         int nImageOffsetY, bool bFlippedX, float fRotation, float fAlpha, std::string_view sBlendMode);
    void SetLifecycleBanner(std::string_view sDetailFrame);
    void SetRemotePlayerDataMode(bool mode) { remotePlayerDataMode = mode; }
    void SetSupportEquippableState(bool bCategoryLocked, bool bTimerLocked, bool bEquippedToSelectedCharacter,
                                   bool bEquipWidgetEnabled);

    void InitShards(bool bEligibleForShards, const ShardWidgetConfig& config);
    void UpdateShardWidgetDisplay(ShardWidget* widget, std::string_view sWidgetFrame);
    void UpdateShardFavorite();
    void InitShardsWithIdentifier(std::string_view supportId, bool isRemotePlayer);

    void InitializeFromSupportId(std::string_view supportId, bool bEnableButton, bool bPreview);
    void InitializeFromRemoteSupportId(std::string_view supportId);

    void PlayEquipFX();
    // The level plate's answer when a held level-up button is let go.
    void PlayLevelButtonRelease();
    void PlayFXAtAnchor(std::string_view sFxID, std::string_view sFxName, const SceneObject* mcAnchor);

    void OnClicked();
    void OnShardClicked();

    SupportEquippedWidget* EquipWidget() const;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SupportCoverWidgetParent);

    std::string sSupportId;
    bool remotePlayerDataMode = false;
    std::string sName, subTitle;
    int iSupportRank = 0, iMaxSupportRank = 0;
    int iSupportLevel = 0, iSupportMaxLevel = 0;
    std::string supportTypeBackground;
    std::string equipToCategory;
    ShardWidgetConfig shardWidgetConfig;
    bool isFavoriteShard = false;
    bool shouldShowShards = false;
    int supportShardAwardAmount = 0;

    Ref<SceneObject> top;
    Ref<SceneObject> notEarned;
    Ref<SupportEquippedWidget> equipWidget;
    Ref<engine::Label> txtEquipTo, txtName, txtSubTitle, txtCharacterLevel;
    Ref<SimpleAnimator> supportRankStars;
    std::vector<Ref<SimpleAnimator>> supportRankStarsList;
    Ref<SimpleAnimator> supportTypeBackgroundGO;
    Ref<engine::Image> bmpCoverImage;
    Ref<SceneObject> coverImageParent;
    Ref<SimpleAnimator> supportLevelGO;
    Ref<SceneObject> duplicateSupport;
    Ref<TSRButton> btn;
    Ref<SimpleAnimator> redOrixEarned;
    Ref<engine::Label> txtRedOrixEarned;
    Ref<SceneObject> synergy;
    Ref<SceneObject> supportEquipFXAnchor;
    Ref<engine::Label> txtShardsEarned;
    Ref<ShardWidget> shardWidget;
    Ref<TSRButton> btnShardWidget;
    Ref<SimpleAnimator> coverDetail;
    Ref<SimpleAnimator> awardShardIcon;
};

// The equip banner of a support card: the hero the support is on, or why it can't be equipped. A touch starts the
// equip flow from the support.
class SupportEquippedWidget : public OssaBehaviour {
public:
    static constexpr char ksEquippedToThisCharacter[] = "EquippedToThisCharacter";
    static constexpr char ksEquippedToAnyCharacter[] = "EquippedToAnyCharacter";
    static constexpr char ksTimerLocked[] = "TimerLocked";
    static constexpr char ksCategoryLocked[] = "CategoryLocked";
    static constexpr char ksNotEquipped[] = "NotEquipped";
    static constexpr char ksCategoryLockedNotEarned[] = "CategoryLockedNotEarned";
    static constexpr char ksNotEarned[] = "NotEarned";

    void SetSupportEquippableState(bool bUnowned, bool bCategoryLocked, bool bTimerLocked,
                                   bool bEquippedToSelectedCharacter, std::string_view sSupportId,
                                   int64_t sEquippedCharacterComicInstanceId, bool bRemotePlayerDataMode,
                                   bool bShowButton, bool bEnableButton);
    void UpdateCharacterData();
    void RefreshEquipBannerState();
    bool IsEquippedToCharacter() const { return equippedCharacterComicInstanceId != 0; }
    void OnClicked();
    // Kept for the templates that call them; they change nothing.
    void CheckAndWarnForSupportEquipFlow() {}
    void SetHitTestChildren(bool /*value*/) {}

    const std::string& EquipBannerLabel() const { return equipBannerLabel; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SupportEquippedWidget);

    bool unowned = false;
    bool categoryLocked = false;
    bool timerLocked = false;
    bool equippedToSelectedCharacter = false;
    std::string supportId;
    int64_t equippedCharacterComicInstanceId = 0;
    bool remotePlayerDataMode = false;
    bool showButton = false;
    bool enableButton = false;
    std::string equipBannerLabel;

    Ref<SimpleAnimator> rarityStars;
    Ref<SceneObject> levelTag;
    Ref<SceneObject> characterPortraitTextureParent;
    Ref<engine::Image> bmpRosterPortrait;
    Ref<TSRButton> btnRosterPortrait;
    Ref<SimpleAnimator> thisAnimator;
};

}  // namespace tsr
