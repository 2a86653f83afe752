#pragma once

#include <memory>
#include <string_view>

#include "app/ui/generic_window.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CharacterSelectIcon;
class ComicCharacter;
class CurrencyWidget;
class SimpleAnimator;
class TeamUpRecallPopup;
class TSRButton;

// Ends a hero's patrol early for hero points. The price follows the time left, rounded up to a multiple of five; the
// recall asks for confirmation and, when hero points are short, first offers the top-up.
class UITeamUpRecallPopup : public GenericWindow<TeamUpRecallPopup, UITeamUpRecallPopup> {
public:
    static constexpr std::string_view kPortraitSymbol = "TeamUpRecall_PortraitIcon";

    // The price shown for a raw recall cost: rounded to the nearest whole, then up to the next multiple of five.
    static int RecallPriceForCost(float recallCost);

    void OnLoad() override;

    bool IsRecallTimeExpired() const;
    void SetCharInfo();
    void SetHeading();
    void SetBody();
    void SetCost();
    void UpdatePlayerCurrency();
    void UpdateCharacterStatusInfo();
    void OnRecallCharacter();
    void ShowConfirmation();
    void RecallCharacter();
    void GoBack();

    std::shared_ptr<ComicCharacter> patrolledComicCharacter;
    bool waitForCurrencyPurchase = false;
    int cost = 0;
    bool waitForConfirmation = false;
    bool exiting = false;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UITeamUpRecallPopup);
};

// The recall popup's view: the hero's portrait and status, the heading, the price and the player's currencies.
class TeamUpRecallPopup : public UITeamUpRecallPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetHeading(std::string_view text);
    void SetBody(std::string_view text);
    void SetCost(int price);
    void SetCharacterInfo(std::string_view iconSymbol, std::string_view id, std::string_view name,
                          std::string_view subtitle, int rarity, bool specialEdition, int level, int health,
                          int maxHealth, std::string_view statusText, int recoverySeconds, int maxRecoverySeconds);
    void UpdateCharacterStatusInfo(int health, int maxHealth, std::string_view statusText, int recoverySeconds,
                                   int maxRecoverySeconds);
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void Close();
    void Recall();

    Ref<SimpleAnimator> top;
    Ref<TSRButton> btnDismiss;
    Ref<TSRButton> btnRecall;
    Ref<CurrencyWidget> currencyWidget;
    Ref<CharacterSelectIcon> portraitWidget;
    bool closing = false;
    Ref<engine::Label> recallHeadingTextLabel;
    Ref<engine::Label> recallHeadingTextShadowLabel;
    Ref<engine::Label> recallCurrencyTextLabel;
    Ref<engine::Label> recallConfirmBody;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(TeamUpRecallPopup);
};

}  // namespace tsr
