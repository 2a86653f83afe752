// The chapter map's record of each mission, the pins of each location, and the normal and heroic pairs.

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "core/clips/simple_animator.h"
#include "core/pools/template_pool.h"
#include "engine/base/log.h"
#include "engine/files/preferences.h"
#include "screens/missions/map/current_chapter.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {

// The popup's object is reached through its animator, so a popup whose animator is not set counts
// as having no object.
SceneObject* MetagameMap::PipData::Object() const {
    return animator ? &animator->Object() : nullptr;
}

SceneObject* MetagameMap::OPipData::Object() const {
    return baseAnimator ? &baseAnimator->Object() : nullptr;
}

bool MetagameMap::MissionPinHolder::hasActivePin() const {
    return currentActivePin() != nullptr;
}

// Looks at which pin is switched on, not at which mission is preferred. UpdatePinVisibility leaves
// one pin of a pair active; if both were active, the normal one would be returned.
MissionPin* MetagameMap::MissionPinHolder::currentActivePin() const {
    if (normalPin && normalPin->Object().ActiveSelf()) {
        return normalPin.Get();
    }
    if (heroicPin && heroicPin->Object().ActiveSelf()) {
        return heroicPin.Get();
    }
    return nullptr;
}

// Finds a pin by its mission number even when it is switched off, so the hidden half of a pair can
// still be updated. Null means that this location has no pin for the mission, for example because
// it has been removed.
MissionPin* MetagameMap::MissionPinHolder::PinForMissionIndex(int i) const {
    if (normalPin && normalPin->missionIndex == i) {
        return normalPin.Get();
    }
    if (heroicPin && heroicPin->missionIndex == i) {
        return heroicPin.Get();
    }
    return nullptr;
}

std::string MetagameMap::NormalHeroicMissionPair::PairedMission::ToString() const {
    return fmt::format("#{0} - '{1}'", index, missionID.ToString());
}

std::string MetagameMap::NormalHeroicMissionPair::ToString() const {
    // The doubled braces are how the format library writes a literal brace, so the text comes out
    // as { normal: '...', heroic: '...' }.
    return fmt::format("{{ normal: '{0}', heroic: '{1}' }}", normal.ToString(), heroic.ToString());
}

MetagameMap::NormalHeroicMissionPair::MissionType MetagameMap::NormalHeroicMissionPair::MissionToShow(
    MissionType preferred) const {
    // A completed mission overrides the preference: with the normal one done, a preference for
    // heroic still shows normal. Without a completed one, anything other than heroic counts as
    // normal, so the result is never None.
    if (completedMission != MissionType::None) {
        return completedMission;
    }
    return preferred == MissionType::Heroic ? MissionType::Heroic : MissionType::Normal;
}

MetagameMap::NormalHeroicMissionPair::MissionType MetagameMap::preferredMissionType() const {
    // The choice is stored as the enumerator's number, so reordering MissionType would change the
    // meaning of preferences already saved. If none was saved, 0 is used.
    return static_cast<NormalHeroicMissionPair::MissionType>(Preferences::GetInt(preferredMissionTypeKey, 0));
}

void MetagameMap::preferredMissionType(NormalHeroicMissionPair::MissionType value) {
    // Writes to the preferences just when the value differs from the one stored.
    if (value != preferredMissionType()) {
        Preferences::SetInt(preferredMissionTypeKey, static_cast<int>(value));
    }
}

// Returns the record for a mission number and makes it if need be, so the setters can be called in
// any order of missions. Callers test for negative numbers first, as such a call is logged as an
// error.
MetagameMap::MissionDisplayInfoHolder& MetagameMap::GetMissionDisplayInfoHolder(int i) {
    if (i < 0) {
        Log::Error("Index out of range");
        // A negative number still has to yield a reference, so it gets a spare record that is
        // blanked on every such call. What is written to it reaches no mission and is gone at the
        // next call of this kind.
        static thread_local MissionDisplayInfoHolder loose;
        loose = MissionDisplayInfoHolder();
        return loose;
    }
    // The list is filled up to the number asked for: with 2 records, asking for 4 adds three. Each
    // record is allocated by itself, so references to records and the pointers kept in the pairs
    // stay good while the list grows.
    while (static_cast<int>(missionDisplays.size()) <= i) {
        missionDisplays.push_back(std::make_unique<MissionDisplayInfoHolder>());
    }
    return *missionDisplays[static_cast<size_t>(i)];
}

