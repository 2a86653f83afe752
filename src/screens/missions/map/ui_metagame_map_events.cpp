// The chapter map's event panel: the leaderboard box, the time left, the versus shield, the tournament buy-in and the
// recruit button.

#include <fmt/format.h>

#include <string>

#include "app/common/client_util.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/purchaseable_items.h"
#include "content/records/vault_offer.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/ante_display.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "store/vault_manager.h"

namespace tsr {
namespace {

// The event's times are the server's: read against the server's time on the device's calendar, so that the box counts
// down as the calendar moves and not only with the server's next answer.
DateTime EventsNow() {
    return GameClient::GetServerTimeOnDeviceClock();
}

// The cast drops the fraction, so 90.7 seconds left gives 90. An end already passed gives zero or
// a negative count, and nothing here clamps it, so a caller that must not show a negative time has
// to check the end first, as UpdateShieldDisplayText does.
int64_t WholeSecondsUntil(DateTime end) {
    return static_cast<int64_t>((end - EventsNow()).TotalSeconds());
}

// The amount is the shortfall and not the whole price: the caller subtracts what the player holds
// before it calls.
void OfferCurrencyPack(CurrencyType type, int64_t missing) {
    Currency need;
    need.currencyType = type;
    need.amount = missing;
    UIMovieHelpers::ShowPurchaseCurrencyPack(need, "buy_in_tournament", nullptr);
}

}  // namespace

// The chapter's current leaderboard wins. The timer leaderboard is looked up by the player's
// chapter name when the first is absent or invalid. The result is null when there is no events
// manager, no timer guid, or no valid board from either source, so callers test it before use. It
// is a borrowed pointer, to be used at once and not stored.
const Leaderboard* UIMetagameMap::CurrentOrTimerLeaderboard() const {
    EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return nullptr;
    }
    std::shared_ptr<Leaderboard> leaderboard = events->GetCurrentChapterLeaderboard();
    if (!leaderboard || !leaderboard->IsValid()) {
        const std::string guid = events->GetTimerLeaderboardGuidForChapter(CurrentPlayer().GetChapterName());
        leaderboard = guid.empty() ? nullptr : events->GetTimerLeaderboardInfo(guid);
    }
    // The events manager keeps its leaderboards for the life of the chapter shown.
    return leaderboard && leaderboard->IsValid() ? leaderboard.get() : nullptr;
}

// The view hears first whether there is an event to show. A missing or invalid board, an empty
// chapter id, an unknown chapter or unmet prerequisites all end the refresh after that one call,
// before any text or end time is touched.
void UIMetagameMap::RefreshLeaderboardDisplay(const std::string& chapterID) {
    EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetChapterLeaderboard(chapterID) : nullptr;
    const MissionManager* missions = MissionManager::GetInstance();
    const Chapter* chapter = missions ? missions->GetChapter(chapterID) : nullptr;
    const bool shown = leaderboard && leaderboard->IsValid() && !chapterID.empty() && chapter &&
                       chapter->AreLeaderboardButtonPrereqsSatisfied(leaderboard->guid);
    View().SetHasLeaderboardEvent(shown);
    if (!shown) {
        return;
    }
    // The leaderboard came from the events manager, so past the check above both events and
    // chapter are non-null. When this update returns false, a player without a name gets the
    // unregistered display, and a named player's rank is requested. OnRefreshLeaderboardRank then
    // tries the same update again.
    if (!events->UpdateLeaderboardWidget(leaderboard->guid, false)) {
        if (CurrentPlayer().GetName().empty()) {
            View().SetLeaderboardRankUnregistered(leaderboard->isPvp);
        } else {
            events->RefreshLeaderboardRank(leaderboard->guid, {this, &UIMetagameMap::OnRefreshLeaderboardRank});
        }
    }
    // This has to be set before UpdateEventTimeLeft runs at the end of the method, because the
    // time text is worked out from this member.
    eventEndTime = leaderboard->endTime;
    const float ratio = ClientUtil::GetScoreTargetProgressRatio(static_cast<float>(leaderboard->GetClampedTotalScore()),
                                                                leaderboard->targetScore);
    const std::string frame = chapter->GetScoreTargetFrame();
    nextCounterRefresh = EventsNow().AddSeconds(1);
    std::string countdown;
    const DateTime now = EventsNow();
    // The first entry whose span contains the present moment supplies the text, so list order
    // decides between overlapping entries. Both ends are exclusive: an entry from 10:00 to 12:00
    // gives 1800 seconds at 11:30 and nothing at exactly 12:00. With no match the countdown stays
    // empty.
    for (const LeaderboardCountdown& entry : leaderboard->countdowns) {
        if (entry.startsAt < now && entry.endsAt > now) {
            countdown = LocalizationManager::LocalizeAndReplace(
                entry.fmt, "${Countdown}", KelmUtilities::TimeToString(WholeSecondsUntil(entry.endsAt)));
            break;
        }
    }
    View().SetLeaderboardInfo(leaderboard->type, ratio, leaderboard->targetScore, leaderboard->GetClampedTotalScore(),
                              frame, leaderboard->targetScoreRound, countdown, leaderboard->DisplayName(),
                              leaderboard->allianceAlertTarget);
    // Forced, because UpdateEventTimeLeft otherwise skips a text equal to its cache, and the box
    // just filled would then not be sent its time.
    UpdateEventTimeLeft(true);
}

