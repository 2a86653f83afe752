#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CharacterProgressData;
class CharacterSelectIcon;
class JumpLevelDialog;
class SimpleAnimator;
class TSRButton;

// Offers a hero's level jump that the player cannot pay: its buy button opens the Orix top-up, and a player who comes
// back richer sees the level that the Orix now reaches, whose button asks for the jump ("DoLevelJump").
class UIJumpLevelDialog : public GenericWindow<JumpLevelDialog, UIJumpLevelDialog> {
public:
    static constexpr char ksTransitionBack[] = "Back";
    static constexpr char ksCharImageSymbol[] = "JumpLevelDialog_CharImageSymbol";

    void OnLoad() override;

    void Refresh();
    void OnBuyClicked();
    // Publishes "DoLevelJump".
    void OnLevelClicked();
    // The currency purchase that the buy button opened has closed.
    void OnClosedCurrencyPurchase();

    bool ReturnedFromPurchase() const { return returnedFromPurchase; }

    // Coming back from the currency store that the buy button opened counts as the purchase closing.
    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;

protected:
    void OnDisable() override;

private:
    TSR_REFLECTED(UIJumpLevelDialog);

    std::shared_ptr<CharacterProgressData> characterProgressData;
    int64_t orixBeforePurchase = 0;
    bool returnedFromPurchase = false;
};

// The jump dialog's view: the hero, what the jump costs, and the buy or the level button.
class JumpLevelDialog : public UIJumpLevelDialog {
public:
    void OnBindingDown(std::string_view bindingName) override;

    void SetCharacterInfo(std::string_view sIdentifier, std::string_view sName, std::string_view sSubtitle,
                          std::string_view sIconSymbol, int iDisplayLevel, int iRarity);
    // "${Orix}" is the price, "${Missing}" what of it the player's Orix does not cover.
    static std::string MakeBodyLabel(std::string_view sToken, int64_t iOrix, int iLevel, int64_t iMissing = 0);
    void ShowBuyPrompt(int64_t iOrix, int iLevel, int64_t iMissing);
    void ShowLevelPrompt(int64_t iOrix, int iLevel);
    void OnBuyClicked() { UIJumpLevelDialog::OnBuyClicked(); }
    void OnLevelClicked();
    void OnBackClicked();
    void OnAnimOutComplete();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(JumpLevelDialog);

    std::string eventToTriggerOnAnimOut;
    bool closing = false;
    Ref<TSRButton> btnBuy;
    Ref<TSRButton> btnLevel;
    Ref<TSRButton> btnBack;
    Ref<engine::Label> headLabel;
    Ref<engine::Label> bodyTextLabel;
    Ref<engine::Label> bodyCharacterHeaderName;
    Ref<engine::Label> bodyCharacterHeaderSubtitle;
    Ref<CharacterSelectIcon> bodyCharacterHeaderROSTWidget;
    Ref<SimpleAnimator> top;
};

}  // namespace tsr