// Grows its list in the same way, but answers a negative location with null, so callers must test
// the result.
MetagameMap::MissionPinHolder* MetagameMap::GetMissionPinHolder(int i) {
    if (i < 0) {
        Log::Error("Index out of range");
        return nullptr;
    }
    while (static_cast<int>(missionPinHolders.size()) <= i) {
        missionPinHolders.push_back(std::make_unique<MissionPinHolder>());
    }
    return missionPinHolders[static_cast<size_t>(i)].get();
}

// Takes the slot itself and not a copy, so that it is emptied together with the release. A slot
// that still named a pooled pin could otherwise reach it after it has been handed out for another
// mission.
void MetagameMap::ReleasePin(Ref<MissionPin>& pin) {
    if (pin) {
        TemplatePool::TryRelease(&pin->Object());
    }
    pin = {};
}

// Clears the map for another chapter. Holders and records stay in their lists to be filled again
// by number; what goes is their content, the pairs, the selection and the play-tester's lists. The
// new map is selected last, after all of that is gone, and an empty id just clears.
void MetagameMap::ResetMissionInfo(const std::string& mapId) {
    for (int location = 0; location < static_cast<int>(missionPinHolders.size()); ++location) {
        RemovePinAt(location, std::nullopt);
        MissionPinHolder& holder = *missionPinHolders[static_cast<size_t>(location)];
        holder.normalPin = {};
        holder.heroicPin = {};
        // The location's placeholder goes back too; the next showing makes a new one where the chapter wants it.
        if (holder.pinParent) {
            TemplatePool::TryRelease(holder.pinParent.Get());
            holder.pinParent = {};
        }
    }
    for (const std::unique_ptr<MissionDisplayInfoHolder>& record : missionDisplays) {
        // The record keeps its old ids, so this mark is what stops the pair search in
        // SetMissionInfo from matching a mission of the chapter before. SetMissionInfo takes the
        // mark off when it fills the record again.
        record->hasBeenReset = true;
        record->abMissionCanStart = false;
    }
    // A pair names the pins of its missions; another chapter's numbers must not find them.
    pairedMissionsByIndex.Clear();
    oSelectedPin = {};
    // The pins go back to their pool and are not destroyed, so the play-tester's weights would still be those of the
    // pins as they were: they are weighed again for the new ones.
    cachedWeightingItems.reset();
    cachedWeightingButtons.clear();
    if (!mapId.empty()) {
        SelectMap(mapId);
    }
}

// Sets down an invisible placeholder that marks where a location's pins belong. SetMissionInfo
// copies its position when it makes a pin, so the location has to be set first; a pin that already
// exists is not moved from here.
void MetagameMap::SetMissionLocation(int location, float x, float y) {
    MissionPinHolder* holder = GetMissionPinHolder(location);
    if (!holder || !missionPinPlaceholder) {
        return;
    }
    Transform* container = PinContainer();
    if (!container) {
        return;
    }
    // A location that is set twice gives its first placeholder back to the pool, so that they do
    // not pile up.
    if (holder->pinParent) {
        TemplatePool::TryRelease(holder->pinParent.Get());
    }
    SceneObject& placeholder = TemplatePool::Spawn(*missionPinPlaceholder, container, false, true);
    holder->pinParent = Ref<SceneObject>(&placeholder);
    // The chapter's y grows downward and the container's upward, hence the sign: a location at
    // (120, 80) is placed at (120, -80).
    placeholder.GetTransform().SetAnchoredPosition(Vec2(x, -y));
    // The placeholder is needed for its position alone, so it is switched off.
    placeholder.SetActive(false);
}

