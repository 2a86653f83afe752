/*
 * Turns the battle's rewards into window state: some setters write straight to widgets, others
 * only keep data in members for later use. Slot and index arguments are checked first, and a call
 * that is out of range changes nothing. A team-up is described by separate calls that fill
 * different fields of the same slot. A foe must be set before its ability levels, because the
 * second call looks up the entry that the first one made. The leaderboard type goes to the
 * resource icons and to the tally bars that exist at the time of the call.
 */
#include "screens/missions/battle_end/battle_end_sp.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/event_display_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/asset_reference_loader.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/teamups/boost_selection_widget.h"
#include "screens/missions/comic_widget_item_battle_end_sp.h"
#include "screens/missions/enemy_portrait.h"

namespace tsr {

// The results' setters for what a battle brought besides comics: boosts, team-ups, Orix, points, rewards for
// playing with a hero, and the foes whose difficulty changed.

void BattleEndSP::AddBoostAward(int slot, std::string_view title, std::string_view subtitle,
                                std::string_view description, std::string_view chapterRestriction,
                                std::string_view imageKey, int count) {
    // The limit is the number of slots the window holds, unlike the team-ups' fixed limit of
    // three.
    if (slot < 0 || slot >= static_cast<int>(boostSlots.size())) {
        return;
    }
    BoostSelectionWidget& widget = *boostSlots[static_cast<size_t>(slot)];
    widget.SetBitmap(imageKey, {});
    widget.SetTitle(title);
    widget.SetSubtitle(subtitle);
    widget.SetBody(description);
    widget.SetChapterRestrictionDesc(chapterRestriction);
    widget.SetCurrentState("selection");
    widget.SetCount(count);
    // The texts go in a second time as strings of their own, since a string_view argument need not
    // outlive this call.
    widget.baseTitle(std::string(title));
    widget.baseSubtitle(std::string(subtitle));
    widget.description(std::string(description));
    // The award is shown as a single stack without the button to add another; the amount won
    // appears through SetCount alone.
    widget.m_cStackSize = 1;
    widget.SetAddStackButtonVisible(false);
}

// The tutorial is switched whether or not a boost was won, but the award clip changes only on a
// win.
void BattleEndSP::SetDidGetBoost(bool got, int count, bool showTutorial) {
    showBoost = got;
    boostAwardTutorial->SetActive(showTutorial);
    if (got) {
        // Labels count from zero while the argument counts from one, so two boosts play "award1".
        topBoostAwardBoostAwardSet->GotoAndPlayByLabel(fmt::format("award{}", count - 1));
    }
}

// Fills the slot's level, ability and giver, both in the stored info and on the widget.
// SetTeamUpInfo writes the remaining fields, and the two share none, so either may come first.
void BattleEndSP::AddTeamUpAward(int slot, int level, std::string_view abilityName, int colour, int abilityLevel,
                                 std::string_view giver) {
    if (slot < 0 || slot > 2) {
        return;
    }
    TeamUpInfo& info = teamUpInfo[static_cast<size_t>(slot)];
    // The slot may still hold the frame name of an earlier award, and no other field here would
    // overwrite it.
    info.missionBonusFrameName.clear();
    info.characterLevel = level;
    info.abilityName = abilityName;
    info.giftedOwner = giver;
    info.abilityLevel = abilityLevel;
    info.abilityColor = colour;
    TeamUpSelectionWidget& widget = *teamUpSlots[static_cast<size_t>(slot)];
    widget.SetCharacterLevel(std::to_string(level));
    widget.SetAbilityName(abilityName);
    // The colour is an index into a table that gives the animator frame, so a new colour needs an
    // entry there too.
    widget.SetAbilityFrame(At(KelmConstants::kColorToColorFrameIndex, colour));
    // The widget's level text is blanked on purpose of this page; the number itself stays
    // available in the info's abilityLevel.
    widget.SetAbilityLevel("");
    widget.SetGiftedOwner(giver);
}

// Stores the hero's half of the slot's info and touches no widget. The offsets belong to the
// portrait on the character info panel, not to the slot's own picture, which
// SetTeamUpSlotTextureSubInfo places.
void BattleEndSP::SetTeamUpInfo(int slot, std::string_view name, std::string_view incarnation,
                                std::string_view description, int chargeCost, float offsetX, float offsetY,
                                bool champion) {
    if (slot < 0 || slot > 2) {
        return;
    }
    TeamUpInfo& info = teamUpInfo[static_cast<size_t>(slot)];
    info.charName = name;
    info.charIncarnation = incarnation;
    info.abilityDescription = description;
    info.abilityChargeCost = chargeCost;
    info.characterInfoPanelPortraitOffsetX = offsetX;
    info.characterInfoPanelPortraitOffsetY = offsetY;
    info.champion = champion;
}

// Goes straight to the slot's widget and leaves teamUpInfo alone. Width and height are accepted
// but have no effect on the placement.
void BattleEndSP::SetTeamUpSlotTextureSubInfo(int slot, std::string_view key, float /*width*/, float /*height*/,
                                              float offsetX, float offsetY, bool flipped, float rotation, float alpha) {
    if (slot < 0 || slot > 2) {
        return;
    }
    teamUpSlots[static_cast<size_t>(slot)]->SetBitmap(
        key, SelectionWidget::BitmapPlacement{offsetX, offsetY, flipped, rotation, alpha});
}

// Keeps the flags that OnDiscardedTeamUp relies on and picks the clip. The two cases play on
// different animators: a count below one uses the outer one, while a count of three plays "award2"
// on the inner set.
void BattleEndSP::SetDidGetTeamUp(bool got, int count, bool showTutorial, bool showDiscard) {
    showTeamUp = got;
    showTeamUpDiscard = showDiscard;
    teamUpAwardTutorial->SetActive(showTutorial);
    if (got) {
        if (count < 1) {
            topTeamUpAward->GotoAndPlayByLabel("NotAquired");
        } else {
            topTeamUpAwardTeamUpAwardSet->GotoAndPlayByLabel(fmt::format("award{}", count - 1));
        }
    }
}

// A discard moves the window on just as the Next button does, but only if this battle showed a
// team-up; otherwise it is ignored.
void BattleEndSP::OnDiscardedTeamUp() {
    if (showTeamUp) {
        OnNextClicked();
    }
}

// Only records the reward; nothing is shown or granted here. A second call replaces the first
// instead of adding to it.
void BattleEndSP::SetOrixReward(int amount, bool isMissionBonus) {
    pendingOrixReward = amount;
    pendingOrixRewardIsMissionBonus = isMissionBonus;
}

void BattleEndSP::SetRuckusPointAward(int64_t delta, std::string_view costumeID) {
    ruckusPointDelta = delta;
    ruckusCostumeID = costumeID;
}

// Groups the covers by category and then by instance, both in order of arrival. Two rewards with
// the same category and instance end up as one instance with two covers; a new instance under a
// known category adds a second group beside it.
void BattleEndSP::AddPlayingWithReward(std::string_view category, std::string_view instanceId,
                                       const ComicCoverWidget::Configuration& config) {
    auto byCategory =
        std::ranges::find(playingWithRewards, category, &std::pair<std::string, PlayingWithCovers>::first);
    if (byCategory == playingWithRewards.end()) {
        // The iterator is taken from emplace because the insertion may invalidate the one that
        // find returned.
        byCategory = playingWithRewards.emplace(playingWithRewards.end(), std::string(category), PlayingWithCovers());
    }
    PlayingWithCovers& covers = byCategory->second;
    auto byInstance = std::ranges::find(covers, instanceId,
                                        &std::pair<std::string, std::vector<ComicCoverWidget::Configuration>>::first);
    if (byInstance == covers.end()) {
        byInstance =
            covers.emplace(covers.end(), std::string(instanceId), std::vector<ComicCoverWidget::Configuration>());
    }
    byInstance->second.push_back(config);
}

// Writes one of up to three foes and turns the difficulty page on. The entry is reset first, so a
// repeated call also drops the ability levels set before; SetDifficultyAdjustAbilityLevels
// therefore has to follow it.
void BattleEndSP::SetDifficultyAdjustEnemy(int index, std::string_view name, int levelBefore, int levelAfter,
                                           int rarity, bool specialEdition, bool champion, bool ascended,
                                           std::string_view bonusFrame, int supportLevel, int supportRarity) {
    if (index < 0 || index > 2) {
        return;
    }
    if (difficultyAdjustEnemies.size() <= static_cast<size_t>(index)) {
        // Foes may arrive in any order: index 2 on an empty list makes three entries, the first
        // two with default values until their own calls come.
        difficultyAdjustEnemies.resize(static_cast<size_t>(index) + 1);
    }
    DifficultyAdjustEnemyInfo& info = difficultyAdjustEnemies[static_cast<size_t>(index)];
    info = DifficultyAdjustEnemyInfo();
    info.name = name;
    info.displayLevelBefore = levelBefore;
    info.displayLevelAfter = levelAfter;
    info.rarityValue = rarity;
    info.specialEdition = specialEdition;
    info.champion = champion;
    info.ascended = ascended;
    info.bonusFrameName = bonusFrame;
    info.supportLevel = supportLevel;
    info.supportRarityValue = supportRarity;
    showDifficultyAdjust = true;
}

// Needs the entry made by SetDifficultyAdjustEnemy and does nothing without it.
void BattleEndSP::SetDifficultyAdjustAbilityLevels(int index, bool display, int level1, int colour1, int level2,
                                                   int colour2, int level3, int colour3) {
    if (index < 0 || static_cast<size_t>(index) >= difficultyAdjustEnemies.size()) {
        return;
    }
    DifficultyAdjustEnemyInfo& info = difficultyAdjustEnemies[static_cast<size_t>(index)];
    info.displayAbilityLevels = display;
    info.abilityLevels.clear();
    info.abilityColors.clear();
    for (const auto [level, colour] : {std::pair{level1, colour1}, {level2, colour2}, {level3, colour3}}) {
        // A level of zero means no ability, and its colour is dropped with it so that both lists
        // stay parallel. Levels 3, 0, 5 give the levels 3 and 5 with the first and third colours.
        if (level != 0) {
            info.abilityLevels.push_back(level);
            info.abilityColors.push_back(colour);
        }
    }
}

// Call it after InitTally, which creates the bars anew; before that the loop over the bars finds
// none to reach.
void BattleEndSP::SetLeaderboardType(std::string_view type) {
    leaderboardType = type;
    for (const Ref<engine::Image>& icon : resourceIcons) {
        if (icon) {
            EventDisplayManager::DynamicReplaceResourceIcon(type, icon.Get());
        }
    }
    for (const std::unique_ptr<TallyContent>& bar : tallyContents) {
        bar->SetLeaderboardType(type);
    }
}

void BattleEndSP::SetUIPlatform(bool controllerDriven) {
    oCharacterInfoPanel->SetUIPlatform(controllerDriven);
}

void BattleEndSP::AdjustBoostPositionFromCenter(const SceneObject& sprite) const {
    [[maybe_unused]] const Rect rect = sprite.GetTransform().WorldRect();
}

}  // namespace tsr
