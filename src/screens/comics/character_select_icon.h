#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// A hero's compact roster icon: the portrait, the level with its plate, the rarity stars, an ability flag, and the
// status (active, loaned, locked, downed, on patrol, injured) with its background, bar, text and progress bars. Its
// owners set the states one by one, and every state setter redraws the whole status display at once.
class CharacterSelectIcon : public OssaBehaviour {
public:
    void SetCharInfo(int index, std::string_view id, std::string_view name, int level, bool locked, bool loaned,
                     bool downed, bool inTeam, bool onPatrol);
    void SetMissionBonusInfo(bool hasBonus, std::string_view frameLabel);
    void SetPatrolMaxTime(std::string_view text) { patrolMaxTime = std::string(text); }
    void SetPatrolHighlighted(bool highlighted) { patrolHighlighted = highlighted; }
    void SetUpdateRosterCharacterTextures(bool update) { doUpdateRosterCharacterTextures = update; }
    // Feeds the bars while a recovery or a patrol runs; takes the status text unless the hero is in the battle team.
    void UpdateCharacterStatusInfo(int healthValue, int maximum, std::string_view statusText, int recoverySeconds,
                                   int maxRecoverySeconds);
    void UpdateInjuredProgressBar(float value, float maximum);
    void UpdateDownedProgressBar(float value, float maximum);
    void UpdatePatrolProgressBar(float value, float maximum);
    void AddClickedHandler(std::function<void()> callback) { onClaimClickedCallback = std::move(callback); }
    void OnButtonClicked();
    // Redraws the status display, then loads the hero's roster picture when that is asked for.
    void RedrawIcon();
    // Takes the picture away, as from a slot that shows nobody.
    void ClearPortrait();

    // The state setters, each of which redraws the status display.
    void SetSpecial(bool value);
    void SetInjured(bool value);
    void SetLocked(bool value);
    void SetDowned(bool value);
    void SetOnPatrol(bool value);
    void SetInTeam(bool value);
    void SetChampion(bool value);
    void SetAscended(bool value);
    void SetCopyOfLoaned(bool value);
    void SetRarity(int value);
    void SetTrainable(bool value);
    void SetHealth(int value);
    void SetMaxHealth(int value) { maxHealth = value; }
    void SetTextureSymbol(std::string_view symbol);
    void SetIdentifier(std::string_view id) { identifier = std::string(id); }
    void SetSelected(bool value);
    void SetAbilityFlag(int color, bool show);
    void SetShowRewardCollected(bool value);
    void SetHideLevel(bool value);
    void SetShowNoCharacter(bool value, bool isSpecialOffer);

    bool special() const { return isSpecial; }
    bool injured() const { return charInjured; }
    bool locked() const { return charLocked; }
    bool downed() const { return charDowned; }
    bool patrol() const { return onPatrol; }
    bool team() const { return inTeam; }
    bool champion() const { return isChampion; }
    bool ascended() const { return isAscended; }
    bool trainable() const { return bTrainable; }
    int Rarity() const { return rarity; }
    // Nothing is left to a downed hero, whatever was stored.
    int health() const { return charDowned ? 0 : healthValue; }
    int MaxHealth() const { return maxHealth; }
    const std::string& textureSymbol() const { return portraitSymbol; }
    const std::string& CharacterId() const { return identifier; }
    int Level() const { return charLevel; }
    const std::string& StatusText() const { return statusText; }

    bool focused = false;
    int charIndex = 0;
    std::string charName;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CharacterSelectIcon);

    void RedrawStatus();
    std::string LevelPlateLabel(bool withBonus) const;

    std::string identifier;
    int charLevel = 0;
    int rarity = 1;
    bool isSpecial = false;
    bool isChampion = false;
    bool isAscended = false;
    bool charLocked = false;
    bool charLoaned = false;
    bool isCopyOfLoaned = false;
    bool charDowned = false;
    bool charInjured = false;
    bool onPatrol = false;
    bool inTeam = false;
    bool patrolHighlighted = false;
    std::string patrolMaxTime;
    bool bTrainable = false;
    int healthValue = 0;
    int maxHealth = 1;
    bool _missionBonus = false;
    std::string missionBonusFrame;
    bool selected = false;
    int abilityFlagColor = -1;
    bool showAbilityFlag = false;
    bool showRewardCollected = false;
    bool hideLevel = false;
    bool showNoCharacter = false;
    bool specialOffer = false;
    bool doUpdateRosterCharacterTextures = true;
    std::string portraitSymbol;
    std::string activeLabel;
    std::string lockedLabel;
    std::string statusText;
    std::function<void()> onClaimClickedCallback;

    Ref<engine::Label> levelTag;
    Ref<engine::Label> status;
    Ref<SimpleAnimator> cRarity;
    Ref<SimpleAnimator> abilityFlag;
    Ref<SimpleAnimator> widgetTop;
    Ref<SimpleAnimator> missionBonus;
    Ref<SimpleAnimator> levelTagTop;
    Ref<SimpleAnimator> statusBG;
    Ref<SimpleAnimator> statusBar;
    Ref<SimpleAnimator> cTrainable;
    Ref<SimpleAnimator> portraitParent;
    // Shrinks the portrait under the status strip.
    Ref<SimpleAnimator> portraitFrame;
    Ref<SimpleAnimator> injuredStatus;
    Ref<SimpleAnimator> downedStatus;
    Ref<SimpleAnimator> patrolStatus;
    Ref<SimpleAnimator> messageHolder;
    Ref<SceneObject> highlightBox;
    Ref<SceneObject> statusBGBuffedBorder;
    Ref<SceneObject> abilityFlagAbilityValue;
    Ref<SceneObject> rewardCollected;
    Ref<engine::Image> bmpPortrait;
    Ref<TSRButton> btnClick;
};

}  // namespace tsr