// Fills a mission's record afresh, makes its pin and, once both halves are known, joins it with
// its normal or heroic partner. The details of enemies, tasks, waves and opponent are emptied here
// and come through their own setters, so those must be called afterwards or their values are lost.
void MetagameMap::SetMissionInfo(const HString& missionId, int nMission, int location, const std::string& name,
                                 const std::string& description, const std::string& puzzleText, int enemyCount,
                                 int taskCount, bool canStart, bool hasLoanedTeamMates, bool completed,
                                 bool lockedByExclusion, const std::string& exclusionTextOverride, bool puzzleMode,
                                 bool hasAllowedCategories, const std::string& localizedAllowedCategories,
                                 bool hasRequiredCategories, bool pvp, bool loadBearing, bool bossPin,
                                 bool challengePin, bool hasDialogue, int eventScore, bool repeatable,
                                 int remainingRewards, int totalRewards, bool largePin, bool allianceOnly,
                                 bool hasPinWarning, UnplayablePinDisplayOverride displayOverride, float maxScore,
                                 bool showChildLeaderboard, int childEntrants, int64_t childScore,
                                 const SpriteReference& pinIcon, bool heroic, const HString& pairedMissionId) {
    // Unlike the other setters, which quietly ignore a negative number, this one throws, since all
    // the later calls for the mission build on it.
    if (nMission < 0) {
        throw std::out_of_range(fmt::format("ERROR! In SetMissionInfo nMission {0} is out of bounds.", nMission));
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    MissionPinHolder* holder = GetMissionPinHolder(location);
    if (!holder) {
        return;
    }
    record.missionID = missionId;
    record.anMissionLocation = location;
    record.asMissionName = name;
    record.asMissionDesc = description;
    record.asPuzzleModeDesc = puzzleText;
    record.abMissionIsPVP = pvp;
    record.isLoadBearing = loadBearing;
    record.asMissionPVPOpponentGuid.clear();
    record.asMissionPVPOpponentName.clear();
    record.asMissionPVPOpponentAllianceName.clear();
    record.abMissionPVPIsPlayableWithCurrentRoster = false;
    // The count is capped and the lists are sized to it, which is what lets the enemy setters and
    // the popup index them after one comparison. A negative count stays in the record but gives
    // empty lists, and then every enemy index is refused.
    record.acMissionEnemies = std::min(enemyCount, kcMaxEnemies);
    const size_t enemies = static_cast<size_t>(std::max(record.acMissionEnemies, 0));
    record.aasMissionEnemyName.assign(enemies, {});
    record.aaMissionEnemyLevel.assign(enemies, 0);
    record.aaMissionEnemyRarityValue.assign(enemies, 0);
    record.abMissionEnemySpecialEdition.assign(enemies, false);
    record.missionEnemyAscended.assign(enemies, false);
    record.missionEnemySupportLevel.assign(enemies, 0);
    record.missionEnemySupportRarityValue.assign(enemies, 0);
    record.abMissionEnemyChampion.assign(enemies, false);
    record.abMissionEnemyHasBonus.assign(enemies, false);
    record.asMissionEnemyBonusFrameName.assign(enemies, {});
    record.asMissionPVPCurrentHealth.assign(enemies, 0);
    record.asMissionPVPMaxHealth.assign(enemies, 0);
    record.aacMissionAbilityLevels.assign(enemies, std::nullopt);
    record.acMissionTasks = std::min(taskCount, kcMaxTasks);
    // The tasks follow the same scheme as the enemies: a capped count, and five lists of that
    // length that are always resized together. A further list per task has to be added here too.
    const size_t tasks = static_cast<size_t>(std::max(record.acMissionTasks, 0));
    record.aasMissionTaskDesc.assign(tasks, {});
    record.aafMissionTaskPercentComplete.assign(tasks, 0);
    record.aabMissionTaskComplete.assign(tasks, false);
    record.aabMissionTaskHideable.assign(tasks, false);
    record.aabMissionTaskShowsRest.assign(tasks, false);
    record.abMissionCanStart = canStart;
    record.abMissionHasLoanedTeamMates = hasLoanedTeamMates;
    record.abMissionHasAllowedCategories = hasAllowedCategories;
    record.localizedAllowedCategories = localizedAllowedCategories;
    record.abMissionHasRequiredCategories = hasRequiredCategories;
    record.abMissionIsLockedByExclusion = lockedByExclusion;
    record.asMissionIsLockedByExclusionMessageOverride = exclusionTextOverride;
    record.abMissionIsCompleted = completed;
    record.abMissionPuzzleMode = puzzleMode;
    record.abMissionHasDialog = hasDialogue;
    record.abMissionIsRepeatable = repeatable;
    record.anMissionRemainingMissionRewards = remainingRewards;
    record.anMissionTotalMissionRewards = totalRewards;
    record.anMissionEventScore = eventScore;
    // The mission starts as one without waves, and -1 says that no wave reward is due.
    // SetMissionHordeInfo overwrites these for a horde mission; a number that was a horde before
    // would otherwise keep its wave banner.
    record.abMissionIsHorde = false;
    record.anMissionMaxHordeWave = 0;
    record.anMissionMinEnemyLevel = 0;
    record.anMissionMaxEnemyLevel = 0;
    record.anMissionNextHordeWaveReward = -1;
    record.abMissionHasChildLeaderboard = showChildLeaderboard;
    record.aoMissionEnemyTeamUp.reset();
    record.hasBeenReset = false;
    record.isHeroic = heroic;
    record.pairedMissionID = pairedMissionId;

    // A location has one slot for each difficulty, so the two missions of a pair can stand at the
    // same spot. Filling one releases just the pin of that slot and leaves the partner's alone.
    Ref<MissionPin>& slot = heroic ? holder->heroicPin : holder->normalPin;
    ReleasePin(slot);
    Transform* container = PinContainer();
    if (!container || !missionPinTemplate) {
        return;
    }
    MissionPin& pin =
        Deref(TemplatePool::Spawn(*missionPinTemplate, container, false, true).GetComponent<MissionPin>());
    slot = Ref<MissionPin>(&pin);
    pin.Init(oPip ? oPip->baseAnimator : Ref<SimpleAnimator>(), !canStart, puzzleMode, hasLoanedTeamMates,
             hasAllowedCategories, hasRequiredCategories, completed, pvp, challengePin);
    // The number is how the later setters find this pin again through PinForMissionIndex, and how
    // RemovePinAt tells which mission a pin belongs to.
    pin.missionIndex = nMission;
    pin.selectedCallback = {this, &MetagameMap::OnPinSelected};
    pin.openedCallback = {this, &MetagameMap::OnPinOpened};
    pin.pinWarningCallback = {this, &MetagameMap::OnPinWarning};
    pin.missionIconSymbol(pinIcon);
    pin.Object().SetName("mcMissionPin" + std::to_string(location));
    pin.largeSized(largePin);
    pin.bossPin(bossPin);
    pin.SetIsRepeatable(repeatable, remainingRewards > 0);
    pin.allianceOnly(allianceOnly);
    pin.hasPinWarning(hasPinWarning);
    pin.overrideUnplayablePinDisplay(displayOverride);
    pin.SetChildLeaderboardEnabled(showChildLeaderboard);
    pin.SetChildLeaderboardInfo(childEntrants, childScore);
    if (holder->pinParent) {
        // The pin and the placeholder are separate objects, so the position is copied once and not
        // followed.
        pin.GetTransform().SetPosition(holder->pinParent->GetTransform().Position());
    }
    record.anMissionEventMaxScore = maxScore;

    if (pairedMissionId.IsEmpty()) {
        return;
    }
    for (size_t other = 0; other < missionDisplays.size(); ++other) {
        MissionDisplayInfoHolder& match = *missionDisplays[other];
        // Both records must name each other and the other one must belong to the chapter now
        // loaded. The first mission of a pair finds no match, as its partner is not filled in yet;
        // the second makes the pair. If normal mission 3 is set first and heroic mission 7 later,
        // the call for 7 finds 3.
        if (match.missionID != pairedMissionId || match.pairedMissionID != missionId || match.hasBeenReset) {
            continue;
        }
        auto pair = std::make_shared<NormalHeroicMissionPair>();
        NormalHeroicMissionPair::PairedMission mine{nMission, missionId, &record, slot};
        // The partner's pin is taken from the other slot of this same location, so the two
        // missions of a pair must share a location.
        NormalHeroicMissionPair::PairedMission theirs{static_cast<int>(other), match.missionID, &match,
                                                      heroic ? holder->normalPin : holder->heroicPin};
        pair->normal = heroic ? theirs : mine;
        pair->heroic = heroic ? mine : theirs;
        using MissionType = NormalHeroicMissionPair::MissionType;
        // PVP missions never settle the choice, so both difficulties stay open to the player.
        // Otherwise the completed one is fixed, and the normal mission wins if both are completed.
        if (pvp) {
            pair->completedMission = MissionType::None;
        } else if (pair->normal.missionInfo->abMissionIsCompleted) {
            pair->completedMission = MissionType::Normal;
        } else if (pair->heroic.missionInfo->abMissionIsCompleted) {
            pair->completedMission = MissionType::Heroic;
        }
        // Both numbers lead to the same pair object, so it is found from whichever mission is
        // selected.
        pairedMissionsByIndex.Set(pair->normal.index, pair);
        pairedMissionsByIndex.Set(pair->heroic.index, pair);
        // The new pin may have come up beside its partner's, so the visibility is set at once to
        // leave one of them showing.
        UpdatePinVisibility(preferredMissionType());
        break;
    }
}

// Goes over the pairs alone, so a pin without a partner keeps its state. Each pair appears under
// two numbers and is handled twice, which does no harm because the second pass sets the same
// values. A missing pin is logged and its partner is still set.
void MetagameMap::UpdatePinVisibility(NormalHeroicMissionPair::MissionType preferred) {
    using MissionType = NormalHeroicMissionPair::MissionType;
    for (const auto& [index, pair] : pairedMissionsByIndex) {
        const bool heroic = pair->MissionToShow(preferred) == MissionType::Heroic;
        if (pair->normal.pin) {
            pair->normal.pin->Object().SetActive(!heroic);
        } else {
            Log::Error("Normal pin not found; mission ID is '{0}'", pair->normal.missionID.ToString());
        }
        if (pair->heroic.pin) {
            pair->heroic.pin->Object().SetActive(heroic);
        } else {
            Log::Error("Heroic pin not found; mission ID is '{0}'", pair->heroic.missionID.ToString());
        }
    }
}

void MetagameMap::SetMissionEnemyInfo(int nMission, int enemy, const std::string& name, int level, int rarity,
                                      bool special, bool champion, bool ascended, int health, int maxHealth,
                                      bool hasBonus, const std::string& bonusFrame, int supportLevel,
                                      int supportRarity) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    // Enemies beyond the cap are dropped without a message, since the record has no room for them.
    // If the cap left 3 enemies, 0 to 2 are stored and 3 is ignored.
    if (enemy < 0 || enemy >= record.acMissionEnemies) {
        return;
    }
    const size_t i = static_cast<size_t>(enemy);
    record.aasMissionEnemyName[i] = name;
    record.aaMissionEnemyLevel[i] = level;
    record.aaMissionEnemyRarityValue[i] = rarity;
    record.abMissionEnemySpecialEdition[i] = special;
    record.abMissionEnemyChampion[i] = champion;
    record.missionEnemyAscended[i] = ascended;
    // The health is stored for any mission, but FillPopup shows it for PVP missions alone.
    record.asMissionPVPCurrentHealth[i] = health;
    record.asMissionPVPMaxHealth[i] = maxHealth;
    record.abMissionEnemyHasBonus[i] = hasBonus;
    record.asMissionEnemyBonusFrameName[i] = bonusFrame;
    record.missionEnemySupportLevel[i] = supportLevel;
    record.missionEnemySupportRarityValue[i] = supportRarity;
}