// The success flag is ignored and the board is found again by guid, since the answer may come when
// another chapter is shown. The widget update is tried once and its result dropped. No new request
// is made from here, so a rank that stays unavailable does not cause a loop of requests.
void UIMetagameMap::OnRefreshLeaderboardRank(bool, std::string guid) {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->UpdateLeaderboardWidget(guid, false);
    }
}

// A default DateTime stands for no end time and gives an empty text. Without the force flag the
// view is called only when the text differs from the last one sent, so frequent calls cost little.
void UIMetagameMap::UpdateEventTimeLeft(bool bForceUpdate) {
    const std::string text =
        eventEndTime == DateTime() ? std::string() : KelmUtilities::TimeToString(WholeSecondsUntil(eventEndTime));
    if (bForceUpdate || text != eventTimeLeftCache) {
        eventTimeLeftCache = text;
        View().UpdateEventTimeLeft(text);
    }
}

void UIMetagameMap::UpdateShieldDisplay(const Leaderboard* leaderboard) {
    // All shield state is cleared before the new board is looked at, so a board without a shield
    // cannot inherit the expiry of the one before it. The empty cached string also makes
    // UpdateShieldDisplayText send its first time text, even if it equals the one shown earlier.
    shieldExpirationTime = DateTime();
    cachedShieldExpirationTimeString.clear();
    shieldActive = false;
    const EventsManager* events = EventsManager::GetInstance();
    bool shown = false;
    // The shield is shown for a valid versus board that has shield offers, and only once the
    // cached rank has a standing and a score above zero. A player still at 0 points sees no
    // shield. The rank is read from the cache, so no request starts here.
    if (leaderboard && leaderboard->IsValid() && leaderboard->isPvp && !leaderboard->shieldOffers.empty() && events) {
        const LeaderboardPlayer rank = events->GetCachedLeaderboardRank(leaderboard->guid);
        shown = rank.IsInitialized() && rank.HasStandingAndScore() && rank.score > 0;
    }
    if (!shown) {
        View().SetShieldDisplayVisibility(false);
    } else {
        shieldExpirationTime = CurrentPlayer().GetShieldExpirationTime(leaderboard->guid);
        View().SetShieldDisplayVisibility(true);
        if (shieldExpirationTime <= EventsNow()) {
            View().SetShieldDisplayText(LocalizationManager::Localize(ksShieldSaleText));
        } else {
            // The flag must be set before the call below, which returns at once while the shield
            // is inactive.
            shieldActive = true;
            UpdateShieldDisplayText();
        }
    }
    // Sent on every path, hidden shield included. It reads the member after the text update
    // because that call takes its own clock reading and clears the flag if the shield ran out in
    // between.
    View().SetShieldActiveState(shieldActive);
}

