#pragma once

#include <string>

#include "app/widgets/selection_widget.h"
#include "content/records/character_locked_reason.h"
#include "content/records/color_type.h"
#include "content/records/team_up_token.h"
#include "core/ids/file_path.h"

namespace tsr {

class GameBoost;
class Mission;

// What one team-up entry of the battle screen shows.
struct TeamUpItem {
    void SetBitmapInfo(std::string_view sBitmapId, int imgWidth, int imgHeight, int offsetX, int offsetY,
                       bool bFlippedX, float fRotation, float fAlpha);
    // Ten lines, each ending in a line feed.
    std::string ToString() const;

    std::string m_sID;
    std::string m_sCharName;
    std::string m_sCharIncarnation;
    std::string m_sCharacterLevel;
    std::string m_sMissionBonusFrame;  // Empty: no bonus.
    std::string m_sAbilityName;
    int m_nAbilityFrame = 0;
    int m_nAbilityChargeCost = 0;
    std::string m_sAbilityLevel;
    std::string m_sAbilityDescription;
    std::string m_sGiftedOwner;  // Empty hides the line that names the giver.
    bool m_bEquipped = false;
    bool m_bLocked = false;
    bool m_bBasic = false;  // No info, delete or click.
    int m_eLockedReason = 0;
    bool m_bEmpty = false;  // The "remove" entry.
    bool m_bBitmapSet = false;
    std::string m_sBitmapId;
    int m_nImgWidth = 0;
    int m_nImgHeight = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    bool m_bFlippedX = false;
    float m_fRotation = 0;
    float m_fAlpha = 1;
    int m_nCharacterInfoPanelPortraitOffsetX = 0;
    int m_nCharacterInfoPanelPortraitOffsetY = 0;
    bool m_bChampion = false;
};

// What a screen shows of one team-up in the context of a mission.
struct TeamUpWidgetConfig {
    // `mission` may be null.
    void Populate(const Mission* mission, const TeamUpToken& teamUp);

    TeamUpToken originalToken;
    std::string characterIdentifier;
    int displayLevel = 0;
    std::string missionBonusFrameName;  // Empty when the character has no bonus in the mission.
    std::string localizedAbilityName;
    std::string localizedAbilityDescription;
    ColorType abilityColor = ColorType::White;
    int abilityChargeCost = 0;
    std::string giverName;
    CharacterLockedReason lockedReason = CharacterLockedReason::Unknown;
    bool champion = false;
    FilePath widgetTextureFilePath;
    int widgetTextureWidth = 0;
    int widgetTextureHeight = 0;
    int widgetTextureOffsetX = 0;
    int widgetTextureOffsetY = 0;
    FilePath infoPanelTextureFilePath;
    int infoPanelTextureOffsetY = 0;
};

// What a screen shows of one boost at one stack size.
struct BoostWidgetConfig {
    void Populate(const GameBoost& boost, int stackSize);
    void SetCount(int value) { count = value; }

    std::string identifier;
    std::string name;
    std::string subtitle;
    std::string description;
    int count = 0;  // How many the player owns.
    int stackSize = 0;
    int maxStackSize = 0;
    bool retired = false;  // Can no longer be bought.
    std::string chapterRestriction;
    int orixCost = 0;
    int hpCost = 0;
    int packCount = 0;
    FilePath iconFilePath;
};

// A row of the team-ups popup's list. `id` is the config's index in the popup's list.
struct TeamUpsPopupTeamUpItem {
    std::string id;
    SelectionWidget::IdCallback onSelectTeamUp;
    SelectionWidget::IdCallback onShowCharacterInfo;
    SelectionWidget::IdCallback callbackRemove;
    TeamUpWidgetConfig teamUpconfig;
    bool equipped = false;
};

// A row of the popup's boost list. `id` is the boost's identifier.
struct TeamUpsPopupBoostItem {
    std::string id;
    SelectionWidget::IdCallback onSelectBoost;
    SelectionWidget::IdCallback onShowBoostInfo;
    SelectionWidget::IdCallback onAddBoostStack;
    BoostWidgetConfig boostConfig;
    bool equipped = false;
};

}  // namespace tsr
