#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "battle/flow/view_records.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/ap_bars.h"

namespace tsr {

class TeamUpSelectionWidget;

// A character's icon with a bar for each ability, in portrait. It pulses while one is charged; a tap opens its menu,
// and AP won by a match flies to it.
class AbilityChargeWidget : public Component {
public:
    static constexpr int kMaxAbilityBars = 3;
    // The "Ready" pulse is numbered in frames of this rate along its clip.
    static constexpr int kReadyPulseFrameRate = 60;
    static const std::array<std::string_view, 4> kaAbilityChargeWidgetIcon;
    static const std::array<std::string_view, 4> kaEnemyAbilityChargeWidgetIcon;
    static const std::array<std::string_view, 7> ksAPTileFxColorNames;

    // The manager hands each widget its menu, which lies outside the widget so that it can cover the screen.
    void AttachMenu(AbilitySelectionMenu& menu);
    void Setup();
    void PreInit(int team, int character, bool isAuxiliary);
    void InitNthAbility(int visibleIndex, int internalIndex, int bar, int cost, int charge, std::string_view name,
                        std::string_view description, int maxCharge, std::string_view charName, int charLevel,
                        bool displayRuckusPoints, int originalColor);
    void PostInit(Delegate<void(const AbilityInfo&)> showAbilityInfo, Action hideAbilityInfo);
    void UpdateAbilityName(int ability, std::string_view name);
    void UpdateAbilityDescription(int ability, std::string_view description);
    void UpdateAbilityCost(int ability, int cost, bool passive);
    void UpdateAbilityColor(int ability, int bar);
    void SetColorCharge(int bar, int charge);
    void SetColorChargeMax(int bar, int maxCharge);
    void ModifyAndShowColorCharge(int bar, int total);
    void DisableAbility(int ability);
    // Sends one effect from `at`, in the world, to the first bar of that colour.
    void DisplayAPFx(Vec2 at, int bar);
    // `initFrame` is the frame of a pulse already running elsewhere, so that this one joins it; below 1 for none.
    void UpdateAbilityActive(bool active, int ability, int initFrame);
    void OnAbilityCharged(int ability, int initFrame);
    void OnAbilityUncharged(int ability);
    // While it pulses, the frame of the pulse that shows now, from 1; else the indicator's last frame, at least 0.
    int GetCurrentAnimationFrame() const;
    // At rest, and so not pulsing.
    bool GetFrameIsDefault() const;
    void SetAcceptInput(bool accept);

    AbilitySelectionMenu& Menu() const { return *abilityMenu; }
    SimpleAnimator& ReadyIndicator() const { return *abilityReadyIndicator; }
    int NumChargedAbilities() const { return numChargedAbilities; }
    // How many AP effects have been sent; each is named "APTileFx" and its number.
    static int ApFxCount() { return apFxCount; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AbilityChargeWidget);

    void OnClicked();
    void StartPulse(int frame);
    // Null for a bar that was not set up.
    GameBoardAbilityData* Bar(int ability) const;
    void SetColorFrames(GameBoardAbilityData& bar, int color);

    static inline int apFxCount = 0;

    std::vector<Ref<GameBoardAbilityData>> m_aAbilityData;
    Ref<AbilitySelectionMenu> abilityMenu;
    Ref<SimpleAnimator> abilityReadyIndicator;
    Ref<TSRButton> btnOpenAbilitySelectionMenuButton;
    Ref<Image> bmpIcon;
    Ref<SimpleAnimator> thisAnimator;  // "Ally" or "Enemy"
    bool isAuxiliary = false;
    int team = 0;
    int character = 0;
    int numChargedAbilities = 0;
};

// One side's widgets and, through its horizontal bar, its AP in the shared tray; in portrait this is the side's
// indicator. It also holds the panel that describes a selected ability. Its template is "battle/team_charges".
class AbilityChargeWidgetsManager : public AbilityChargeIndicator {
public:
    static constexpr int kMaxAbilityChargeWidgets = 4;
    static constexpr int knCharSlotForTeamUpAbilities = 3;

    // A charged state that arrived while there were no widgets.
    struct AbilityActiveInfo {
        bool bAbilityActive = false;
        int nTeam = 0, nChar = 0, nCharOverall = 0, nAbility = 0;
        bool bIsAuxiliaryAbility = false;
        int nEOAbilityIndex = 0;
    };

    void Setup();
    // Only the first call counts.
    void Init(HorizontalAPBar& bar, APPopupBar& popups, APTray& tray, int team);
    void PostInitialize(HudHost& host, int team) override;
    void SetOpenCallback(Delegate<void(SceneObject&)> callback);
    void SetFlipped(bool flipped);

