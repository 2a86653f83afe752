// The upgrade window's logic: the roster it builds from the player's heroes, the status it refreshes a hero a frame,
// and the ways on to the character screen.

#include "screens/comics/roster/ui_upgrade_management.h"

#include <string>
#include <tuple>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/character_stat_type.h"
#include "content/records/help_popup_types.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/hero_look.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

// Builds a sorted roster from the player's heroes and keeps it current while the window is open. A
// full build runs in OnLoad and again from Update when the shared state reports a changed
// character. Between builds, Update refreshes one hero per run, walking round the list that the
// last build left in charComics, and sends the currencies when a balance differs from the one last
// sent. Both the build and the refresh take health and status from StatusOf, so the two agree.
// Choosing a hero's action stores its instance id in the shared state before the transition is
// triggered.
TSR_TYPE(UIUpgradeManagement, Window) {}

namespace {

// What the roster build and the status refresh read of one hero.
struct HeroStatus {
    // The comic's instance id as text, which is how the view addresses a hero.
    std::string identifier;
    std::string statusText;
    bool downed = false;
    bool champion = false;
    bool ascended = false;
    bool onPatrol = false;
    int health = 0;
    int maxHealth = 0;
    // True when equipped supports change the hero's maximum health.
    bool healthSupported = false;
};

// Gathers what both the build and the refresh show. It dereferences the shared game state without
// a check, so that must exist before the call.
HeroStatus StatusOf(const ComicCharacter& comic, const CharacterProgressData& progress, const CharacterBaseData& base) {
    HeroStatus status;
    status.identifier = UIMovieHelpers::MakeComicInstanceIDForAS(comic.GetInstanceID());
    status.statusText = UIMovieHelpers::GetCharacterStatusString(progress, &base, "", false);
    status.downed = progress.IsRosterDowned();
    status.onPatrol = progress.IsRosterPatrolled();
    const std::string& mission = GameStateData::GetInstance()->gameBoardMission;
    const std::vector<std::shared_ptr<SupportProgressData>> supports =
        CurrentPlayer().GetSupportProgressDatasEquippedToCharacter(comic.GetInstanceID());
    // The mission is passed along with the supports, so the health can differ from one mission to
    // another.
    const CharacterProgressData::SupportedStats stats =
        progress.GetCurrentTotalStatsIncludingSupportModifiers(mission, true, true, supports);
    // One call yields both numbers, so health and maximum come from the same stats.
    std::tie(status.health, status.maxHealth) = progress.GetHealthToShow(stats);
    // A missing modifier reads as 0 and counts as no support; a negative one counts as support
    // too.
    status.healthSupported = stats.supportModifiers.GetOr(CharacterStatType::MaxHP, 0.0f) != 0;
    return status;
}

}  // namespace

std::string UIUpgradeManagement::MakeComicInstanceIDForAS(int64_t comicInstanceID) {
    return UIMovieHelpers::MakeComicInstanceIDForAS(comicInstanceID);
}

// Works out the hurt state from the numbers given plus the hero's record, if one is found. Any
// failure on the way, be it no manager, an unreadable identifier or an unknown comic, leads to a
// null record, and the question is then put with the numbers alone.
bool UIUpgradeManagement::IsHeroHurt(std::string_view sIdentifier, int health, int maximum) {
    int64_t instanceId = 0;
    const ComicManager* comics = ComicManager::GetInstance();
    // The parse fills instanceId before the lookup uses it, because the condition is evaluated
    // first.
    const std::shared_ptr<ComicCharacter> comic =
        comics && UIMovieHelpers::TryParseComicInstanceID(sIdentifier, instanceId)
            ? comics->GetCharacterComic(instanceId)
            : nullptr;
    const std::shared_ptr<CharacterProgressData> record = comic ? comic->GetCharacterProgressData() : nullptr;
    return CharacterPortraitWidgetItemInfo::IsHurt(health, maximum, record.get());
}

