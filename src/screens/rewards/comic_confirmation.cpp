/*
 * Loads the comic picked in GameStateData, shows its yields, and sells it once the player agrees.
 * On load, ComicConfirmation resets its flags and calls InternalLoad, which pushes the figures
 * back through SetComicInfo. A click either sells at once or triggers a warning transition, whose
 * answer returns through comicFinishPendingConsumption and is polled in InternalUpdate. Selling
 * and cancelling both play AnimOut, and the event on that clip reads sellClicked and sold to
 * choose the transition out.
 */
#include "screens/rewards/comic_confirmation.h"

#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/earned_from_data.h"
#include "content/records/support_equip_flow_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/reward_claim_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(UIComicConfirmation, Window) {}

TSR_TYPE(ComicConfirmation, UIComicConfirmation) {
    TSR_FIELDS(btnCancel, btnSell, bmpCoverImage, topCurrencyWidgetCurrencyWidgetButton, txtCostOrix, txtCostHeroPoints,
               txtCostCommandPoints, txtSellItemComic, bmpSellItemComic, topIOSSellButtonPointer, topHeadHead);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(OnSellClicked);
    TSR_METHOD(OnCancelClicked);
}

TSR_TYPE(UIComicStoreComicConfirmation, ComicConfirmation) {}

namespace {

void PlayConfirmationSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

void UIComicConfirmation::InternalLoad() {
    GameStateData& state = *GameStateData::GetInstance();
    const ComicManager* comics = ComicManager::GetInstance();
    // Without a manager or a chosen id the comic is null; the popup then shows zeros and
    // SelectedSell returns false.
    comic = comics && state.comicInfoComicInstanceID ? comics->GetComic(*state.comicInfoComicInstanceID) : nullptr;
    bool used = false;
    bool rare = false;
    if (comic && comic->IsCharacterComic()) {
        const std::shared_ptr<CharacterProgressData> progress =
            static_cast<const ComicCharacter&>(*comic).GetCharacterProgressData();
        // Only a character comic can set these flags, so other comics sell without a warning. The
        // threshold itself counts as rare: at a threshold of 4, rarity 4 warns and rarity 3 does
        // not.
        used = progress && progress->IsValid();
        rare = progress && progress->GetRarityValue() >=
                               GameSettingsManager::settings().GetRequireSellConfirmationRarityThreshold();
    }
    const SellResultItemComic item = comic ? comic->GetSellResultItemComic() : SellResultItemComic();
    // Must precede SetComicInfo, which fetches the texture registered under this symbol.
    SubstituteSmallIconTextureFromComic(kSellResultItemComicSymbol, item.id);
    View().SetComicInfo(comic ? comic->GetSellResultCurrency(CurrencyType::Orix) : 0,
                        comic ? comic->GetSellResultCurrency(CurrencyType::HeroPoints) : 0,
                        comic ? comic->GetSellResultCurrency(CurrencyType::CommandPoints) : 0, item.count, false, used,
                        rare);
    if (comic) {
        UIManager::UpdateTextureReplacement(kCoverImageSymbol, comic->GetCoverIconFilePath());
    }
    // An answer left by an earlier popup would otherwise be taken by the next InternalUpdate as
    // the answer to this one.
    state.comicFinishPendingConsumption.reset();
}

void UIComicConfirmation::InternalUpdate() {}

bool UIComicConfirmation::SelectedSell() {
    if (!comic) {
        return false;
    }
    GameStateData& state = *GameStateData::GetInstance();
    const int64_t id = comic->GetInstanceID();
    // An empty optional never equals the id, so this runs only when the comic being sold is the
    // character of the equip flow under way. Coming from a support, the flow keeps its type and
    // support and drops just the character; any other flow ends altogether, along with its return
    // conditions.
    if (state.supportEquipFlowType && state.supportEquipFlowCharacterComicInstanceId == id) {
        if (*state.supportEquipFlowType == SupportEquipFlowType::FromSupportToCharacter) {
            state.supportEquipFlowCharacterComicInstanceId.reset();
        } else {
            state.supportEquipFlowType.reset();
            state.supportEquipFlowSupportId.clear();
            state.supportEquipFlowCharacterComicInstanceId.reset();
            for (const char* condition : {"BackToCharacterInfoPopup", "BackToComicManagementComicInfo",
                                          "BackToRewardsCacheCharacterInfo", "BackToUpgradeManagementComicInfo"}) {
                UIManager::SetCondition(condition, false);
            }
        }
    }
    const bool character = comic->IsCharacterComic();
    const EarnedFromData source(character ? EarnedFrom::SellCharacter : EarnedFrom::ComicConfirmationSelectedSell,
                                comic->GetIdentifier());
    if (!Deref(ComicManager::GetInstance()).SellComic(id, source, ComicSellLocation::CharacterScreen)) {
        return false;
    }
    // These flags and the save come after the refusal check, so that only a completed sale is
    // announced and written.
    state.comicManagementModifiedComicList = true;
    if (character) {
        state.teamSelectSoldComic = true;
        state.supportManagementModifiedSupportList = true;
    }
    state.metagameMapForceRefresh = true;
    state.UIRewardsCacheForceUpdateCurrency = true;
    CurrentPlayer().SaveToSaveGame();
    return true;
}

void UIComicConfirmation::AnimOutComplete() {
    UIManager::TriggerTransition("Sell");
}

void UIComicConfirmation::OnDisable() {
    UIManager::RemoveTextureReplacement(kCoverImageSymbol);
    // Drops an unread answer along with the cover, so that neither outlives the popup.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->comicFinishPendingConsumption.reset();
    }
    Window::OnDisable();
}

// --- The view ---

