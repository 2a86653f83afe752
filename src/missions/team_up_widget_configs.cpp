/*
 * Turns team-up tokens and boosts into the plain values that widgets display: names, levels, costs
 * and texture placement. The two Populate methods copy from the token or the boost first and then
 * derive the rest from content data, the mission and the player's record. TeamUpItem is a flat
 * record of display fields that can also print itself as text.
 */
#include "missions/team_up_widget_configs.h"

#include <fmt/format.h>

#include "content/boosts/game_boost.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/character_stat_type.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/mission.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Formatting a bool directly would give lower-case words.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void TeamUpItem::SetBitmapInfo(std::string_view sBitmapId, int imgWidth, int imgHeight, int offsetX, int offsetY,
                               bool bFlippedX, float fRotation, float fAlpha) {
    m_sBitmapId = sBitmapId;
    m_nImgWidth = imgWidth;
    m_nImgHeight = imgHeight;
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
    m_bFlippedX = bFlippedX;
    m_fRotation = fRotation;
    m_fAlpha = fAlpha;
    // Marks the bitmap fields as filled in, whatever values were passed.
    m_bBitmapSet = true;
}

std::string TeamUpItem::ToString() const {
    return fmt::format(
        "ID: {}\nCharacter level: {}\nAbility name: {}\nAbility frame: {}\nAbility level: {}\nGifted owner: {}\n"
        "Equipped: {}\nLocked: {}\nLocked reason: {}\nEmpty: {}\n",
        m_sID, m_sCharacterLevel, m_sAbilityName, m_nAbilityFrame, m_sAbilityLevel, m_sGiftedOwner,
        TrueFalse(m_bEquipped), TrueFalse(m_bLocked), m_eLockedReason, TrueFalse(m_bEmpty));
}

// The mission may be null; then no bonus frame is looked up, the token's level stands as it is and
// the mission id passed on is empty.
void TeamUpWidgetConfig::Populate(const Mission* mission, const TeamUpToken& teamUp) {
    const CharacterBaseData* character = CharacterManager::GetCharacter(std::string_view(teamUp.characterID));
    const std::string missionId = mission ? mission->GetIdentifier() : std::string();
    originalToken = teamUp;
    characterIdentifier = teamUp.characterID;
    giverName = teamUp.giverName;
    // No lock is worked out here; the reason starts as Unknown.
    lockedReason = CharacterLockedReason::Unknown;
    champion = teamUp.isChampion;
    if (!character) {
        // An unknown character shows its token's own level and nothing else.
        displayLevel = teamUp.effectiveLevel;
        return;
    }
    if (mission && character->HasMissionBonus(missionId, 0)) {
        missionBonusFrameName = character->GetMissionBonusFrameForMission(missionId);
    }
    // The mission can change the effective level. The cast drops any fraction, so 12.9 shows as
    // 12.
    int level = teamUp.effectiveLevel;
    if (mission) {
        level = static_cast<int>(
            character->GetBaseStatForLevel(level, CharacterStatType::EffectiveLevel, missionId, true, true));
    }
    displayLevel = character->GetDisplayLevelForEffectiveLevel(level);
    localizedAbilityName = character->GetNthAbilitySlotDefaultLocName(teamUp.abilitySlot);
    abilityColor = character->GetNthAbilitySlotColor(teamUp.abilitySlot);
    // Ability cost and text depend on an XP level, found in two steps: first from the XP needed
    // for the level computed above, then adjusted for the mission. The second step takes the
    // token's own effective level, not the one the mission changed. Both must precede the cost and
    // description calls.
    int xpLevel = character->GetCurrentLevelForXPTotal(
        CharacterBaseData::XPTotal(character->GetCumulativeXPToReachEffectiveLevel(level)));
    xpLevel = character->GetModifiedXPLevelForMission(missionId, teamUp.effectiveLevel, xpLevel, 0);
    abilityChargeCost = character->GetNthAbilitySlotChargeCost(teamUp.abilitySlot, xpLevel, teamUp.abilityLevel, 0);
    localizedAbilityDescription =
        character->GetNthAbilitySlotTeamUpLocDesc(teamUp.abilitySlot, xpLevel, teamUp.abilityLevel, 0);

    const CharacterBaseData::Picture& pose = character->GetTeamUpTokenPoseSubstitution();
    // Without a pose made for the token, the full-body portrait stands in, with the default size
    // from the settings and no offset. Path, size and offsets are set together in either branch,
    // since they describe one picture.
    if (!pose.IsValid()) {
        const GameSettingsData& settings = GameSettingsManager::settings();
        widgetTextureFilePath = character->GetFullBodyPortraitFilePath(HString(), false);
        widgetTextureWidth = settings.GetDefaultComicInfoPoseTextureWidth();
        widgetTextureHeight = settings.GetDefaultComicInfoPoseTextureHeight();
        widgetTextureOffsetX = 0;
        widgetTextureOffsetY = 0;
    } else {
        widgetTextureFilePath = pose.imagePath;
        widgetTextureWidth = pose.imageWidth;
        widgetTextureHeight = pose.imageHeight;
        widgetTextureOffsetX = pose.imageOffsetX;
        widgetTextureOffsetY = pose.imageOffsetY;
    }
    // Alternate art wins where the character has it; the vertical offset below is the same for
    // both pictures.
    infoPanelTextureFilePath = character->HasAlternateInfoPanelArt(HString())
                                   ? character->GetAlternateInfoPanelPortraitFilePath(HString())
                                   : character->GetMissionInfoPortraitFilePath(HString());
    infoPanelTextureOffsetY = character->GetCharacterInfoPanelPortraitOffsetY();
}

// The texts depend on the stack size passed in, while count is how many the player owns, so the
// two numbers can differ.
void BoostWidgetConfig::Populate(const GameBoost& boost, int stackSize) {
    identifier = boost.GetIdentifier();
    name = boost.GetLocName(stackSize);
    subtitle = boost.GetLocSubtitle(stackSize);
    description = boost.GetLocDescription(stackSize);
    chapterRestriction = boost.GetChapterRestrictionDescription(stackSize);
    // Looks the boost up by the identifier field, which must therefore be assigned first.
    count = CurrentPlayer().GetBoostCount(identifier);
    // The parameter hides the field of the same name, hence the explicit this.
    this->stackSize = stackSize;
    maxStackSize = boost.GetMaxStackSize();
    retired = boost.IsRetired();
    orixCost = boost.GetOrixPackCost();
    hpCost = boost.GetHeroPointPackCost();
    packCount = boost.GetPurchasePackCount();
    iconFilePath = boost.icon;
}

}  // namespace tsr