void UIUpgradeManagement::OnLoad() {
    Window::OnLoad();
    TryNavigateToDeepLink(true);
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    View().SetFTUEFinished(ftue && ftue->IsFTUEFinished());
    // Marks the balances as not yet sent, so the first RefreshCurrencies passes them on even when
    // all three are 0.
    lastOrix = lastHeroPoints = lastCommandPoints = -1;
    lastComicUpdated = 0;
    UpdateRosterCharacters();
    // Follows the roster build, so the page number is worked out with the heroes in place.
    View().UpdatePageNumber();
    View().SetRaiseCharacterLevelButtonVisible(CurrentPlayer().CanUseUpgradeManagementRaiseXPButton());
    if (OldFTUEManager* manager = OldFTUEManager::GetInstance()) {
        manager->OnScreenEvent(FTUEEventType::UpgradeManagementScreenOpened);
    }
}

void UIUpgradeManagement::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // The view may be reused from the pool, and the identifier of the last active hero should not
    // carry over.
    View().activeIdentifier.clear();
}

// Rebuilds the whole roster and consumes the one-time flags in the shared state. It runs on load
// and during the window's life, so it has to clear what an earlier run added.
void UIUpgradeManagement::UpdateRosterCharacters() {
    PlayerData& player = CurrentPlayer();
    // Saves only when the status actually changed, not at each rebuild.
    if (player.UpdateSavedVIPStatus()) {
        player.SaveToSaveGame();
    }
    UpgradeManagement& view = View();
    // A VIP player is marked as such only if it brings something: at least one recovery multiplier
    // must be under 0.999. With 1.0 and 0.75 the mark shows; with 1.0 and 1.0 it does not. The
    // margin below 1 absorbs float rounding.
    view.VIP = player.IsVip() && (ComicManager::GetVipHealthRecoveryTimeMultiplier() < 0.999f ||
                                  ComicManager::GetVipDownedRecoveryTimeMultiplier() < 0.999f);
    GameStateData& state = *GameStateData::GetInstance();
    // Update rebuilds whenever this flag is set, so leaving it up would repeat the build on each
    // run.
    state.teamSelectCharacterModified = false;
    // Read before the two fields are reset below. The first hero is chosen when no selection is
    // remembered or when a comic was sold; otherwise the remembered one is looked for. The
    // fallback id of 0 is not compared with anything, since selectFirst is then true.
    const bool selectFirst = !state.upgradeManagementPreviousSelection.has_value() || state.teamSelectSoldComic;
    const int64_t remembered = state.upgradeManagementPreviousSelection.value_or(0);
    if (state.playerDataDisplayMovedComicsToCacheMessage) {
        // Lowered before the transition, so a later rebuild does not announce the move again.
        state.playerDataDisplayMovedComicsToCacheMessage = false;
        UIManager::TriggerTransition("ComicsMovedToCache");
    }
    state.upgradeManagementPreviousSelection.reset();
    state.teamSelectSoldComic = false;

    charComics = Deref(ComicManager::GetInstance()).CopyCharacterComicList();
    // The stable sort leaves heroes that compare equal in the order the manager gave them. The
    // sorted list stays in charComics and sets the order of the later refreshes.
    engine::StableSortWith(charComics,
                           [](const std::shared_ptr<ComicCharacter>& a, const std::shared_ptr<ComicCharacter>& b) {
                               return CharComicComparatorByLevelWithTieBreaks::Compare(*a, *b);
                           });

    // A rebuild while the window shows must not add the heroes a second time.
    view.portraitPanel->ClearCharInfo();
    const ComicManager& comics = Deref(ComicManager::GetInstance());
    std::string selected;
    // Counts the heroes handed to the view, not the positions in charComics. If the second of
    // three is skipped, the third gets index 1 and the view sees no gap.
    int n = 0;
    // "In team" marks the heroes of the team last chosen for a battle.
    PlayerTeamDescriptionFromGameStateData lastTeam;
    lastTeam.ReadFromGameStateData();
    const auto inLastTeam = [&](const ComicCharacter& comic) {
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            // The slot is tested for a comic before its id is read, so an empty slot cannot match.
            // The comparison is by instance, so another copy of the same hero is not marked.
            if (lastTeam.IsComicCharacterInSlot(slot) && lastTeam.GetComicInstanceID(slot) == comic.GetInstanceID()) {
                return true;
            }
        }
        return false;
    };
    // Loops over a copy, which keeps the heroes and the iteration valid even if a call inside
    // changes charComics.
    for (const std::shared_ptr<ComicCharacter>& comic : std::vector(charComics)) {
        const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
        const CharacterBaseData* base = CharacterManager::TryGetData(comic->GetCharacterIdentifier());
        if (!progress || !base) {
            continue;
        }
        const std::string name = LocalizationManager::Localize(base->GetName());
        const std::string subtitle = LocalizationManager::Localize(base->GetSubtitle());
        const int level = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
            progress->GetCurrentEffectiveLevel(), base->GetDisplayLevelCurveIdentifier(), base->GetIdentifier());
        const HeroStatus status = StatusOf(*comic, *progress, *base);
        const bool champion = comic->IsChampion();
        // Champions are left out here, whatever upgradeable comics they have.
        const bool upgradeAbility = !champion && comics.HasUpgradeableComicForComic(comic.get());
        const bool levelUps = player.HasLevelUpsForComic(comic.get(), false);
        const bool levelUpsAffordable = player.HasLevelUpsForComic(comic.get(), true);
        // Champions are measured by display level against the champion maximum, the others by
        // effective level, so the two sides of each comparison use the same scale.
        const bool atMax = champion ? level == base->GetMaxPossibleDisplayChampionLevel()
                                    : progress->GetCurrentEffectiveLevel() == base->GetMaxEffectiveLevel();
        view.SetRosterCharInfo(n, status.identifier, name, subtitle, level, false, status.downed, inLastTeam(*comic),
                               false, false);
        view.SetRosterCharInfo2(n, atMax, status.health, status.maxHealth, status.healthSupported, status.statusText,
                                comic->GetRarityValue(), comic->IsSpecialEdition(), champion, comic->IsAscended(), 0,
                                false);
        // The third value is true when the player can act at once. A hero with level-ups that
        // cannot be paid for, and no ability upgrade, is passed as false, false, false, true.
        view.SetRosterCharTrainableInfo(n, upgradeAbility, levelUpsAffordable, upgradeAbility || levelUpsAffordable,
                                        levelUps);
        // Abilities are attached by identifier, unlike the calls above, which go by index.
        for (int slot = 0; slot < base->GetNumAbilitySlots(); ++slot) {
            view.AddRosterCharAbilityStatus(status.identifier, progress->GetAbilitySlotUpgradeLevelVisualOnly(slot),
                                            base->GetNthAbilitySlotColor(slot));
        }
        view.UpdateCharacterStatusAndButtonDisplay(status.identifier);
        // If the remembered hero is no longer listed, nothing matches and the selection stays
        // empty.
        if ((selectFirst && n == 0) || (!selectFirst && comic->GetInstanceID() == remembered)) {
            selected = status.identifier;
        }
        ++n;
    }
    // The panel is told that the data is complete before a hero is selected in it.
    view.portraitPanel->OnFinishedSettingInitialCharData();
    view.SetSelectedCharAfterRosterUpdate(selected);
}

