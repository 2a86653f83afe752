// The support unlock window: the claimed support comics one at a time on a large card, each with its entrance and
// foil, then the currency popup for duplicates, the pack's bonus shards, or nothing.

#include "screens/comics/supports/support_unlock.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/you_got_currency_popup.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "core/collections/lists.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/currency_type_extension.h"
#include "save/game_state_data.h"
#include "screens/comics/supports/support_cover_widget.h"

namespace tsr {

TSR_TYPE(UISupportUnlock, Window) {}

TSR_TYPE(SupportUnlock, UISupportUnlock) {
    TSR_FIELDS(supportCoverWidgetLG, btnContinue, btnContinueLabel, btnFastForward, perkIconPlaceholders, rankUpPerk,
               rankUpPerkLabel, vfxAnchor);
    // These clip names are repeated in SupportUnlock::OnLoad, which hangs events on them, and in
    // PlayUnlockAnimation, which plays them. Rename a clip in all three places.
    TSR_FIELD(supportUnlock).Clips("SupportUnlocked SupportDisenchant SupportRankUp");
    TSR_FIELD(supportUnlockWidgetParent).Clips("AnimInDefault AnimInDisenchant");
    TSR_FIELD(foil);
    TSR_METHOD(OnContinueClicked);
    TSR_METHOD(OnFastForwardClicked);
}

namespace {

// Visibility and interactivity change together, so a hidden button does not stay interactable. An
// unset reference is ignored.
void ShowButton(const Ref<TSRButton>& button, bool show) {
    if (button) {
        SceneObjects::Show(&button->Object(), show);
        button->SetInteractable(show);
    }
}

// Gives null both when there is no manager and when it has no comic for the id, so callers need
// one check.
std::shared_ptr<Comic> FindComic(int64_t instanceId) {
    ComicManager* comics = ComicManager::GetInstance();
    return comics ? comics->GetComic(instanceId) : nullptr;
}

// The returned text is a label on the foil clip. Values not listed fall through to "None".
const char* FoilLabel(SupportFoilArtType foil) {
    switch (foil) {
        case SupportFoilArtType::Beginner: return "Beginner";
        case SupportFoilArtType::Advanced: return "Advanced";
        case SupportFoilArtType::Master: return "Master";
        case SupportFoilArtType::None: break;
    }
    return "None";
}

}  // namespace

// --- Logic ---

void UISupportUnlock::OnLoad() {
    Window::OnLoad();
    // The window is pooled, so totals from an earlier showing have to go before the first claim
    // adds to them.
    awardedCurrencies.Clear();
    GameStateData& state = *GameStateData::GetInstance();
    int64_t first = 0;
    // An empty queue and an id without a comic both end with the window closing again.
    const bool hadId = ListExtension::PopFrontIfSetAndResetIfEmpty(state.supportUnlockSupportIds, first);
    const std::shared_ptr<Comic> comic = hadId ? FindComic(first) : nullptr;
    if (!comic) {
        UIManager::TriggerTransition(ksSupportUnlock_Close);
        return;
    }
    const ComicPackManager* packs = ComicPackManager::GetInstance();
    // Counted after the first id was taken out, so a size above 1 means at least two more are
    // waiting. A queue of three ids brings up the button, while a queue of two does so only if the
    // pack still reports two or more rewards.
    if (state.supportUnlockSupportIds.size() > 1 || (packs && packs->GetSupportRewardCount() >= 2)) {
        View().SetShowFastForwardButton(true);
    }
    // Has to come before ShowNextSupport, because PlayUnlockAnimation reads the flag to decide on
    // the sound.
    View().SetFastForwarding(state.supportUnlockFastForwarding);
    ShowNextSupport(*comic);
}

void UISupportUnlock::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The flag lives in the game state and outlasts this window, so without this the next opening
    // would start out fast-forwarding.
    GameStateData::GetInstance()->supportUnlockFastForwarding = false;
}

void UISupportUnlock::SelectedFastForward() {
    GameStateData::GetInstance()->supportUnlockFastForwarding = true;
}

