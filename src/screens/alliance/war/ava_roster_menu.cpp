/*
 * Fills the roster list with one entry for each comic hero that can be offered on the current
 * front, then hands tapped entries to the defender selection panel. `Initialise` prepares the
 * filter and sorter before `RebuildRoster` clears and refills the list, because the new entries
 * are shown through them. The rebuild ends by asking the server for remaining stamina, and
 * `OnAllResolveReply` writes the answer into whatever entries the list holds by then. Stamina
 * values and the purchase count live in members rather than in the entries, so a later rebuild or
 * click can use them before a new reply arrives.
 */
#include "screens/alliance/war/ava_roster_menu.h"

#include <algorithm>
#include <charconv>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/stamina_results.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_defender_selection_ui.h"
#include "screens/alliance/war/ava_war_player.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_filtered_list.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_sorter.h"

namespace tsr {

TSR_TYPE(AVARosterMenu, OssaBehaviour) {
    TSR_FIELD(rosterLockOverlay);
    // The fields marked optional may be left unset in the layout, since `OnCreate` then searches
    // the hierarchy for them.
    TSR_FIELD(defenderSelectionUI).Optional();
    TSR_FIELD(characterPortraitList).Optional();
    TSR_FIELD(characterPortraitFilteredList).Optional();
    TSR_FIELD(characterPortraitFilter).Optional();
    TSR_FIELD(characterPortraitSorter).Optional();
    TSR_FIELD(characterPortraitScroller).Optional();
}

namespace {

// Slots 0, 1 and 2 are the ones tested against the mission's category requirements.
constexpr int kRequirementSlots = 3;

// Gives null when a manager is missing or no board mission is set; `RebuildRoster` then treats the
// roster as having no slot requirements.
Mission* BoardMission() {
    const MissionManager* missions = MissionManager::GetInstance();
    const GameStateData* state = GameStateData::GetInstance();
    return missions && state && !state->gameBoardMission.empty() ? missions->GetMission(state->gameBoardMission)
                                                                 : nullptr;
}

// The whole text must be a number: "42" gives 42, while "42x" stops at the "x" and gives nothing,
// as does empty or overflowing input.
std::optional<int64_t> ParseInstanceID(std::string_view text) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(id) : std::nullopt;
}

}  // namespace

// References already set in the layout win, and only empty ones are searched for. Inactive objects
// are included, because the widgets may still be hidden when the menu is created. The selection
// panel is looked for upwards, since this menu sits inside it.
void AVARosterMenu::OnCreate() {
    OssaBehaviour::OnCreate();
    // The list's widgets may sit anywhere below the menu.
    if (!characterPortraitList) {
        characterPortraitList = GetComponentInChildren<CharacterPortraitList>(Inactive::Include);
    }
    if (!characterPortraitFilteredList) {
        characterPortraitFilteredList = GetComponentInChildren<CharacterPortraitFilteredList>(Inactive::Include);
    }
    if (!characterPortraitFilter) {
        characterPortraitFilter = GetComponentInChildren<CharacterPortraitFilter>(Inactive::Include);
    }
    if (!characterPortraitSorter) {
        characterPortraitSorter = GetComponentInChildren<CharacterPortraitSorter>(Inactive::Include);
    }
    if (!characterPortraitScroller) {
        characterPortraitScroller = GetComponentInChildren<CharacterPortraitScroller>(Inactive::Include);
    }
    if (!defenderSelectionUI) {
        defenderSelectionUI = GetComponentInParent<AVADefenderSelectionUI>(Inactive::Include);
    }
}

// The query is installed on enable and taken away in `OnDisable`, so the scroller holds no
// delegate to this menu while it is disabled.
void AVARosterMenu::OnEnable() {
    OssaBehaviour::OnEnable();
    if (characterPortraitScroller) {
        // No hero of this list is "in the team": the status query answers false for every entry.
        characterPortraitScroller->getCharInfoStatus = {this,
                                                        [](const CharacterPortraitWidgetItemInfo&) { return false; }};
    }
}

void AVARosterMenu::OnDisable() {
    if (characterPortraitScroller) {
        characterPortraitScroller->getCharInfoStatus = {};
    }
    OssaBehaviour::OnDisable();
}

void AVARosterMenu::ShowLockOverlay(bool show) {
    if (rosterLockOverlay) {
        rosterLockOverlay->SetActive(show);
    }
}

// Without a star limit the filter receives 0 while the rebuild receives `kDefaultMaxStarRating`,
// so the two defaults must not be merged into one value.
void AVARosterMenu::Initialise(std::optional<int> maxStarRating, const std::vector<std::string>* playGroupsInUse) {
    if (characterPortraitFilter) {
        characterPortraitFilter->Initialise(maxStarRating.value_or(0), true);
    }
    if (characterPortraitSorter) {
        characterPortraitSorter->ignoreLocked = true;
        characterPortraitSorter->Initialise(true);
    }
    RebuildRoster(maxStarRating.value_or(kDefaultMaxStarRating), playGroupsInUse);
}

