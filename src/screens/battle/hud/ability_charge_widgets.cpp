/*
 * Shows one team's ability charges during battle: a widget per character slot, a last one for
 * team-ups, and a shared text panel describing the chosen ability. The manager's OnCreate pairs
 * each widget with a selection menu, Init hands over the horizontal bar and the tray, and
 * PostInitialize then fills the widgets from the host's values. Later changes of charge, cost,
 * colour or readiness enter through the manager, which passes them to the bar, the tray or the
 * widgets concerned. Menus report back through two delegates that show and hide the text panel.
 */
#include "screens/battle/hud/ability_charge_widgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "battle/flow/picture_keys.h"
#include "battle/rules/battle_types.h"
#include "content/records/ui_team_value_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/display/ui_utils.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "screens/battle/view/battle_values.h"

namespace tsr {

// One slot's button, bars and ready pulse. A bar in m_aAbilityData and its entry in the attached
// menu share one index, so both have to be updated together for them to agree.
TSR_TYPE(AbilityChargeWidget, Component) {
    TSR_FIELD(m_aAbilityData);
    TSR_FIELD(abilityReadyIndicator).Clips("Default Ready");
    TSR_FIELD(btnOpenAbilitySelectionMenuButton);
    TSR_FIELD(bmpIcon);
    TSR_FIELD(thisAnimator).Clips("Ally Enemy");
    TSR_METHOD(OnClicked);
}

// Owns no game rules: it routes updates for its own team and keeps the state of the text panel.
// Calls that need the horizontal bar are guarded by managerInitialized, and those that need the
// tray by apTray.
TSR_TYPE(AbilityChargeWidgetsManager, AbilityChargeIndicator) {
    TSR_FIELD(abilityChargeWidgets);
    TSR_FIELD(abilityMenus);
    TSR_FIELD(thisAnimator).Clips("AnimIn AnimOut Show Hide");
    TSR_FIELD(btnBGInputBlocker);
    TSR_FIELD(abilityText).Clips("AnimIn AnimOut");
    TSR_FIELD(abilityTextBG).Clips("AnimIn AnimOut");
    TSR_FIELD(abilityTextBGAbilityInfo);
    TSR_FIELD(abilityTextBGNameBG);
    TSR_FIELD(abilityTextAPCostWidget).Clips("Default TeamUp TeamUpUsed");
    TSR_FIELD(abilityTextName);
    TSR_FIELD(abilityTextDescription);
    TSR_FIELD(abilityTextAPCostWidgetAPPointsAPPointsTxt);
    TSR_FIELD(abilityTextAPCostWidgetAPPointsTotalAPPointsTotalTxt);
    TSR_FIELD(abilityTextAPCostWidgetTileWidget);
    TSR_FIELD(abilityTextAPCostWidgetTeamUp);
    TSR_FIELD(abilityData1);
    TSR_FIELD(abilityTextAPCostWidgetAbilityBar1BG);
    TSR_FIELD(abilityTextAPCostWidgetUsedBannerArt);
    TSR_FIELD(abilityTextBGTeamUpBG);
    TSR_FIELD(abilityTextTeamUpUpsellTxt);
    // Optional, so the code tests ruckusScoreWidget before using it. ruckusScoreText is reached
    // behind that same test and has none of its own, so the two must be supplied together.
    TSR_FIELD(ruckusScoreWidget).Optional();
    TSR_FIELD(ruckusScoreText).Optional();
}

// Indexed by the character slot given to PreInit. The team-up widget passes
// knCharSlotForTeamUpAbilities there, so both icon tables need an entry for that slot as well.
const std::array<std::string_view, 4> AbilityChargeWidget::kaAbilityChargeWidgetIcon = {
    "AbilityChargeWidgetIcon1", "AbilityChargeWidgetIcon2", "AbilityChargeWidgetIcon3", "AbilityChargeWidgetIcon4"};
const std::array<std::string_view, 4> AbilityChargeWidget::kaEnemyAbilityChargeWidgetIcon = {
    "EnemyAbilityChargeWidgetIcon1", "EnemyAbilityChargeWidgetIcon2", "EnemyAbilityChargeWidgetIcon3",
    "EnemyAbilityChargeWidgetIcon4"};
// Indexed in DisplayAPFx by the colour number itself, not by the frame FrameOf returns, so the
// order here is tied to the colour numbers.
const std::array<std::string_view, 7> AbilityChargeWidget::ksAPTileFxColorNames = {
    "YellowAPFx", "RedAPFx", "BlueAPFx", "GreenAPFx", "PurpleAPFx", "BlackAPFx", "EOAPFx"};

namespace {

// Turns a colour number into the frame that draws it. Bars store the number and clips take the
// frame, so the two must not be mixed up when passing values on.
int FrameOf(int color) {
    return At(KelmConstants::kColorToColorFrameIndex, color);
}

// Key for both abilitiesDisabled and teamUpWidgets. The separator keeps pairs apart: slot 1 with
// ability 12 gives "1_12", slot 11 with ability 2 gives "11_2".
std::string UsedKey(int slot, int ability) {
    return fmt::format("{}_{}", slot, ability);
}

}  // namespace

void AbilityChargeWidget::OnCreate() {
    Setup();
}

// The indicator and the count are reset together, because OnAbilityCharged starts the pulse only
// when the count is 0. Team and character are zeroed too, so PreInit has to come after this call,
// not before.
void AbilityChargeWidget::Setup() {
    if (abilityReadyIndicator) {
        abilityReadyIndicator->GotoAndStopByLabel("default");
    }
    character = numChargedAbilities = team = 0;
}

// Keeps a plain pointer, so the menu must outlive the widget's use of it. Apart from OnClicked,
// the methods here use the menu without a test, which makes this the first call a widget needs.
void AbilityChargeWidget::AttachMenu(AbilitySelectionMenu& menu) {
    abilityMenu = &menu;
}

void AbilityChargeWidget::OnClicked() {
    if (abilityMenu) {
        abilityMenu->OpenAbilityMenu();
    }
}

// Prepares the widget for a team and slot, with no abilities in it yet. isAuxiliary is stored
// first because SetColorFrames and InitNthAbility choose their frames and indices by it.
void AbilityChargeWidget::PreInit(int newTeam, int newCharacter, bool auxiliary) {
    isAuxiliary = auxiliary;
    team = newTeam;
    character = newCharacter;
    thisAnimator->GotoAndStopByLabel(team == kPlayerTeam ? "Ally" : "Enemy");
    // Hide the bars first; InitNthAbility turns on those in use, and Bar() takes an inactive bar
    // to mean that there is no ability at that index.
    for (const Ref<GameBoardAbilityData>& bar : m_aAbilityData) {
        bar->Object().SetActive(false);
    }
    btnOpenAbilitySelectionMenuButton->SetInteractable(team == kPlayerTeam);
    const auto& icons = team == kEnemyTeam ? kaEnemyAbilityChargeWidgetIcon : kaAbilityChargeWidgetIcon;
    UIManager::WaitForTexture(At(icons, character), bmpIcon.Get());
    // InitNthAbility writes only the entries in use, so the others are cleared here rather than
    // left with what an earlier setup put in them.
    for (int i = 0; i < AbilitySelectionMenu::kMaxAbilities; ++i) {
        abilityMenu->Entry(i).Clear();
    }
    abilityMenu->PreInit(team, character, auxiliary);
}

// In the team-up widget the fill and the background take the shared auxiliary frame, while the
// highlight still follows the colour passed in. The highlight is refreshed last, once its frame is
// set.
void AbilityChargeWidget::SetColorFrames(GameBoardAbilityData& bar, int color) {
    const int frame = isAuxiliary ? KelmConstants::kColorFrameIndexAuxiliary : FrameOf(color);
    bar.SetFillBarFrame(frame);
    bar.SetBGBarFrame(frame);
    bar.SetBarHighlightColorFrame(FrameOf(color));
    bar.UpdateHighlightAnimActive();
}

// visibleIndex picks the bar and the menu entry; internalIndex is the ability's slot in the host's
// data and is only stored in the entry. The ability in slot 2 may thus come in as visible 1,
// internal 2. PreInit must have run, since team, character and isAuxiliary are read here.
void AbilityChargeWidget::InitNthAbility(int visibleIndex, int internalIndex, int color, int cost, int charge,
                                         std::string_view name, std::string_view description, int maxCharge,
                                         std::string_view charName, int charLevel, bool displayRuckusPoints,
                                         int originalColor) {
    GameBoardAbilityData& bar = *At(m_aAbilityData, visibleIndex);
    bar.Setup();
    bar.Object().SetActive(true);
    bar.nAbility = visibleIndex;
    bar.nColor = color;
    bar.nOriginalColor = originalColor;
    bar.SetCost(cost);
    bar.SetCharge(charge);
    SetColorFrames(bar, color);
    MenuAbilityData& entry = abilityMenu->Entry(visibleIndex);
    entry.Init({.colorFrame = color == kAuxiliaryBar ? KelmConstants::kColorFrameIndexAuxiliary : FrameOf(color),
                .name = std::string(name),
                .description = std::string(description),
                .cost = cost,
                .team = team,
                .character = isAuxiliary ? visibleIndex : character,
                .internalIndex = internalIndex,
                .showRuckusPoints = displayRuckusPoints,
                .originalColor = originalColor,
                .charName = std::string(charName),
                .charLevel = charLevel},
               visibleIndex);
    // For a team-up the entry's character is the team-up's own index, so the widget's slot is kept
    // separately: team-up 1 has character 1 here, but m_nCharOverall is the slot of the whole
    // widget.
    entry.m_nCharOverall = character;
    entry.SetColorCharge(color, charge);
    entry.SetColorChargeMax(color, maxCharge);
}

// Runs after the InitNthAbility calls, because whether a bar is passive is read from the menu
// entry those calls filled.
void AbilityChargeWidget::PostInit(Delegate<void(const AbilityInfo&)> showAbilityInfo, Action hideAbilityInfo) {
    abilityMenu->PostInit(std::move(showAbilityInfo), std::move(hideAbilityInfo));
    for (const Ref<GameBoardAbilityData>& bar : m_aAbilityData) {
        bar->SetPassive(abilityMenu->Entry(bar->nAbility).IsPassive());
    }
}

// Gives null both for an index out of range and for a bar that is switched off, so callers need
// one test. ActiveSelf looks at the bar alone: updates still reach a bar whose whole widget is
// hidden.
GameBoardAbilityData* AbilityChargeWidget::Bar(int ability) const {
    GameBoardAbilityData* bar = IsValidIndex(m_aAbilityData, ability) ? m_aAbilityData[ability].Get() : nullptr;
    return bar && bar->Object().ActiveSelf() ? bar : nullptr;
}

// Only the menu is told the name; the bar is looked up just to drop updates for an index that has
// no ability.
void AbilityChargeWidget::UpdateAbilityName(int ability, std::string_view name) {
    if (Bar(ability)) {
        abilityMenu->UpdateAbilityName(ability, name);
    }
}

void AbilityChargeWidget::UpdateAbilityDescription(int ability, std::string_view description) {
    if (Bar(ability)) {
        abilityMenu->UpdateAbilityDesc(ability, description);
    }
}

// The menu takes the new cost first, so that IsPassive is read from the entry as it stands after
// the change. The last parameter is ignored.
void AbilityChargeWidget::UpdateAbilityCost(int ability, int cost, bool) {
    if (GameBoardAbilityData* bar = Bar(ability)) {
        abilityMenu->UpdateAbilityCost(ability, cost);
        bar->SetCost(cost);
        bar->SetPassive(abilityMenu->Entry(ability).IsPassive());
        bar->UpdateHighlightAnimActive();
    }
}

// The menu wants a frame and the bar a colour number. nColor has to follow the change because
// SetColorCharge, SetColorChargeMax and DisplayAPFx find their bars by it.
void AbilityChargeWidget::UpdateAbilityColor(int ability, int color) {
    if (GameBoardAbilityData* bar = Bar(ability)) {
        abilityMenu->UpdateAbilityColor(ability, FrameOf(color));
        bar->nColor = color;
        SetColorFrames(*bar, color);
    }
}

// Charge belongs to a colour, not to an ability: with two bars of colour 2, a charge of 5 sets
// both to 5. If no bar has the colour, the menu is not told either.
void AbilityChargeWidget::SetColorCharge(int color, int charge) {
    for (const Ref<GameBoardAbilityData>& bar : m_aAbilityData) {
        if (bar->nColor == color) {
            bar->SetCharge(charge);
            abilityMenu->SetColorCharge(color, charge);
        }
    }
}

void AbilityChargeWidget::SetColorChargeMax(int color, int maxCharge) {
    for (const Ref<GameBoardAbilityData>& bar : m_aAbilityData) {
        if (bar->nColor == color) {
            bar->SetMaxCharge(maxCharge);
            abilityMenu->SetColorChargeMax(color, maxCharge);
        }
    }
}

// total is the new charge, not an amount to add, so setting it is enough: going from 3 to 5 passes
// 5.
void AbilityChargeWidget::ModifyAndShowColorCharge(int color, int total) {
    SetColorCharge(color, total);
}

void AbilityChargeWidget::DisableAbility(int ability) {
    if (GameBoardAbilityData* bar = Bar(ability)) {
        bar->SetDisabled(true);
        abilityMenu->DisableAbility(ability);
    }
}

// The first bar of the colour decides, so that a widget draws at most one effect for a match.
void AbilityChargeWidget::DisplayAPFx(Vec2 at, int color) {
    // The search goes by nColor alone, in bar order.
    const auto first = std::ranges::find_if(
        m_aAbilityData, [color](const Ref<GameBoardAbilityData>& bar) { return bar->nColor == color; });
    if (first == m_aAbilityData.end()) {
        return;
    }
    // The parent window is searched for with inactive objects included, so a switched-off parent
    // does not stop it being found. Without a window, or for a passive ability, no effect is
    // drawn.
    Window* window = GetComponentInParent<Window>(Inactive::Include);
    if (abilityMenu->Entry((*first)->nAbility).IsPassive() || !window) {
        return;
    }
    // The rally point below is set by name, so the counter gives this widget's next effect a new
    // one: at 4 the name is "APTileFx4", then "APTileFx5".
    const std::string name = fmt::format("APTileFx{}", apFxCount++);
    window->StartNamedFx(At(ksAPTileFxColorNames, color), name, at.x, at.y);
    // The effect starts at the given point and is drawn towards this widget's button.
    const Vec3 target = btnOpenAbilitySelectionMenuButton->GetTransform().Position();
    window->SetNamedFxRallyPoint(name, target.x, target.y);
}

void AbilityChargeWidget::UpdateAbilityActive(bool active, int ability, int initFrame) {
    if (!IsValidIndex(m_aAbilityData, ability)) {
        return;
    }
    // The menu's charged flag tells whether this is a real change. Repeating the same state does
    // nothing, which keeps numChargedAbilities from counting an ability twice.
    const bool counted = abilityMenu->AbilityIsCharged(ability);
    if (active && !counted) {
        OnAbilityCharged(ability, initFrame);
    } else if (!active && counted) {
        OnAbilityUncharged(ability);
    }
}

void AbilityChargeWidget::OnAbilityCharged(int ability, int initFrame) {
    GameBoardAbilityData* bar = Bar(ability);
    if (!bar) {
        return;
    }
    abilityMenu->SetAbilityCharged(ability, true);
    bar->bCharged = true;
    // The count is still the old one here, so only the first charged ability starts the pulse. A
    // second one leaves the running pulse alone instead of restarting it.
    if (numChargedAbilities == 0) {
        StartPulse(initFrame);
    }
    bar->UpdateHighlightAnimActive();
    ++numChargedAbilities;
}

void AbilityChargeWidget::OnAbilityUncharged(int ability) {
    GameBoardAbilityData* bar = Bar(ability);
    if (!bar) {
        return;
    }
    abilityMenu->SetAbilityCharged(ability, false);
    bar->bCharged = false;
    // Compares the count before lowering it: going from 1 to 0 stops the pulse, going from 2 to 1
    // lets it run on for the ability that is still charged.
    if (numChargedAbilities-- == 1) {
        abilityReadyIndicator->GotoAndStopByLabel("default");
    }
    bar->UpdateHighlightAnimActive();
}

// Starts the pulse at a given frame so that it runs in step with other widgets. Frames count from
// 1: if rate times length makes 40 frames, frame 11 gives 10 / 40 = 0.25 of the clip. A frame of 1
// or less, such as the manager's -1, plays from the beginning.
void AbilityChargeWidget::StartPulse(int frame) {
    abilityReadyIndicator->GotoAndPlayByLabel("Ready");
    const Animator* pulse = abilityReadyIndicator->animator;
    const AnimationClip* clip = pulse ? pulse->CurrentClip() : nullptr;
    // The length test keeps the division below from dividing by zero, and the name test makes sure
    // the length belongs to the pulse clip.
    if (frame > 1 && clip && clip->name == "Ready" && clip->length > 0) {
        const float share = static_cast<float>(frame - 1) / (kReadyPulseFrameRate * clip->length);
        abilityReadyIndicator->animator->PlayFrom("Ready", share);
    }
}

// The reverse of StartPulse, giving a frame that another widget can start from. When the pulse
// clip is not running it falls back to the indicator's own frame.
int AbilityChargeWidget::GetCurrentAnimationFrame() const {
    const Animator* pulse = abilityReadyIndicator->animator;
    const AnimationClip* clip = pulse && pulse->IsActiveAndEnabled() ? pulse->CurrentClip() : nullptr;
    if (!clip || clip->name != "Ready" || clip->length <= 0) {
        return abilityReadyIndicator->GetCurrentFrame();
    }
    // Taking off the whole part leaves the place within the current round: 2.25 becomes 0.25,
    // which in a 40-frame clip is 10, so frame 11.
    const float round = pulse->NormalizedTime() - std::floor(pulse->NormalizedTime());
    return 1 + FloorToInt<int>(round * clip->length * kReadyPulseFrameRate);
}

bool AbilityChargeWidget::GetFrameIsDefault() const {
    return abilityReadyIndicator->GetCurrentLabel() == "Default";
}

// Accepting input is not enough to enable the button: the enemy's stays off even when accept is
// true.
void AbilityChargeWidget::SetAcceptInput(bool accept) {
    abilityMenu->SetAcceptInput(accept);
    btnOpenAbilitySelectionMenuButton->SetInteractable(accept && team == kPlayerTeam);
}

void AbilityChargeWidgetsManager::OnCreate() {
    // Menus and widgets are paired by position, so abilityMenus needs an entry for each widget, in
    // the same order. The widgets are used without a null test at this point.
    for (int slot = 0; slot < Count(abilityChargeWidgets); ++slot) {
        abilityChargeWidgets[slot]->AttachMenu(*At(abilityMenus, slot));
    }
    AbilityChargeIndicator::OnCreate();
    // The listener is bound to no object, so it is not tied to the menu of one slot.
    btnBGInputBlocker->AddListener(Action{&AbilitySelectionMenu::CloseCurrentAbilityMenu});
}

// Widgets stay hidden from here until PostInitialize has filled them and ShowWidget turns them on.
void AbilityChargeWidgetsManager::Setup() {
    if (ruckusScoreWidget) {
        ruckusScoreWidget->SetActive(false);
    }
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->Object().SetActive(false);
    }
}

