/*
 * Declares the widgets that BattleTeamSlots drives for each team slot, and the element of the
 * roster list. The slot and its panel each hold a shared pointer to the same hero info, so the two
 * must be given it together. Both start empty and take their look from the setters, while their
 * index, active state and cached health only serve to choose or skip drawing.
 */
#pragma once

#include <optional>
#include <string>

#include "app/widgets/lists/scrollable_element.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "core/ids/file_path.h"
#include "engine/base/ordered_map.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AbilityFlagsWidget;
class CharacterPortraitWidget;
class SimpleAnimator;
class TSRButton;

// The hero in one team slot: full-body portrait, mission bonus, dimming, health state with its timer, and the slot's
// requirement banner.
class BattleCharacterSlot : public OssaBehaviour {
public:
    using Info = CharacterPortraitWidgetItemInfo;

    bool IsEmpty() const { return !characterInfo; }
    // Nothing happens when the info is the one shown.
    void SetCharacterInfo(Info::Ptr info, bool ignoreLocked);
    // Draws the stored info again, for when its contents have changed but the pointer has not.
    void UpdateCharacterInfo(bool ignoreLocked);
    void SetActive(bool value);
    bool isActive() const { return active; }
    void UpdateRequirementText(const std::string& text, bool visible);
    // Sets the look and the level text of the banner; whether it is seen is up to
    // UpdateRequirementText.
    void UpdateRequirementLevel(int level, bool visible);
    const Info::Ptr& GetCharacterInfo() const { return characterInfo; }
    TSRButton* GetHitShape() const { return characterHitShape.Get(); }
    const std::string& GetHealthTimerText() const { return healthTimerText; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(BattleCharacterSlot);

    void SetMissionBonusStatus(bool on, const std::string& frame);
    void UpdateDimmedStatus(bool ignoreLocked);
    void UpdateHealthStatusDisplay();

    Ref<engine::Image> characterImageTop;
    Ref<SceneObject> characterFillSlotIconUpper;
    Ref<SceneObject> characterFillSlotIconLower;
    Ref<TSRButton> characterHitShape;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SimpleAnimator> characterState;
    Ref<SimpleAnimator> missionBonus;
    Ref<SimpleAnimator> healthStatusDisplay;
    Ref<SceneObject> healthStatusDisplayHealthTimer;
    Ref<engine::Label> healthStatusDisplayHealthTimerHealthPackTimer;
    Ref<SimpleAnimator> requirementBanner;
    Ref<engine::Label> requirementText;
    Ref<engine::Label> levelRequirementText;

    // Chooses the VIP variants of the health labels; read once in OnCreate.
    bool isVIP = false;
    // Empty for a healthy hero. Rebuilt only when the info is drawn, so it does not count down by
    // itself.
    std::string healthTimerText;
    // Keyed by hero and costume, and kept when the slot changes hero, so one who returns gets the
    // same portrait.
    OrderedMap<std::string, FilePath> cachedFullBodyPortraitPaths;
    bool active = false;
    Info::Ptr characterInfo;
};

// The details of a slot's hero under the slot: name, subtitle, level and its frame, rarity, health, ability flags,
// loaned or descended banner, support cover, and the info and train buttons.
class BattleTeamInfoPanel : public OssaBehaviour {
public:
    using Info = CharacterPortraitWidgetItemInfo;

    void Init();
    void SetCharacterInfo(Info::Ptr info);
    // Full and basic differ in the animator's label and in when the support cover is seen.
    void ShowFullDetails();
    void ShowBasicDetails();
    void RefreshHealthValues();
    // Must be set before a hero is, since the support rules are asked for this slot number; until
    // then it counts as slot 0.
    void SetIndex(int index) { currentIndex = index; }
    void SetAlreadyAssignedPortrait(bool value);
    void OnInfoClicked();
    const Info::Ptr& GetCharacterInfo() const { return characterInfo; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(BattleTeamInfoPanel);

    Ref<engine::Label> charName;
    Ref<engine::Label> charIncarnation;
    Ref<engine::Label> levelNumber;
    Ref<engine::Label> healthAmount;
    Ref<TSRButton> btn;
    Ref<TSRButton> btnInfo;
    Ref<TSRButton> btnTrain;
    Ref<SimpleAnimator> thisAnimator;
    Ref<SimpleAnimator> levelTag;
    Ref<SimpleAnimator> rarity;
    Ref<SimpleAnimator> healthBar;
    Ref<AbilityFlagsWidget> abilityFlags;
    Ref<SceneObject> supportCover;
    Ref<engine::Image> bmpSupportCover;
    Ref<SceneObject> loanedBanner;
    Ref<SceneObject> descendedBanner;
    Ref<SceneObject> healthRow;

    Info::Ptr characterInfo;
    int currentIndex = 0;
    // The hero could carry a support in this slot, whether or not one is equipped.
    bool shouldShowSupportCover = false;
    // Supports are allowed and one is equipped. Without this the cover shows only while the slot
    // is highlighted.
    bool showCoverWhenNotHighlighted = false;
    // Unset until the defender selection says something, and treated as false until then.
    std::optional<bool> alreadyAssignedDefender;
    // The numbers last drawn. -1 forces the next refresh to draw.
    int lastCurrentHealth = -1;
    int lastMaxHealth = -1;
};

// One element of the team selection's scrolling roster: a hero's portrait.
class BattleTeamSelectItemWrapper : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;
    CharacterPortraitWidget* GetWidget() const { return widget.Get(); }
    SceneObject* GetSpacer() const { return spacer.Get(); }

private:
    TSR_REFLECTED(BattleTeamSelectItemWrapper);

    Ref<CharacterPortraitWidget> widget;
    Ref<SceneObject> spacer;
    // The size given to the list for each element, unless the reflected field is given another.
    Vec2 _rectSize = {200, 260};
};

}  // namespace tsr