// Refreshes a single hero per call, which spreads the cost of the status work over many frames.
// With three heroes and a last index of 0 the order is 1, 2, 0, 1.
void UIUpgradeManagement::RefreshNextComicStatus() {
    const int count = static_cast<int>(charComics.size());
    // The remainder also brings an old index back into range after a rebuild with fewer heroes: 9
    // with 4 heroes left gives 10 % 4 = 2. The zero test avoids a division by zero.
    lastComicUpdated = count == 0 ? 0 : (lastComicUpdated + 1) % count;
    if (count == 0) {
        return;
    }
    const std::shared_ptr<ComicCharacter> comic = charComics.at(lastComicUpdated);
    const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
    const CharacterBaseData* base = CharacterManager::TryGetData(comic->GetCharacterIdentifier());
    // The index has already moved on, so a hero without data costs one turn and does not stall the
    // round.
    if (!progress || !base) {
        return;
    }
    const HeroStatus status = StatusOf(*comic, *progress, *base);
    int seconds = 0;
    int maxSeconds = 0;
    if (status.downed) {
        // Whole seconds, cut rather than rounded: 59.9 becomes 59. A hero who is not downed keeps
        // 0 for both.
        seconds = engine::TruncateToInt(progress->GetRosterDownedRecoveryTime());
        maxSeconds = engine::TruncateToInt(progress->GetMaxRosterDownedRecoveryTime());
    }
    // A hero on patrol is not reported as hurt, however low the health is; the patrol is passed on
    // separately.
    View().UpdateRosterCharStatus(
        status.identifier, status.statusText, status.downed,
        CharacterPortraitWidgetItemInfo::IsHurt(status.health, status.maxHealth, progress.get()) && !status.onPatrol,
        status.health, status.maxHealth, seconds, maxSeconds, status.onPatrol, progress->IsChampionStatusUnlocked(),
        comic->IsAscended());
}