// Takes effect once: a second call returns at once and keeps the first bar, tray and side.
// Active-state calls queued earlier are dropped; those queued from here on wait for
// PostInitialize.
void AbilityChargeWidgetsManager::Init(HorizontalAPBar& bar, APPopupBar& popups, APTray& tray, int side) {
    if (managerInitialized) {
        return;
    }
    pendingUpdateAbilityActiveCalls.clear();
    horizontalAPBar = &bar;
    // managerInitialized is still false while this runs, so a call back into the manager from here
    // would skip the bar, and GetBarCharge would return 0.
    bar.Init(popups, *this);
    apTray = &tray;
    managerInitialized = true;
    abilitiesDisabled.clear();
    teamUpWidgets.clear();
    team = side;
}

// A callback given before Init is dropped, not remembered, so this must be called afterwards. The
// same goes for SetFlipped and SetBarColor.
void AbilityChargeWidgetsManager::SetOpenCallback(Delegate<void(SceneObject&)> callback) {
    if (managerInitialized) {
        horizontalAPBar->SetOpenCallback(std::move(callback));
    }
}

void AbilityChargeWidgetsManager::SetFlipped(bool flipped) {
    if (managerInitialized) {
        horizontalAPBar->SetFlipped(flipped);
    }
}

// Leaves out the empty places, so an index in the result is not a slot: with slot 1 empty, slot 2
// comes at index 1. Use Widget or Target to reach a certain slot.
std::vector<AbilityChargeWidget*> AbilityChargeWidgetsManager::Widgets() const {
    std::vector<AbilityChargeWidget*> present;
    for (const Ref<AbilityChargeWidget>& widget : abilityChargeWidgets) {
        if (widget) {
            present.push_back(widget.Get());
        }
    }
    return present;
}

