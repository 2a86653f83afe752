#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "app/widgets/focus_state_manager.h"
#include "core/components/ossa_behaviour.h"
#include "core/controls/tsr_button.h"
#include "engine/base/delegate.h"
#include "screens/comics/roster/portrait_panel.h"

namespace tsr::engine {
class Image;
class Label;
struct PointerEvent;
}  // namespace tsr::engine

namespace tsr {

class ComicCharacter;
enum class ColorType;
class ComicCoverWidget;
class CurrencyWidget;
class SimpleAnimator;
class UpgradeManagement;
class UpgradeManagementTeamSlots;

// A button of the upgrade window's action menu that also says when the pointer comes and goes.
class UpgradeManagementActionMenuButton : public TSRButton {
public:
    std::function<void(bool)> onHover;

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

private:
    TSR_REFLECTED(UpgradeManagementActionMenuButton);
};

// The upgrade window's menu of actions on the chosen hero, with focus for keys and controllers.
class UpgradeManagementActionMenu {
public:
    static constexpr int knAllCallbacks = 0;
    static constexpr int knNoHealCallbacks = 1;

    // The nodes of the window's template that make the menu.
    struct UpgradeManagementActionMenuData {
        Ref<SceneObject> top;
        std::vector<Ref<UpgradeManagementActionMenuButton>> actionButtons;
        std::vector<Ref<SimpleAnimator>> actionButtonBGs;
        Ref<engine::Label> topCustomizeCustomize;
    };

    UpgradeManagementActionMenu(const UpgradeManagementActionMenuData& data, std::function<void()> info);

    bool showUpgrade() const { return _showUpgrade; }
    bool showRestoreHealth() const { return _showRestoreHealth; }
    bool useReviveButton() const { return _useReviveButton; }
    void SetVisible(bool visible);
    void SetShowUpgrade(bool show);
    void SetShowRestoreHealth(bool show);
    void SetUseReviveButton(bool use);
    void SetShowFocus(bool show);
    // Refreshes the buttons.
    void Update();
    // The first button's click.
    void ActionButtonCallback();

    Ref<SceneObject> top;
    std::vector<Ref<UpgradeManagementActionMenuButton>> actionButtons;
    std::vector<Ref<SimpleAnimator>> actionButtonBGs;
    FocusStateManager focusStateManager;
    std::function<void()> infoCallback;
    std::vector<std::function<void()>> allCallbacks;
    std::vector<std::function<void()>> noHealCallbacks;
    std::vector<std::vector<std::function<void()>>*> callbackSettings;
    Ref<engine::Label> customize;
    int callbackSetting = knAllCallbacks;
    bool buttonsEnabled = false;
    bool controllerOn = false;

private:
    bool _showUpgrade = true;
    bool _showRestoreHealth = true;
    bool _useReviveButton = true;
};

// One hero slot of the upgrade window, with its portrait and its downed look.
class UpgradeManagementCharacterSlot : public OssaBehaviour {
public:
    const std::string& identifier() const { return _identifier; }
    // Nothing is downed, injured or locked in an empty slot, whatever was stored.
    bool downed() const { return !IsEmpty() && _downed; }
    bool injured() const { return !IsEmpty() && _injured; }
    bool locked() const { return !IsEmpty() && _locked; }
    bool active() const { return _active; }
    void SetIdentifier(std::string_view id);
    void SetDowned(bool downed);
    void SetInjured(bool injured);
    void SetLocked(bool locked);
    void SetActive(bool active);
    int slotNumber() const { return _slotNumber; }
    // Shows the portrait that the slot's texture symbol names.
    void SetSlotNumber(int number);
    bool IsEmpty() const { return _identifier.empty(); }
    void EnableFocus();
    void DisableFocus();
    void OnClicked();

    Ref<SimpleAnimator> thisAnimator;
    // Frame 1 normal, frame 2 downed.
    Ref<SimpleAnimator> characterState;
    Ref<SceneObject> focusShape;
    Ref<TSRButton> characterHitShape;
    Ref<SceneObject> characterFillSlotIconUpper;
    Ref<SceneObject> characterFillSlotIconLower;
    Ref<SceneObject> characterImageTop;
    Ref<engine::Image> characterBmp;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UpgradeManagementCharacterSlot);

    std::string _identifier;
    bool _injured = false;
    bool _downed = false;
    bool _active = false;
    bool _locked = false;
    int _slotNumber = 0;
};

// The upgrade window's hero slot.
class UpgradeManagementTeamSlots : public OssaBehaviour {
public:
    static constexpr int kcChars = 1;
    static constexpr char ksBeamPlayLabel[] = "AnimIn_BeamFX";

    // Answers the identifier that was there.
    std::string SetCharInSlot(int nSlot, std::string_view sIdentifier, bool bForceSelect);
    std::string GetCharIdInSlot(int nSlot) const;
    bool IsSlotEmpty(int nSlot) const;
    // Marks the hero's slot injured by the rule of `UIUpgradeManagement::IsHeroHurt`.
    void SetCharHealthById(std::string_view sIdentifier, int iHealth, int iMaxHealth);
    void SetCharDownedById(std::string_view sIdentifier, bool bDowned);
    void SelectSlot(int nSlot);
    void SelectClickedSlot(UpgradeManagementCharacterSlot* slot);
    void AnimateBeam(int nBeam);
    void SetShowFocus(bool show);

