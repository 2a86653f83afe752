/*
 * Splits the support unlock window into two layers that share one object. `UISupportUnlock` holds
 * the flow and the tally of awarded currencies, while `SupportUnlock` derives from it and adds the
 * animators, labels, buttons and flags of the presentation. `GenericWindow` takes both types as
 * arguments, so each has to be named before either is defined. Both layers override `OnLoad`, and
 * an object of the view type runs the view's version.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/ui/generic_window.h"
#include "comics/comic_progress_data.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"
#include "heroes/catalogue/character_manager_data.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class Comic;
class SimpleAnimator;
class SupportCoverWidgetParent;
class SupportProgressData;
class SupportUnlock;
class TSRButton;
// Naming the enum is enough for the parameters and the dictionary type below. With no underlying
// type given it is `int`, and the definition has to agree with that.
enum class CurrencyType;

// The logic of the support unlock window: the claimed support comics one after another on a large card, new to the
// roster, broken down into points and shards, or ranking an owned support up; then the currency popup or the pack's
// bonus shards. Its view, `SupportUnlock`, derives from it.
class UISupportUnlock : public GenericWindow<SupportUnlock, UISupportUnlock> {
public:
    static constexpr char ksSupportUnlock_Close[] = "UISupportUnlock_Close";
    static constexpr int kuActionscriptMaxPerkUnlocks = 4;

    void OnLoad() override;
    void OnReleasedToPool() override;

    void ShowNextSupport(const Comic& comic);
    void TryShowNextSupport();
    // Five `bool` arguments stand in a row, so swapping two of them still compiles. Check their
    // order at every call.
    void UpdateSupportWidget(std::string_view sSupportId, const SupportProgressData* pSupportProgressData,
                             int64_t uCharacterComicIdToEquipTo, bool bMySupport, bool bDuplicate, bool bUnowned,
                             bool bShowAtMaxRank, bool bShowAtMaxLevelForRank, std::string_view sLifecycle);
    void SelectedFastForward();

    bool IsPlayerAllianceAdminOfRemotePlayer() const;
    bool CanKickOrPromoteCurrentlyViewedPlayer() const;
    void ShowAllianceViewFromRemotePlayerData();

    // Hands out the window's own dictionary, not a copy: the reference follows later changes and
    // ends with the window.
    const SerializableDictionary<CurrencyType, int64_t>& AwardedCurrencies() const { return awardedCurrencies; }

private:
    TSR_REFLECTED(UISupportUnlock);

    SerializableDictionary<CurrencyType, int64_t> awardedCurrencies;
};

// The view of the support unlock window.
class SupportUnlock : public UISupportUnlock {
public:
    static constexpr int kuMaxPerkUnlocks = 4;
    static constexpr char ksSupportRankUpVfx[] = "SupportRankUpVfx";

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void PlayUnlockAnimation(SupportClaimType sClaimType, SupportFoilArtType sFoilType);
    void StartPerkUnlockVfx();
    void AnimInBegin();
    void AnimInComplete();
    void OnContinueClicked();
    void OnFastForwardClicked();
    void SetShowFastForwardButton(bool bShowFastForwardButton);
    // Sets the flag and nothing else, so no animation or button changes through this call alone.
    void SetFastForwarding(bool bFastForwarding) { fastForwarding = bFastForwarding; }
    void SetPerkIcon(int uCurrentIconIndex, std::string_view sIconTextureSymbol);
    void SetPerkInfoFrame(int uFrameIndex);
    void AddCurrencyAwardInfo(CurrencyType sCurrencyType, std::string_view sCurrencyAmount);
    void AddShardAwardInfo(bool isWildcard, int shardAmount);
    void ToggleCurrencyAwardBanner(bool bShowAwardedCurrency);
    SupportCoverWidgetParent& Card() const;

    bool showFastForwardButton = false;
    bool fastForwarding = false;
    bool animatingIn = false;
    // The default names an enumerator, so the full definition of `SupportClaimType` has to arrive
    // through an include. A forward declaration like that of `CurrencyType` would not do.
    SupportClaimType claimType = SupportClaimType::NewSupportSentToRoster;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(SupportUnlock);

    Ref<SupportCoverWidgetParent> supportCoverWidgetLG;
    Ref<TSRButton> btnContinue;
    Ref<engine::Label> btnContinueLabel;
    Ref<TSRButton> btnFastForward;
    Ref<SimpleAnimator> supportUnlock;
    Ref<SimpleAnimator> supportUnlockWidgetParent;
    Ref<SimpleAnimator> foil;
    // Four slots, indexes 0 to 3. The size is a literal of its own, so a change to
    // `kuMaxPerkUnlocks` does not resize the array.
    std::array<Ref<engine::Image>, 4> perkIconPlaceholders;
    Ref<SimpleAnimator> rankUpPerk;
    Ref<engine::Label> rankUpPerkLabel;
    Ref<SceneObject> vfxAnchor;
};

}  // namespace tsr