void ComicConfirmation::OnCreate() {
    UIComicConfirmation::OnCreate();
    btnCancel->AddListener(Action(this, &ComicConfirmation::OnCancelClicked));
    btnSell->AddListener(Action(this, &ComicConfirmation::OnSellClicked));
}

void ComicConfirmation::OnLoad() {
    UIComicConfirmation::OnLoad();
    // The window is pooled: a sellClicked left set from last time would make OnSellClicked ignore
    // every click.
    sellClicked = false;
    sold = false;
    const SimpleAnimator::EventCallback out{this, &ComicConfirmation::OnAnimOut};
    // Removing first keeps a single registration if the window loads again without a release; a
    // second one would run OnAnimOut twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
    top->GotoAndPlayByLabel("AnimIn");
    PlayConfirmationSound(UIAudioData::SpecialType::Open);
    InternalLoad();
    // Only after InternalLoad, which registers the cover; both symbol constants hold the same
    // string.
    AssetReferenceLoader::SetSprite(*bmpCoverImage, UIManager::GetTextureReplacement(ksComicCoverImageSymbol));
}

void ComicConfirmation::OnReleasedToPool() {
    top->RemoveEventListener("AnimOut", {this, &ComicConfirmation::OnAnimOut});
    UIComicConfirmation::OnReleasedToPool();
}

void ComicConfirmation::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kAction) {
        OnSellClicked();
    } else if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayConfirmationSound(UIAudioData::SpecialType::Back);
        OnCancelClicked();
    }
}

void ComicConfirmation::SetComicInfo(int64_t orix, int64_t heroPoints, int64_t commandPoints, int itemComicCount,
                                     bool destroy, bool used, bool rare) {
    // The last positive currency wins: 500 Orix with 20 hero points gives HeroPoints, and any
    // command points override both. With none, the button gets no resource.
    std::optional<UIAudioData::ResourceType> resource;
    if (orix > 0) {
        resource = UIAudioData::ResourceType::Orix;
    }
    if (heroPoints > 0) {
        resource = UIAudioData::ResourceType::HeroPoints;
    }
    if (commandPoints >= 1) {
        resource = UIAudioData::ResourceType::CommandPoints;
    }
    btnSell->SetAudioType(UIAudioData::ButtonType::Sell, resource);
    // An item yield takes precedence over the currencies, so one item with command points still
    // shows OrixToken.
    topCurrencyWidgetCurrencyWidgetButton->GotoAndStopByLabel(itemComicCount >= 1  ? "OrixToken"
                                                              : commandPoints >= 1 ? "OrixHPCP"
                                                                                   : "OrixHP");
    txtCostOrix->SetText(LocalizationManager::FormatNumber(orix));
    txtCostHeroPoints->SetText(LocalizationManager::FormatNumber(heroPoints));
    txtCostCommandPoints->SetText(LocalizationManager::FormatNumber(commandPoints));
    txtSellItemComic->SetText(std::to_string(itemComicCount));
    AssetReferenceLoader::SetSprite(*bmpSellItemComic, UIManager::GetTextureReplacement(kSellResultItemComicSymbol));
    topIOSSellButtonPointer->GotoAndStopByLabel(destroy ? "destroy" : "sell");
    topHeadHead->SetText(
        LocalizationManager::Localize(destroy ? "UI_ComicInfo_DestroyPopupHeader" : "UI_ComicInfo_SellPopupHeader"));
    usedCharacterComic = used;
    rareCharacterComic = rare;
}

void ComicConfirmation::OnSellClicked() {
    // A second click while the popup is closing must not sell again. The warning branches leave
    // sellClicked unset, since the player can still cancel there.
    if (sellClicked) {
        return;
    }
    if (usedCharacterComic) {
        UIManager::TriggerTransition("SellUsedCharWarning");
    } else if (rareCharacterComic) {
        UIManager::TriggerTransition("SellRareCharWarning");
    } else {
        // OnAnimOut reads both sellClicked and sold, so both have to be set before its event
        // fires.
        CompleteSellAnimation();
        SellNow();
    }
}

void ComicConfirmation::SellNow() {
    sold = SelectedSell();
}

void ComicConfirmation::InternalUpdate() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state || !state->comicFinishPendingConsumption) {
        return;
    }
    // Taking the answer out makes it act once; otherwise each later frame would sell again.
    // Anything but Cancel counts as consent.
    const PendingComicConsumption answer = *std::exchange(state->comicFinishPendingConsumption, std::nullopt);
    if (answer == PendingComicConsumption::Cancel) {
        CompleteCancelAnimation();
    } else {
        SellNow();
        CompleteSellAnimation();
    }
}

void ComicConfirmation::OnCancelClicked() {
    CompleteCancelAnimation();
}

void ComicConfirmation::CompleteSellAnimation() {
    sellClicked = true;
    top->GotoAndPlayByLabel("AnimOut");
}

void ComicConfirmation::CompleteCancelAnimation() {
    // Clearing the flag sends OnAnimOut down the Cancel route.
    sellClicked = false;
    top->GotoAndPlayByLabel("AnimOut");
}

void ComicConfirmation::OnAnimOut() {
    // A refused sale leaves as a cancel: nothing was sold.
    if (sellClicked && sold) {
        AnimOutComplete();
    } else {
        UIManager::TriggerTransition("Cancel");
    }
}

void UIComicStoreComicConfirmation::AnimOutComplete() {
    // Without a pack manager there is no next comic to offer, so this falls back to the base
    // class's transition.
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->TryShowNextAwardedComic("SellMoreComics", "Sell", true);
    } else {
        UIManager::TriggerTransition("Sell");
    }
}

}  // namespace tsr