    std::vector<Ref<UpgradeManagementCharacterSlot>> teamCharacterSlots;
    int selectedChar = 0;
    Delegate<void(int, std::string_view)> onSelectedCallback;
    std::vector<Ref<SimpleAnimator>> beamFX;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UpgradeManagementTeamSlots);
};

// The roster screen from which the player picks a hero to improve: the portrait panel of all owned heroes, the chosen
// hero's card, level and health, and the ways to the character screen to level it, upgrade an ability or read it.
class UIUpgradeManagement : public GenericWindow<UpgradeManagement, UIUpgradeManagement> {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;

    // Fills the portrait panel anew from the player's heroes, and restores the remembered selection.
    void UpdateRosterCharacters();
    static std::string MakeComicInstanceIDForAS(int64_t comicInstanceID);
    // Whether the hero that a roster identifier names is hurt at `health` of the `maximum` shown, by the rule of the
    // roster's entries: the record of an owned hero decides, where the maximum shown is rounded.
    static bool IsHeroHurt(std::string_view sIdentifier, int health, int maximum);
    void UpdateSelectedCharacterTexture(std::string_view sComicInstanceID, engine::Image* portraitImage,
                                        ComicCoverWidget* comicCover);
    void SelectedCharacterToGetInfo(std::string_view sComicInstanceID);
    void SelectedCharacterToUpgradeAbility(std::string_view sComicInstanceID);
    void SelectedCharacterToBoost(std::string_view sComicInstanceID);

    std::vector<std::shared_ptr<ComicCharacter>> charComics;
    int lastComicUpdated = 0;
    int64_t lastOrix = -1;
    int64_t lastHeroPoints = -1;
    int64_t lastCommandPoints = -1;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIUpgradeManagement);

    void RefreshNextComicStatus();
    void RefreshCurrencies();
};

// The upgrade window's view.
class UpgradeManagement : public UIUpgradeManagement {
public:
    static constexpr char s_ksSupportedStatColor[] = "#e8ce26";
    static constexpr char ksComicCoverSymbol[] = "UpgradeManagement_ComicCover";
    static constexpr char ksPortraitSymbol[] = "CharPortrait_Team0_Char0";

    void OnBindingDown(std::string_view bindingName) override;

    void SetFTUEFinished(bool bFTUEFinished);
    void UpdatePageNumber();
    void SetRaiseCharacterLevelButtonVisible(bool bVisible);
    void SetVIPStatus(bool bIsVIP, float fHealthRegenMultiplier, float fDownedRegenMultiplier);
    void SetCharComplete(std::string_view sIdentifier);
    void SetSelectedCharAfterRosterUpdate(std::string_view sIdentifier);
    // The panel's filling, passed through.
    void SetRosterCharInfo(int nChar, std::string_view sIdentifier, std::string_view sName,
                           std::string_view sIncarnation, int nLevel, bool bLocked, bool bDowned, bool bInTeam,
                           bool bOnPatrol, bool bLoaned);
    void SetRosterCharInfo2(int nChar, bool bMaxLevel, int nHealth, int nMaxHealth, bool bHealthSupported,
                            std::string_view sStatusText, int nRarity, bool bSpecialEdition, bool bChampion,
                            bool bIsAscended, int nAbilityLevelSum, bool bIsCopyOfLoaned);
    void SetRosterCharTrainableInfo(int nChar, bool bHasComicsToUpgradeAbility, bool bHasOrixToUpgradeLevel,
                                    bool bTrainable, bool bAtMaxLevel);
    void AddRosterCharAbilityStatus(std::string_view sIdentifier, int iLevel, ColorType iColor);
    void UpdateRosterCharStatus(std::string_view sIdentifier, std::string_view sStatusText, bool bDowned, bool bInjured,
                                int nHealth, int nMaxHealth, int nRecoverySeconds, int nMaxRecoverySeconds,
                                bool bOnPatrol, bool bIsChampion, bool bIsAscended);
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void OnRosterCharSelected(std::string_view sIdentifier);
    void SetCharInTeamSlot(int nSlot, std::string_view sIdentifier);
    void UpdateSelectedSlot(int nSlot, std::string_view sIdentifier);
    void UpdateCharacterDisplayInfo(std::string_view sIdentifier);
    void UpdateCharacterStatusAndButtonDisplay(std::string_view sIdentifier);
    void UpdateHealthStatusAndHealButtonDisplay(int iHealth, int iMaxHealth, bool bDowned, bool bOnPatrol);
    void UpdateButtonDisplay();
    void UpdateActionMenuButtons();
    void UpdateRaiseLevelButton(bool bHasLevelUps, bool bHasLevelUpsTestOrix);
    void ShowAbilityArrowPulse(bool bShow);
    void UpdateHealth(int health, int maxHealth);
    void GetActiveCharInfo();
    void OnBoostActiveCharacter();
    void OnUpgradeAbilityActiveCharacter();
    void OnBackClicked();
    void GoBack();
    void OnInfoClicked();
    // Adds the click, and writes the label's text when a token is given.
    static void AddButtonManager(TSRButton* btn, const Action& fnCallback, std::string_view sLabel,
                                 engine::Label* txtField);
    void CharacterSelectBackward();
    void CharacterSelectForward();
    void PageCharacterSelectBackward();
    void PageCharacterSelectForward();
    bool VerticalLayout() const;

