#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class SimpleAnimator;
class TSRButton;
class TextDialogueBuyBox;

// The popup that asks the player to confirm a spend or a destructive action. A requester writes the request with
// `UIMovieHelpers::ShowConfirmationPopup`; the machines open it on "ShowConfirmationPopup". It never checks the balance
// and never spends: when it closes it writes the answer into `confirmationPopupConfirmed`, or hands it to the stored
// callback, and the requester acts on it.
class UIConfirmationPopup : public GenericWindow<TextDialogueBuyBox, UIConfirmationPopup> {
public:
    using Cost = SerializableDictionary<CurrencyType, int64_t>;

    void OnLoad() override;

    // The player confirmed: remembers it and fires "Confirm".
    void OnConfirmPurchase();
    // Fires "Back".
    void GoBack();
    bool Confirmed() const { return confirmed; }

protected:
    // Writes the answer back and clears the request.
    void OnDisable() override;
    // Closes it as turned down once the end of what it confirms has come.
    void Update() override;

private:
    TSR_REFLECTED(UIConfirmationPopup);

    // Shows the request as `GameStateData` holds it; a requester may change its texts while the popup stands, as a
    // time that counts down.
    void ShowRequest();

    bool confirmed = false;
    std::string shownSubstitution;
    std::string shownSubstitution2;
};

// The popup's view: the texts, the price on the confirm button, the player's balances and the layout of each kind.
class TextDialogueBuyBox : public UIConfirmationPopup {
public:
    void OnBindingDown(std::string_view bindingName) override;
    void OnLoad() override;

    void SetConfirmInfo(int64_t iCost, std::string_view sCurrencyFrame, std::string_view sHeaderToken,
                        std::string_view sSubtextToken, ConfirmationType nContext, std::string_view sReplaceText = {},
                        std::string_view sSubstitiution = {}, std::string_view sAdditionalReplaceText = {},
                        std::string_view sAdditionalSubstitution = {});