void MetagameMap::AddMissionEnemyAbilityLevelInfo(int nMission, int enemy, int level, ColorType color) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    if (enemy < 0 || enemy >= record.acMissionEnemies) {
        return;
    }
    std::optional<EnemyAbilityLevelInfo>& info = record.aacMissionAbilityLevels[static_cast<size_t>(enemy)];
    // The first ability creates the entry; until then it is absent, and the popup hides the
    // enemy's ability flags.
    if (!info) {
        info.emplace();
    }
    // The level and the colour of one ability share an index, so the two lists must grow together.
    // Every call appends, and the order of the calls is the order kept. SetMissionInfo drops the
    // entry, so reloading a mission does not double its abilities.
    info->abilityLevels.push_back(level);
    info->abilityColors.push_back(color);
}

void MetagameMap::SetMissionEnemyTeamUp(int nMission, const TeamUpWidgetConfig& config) {
    if (nMission >= 0) {
        // The record keeps its own copy of the config. The popup takes its presence as the sign
        // that the enemies have a team-up, and SetMissionInfo removes it again.
        GetMissionDisplayInfoHolder(nMission).aoMissionEnemyTeamUp = config;
    }
}

void MetagameMap::SetMissionTaskInfo(int nMission, int task, const std::string& text, int percent, bool complete,
                                     bool hideable, bool showsRest) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    if (task < 0 || task >= record.acMissionTasks) {
        return;
    }
    const size_t i = static_cast<size_t>(task);
    record.aasMissionTaskDesc[i] = text;
    // The percentage arrives as a whole number, so 45 means 45%, and WriteTaskStatus prints it
    // without scaling. Nothing is redrawn from here; the popup takes the values when it is next
    // filled.
    record.aafMissionTaskPercentComplete[i] = static_cast<float>(percent);
    record.aabMissionTaskComplete[i] = complete;
    record.aabMissionTaskHideable[i] = hideable;
    record.aabMissionTaskShowsRest[i] = showsRest;
}