void UIMetagameMap::UpdateShieldDisplayText() {
    if (!shieldActive) {
        return;
    }
    // At expiry the sale text replaces the time left and the flag drops, so later calls stop at
    // the first check and the sale text is not sent again and again.
    if (shieldExpirationTime <= EventsNow()) {
        shieldActive = false;
        View().SetShieldDisplayText(LocalizationManager::Localize(ksShieldSaleText));
        return;
    }
    const std::string left = KelmUtilities::TimeToString(WholeSecondsUntil(shieldExpirationTime));
    if (left != cachedShieldExpirationTimeString) {
        cachedShieldExpirationTimeString = left;
        View().SetShieldDisplayText(
            LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ShieldTimeLeft", "${TimeLeft}", left));
    }
}

void UIMetagameMap::OnSelectShieldPurchase() {
    const Leaderboard* leaderboard = CurrentOrTimerLeaderboard();
    if (!leaderboard || !leaderboard->isPvp) {
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    // Info mode is forced while the shield still runs. The stored expiry is compared with the
    // clock afresh, so a shield that has just run out counts as expired even if the text has not
    // been updated yet. Both state values are written before the transition is triggered.
    state.UIShieldPurchaseForceInfoMode = shieldExpirationTime > EventsNow();
    state.UIShieldPurchaseLeaderboardGuid = leaderboard->guid;
    UIManager::TriggerTransition("ShieldPurchase");
}

void UIMetagameMap::UpdateBuyInDisplay(const Leaderboard& leaderboard, const Chapter* chapter) {
    const AnteInfo& ante = leaderboard.anteInfo;
    // One positive fee in either currency is enough to show the buy-in. With both at zero or
    // below, the view gets a cleared state and no artwork is sent.
    if (ante.heroPointAnte <= 0 && ante.orixAnte <= 0) {
        View().SetBuyInState(false, false, 0, 0, "", "", "", "");
        return;
    }
    View().SetBuyInState(true, MainMenuSharedHelpers::HasBoughtIntoTournament(leaderboard), ante.heroPointAnte,
                         ante.orixAnte, ante.titleOverride, ante.descriptionOverride, leaderboard.chapterIntroBody,
                         ante.displayFrame);
    // Artwork is optional. Without a chapter or a display configuration the panel keeps to the
    // state, fees and texts sent above.
    const AnteDisplayConfiguration* config = chapter ? chapter->GetAnteDisplayConfiguration() : nullptr;
    if (!config) {
        return;
    }
    for (const DynamicTextureSubstitutionSpec& spec : config->backgroundDynamicTextureList) {
        View().AddBuyInBackgroundImage(spec.imagePath.Get(), spec.imageWidth, spec.imageHeight, spec.imageOffsetX,
                                       spec.imageOffsetY, spec.flippedX, spec.rotation, spec.alphaValue);
    }
    for (const DynamicTextureSubstitutionSpec& spec : config->foregroundDynamicTextureList) {
        View().AddBuyInForegroundImage(spec.imagePath.Get(), spec.imageWidth, spec.imageHeight, spec.imageOffsetX,
                                       spec.imageOffsetY, spec.flippedX, spec.rotation, spec.alphaValue);
    }
    for (int panel = 0; panel < config->maskedPanelTextureLists.Count(); ++panel) {
        for (const DynamicTextureSubstitutionSpec& spec : config->maskedPanelTextureLists[panel]) {
            View().AddBuyInMaskedImage(panel, spec.imagePath.Get(), spec.imageWidth, spec.imageHeight,
                                       spec.imageOffsetX, spec.imageOffsetY, spec.flippedX, spec.rotation,
                                       spec.alphaValue);
        }
    }
    // The index sent is the overlay's place in the configuration, and empty entries still count.
    // If entry 0 is empty and entry 1 is not, the view gets a single overlay with index 1, so
    // empty entries must not be removed from the list to tidy it.
    for (size_t i = 0; i < config->textOverlays.size(); ++i) {
        const AnteTextOverlayConfig& overlay = config->textOverlays[i];
        if (!overlay.empty) {
            View().SetBuyInTextOverlay(static_cast<int>(i), LocalizationManager::Localize(overlay.locToken),
                                       overlay.backgroundFrame.ToString());
        }
    }
    View().SetBuyInBackgroundFrame(config->backgroundFrame.ToString());
}

void UIMetagameMap::TryBuyIntoTournament() {
    const Leaderboard* leaderboard = CurrentOrTimerLeaderboard();
    if (!leaderboard) {
        return;
    }
    const int64_t orixFee = leaderboard->anteInfo.orixAnte;
    const int64_t heroPointFee = leaderboard->anteInfo.heroPointAnte;
    PlayerData& player = CurrentPlayer();
    // A free event and one already entered both stop here, so a second press after a successful
    // buy-in does not charge again.
    if ((orixFee < 1 && heroPointFee < 1) || player.HasEnteredPaidTournament(leaderboard->guid)) {
        return;
    }
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    // Both balances are checked before anything is spent, so a player short of one currency does
    // not lose the other. With a fee of 500 and 350 held, the pack offer is for 150. A player
    // short of both is offered hero points first, and the purchase does not resume by itself from
    // here.
    if (heroPoints < heroPointFee) {
        OfferCurrencyPack(CurrencyType::HeroPoints, heroPointFee - heroPoints);
        return;
    }
    if (orix < orixFee) {
        OfferCurrencyPack(CurrencyType::Orix, orixFee - orix);
        return;
    }
    CurrencySpendParameters spend;
    spend.spentOn = "buy_in_tournament";
    spend.description = leaderboard->internalName;
    // A fee of zero is skipped, so no empty spend is made for a currency the tournament does not
    // ask for.
    if (orixFee > 0) {
        player.SpendCurrency(CurrencyType::Orix, orixFee, spend);
    }
    if (heroPointFee > 0) {
        player.SpendCurrency(CurrencyType::HeroPoints, heroPointFee, spend);
    }
    // The entry is recorded after the fees are taken, and the save follows both, so the saved data
    // holds the payment together with the entry. The view hears of the buy-in last.
    player.EnterPaidTournament(leaderboard->guid);
    player.SaveToSaveGame(0);
    View().OnBuyIntoTournament();
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
}

void UIMetagameMap::RefreshRecruitButton() {
    const std::vector<RecruitButtonCharacterSpec>& characters =
        GameSettingsManager::settings().GetRecruitButtonCharacters();
    // The slot name and the view index both come from the place in the settings list, and invalid
    // identifiers leave a gap. With entry 1 invalid, the slots used are MetagameMap_Char0 and
    // MetagameMap_Char2. The validity check also guards the character pointer, which is used below
    // without a null test.
    for (size_t i = 0; i < characters.size(); ++i) {
        const RecruitButtonCharacterSpec& spec = characters[i];
        if (!CharacterManager::IsCharacterIdentifierValid(spec.characterIdentifier)) {
            continue;
        }
        const std::string slot = fmt::format("MetagameMap_Char{0}", i);
        const CharacterBaseData* character = CharacterManager::GetCharacter(spec.characterIdentifier);
        UIManager::UpdateTextureReplacement(slot, character->GetFullBodyPortraitFilePath(HString(), false).Get());
        View().SetRecruitButtonCharacterBitmap(slot, static_cast<int>(i), spec.xPos, spec.yPos);
    }
    View().SetComicPackTokenCount(CurrentPlayer().GetTotalComicPackTokenCount());
    // An empty name differs from any named configuration, so the next UpdateRecruitHeroesButton
    // rebuilds such a button's artwork instead of taking it as unchanged.
    lastUsedRecruitButtonDisplayConfig.clear();
}

// Picks an offer in steps: the chapter's own, then the default when the chapter has none, then the
// default again when the chapter's id matches neither a vault offer nor a comic pack. The force
// flag is cleared on every way out, so one request causes at most one forced rebuild.
void UIMetagameMap::UpdateRecruitHeroesButton() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    std::string offerId = ComicPackManager::GetOfferIDForChapter(CurrentPlayer().GetChapterName());
    if (offerId.empty()) {
        offerId = ComicPackManager::GetDefaultOfferID();
    }
    if (offerId.empty()) {
        lastUsedRecruitButtonDisplayConfig.clear();
        View().ResetRecruitButton();
        state.metagameMapForceRefreshRecruitButton = false;
        return;
    }
    const VaultManager* vaults = VaultManager::GetInstance();
    const VaultOffer* vault = vaults ? vaults->FindOffer(offerId) : nullptr;
    const ComicPackOffer* pack = ComicPackManager::GetComicPackOffer(offerId);
    if (!vault && !pack) {
        const std::string fallback = ComicPackManager::GetDefaultOfferID();
        vault = vaults ? vaults->FindOffer(fallback) : nullptr;
        pack = ComicPackManager::GetComicPackOffer(fallback);
    }
    const ComicPackOfferButtonDisplayConfiguration* config = nullptr;
    std::string configName;
    // A vault offer takes precedence when the same id also names a comic pack. The configuration
    // may be null although the offer exists, so the name is kept apart from it.
    if (vault) {
        config = vault->storeButtonDisplayConfiguration.get();
        configName = vault->buttonDisplayConfigName.ToString();
    } else if (pack) {
        config = pack->storeButtonDisplayConfiguration.get();
        configName = pack->buttonDisplayConfigName.ToString();
    }
    if (!vault && !pack) {
        lastUsedRecruitButtonDisplayConfig.clear();
        View().ResetRecruitButton();
    } else if (configName != lastUsedRecruitButtonDisplayConfig || state.metagameMapForceRefreshRecruitButton) {
        // The reset comes before the images because the calls below only add, and a rebuild would
        // otherwise pile new images on the old ones. An offer without a configuration still gets
        // the reset and the completing call, only with no images between them.
        View().ResetRecruitButton();
        lastUsedRecruitButtonDisplayConfig = configName;
        if (config) {
            AddDynamicTexturesHelper(
                config->dynamicBackgroundTextureList,
                [this](const DynamicTextureSubstitutionSpec& spec) { View().AddRecruitButtonBackgroundImage(spec); },
                0);
            AddDynamicTexturesHelper(
                config->dynamicOverlayTextureList,
                [this](const DynamicTextureSubstitutionSpec& spec) { View().AddRecruitButtonOverlayImage(spec); }, 0);
        }
        View().CompletedAddingRecruitButtonOverlayImage();
    }
    state.metagameMapForceRefreshRecruitButton = false;
}

// The action runs inside the loop and is not stored, so a caller's lambda may capture this or
// locals. Specs are passed in list order.
void UIMetagameMap::AddDynamicTexturesHelper(const std::vector<DynamicTextureSubstitutionSpec>& specs,
                                             const std::function<void(const DynamicTextureSubstitutionSpec&)>& action,
                                             int) {
    for (const DynamicTextureSubstitutionSpec& spec : specs) {
        action(spec);
    }
}

}  // namespace tsr