// Team-ups live in the last widget whatever character says: with four widgets that is index 3.
// Callers test the result for null.
AbilityChargeWidget* AbilityChargeWidgetsManager::Target(int character, bool isAuxiliary) const {
    return Widget(isAuxiliary ? Count(abilityChargeWidgets) - 1 : character);
}

// side is used just for the character count, while the values are read for the team stored by
// Init, so the two must agree.
void AbilityChargeWidgetsManager::PostInitialize(HudHost& host, int side) {
    for (int slot = 0; slot < kMaxAbilityChargeWidgets; ++slot) {
        if (slot < host.HudCharacterCount(side)) {
            SetUpCharacterWidget(host, slot);
        } else if (slot == host.HudCharacterCount(side) && auxiliaryEnabled) {
            SetUpTeamUpWidget(host);
            // SetUpTeamUpWidget fills its own fixed slot, which need not be this one. Going on
            // could reach that slot with the branch below and hide the widget just shown.
            break;
        } else if (AbilityChargeWidget* widget = Widget(slot)) {
            widget->Object().SetActive(false);
        }
    }
    if (apTray) {
        apTray->PostInitialize();
    }
    // The queue is emptied before it is replayed, because UpdateAbilityActive puts a call back
    // when there are still no widgets, and adding to a vector while looping over it would break
    // the loop. The replay waits until the bars exist, since a call for an inactive bar is
    // ignored.
    const std::vector<AbilityActiveInfo> pending = std::exchange(pendingUpdateAbilityActiveCalls, {});
    for (const AbilityActiveInfo& call : pending) {
        UpdateAbilityActive(call.bAbilityActive, call.nTeam, call.nChar, call.nAbility, call.bIsAuxiliaryAbility,
                            call.nEOAbilityIndex);
    }
}

