/*
 * Keeps each side's AP totals, draws them as counters, and moves the tray that shows them. A
 * change enters through ModifyAndShowBarCharge, which tells the manager first and then flashes a
 * pop-up or shines the counter. The tray works by polling: toggles and requests record what is
 * wanted in m_eState and bShowAPBarTemporarily, and Update compares these with the label its
 * animator shows and starts the clip that leads there. HorizontalAPBar::Init must hand over the
 * pop-ups and the manager before changes are sent to that bar.
 */
#include "screens/battle/hud/ap_bars.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "battle/flow/battle_flow.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/ability_charge_widgets.h"
#include "screens/battle/tiles/tile_widget_mono.h"

namespace tsr {

TSR_TYPE(AbilityChargeIndicator, Component) {
    TSR_FIELD(tileWidgets).Optional();
    TSR_FIELD(tileCountTileCounter).Optional();
    TSR_FIELD(tileCount).Optional();
}

TSR_TYPE(APPopupBar) {
    TSR_FIELD(tileWrapper).Clips("Show");
    TSR_FIELD(tile).Clips("Shine");
    TSR_FIELD(tileWidget);
    TSR_FIELD(text);
}

TSR_TYPE(HorizontalAPBar, AbilityChargeIndicator) {
    TSR_FIELD(tileCount).Clips("default flipped Shine");
    TSR_METHOD(OnOpenClicked);
}

TSR_TYPE(APTray, Component) {
    TSR_FIELD(mcAPBar).Clips(
        "Default AnimInAP AnimOutAP AnimInPuzzle AnimOutPuzzle AnimInAPToPuzzle AnimOutAPToPuzzle");
    TSR_FIELD(allyTileIndicator);
    TSR_FIELD(enemyTileIndicator);
    TSR_FIELD(btnAPBarToggle);
    TSR_FIELD(btnPuzzleModeBarToggle);
    TSR_FIELD(mcContent).Clips("ap PuzzleMode AnimAPToPuzzleMode AnimPuzzleModeToAP");
    TSR_FIELD(mcBGArtNormal);
    TSR_FIELD(mcBGArtPuzzleMode).Clips("AP PuzzleMode");
    TSR_FIELD(txtPuzzleModeProgress);
    TSR_FIELD(txtPuzzleModeWinConditionTitle);
    TSR_FIELD(txtPuzzleModeRuleModiferDescriptions);
    TSR_METHOD(ToggleAPBar);
    TSR_METHOD(TogglePuzzleBar);
}

namespace {

std::string CounterText(int units) {
    return fmt::format("<b>{}</b>", units);
}

int FrameOfBar(int bar) {
    return bar == kAuxiliaryBar ? KelmConstants::kColorFrameIndexAuxiliary
                                : At(KelmConstants::kColorToColorFrameIndex, bar);
}

// What the tray's animator shows tells where it is.
bool Contains(std::initializer_list<std::string_view> labels, std::string_view label) {
    return std::ranges::find(labels, label) != labels.end();
}
// A moving clip counts as the place it leads to, so a slide is not started again on each frame
// while it runs. Go by these lists and not by the names: AnimOutAPToPuzzle counts as AP open,
// AnimInAPToPuzzle as puzzle open. A label in none of them starts no move of the tray.
constexpr std::initializer_list<std::string_view> s_hFullyClosedLabels = {"Default", "AnimOutAP", "AnimOutPuzzle"};
constexpr std::initializer_list<std::string_view> s_hAPOpenLabels = {"AnimInAP", "AnimOutAPToPuzzle"};
constexpr std::initializer_list<std::string_view> s_hPuzzleOpenLabels = {"AnimInAPToPuzzle", "AnimInPuzzle"};

}  // namespace

// The tray's OnCreate may already have called Init on this indicator; the flag keeps a later
// OnCreate from zeroing totals set in between.
void AbilityChargeIndicator::OnCreate() {
    if (!initialized) {
        Init();
    }
}

// SetBarCharge and SetBarColor are virtual, so an override must be ready for them during Init.
// barCharge is also cleared directly, which zeroes the base totals even where an override keeps
// its own.
void AbilityChargeIndicator::Init() {
    for (int bar = 0; bar < kcNumBars; ++bar) {
        barCharge[bar] = 0;
        SetBarCharge(bar, 0);
    }
    for (int bar = 0; bar < kAuxiliaryBar; ++bar) {
        SetBarColor(bar, At(KelmConstants::kColorToColorFrameIndex, bar), false);
    }
    SetBarColor(kAuxiliaryBar, KelmConstants::kColorFrameIndexAuxiliary, false);
    initialized = true;
}

void AbilityChargeIndicator::SetBarColor(int bar, int frame, bool) {
    if (IsValidIndex(tileWidgets, bar)) {
        tileWidgets[bar]->SetColorFrameIndex(TileWidgetFrame(frame));
    }
}

void AbilityChargeIndicator::ShowCounter(int bar, int units) {
    if (IsValidIndex(tileCountTileCounter, bar)) {
        tileCountTileCounter[bar]->SetText(CounterText(units));
    }
}

// Overwrites the total without a shine or a pop-up, unlike ModifyAndShowBarCharge.
void AbilityChargeIndicator::SetBarCharge(int bar, int units) {
    At(barCharge, bar) = units;
    ShowCounter(bar, units);
}

int AbilityChargeIndicator::GetBarCharge(int bar) const {
    return At(barCharge, bar);
}

void AbilityChargeIndicator::ModifyAndShowBarCharge(int bar, int total, bool, bool showDeltaBars) {
    // The old total is taken as the new one is stored. Only a rise can shine: 5 to 8 does, 8 to 3
    // just changes the text.
    const int old = std::exchange(At(barCharge, bar), total);
    if (showDeltaBars && total - old > 0 && IsValidIndex(tileCount, bar)) {
        tileCount[bar]->GotoAndPlayByLabel("Shine");
    }
    ShowCounter(bar, total);
}

void AbilityChargeIndicator::EnableAuxiliaryCharge(bool enable) {
    if (IsValidIndex(tileCount, kAuxiliaryBar)) {
        tileCount[kAuxiliaryBar]->Object().SetActive(enable);
    }
}

void HorizontalAPBar::Init(APPopupBar& popups, AbilityChargeWidgetsManager& manager) {
    apPopupBar = &popups;
    _abilityChargeWidgetsManager = &manager;
    SetFlipped(false);
}

// The pop-ups are recoloured here, not mirrored. Init calls this after setting apPopupBar, which
// is how they get their first colours.
void HorizontalAPBar::SetFlipped(bool flipped) {
    _flipped = flipped;
    for (const Ref<SimpleAnimator>& holder : tileCount) {
        holder->GotoAndStopByLabel(flipped ? ksFlippedFrame : ksDefaultFrame);
    }
    if (apPopupBar) {
        for (int bar = 0; bar < kcNumBars; ++bar) {
            At(apPopupBar->tileWidget, bar)->SetColorFrameIndex(TileWidgetFrame(FrameOfBar(bar)));
        }
    }
}

void HorizontalAPBar::OnOpenClicked() {
    if (_openCallback) {
        _openCallback(Object());
    }
}

// The gain must be worked out before the base class stores the new total at the end. The manager
// is told first because IsAPBarUp, read after that, decides between the pop-up and the counter's
// shine.
void HorizontalAPBar::ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) {
    AbilityChargeWidgetsManager& manager = Deref(_abilityChargeWidgetsManager.Get());
    int gain = total - GetBarCharge(bar);
    manager.ShowAPBarIfAppropriate(fromMatch, showDeltaBars);
    const APPopupBar& popups = Deref(apPopupBar);
    SimpleAnimator& wrapper = *At(popups.tileWrapper, bar);
    // A hidden counter's gain is not flashed either.
    if (gain > 0 && fromMatch && !manager.IsAPBarUp() && wrapper.Object().ActiveSelf()) {
        // A missing entry is created as 0, so a bar's first pop-up needs no setup. A pop-up still
        // playing is added to: with 4 on show, a total going from 9 to 12 gives 3 + 4, and the
        // text becomes 7. Once it has stopped, the next gain starts afresh.
        int& shown = _currentApPopupValues[bar + 1];
        if (wrapper.IsPlaying() && shown != 0) {
            gain += shown;
        }
        shown = gain;
        At(popups.text, bar)->SetText(CounterText(gain));
        wrapper.GotoAndPlayByLabel("Show");
        At(popups.tile, bar)->GotoAndPlayByLabel("Shine");
    }
    // The tray's state replaces the caller's showDeltaBars, so the counter shines only while the
    // tray counts as up.
    AbilityChargeIndicator::ModifyAndShowBarCharge(bar, total, fromMatch, manager.IsAPBarUp());
}