// The starting hero itself is never returned, even if it fits; the caller has already found it too
// high. With a limit of 4 and a line of rarities 6, 5, 4, the first step finds 5 and goes on, and
// the second returns the form of rarity 4. A missing link or missing character data ends the
// search with null.
const CharacterBaseData* AVARosterMenu::FindDescendedForm(const CharacterBaseData& definition, int maxRarity) {
    const CharacterBaseData* form = &definition;
    for (int step = 0; step < kMaxDescentSteps; ++step) {
        const ComicBaseData* lower = form->GetDescendedComicData();
        form = lower ? CharacterManager::TryGetData(lower->GetIdentifier()) : nullptr;
        if (!form) {
            return nullptr;
        }
        if (form->GetRarityValue() <= maxRarity) {
            return form;
        }
    }
    return nullptr;
}

void AVARosterMenu::RebuildRoster(int maxStarRating, const std::vector<std::string>* playGroupsInUse) {
    if (!playGroupsInUse) {
        Log::Error("Play groups in use collection is null");
        return;
    }
    // The save is written only when the update reports true, so an ordinary rebuild does not cause
    // a write.
    if (PlayerData* player = war::Player(); player && player->UpdateSavedVIPStatus()) {
        player->SaveToSaveGame();
    }
    // Cleared before the list is checked, so the flag is reset even in a layout without a list.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->teamSelectCharacterModified = false;
    }
    CharacterPortraitList* list = characterPortraitList.Get();
    if (!list) {
        return;
    }
    // The old entries go first, otherwise each rebuild would add the same heroes again.
    list->Clear();
    const Mission* mission = BoardMission();
    const bool checkRequirements = mission && mission->HasRequiredCategories();
    const std::string missionId = mission ? mission->GetIdentifier() : std::string();
    const ComicManager* comics = ComicManager::GetInstance();
    // The copy is kept in a member, so these comics stay alive at least until the next rebuild.
    charComics = comics ? comics->CopyCharacterComicList() : std::vector<std::shared_ptr<ComicCharacter>>();
    const CharacterPortraitList::OnItemClicked onClicked{this, &AVARosterMenu::OnItemClicked};

    for (const std::shared_ptr<ComicCharacter>& comic : charComics) {
        // A comic without character data or progress is skipped on its own, and the rest of the
        // roster is still built.
        if (!comic) {
            continue;
        }
        const CharacterBaseData* definition = CharacterManager::TryGetData(comic->GetIdentifier());
        if (!definition) {
            Log::Error("Could not find character base data for {}", comic->GetIdentifier());
            continue;
        }
        const std::shared_ptr<CharacterProgressData> progress = comic->GetCharacterProgressData();
        if (!progress) {
            Log::Error("Could not find character progress data for {}", comic->GetIdentifier());
            continue;
        }
        const CharacterBaseData* descended = nullptr;
        // A hero over the limit must both be able to descend and have a form that fits, otherwise
        // it gets no entry. A hero within the limit leaves `descended` null and is listed as
        // owned.
        if (definition->GetRarityValue() > maxStarRating) {
            if (!definition->CanDescend()) {
                continue;
            }
            descended = FindDescendedForm(*definition, maxStarRating);
            if (!descended) {
                continue;
            }
        }
        bool matches = false;
        // One matching slot is enough, and the loop stops there. Category and level must be met by
        // the same slot: a hero with the category of slot 0 but only the level of slot 1 does not
        // match.
        if (checkRequirements) {
            const int level = progress->GetCurrentEffectiveLevelModifiedForMission(missionId, 0);
            for (int slot = 0; slot < kRequirementSlots && !matches; ++slot) {
                matches = mission->IsRequiredSlot(slot) && mission->MeetsSlotRequiredCategories(slot, *definition) &&
                          mission->MeetsSlotRequiredCategoryLevel(slot, level);
            }
        }
        // One shared group locks the hero: groups "a" and "b" against a list in use holding "b"
        // give true. The entry is still added, as locked.
        const bool locked = std::ranges::any_of(definition->GetCharacterPlayGroups(), [&](const std::string& group) {
            return std::ranges::find(*playGroupsInUse, group) != playGroupsInUse->end();
        });
        CharacterPortraitList::Ptr entry;
        // A descended entry pairs the owned hero's progress with the lower form's base data, while
        // an owned entry is found by its instance id. The requirement match is passed on for owned
        // entries only.
        if (descended) {
            entry =
                list->AddDescendedCharacterData(PlayerDescendedTeammateData(progress, descended), onClicked, locked);
        } else {
            entry = list->AddOwnedCharacterData(std::to_string(comic->GetInstanceID()), locked, matches, onClicked);
        }
        if (!entry) {
            continue;
        }
        entry->AllianceVsAlliance = true;
        // The last known value fills in only where the entry reports no stamina of its own, so the
        // number does not vanish while the server is being asked.
        if (!entry->Stamina() && entry->ProgressDataView) {
            const std::string key = entry->ProgressDataView->GetAvAIdentifier(true);
            if (const int* known = lastKnownStaminaByID.Find(key)) {
                entry->SetStamina(*known);
            }
        }
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->GetAllCharactersRemainingStamina(war::PlayerGUID(), {this, &AVARosterMenu::OnAllResolveReply}, "");
    }
    list->SetFinishedAddingCharacters();
    // Only the first batch notifies the filtered view; later ones ask it to refresh.
    if (characterPortraitFilteredList) {
        characterPortraitFilteredList->QueueRefresh();
    }
}

