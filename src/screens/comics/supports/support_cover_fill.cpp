// Filling a support card from the player's own supports or another player's, its picture, life-cycle banner, shards,
// effects and touches.

#include <string>

#include "app/ui/window.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/base/log.h"
#include "engine/scene/messages.h"
#include "engine/ui/graphics/image.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/remote_player_views.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/shard_widget.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_perk_info.h"
#include "screens/comics/supports/support_view_helpers.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

namespace {

// True when the flow's hero is set and this support may not go to that hero.
bool CategoryLockedForFlowHero(const SupportProgressDataView& view) {
    // An empty optional and an id of 0 both mean that no hero is chosen, so the support is then
    // not locked.
    const std::optional<int64_t>& hero = GameStateData::GetInstance()->supportEquipFlowCharacterComicInstanceId;
    if (!hero || *hero == 0) {
        return false;
    }
    const std::optional<CharacterProgressDataView> character = PlayerData::GetCharacterProgressDataView(*hero);
    // A hero id with no progress view still goes to the check, with an empty identifier, instead
    // of dereferencing an empty optional.
    const std::string characterId = character ? character->GetIdentifier() : std::string();
    return !CharacterManager::CanEquipSupportToCharacter(HString(view.GetIdentifier()), HString(characterId));
}

// The portrait, not flipped and opaque, on the background of the support's kind.
void ShowLook(SupportCoverWidgetParent& card, const CharacterBaseDataView& baseData) {
    // SetSupportImage uses only the sprite, the flip and the alpha of 1; it ignores sizes,
    // offsets, rotation and blend mode, so the zeros here do not shrink the picture.
    card.SetSupportImage(baseData.GetSupportWidgetPortraitFilePath(), 0, 0, 0, 0, false, 0, 1, "");
    card.SetSuppportTypeBackground(baseData.GetSupportType());
}

// The name in capitals, the subtitle, and the category of heroes that it goes to.
void ShowTexts(SupportCoverWidgetParent& card, const CharacterBaseDataView& baseData) {
    card.SetSupportName(LocalizationManager::Localize(baseData.GetNameLocToken(true)));
    card.SetSupportSubTitle(LocalizationManager::Localize(baseData.GetSubtitleLocToken(false)));
    card.SetSupportEquipToCategory(
        CharacterManager::GetHumanReadableCategoryName(baseData.GetRequiredSupportedCharacterCategory()));
}

}  // namespace

// Level and rank come from one of three sources, tried in this order: another player's support
// that GameStateData holds, the maximum for a preview or an unowned support, and the player's own
// progress. The look and texts come from the base data in all three. The id is stored first, so a
// support without base data still changes GetSupportId while the card keeps what it showed before.
void SupportCoverWidgetParent::InitializeFromSupportId(std::string_view supportId, bool bEnableButton, bool bPreview) {
    sSupportId = supportId;
    const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(supportId);
    const std::optional<CharacterBaseDataView> baseData = view.GetBaseDataView();
    if (!baseData) {
        return;
    }
    ShowLook(*this, *baseData);

    const GameStateData& state = *GameStateData::GetInstance();
    bool preview = bPreview;
    // This test comes before ownership and bPreview, so a remote support wins even when the player
    // owns the same one. Setting preview then marks the card not earned and keeps the player's own
    // hero off the banner.
    if (state.supportInfoRemoteSupport) {
        SetSupportLevel(state.supportInfoRemoteSupportLevel);
        SetSupportRank(state.supportInfoRemoteSupportRank);
        iSupportMaxLevel = view.GetMaxLevelAtMaxRank();
        preview = true;
    } else if (!view.IsOwned() || bPreview) {
        // A support that the player lacks is shown as if fully raised: with a top level of 60, the
        // card reads 60 of 60.
        SetSupportLevel(view.GetMaxLevelAtMaxRank());
        iSupportMaxLevel = view.GetMaxLevelAtMaxRank();
        SetSupportRank(view.GetMaxRank());
    } else {
        SetSupportLevel(view.GetLevel());
        SetSupportRank(view.GetRank());
        iSupportMaxLevel = view.GetMaxLevel();
        preview = false;
    }
    // SetSupportLevel already drew the text, but with the maximum of the card's former support;
    // iSupportMaxLevel was written past its setter, so the text has to be drawn again.
    RefreshSupportLevelText();
    SetSupportMaxRank(view.GetMaxRank());

    ShowTexts(*this, *baseData);

    const bool unowned = preview || !view.IsOwned();
    Show(notEarned, unowned);
    if (equipWidget) {
        // In preview the hero id is 0, which SupportEquippedWidget counts as not equipped.
        equipWidget->SetSupportEquippableState(
            unowned, CategoryLockedForFlowHero(view), view.IsOnCooldown(), false, view.GetIdentifier(),
            preview ? 0 : view.GetSupportedCharacterInstanceID(), false, true, bEnableButton);
    }
    // This has to be set before InitShards, which draws the shard icon and picks the button's
    // sound from it.
    isFavoriteShard = view.IsFavorite();
    // Shards show only while an owned support can still rise in rank; the test asks the player's
    // own progress and not the preview flag.
    InitShards(view.IsOwned() && !view.IsAtMaxRank(), baseData->GetShardConfig(ksShardCoverSymbol));
    SetLifecycleBanner(baseData->GetLifecycleBanner());
}