void HorizontalAPBar::EnableAuxiliaryCharge(bool enable) {
    AbilityChargeIndicator::EnableAuxiliaryCharge(enable);
    if (apPopupBar && IsValidIndex(apPopupBar->tileWrapper, kAuxiliaryBar)) {
        apPopupBar->tileWrapper[kAuxiliaryBar]->Object().SetActive(enable);
    }
}

// The tray stays hidden until PostInitialize turns it on. The indicators get the base class's Init
// here, not the two-argument one of HorizontalAPBar, which has to be called separately.
void APTray::OnCreate() {
    mcAPBar->Object().SetActive(false);
    for (AbilityChargeIndicator* indicator : {allyTileIndicator.Get(), enemyTileIndicator.Get()}) {
        if (indicator) {
            indicator->Init();
        }
    }
    btnAPBarToggle->AddListener(Action{this, &APTray::ToggleAPBar});
    btnPuzzleModeBarToggle->AddListener(Action{this, &APTray::TogglePuzzleBar});
    mcContent->AddAnimationEvent("AnimPuzzleModeToAP", {this, &APTray::GoBackToAP}, 0.9f);
    mcContent->AddAnimationEvent("AnimAPToPuzzleMode", {this, &APTray::GoBackToPuzzleMode}, 0.9f);
}