// Presents one claim: it adds the claim's currencies to the running totals, fills the card and the
// banner, and starts the entrance last. TryShowNextSupport calls it again for the next claim on
// the same card, so whatever differs between claims must be written each time.
void UISupportUnlock::ShowNextSupport(const Comic& comic) {
    // The cast gives null for a comic without progress data as well as for one whose progress is
    // not a support's. Either way there is no claim to show and the window closes.
    const auto* record = dynamic_cast<const ComicProgressDataSupport*>(comic.GetProgressData().get());
    if (!record) {
        UIManager::TriggerTransition(ksSupportUnlock_Close);
        return;
    }
    SupportUnlock& view = View();
    const std::string supportId = comic.GetIdentifier();
    // May be null. The code below allows for that: no ability slots are walked and the foil falls
    // back to Beginner.
    const CharacterBaseData* support = CharacterManager::GetData(supportId);
    bool duplicate = false;
    bool awardBanner = true;
    switch (record->GetClaimType()) {
        case SupportClaimType::NewSupportSentToRoster: awardBanner = false; break;
        case SupportClaimType::DuplicateSupportBrokenDown:
            // The totals grow over all claims of this showing, while the banner shows a claim by
            // itself. Two duplicates worth 200 and 300 support points show 200, then 300, and the
            // popup at the end receives 500.
            CurrencyTypeExtension::Add(awardedCurrencies, record->GetSoldForCurrencies());
            duplicate = true;
            break;
        case SupportClaimType::BetterSupportRankUp: {
            // Counts filled icon places, separately from the slot number. If slots 1 and 4 were
            // unlocked, their icons go to places 0 and 1, without gaps.
            int placed = 0;
            const int slots = support ? support->GetNumAbilitySlots() : 0;
            for (int slot = 0; slot < slots && placed < kuActionscriptMaxPerkUnlocks; ++slot) {
                if (!record->GetUnlockedPerkSlots().Contains(slot)) {
                    continue;
                }
                const AbilityBaseData* ability = support->GetNthAbilitySlotBaseData(slot, 0);
                // A slot without ability data is skipped before placed goes up, so it does not use
                // up an icon place.
                if (!ability) {
                    continue;
                }
                const std::string name = ability->GetPerkIconId() + "_SUPPORT_UNLOCK";
                // Register the texture before calling SetPerkIcon, which looks it up by this name
                // straight away.
                UIManager::UpdateTextureReplacement(
                    name, GameSettingsManager::settings().GetPerkIconPath(ability->GetPerkIconId()));
                view.SetPerkIcon(placed++, name);
            }
            // Passes the number of unlocked slots and not placed, so the text can speak of several
            // perks even where an icon was skipped or did not fit.
            view.SetPerkInfoFrame(static_cast<int>(record->GetUnlockedPerkSlots().Count()));
            CurrencyTypeExtension::Add(awardedCurrencies, record->GetSoldForCurrencies());
            break;
        }
    }
    // No progress record and no character are passed, so the card is drawn from the support's id,
    // with the duplicate mark as the one flag that varies.
    UpdateSupportWidget(supportId, nullptr, 0, false, duplicate, false, false, false, "");
    // The banner tells what this claim brought: nothing is left in it from the claim shown before, and a claim that
    // brought nothing that it can show gets no banner rather than an empty one.
    const int64_t* points = record->GetSoldForCurrencies().Lookup(CurrencyType::SupportPoints);
    // Looks at support points and shards alone, because AddCurrencyAwardInfo drops other
    // currencies. Lookup gives null when the claim brought no points.
    const bool anyAward = (points && *points > 0) || record->GetSoldForShardAmount() > 0;
    view.ToggleCurrencyAwardBanner(awardBanner && anyAward);
    view.AddCurrencyAwardInfo(CurrencyType::SupportPoints, "");
    for (const auto& [currency, amount] : record->GetSoldForCurrencies()) {
        view.AddCurrencyAwardInfo(currency, LocalizationManager::FormatNumber(amount));
    }
    view.AddShardAwardInfo(record->GetSoldForWildcardShards(), record->GetSoldForShardAmount());
    SupportFoilArtType foil = SupportFoilArtType::Beginner;
    if (!support || !CharacterManager::GetSupportFoilArtByRank(support->GetStartingSupportRank(), foil)) {
        // Set again because a failed lookup may already have written to foil.
        foil = SupportFoilArtType::Beginner;
    }
    // Comes last, so the card and banner are complete when the entrance starts.
    view.PlayUnlockAnimation(record->GetClaimType(), foil);
}

