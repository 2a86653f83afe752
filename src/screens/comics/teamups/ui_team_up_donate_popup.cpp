/*
 * Lets the player pick heroes from the roster and give them to a team-up request. OnLoad fills the
 * view and takes the request's data from GameStateData, and Update then refreshes one hero per
 * call. Donate describes the selected heroes, each with one randomly drawn eligible ability, marks
 * them as patrolled and sends them through GameClient. comicsToDonate stays filled after that,
 * because OnSendAllianceTeamUp goes through it when the answer comes. The OnSelected methods leave
 * what the next popup needs in GameStateData and trigger the transition to it.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/character_stat_type.h"
#include "core/random/pseudo_random.h"
#include "engine/reflect/describe.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/portrait_panel.h"
#include "screens/comics/teamups/team_up_donate_popup.h"

namespace tsr {

TSR_TYPE(UITeamUpDonatePopup, Window) {}

namespace {

// What the roster shows of one hero's state.
struct DonorStatus {
    std::string statusText;
    bool downed = false;
    bool injured = false;
    int health = 0;
    int maxHealth = 0;
    bool healthSupported = false;
};

// Gathers the values of a hero that change over time. LoadRoster and Update both use it, so the
// first fill and the later refreshes agree.
DonorStatus StatusOf(const ComicCharacter& comic, const CharacterProgressData& progress) {
    DonorStatus status;
    status.statusText = UIMovieHelpers::GetCharacterStatusString(progress, comic.GetCharacter(), "", true);
    status.downed = progress.IsRosterDowned();
    // The equipped supports are looked up first because they modify the stats, and the health and
    // its maximum are then taken from those totals.
    const std::vector<std::shared_ptr<SupportProgressData>> supports =
        CurrentPlayer().GetSupportProgressDatasEquippedToCharacter(comic.GetInstanceID());
    const CharacterProgressData::SupportedStats stats =
        progress.GetCurrentTotalStatsIncludingSupportModifiers("", true, true, supports);
    std::tie(status.health, status.maxHealth) = progress.GetHealthToShow(stats);
    status.healthSupported = status.maxHealth != 0;
    status.injured = CharacterPortraitWidgetItemInfo::IsHurt(status.health, status.maxHealth, &progress);
    return status;
}

// Turns an id string from the view back into a comic. The result is null without a ComicManager or
// when the id does not parse, so callers test it before use.
std::shared_ptr<ComicCharacter> ComicOf(std::string_view rosterId) {
    int64_t id = 0;
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && UIMovieHelpers::TryParseComicInstanceID(rosterId, id) ? comics->GetCharacterComic(id) : nullptr;
}

}  // namespace

void UITeamUpDonatePopup::OnLoad() {
    Window::OnLoad();
    comicsToDonate.clear();
    // Update adds 1 before it picks, so -1 makes hero 0 the first one refreshed.
    lastComicUpdated = -1;
    LoadRoster();
    TeamUpDonatePopup& view = View();
    view.UpdatePageNumber();
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The exchange empties the stored name and guid as it reads them, so a later opening cannot
    // pick up this request's values. The popup keeps its own copies for Donate and for the reply.
    _playerName = std::exchange(state.teamUpDonatePlayerName, {});
    playerGuid = std::exchange(state.teamUpDonatePlayerGuid, {});
    const GameSettingsData& settings = GameSettingsManager::settings();
    view.SetRequestData(_playerName, settings.GetMaxTeamUpDonationsPerRequest(),
                        settings.GetMaxCharactersOnPatrolCount());
    view.UpdateDonationCount(state.teamUpDonateDonateCount);
}

void UITeamUpDonatePopup::LoadRoster() {
    TeamUpDonatePopup& view = View();
    charComics = Deref(ComicManager::GetInstance()).CopyCharacterComicList();
    int index = 0;
    for (const std::shared_ptr<ComicCharacter>& comic : std::vector(charComics)) {
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        const CharacterBaseData* base = comic ? comic->GetCharacter() : nullptr;
        if (!progress || !base) {
            // A skipped comic still uses up its index, so row numbers match positions in
            // charComics: if the second of three comics lacks data, the rows sent are 0 and 2.
            ++index;
            continue;
        }
        const std::string id = UIMovieHelpers::MakeComicInstanceIDForAS(comic->GetInstanceID());
        const int level = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
            progress->GetCurrentEffectiveLevel(), base->GetDisplayLevelCurveIdentifier(), base->GetIdentifier());
        const DonorStatus status = StatusOf(*comic, *progress);
        const bool champion = comic->IsChampion();
        // A champion is at its maximum by display level, another hero by effective level, so the
        // two comparisons use different scales.
        const bool atMax = champion ? level == base->GetMaxPossibleDisplayChampionLevel()
                                    : progress->GetCurrentEffectiveLevel() == base->GetMaxEffectiveLevel();
        const bool onPatrol = progress->IsRosterPatrolled();
        view.SetRosterCharInfo(index, id, LocalizationManager::Localize(base->GetName(true)),
                               LocalizationManager::Localize(base->GetSubtitle(true)), level,
                               !comic->IsTeamUpEligible(), status.downed, false, onPatrol);
        view.SetRosterCharInfo2(index, atMax, status.health, status.maxHealth, status.healthSupported,
                                status.statusText, comic->GetRarityValue(), comic->IsSpecialEdition(), champion,
                                comic->IsAscended());
        view.UpdateRosterCharStatus(id, status.statusText, status.downed, status.injured, status.health,
                                    status.maxHealth, onPatrol, champion, progress->GetRosterDownedRecoveryTime(),
                                    progress->GetMaxRosterDownedRecoveryTime(), comic->IsAscended());
        view.SetRosterCharMaxPatrolTime(
            index, KelmUtilities::TimeToString(static_cast<int64_t>(progress->GetMaxRosterPatrolledTime())));
        ++index;
    }
    view.SetAllCharComplete();
}

void UITeamUpDonatePopup::Update() {
    if (charComics.empty()) {
        return;
    }
    // The index wraps at the end: with 3 heroes the order is 0, 1, 2, 0. Taking one hero per call
    // spreads the work of totalling stats. The test for an empty list above also keeps the
    // remainder from dividing by zero.
    lastComicUpdated = (lastComicUpdated + 1) % static_cast<int>(charComics.size());
    const std::shared_ptr<ComicCharacter>& comic = charComics[static_cast<size_t>(lastComicUpdated)];
    const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
    if (!progress) {
        return;
    }
    const DonorStatus status = StatusOf(*comic, *progress);
    View().UpdateRosterCharStatus(
        UIMovieHelpers::MakeComicInstanceIDForAS(comic->GetInstanceID()), status.statusText, status.downed,
        status.injured, status.health, status.maxHealth, progress->IsRosterPatrolled(), comic->IsChampion(),
        progress->GetRosterDownedRecoveryTime(), progress->GetMaxRosterDownedRecoveryTime(), comic->IsAscended());
}

void UITeamUpDonatePopup::AddToDonateList(std::string_view rosterId) {
    if (std::shared_ptr<ComicCharacter> comic = ComicOf(rosterId)) {
        comicsToDonate.push_back(std::move(comic));
    }
}

void UITeamUpDonatePopup::Donate() {
    // AddToDonateList drops ids that give no comic, so the loop below can use each entry without a
    // null test.
    for (const std::string& id : std::vector(View().selectedForPatrol)) {
        AddToDonateList(id);
    }
    std::vector<TeamUpDescription> descriptions;
    std::vector<int64_t> heroes;
    for (const std::shared_ptr<ComicCharacter>& comic : comicsToDonate) {
        const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
        const CharacterBaseData* base = comic->GetCharacter();
        if (!progress || !base) {
            continue;
        }
        std::vector<int> slots;
        for (int slot = 0; slot < base->GetNumAbilitySlots(); ++slot) {
            const AbilityBaseData* ability = base->GetNthAbilitySlotBaseData(slot, 0);
            // A slot qualifies when its ability may be given as a team-up and the hero has at
            // least one upgrade level in it.
            if (ability && ability->IsTeamUpEligible() && progress->GetAbilitySlotUpgradeLevel(slot) > 0) {
                slots.push_back(slot);
            }
        }
        if (!slots.empty()) {
            const uint32_t draw = GlobalRandom::UniformRandomUInt32n(2147483647u);
            // The remainder turns the draw into a position in slots: a draw of 7 with slots {0, 2}
            // gives 7 % 2 = 1, which is ability slot 2. An empty list would divide by zero, hence
            // the test above.
            const int slot = slots[draw % slots.size()];
            TeamUpDescription description;
            description.character = comic->GetCharacterIdentifier();
            description.abilityIndex = slot;
            description.abilityLevel = progress->GetAbilitySlotUpgradeLevel(slot);
            description.characterEffectiveLevel = progress->GetCurrentEffectiveLevel();
            description.isChampion = comic->IsChampion();
            description.isAscended = comic->IsAscended();
            descriptions.push_back(std::move(description));
        }
        // This runs even for a hero with no eligible ability, so heroes can be longer than
        // descriptions. After a refusal OnSendAllianceTeamUp takes the mark off again, unless the
        // hero was already lent.
        progress->MarkRosterPatrolled(true);
        heroes.push_back(comic->GetInstanceID());
    }
    GameClient* client = GameClient::GetInstance();
    // Without a client no donation goes out, so the patrol marks are saved directly.
    if (!client) {
        CurrentPlayer().SaveToSaveGame(0, true);
        return;
    }
    // The patrol marks and the donation are saved together, and go to the server with the next upload at once; the
    // donation goes once they are written. The popup hears the answer while it is open.
    client->SetTeamUpDonateView(this);
    client->SendAllianceTeamUp(playerGuid, _playerName, descriptions, std::move(heroes));
}

void UITeamUpDonatePopup::OnSelectedPatrolChar(std::string_view rosterId) {
    const std::shared_ptr<ComicCharacter> comic = ComicOf(rosterId);
    const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
    // A hero may have come back from patrol since the view last drew it, and then there is nothing
    // to recall.
    if (!progress || !progress->IsRosterPatrolled()) {
        return;
    }
    // The id has to be stored before the transition, since UITeamUpRecallPopup::OnLoad reads it to
    // find its hero.
    Deref(GameStateData::GetInstance()).teamUpRecallComicInstanceID = comic->GetInstanceID();
    UIManager::TriggerTransition("TeamUpRecallPopup");
}

void UITeamUpDonatePopup::OnSelectedLockedChar(std::string_view rosterId) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    const std::shared_ptr<ComicCharacter> comic = ComicOf(rosterId);
    state.teamUpDonateCharDowned = false;
    state.teamUpDonateCharOnTeam = false;
    // The popup opens even if the hero is not found; its name is then empty.
    state.teamUpDonateCharLocName =
        comic && comic->GetCharacter() ? LocalizationManager::Localize(comic->GetCharacter()->GetName()) : "";
    UIManager::TriggerTransition("LockedPopup");
}

void UITeamUpDonatePopup::OnSelectedDownedChar(std::string_view rosterId) {
    OnSelectedLockedChar(rosterId);
    // This has to follow the call above, which resets the flag to false.
    Deref(GameStateData::GetInstance()).teamUpDonateCharDowned = true;
}

}  // namespace tsr