void MetagameMap::SetMissionHordeInfo(int nMission, int location, int waves, int minLevel, int maxLevel,
                                      int nextRewardWave, bool showPortrait) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    record.abMissionIsHorde = true;
    record.anMissionMaxHordeWave = waves;
    record.anMissionMinEnemyLevel = minLevel;
    record.anMissionMaxEnemyLevel = maxLevel;
    record.anMissionNextHordeWaveReward = nextRewardWave;
    if (MissionPinHolder* holder = GetMissionPinHolder(location)) {
        // The record is complete even when no pin is found, so the popup can show the waves
        // regardless. The pin itself must have been made by SetMissionInfo at this same location.
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->SetHordeInfo(waves, showPortrait);
        }
    }
}

void MetagameMap::SetMissionBossRush(int nMission, int location) {
    if (location < 0) {
        return;
    }
    if (MissionPinHolder* holder = GetMissionPinHolder(location)) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->SetBossRush();
        }
    }
}

void MetagameMap::SetMissionPVPInfo(int nMission, int rating, int changeOnYield, int changeOnWin,
                                    bool showYieldNotDismiss, bool retaliation, const std::string& opponentGuid,
                                    const std::string& opponentName, const std::string& allianceGuid,
                                    const std::string& allianceName, const std::string& allianceRole,
                                    bool playableWithCurrentRoster) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    record.afMissionPVPRating = rating;
    record.afMissionPVPRatingChangeOnYield = changeOnYield;
    record.afMissionPVPRatingChangeOnWin = changeOnWin;
    record.abMissionPVPShowYieldNotDismiss = showYieldNotDismiss;
    record.abMissionPVPRetaliation = retaliation;
    record.asMissionPVPOpponentGuid = opponentGuid;
    record.asMissionPVPOpponentName = opponentName;
    record.asMissionPVPOpponentAllianceGuid = allianceGuid;
    record.asMissionPVPOpponentAllianceName = allianceName;
    record.asMissionPVPOpponentAllianceRole = allianceRole;
    record.abMissionPVPIsPlayableWithCurrentRoster = playableWithCurrentRoster;
    // The location is not passed in but read from the record, so SetMissionInfo must have been
    // called for this mission first. The record is written before the pin is looked up, and a
    // missing pin costs just the retaliation mark and an error in the log.
    MissionPinHolder* holder = GetMissionPinHolder(record.anMissionLocation);
    MissionPin* pin = holder ? holder->PinForMissionIndex(nMission) : nullptr;
    if (!pin) {
        Log::Error("MissionPin was null for location {0}", record.anMissionLocation);
        return;
    }
    pin->SetPVPRetaliation(retaliation);
}

