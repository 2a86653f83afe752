/*
 * Changes a hero's progress on command, and registers those commands for the debug menu when
 * TSR_DEVELOPER is set. The hero comes by one of two ways: RequestedHeroComic resolves the
 * instance id kept in the game state, while the level, ability and banked-cover cheats work on the
 * members charComic and characterProgressData that the screen already holds. Several cheats raise
 * flags in GameStateData to tell of the change, so a new cheat must raise the flags that suit its
 * change. RequestedHeroComic and MarkChangedForCheat are compiled in every build, the rest of the
 * methods in developer builds alone.
 */
#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ui_character_info.h"

namespace tsr {

#if TSR_DEVELOPER
TSR_COMMAND(UICharacterInfo, LevelUpChampion, {DebugCategory::Characters, "Level Up Champion"});
TSR_COMMAND(UICharacterInfo, UnlockAllCharacters, {DebugCategory::Characters, "Unlock All Characters"});
TSR_COMMAND(UICharacterInfo, SetCharacterToMaxChampionLevelMinusOne,
            {DebugCategory::Characters, "Set Character to max champion level minus one"});
TSR_COMMAND(UICharacterInfo, SetCharacterToMaxChampionLevel,
            {DebugCategory::Characters, "Set Character to max champion level"});
TSR_COMMAND(UICharacterInfo, AscendCharacter, {DebugCategory::Characters, "Ascend character"});
TSR_COMMAND(UICharacterInfo, GiveAscendedCovers, {DebugCategory::Characters, "Add ascended covers"});
TSR_COMMAND(UICharacterInfo, AddAscendedCoversToNextLevelMinusOne,
            {DebugCategory::Characters, "Add ascended/champion covers to max level minus 1"});
TSR_COMMAND(UICharacterInfo, CheatUpgradeAbilitySlot, {DebugCategory::Comics, "Comic info upgrade ability"},
            Param("slot", 0));
TSR_COMMAND(UICharacterInfo, CheatAddLevel, {DebugCategory::Comics, "Comic info add level"});
TSR_COMMAND(UICharacterInfo, ComicInfoMaxAbilitiesAndLevels,
            {DebugCategory::Comics, "Comic Info Max Abilities And Levels"});
TSR_COMMAND(UICharacterInfo, CheatAddMaxLevel, {DebugCategory::Comics, "Comic info Set To Max Level"});
TSR_COMMAND(UICharacterInfo, BankingCoversBankOneCover, {DebugCategory::Player, "Banking Covers Bank One Cover"});
TSR_COMMAND(UICharacterInfo, BankingCoversSetBankedCoversToMax,
            {DebugCategory::Player, "Banking Covers Set Banked Covers To Max"});
TSR_COMMAND(UICharacterInfo, BankingCoversUnbankCovers, {DebugCategory::Player, "Banking Covers Unbank Covers"});
#endif

namespace {

// Hands out a reference, so the callers below make no null test of their own and count on the game
// state existing.
GameStateData& GameState() {
    return Deref(GameStateData::GetInstance());
}

}  // namespace

// Gives the hero named in the game state, or null if the id is unset, the manager is absent, the
// id is no longer valid, or a character's progress record is missing or invalid. With
// requireCharacterComic false, a comic that is not a character passes without the record check, so
// the caller must cope with one.
std::shared_ptr<Comic> UICharacterInfo::RequestedHeroComic(bool requireCharacterComic) const {
    const GameStateData& state = GameState();
    const ComicManager* comics = ComicManager::GetInstance();
    // The order matters: the optional id is tested before it is dereferenced, and the manager
    // before it is asked about the id.
    if (!state.comicInfoComicInstanceID || !comics || !comics->IsInstanceIDValid(*state.comicInfoComicInstanceID)) {
        return nullptr;
    }
    std::shared_ptr<Comic> hero = comics->GetComic(*state.comicInfoComicInstanceID);
    // A dynamic_cast of a null pointer gives null, so the missing comic can be tested afterwards
    // together with the wrong type.
    const auto* character = dynamic_cast<const ComicCharacter*>(hero.get());
    if (!hero || (requireCharacterComic && !character)) {
        return nullptr;
    }
    if (character) {
        const std::shared_ptr<CharacterProgressData> record = character->GetCharacterProgressData();
        if (!record || !record->IsValid()) {
            return nullptr;
        }
    }
    return hero;
}

// Raises the refresh flags after a cheat and also clears comicManagementResetScroller.
// MarkChangedKeepingScroller raises the same three flags but leaves that fourth one at whatever
// value it had.
void UICharacterInfo::MarkChangedForCheat() {
    GameStateData& state = GameState();
    state.comicManagementModifiedComicList = true;
    state.comicManagementResetScroller = false;
    state.metagameMapForceRefresh = true;
    state.comicManagementModifiedCharacter = true;
}

#if TSR_DEVELOPER
namespace {

// Marks the hero and the lists changed, and leaves the roster's scroll where it was.
void MarkChangedKeepingScroller() {
    GameStateData& state = GameState();
    state.comicManagementModifiedComicList = true;
    state.metagameMapForceRefresh = true;
    state.comicManagementModifiedCharacter = true;
}

// Accepts a null hero and answers null for it, as for a comic that is not a character, so callers
// can pass the result of RequestedHeroComic straight in and test once.
std::shared_ptr<CharacterProgressData> RecordOf(const std::shared_ptr<Comic>& hero) {
    const auto* character = dynamic_cast<const ComicCharacter*>(hero.get());
    return character ? character->GetCharacterProgressData() : nullptr;
}

}  // namespace

// Climbs one level per pass by awarding exactly the XP that the next level still needs. Both the
// record and its definition are tested again on each pass, and nothing happens for a hero already
// at the top.
void UICharacterInfo::CheatAddMaxLevel() {
    while (characterProgressData && characterProgressData->IsValid() && characterBaseData &&
           !characterProgressData->AtMaxEffectiveLevel()) {
        // The level is noted before the award, because an award that raises nothing would
        // otherwise repeat without end.
        const int before = characterProgressData->GetCurrentEffectiveLevel();
        characterProgressData->AwardXP(characterProgressData->GetXPToNextEffectiveLevel(),
                                       characterBaseData->GetMaxPossibleEffectiveLevel(), false);
        if (characterProgressData->GetCurrentEffectiveLevel() == before) {
            break;  // The cap of the definition stops it short of the record's own maximum.
        }
    }
}

void UICharacterInfo::CheatAddLevel() {
    if (characterProgressData && characterProgressData->IsValid() && characterBaseData &&
        !characterProgressData->AtMaxEffectiveLevel()) {
        characterProgressData->AwardXP(characterProgressData->GetXPToNextEffectiveLevel(),
                                       characterBaseData->GetMaxPossibleEffectiveLevel(), false);
    }
}

// Works in two steps on two sources: the levels go to the record that the screen holds, the
// promotion to the hero named in the game state. If that hero can't be resolved, the first step
// still stands but no promotion follows and no flags are raised.
void UICharacterInfo::LevelUpChampion() {
    CheatAddMaxLevel();
    if (const auto record = RecordOf(RequestedHeroComic(false))) {
        record->CheatPromoteToChampion();
        MarkChangedForCheat();
    }
}

void UICharacterInfo::UnlockAllCharacters() {
    CurrentPlayer().UnlockAllCharacters();
}

void UICharacterInfo::SetCharacterToMaxChampionLevelMinusOne() {
    if (const auto record = RecordOf(RequestedHeroComic(true))) {
        record->SetChampMaxMinusOne();
        MarkChangedForCheat();
    }
}

void UICharacterInfo::SetCharacterToMaxChampionLevel() {
    if (const auto record = RecordOf(RequestedHeroComic(true))) {
        record->SetChampMax();
        MarkChangedForCheat();
    }
}

// The event goes out before the hero is looked up, and so even when there turns out to be no hero
// to ascend.
void UICharacterInfo::AscendCharacter() {
    UIManager::BroadcastEvent("CheatSetToMaxAbilitiesAndLevel");
    const std::shared_ptr<Comic> hero = RequestedHeroComic(true);
    const auto record = RecordOf(hero);
    if (!record) {
        return;
    }
    const CharacterBaseData* definition = CharacterManager::TryGetData(record->GetIdentifier());
    if (definition && definition->CanAscend()) {
        if (record->Ascend()) {
            // The hero can't be null here, because RecordOf gives a record only for a comic that
            // exists.
            hero->NotifyAscended(record->GetIdentifier());
        }
        MarkChangedForCheat();
        GameState().ascensionPlayRefreshVFX = true;
        CurrentPlayer().SaveToSaveGame(-1, false);
    }
}

void UICharacterInfo::GiveAscendedCovers() {
    if (const auto record = RecordOf(RequestedHeroComic(true))) {
        record->CheatAddChampionLevel();
        MarkChangedKeepingScroller();
    }
}

void UICharacterInfo::AddAscendedCoversToNextLevelMinusOne() {
    if (const auto record = RecordOf(RequestedHeroComic(true))) {
        record->CheatAddAscendedCoverMinusOne();
        MarkChangedKeepingScroller();
    }
}

// Raises one ability by one level, within two limits: the slot's own maximum for the current
// ability set, and the hero's maximum level over the sum of the abilities. With a slot at 4 of 5
// and a sum of 12 under a maximum of 13, the call gives 5 and 13; the next call changes no level.
void UICharacterInfo::CheatUpgradeAbilitySlot(int uAbilitySlot) {
    GameStateData& state = GameState();
    // The flags are raised before any check, so a call that is refused below still asks for a
    // refresh.
    state.comicManagementModifiedCharacter = true;
    state.comicManagementModifiedComicList = true;
    if (!charComic) {
        return;
    }
    const CharacterBaseData* definition = CharacterManager::TryGetData(charComic->GetIdentifier());
    const std::shared_ptr<CharacterProgressData> record = charComic->GetCharacterProgressData();
    // The slot can come straight from a command parameter, so both ends of its range are tested
    // before it is used as an index.
    if (!definition || !record || uAbilitySlot < 0 || uAbilitySlot >= definition->GetNumAbilitySlots()) {
        return;
    }
    const int level = record->GetAbilitySlotUpgradeLevel(uAbilitySlot);
    if (level >= definition->GetNthAbilitySlotAbilityMaxUpgradeLevels(uAbilitySlot, CurrentAbilitySet(uAbilitySlot)) ||
        record->GetTotalAbilityLevels(false) >= definition->GetMaxLevel()) {
        return;
    }
    // The level shown so far is kept for the first three slots only, and it must be read before
    // the new level is written below.
    if (uAbilitySlot < 3) {
        state.comicInfoPreviousCharacterAbilityLevel(uAbilitySlot) =
            record->GetAbilitySlotUpgradeLevelVisualOnly(uAbilitySlot);
    }
    record->SetAbilitySlotUpgradeLevel(uAbilitySlot, level + 1);
    record->OnCheatUpgradeAbility(uAbilitySlot);
    state.comicInfoPlayUpgradeAbilityEffect = uAbilitySlot;
    CurrentPlayer().SaveToSaveGame(-1, false);
}

void UICharacterInfo::ComicInfoMaxAbilitiesAndLevels() {
    if (!charComic) {
        return;
    }
    const CharacterBaseData* definition = CharacterManager::TryGetData(charComic->GetIdentifier());
    if (!definition || !charComic->GetCharacterProgressData()) {
        return;
    }
    // Surplus calls do no harm, because each one stops at the limits. The slots are filled in
    // order and share the limit on the sum: from zero with a maximum of 13 they can reach 5, 5 and
    // 3, while a maximum of 10 leaves nothing for the third.
    for (int i = 0; i < 5; ++i) {
        CheatUpgradeAbilitySlot(0);
    }
    for (int i = 0; i < 5; ++i) {
        CheatUpgradeAbilitySlot(1);
    }
    if (definition->GetNumAbilitySlots() > 2) {
        for (int i = 0; i < 3; ++i) {
            CheatUpgradeAbilitySlot(2);
        }
    }
    // The screen's record is tested apart from the one that charComic gave above, since the two
    // are separate members.
    if (characterProgressData) {
        const int top = definition->GetMaxPossibleEffectiveLevel();
        characterProgressData->AwardXPToLevel(top, top, false, false, false);
    }
}

void UICharacterInfo::BankingCoversBankOneCover() {
    if (charComic && characterProgressData && characterProgressData->IsValid()) {
        characterProgressData->BankCoverWithoutAnalytics();
    }
}

void UICharacterInfo::BankingCoversSetBankedCoversToMax() {
    if (charComic && characterProgressData && characterProgressData->IsValid()) {
        int maximum = 0;
        // A rarity without a setting counts as 0, so a failed lookup empties the bank and doesn't
        // store whatever the lookup left in the variable.
        if (!GameSettingsManager::GetMaxBankedCoversByRarity(characterProgressData->GetRarityValue(), maximum)) {
            maximum = 0;
        }
        characterProgressData->SetBankedCovers(maximum);
    }
}

void UICharacterInfo::BankingCoversUnbankCovers() {
    if (charComic && characterProgressData && characterProgressData->IsValid()) {
        characterProgressData->SetBankedCovers(0);
    }
}
#endif

}  // namespace tsr