// Works through its sources in order: queued ids first, then support comics awarded by the pack,
// and at the end the popup with the collected currencies. Each call shows at most one support, and
// the continue button, the key bindings and fast-forwarding all arrive here.
void UISupportUnlock::TryShowNextSupport() {
    GameStateData& state = *GameStateData::GetInstance();
    int64_t id = 0;
    // Ids that no longer lead to a comic are skipped, and the loop goes on to the next one.
    while (ListExtension::PopFrontIfSetAndResetIfEmpty(state.supportUnlockSupportIds, id)) {
        if (const std::shared_ptr<Comic> comic = FindComic(id)) {
            ShowNextSupport(*comic);
            return;
        }
    }
    ComicPackManager* packs = ComicPackManager::GetInstance();
    std::shared_ptr<Comic> awarded;
    // The pop must succeed and also deliver a comic. Otherwise the code treats the pack as having
    // nothing more to show.
    if (packs && packs->PopAwardedSupportComic(awarded) && awarded) {
        ShowNextSupport(*awarded);
        return;
    }
    // No claim brought currencies, so the popup would be empty. The pack gets a chance to show its
    // bonus shards instead.
    if (awardedCurrencies.Count() == 0) {
        if (packs) {
            packs->TryTransitionToPackBonusShards();
        }
        UIManager::TriggerTransition(ksSupportUnlock_Close);
        return;
    }
    UIYouGotCurrencyPopup::TransitionToDuplicateSupport(awardedCurrencies);
}

// Lets the shared helper work out what the card should say and passes the result on through two
// callbacks. An unknown support id leaves the card as it was.
void UISupportUnlock::UpdateSupportWidget(std::string_view sSupportId, const SupportProgressData* pSupportProgressData,
                                          int64_t uCharacterComicIdToEquipTo, bool bMySupport, bool bDuplicate,
                                          bool bUnowned, bool bShowAtMaxRank, bool bShowAtMaxLevelForRank,
                                          std::string_view sLifecycle) {
    const CharacterBaseData* support = CharacterManager::GetData(sSupportId);
    if (!support) {
        return;
    }
    // An invalid portrait is not registered, so it cannot replace a good texture under the same
    // name. The name follows the pattern used by the roster.
    if (const SpriteReference& portrait = support->GetSupportWidgetPortraitFilePath().Get(); portrait.IsValid()) {
        UIManager::UpdateTextureReplacement(support->GetCharacterRecruitmentGroup() + "_WIDGET", portrait);
    }
    SupportCoverWidgetParent& card = View().Card();
    UIMovieHelpers::UpdateSupportWidget(
        sSupportId,
        {this,
         [&card](const UIMovieHelpers::SupportCoverInfo& info) {
             card.SetSupportCoverInfo(info.supportId, info.name, info.subtitle, info.rank, info.level,
                                      info.maxLevelForRank, info.supportType, info.unowned, info.maxRank,
                                      info.cannotEquip, info.onCooldown, info.equippedHere, info.requiredCategoryName,
                                      info.synergy);
         }},
        {this,
         [&card](const UIMovieHelpers::SupportCoverInfo2& info) {
             // The portrait is a pointer that may be null, while the card is given a sprite. This
             // empty one stands in and is created once.
             static const SpriteReference none;
             card.SetSupportCoverInfo2(info.duplicate, info.portrait ? *info.portrait : none, info.imageWidth,
                                       info.imageHeight, info.imageOffsetX, info.imageOffsetY, info.flippedX,
                                       info.rotation, info.alpha, info.lifecycle);
         }},
        pSupportProgressData, uCharacterComicIdToEquipTo, bMySupport, bDuplicate, bUnowned, bShowAtMaxRank,
        bShowAtMaxLevelForRank, sLifecycle);
}

bool UISupportUnlock::IsPlayerAllianceAdminOfRemotePlayer() const {
    return UIMovieHelpers::IsPlayerAllianceAdminOfRemotePlayer();
}

bool UISupportUnlock::CanKickOrPromoteCurrentlyViewedPlayer() const {
    return UIMovieHelpers::CanKickOrPromoteCurrentlyViewedPlayer();
}

void UISupportUnlock::ShowAllianceViewFromRemotePlayerData() {
    UIMovieHelpers::ShowAllianceViewFromRemotePlayerData();
}

// --- View ---