void MetagameMap::UpdateMissionCooldownTime(int nMission, int location, const std::string& text) {
    if (nMission < 0) {
        return;
    }
    if (MissionPinHolder* holder = GetMissionPinHolder(location)) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->SetCooldownTime(text, sLeaderboardScoreTargetFrame);
        }
    }
    // The popup's rest row counts down with the pin.
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    // The text is stored before the rows are written, because WriteTaskStatus reads it from the
    // record. It is kept for missions that are not selected too, so their popup opens with the
    // latest time. An empty text brings the percentage back.
    record.missionRestTimeLeft = text;
    if (nMission == nSelectedMission) {
        for (size_t task = 0; task < record.aabMissionTaskShowsRest.size(); ++task) {
            // Just the rows that show the rest are rewritten; the others do not depend on the
            // time.
            if (record.aabMissionTaskShowsRest[task]) {
                WriteTaskStatus(record, task);
            }
        }
    }
}

void MetagameMap::UpdateMissionPoints(int nMission, int points) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    // A PVP popup uses the score field for the rating to be won, so points are not taken over for
    // such a mission.
    if (record.abMissionIsPVP) {
        return;
    }
    record.anMissionEventScore = points;
    if (nMission == nSelectedMission) {
        if (ShouldDisplayPointsForMission(points, record)) {
            UpdateEventScore();
        }
        // The record already has the new points here, and the frame is chosen again because they
        // may have begun or ceased to count as worth showing. Going from 0 to 10 without a
        // maximum, for example, turns "Default" into "PVE".
        UpdatePinInfoPopupFrame();
    }
}