void APTray::PostInitialize() {
    mcAPBar->Object().SetActive(true);
    SetPuzzleModeEnabled(false);
}

// Whichever way the mode changes, a tray open on the puzzle is closed and the closing reported.
// Disabling hides the three texts, but enabling does not show them; each setter below shows its
// own.
void APTray::SetPuzzleModeEnabled(bool enabled) {
    bPuzzleModeEnabled = enabled;
    mcBGArtNormal->SetActive(!enabled);
    mcBGArtPuzzleMode->Object().SetActive(enabled);
    btnPuzzleModeBarToggle->Object().SetActive(enabled);
    if (!enabled) {
        for (Label* text : {txtPuzzleModeProgress.Get(), txtPuzzleModeWinConditionTitle.Get(),
                            txtPuzzleModeRuleModiferDescriptions.Get()}) {
            text->Object().SetActive(false);
        }
    }
    if (m_eState == State::Puzzle) {
        m_eState = State::Closed;
        ReportAPBar(false);
    }
    if (!enabled && mcContent->GetCurrentLabel() == "ap") {
        mcContent->GotoAndPlayByLabel("AnimAPToPuzzleMode");
    }
}

// The first text to arrive switches puzzle mode on. Later ones must not do so again, as
// SetPuzzleModeEnabled would close an open puzzle view.
void APTray::SetWinConditionTitle(std::string_view text) {
    txtPuzzleModeWinConditionTitle->SetText(text);
    txtPuzzleModeWinConditionTitle->Object().SetActive(true);
    if (!bPuzzleModeEnabled) {
        SetPuzzleModeEnabled(true);
    }
}

void APTray::SetWinConditionProgress(std::string_view text) {
    txtPuzzleModeProgress->SetText(text);
    txtPuzzleModeProgress->Object().SetActive(true);
    if (!bPuzzleModeEnabled) {
        SetPuzzleModeEnabled(true);
    }
}

void APTray::SetRuleModifierDescriptions(std::string_view text) {
    txtPuzzleModeRuleModiferDescriptions->SetText(text);
    txtPuzzleModeRuleModiferDescriptions->Object().SetActive(true);
    if (!bPuzzleModeEnabled) {
        SetPuzzleModeEnabled(true);
    }
}

