/*
 * Stands between the battle and two sets of status widgets, one for the horizontal and one for the
 * vertical layout. Init builds a health manager for each and then picks a layout from the window
 * mode; UpdateLayout repeats that choice whenever it is called. Health calls go through
 * healthStatusManager, which points at the manager of the current layout, so callers need not know
 * which one is showing. Init has to run before these calls and before UpdateLayout, which uses
 * both managers.
 */
#include "screens/battle/hud/game_status.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/health_status.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr {

// The tray is shared by both teams, while each side has its own tiles and popups. Init hands them
// out accordingly.
TSR_TYPE(GameStatus::APBar) {
    TSR_FIELD(apTray);
    TSR_FIELD(contentAllyTiles);
    TSR_FIELD(allyPopups);
    TSR_FIELD(contentEnemyTiles);
    TSR_FIELD(enemyPopups);
}

TSR_TYPE(GameStatus, Component) {
    TSR_FIELD(charSelectPanel0);
    TSR_FIELD(charSelectPanel1);
    TSR_FIELD(abilityChargeIndicatorsH);
    TSR_FIELD(abilityChargeIndicatorsV);
    TSR_FIELD(mcAPBar);
    TSR_FIELD(playerHealthBarsH);
    TSR_FIELD(enemyHealthBarsH);
    TSR_FIELD(healthStatusBars);
    TSR_FIELD(btnPause);
    TSR_METHOD(OnPauseClicked);
}

void GameStatus::OnCreate() {
    btnPause->AddListener(Action{this, &GameStatus::OnPauseClicked});
}

void GameStatus::Init() {
    healthStatusManagerH = std::make_unique<HealthStatusManagerOnGameBoard>(playerHealthBarsH, enemyHealthBarsH);
    // The bars lie in one list, three for each team: team 0 takes entries 0 to 2 and team 1
    // entries 3 to 5. The template must supply at least six, because the iterators are not checked
    // against the end.
    const auto half = [&](int team) {
        return std::vector<Ref<HealthStatus>>(healthStatusBars.begin() + team * 3,
                                              healthStatusBars.begin() + team * 3 + 3);
    };
    healthStatusManagerV = std::make_unique<HealthStatusManagerInGameStatus>(half(0), half(1));
    // Borrowed from the unique_ptr, which remains the owner. Whoever replaces a manager must
    // repoint this as well, or it would be left dangling.
    healthStatusManager = healthStatusManagerV.get();

    AbilityChargeWidgetsManager& hero = *At(abilityChargeIndicatorsV, 0);
    AbilityChargeWidgetsManager& enemy = *At(abilityChargeIndicatorsV, 1);
    hero.Init(*mcAPBar.contentAllyTiles, mcAPBar.allyPopups, *mcAPBar.apTray, 0);
    enemy.Init(*mcAPBar.contentEnemyTiles, mcAPBar.enemyPopups, *mcAPBar.apTray, 1);
    hero.SetOpenCallback({this, &GameStatus::OnHeroAbilityChargeIndicatorOpened});
    enemy.SetOpenCallback({this, &GameStatus::OnEnemyAbilityChargeIndicatorOpened});
    enemy.SetFlipped(true);

    bAbilityChargeIndicatorsH = false;
    // Comes last because it hides bars through one of the managers built above. Portrait mode
    // means the vertical layout, and any other mode the horizontal one.
    UpdateLayout(WindowManager::Mode().Value() == WindowMode::Portrait);
}

void GameStatus::Setup() {
    for (const Ref<AbilityChargeWidgetsManager>& manager : abilityChargeIndicatorsV) {
        manager->Setup();
    }
}