    Ref<PortraitPanel> portraitPanel;
    PortraitPanel::PipHolder pips;
    Ref<UpgradeManagementTeamSlots> teamSlots;
    std::optional<UpgradeManagementActionMenu> actionMenu;
    UpgradeManagementActionMenu::UpgradeManagementActionMenuData PCConsoleActionPanel;
    Ref<CurrencyWidget> currencyWidget;
    Ref<ComicCoverWidget> comicCover;
    Ref<TSRButton> leftScrollButtonH;
    Ref<TSRButton> rightScrollButtonH;
    Ref<TSRButton> leftScrollButtonV;
    Ref<TSRButton> rightScrollButtonV;
    Ref<engine::Label> pageNumberH;
    Ref<TSRButton> btnRaiseLevel;
    Ref<TSRButton> btnRaiseLevelDisable;
    Ref<TSRButton> btnRaiseLevelH;
    Ref<TSRButton> btnRaiseLevelDisableH;
    // The looks that hold those buttons, of which one shows in each layout.
    Ref<SceneObject> raiseLevelButton;
    Ref<SceneObject> mcRaiseLevelButtonDisable;
    Ref<SceneObject> raiseLevelButtonH;
    Ref<SceneObject> raiseLevelButtonDisableH;
    Ref<SceneObject> raiseLevelButtonUpArrow;
    Ref<SceneObject> raiseLevelButtonUpArrowH;
    Ref<SimpleAnimator> raiseLevelButtonUpArrowPulse;
    Ref<SimpleAnimator> raiseLevelButtonUpArrowPulseH;
    Ref<TSRButton> btnUpgradeAbility;
    Ref<TSRButton> btnUpgradeAbilityH;
    Ref<TSRButton> btnUpgradeAbilityDisable;
    Ref<TSRButton> btnUpgradeAbilityHDisable;
    Ref<engine::Label> btnRaiseLevelLabel;
    Ref<engine::Label> btnRaiseLevelDisableLabel;
    Ref<engine::Label> btnRaiseLevelHLabel;
    Ref<engine::Label> btnRaiseLevelDisableHLabel;
    Ref<engine::Label> btnUpgradeAbilityLabel;
    Ref<engine::Label> btnUpgradeAbilityHLabel;
    Ref<engine::Label> btnUpgradeAbilityDisableLabel;
    Ref<engine::Label> btnUpgradeAbilityHDisableLabel;
    Ref<SceneObject> upgradeAbilityButtonButtonStatesUpArrow;
    Ref<SceneObject> upgradeAbilityButtonHButtonStatesUpArrow;
    Ref<SimpleAnimator> upgradeAbilityButtonButtonStatesHighlightArrowPulse;
    Ref<SimpleAnimator> upgradeAbilityButtonHButtonStatesHighlightArrowPulse;
    Ref<TSRButton> btnBack;
    Ref<TSRButton> infoButtonV;
    Ref<engine::Label> infoButtonVButtonStatesButtonButton;
    Ref<TSRButton> btnInfoV;
    Ref<SceneObject> activeCharNamePanel;
    Ref<engine::Label> namePanelCharacterNameCharacterName;
    Ref<engine::Label> namePanelIncarnationIncarnation;
    Ref<engine::Label> namePanelLVLNumberLVLNumber;
    Ref<engine::Label> activeCharIncarnation;
    Ref<SceneObject> maxLevel;
    Ref<engine::Label> healthText;
    Ref<engine::Label> healthTimer;
    Ref<SimpleAnimator> healthStatus;
    Ref<SceneObject> healthInfoAndButtonTop;
    Ref<SimpleAnimator> healthInfoAndButtonTopButtonStates;
    Ref<engine::Label> txtHealthStatus;
    Ref<SceneObject> loadingScreen;
    int framesToShowLoadingScreenAfterAspectRatioInitialized = 2;

    bool FTUEFinished = false;
    bool controllerDriven = false;
    bool raiseCharacterLevelButtonVisible = false;
    bool hasLevelUps = false;
    bool hasOrixForLevelUpgrade = false;
    bool VIP = false;
    bool healthButtonVisible = true;
    std::string activeIdentifier;
    int activeChar = 0;
    int activeHealth = 0;
    int activeHealthMax = 0;
    std::string ksDownedLabel;
    std::string ksInjuredLabel;

protected:
    void OnCreate() override;
    void Update() override;

private:
    // The level button and the ability arrows as the panel has them for this hero.
    void ShowUpgradesOf(std::string_view sIdentifier);

    TSR_REFLECTED(UpgradeManagement);
};

}  // namespace tsr