// Level, rank and hero come from the other player's roster. When that roster lacks the support,
// the card shows it at its maximum and marks it not earned, whether or not the player owns it.
void SupportCoverWidgetParent::InitializeFromRemoteSupportId(std::string_view supportId) {
    sSupportId = supportId;
    const std::optional<RemoteSupportRosterDataView> remote =
        RemotePlayerDataGameStateDataView::GetSupportViewFromSupportId(supportId);
    const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(supportId);
    const std::optional<CharacterBaseDataView> baseData = view.GetBaseDataView();
    if (!baseData) {
        return;
    }
    ShowLook(*this, *baseData);
    if (remote) {
        SetSupportLevel(remote->GetLevel());
        SetSupportRank(remote->GetRank());
        iSupportMaxLevel = remote->GetMaxLevel();
        RefreshSupportLevelText();
        SetSupportMaxRank(remote->GetMaxRank());
    } else {
        SetSupportLevel(view.GetMaxLevelAtMaxRank());
        iSupportMaxLevel = view.GetMaxLevelAtMaxRank();
        RefreshSupportLevelText();
        SetSupportRank(view.GetMaxRank());
        SetSupportMaxRank(view.GetMaxRank());
    }
    ShowTexts(*this, *baseData);
    Show(notEarned, !remote);
    if (equipWidget) {
        equipWidget->SetSupportEquippableState(
            !remote, CategoryLockedForFlowHero(view), false, false, view.GetIdentifier(),
            remote ? remote->GetSupportedCharacterInstanceID() : 0, true, true, true);
    }
    isFavoriteShard = view.IsFavorite();
    // Passing false keeps the shard widget and its button hidden, and makes UpdateShardFavorite
    // return early on this card.
    InitShards(false, baseData->GetShardConfig(ksShardCoverSymbol));
}

// When both are used, call this after SetSupportCoverInfo: that one runs ResetData, which hides
// the duplicate marker set here. The picture and the life-cycle banner survive a reset.
void SupportCoverWidgetParent::SetSupportCoverInfo2(bool bDuplicate, const SpriteReference& sImageSymbol,
                                                    int nImageWidth, int nImageHeight, int nImageOffsetX,
                                                    int nImageOffsetY, bool bFlippedX, float fRotation, float fAlpha,
                                                    std::string_view sLifecycle) {
    SetSupportDuplicate(bDuplicate);
    SetSupportImage(sImageSymbol, nImageWidth, nImageHeight, nImageOffsetX, nImageOffsetY, bFlippedX, fRotation, fAlpha,
                    "");
    SetLifecycleBanner(sLifecycle);
}

void SupportCoverWidgetParent::SetSupportImage(const SpriteReference& sImageSymbol, int /*nImageWidth*/,
                                               int /*nImageHeight*/, int /*nImageOffsetX*/, int /*nImageOffsetY*/,
                                               bool bFlippedX, float /*fRotation*/, float fAlpha,
                                               std::string_view /*sBlendMode*/) {
    if (!bmpCoverImage) {
        return;
    }
    SpriteReferences::Show(*bmpCoverImage, sImageSymbol);
    // A scale of -1 on x mirrors the picture. The scale is written each time, so a reused card
    // loses an earlier flip.
    bmpCoverImage->GetTransform().SetLocalScale(bFlippedX ? Vec3(-1, 1, 1) : Vec3(1, 1, 1));
    Color color = bmpCoverImage->GetColor();
    color.a = fAlpha;
    bmpCoverImage->SetColor(color);
}

void SupportCoverWidgetParent::SetLifecycleBanner(std::string_view sDetailFrame) {
    if (!coverDetail) {
        return;
    }
    // An empty label skips the jump and hides the banner below, so a reused card does not keep the
    // former support's banner.
    if (!sDetailFrame.empty()) {
        coverDetail->GotoAndStopByLabel(sDetailFrame);
    }
    SceneObjects::Show(&coverDetail->Object(), !sDetailFrame.empty());
}

// --- Shards ---