// Bars are packed: abilities in slots 0 and 2 take bars 0 and 1.
void AbilityChargeWidgetsManager::SetUpCharacterWidget(const HudHost& host, int slot) {
    using Kind = UIAbilityValueType;
    AbilityChargeWidget& widget = Deref(Widget(slot));
    widget.Setup();
    widget.PreInit(team, slot, false);
    int visible = 0;
    for (int abilitySlot = 0; abilitySlot < AbilitySelectionMenu::kMaxAbilities; ++abilitySlot) {
        // An ability slot holds several sets of values. The active set is read first, and value()
        // then reads from that set. Adding the slot number needs the keys for the slots to be
        // consecutive.
        const int set = parseInt(host.HudValue(team, slot, UIValueType::AbilitySlot1CurrentActive + abilitySlot));
        const auto value = [&](Kind kind) { return host.HudValue(team, slot, abilitySlot, set, kind); };
        // Anything but "1", an empty value included, skips the slot without moving visible on,
        // which is what packs the bars.
        if (value(Kind::Assigned) != "1") {
            continue;
        }
        const int color = parseInt(value(Kind::ColorIndex));
        // The cap's key is found by adding the colour number, so those enumerators must be
        // consecutive and in colour order: colour 2 reads the one two places after
        // TeamActionPointsCapWhite. The final -1 means no original colour, which the text panel
        // takes as not being a team-up.
        widget.InitNthAbility(
            visible, abilitySlot, color, parseInt(value(Kind::ChargeCost)), GetBarCharge(color), value(Kind::Name),
            value(Kind::Description),
            parseInt(host.HudValue(team, static_cast<UITeamValueType>(
                                             static_cast<int>(UITeamValueType::TeamActionPointsCapWhite) + color))),
            "", 0, host.HudValue(team, slot, UIValueType::AbilitySlot1DisplayRuckusPoints + abilitySlot) == "1", -1);
        ++visible;
    }
    ShowWidget(widget);
}