void SupportUnlock::OnCreate() {
    // Button listeners are attached here, but clip events in OnLoad, because the animators lose
    // their events when the window goes through the pool.
    UISupportUnlock::OnCreate();
    if (btnContinue) {
        btnContinue->AddListener(Action(this, &SupportUnlock::OnContinueClicked));
    }
    if (btnFastForward) {
        btnFastForward->AddListener(Action(this, &SupportUnlock::OnFastForwardClicked));
    }
}

void SupportUnlock::OnLoad() {
    // Clears what the window's last use left behind. It must happen before the base class loads at
    // the end of this method, since that call may set these flags again.
    showFastForwardButton = false;
    fastForwarding = false;
    animatingIn = false;
    claimType = SupportClaimType::NewSupportSentToRoster;
    ShowButton(btnContinue, false);
    if (btnContinueLabel) {
        btnContinueLabel->SetText(LocalizationManager::Localize("UI_SupportUnlock_Claim"));
    }
    ShowButton(btnFastForward, false);
    for (const Ref<engine::Image>& icon : perkIconPlaceholders) {
        if (icon) {
            SceneObjects::Show(&icon->Object(), false);
        }
    }
    // Clip events belong to the animator's instance, and a pooled window's animators forget them.
    if (supportUnlock) {
        for (const char* clip : {"SupportUnlocked", "SupportDisenchant", "SupportRankUp"}) {
            // Each entrance hides the buttons near its start and brings them back near its end. A
            // new entrance clip needs both events: without the second, the window would not leave
            // the animating state and fast-forwarding would stop there.
            supportUnlock->AddAnimationEvent(clip, {this, &SupportUnlock::AnimInBegin}, 0.1f);
            supportUnlock->AddAnimationEvent(clip, {this, &SupportUnlock::AnimInComplete}, 0.9f);
        }
        supportUnlock->AddAnimationEvent("SupportRankUp", {this, &SupportUnlock::StartPerkUnlockVfx}, 0.9f);
    }
    // Runs last because the base shows the first support at once: it sets the fast-forward state,
    // fills the icons and starts a clip. Run earlier, its work would be undone by the resets
    // above, and the clip's events would not be in place yet.
    UISupportUnlock::OnLoad();
}

void SupportUnlock::OnBindingDown(std::string_view bindingName) {
    UISupportUnlock::OnBindingDown(bindingName);
    // Keys are ignored during an entrance, so a claim cannot be skipped half shown, and during
    // fast-forward, where AnimInComplete moves on by itself and a key press would advance twice.
    if ((bindingName == "UI.Action" || bindingName == "UI.Cancel") && !animatingIn && !fastForwarding) {
        OnContinueClicked();
    }
}

// The card reference must be set. Other widgets here are checked before use, but this one is
// dereferenced directly.
SupportCoverWidgetParent& SupportUnlock::Card() const {
    return *supportCoverWidgetLG;
}

void SupportUnlock::PlayUnlockAnimation(SupportClaimType sClaimType, SupportFoilArtType sFoilType) {
    // Fast-forwarding runs through the entrances in quick succession, so the sound is left out.
    if (!fastForwarding) {
        StartSoundEvent("onUnlock");
    }
    if (foil) {
        foil->GotoAndStopByLabel(FoilLabel(sFoilType));
    }
    // Kept for StartPerkUnlockVfx, which runs later from a clip event and gets no arguments.
    claimType = sClaimType;
    // Two clips run side by side, the window's entrance and the card's own. A rank-up has its own
    // entrance but shares the card's default one, and a duplicate has its own for both.
    const char* entrance = nullptr;
    const char* card = nullptr;
    switch (sClaimType) {
        case SupportClaimType::NewSupportSentToRoster:
            entrance = "SupportUnlocked";
            card = "AnimInDefault";
            break;
        case SupportClaimType::DuplicateSupportBrokenDown:
            entrance = "SupportDisenchant";
            card = "AnimInDisenchant";
            break;
        case SupportClaimType::BetterSupportRankUp:
            entrance = "SupportRankUp";
            card = "AnimInDefault";
            break;
    }
    if (entrance && supportUnlock) {
        supportUnlock->GotoAndPlayByLabel(entrance);
    }
    if (card && supportUnlockWidgetParent) {
        supportUnlockWidgetParent->GotoAndPlayByLabel(card);
    }
}