void MetagameMap::UpdateDimReturnsRechargeTime(int nMission, const std::string& text) {
    if (nMission < 0) {
        return;
    }
    // The text is stored for whichever mission it concerns and drawn just for the selected one, as
    // SetupDimReturnsInfo works on the selected record. UpdateDimReturnsScale does the same with
    // the bar and the recharging flag, and the two may come in either order.
    GetMissionDisplayInfoHolder(nMission).asMissionEventDimReturnsTimeUntilCharged = text;
    if (nMission == nSelectedMission) {
        SetupDimReturnsInfo();
    }
}

void MetagameMap::UpdateDimReturnsScale(int nMission, float fill, bool showRecharge) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    record.anMissionEventDimReturnPercent = fill;
    record.abMissionShowRecharge = showRecharge;
    if (nMission == nSelectedMission) {
        SetupDimReturnsInfo();
    }
}

// Without a mission number both pins of the location are released; with one, just the pin that
// carries it, so the partner of a pair stays. A slot that is already empty is passed over, which
// makes a second call harmless.
void MetagameMap::RemovePinAt(int location, std::optional<int> nMission) {
    MissionPinHolder* holder = GetMissionPinHolder(location);
    if (!holder) {
        return;
    }
    for (Ref<MissionPin>* slot : {&holder->normalPin, &holder->heroicPin}) {
        if (*slot && (!nMission || (*slot)->missionIndex == *nMission)) {
            ReleasePin(*slot);
        }
    }
}

void MetagameMap::RemovePin(int nMission) {
    if (nMission < 0) {
        return;
    }
    MissionDisplayInfoHolder& record = GetMissionDisplayInfoHolder(nMission);
    RemovePinAt(record.anMissionLocation, nMission);
    // The record stays in the list, since the numbers of the other missions depend on their places
    // there. It is merely marked as not startable.
    record.abMissionCanStart = false;
}

}  // namespace tsr