// Team-up bars are not packed: bar i is team-up i, and all of them draw on the team-ups' pool.
void AbilityChargeWidgetsManager::SetUpTeamUpWidget(const HudHost& host) {
    AbilityChargeWidget& widget = Deref(Widget(knCharSlotForTeamUpAbilities));
    widget.Setup();
    widget.PreInit(team, knCharSlotForTeamUpAbilities, true);
    for (int i = 0; i < AbilitySelectionMenu::kMaxAbilities; ++i) {
        const AuxiliaryAbilityInfo* info = host.HudTeamUp(team, i);
        // A place with no team-up, or one without a name, gets no bar, and the ones after it keep
        // their index.
        if (info && !info->name.empty()) {
            // The bar's colour is the shared pool, so the team-up's real colour travels as the
            // original colour.
            widget.InitNthAbility(i, i, kAuxiliaryBar, info->chargeCost, GetBarCharge(kAuxiliaryBar), info->name,
                                  info->desc, 0, info->charName, info->effectiveLevel, false,
                                  static_cast<int>(info->originalColor));
        }
    }
    ShowWidget(widget);
}

void AbilityChargeWidgetsManager::ShowWidget(AbilityChargeWidget& widget) {
    // PostInit reads the filled menu entries, so ShowWidget belongs at the end of a widget's
    // setup.
    widget.PostInit({this, &AbilityChargeWidgetsManager::ShowAbilityInfo},
                    {this, &AbilityChargeWidgetsManager::HideAbilityInfoCallback});
    widget.Object().SetActive(true);
    // Removing the listener first keeps a second setup from leaving two of them on the same pulse.
    widget.ReadyIndicator().RemoveEventListener("Ready", {this, &AbilityChargeWidgetsManager::OnPulseAnim});
    widget.ReadyIndicator().AddAnimationEvent("Ready", {this, &AbilityChargeWidgetsManager::OnPulseAnim}, 0.9f);
}

void AbilityChargeWidgetsManager::SetBarColor(int bar, int frame, bool segmented) {
    if (managerInitialized) {
        horizontalAPBar->SetBarColor(bar, frame, segmented);
    }
}

