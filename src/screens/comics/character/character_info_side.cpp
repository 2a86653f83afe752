/*
 * Fills the costume and support areas of the character view, and handles the presses made there as
 * well as changes to the personal heroes. The refresh methods read the player, the comic and the
 * hero definitions again and hand the result to View(), so they have to run again after a change.
 * Equipping a costume changes the player, saves, and then redraws. The support presses instead
 * leave their choice in GameStateData and trigger a transition. While remoteRecordValid is set,
 * costume changes and personal hero selection are refused, and a support is shown as not the
 * player's own.
 */
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/kelm_feature.h"
#include "content/records/support_equip_flow_type.h"
#include "engine/base/sort.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/definition/character_art.h"
#include "heroes/definition/hero_look.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"

namespace tsr {

namespace {

// For code that cannot go on without the game state. GetSupportToEquipToCharacterComicInstanceId
// can, so it tests the instance itself.
GameStateData& SideGameState() {
    return Deref(GameStateData::GetInstance());
}

}  // namespace

// Owned costumes come first, then lower rarity, then the ID. Owned at rarity 4, unowned at 2 and
// owned at 3 sort as owned 3, owned 4, unowned 2. Each step decides only when the two values
// differ, so equal entries compare false both ways, as a sort needs. An entry without a comic
// counts as rarity 0.
bool CharacterInfo::CostumeInfoComparator::operator()(const CostumeInfo& a, const CostumeInfo& b) const {
    if (a.owned != b.owned) {
        return a.owned;
    }
    const int rarityA = a.comicBaseData ? a.comicBaseData->GetRarityValue() : 0;
    const int rarityB = b.comicBaseData ? b.comicBaseData->GetRarityValue() : 0;
    if (rarityA != rarityB) {
        return rarityA < rarityB;
    }
    return Collate(a.costumeID, b.costumeID) < 0;
}

// --- Costumes ---

void UICharacterInfo::RefreshCostumeEnabledness() {
    CharacterInfo& view = View();
    if (remoteRecordValid) {
        view.SetCostumesEnabled(false, false);
        return;
    }
    // Without a comic the stored identifier still names the hero, so his costumes can be enabled
    // while the second flag, which needs a comic, stays false.
    const std::string character = comic ? comic->GetIdentifier() : characterIdentifier;
    const CharacterBaseData* definition = character.empty() ? nullptr : CharacterManager::TryGetData(character);
    if (definition) {
        view.SetCostumesEnabled(definition->HasVisibleCostumes(), comic != nullptr);
    } else {
        view.SetCostumesEnabled(false, false);
    }
}

// Builds the list between BeginAddCostumeInfo and AddCostumeInfoComplete. A hero without visible
// costumes returns before the first of these, so the view is not touched at all.
void UICharacterInfo::RefreshCostumes() {
    if (!characterBaseData || !characterBaseData->HasVisibleCostumes()) {
        return;
    }
    const CharacterBaseData& character = *characterBaseData;
    const PlayerData& player = CurrentPlayer();
    const HString equipped = characterProgressData ? characterProgressData->GetCostumeID() : HString();
    // The recruitment group is part of the symbol, so the default covers of heroes in different
    // groups do not replace each other.
    const std::string defaultSymbol = fmt::format("EmptyCostumeIcon{0}", character.GetCharacterRecruitmentGroup());
    UIManager::UpdateTextureReplacement(defaultSymbol, character.GetDefaultCostumeComicCoverWidgetFilePath());
    CharacterInfo& view = View();
    // An empty costume ID means that the default look is worn, so the default entry is then the
    // equipped one.
    view.BeginAddCostumeInfo(equipped.IsEmpty(), defaultSymbol);
    std::vector<CharacterInfo::CostumeInfo> costumes;
    for (const auto& [costumeId, costume] : character.GetCostumes()) {
        const ComicBaseData* awarding = ComicManager::GetComicBaseDataThatAwardsCostume(costumeId.ToString());
        // A costume needs the comic that awards it for its cover and rarity. Without one it is
        // left out, even if the player owns it.
        if (!awarding) {
            continue;
        }
        const bool owned = player.OwnsCostume(costumeId);
        // Visibility of the awarding comic matters only for costumes not yet owned; an owned one
        // stays listed.
        if (!owned && !awarding->ShouldBeVisible()) {
            continue;
        }
        const std::string symbol = awarding->GetIdentifier();
        UIManager::UpdateTextureReplacement(symbol, awarding->GetCoverIconFilePath());
        costumes.push_back({costumeId.ToString(), &costume, awarding, owned, equipped == costumeId, symbol});
    }
    StableSort(costumes, CharacterInfo::CostumeInfoComparator());
    for (const CharacterInfo::CostumeInfo& entry : costumes) {
        auto config = std::make_shared<ComicWidgetSmallConfig>(entry.comicBaseData, entry.textureReplacement,
                                                               ComicWidgetSmallConfig::kNoAmountOverride);
        config->owned = entry.owned;
        view.AddCostumeInfo(config, entry.equipped);
    }
    view.AddCostumeInfoComplete();
}

// Only previews: the pose on the costumes page changes, while the player, the save and the summary
// stay as they are. CostumeEquipped makes the choice last.
void UICharacterInfo::CostumeSelected(const HString& costumeId) {
    if (remoteRecordValid || !characterProgressData || !characterBaseData) {
        return;
    }
    View().SetComicPoseTextureInfoCostumes(ksCharacterPoseSymbolCostumes,
                                           characterBaseData->GetComicInfoPoseTextureDataCostumes(),
                                           HeroLook(characterBaseData, costumeId).FullBody().Key());
}

void UICharacterInfo::CostumeEquipped(const HString& costumeId) {
    if (remoteRecordValid || !comic || !characterProgressData || !characterBaseData) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    // The costume goes onto the comic instance named by the progress data. This has to come before
    // ShowLook and RefreshCostumes, which both work from that progress data and would otherwise
    // draw the former choice.
    player.EquipCostumeToCharacter(costumeId, characterProgressData->GetComicInstanceID());
    player.SaveToSaveGame(-1, false);
    ShowLook(HeroLook(*characterProgressData));
    RefreshCostumes();
}

// Applies one look to the ability icon, both poses and the cover buttons together, so that they
// agree. The look must have a definition, since the pose data is read from it.
void UICharacterInfo::ShowLook(const HeroLook& look) {
    const CharacterBaseData& hero = Deref(look.Definition());
    UIManager::UpdateTextureReplacement(ksAbilityCharIconSymbol, look.Icon());
    const std::string& portrait = look.FullBody().Key();
    CharacterInfo& view = View();
    view.SetComicPoseTextureInfoSummary(ksCharacterPoseSymbolSummary, hero.GetComicInfoPoseTextureDataSummary(),
                                        portrait);
    view.SetComicPoseTextureInfoCostumes(ksCharacterPoseSymbolCostumes, hero.GetComicInfoPoseTextureDataCostumes(),
                                         portrait);
    // A look without a costume cover is fine here: the view then falls back to the cover of the
    // comic it shows.
    view.SetCoverButtonsLook(look.CostumeCover());
}

// --- Supports ---

void UICharacterInfo::RefreshSupportEnabledness() {
    // Supports are enabled only if rarity, feature unlock and current mission all allow it. The
    // minimum itself is enough: with a minimum of 3, a comic of rarity 3 passes and one of rarity
    // 2 does not.
    const int minimum = CharacterManager::GetSupportedCharacterMinimumRarity();
    bool rarity = false;
    if (comic) {
        // The cast yields null for a comic that is not a character comic, which leaves rarity
        // false.
        const auto* definition = dynamic_cast<const ComicBaseDataCharacter*>(comic->GetBaseData());
        rarity = definition && definition->GetRarityValue() >= minimum;
    } else if (remoteRecordValid && !characterIdentifier.empty()) {
        // A remote record may come without a comic, so the rarity is taken from the comic that
        // awards the character.
        const ComicBaseData* definition = ComicManager::GetComicBaseDataThatAwardsCharacter(characterIdentifier);
        rarity = definition && definition->GetRarityValue() >= minimum;
    }
    const bool feature = CurrentPlayer().IsFeatureUnlocked(KelmFeature::Supports);
    // Starts true because only a known PvP or AvA mission can forbid supports. No current mission,
    // or an identifier the manager does not accept, leaves them allowed.
    bool mission = true;
    const MissionManager* missions = MissionManager::GetInstance();
    if (!currentMission.empty() && missions && missions->IsMissionIdentifierValid(currentMission)) {
        if (const Mission* current = missions->GetMission(currentMission)) {
            const GameSettingsData& settings = GameSettingsManager::settings();
            if ((current->IsPVP() && !settings.GetSupportsEnabledInPvP()) ||
                (current->IsAVA() && !settings.GetSupportsEnabledInAvA())) {
                mission = false;
            }
        }
    }
    View().SetSupportsEnabled(rarity && feature && mission);
}

// With a character comic the player's own data answers; without one, the remote support kept in
// the game state does. The result can be null, and callers test for that.
std::shared_ptr<SupportProgressData> UICharacterInfo::GetFirstEquippedSupportForCharacter() const {
    if (charComic) {
        return CurrentPlayer().GetSupportProgressDataEquippedToCharacter(charComic->GetInstanceID());
    }
    return SideGameState().remoteSupportProgressData;
}

void UICharacterInfo::RefreshSupportArea() {
    const std::shared_ptr<SupportProgressData> support = GetFirstEquippedSupportForCharacter();
    const bool own = !remoteRecordValid;
    bool onCooldown = false;
    std::string cooldownText;
    if (support) {
        onCooldown = support->IsOnCooldown();
        const TimeSpan untilChange = CurrentPlayer().NextCalculateAgeChangeAt() - GameClient::GetCurrentServerTime();
        // Filled for a support whether or not it is on cooldown; onCooldown goes to the view as
        // its own argument.
        cooldownText = std::to_string(untilChange.Seconds());
    }
    CharacterInfo& view = View();
    // Called before the null check, so that the view also learns that the slot is empty.
    view.SetSupportInfo(support != nullptr, own, onCooldown, cooldownText);
    if (!support) {
        return;
    }
    UIMovieHelpers::UpdateSupportWidget(support->GetIdentifier(), {&view, &CharacterInfo::SetSupportCoverInfo},
                                        {&view, &CharacterInfo::SetSupportCoverInfo2}, support.get(), 0, own, false,
                                        false, false, false, {});
    const ComicBaseData* awarding = ComicManager::GetComicBaseDataThatAwardsCharacter(support->GetIdentifier());
    auto config = std::make_shared<ComicWidgetSmallConfig>(awarding, support->GetRecruitmentGroup() + "_WIDGET_Small",
                                                           ComicWidgetSmallConfig::kNoAmountOverride);
    // Shows the support's present rank in place of the rarity the config took from the awarding
    // comic.
    config->rarity = support->GetRank();
    view.UpdateHubSupportWidget(config, 0);
}

void UICharacterInfo::SelectedSupportDetails() {
    const std::shared_ptr<SupportProgressData> support = GetFirstEquippedSupportForCharacter();
    GameStateData& state = SideGameState();
    if (support) {
        state.supportInfoSupportId = support->GetIdentifier();
        // For a remote support the rank and level travel through the game state along with the ID.
        if (remoteRecordValid) {
            state.supportInfoRemoteSupport = true;
            state.supportInfoRemoteSupportRank = support->GetRank();
            state.supportInfoRemoteSupportLevel = support->GetLevel();
        }
    }
    UIManager::TriggerTransition("SupportDetailsSelected");
}

// Starts the flow with the character fixed and the support open, hence the cleared support ID.
// SelectedSupportLocked takes the other way: it fills in the support already equipped and goes to
// the confirmation.
void UICharacterInfo::SelectedSupportEquip() {
    GameStateData& state = SideGameState();
    state.supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
    state.supportEquipFlowSupportId.clear();
    // 0 stands for no character comic.
    state.supportEquipFlowCharacterComicInstanceId = charComic ? charComic->GetInstanceID() : 0;
    state.supportManagementModifiedSupportList = true;
    UIManager::TriggerTransition("SupportManagement");
}

void UICharacterInfo::SelectedSupportLocked() {
    const PlayerData& player = CurrentPlayer();
    const std::string group = player.GetSupportRGEquippedToCharacter(charComic ? charComic->GetInstanceID() : 0);
    if (group.empty()) {
        return;
    }
    const std::shared_ptr<SupportProgressData> support = player.GetSupportProgressData(group);
    GameStateData& state = SideGameState();
    state.supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
    // A group without progress data passes an empty ID, and the confirmation is still opened.
    state.supportEquipFlowSupportId = support ? support->GetIdentifier() : std::string();
    UIManager::TriggerTransition("SupportEquipConfirmSelected");
}

void UICharacterInfo::PlaySupportEquipFX() {
    View().PlayEquipFX();
}

int64_t UICharacterInfo::GetSupportToEquipToCharacterComicInstanceId() {
    const GameStateData* state = GameStateData::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    // Tests whether an ID has been stored, not whether it is nonzero. A stored 0 gets past this
    // and is left to the lookup below.
    if (!state || !player || !state->supportEquipFlowCharacterComicInstanceId) {
        return 0;
    }
    const int64_t id = *state->supportEquipFlowCharacterComicInstanceId;
    // The stored ID counts only while the player has progress data for it; otherwise the caller
    // gets 0, as it does when nothing is stored.
    return player->GetComicProgressData(id) ? id : 0;
}

// --- Favourites ---

bool UICharacterInfo::EnablePersonalHeroSelection() const {
    // Either a comic or an unowned roster character will do; with neither there is no hero to
    // mark.
    if (remoteRecordValid || (!IsPlayersUnownedRosterCharacter() && !comic) || !CurrentPlayer().IsOldFTUEFinished()) {
        return false;
    }
    return PersonalHeroesConfig::Enabled(true);
}

void UICharacterInfo::AddPersonalHero(const std::string& recruitmentGroup) {
    PlayerData& player = CurrentPlayer();
    player.AddPersonalHero(recruitmentGroup);
    player.SaveToSaveGame(-1, false);
    SideGameState().comicManagementModifiedComicList = true;
}

void UICharacterInfo::RemovePersonalHero(const std::string& recruitmentGroup) {
    PlayerData& player = CurrentPlayer();
    player.RemovePersonalHero(recruitmentGroup);
    // Runs after the removal, so it sees the list without this hero, and before the save, so that
    // the save comes last.
    CheckForShowingNoFavoriteHeroesTutorial(recruitmentGroup);
    player.SaveToSaveGame(-1, false);
    SideGameState().comicManagementModifiedComicList = true;
}

}  // namespace tsr
