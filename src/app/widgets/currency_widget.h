#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The button in a screen's corner that shows the player's Orix, support points, hero points and command points, and
// opens the currency store when pressed. Template: `shared/currency_widget`.
//
// A screen either pushes amounts into it through the setters or calls `UpdateCurrencies`, which reads the player
// record. While it is enabled it also follows the player's balances by itself: it reads them as it is enabled and
// again whenever one changes, so that a widget under a popup, or one that a screen fills only in part, never shows an
// amount that the player no longer has. A sample of fixed amounts (`followsPlayer` false) keeps what it is given. It
// shows a sale tag while the currency storefront runs an override, the canister Orix icon while an Orix multiplier is
// active, and a one-shot notice when a multiplier has just earned extra Orix.
class CurrencyWidget : public OssaBehaviour {
public:
    // The frames of `currencyWidgetButton`: Vertical shows one label per currency, Horizontal one line for all.
    enum class LayoutType { Horizontal, Vertical, HealthOnly };
    // What the Orix place shows.
    enum class OrixDisplay { Normal, Support, Both };

    // In each format the amount takes the place of `REPLACE_VALUE`.
    static constexpr std::string_view REPLACE_VALUE = "${Value}";
    static constexpr std::string_view ksOrixFormat = "<sprite name=\"OrixIcon\"/><color=#f4b2fe>${Value}</color>";
    static constexpr std::string_view ksOrixMultiplierFormat =
        "<sprite name=\"OrixCanisterIcon\"/><color=#f4b2fe>${Value}</color>";
    static constexpr std::string_view supportPointsFormat =
        "<sprite name=\"Red_ORIX_Icon.png\"><color=#ff9391>${Value}</color>";
    static constexpr std::string_view ksHPFormat = "<sprite name=\"HeroPointsIcon\"><color=#ffb845>${Value}</color>";
    static constexpr std::string_view ksCPFormat = "<sprite name=\"CommandPointsIcon\"><color=#59e5e4>${Value}</color>";
    // Between the currencies of the one-line text.
    static constexpr std::string_view ksHorizSeparation = "   ";
    // A per-currency label's frame, around the formatted currency.
    static constexpr std::string_view ksVerticalFormat = "${Contents}";
    static constexpr int verticalLayoutFrame = 1;
    static constexpr int horizontalLayoutFrame = 2;
    static constexpr int healthOnlyLayoutFrame = 3;

    // Each does nothing for the amount shown already, and otherwise rebuilds what shows it.
    int64_t Orix() const { return orix; }
    void SetOrix(int64_t value);
    int64_t SupportPoints() const { return supportPoints; }
    void SetSupportPoints(int64_t value);
    int64_t HeroPoints() const { return heroPoints; }
    void SetHeroPoints(int64_t value);
    // A negative amount hides command points.
    int64_t CommandPoints() const { return commandPoints; }
    void SetCommandPoints(int64_t value);

    const std::string& healthPackCount() const { return m_sHealthPackCount; }
    void SetHealthPackCount(std::string value);
    const std::string& healthPackTimer() const { return m_sHealthPackTimer; }
    void SetHealthPackTimer(std::string value);
    bool showHealth() const { return _showHealth; }
    void SetShowHealth(bool value) { _showHealth = value; }

    LayoutType layout() const { return _layout; }
    // Applies it at once.
    void SetLayout(LayoutType value);

    bool ButtonEnabled() const { return btnEnabled; }
    void SetButtonEnabled(bool value);
    // The button that opens the currency store; a screen that is that store mutes it.
    TSRButton* BuyButton() const { return btnMgr.Get(); }

    // Rebuilds every label, checks the multiplier notice, then reads the four amounts from the player record.
    void UpdateCurrencies();
    // Rebuilds the per-currency labels, then the one-line text.
    void Init();

    // The sale tag, and whether the button answers.
    void Configure(bool bCurrencySaleRunning, bool bPurchasingEnabled);
    // Until it is set, a press opens nothing.
    void SetFTUEFinished(bool bFTUEFinished) { FTUEFinished = bFTUEFinished; }
    // Shown from the next rebuild on.
    void SetOrixDisplay(OrixDisplay eNewDisplay) { orixDisplay = eNewDisplay; }
    void ToggleOrixMultiplier(bool isActive, bool fromUpdate);
    // A notice that arrives while one plays only changes its text.
    void PlayOrixMultiplierNotification(const std::string& notifString);

    // The button's press: fires "CurrencyWidgetBuy" once the first-time tutorial lets the player buy.
    void OnBuyCurrencyClicked();

    const std::string& activeFormat() const { return activeOrixFormat; }
    int layoutFrame() const { return currentLayoutFrame; }
    bool notificationPlaying() const { return notifPlaying; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(CurrencyWidget);

    // The four amounts from the player record, when one is loaded and the widget follows it.
    void ReadPlayerBalances();
    void OnCurrencyChanged(std::span<const Arg> arguments);

    void SetupLayout();
    void SetupHorizontalLayout();
    void SetupVerticalLayout();
    void SetupHealthOnlyLayout();
    void ShowLayoutFrame(int frame);
    void InitHealth();

    void UpdateOrixString();
    void UpdateHeroPointsString();
    void UpdateCommandPointsString();
    void UpdateHorizontalString();
    // The frame of one vertical label around `format` with the amount in plain digits.
    static std::string WrapVerticalFormat(std::string_view format, int64_t value);
    void CheckOrixMultiplierNotification();
    void AddNoticeEvent();
    void MultiplierNotifComplete();

    std::string activeOrixFormat;
    Ref<TSRButton> btnMgr;
    bool btnEnabled = false;
    bool FTUEFinished = true;
    Ref<SimpleAnimator> currencyWidgetButton;
    Ref<SimpleAnimator> orixMultiNotif;
    Ref<Label> orixMultiNotifReadout;
    bool notifPlaying = false;
    int currentLayoutFrame = verticalLayoutFrame;
    int64_t supportPoints = 0;
    int64_t orix = 0;
    int64_t heroPoints = 0;
    int64_t commandPoints = 0;
    std::string m_sHealthPackCount;
    std::string m_sHealthPackTimer;
    OrixDisplay orixDisplay = OrixDisplay::Normal;
    LayoutType _layout = LayoutType::Horizontal;
    // Each may be absent.
    Ref<Label> currencyWidgetButtonOrix;
    Ref<Label> currencyWidgetButtonHeroPoints;
    Ref<Label> currencyWidgetButtonCommandPoints;
    Ref<Label> currencyWidgetButtonHorizontal;
    Ref<Label> currencyWidgetButtonHealth;
    bool _showHealth = false;
    bool healthInitialized = false;
    Ref<SceneObject> currencyWidgetButtonBuyIconSaleTag;
    // Leaves currencies that the player has none of out of the one-line text.
    bool hideZeroValues = false;
    bool followsPlayer = true;
};

}  // namespace tsr