void AbilityChargeWidgetsManager::SetBarChargeMax(int bar, int units) {
    if (managerInitialized) {
        horizontalAPBar->SetBarChargeMax(bar, units);
    }
    // The widgets hold their own copies of the limits and charges, so they are updated even when
    // the horizontal bar is not there yet.
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->SetColorChargeMax(bar, units);
    }
}

void AbilityChargeWidgetsManager::SetBarCharge(int bar, int units) {
    if (managerInitialized) {
        horizontalAPBar->SetBarCharge(bar, units);
    }
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->SetColorCharge(bar, units);
    }
}

// The setup of a widget reads this, so that a new bar starts with the charge the team already has.
int AbilityChargeWidgetsManager::GetBarCharge(int bar) const {
    return managerInitialized ? horizontalAPBar->GetBarCharge(bar) : 0;
}

// total is the new charge. The tray is asked to show the bar whether or not Init has run, but does
// nothing while there is no tray.
void AbilityChargeWidgetsManager::ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) {
    if (managerInitialized) {
        horizontalAPBar->ModifyAndShowBarCharge(bar, total, fromMatch, showDeltaBars);
    }
    ShowAPBarIfAppropriate(fromMatch, showDeltaBars);
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->ModifyAndShowColorCharge(bar, total);
    }
}

void AbilityChargeWidgetsManager::DisplayAPFx(Vec2 at, int bar) {
    if (managerInitialized) {
        horizontalAPBar->DisplayAPFx(at, bar);
    }
    // Each widget chooses its own first bar of the colour, so one match can send an effect to
    // several characters as well as to the horizontal bar.
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->DisplayAPFx(at, bar);
    }
}

void AbilityChargeWidgetsManager::UpdateAbilityNameAndDescription(int side, int character, int ability,
                                                                  bool isAuxiliary, std::string_view name,
                                                                  std::string_view description) {
    // Updates for the other team are ignored here and in the similar methods below.
    if (side != team) {
        return;
    }
    if (AbilityChargeWidget* widget = Target(character, isAuxiliary)) {
        widget->UpdateAbilityName(ability, name);
        widget->UpdateAbilityDescription(ability, description);
    }
}

void AbilityChargeWidgetsManager::UpdateAbilityCost(int side, int character, int ability, bool isAuxiliary, int cost,
                                                    bool) {
    if (side != team) {
        return;
    }
    if (AbilityChargeWidget* widget = Target(character, isAuxiliary)) {
        widget->UpdateAbilityCost(ability, cost, false);
    }
}

void AbilityChargeWidgetsManager::UpdateAbilityColor(int side, int character, int ability, bool isAuxiliary, int bar) {
    if (side != team) {
        return;
    }
    if (AbilityChargeWidget* widget = Target(character, isAuxiliary)) {
        widget->UpdateAbilityColor(ability, bar);
    }
}

void AbilityChargeWidgetsManager::UpdateAbilityActive(bool active, int side, int character, int ability,
                                                      bool isAuxiliary, int auxiliaryIndex) {
    if (side != team) {
        return;
    }
    // With no widgets there is nothing to mark as ready, so the call is stored and PostInitialize
    // replays it.
    if (Widgets().empty()) {
        pendingUpdateAbilityActiveCalls.push_back(
            {active, side, character, character, ability, isAuxiliary, auxiliaryIndex});
        return;
    }
    // A widget that becomes ready joins the pulse of those that already are. Only a shown widget's pulse counts: a
    // hidden one's indicator does not run, and one never shown has not even come to rest, so its label would pass for
    // a pulse and its frame would restart the newcomer's.
    int initFrame = -1;
    for (AbilityChargeWidget* widget : Widgets()) {
        if (widget->Object().ActiveInHierarchy() && !widget->GetFrameIsDefault()) {
            // When several widgets are pulsing, the last one found sets the frame. If none is, the
            // value stays -1 and the pulse starts from its beginning.
            initFrame = widget->GetCurrentAnimationFrame();
        }
    }
    if (AbilityChargeWidget* widget = Target(character, isAuxiliary)) {
        widget->UpdateAbilityActive(active, ability, initFrame);
    }
}

// When the bars take turns, the change is animated and depends on whose turn it is. Otherwise the
// state is set at once: the player's side is shown and the enemy's hidden, whichever team is
// active.
void AbilityChargeWidgetsManager::OnActiveTeamChanged(int activeTeam, bool shouldEnemyAPBarSwitch) {
    if (!managerInitialized) {
        return;
    }
    horizontalAPBar->OnActiveTeamChanged(activeTeam, shouldEnemyAPBarSwitch);
    if (shouldEnemyAPBarSwitch) {
        thisAnimator->GotoAndPlayByLabel(activeTeam == team ? "AnimIn" : "AnimOut");
    } else {
        thisAnimator->GotoAndStopByLabel(team == kPlayerTeam ? "Show" : "Hide");
    }
}

bool AbilityChargeWidgetsManager::IsBarActive() const {
    return managerInitialized && horizontalAPBar->IsBarActive();
}

// The flag is kept even before Init, because PostInitialize reads it to decide on the team-up
// widget.
void AbilityChargeWidgetsManager::EnableAuxiliaryCharge(bool enable) {
    auxiliaryEnabled = enable;
    if (managerInitialized) {
        horizontalAPBar->EnableAuxiliaryCharge(enable);
    }
    // The emptiness test has to come first, since back() on an empty vector is undefined; the
    // place itself may also be null.
    if (!abilityChargeWidgets.empty() && abilityChargeWidgets.back()) {
        abilityChargeWidgets.back()->Object().SetActive(enable);
    }
}