// Only sets the flag; Update raises the tray. A match gain while the tray is closed leaves the
// flag alone, which leaves the gain to the pop-ups.
void APTray::ShowAPBarIfAppropriate(bool fromMatch, bool showDeltaBars) {
    if (showDeltaBars && (!fromMatch || bShowAPBarTemporarily || m_eState == State::AP)) {
        bShowAPBarTemporarily = true;
    }
}

void APTray::ReportAPBar(bool shown) {
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().SetAPBarState(shown);
    }
}

void APTray::ToggleAPBar() {
    const State before = m_eState;
    m_eState = before == State::AP ? State::Closed : State::AP;
    AfterToggle(before);
}

void APTray::TogglePuzzleBar() {
    const State before = m_eState;
    m_eState = before == State::Puzzle ? State::Closed : State::Puzzle;
    AfterToggle(before);
}

// Only opening from closed and closing are reported; a switch between the views is not.
void APTray::AfterToggle(State before) {
    // Closed to AP reports true, AP to Puzzle reports nothing, and Puzzle to Closed reports false.
    if (before == State::Closed || m_eState == State::Closed) {
        ReportAPBar(m_eState != State::Closed);
    }
    bShowAPBarTemporarily = false;
    if (m_eState == State::Puzzle) {
        mcBGArtPuzzleMode->GotoAndStopByLabel("PuzzleMode");
    } else if (m_eState == State::AP) {
        mcBGArtPuzzleMode->GotoAndStopByLabel("AP");
    }
}

void APTray::GoBackToAP() {
    mcContent->GotoAndPlayByLabel("ap");
}

void APTray::GoBackToPuzzleMode() {
    mcContent->GotoAndPlayByLabel("PuzzleMode");
}

void APTray::Update() {
    UpdateAPBarBackgroundAnim();
    UpdateAPBarContent();
}

void APTray::UpdateAPBarBackgroundAnim() {
    if (!mcAPBar) {
        return;
    }
    const std::string_view label = mcAPBar->GetCurrentLabel();
    const bool closed = Contains(s_hFullyClosedLabels, label);
    const bool apOpen = Contains(s_hAPOpenLabels, label);
    const bool puzzleOpen = Contains(s_hPuzzleOpenLabels, label);
    const double now = Clock::PreciseTime();
    const auto play = [&](std::string_view clip) { mcAPBar->GotoAndPlayByLabel(clip); };
    switch (m_eState) {
        case State::AP:
            if (closed) {
                play("AnimInAP");
            } else if (puzzleOpen) {
                play("AnimOutAPToPuzzle");
            }
            break;
        case State::Puzzle:
            if (closed) {
                play("AnimInPuzzle");
            } else if (apOpen) {
                play("AnimInAPToPuzzle");
            }
            break;
        case State::Closed:
            if (bShowAPBarTemporarily) {
                // Puts the AP content on a tray that may last have shown the puzzle.
                mcContent->GotoAndStopByLabel("ap");
                mcBGArtPuzzleMode->GotoAndStopByLabel("AP");
                if (closed) {
                    play("AnimInAP");
                } else if (puzzleOpen) {
                    play("AnimOutAPToPuzzle");
                } else if (apOpen) {
                    // Reached on a later frame than the one that started the clip, once the label
                    // counts as open. The time is stamped as the flag drops: with a stamp of 20.0,
                    // the tray starts down on the first Update past 21.0. Another request sets the
                    // flag and so renews the stamp.
                    bShowAPBarTemporarily = false;
                    fAPBarRaiseTime = now;
                }
            } else if (now - fAPBarRaiseTime > kAPBarUpTime) {
                if (apOpen) {
                    play("AnimOutAP");
                } else if (puzzleOpen) {
                    play("AnimOutPuzzle");
                }
            }
            break;
    }
}

// Acts only on the two resting labels. A crossing clip is left to reach its event, and if the
// state changed meanwhile, an Update after it lands sends the content back.
void APTray::UpdateAPBarContent() {
    const std::string_view label = mcContent->GetCurrentLabel();
    if (m_eState == State::AP && label == "PuzzleMode") {
        mcContent->GotoAndPlayByLabel("AnimPuzzleModeToAP");
    } else if (m_eState == State::Puzzle && label == "ap") {
        mcContent->GotoAndPlayByLabel("AnimAPToPuzzleMode");
    }
}

}  // namespace tsr