void SupportUnlock::StartPerkUnlockVfx() {
    // Checked again when the event fires, because AnimInComplete is hung on the same point of the
    // clip and, when fast-forwarding, may already have moved on to another kind of claim.
    if (claimType != SupportClaimType::BetterSupportRankUp) {
        return;
    }
    // Without an anchor the effect plays at the origin.
    const Vec3 position = vfxAnchor ? vfxAnchor->GetTransform().Position() : Vec3(0, 0, 0);
    StartNamedFx("onSupportUpgraded", ksSupportRankUpVfx, position.x, position.y);
}

// From here until AnimInComplete neither the buttons nor the key bindings can continue.
void SupportUnlock::AnimInBegin() {
    animatingIn = true;
    ShowButton(btnContinue, false);
    ShowButton(btnFastForward, false);
}

void SupportUnlock::AnimInComplete() {
    animatingIn = false;
    // This keeps fast-forward going: the end of one entrance asks for the next support, whose
    // entrance ends here again, until TryShowNextSupport has none left. The buttons stay hidden
    // meanwhile.
    if (fastForwarding) {
        OnContinueClicked();
        return;
    }
    ShowButton(btnContinue, true);
    // Comes back only if SetShowFastForwardButton asked for it, whereas the continue button
    // returns after each entrance.
    ShowButton(btnFastForward, showFastForwardButton);
}

void SupportUnlock::OnContinueClicked() {
    TryShowNextSupport();
}

void SupportUnlock::OnFastForwardClicked() {
    // Set before continuing, so the next entrance is already silent and moves on by itself.
    // SelectedFastForward also records the choice in the game state, which OnLoad reads.
    fastForwarding = true;
    ShowButton(btnContinue, false);
    ShowButton(btnFastForward, false);
    SelectedFastForward();
    OnContinueClicked();
}

void SupportUnlock::SetShowFastForwardButton(bool bShowFastForwardButton) {
    showFastForwardButton = bShowFastForwardButton;
    // During an entrance the wish is just stored, and AnimInComplete applies it. Showing the
    // button now would bring it up in the middle of the animation.
    if (!animatingIn) {
        ShowButton(btnFastForward, bShowFastForwardButton);
    }
}

// An index outside 0 to kuMaxPerkUnlocks - 1 is ignored. The texture name must have been
// registered beforehand.
void SupportUnlock::SetPerkIcon(int uCurrentIconIndex, std::string_view sIconTextureSymbol) {
    if (uCurrentIconIndex < 0 || uCurrentIconIndex >= kuMaxPerkUnlocks) {
        return;
    }
    if (const Ref<engine::Image>& icon = perkIconPlaceholders[uCurrentIconIndex]) {
        SpriteReferences::Show(*icon, UIManager::GetTextureReplacement(sIconTextureSymbol));
        SceneObjects::Show(&icon->Object(), true);
    }
}

// Takes the number of unlocked perks, while the clip's labels count from 1. With 0 perks it stops
// at "1" with the rank-up text, with 1 at "2" with the text for a single perk, and with 3 at "4"
// with the plural text.
void SupportUnlock::SetPerkInfoFrame(int uFrameIndex) {
    if (rankUpPerk) {
        rankUpPerk->GotoAndStopByLabel(std::to_string(uFrameIndex + 1));
    }
    const char* token = uFrameIndex == 0   ? "UI_SupportUnlock_SupportRankUp"
                        : uFrameIndex == 1 ? "UI_SupportUnlock_PerkUnlocked"
                                           : "UI_SupportUnlock_PerksUnlocked";
    if (rankUpPerkLabel) {
        rankUpPerkLabel->SetText("<b>" + LocalizationManager::Localize(token) + "</b>");
    }
}

void SupportUnlock::AddCurrencyAwardInfo(CurrencyType sCurrencyType, std::string_view sCurrencyAmount) {
    // The card has a place for support points alone, so other currencies are dropped here. They
    // still count in the totals for the popup.
    if (sCurrencyType == CurrencyType::SupportPoints) {
        Card().SetSupportPointAwardAmount(sCurrencyAmount);
    }
}

// Called for every claim, also with an amount of 0, so the shards of the claim before do not stay
// on the card.
void SupportUnlock::AddShardAwardInfo(bool isWildcard, int shardAmount) {
    Card().SetSupportShardIsWildcard(isWildcard);
    Card().SetSupportShardAwardAmount(shardAmount);
}

void SupportUnlock::ToggleCurrencyAwardBanner(bool bShowAwardedCurrency) {
    Card().SetShowAwardedCurrency(bShowAwardedCurrency);
}

}  // namespace tsr