// Only the team-up slot, the last one, can have used-up abilities; other slots are ignored. The
// key is recorded even when the widget is missing, because the text panel looks there to show the
// used state.
void AbilityChargeWidgetsManager::SetAbilityDisabled(int character, int ability) {
    if (character != Count(abilityChargeWidgets) - 1) {
        return;
    }
    if (AbilityChargeWidget* widget = Widget(character)) {
        widget->DisableAbility(ability);
    }
    abilitiesDisabled.insert(UsedKey(character, ability));
}

void AbilityChargeWidgetsManager::SetAcceptInput(bool accept) {
    if (managerInitialized) {
        horizontalAPBar->SetAcceptInput(accept);
    }
    for (AbilityChargeWidget* widget : Widgets()) {
        widget->SetAcceptInput(accept);
    }
}

// The numbers are stored even without a score widget. With 120 points and a cost of 300 the text
// reads "120/300".
void AbilityChargeWidgetsManager::SetRuckusPointInfo(int cost, std::int64_t points) {
    ruckusMetaCost = cost;
    ruckusPoints = points;
    if (ruckusScoreWidget) {
        ruckusScoreText->SetText(fmt::format("{}/{}", points, cost));
    }
}

// The tray is set in Init, so this and the other tray calls do nothing before then, and texts
// passed too early are not kept.
void AbilityChargeWidgetsManager::ShowAPBarIfAppropriate(bool fromMatch, bool showDeltaBars) {
    if (apTray) {
        apTray->ShowAPBarIfAppropriate(fromMatch, showDeltaBars);
    }
}

bool AbilityChargeWidgetsManager::IsAPBarUp() const {
    return apTray && apTray->IsAPBarUp();
}

void AbilityChargeWidgetsManager::SetShowAPBar(bool show) {
    if (apTray) {
        apTray->SetShowAPBar(show);
    }
}

void AbilityChargeWidgetsManager::SetWinConditionTitle(std::string_view text) {
    if (apTray) {
        apTray->SetWinConditionTitle(text);
    }
}

void AbilityChargeWidgetsManager::SetWinConditionProgress(std::string_view text) {
    if (apTray) {
        apTray->SetWinConditionProgress(text);
    }
}

void AbilityChargeWidgetsManager::SetRuleModifierDescriptions(std::string_view text) {
    if (apTray) {
        apTray->SetRuleModifierDescriptions(text);
    }
}

// Places must arrive without gaps: with two stored, slot 2 appends and slot 1 replaces, but slot 3
// has nothing to write to.
void AbilityChargeWidgetsManager::SetTeamUpPortraitInfo(int slot, const TeamUpPicture& picture) {
    if (slot == Count(teamUpPortraits)) {
        teamUpPortraits.push_back(picture);
    } else {
        At(teamUpPortraits, slot) = picture;
    }
}

// The value is static, so the menus share it; it is not bound to this manager or to one slot.
void AbilityChargeWidgetsManager::SetForcedAbilitySelectOnNextAbilityMenuOpened(int ability) {
    AbilitySelectionMenu::sForcedAbilitySelectOnNextAbilityMenuOpened = ability;
}

// The new info is stored before anything plays. If the panel is up it leaves first, and
// OnAnimOutComplete fills it from the stored info; if not, it is filled straight away.
void AbilityChargeWidgetsManager::ShowAbilityInfo(const AbilityInfo& info) {
    abilityInfo = info;
    if (showingAbilityInfo) {
        HideAbilityInfo(true);
    } else {
        OnAnimOutComplete();
    }
}

void AbilityChargeWidgetsManager::HideAbilityInfo(bool reshow) {
    abilityText->GotoAndPlayByLabel("AnimOut");
    abilityTextBG->GotoAndPlayByLabel("AnimOut");
    // Cleared as soon as the panel starts to leave, not when it is gone. A request that arrives
    // meanwhile therefore fills the panel directly.
    showingAbilityInfo = false;
    if (ruckusScoreWidget) {
        ruckusScoreWidget->SetActive(false);
    }
    // Clearing old listeners lets a plain hide cancel a reshow that was still waiting. The
    // listener sits on the background clip alone, so the panel is filled once although two clips
    // play.
    abilityTextBG->RemoveAllEventListeners("AnimOut");
    if (reshow) {
        abilityTextBG->AddAnimationEvent("AnimOut", {this, &AbilityChargeWidgetsManager::OnAnimOutComplete}, 0.9f);
    }
}

