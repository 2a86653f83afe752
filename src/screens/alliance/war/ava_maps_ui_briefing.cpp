// The attack briefing of the war's overlay: the chapter map's mission popup, filled from the attack mission that the
// window has prepared, whose waves hold the defenders as their enemies.
#include <algorithm>
#include <string>
#include <vector>

#include "alliance/alliance_role.h"
#include "app/settings/environment_manager.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/controls/ui_audio_data.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/missions/enemy_portrait.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"

namespace tsr {

namespace {

// The mission's waves in order; a mission without waves is its own.
std::vector<const Mission*> WaveMissions(const Mission& mission) {
    // An ID that finds no mission is skipped, so the result can be shorter than the horde wave
    // count and later waves move up. If nothing is found, or there is no mission manager, the
    // mission itself stands in. The list is therefore never empty. The pointers are borrowed, the
    // last one from the caller's argument, so they must not outlive it.
    std::vector<const Mission*> waves;
    const MissionManager* missions = MissionManager::GetInstance();
    for (int wave = 0; wave < mission.GetHordeWaveCount(); ++wave) {
        if (const Mission* found = missions ? missions->GetMission(mission.GetHordeWaveID(wave)) : nullptr) {
            waves.push_back(found);
        }
    }
    if (waves.empty()) {
        waves.push_back(&mission);
    }
    return waves;
}

// Flattens one per-enemy list of each wave into a single list in wave order: waves of 3 and 2
// enemies give indices 0 to 4, and index 3 is the second wave's first enemy. The callers join
// names, ranks, levels and costumes separately and read them with the same index, so these line up
// only while each wave's lists are as long as its enemy list.
template <class T, class Get>
std::vector<T> Joined(const std::vector<const Mission*>& waves, Get get) {
    std::vector<T> all;
    for (const Mission* wave : waves) {
        // The lambdas return by value, so this reference keeps one temporary alive for the whole
        // pass. Calling get separately for begin and end would pair iterators from two different
        // vectors.
        const auto& part = get(*wave);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Every role other than Member and Admin falls to "Applicant", so a role added to the enum later
// reads as "Applicant" until it gets its own case.
const char* AllianceRoleName(AllianceRole role) {
    switch (role) {
        case AllianceRole::Member: return "Member";
        case AllianceRole::Admin: return "Admin";
        default: return "Applicant";
    }
}

// Lets the callers read lists that may be shorter than the enemy list: a missing entry gives null
// and each caller picks its own fallback. The pointer goes into the list itself, so it holds only
// while the list lives and is not resized. It does not work for std::vector<bool>, whose elements
// have no address.
template <class T>
const T* ElementOrNull(const std::vector<T>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

// Goes through the waves in the same order as MakeDisplayInfoHolder, so index i means the same
// defender in both. OpenPIP does not call this but reads what it leaves in kasEnemyPortraitSym, so
// it has to run for the same mission before the briefing is filled.
void AVAMapsUI::SetEnemyPortraitData(const Mission& mission) {
    const std::vector<const Mission*> waves = WaveMissions(mission);
    const auto enemies = Joined<HString>(waves, [](const Mission& m) { return m.GetEnemies(); });
    const auto supports = Joined<HString>(waves, [](const Mission& m) { return m.GetEnemySupportRGs(); });
    const auto ranks = Joined<int>(waves, [](const Mission& m) { return m.GetEnemySupportRanks(); });
    const auto costumes = Joined<HString>(waves, [](const Mission& m) { return m.GetEnemyCostumes(); });
    for (size_t i = 0; i < enemies.size(); ++i) {
        // Stays empty when the character is unknown, and is still stored and registered below, so
        // that slot does not keep the face of an earlier attack's defender.
        SpriteReference portrait;
        if (const CharacterBaseData* enemy = CharacterManager::GetCharacter(enemies[i])) {
            const HString* costume = ElementOrNull(costumes, i);
            portrait = enemy->GetMissionInfoPortraitFilePath(costume ? *costume : HString()).Get();
        }
        // One new element per pass is enough: i rises by one from 0, so the list is never more
        // than one short. It is not shrunk for a smaller attack; entries past the current enemy
        // count stay, and OpenPIP does not read them because it stops at that count.
        if (kasEnemyPortraitSym.size() <= i) {
            kasEnemyPortraitSym.emplace_back();
        }
        kasEnemyPortraitSym[i] = portrait;
        UIManager::UpdateTextureReplacement("EnemyPortrait_" + std::to_string(i), portrait);

        // Registered even when it stays empty, so a defender without a support replaces the cover
        // that an earlier briefing left under the same name.
        SpriteReference supportCover;
        const HString* group = ElementOrNull(supports, i);
        if (group && !group->IsEmpty()) {
            const std::vector<CharacterBaseData*>& definitions =
                CharacterManager::GetSupportDataListForRecruitmentGroup(group->ToString());
            const int rank = ElementOrNull(ranks, i) ? *ElementOrNull(ranks, i) : 0;
            const int count = static_cast<int>(definitions.size());
            // Each rank shows its own support, the top rank included; anything else shows the first.
            const CharacterBaseData* chosen = nullptr;
            // Ranks count from 1 and the list from 0. With 4 definitions, rank 4 takes index 3,
            // while rank 0 (also used when the rank is missing) and rank 5 both take index 0. An
            // empty list leaves chosen null, and then no comic is looked up.
            if (rank >= 1 && rank <= count) {
                chosen = definitions[static_cast<size_t>(rank - 1)];
            } else if (count > 0) {
                chosen = definitions.front();
            }
            if (const ComicBaseData* comic =
                    chosen ? ComicManager::GetComicBaseDataThatAwardsCharacter(chosen->GetIdentifier()) : nullptr) {
                supportCover = comic->GetCoverIconFilePath();
            }
        }
        // The support names are a fixed set of kMaxEnemyPortraits, while the portrait names above
        // are built from the index and have no limit. With 12 defenders all 12 portraits are
        // registered, but supports only for indices 0 to 8.
        if (i < kaEnemySupportPortraitSym.size()) {
            UIManager::UpdateTextureReplacement(kaEnemySupportPortraitSym[i], supportCover);
        }
    }
    // The background comes from the attack mission itself, not from its waves, so one environment
    // stands for the whole attack.
    if (const EnvironmentManager* environments = EnvironmentManager::GetInstance()) {
        UIManager::UpdateTextureReplacement("EOMissionInfoBG",
                                            environments->GetEOMissionInfoBGFilePath(mission.GetEnvironment()));
    }
}

bool AVAMapsUI::OpenPIP(Mission* mission, std::string_view objectiveName, int objectiveIndex) {
    if (!mission) {
        return false;
    }
    // The attack is remembered before the popup is looked at, so a false result from the overload
    // below still leaves both fields pointing at this attack. The pointer is plain and does not
    // keep the mission alive.
    avaMission = mission;
    currObjectiveIndex = objectiveIndex;
    const DisplayInfo info = MakeDisplayInfoHolder(*mission, objectiveName);
    return OpenPIP(&info);
}

// Gathers what the briefing shows into one record of parallel arrays, with one entry per defender
// over all waves. It changes nothing on the overlay; OpenPIP does the showing. Facts about the
// mission as a whole are read from the attack mission, facts about the defenders from the joined
// waves.
AVAMapsUI::DisplayInfo AVAMapsUI::MakeDisplayInfoHolder(const Mission& mission, std::string_view objectiveName) const {
    DisplayInfo info;
    const std::vector<const Mission*> waves = WaveMissions(mission);
    const auto enemies = Joined<HString>(waves, [](const Mission& m) { return m.GetEnemies(); });
    const auto levels = Joined<int>(waves, [](const Mission& m) { return m.GetEnemyEffectiveLevels(); });
    const auto supportLevels = Joined<int>(waves, [](const Mission& m) { return m.GetEnemySupportLevels(); });
    const auto supportRanks = Joined<int>(waves, [](const Mission& m) { return m.GetEnemySupportRanks(); });
    const auto abilityEntries =
        Joined<MissionAbilityLevelEntry>(waves, [](const Mission& m) { return m.GetEnemyAbilitiesLevels(); });
    const std::string missionId = mission.GetIdentifier();

    info.missionID = mission.identifier;
    const MissionManager* missions = MissionManager::GetInstance();
    const std::string& unified = mission.unifiedRewardsMissionIdentifier.ToString();
    // Rewards can be counted on a shared mission. When that identifier is empty or finds no
    // mission, the progress of this mission is used instead, so the two totals are filled either
    // way.
    const Mission* rewards = !unified.empty() && missions ? missions->GetMission(unified) : nullptr;
    (rewards ? *rewards : mission)
        .GetRewardsProgress(info.anMissionTotalMissionRewards, info.anMissionRemainingMissionRewards);
    info.asMissionName =
        LocalizationManager::LocalizeAndReplace("UI_AvAMap_AttackObjective", "${ObjectiveName}", objectiveName);
    // Counts the defenders of all waves, including those for which the popup has no portrait slot.
    // The number first picks the singular or plural text and then goes into its placeholder, so
    // both must come from the same count.
    const auto enemyCount = static_cast<int64_t>(enemies.size());
    info.asMissionDesc =
        LocalizationManager::Replace(LocalizationManager::LocalizeByQuantity(enemyCount, "UI_AvAMap_DefeatDefenders",
                                                                             "UI_AvAMap_DefeatDefenders_Plural"),
                                     "${Count}", std::to_string(enemyCount));
    info.abMissionIsPVP = mission.pvp;
    info.isLoadBearing = mission.isLoadBearing;
    info.abMissionIsRepeatable = mission.repeatable;
    info.isHeroic = mission.heroic;
    info.pairedMissionID = mission.pairedHeroicMission;

    // The mission's queries that fill their caches are not const.
    Mission& editable = const_cast<Mission&>(mission);
    const std::shared_ptr<PVPBattle>& pvpData = mission.GetPVPData();
    // The opponent's details need the flag and the battle data together, while abMissionIsPVP
    // above follows the flag alone. Below, test this local before touching pvpData, since the
    // pointer may be null.
    const bool pvp = mission.pvp && pvpData;
    if (pvp) {
        const EventsManager* events = EventsManager::GetInstance();
        // Without an events manager the leaderboard is null as well, which is why the block below
        // can use events without testing it again.
        const std::shared_ptr<Leaderboard> leaderboard =
            events ? events->GetLeaderboardInfo(pvpData->GetLeaderboardGuid(), false) : nullptr;
        if (leaderboard && leaderboard->IsValid()) {
            // A negative cached score counts as 0, so the rating change is worked out from a
            // rating of at least 0.
            const int attacker = std::max(events->GetCachedLeaderboardRank(pvpData->GetLeaderboardGuid()).score, 0);
            // Both outcomes use the same ratings and loss count and differ only in the won flag,
            // so the yield and win figures belong to the same moment.
            const auto change = [&](bool won) {
                return CurrentPlayer().GetPVPRatingChange(true, attacker, pvpData->GetOpponentRating(), won,
                                                          mission.NumPVPLosses(), mission.heroic, leaderboard->eloFlip,
                                                          leaderboard->scoreKValue);
            };
            info.afMissionPVPRatingChangeOnYield = change(false);
            info.afMissionPVPRatingChangeOnWin = change(true);
        }
        info.abMissionPVPIsPlayableWithCurrentRoster = editable.HasRosterToPlayPVPMission();
        info.afMissionPVPRating = pvpData->GetOpponentRating();
        info.abMissionPVPShowYieldNotDismiss = mission.NumPVPLosses() >= 1;
        info.abMissionPVPRetaliation = pvpData->IsRetaliation();
        info.asMissionPVPOpponentGuid = pvpData->GetOpponentGuid();
        info.asMissionPVPOpponentName = pvpData->GetOpponentName();
        info.asMissionPVPOpponentAllianceGuid = pvpData->GetOpponentAllianceGuid();
        info.asMissionPVPOpponentAllianceName = pvpData->GetOpponentAllianceName();
        info.asMissionPVPOpponentAllianceRole = AllianceRoleName(pvpData->GetOpponentAllianceRole());
    }

    const int count = static_cast<int>(enemies.size());
    info.acMissionEnemies = count;
    const size_t n = enemies.size();
    // From here every per-enemy array has n entries, because OpenPIP indexes them all by portrait
    // slot without checking their sizes. A new per-enemy field needs its own line here. The values
    // set now are also what an unknown character keeps: empty name, level 0, rarity 1, no bonus
    // and no abilities.
    info.aasMissionEnemyName.resize(n);
    info.aaMissionEnemyLevel.resize(n);
    info.aaMissionEnemyRarityValue.assign(n, 1);
    info.abMissionEnemySpecialEdition.assign(n, false);
    info.missionEnemyAscended.assign(n, false);
    info.missionEnemySupportLevel.assign(n, 0);
    info.missionEnemySupportRarityValue.assign(n, 0);
    info.abMissionEnemyChampion.assign(n, false);
    info.abMissionEnemyHasBonus.assign(n, false);
    info.asMissionEnemyBonusFrameName.assign(n, std::string());
    info.aacMissionAbilityLevels.assign(n, std::nullopt);
    info.asMissionPVPCurrentHealth.assign(n, 0);
    info.asMissionPVPMaxHealth.assign(n, 0);

    const std::vector<std::shared_ptr<MissionTask>>& tasks = mission.GetTasks();
    info.acMissionTasks = static_cast<int>(tasks.size());
    // The four task arrays get the same length as acMissionTasks, since OpenPIP reads them by row
    // up to that count.
    info.aasMissionTaskDesc.assign(tasks.size(), std::string());
    info.aafMissionTaskPercentComplete.assign(tasks.size(), 0.0f);
    info.aabMissionTaskComplete.assign(tasks.size(), false);
    info.aabMissionTaskHideable.assign(tasks.size(), false);
    info.abMissionCanStart = mission.CanBeStarted();
    std::vector<std::string> loaned;
    mission.GetLoanedTeamMates(loaned);
    info.abMissionHasLoanedTeamMates = !loaned.empty();
    info.abMissionHasAllowedCategories = !editable.GetAllowedCategories().empty();
    info.localizedAllowedCategories = BattleTeamSelectSlotRequirements(editable).localizedAllowedCategories;
    info.abMissionHasRequiredCategories = mission.HasRequiredCategories();
    info.abMissionIsCompleted = mission.IsCompleted(false);
    info.abMissionIsLockedByExclusion = mission.IsLockedByExclusion();
    info.abMissionHasDialog = mission.DoesHavePreBattleDialogue();
    info.asMissionIsLockedByExclusionMessageOverride = mission.GetLockedByExclusionDescOverride().ToString();
    info.abMissionPuzzleMode = mission.IsPuzzleModeMission();
    info.anMissionEventScore = mission.GetCompletionEventScore();
    info.anMissionEventMaxScore = static_cast<float>(mission.GetCompletionEventMaxScore());
    info.abMissionHasChildLeaderboard = !mission.GetChildLeaderboardGuid().empty();
    // The level range and wave figures are set for hordes only; any other mission keeps the
    // record's defaults.
    if (mission.IsHorde()) {
        int minLevel = 0, maxLevel = 0;
        mission.GetHordeWavesLevelRange(minLevel, maxLevel);
        info.abMissionIsHorde = true;
        info.anMissionMinEnemyLevel = minLevel;
        info.anMissionMaxEnemyLevel = maxLevel;
        info.anMissionMaxHordeWave = mission.GetHordeWaveCount();
        info.anMissionNextHordeWaveReward = mission.GetHordeWaveOfNextUnearnedReward();
    }
    info.hasBeenReset = false;

    for (size_t i = 0; i < n; ++i) {
        const CharacterBaseData* enemy = CharacterManager::GetCharacter(enemies[i]);
        // A first answer from the identifier alone. Where the opponent's own progress is known, it
        // overrides this a few lines down, so the order matters.
        info.missionEnemyAscended[i] = CharacterManager::IsAscendedCharacterIdentifier(enemies[i].ToString());
        // Null outside a PVP battle, when the opponent's list is shorter than the enemy list, or
        // when the entry itself is null. The code below treats all three alike and falls back to
        // the mission's own data.
        const CharacterProgressData* opponent =
            pvp ? ElementOrNull(pvpData->GetEnemyData(), i) ? ElementOrNull(pvpData->GetEnemyData(), i)->get() : nullptr
                : nullptr;
        if (opponent) {
            info.abMissionEnemyChampion[i] = opponent->IsChampionStatusUnlocked();
            info.missionEnemyAscended[i] = opponent->IsAscended();
            // Health needs both the progress record and the character's base data; otherwise both
            // values stay 0. Current and maximum health go through the same modifier at the same
            // level, so they remain comparable.
            if (enemy) {
                const int level = opponent->GetCurrentEffectiveLevel();
                info.asMissionPVPCurrentHealth[i] =
                    enemy->TryModifyPerMissionHealthStat(opponent->GetHealth(), missionId, level, 1);
                info.asMissionPVPMaxHealth[i] =
                    enemy->TryModifyPerMissionHealthStat(opponent->GetMaxHealth(), missionId, level, 1);
            }
        }
        // The mission's own level list wins, then the opponent's progress, then 0. An entry of 0
        // in the list counts as given and does not fall through to the opponent.
        int effectiveLevel = 0;
        if (const int* level = ElementOrNull(levels, i)) {
            effectiveLevel = *level;
        } else if (opponent) {
            effectiveLevel = opponent->GetCurrentEffectiveLevel();
        }
        info.missionEnemySupportLevel[i] = ElementOrNull(supportLevels, i) ? *ElementOrNull(supportLevels, i) : 0;
        info.missionEnemySupportRarityValue[i] = ElementOrNull(supportRanks, i) ? *ElementOrNull(supportRanks, i) : 0;
        // Ascension, champion and support values are already set by now, so they survive for an
        // unknown character. Everything after this line needs the base data.
        if (!enemy) {
            continue;
        }
        // The effective level is first adjusted for this mission and then turned into the level
        // players see. The cast cuts the fraction off, so 57.9 is looked up as 57.
        const float levelStat = enemy->GetBaseStatForEffectiveLevelAndMission(
            effectiveLevel, CharacterStatType::EffectiveLevel, missionId, mission.pvp, true);
        info.aaMissionEnemyLevel[i] = enemy->GetDisplayLevelForEffectiveLevel(static_cast<int>(levelStat));
        if (const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(enemy->GetIdentifier())) {
            info.aaMissionEnemyRarityValue[i] = comic->GetRarityValue();
            info.abMissionEnemySpecialEdition[i] = comic->IsSpecialEdition();
        }
        info.abMissionEnemyHasBonus[i] = enemy->HasMissionBonus(missionId, 1);
        if (info.abMissionEnemyHasBonus[i]) {
            info.asMissionEnemyBonusFrameName[i] = enemy->GetMissionBonusFrameForMission(missionId);
        }
        info.aasMissionEnemyName[i] = enemy->GetLocalizedName();
        MetagameMap::EnemyAbilityLevelInfo abilities;
        for (int slot = 0; slot < enemy->GetNumAbilitySlots(); ++slot) {
            const ColorType colour = enemy->GetNthAbilitySlotColor(slot);
            // Starts from the character's default strength for that colour. A known opponent's
            // slot level replaces it; otherwise the mission's entry does, if it reaches this slot.
            // With an entry of 2 levels and 3 slots, the third slot keeps the default.
            int level = enemy->GetAbilityUpgradeStrengthForColor(colour);
            if (opponent) {
                level = opponent->GetAbilitySlotUpgradeLevel(slot);
            } else if (const MissionAbilityLevelEntry* entry = ElementOrNull(abilityEntries, i)) {
                if (const int* slotLevel = ElementOrNull(entry->abilityLevels, static_cast<size_t>(slot))) {
                    level = *slotLevel;
                }
            }
            // Level and colour are pushed as a pair, so position k in both lists is the same
            // ability slot. SetAbilityLevelInfo receives the two lists side by side.
            abilities.abilityLevels.push_back(CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level));
            abilities.abilityColors.push_back(colour);
        }
        info.aacMissionAbilityLevels[i] = std::move(abilities);
    }
    return info;
}

// Sets look, text and clickability together, so every outcome of the briefing goes through here.
// It dereferences the popup without a test; OpenPIP has already returned if there is none.
void AVAMapsUI::SetStartButton(std::string_view look, std::string_view labelToken, bool playable) {
    PinInformationPopup& popup = *pinInformationPopup;
    // The pointer and the controller version of the button carry the same labels and must show the
    // same state. Either may be absent.
    for (const Ref<SimpleAnimator>* states :
         {&popup.startMissionPointerButtonStates, &popup.startMissionControllerButtonStates}) {
        if (*states) {
            (*states)->GotoAndStopByLabel(look);
        }
    }
    if (popup.startMissionPointerButtonLabel) {
        popup.startMissionPointerButtonLabel->SetText(LocalizationManager::GetString(labelToken));
    }
    if (btnPIPStartMission) {
        btnPIPStartMission->SetInteractable(playable);
        if (!playable) {
            btnPIPStartMission->SetAudioType(UIAudioData::ButtonType::Disabled, UIAudioData::ResourceType::None,
                                             TileType::None);
        }
    }
}

// Fills the popup from the record alone, apart from the portrait symbols. The popup is reused
// between attacks, so each part is set or hidden explicitly; a part left untouched would still
// show the previous briefing. The caller must supply arrays at least as long as acMissionEnemies
// and acMissionTasks.
bool AVAMapsUI::OpenPIP(const DisplayInfo* info) {
    if (!info || !pinInformationPopup) {
        return false;
    }
    const DisplayInfo& record = *info;
    PinInformationPopup& popup = *pinInformationPopup;
    const bool pvp = record.abMissionIsPVP;
    SceneObjects::Show(&popup.Object(), true);
    SceneObjects::Show(popup.baseObject.Get(), true);
    if (popup.animator) {
        popup.animator->GotoAndPlayByLabel("AnimIn");
    }

    SceneObjects::Show(txtPIPMissionName.Get(), !pvp);
    SceneObjects::Show(popup.missionNameMC.Get(), pvp);
    SceneObjects::Show(popup.tabs.Get(), record.abMissionPuzzleMode);
    SceneObjects::Show(txtPIPPuzzleMode.Get(), record.abMissionPuzzleMode);
    // Heroic and normal missions have separate description labels. The one not chosen is hidden
    // explicitly, and puzzle mode hides the chosen one too, although its text is still set.
    const Ref<engine::Label>& story = record.isHeroic ? txtPIPMissionDescHeroic : txtPIPMissionDesc;
    const Ref<engine::Label>& other = record.isHeroic ? txtPIPMissionDesc : txtPIPMissionDescHeroic;
    if (story) {
        story->SetText(record.asMissionDesc);
    }
    SceneObjects::Show(story.Get(), !record.abMissionPuzzleMode);
    SceneObjects::Show(other.Get(), false);
    SceneObjects::Show(popup.eventScore.Get(), false);
    SceneObjects::Show(popup.pvpInfoPanel.Get(), pvp);
    SceneObjects::Show(mcRemotePlayerDataPipInfo.Get(), pvp);
    SceneObjects::Show(mcRemotePlayerDataPipInfoHitShape.Get(), pvp);
    const bool dismissable = pvp && record.abMissionPVPIsPlayableWithCurrentRoster;
    SceneObjects::Show(popup.pvpDismiss.Get(), dismissable);
    SceneObjects::Show(btnPIPPVPDismissManager.Get(), dismissable);

    if (pvp) {
        if (txtPIPPVPRatingNumber) {
            txtPIPPVPRatingNumber->SetText(LocalizationManager::FormatNumber(record.afMissionPVPRating));
        }
        if (txtPIPPVPYieldRatingChange) {
            txtPIPPVPYieldRatingChange->SetText(
                LocalizationManager::FormatNumber(record.afMissionPVPRatingChangeOnYield));
        }
        // Names that other players chose are shown as they typed them.
        if (popup.missionNameMCPlayerNameTxtLabel) {
            popup.missionNameMCPlayerNameTxtLabel->SetRichText(false);
            popup.missionNameMCPlayerNameTxtLabel->SetText(record.asMissionPVPOpponentName);
        }
        // An empty alliance name means the opponent has none: the name plate switches to its
        // player-only layout and the alliance line is hidden.
        const bool alliance = !record.asMissionPVPOpponentAllianceName.empty();
        if (popup.missionNameMC) {
            popup.missionNameMC->GotoAndStopByLabel(alliance ? "PlayerAlliance" : "PlayerOnly");
        }
        SceneObjects::Show(popup.missionNameMCAllianceNameTxt.Get(), alliance);
        if (popup.missionNameMCAllianceNameTxtLabel) {
            popup.missionNameMCAllianceNameTxtLabel->SetRichText(false);
            popup.missionNameMCAllianceNameTxtLabel->SetText(record.asMissionPVPOpponentAllianceName);
        }
        if (popup.eventScoreScoreLabel) {
            popup.eventScoreScoreLabel->SetText(LocalizationManager::LocalizeAndReplace(
                "UI_MetagameMap_PVPEventScoreWrapper", "${Score}",
                LocalizationManager::FormatNumber(record.afMissionPVPRatingChangeOnWin)));
        }
        if (!record.abMissionPVPIsPlayableWithCurrentRoster) {
            SceneObjects::Show(popup.pvpDismissBonus.Get(), false);
        }
    } else {
        SceneObjects::Show(popup.pvpDismissBonus.Get(), false);
        if (txtPIPMissionName) {
            txtPIPMissionName->SetText(LocalizationManager::LocalizeAndReplace("UI_MissionInfo_MissionNameWrapper",
                                                                               "${Name}", record.asMissionName));
        }
    }

    SceneObjects::Show(popup.waveInfoContainer.Get(), false);
    SceneObjects::Show(popup.missionEnemiesTop.Get(), true);
    if (popup.baseAnimator) {
        popup.baseAnimator->GotoAndStopByLabel("Default");
    }
    const int enemies = record.acMissionEnemies;
    if (popup.missionEnemiesTop) {
        // The layouts stop at three, so 3, 5 and also 0 enemies all use "Three"; only exactly 1
        // and 2 have their own.
        popup.missionEnemiesTop->GotoAndPlayByLabel(enemies == 1 ? "One" : enemies == 2 ? "Two" : "Three");
    }
    // Runs over the popup's slots, not the defenders: with more defenders than slots the rest are
    // not drawn, and spare slots are reset and switched off. The shown test must come before the
    // record is indexed, since its arrays end at the enemy count.
    for (size_t i = 0; i < popup.missionEnemy.size(); ++i) {
        EnemyPortrait* portrait = popup.missionEnemy[i].Get();
        if (!portrait) {
            continue;
        }
        portrait->Reset();
        const bool shown = static_cast<int>(i) < enemies;
        portrait->Object().SetActive(shown);
        if (!shown) {
            continue;
        }
        // The portrait is handed over as a sprite, the support only as a name. That name leads to
        // the cover registered for it in SetEnemyPortraitData.
        portrait->SetPortraitSymbol(i < kasEnemyPortraitSym.size() ? kasEnemyPortraitSym[i] : SpriteReference());
        portrait->SetSupportSymbol(i < kaEnemySupportPortraitSym.size() ? kaEnemySupportPortraitSym[i] : std::string());
        portrait->SetText(LocalizationManager::LocalizeAndReplace("UI_EnemyPortrait_TitleWrapper", "${Name}",
                                                                  record.aasMissionEnemyName[i]));
        portrait->SetXPLevel(record.aaMissionEnemyLevel[i]);
        portrait->SetRarityValue(record.aaMissionEnemyRarityValue[i]);
        portrait->SetSpecialEdition(record.abMissionEnemySpecialEdition[i]);
        portrait->SetChampion(record.abMissionEnemyChampion[i]);
        portrait->SetAscended(record.missionEnemyAscended[i]);
        portrait->SetMissionBonusDisplay(record.abMissionEnemyHasBonus[i], record.asMissionEnemyBonusFrameName[i]);
        portrait->SetHasSupport(record.missionEnemySupportLevel[i] > 0);
        portrait->SetSupportLevel(record.missionEnemySupportLevel[i]);
        portrait->SetSupportRarity(record.missionEnemySupportRarityValue[i]);
        // Without a value, as for an unknown character, the flags are hidden rather than drawn
        // from an empty list.
        if (const std::optional<MetagameMap::EnemyAbilityLevelInfo>& abilities = record.aacMissionAbilityLevels[i]) {
            portrait->SetAbilityLevelInfo(abilities->abilityLevels, abilities->abilityColors);
        } else {
            portrait->HideAbilityFlags();
        }
        if (pvp) {
            portrait->SetHealth(record.asMissionPVPCurrentHealth[i], record.asMissionPVPMaxHealth[i]);
        } else {
            portrait->HideHealth();
        }
    }

    bool containerShown = record.acMissionTasks > 0;
    int completedTasks = 0, hideableTasks = 0;
    PIPMissionTask* tasks = mcRequiredTaskContainer.Get();
    // Zero rows when there is no task container, so the loop below and the exclusion branch, which
    // asks for rows > 0, do not touch the null pointer.
    const size_t rows = tasks ? tasks->elements.size() : 0;
    for (size_t i = 0; i < rows; ++i) {
        const PIPMissionTask::PIPMissionElements& row = tasks->elements[i];
        const bool shown = static_cast<int>(i) < record.acMissionTasks;
        SceneObjects::Show(row.anima.Get(), shown);
        if (!shown) {
            continue;
        }
        if (row.txtDesc) {
            row.txtDesc->SetText(record.aasMissionTaskDesc[i]);
        }
        if (row.txtPercentComplete) {
            // The value is taken as already in percent and its fraction is cut off, so 99.9 reads
            // "99%" and 100% appears only when it is reached.
            row.txtPercentComplete->SetText(
                fmt::format("{0}%", static_cast<int>(record.aafMissionTaskPercentComplete[i])));
        }
        if (row.txtCompleted) {
            row.txtCompleted->SetText(LocalizationManager::GetString(
                record.aabMissionTaskComplete[i] ? "UI_MetagameMap_Done" : "UI_MetagameMap_NotDone"));
        }
        completedTasks += record.aabMissionTaskComplete[i] ? 1 : 0;
        hideableTasks += record.aabMissionTaskHideable[i] ? 1 : 0;
    }
    SetPIPTasksSelectedState(record, false);
    if (containerShown && hideableTasks < record.acMissionTasks && record.abMissionCanStart) {
        containerShown = false;
    }

    SceneObjects::Show(popup.heroicModeOffButton.Get(), false);
    SceneObjects::Show(popup.heroicModeOnButton.Get(), false);
    if (popup.allowedCategoriesText) {
        SceneObjects::Show(popup.allowedCategoriesText.Get(), record.isHeroic);
        popup.allowedCategoriesText->SetText(record.localizedAllowedCategories);
    }

    // The first match wins, so the order is the priority: a mission that is finished, not
    // repeatable and also excluded reads "Completed", not "Excluded". Moving a branch changes
    // which state the player sees when several apply.
    if (record.abMissionIsCompleted && !record.abMissionIsRepeatable) {
        SetStartButton("Completed", "UI_MetagameMap_MissionCompleted_REFRESH", false);
        containerShown = false;
    } else if (completedTasks < record.acMissionTasks && !record.abMissionCanStart) {
        SetStartButton("Locked", "UI_MetagameMap_MissionLocked_REFRESH", false);
    } else if (record.abMissionIsCompleted && record.abMissionIsRepeatable) {
        SetStartButton("Fight", "UI_MetagameMap_StartMission_REFRESH", true);
    } else if (record.abMissionIsLockedByExclusion) {
        SetStartButton("Excluded", "UI_MetagameMap_MissionExcluded_REFRESH", false);
        // When no tasks are on show, the first task row is borrowed for the reason of the
        // exclusion: its description takes the message, its percentage and status are blanked.
        // containerShown is then raised, which must happen before the container is shown or hidden
        // below.
        if (!containerShown && !record.asMissionIsLockedByExclusionMessageOverride.empty() && rows > 0) {
            const PIPMissionTask::PIPMissionElements& first = tasks->elements[0];
            SceneObjects::Show(first.anima.Get(), true);
            if (first.txtDesc) {
                first.txtDesc->SetText(
                    LocalizationManager::GetString(record.asMissionIsLockedByExclusionMessageOverride));
            }
            if (first.txtPercentComplete) {
                first.txtPercentComplete->SetText("");
            }
            if (first.txtCompleted) {
                first.txtCompleted->SetText("");
            }
            if (rows > 1) {
                SceneObjects::Show(tasks->elements[1].anima.Get(), false);
            }
            containerShown = true;
        }
    } else if (record.abMissionCanStart) {
        SetStartButton("Fight", "UI_MetagameMap_StartMission_REFRESH", true);
    } else {
        // Reached by a mission that cannot start though no task is outstanding. With 0 tasks, 0 <
        // 0 is false, so the earlier "Locked" branch does not catch it.
        SetStartButton("Locked", "UI_MetagameMap_MissionLocked_REFRESH", false);
    }
    // Applied once, after all the branches that can still change containerShown. A visible
    // container plays its opening from "Start"; a hidden one is parked on that label.
    if (tasks && tasks->anim) {
        SceneObjects::Show(tasks->anim.Get(), containerShown);
        if (containerShown) {
            tasks->anim->GotoAndPlayByLabel("Start");
        } else {
            tasks->anim->GotoAndStopByLabel("Start");
        }
    }

    SceneObjects::Show(btnPIPSubchapterRulesManager.Get(), record.abMissionHasChildLeaderboard);
    SceneObjects::Show(popup.teamUpAnim.Get(), false);
    SceneObjects::Show(popup.factionAnim.Get(), false);
    SceneObjects::Show(popup.deployedAnim.Get(), false);
    // Comes last, after the parts above have been shown or hidden for this attack. Going to page 0
    // keeps the page chosen in an earlier briefing from carrying over.
    popup.RecalculateActivePageCount();
    popup.GoToPageIndex(0, true);
    return true;
}

void AVAMapsUI::SetPIPTasksSelectedState(const DisplayInfo& info, bool selected) {
    PIPMissionTask* tasks = mcRequiredTaskContainer.Get();
    if (!tasks) {
        return;
    }
    // Bounded by both the task count and the rows that exist: 5 tasks on 3 rows touch rows 0 to 2.
    // Rows beyond the task count are left alone, as OpenPIP has hidden them.
    for (int i = 0; i < info.acMissionTasks && i < static_cast<int>(tasks->elements.size()); ++i) {
        if (const Ref<SimpleAnimator>& row = tasks->elements[static_cast<size_t>(i)].anima) {
            row->GotoAndStopByLabel(selected ? "Selected" : "Unselected");
        }
    }
}

}  // namespace tsr
