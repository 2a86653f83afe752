#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "screens/battle/hud/hud_host.h"
//@INC Vec2

namespace tsr {

class AbilityChargeWidgetsManager;
class TileWidgetMono;

// One side's seven AP counters: the six colours in bars 0 to 5 and the team-ups' pool in bar 6. The view tells a side
// of its AP and abilities through this class; most operations mean something only to the portrait widgets, which
// derive from it.
class AbilityChargeIndicator : public Component {
public:
    static constexpr int kcNumBars = 7;

    // Zeroes every counter and gives each its colour, through the overridable operations.
    void Init();

    virtual void PostInitialize(HudHost& /*host*/, int /*team*/) {}
    // `frame` is a colour frame of the tile art.
    virtual void SetBarColor(int bar, int frame, bool segmented);
    virtual void SetBarChargeMax(int /*bar*/, int /*units*/) {}
    virtual void SetBarCharge(int bar, int units);
    virtual int GetBarCharge(int bar) const;
    // Shines the counter on a gain when asked to show deltas.
    virtual void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars);
    // `at` is in the world.
    virtual void DisplayAPFx(Vec2 /*at*/, int /*bar*/) {}
    virtual void UpdateAbilityNameAndDescription(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                                 std::string_view /*name*/, std::string_view /*description*/) {}
    virtual void UpdateAbilityCost(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/, int /*cost*/,
                                   bool /*passive*/) {}
    virtual void UpdateAbilityColor(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                    int /*bar*/) {}
    virtual void UpdateAbilityActive(bool /*active*/, int /*team*/, int /*character*/, int /*ability*/,
                                     bool /*isAuxiliary*/, int /*auxiliaryIndex*/) {}
    virtual void OnActiveTeamChanged(int /*team*/, bool /*shouldEnemyAPBarSwitch*/) {}
    virtual bool IsBarActive() const { return false; }
    // Hides only the team-ups' counter; its total is still kept.
    virtual void EnableAuxiliaryCharge(bool enable);
    virtual void SetAbilityDisabled(int /*character*/, int /*ability*/) {}
    virtual void SetAcceptInput(bool) {}
    virtual void SetRuckusPointInfo(int /*cost*/, std::int64_t /*points*/) {}

protected:
    void OnCreate() override;
    // "<b>12</b>".
    void ShowCounter(int bar, int units);

    std::array<int, kcNumBars> barCharge = {};
    bool initialized = false;

    // By bar; a side that shows no counters of its own has none.
    std::vector<Ref<TileWidgetMono>> tileWidgets;
    std::vector<Ref<Label>> tileCountTileCounter;
    std::vector<Ref<SimpleAnimator>> tileCount;

private:
    TSR_REFLECTED(AbilityChargeIndicator);
};

// The row of one side's pop-ups, which flash what a match gained while the tray is closed. Seven of each, by bar.
struct APPopupBar {
    std::vector<Ref<SimpleAnimator>> tileWrapper;  // "Show"
    std::vector<Ref<SimpleAnimator>> tile;         // "Shine"
    std::vector<Ref<TileWidgetMono>> tileWidget;
    std::vector<Ref<Label>> text;
};

// One side's counters as they sit in the AP tray, with the pop-ups of that side.
class HorizontalAPBar : public AbilityChargeIndicator {
public:
    static constexpr std::string_view ksDefaultFrame = "default";
    static constexpr std::string_view ksFlippedFrame = "flipped";

    void Init(APPopupBar& popups, AbilityChargeWidgetsManager& manager);
    // Mirrors the counters, for the enemy's side.
    void SetFlipped(bool flipped);
    void SetOpenCallback(Delegate<void(SceneObject&)> callback) { _openCallback = std::move(callback); }
    void OnOpenClicked();

    void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) override;
    // The team-ups' pop-up goes with its counter, so that the row flashes over the counters that show.
    void EnableAuxiliaryCharge(bool enable) override;

private:
    TSR_REFLECTED(HorizontalAPBar);

    APPopupBar* apPopupBar = nullptr;
    bool _flipped = false;
    Ref<AbilityChargeWidgetsManager> _abilityChargeWidgetsManager;
    Delegate<void(SceneObject&)> _openCallback;
    // Keyed by bar + 1.
    std::map<int, int> _currentApPopupValues;
};

// The tray that slides up to show both sides' AP, or the puzzle's goal and rules in its place. It also rises for a
// moment by itself when AP changes outside a match.
class APTray : public Component {
public:
    enum class State { Closed = 0, AP = 1, Puzzle = 2 };

    static constexpr float kAPBarUpTime = 1.0f;

    void PostInitialize();
    void SetPuzzleModeEnabled(bool enabled);
    void SetWinConditionTitle(std::string_view text);
    void SetWinConditionProgress(std::string_view text);
    void SetRuleModifierDescriptions(std::string_view text);
    void ShowAPBarIfAppropriate(bool fromMatch, bool showDeltaBars);
    bool IsAPBarUp() const { return bShowAPBarTemporarily || m_eState == State::AP; }
    // The player's saved choice, applied at load; reports nothing.
    void SetShowAPBar(bool show) { m_eState = show ? State::AP : State::Closed; }
    State GetState() const { return m_eState; }
    bool IsPuzzleModeEnabled() const { return bPuzzleModeEnabled; }

    void ToggleAPBar();
    void TogglePuzzleBar();
    void GoBackToAP();
    void GoBackToPuzzleMode();

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(APTray);

    void UpdateAPBarBackgroundAnim();
    void UpdateAPBarContent();
    void AfterToggle(State before);
    void ReportAPBar(bool shown);

    bool bPuzzleModeEnabled = false;
    State m_eState = State::Closed;
    bool bShowAPBarTemporarily = false;
    double fAPBarRaiseTime = 0;

    Ref<SimpleAnimator> mcAPBar;
    Ref<AbilityChargeIndicator> allyTileIndicator, enemyTileIndicator;
    Ref<TSRButton> btnAPBarToggle, btnPuzzleModeBarToggle;
    Ref<SimpleAnimator> mcContent;
    Ref<SceneObject> mcBGArtNormal;
    Ref<SimpleAnimator> mcBGArtPuzzleMode;
    Ref<Label> txtPuzzleModeProgress, txtPuzzleModeWinConditionTitle, txtPuzzleModeRuleModiferDescriptions;
};

}  // namespace tsr