    void SetBarColor(int bar, int frame, bool segmented) override;
    void SetBarChargeMax(int bar, int units) override;
    void SetBarCharge(int bar, int units) override;
    int GetBarCharge(int bar) const override;
    void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) override;
    void DisplayAPFx(Vec2 at, int bar) override;
    void UpdateAbilityNameAndDescription(int team, int character, int ability, bool isAuxiliary, std::string_view name,
                                         std::string_view description) override;
    void UpdateAbilityCost(int team, int character, int ability, bool isAuxiliary, int cost, bool passive) override;
    void UpdateAbilityColor(int team, int character, int ability, bool isAuxiliary, int bar) override;
    void UpdateAbilityActive(bool active, int team, int character, int ability, bool isAuxiliary,
                             int auxiliaryIndex) override;
    void OnActiveTeamChanged(int activeTeam, bool shouldEnemyAPBarSwitch) override;
    bool IsBarActive() const override;
    void EnableAuxiliaryCharge(bool enable) override;
    // Only the team-ups' abilities are used up.
    void SetAbilityDisabled(int character, int ability) override;
    void SetAcceptInput(bool accept) override;
    void SetRuckusPointInfo(int cost, std::int64_t points) override;

    // The tray's.
    void ShowAPBarIfAppropriate(bool fromMatch, bool showDeltaBars);
    bool IsAPBarUp() const;
    void SetShowAPBar(bool show);
    void SetWinConditionTitle(std::string_view text);
    void SetWinConditionProgress(std::string_view text);
    void SetRuleModifierDescriptions(std::string_view text);

    // The team-up pictures' places; slots come in order from 0.
    void SetTeamUpPortraitInfo(int slot, const TeamUpPicture& picture);
    static void SetForcedAbilitySelectOnNextAbilityMenuOpened(int ability);

    // A selected ability: a second one waits for the first to go out.
    void ShowAbilityInfo(const AbilityInfo& info);
    void HideAbilityInfoCallback() { HideAbilityInfo(false); }
    void HideAbilityInfo(bool reshow);
    void OnAnimOutComplete();
    void ShowTeamUpUpsellText(bool show);
    bool IsShowingAbilityInfo() const { return showingAbilityInfo; }

    void SetVisible(bool visible);
    void DisableAbilityChargeWidgets();
    void OnPulseAnim() {}

    AbilityChargeWidget* Widget(int slot) const {
        return IsValidIndex(abilityChargeWidgets, slot) ? abilityChargeWidgets[slot].Get() : nullptr;
    }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AbilityChargeWidgetsManager);

    // Present widgets, in slot order.
    std::vector<AbilityChargeWidget*> Widgets() const;
    AbilityChargeWidget* Target(int character, bool isAuxiliary) const;
    void SetUpCharacterWidget(const HudHost& host, int slot);
    void SetUpTeamUpWidget(const HudHost& host);
    void ShowWidget(AbilityChargeWidget& widget);
    void ShowTeamUpCard(const AbilityInfo& info, const std::string& key);

    Ref<HorizontalAPBar> horizontalAPBar;
    Ref<APTray> apTray;
    bool managerInitialized = false;
    int team = 0;
    bool auxiliaryEnabled = false;
    bool showingAbilityInfo = false;
    AbilityInfo abilityInfo;
    std::vector<AbilityActiveInfo> pendingUpdateAbilityActiveCalls;
    std::vector<TeamUpPicture> teamUpPortraits;
    // Used team-ups, as "slot_ability".
    std::set<std::string> abilitiesDisabled;
    // The team-up cards that the panel has set up, by the same keys.
    std::map<std::string, Ref<TeamUpSelectionWidget>, std::less<>> teamUpWidgets;
    int ruckusMetaCost = 0;
    std::int64_t ruckusPoints = 0;

    std::vector<Ref<AbilityChargeWidget>> abilityChargeWidgets;
    std::vector<Ref<AbilitySelectionMenu>> abilityMenus;  // By widget.
    Ref<SimpleAnimator> thisAnimator;                     // "AnimIn", "AnimOut", "Show", "Hide"
    Ref<TSRButton> btnBGInputBlocker;

    // The information panel.
    Ref<SimpleAnimator> abilityText, abilityTextBG;
    Ref<SimpleAnimator> abilityTextBGAbilityInfo, abilityTextBGNameBG, abilityTextAPCostWidget;
    Ref<Label> abilityTextName, abilityTextDescription;
    Ref<Label> abilityTextAPCostWidgetAPPointsAPPointsTxt, abilityTextAPCostWidgetAPPointsTotalAPPointsTotalTxt;
    Ref<TileWidgetMono> abilityTextAPCostWidgetTileWidget;
    Ref<TeamUpSelectionWidget> abilityTextAPCostWidgetTeamUp;
    Ref<GameBoardAbilityData> abilityData1;
    Ref<SceneObject> abilityTextAPCostWidgetAbilityBar1BG, abilityTextAPCostWidgetUsedBannerArt, abilityTextBGTeamUpBG;
    Ref<SceneObject> abilityTextTeamUpUpsellTxt;
    Ref<SceneObject> ruckusScoreWidget;
    Ref<Label> ruckusScoreText;
};

}  // namespace tsr