    // One setter per kind. The cost is the price shown on the button; the flags say which currencies it asks.
    void SetComicPackConfirmInfo(int64_t iCost, bool bHeroPoints, bool bCommandPoints, std::string_view sSubheading);
    void SetShieldConfirmInfo(int64_t iCost, bool bHeroPoints, std::string_view sShieldDuration);
    void SetAbilityRespecConfirmInfo(std::string_view sDelevelName, std::string_view sLevelName);
    void SetUpgradeAllianceConfirmInfo(int64_t iCost, bool bHeroPoints, std::string_view sAllianceSize);
    void SetSellAllRewardsConfirmInfo(const ConfirmationSubstitution& numRewards);
    void SetLevelJumpConfirmInfo(int64_t iCost, std::string_view sJumpLevel);
    void SetHealthPackConfirmInfo(int64_t iCost, const ConfirmationSubstitution& numPacks);
    void SetDeleteTeamUpConfirmInfo(std::string_view sAbilityName);
    void SetTeamUpRecallConfirmInfo(int64_t iCost, std::string_view sCharacterName);
    void SetBoxGachaTokenConfirmInfo(int64_t iCost, int currencyFrame, const ConfirmationSubstitution& draws,
                                     const ConfirmationSubstitution& rewards);
    // `bOrix`: the level also takes Orix, which the text then names beside the points.
    void SetAbilityPurchaseConfirmInfo(int64_t iCost, bool bCommandPoints, bool bOrix = false);
    // The prices beside the one on the button, for a purchase that spends several currencies; 0 shows none.
    void ShowPricesBesideButton(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void SetChampionUnlockConfirmationInfo(int64_t iCost, bool bOrix, bool bHeroPoints, bool bCommandPoints);
    void SetDailyBundlePurchaseConfirmationInfo(int64_t iCost, bool bOrix, bool bHeroPoints, bool bCommandPoints,
                                                std::string_view sHeading, std::string_view sSubheading);
    void SetSupportLevelJumpConfirmInfo(int64_t iCost, std::string_view sLevel);
    void SetBankCoverConfirmInfo(std::string_view sComicAndAbilityName);
    void SetUpgradeWithBankedCoverConfirmInfo(std::string_view sComicAndAbilityName,
                                              const ConfirmationSubstitution& coversToSpend);
    void SetEventReplayConfirmInfo(int64_t iCost, std::string_view sSubheadingToken);
    void SetEventReplayTicketsJITPurchaseConfirmInfo(int64_t iCost, std::string_view sSubheadingToken);
    void SetSeasonPassPremiumConfirmInfo(int64_t iCost, bool bHeroPoints);
    void SetCoverSwapConfirmInfo(int64_t iCost, bool bHeroPoints);
    void SetAvAResolvePurchaseConfirmInfo(int64_t iCost, std::string_view sCharacterName, std::string_view sNextCost);

    void SetCurrencyConfirmButtonLabel(int64_t iCost);
    void UpdateDisplayContext();
    void SetConfirmVisibilities(bool bShieldVisible, bool bCoverPackVisible, bool bTournamentVisible,
                                bool bGenericConfirmVisible, bool bShowCurrencyItems);
    static void SetVisibilityOnAll(const std::vector<Ref<SceneObject>>& objects, bool isActive);
    void ShowOwnedCurrencyForCost(const Cost& cost);

    void OnConfirmClicked() { ConfirmClicked(); }
    void ConfirmClicked();
    void OnDoneClicked() { DoneClicked(); }
    void DoneClicked();
    void StartClose(std::string_view sDoneTrigger);
    void ConfirmPurchaseAndClose();
    void AnimOutComplete();
    void ConfirmPurchase();

    ConfirmationType DialogueContext() const { return dialogueContext; }
    const std::string& CurrencyFrame() const { return currencyFrame; }
    const std::string& DoneTrigger() const { return doneTrigger; }
    bool IsAnimatingOut() const { return isAnimatingOut; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(TextDialogueBuyBox);

    void AnimInComplete() {}

    ConfirmationType dialogueContext = ConfirmationType::None;
    std::string currencyFrame;
    std::string doneTrigger = "IAP_Back";
    bool confirmedPurchase = false;
    bool isAnimatingOut = false;

    Ref<engine::Label> confirmHeader;
    Ref<engine::Label> confirmSubtext;
    Ref<engine::Label> currencyConfirmButtonLabel;
    Ref<SceneObject> orixBesidePrice;
    Ref<engine::Label> orixBesidePriceLabel;
    Ref<SceneObject> heroPointsBesidePrice;
    Ref<engine::Label> heroPointsBesidePriceLabel;
    Ref<SceneObject> commandPointsBesidePrice;
    Ref<engine::Label> commandPointsBesidePriceLabel;
    Ref<SimpleAnimator> dialogueBox;
    Ref<SimpleAnimator> currencyColoredBG;
    Ref<SimpleAnimator> currencyConfirmButtonStates;
    Ref<TSRButton> btnDone;
    Ref<TSRButton> doneConfirm;
    Ref<TSRButton> currencyConfirmButton;
    Ref<SceneObject> IAPHead;
    Ref<SceneObject> IAPBody;
    Ref<SceneObject> IAPBG;
    Ref<SceneObject> IAPButtons;
    Ref<SceneObject> whiteBG;
    Ref<CurrencyWidget> currencyDisplay;

    std::vector<Ref<SceneObject>> currencyItems;
    std::vector<Ref<SceneObject>> generalConfirmItems;
    std::vector<Ref<SceneObject>> shieldConfirmItems;
    std::vector<Ref<SceneObject>> comicPackConfirmItems;
    std::vector<Ref<SceneObject>> tournamentConfirmItems;
    std::vector<Ref<SceneObject>> abilityRespecConfirmItems;
    // The rally's own badge: the war's sword, where the kinds that share its layout show a trophy.
    Ref<SceneObject> rallyBadge;
};

}  // namespace tsr