// A failed reply changes nothing: the entries, the remembered values and the purchase count stay
// as they were.
void AVARosterMenu::OnAllResolveReply(bool success, const CharacterStaminaMultipleResult* result) {
    if (!success || !result) {
        Log::Error("Could not get all characters' remaining stamina!");
        return;
    }
    if (CharacterPortraitList* list = characterPortraitList.Get()) {
        // The loop runs over a copy of the entry pointers, so changes to the list during the loop
        // cannot invalidate it.
        for (const CharacterPortraitList::Ptr& entry : std::vector(list->GetData().begin(), list->GetData().end())) {
            if (!entry || !entry->ProgressDataView) {
                continue;
            }
            const std::string key = entry->ProgressDataView->GetAvAIdentifier(true);
            const int* remaining = result->staminaRemaining.Find(key);
            // A hero absent from the reply keeps the number its entry shows, but is remembered as
            // 0 for later rebuilds.
            if (remaining) {
                entry->SetStamina(*remaining);
            }
            lastKnownStaminaByID.Set(key, remaining ? *remaining : 0);
        }
    }
    _resolvePurchaseCount = result->staminaPurchaseCount;
    if (characterPortraitFilteredList) {
        characterPortraitFilteredList->QueueRefresh();
    }
}

void AVARosterMenu::OnReceivedResolveResult(const CharacterStaminaResult* result) {
    if (result) {
        _resolvePurchaseCount = result->staminaPurchaseCount;
    }
}

// Owned and descended entries are looked up by different keys, but both end in `SelectCharacter`
// with the entry, its progress and the current purchase count.
void AVARosterMenu::OnItemClicked(CharacterPortraitWidgetItemInfo* item) {
    if (!item) {
        return;
    }
    AVADefenderSelectionUI* panel = defenderSelectionUI.Get();
    CharacterPortraitList* list = characterPortraitList.Get();
    if (item->IsOwned()) {
        const ComicManager* comics = ComicManager::GetInstance();
        const std::optional<int64_t> id = ParseInstanceID(item->InstanceID);
        const std::shared_ptr<ComicCharacter> comic = comics && id ? comics->GetCharacterComic(*id) : nullptr;
        std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        // If the id does not parse or the comic is gone, an empty progress object stands in, so
        // the panel does not get a null one for an owned hero.
        if (!progress) {
            progress = std::make_shared<CharacterProgressData>();
        }
        if (panel && list) {
            panel->SelectCharacter(list->GetOwnedData(item->InstanceID), progress, _resolvePurchaseCount);
        }
    } else if (item->IsDescended()) {
        const std::shared_ptr<CharacterProgressData> progress = item->ProgressDataView;
        if (!progress) {
            Log::Error("Descended character data is null; returning");
            return;
        }
        // One owned hero can be the source of a lower form, so the loaned entry is found by the
        // form's character id together with the instance id of the hero it came from.
        const std::string characterId = item->BaseDataView ? item->BaseDataView->GetIdentifier() : std::string();
        const CharacterPortraitList::Ptr loaned =
            list ? list->GetLoanedData(characterId, std::to_string(progress->GetOriginInstanceId())) : nullptr;
        if (panel) {
            panel->SelectCharacter(loaned, progress, _resolvePurchaseCount);
        }
    }
}

void AVARosterMenu::SelectRosterItemByInstanceID(int64_t instanceID) {
    CharacterPortraitList* list = characterPortraitList.Get();
    if (!list) {
        return;
    }
    // Entries hold their instance id as text, so the number is converted once and compared as a
    // string. An id that is not in the list selects nothing.
    const std::string id = std::to_string(instanceID);
    for (const CharacterPortraitList::Ptr& entry : std::vector(list->GetData().begin(), list->GetData().end())) {
        if (entry && entry->IsOwned() && entry->InstanceID == id) {
            OnItemClicked(entry.get());
            return;
        }
    }
}

ReRecycleScrollingList* AVARosterMenu::ShownList() const {
    return characterPortraitScroller ? characterPortraitScroller->scrollingList() : nullptr;
}

}  // namespace tsr