void UIUpgradeManagement::RefreshCurrencies() {
    const PlayerData& player = CurrentPlayer();
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    const int64_t commandPoints = player.GetCurrency(CurrencyType::CommandPoints);
    // Runs with every Update, so the view is touched only when at least one balance has changed;
    // all three are then sent together.
    if (orix == lastOrix && heroPoints == lastHeroPoints && commandPoints == lastCommandPoints) {
        return;
    }
    lastOrix = orix;
    lastHeroPoints = heroPoints;
    lastCommandPoints = commandPoints;
    View().SetPlayerCurrency(orix, heroPoints, commandPoints);
}

void UIUpgradeManagement::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // The rebuild comes before the refresh, so the refresh already works on the new list.
    if (state->teamSelectCharacterModified) {
        UpdateRosterCharacters();
    }
    RefreshNextComicStatus();
    RefreshCurrencies();
}

// Portrait and cover are independent, and a null pointer leaves that part out. An unreadable
// identifier or unknown comic leaves both as they are.
void UIUpgradeManagement::UpdateSelectedCharacterTexture(std::string_view sComicInstanceID,
                                                         engine::Image* portraitImage, ComicCoverWidget* comicCover) {
    int64_t instanceId = 0;
    if (!UIMovieHelpers::TryParseComicInstanceID(sComicInstanceID, instanceId)) {
        return;
    }
    const std::shared_ptr<ComicCharacter> comic = Deref(ComicManager::GetInstance()).GetCharacterComic(instanceId);
    if (!comic) {
        return;
    }
    const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
    if (portraitImage && progress) {
        AssetReferenceLoader::SetSprite(*portraitImage, HeroLook(*progress).FullBody());
    }
    if (comicCover) {
        // The cover is exchanged through its texture symbol; the widget pointer only says whether
        // a cover is wanted.
        UIManager::UpdateTextureReplacement(UpgradeManagement::ksComicCoverSymbol, comic->GetCoverIconFilePath());
    }
}

void UIUpgradeManagement::SelectedCharacterToGetInfo(std::string_view sComicInstanceID) {
    int64_t instanceId = 0;
    // An identifier that does not parse leaves the state untouched and triggers no transition; the
    // two methods below behave the same way.
    if (UIMovieHelpers::TryParseComicInstanceID(sComicInstanceID, instanceId)) {
        GameStateData::GetInstance()->comicInfoComicInstanceID = instanceId;
        UIManager::TriggerTransition("Info");
    }
}

void UIUpgradeManagement::SelectedCharacterToUpgradeAbility(std::string_view sComicInstanceID) {
    int64_t instanceId = 0;
    if (UIMovieHelpers::TryParseComicInstanceID(sComicInstanceID, instanceId)) {
        GameStateData& state = *GameStateData::GetInstance();
        state.comicInfoComicInstanceID = instanceId;
        // Set before the transition, as is the id, so the request for the abilities page is in
        // place when the next screen opens.
        state.comicInfoOpenToAbilitiesPage = true;
        UIManager::TriggerTransition("UpgradeAbility");
    }
}

void UIUpgradeManagement::SelectedCharacterToBoost(std::string_view sComicInstanceID) {
    int64_t instanceId = 0;
    if (UIMovieHelpers::TryParseComicInstanceID(sComicInstanceID, instanceId)) {
        GameStateData& state = *GameStateData::GetInstance();
        state.comicInfoComicInstanceID = instanceId;
        // Asks for the boost button in the same way as the abilities flag above; the other flag is
        // not changed here.
        state.comicInfoOpenToBoostButton = true;
        UIManager::TriggerTransition("Boost");
    }
}

}  // namespace tsr