void GameStatus::UpdateLayout(bool vertical) {
    verticalLayout = vertical;
    // Chosen from the argument and not from the current pointer, so the first call and a repeated
    // call with the same layout both hide the right set. The casts are needed because the two
    // manager classes are different types with no common one for the conditional to settle on.
    HealthStatusManager& hidden = vertical ? static_cast<HealthStatusManager&>(*healthStatusManagerH)
                                           : static_cast<HealthStatusManager&>(*healthStatusManagerV);
    for (int team = 0; team < 2; ++team) {
        for (int slot = 0; slot < 3; ++slot) {
            // All six bars of the unused layout are hidden, but none of the chosen layout is shown
            // here. Those appear through SetHealth or SetHealthStatusVisible, so after a change of
            // layout the health should be sent again.
            hidden.SetVisibility(team, slot, false);
        }
        At(abilityChargeIndicatorsH, team)->Object().SetActive(!vertical);
        // The vertical manager is hidden through its own SetVisible, while the horizontal
        // indicator has its whole object switched off.
        At(abilityChargeIndicatorsV, team)->SetVisible(vertical);
    }
    healthStatusManager = vertical ? static_cast<HealthStatusManager*>(healthStatusManagerV.get())
                                   : static_cast<HealthStatusManager*>(healthStatusManagerH.get());
    bAbilityChargeIndicatorsH = !vertical;
}

void GameStatus::PostInitialize(HudHost& host) {
    for (int team = 0; team < 2; ++team) {
        At(abilityChargeIndicatorsV, team)->PostInitialize(host, team);
    }
}

// This and the three setters below address team 0's vertical manager whatever the layout, so the
// text for the battle as a whole has one home and is not sent once per team.
void GameStatus::SetShowAPBar(bool show) {
    At(abilityChargeIndicatorsV, 0)->SetShowAPBar(show);
}

void GameStatus::SetWinConditionTitle(std::string_view text) {
    At(abilityChargeIndicatorsV, 0)->SetWinConditionTitle(text);
}

void GameStatus::SetWinConditionProgress(std::string_view text) {
    At(abilityChargeIndicatorsV, 0)->SetWinConditionProgress(text);
}

void GameStatus::SetRuleModifierDescriptions(std::string_view text) {
    At(abilityChargeIndicatorsV, 0)->SetRuleModifierDescriptions(text);
}

// Gives the indicator of the layout in use under a common type. The pointer should be fetched
// again after UpdateLayout, since an earlier one still refers to the other layout's widget.
AbilityChargeIndicator* GameStatus::GetAbilityChargeIndicator(int team) const {
    if (bAbilityChargeIndicatorsH) {
        return At(abilityChargeIndicatorsH, team).Get();
    }
    return At(abilityChargeIndicatorsV, team).Get();
}

CharacterSelectionPanelBase* GameStatus::GetCharSelectPanel(int team) const {
    // A team other than 0 or 1 gives null, which callers have to allow for.
    return team == 0 ? charSelectPanel0.Get() : team == 1 ? charSelectPanel1.Get() : nullptr;
}

void GameStatus::SetHealthStatusVisible(int team, int slot, bool visible) {
    healthStatusManager->SetVisibility(team, slot, visible);
}

void GameStatus::SetHealth(int team, int slot, int character, std::string_view name, int minHealth, int totalHealth,
                           int maxHealth, int cumulativeMaxHealth, bool battleDamaged) {
    // Sending health also reveals the bar, so it undoes an earlier SetHealthStatusVisible with
    // false for that slot. A caller that wants the bar hidden must hide it after this call.
    healthStatusManager->SetVisibility(team, slot, true);
    healthStatusManager->UpdateHealth(team, slot, character, name, minHealth, totalHealth, maxHealth,
                                      cumulativeMaxHealth);
    healthStatusManager->SetBattleDamaged(team, slot, battleDamaged);
}

void GameStatus::OnAbilityChargeIndicatorOpened(int team) {
    WindowManager::StartSoundEvent("onAPButton");
    // Runs after the sound has been started, with the team whose indicator was opened, so one
    // callback serves both sides.
    openTeamAbilityChargeIndicatorCallback(team);
}

void GameStatus::PauseClicked() {
    // The board is not paused in mid-lesson: a retreat would leave the lesson's tips over the next screen.
    if (FTUESettingsManager::activeSequence) {
        return;
    }
    // Checked here as well as by the button, so that a direct call also respects
    // DisablePauseButton.
    if (btnPause->Interactable()) {
        UIManager::TriggerTransition("Pause");
    }
}

void GameStatus::DisablePauseButton(bool disable) {
    // The sense is reversed: true makes the button inert, and PauseClicked then does nothing
    // either.
    btnPause->SetInteractable(!disable);
}

}  // namespace tsr