void SupportCoverWidgetParent::InitShards(bool bEligibleForShards, const ShardWidgetConfig& config) {
    if (!shardWidget) {
        return;
    }
    // Flag and config are kept so that UpdateShardFavorite can redraw later without being given
    // them again.
    shouldShowShards = bEligibleForShards;
    shardWidgetConfig = config;
    UpdateShardWidgetDisplay(shardWidget.Get(), ShardWidget::WIDGET_FRAME_Small);
    // UpdateShardWidgetDisplay ends by showing the widget, so the visibility by eligibility has to
    // be set after it; the other way round, an ineligible support would show shards.
    SceneObjects::Show(&shardWidget->Object(), bEligibleForShards);
    if (btnShardWidget) {
        SceneObjects::Show(&btnShardWidget->Object(), bEligibleForShards);
    }
}

void SupportCoverWidgetParent::UpdateShardWidgetDisplay(ShardWidget* widget, std::string_view sWidgetFrame) {
    if (!widget) {
        return;
    }
    widget->Init({.nativeConfig = shardWidgetConfig, .frame = std::string(sWidgetFrame)});
    if (SimpleAnimator* icon = widget->GenericIcon()) {
        // The comparison turns true once the count reaches the need: 40 of 40 gives true, 39 of 40
        // false.
        ShardWidget::UpdateFavoriteHeroShardMC(*icon, !isFavoriteShard, isFavoriteShard, shardWidgetConfig.rarity,
                                               shardWidgetConfig.shardProgressCount >= shardWidgetConfig.shardsNeeded,
                                               shardWidgetConfig.hasAcknowledgedCount, ShardType::Support);
    }
    if (btnShardWidget) {
        btnShardWidget->SetAudioType(
            isFavoriteShard ? UIAudioData::ButtonType::FavouriteFalse : UIAudioData::ButtonType::FavouriteTrue,
            UIAudioData::ResourceType::None, TileType::None);
    }
    SceneObjects::Show(&widget->Object(), true);
}

void SupportCoverWidgetParent::UpdateShardFavorite() {
    // Without this test, a redraw would bring back a widget that InitShards had hidden.
    if (!shouldShowShards) {
        return;
    }
    isFavoriteShard = PlayerData::GetSupportProgressDataView(sSupportId).IsFavorite();
    UpdateShardWidgetDisplay(shardWidget.Get(), ShardWidget::WIDGET_FRAME_Small);
}

// This does not store supportId in the card, yet OnShardClicked and UpdateShardFavorite go by the
// stored one, so the caller has to set the same id with SetSupportId.
void SupportCoverWidgetParent::InitShardsWithIdentifier(std::string_view supportId, bool isRemotePlayer) {
    const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(supportId);
    isFavoriteShard = view.IsFavorite();
    const std::optional<CharacterBaseDataView> baseData = view.GetBaseDataView();
    if (!baseData) {
        return;
    }
    InitShards(!isRemotePlayer && !view.IsAtMaxRank() && view.IsOwned(), baseData->GetShardConfig(ksShardCoverSymbol));
}

// --- Effects and touches ---

void SupportCoverWidgetParent::PlayEquipFX() {
    if (!supportEquipFXAnchor) {
        return;
    }
    PlayFXAtAnchor(ksEquipFxId, ksEquipFxName, supportEquipFXAnchor.Get());
    if (Window* window = GetComponentInParent<Window>(engine::Inactive::Include)) {
        window->StartSoundEvent("OnSupportEquipped");
    }
}

void SupportCoverWidgetParent::PlayLevelButtonRelease() {
    if (supportLevelGO) {
        supportLevelGO->GotoAndPlayByLabel("ButtonReleaseAnim");
    }
}

void SupportCoverWidgetParent::PlayFXAtAnchor(std::string_view sFxID, std::string_view sFxName,
                                              const SceneObject* mcAnchor) {
    Window* window = GetComponentInParent<Window>(engine::Inactive::Include);
    if (!window) {
        engine::Log::Error("Parent window not found");
        return;
    }
    // Without an anchor the effect starts at the origin. Only x and y are passed on, so the
    // anchor's depth has no influence.
    const Vec3 position = mcAnchor ? mcAnchor->GetTransform().Position() : Vec3(0, 0, 0);
    window->StartNamedFx(sFxID, sFxName, position.x, position.y);
}

void SupportCoverWidgetParent::OnClicked() {
    engine::SendMessageUpward(Object(), kSupportSelectedMessage, {Arg(this)});
}

void SupportCoverWidgetParent::OnShardClicked() {
    const SupportProgressDataView view = PlayerData::GetSupportProgressDataView(sSupportId);
    if (!view.IsOwned()) {
        return;
    }
    // The toggle has to come first: UpdateShardFavorite reads the flag back from progress and
    // redraws the icon and sound from it.
    view.ToggleFavorite();
    UpdateShardFavorite();
    SupportPerkInfo::StaticRefresh();
}

}  // namespace tsr