// Fills the panel from abilityInfo and plays it in. Despite the name it is also called directly
// when no panel was showing.
void AbilityChargeWidgetsManager::OnAnimOutComplete() {
    const AbilityInfo& info = abilityInfo;
    const bool used = abilitiesDisabled.contains(UsedKey(info.nChar, info.nAbility));
    abilityTextBGAbilityInfo->GotoAndStop(FrameOf(info.nColor));
    // A team-up place lacking a name or a description shows the upsell text instead, and the
    // normal parts are hidden without being filled.
    if (info.nColor == kAuxiliaryBar && (info.sName.empty() || info.sDesc.empty())) {
        ShowTeamUpUpsellText(true);
    } else {
        ShowTeamUpUpsellText(false);
        abilityTextName->SetText(info.sName);
        UIUtils::FormatText(*abilityTextDescription, info.sDesc);
        // 0 is a valid colour, so the test is for not negative: -1 marks an ordinary ability.
        const bool isTeamUp = info.nOriginalColor >= 0;
        abilityTextAPCostWidget->GotoAndStopByLabel(!isTeamUp ? "Default" : used ? "TeamUpUsed" : "TeamUp");
        if (isTeamUp) {
            ShowTeamUpCard(info, UsedKey(info.nChar, info.nAbility));
        }
        abilityTextAPCostWidgetUsedBannerArt->SetActive(isTeamUp && used);
        abilityTextBGTeamUpBG->SetActive(isTeamUp);
        // A team-up's nColor is the shared pool, so its name background uses the original colour
        // to show what kind of ability it is.
        abilityTextBGNameBG->GotoAndStop(FrameOf(isTeamUp ? info.nOriginalColor : info.nColor));

        abilityTextAPCostWidgetAPPointsAPPointsTxt->SetText(info.sCostText);
        abilityTextAPCostWidgetAPPointsTotalAPPointsTotalTxt->SetText(info.bPassive ? std::string()
                                                                                    : std::to_string(info.nCharge));
        const int tileFrame =
            info.nColor == kAuxiliaryBar ? KelmConstants::kColorFrameIndexAuxiliary : FrameOf(info.nColor);
        abilityTextAPCostWidgetTileWidget->SetColorFrameIndex(TileWidgetFrame(tileFrame));
        // This bar is the panel's own copy and is filled afresh for the ability shown, so no state
        // of the previous one, such as disabled or passive, carries over.
        GameBoardAbilityData& bar = *abilityData1;
        bar.SetDisabled(used);
        bar.SetPassive(info.bPassive);
        bar.SetCost(info.nCost);
        bar.SetCharge(info.nCharge);
        bar.SetFillBarFrame(tileFrame);
        bar.SetBGBarFrame(tileFrame);
        // Cleared before the highlight is refreshed, so the panel's bar counts as uncharged even
        // when the charge covers the cost.
        bar.bCharged = false;
        bar.UpdateHighlightAnimActive();

        // A passive ability has no charge to show, so its tile, bar and bar background are hidden
        // together.
        abilityTextAPCostWidgetTileWidget->Object().SetActive(!info.bPassive);
        bar.Object().SetActive(!info.bPassive);
        abilityTextAPCostWidgetAbilityBar1BG->SetActive(!info.bPassive);
        if (ruckusScoreWidget) {
            ruckusScoreWidget->SetActive(info.bDisplayRuckusPoints);
        }
    }
    abilityText->GotoAndPlayByLabel("AnimIn");
    abilityTextBG->GotoAndPlayByLabel("AnimIn");
    showingAbilityInfo = true;
    // If a request filled the panel directly while the old one was leaving, the waiting listener
    // would fill it and play it in a second time; removing it prevents that.
    abilityTextBG->RemoveEventListener("AnimOut", {this, &AbilityChargeWidgetsManager::OnAnimOutComplete});
}

// The panel has one card for all team-ups. The map points to that same card under each key and
// serves to run Init just once per key.
void AbilityChargeWidgetsManager::ShowTeamUpCard(const AbilityInfo& info, const std::string& key) {
    TeamUpSelectionWidget& card = *abilityTextAPCostWidgetTeamUp;
    if (!teamUpWidgets.contains(key)) {
        teamUpWidgets.emplace(key, &card);
        card.Init({}, {}, {}, {});
    }
    // The cost box's state shows it, also when the panel is still hidden and the state waits to be shown.
    card.SetBitmapVisible(false);
    TeamUpItem item;
    // With slot 3 and ability 1 the id is "TeamUpAbilitySelection_3_1".
    item.m_sID = "TeamUpAbilitySelection_" + key;
    item.m_sCharacterLevel = std::to_string(info.nCharLevel);
    item.m_sAbilityName = info.sName;
    item.m_nAbilityFrame = FrameOf(info.nOriginalColor);
    // The battle window gives a picture to each team-up place; one it has not yet given stays hidden.
    if (IsValidIndex(teamUpPortraits, info.nAbility)) {
        // Indexing by ability works because team-up bars are not packed: ability i is also picture
        // i.
        const TeamUpPicture& picture = teamUpPortraits[info.nAbility];
        item.SetBitmapInfo(picture.imageKey, picture.width, picture.height, picture.offsetX, picture.offsetY,
                           picture.flippedX, picture.rotation, picture.alpha);
    }
    item.m_bBasic = true;
    card.UpdateInternal(item);
}

// The upsell text and the four normal parts exclude each other, so both branches of
// OnAnimOutComplete must call this; otherwise the parts would stay as the previous ability left
// them.
void AbilityChargeWidgetsManager::ShowTeamUpUpsellText(bool show) {
    abilityTextTeamUpUpsellTxt->SetActive(show);
    for (SceneObject* part : {&abilityTextName->Object(), &abilityTextDescription->Object(),
                              &abilityTextAPCostWidget->Object(), &abilityTextBGNameBG->Object()}) {
        part->SetActive(!show);
    }
}

void AbilityChargeWidgetsManager::SetVisible(bool visible) {
    // The horizontal bar is an object of its own and is switched along with this one, once Init
    // has provided it.
    if (managerInitialized) {
        horizontalAPBar->Object().SetActive(visible);
    }
    Object().SetActive(visible);
}

void AbilityChargeWidgetsManager::DisableAbilityChargeWidgets() {
    Object().SetActive(false);
    // The places stay but are null, so the count, and with it the team-up index, remains valid.
    // Widgets() then returns nothing, and later active-state calls for this team go to the queue.
    abilityChargeWidgets.assign(kMaxAbilityChargeWidgets, nullptr);
}

}  // namespace tsr
