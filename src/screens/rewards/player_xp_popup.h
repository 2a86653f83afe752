#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class PlayerXPPopup;
class PlayerXPWidgetMC;
class SimpleAnimator;
class TSRButton;

// The player's level and XP. With a level-up waiting it shows that level-up, what it unlocks and its Orix, and grants
// them as it closes; otherwise the next reward and the next unlock. Its exit clips fire "PlayerLevelUpDone".
class UIPlayerXPPopup : public GenericWindow<PlayerXPPopup, UIPlayerXPPopup> {
public:
    static constexpr char kXPProgressToken[] = "PlayerXP_XPProgressFraction";
    static constexpr char kDoneTrigger[] = "PlayerLevelUpDone";

    void OnLoad() override;
    void OnClaimedLevelUp();
    void SendPlayerXPWidgetInfoToAS();

    int OrixReward() const { return orixReward; }

private:
    TSR_REFLECTED(UIPlayerXPPopup);

    int orixReward = 0;
};

// The popup's view: the head with the player's name, the XP widget, the level-up block with its unlock feed and
// Orix, or the next reward and unlock, and the continue, dismiss and help buttons.
class PlayerXPPopup : public UIPlayerXPPopup {
public:
    static constexpr char kAnimOutNoClaim[] = "AnimOutNoClaim";
    static constexpr char kAnimOutLevelUp[] = "AnimOutLevelUp";
    static constexpr char kAnimOutLevelUpUnlock[] = "AnimOutLevelUpUnlock";

    void Init(std::string_view playerName, std::string_view url);
    void AddUnlockMessage(std::string_view text);
    void DisplayLevelUp(int reward, std::string_view orixText, std::string_view levelText);
    void DisplayNoLevelUp(bool moreRewards, std::string_view nextRewardLevelText, std::string_view nextRewardOrixText,
                          bool moreUnlocks, std::string_view nextUnlockLevelText, std::string_view nextUnlockText);
    void InitPlayerXPWidget(std::string_view levelText, std::string_view progressToken, int xpTowardNextLevel,
                            int requiredXP, bool showAlert, bool bAtMaxLevel);
    void Close();
    void OpenHelpURL();

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    bool DisplayingLevelUp() const { return displayingLevelUp; }
    bool Closing() const { return closing; }
    const std::vector<std::string>& Unlocks() const { return unlocks; }
    const std::string& AnimIn() const { return animIn; }
    const std::string& AnimOut() const { return animOut; }
    int UnlockDisplayIndex() const { return unlockDisplayIndex; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PlayerXPPopup);

    void Display();
    void StartUnlockFeed();
    void ShowUnlockEntry();
    void AdvanceUnlockFeed();
    void OnExitClipDone();
    void RegisterClipEvents();

    Ref<SceneObject> topHead;
    Ref<SimpleAnimator> top;
    Ref<engine::Label> topHeadText;
    std::string helpURL;
    std::vector<std::string> unlocks;
    bool displayingLevelUp = false;
    Ref<TSRButton> btnDismiss;
    Ref<engine::Label> levelUp;
    Ref<engine::Label> orixRewardOrixAmount;
    Ref<SceneObject> mcOrixReward;
    std::string animOut;
    std::string animIn;
    Ref<SceneObject> unlockFeed;
    int unlockDisplayIndex = 0;
    Ref<engine::Label> unlockMessage;
    Ref<SimpleAnimator> unlockFeedUnlockCellContainer;
    Ref<TSRButton> btnContinue;
    bool atMaxLevel = false;
    Ref<SceneObject> nextRewardContainter;
    Ref<engine::Label> nextRewardLevel;
    Ref<engine::Label> nextRewardOrix;
    Ref<SceneObject> nextUnlock;
    Ref<engine::Label> nextUnlockLevel;
    Ref<engine::Label> nextUnlockMessage;
    Ref<PlayerXPWidgetMC> xpWidget;
    Ref<TSRButton> btnHelpURL;
    bool closing = false;
    Ref<engine::Label> continueButtonButtonStatesButton;
};

}  // namespace tsr
