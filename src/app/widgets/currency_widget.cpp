/*
 * Keeps the currency amounts and turns them into rich text, either one label per currency or a
 * single line for all, depending on the frame that is showing. Amounts come in through the
 * setters, which skip unchanged values and rebuild only the text that the current frame uses.
 * Rebuilding the single line also checks the game state for the Orix multiplier, which picks the
 * icon and may start the notice. The notice runs until its animation event clears the playing flag
 * and the pending amount. Enabling and disabling the widget starts and ends its subscription to
 * balance changes.
 */
#include "app/widgets/currency_widget.h"

#include "app/app_tutorials.h"
#include "app/common/token_or_string.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_ENUM(CurrencyWidget::LayoutType, Horizontal, Vertical, HealthOnly);
TSR_ENUM(CurrencyWidget::OrixDisplay, Normal, Support, Both);

TSR_TYPE(CurrencyWidget, OssaBehaviour) {
    TSR_FIELD(btnMgr);
    TSR_FIELD(currencyWidgetButton);
    TSR_FIELD(orixMultiNotif).Clips("PlayVFX");
    TSR_FIELD(orixMultiNotifReadout);
    TSR_FIELD(orixDisplay);
    // Labels marked optional are tested for presence before use. The references without that mark
    // are used directly, so a template has to provide them.
    TSR_FIELD(currencyWidgetButtonOrix).Optional();
    TSR_FIELD(currencyWidgetButtonHeroPoints).Optional();
    TSR_FIELD(currencyWidgetButtonCommandPoints).Optional();
    TSR_FIELD(currencyWidgetButtonHorizontal).Optional();
    TSR_FIELD(currencyWidgetButtonHealth).Optional();
    TSR_FIELD(currencyWidgetButtonBuyIconSaleTag);
    TSR_FIELD(hideZeroValues);
    TSR_FIELD(followsPlayer);
    // A template may start it on amounts, as a gallery does; screens set them in code.
    TSR_FIELD(orix).OnlyWhenGiven();
    TSR_FIELD(supportPoints).OnlyWhenGiven();
    TSR_FIELD(heroPoints).OnlyWhenGiven();
    TSR_FIELD(commandPoints).OnlyWhenGiven();
    TSR_METHOD(OnBuyCurrencyClicked);
}

namespace {

// The notice ends a little before its clip does, so that it is gone before the next one can be asked for.
constexpr float kNoticeEndsAt = 0.9f;

std::string WithAmount(std::string_view format, std::string_view amount) {
    return ReplaceAll(format, CurrencyWidget::REPLACE_VALUE, amount);
}

// Accepts an absent label, so the layouts can name every label without testing for each one.
void SetShown(const Ref<Label>& label, bool shown) {
    if (label) {
        label->Object().SetActive(shown);
    }
}

}  // namespace

void CurrencyWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    InitHealth();
    // Has to be set before `Init`, because the Orix label is built from this format.
    activeOrixFormat = ksOrixFormat;
    AddNoticeEvent();
    btnMgr->AddListener(Action{this, &CurrencyWidget::OnBuyCurrencyClicked});
    Init();
    // Hidden first, because `Configure` below can only turn the tag on.
    currencyWidgetButtonBuyIconSaleTag->SetActive(false);
    if (currencyWidgetButtonHorizontal) {
        currencyWidgetButtonHorizontal->SetText("");
    }
    if (currencyWidgetButtonHealth) {
        currencyWidgetButtonHealth->SetText("");
    }
    Configure(UIMovieHelpers::ShouldShowCurrencyWidgetBadge(), app_tutorials::IsOldTutorialFinished());
    // The frame starts as vertical, so this call really switches, and it writes the one-line text
    // again after the clearing above.
    SetLayout(LayoutType::Horizontal);
}

void CurrencyWidget::OnEnable() {
    OssaBehaviour::OnEnable();
    // A pooled screen's animators forget their events when it closes, and a notice that was playing then does not go
    // on by itself: without both, the notice would stay up for good and no later one would show.
    AddNoticeEvent();
    if (notifPlaying) {
        orixMultiNotif->GotoAndPlayByLabel("PlayVFX", 1);
    }
    if (followsPlayer) {
        // Changes made while the widget was disabled were not heard, so the balances are read at
        // once instead of waiting for the next event.
        ReadPlayerBalances();
        EventDispatcher::Subscribe(PlayerData::kEventCurrencyChanged, {this, &CurrencyWidget::OnCurrencyChanged});
    }
}

void CurrencyWidget::OnDisable() {
    // Mirrors `OnEnable`: `followsPlayer` has to be the same at both, or the subscription would
    // outlive the enabled time.
    if (followsPlayer) {
        EventDispatcher::UnSubscribe(PlayerData::kEventCurrencyChanged, {this, &CurrencyWidget::OnCurrencyChanged});
    }
    OssaBehaviour::OnDisable();
}

void CurrencyWidget::OnCurrencyChanged(std::span<const Arg> /*arguments*/) {
    // The event's arguments are not needed. All four balances are read again, and the setters drop
    // those that did not change.
    ReadPlayerBalances();
}

void CurrencyWidget::ReadPlayerBalances() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without a loaded player, the widget keeps the amounts it has.
    if (!followsPlayer || !player) {
        return;
    }
    SetOrix(player->GetCurrencyAmount(CurrencyType::Orix));
    SetHeroPoints(player->GetCurrencyAmount(CurrencyType::HeroPoints));
    SetCommandPoints(player->GetCurrencyAmount(CurrencyType::CommandPoints));
    SetSupportPoints(player->GetCurrencyAmount(CurrencyType::SupportPoints));
}

void CurrencyWidget::AddNoticeEvent() {
    const SimpleAnimator::EventCallback ended{this, &CurrencyWidget::MultiplierNotifComplete};
    // Both `OnCreate` and `OnEnable` come through here. Removing the listener first keeps it from
    // being registered twice on the clip.
    orixMultiNotif->RemoveEventListener("PlayVFX", ended);
    orixMultiNotif->AddAnimationEvent("PlayVFX", ended, kNoticeEndsAt);
}

void CurrencyWidget::InitHealth() {
    healthInitialized = true;
    if (currencyWidgetButtonHorizontal && currencyWidgetButtonHealth) {
        UpdateHorizontalString();
    }
}

void CurrencyWidget::SetOrix(int64_t value) {
    if (value == orix) {
        return;
    }
    orix = value;
    // The horizontal frame has one text for all currencies, so any change rebuilds the whole line.
    // In the other frames only this currency's own label is rewritten.
    currentLayoutFrame == horizontalLayoutFrame ? UpdateHorizontalString() : UpdateOrixString();
}

void CurrencyWidget::SetSupportPoints(int64_t value) {
    if (value == supportPoints) {
        return;
    }
    supportPoints = value;
    // Support points have no label of their own. Outside the horizontal frame they are drawn in
    // the Orix label, as `orixDisplay` decides.
    currentLayoutFrame == horizontalLayoutFrame ? UpdateHorizontalString() : UpdateOrixString();
}

void CurrencyWidget::SetHeroPoints(int64_t value) {
    if (value == heroPoints) {
        return;
    }
    heroPoints = value;
    currentLayoutFrame == horizontalLayoutFrame ? UpdateHorizontalString() : UpdateHeroPointsString();
}

void CurrencyWidget::SetCommandPoints(int64_t value) {
    if (value == commandPoints) {
        return;
    }
    commandPoints = value;
    currentLayoutFrame == horizontalLayoutFrame ? UpdateHorizontalString() : UpdateCommandPointsString();
}

void CurrencyWidget::SetHealthPackCount(std::string value) {
    m_sHealthPackCount = std::move(value);
    // The text is stored in any case, but a rebuild follows only in the horizontal frame while
    // health is marked as shown.
    if (currentLayoutFrame == horizontalLayoutFrame && _showHealth) {
        UpdateHorizontalString();
    }
}

void CurrencyWidget::SetHealthPackTimer(std::string value) {
    m_sHealthPackTimer = std::move(value);
    if (currentLayoutFrame == horizontalLayoutFrame && _showHealth) {
        UpdateHorizontalString();
    }
}

void CurrencyWidget::SetLayout(LayoutType value) {
    _layout = value;
    SetupLayout();
}

void CurrencyWidget::SetButtonEnabled(bool value) {
    btnEnabled = value;
    btnMgr->SetInteractable(value);
}

void CurrencyWidget::UpdateCurrencies() {
    // Rebuilds even when no amount has changed, because the setters below return early for equal
    // values and would not pick up a new `orixDisplay`.
    Init();
    // The one-line rebuild makes this check too, but it returns early when a label is missing.
    // This call covers such templates, and a repeat during a playing notice only sets its text
    // again.
    CheckOrixMultiplierNotification();
    // A widget made before the store knew its prices, as after a restart, would otherwise never show the sale that
    // began then, and one made during a sale would show it after its end.
    currencyWidgetButtonBuyIconSaleTag->SetActive(UIMovieHelpers::ShouldShowCurrencyWidgetBadge());
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    // These reads do not look at `followsPlayer`, so a widget with fixed amounts takes on the
    // player's when a screen calls this method.
    SetOrix(player->GetCurrencyAmount(CurrencyType::Orix));
    SetHeroPoints(player->GetCurrencyAmount(CurrencyType::HeroPoints));
    SetCommandPoints(player->GetCurrencyAmount(CurrencyType::CommandPoints));
    SetSupportPoints(player->GetCurrencyAmount(CurrencyType::SupportPoints));
}

void CurrencyWidget::Init() {
    UpdateOrixString();
    UpdateHeroPointsString();
    UpdateCommandPointsString();
    if (currencyWidgetButtonHorizontal) {
        UpdateHorizontalString();
    }
}

void CurrencyWidget::Configure(bool bCurrencySaleRunning, bool bPurchasingEnabled) {
    // False leaves the tag as it is: this can show the tag but not hide it.
    if (bCurrencySaleRunning) {
        currencyWidgetButtonBuyIconSaleTag->SetActive(true);
    }
    SetButtonEnabled(bPurchasingEnabled);
}

void CurrencyWidget::ToggleOrixMultiplier(bool isActive, bool fromUpdate) {
    activeOrixFormat = isActive ? ksOrixMultiplierFormat : ksOrixFormat;
    // With `fromUpdate` set, only the format changes, and the text follows at the next rebuild.
    if (!fromUpdate) {
        UpdateHorizontalString();
    }
}

void CurrencyWidget::PlayOrixMultiplierNotification(const std::string& notifString) {
    orixMultiNotifReadout->SetText(notifString);
    if (notifPlaying) {
        return;
    }
    // Stays set until `MultiplierNotifComplete`, which also hides the object. That is why the
    // object is activated again before its clip plays.
    notifPlaying = true;
    orixMultiNotif->Object().SetActive(true);
    orixMultiNotif->GotoAndPlayByLabel("PlayVFX", 1);
}

void CurrencyWidget::MultiplierNotifComplete() {
    notifPlaying = false;
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The pending amount has to go to 0 here, or the next check would find it still at 1 or
        // more and start the same notice again.
        state->multiplierNotifAmount = 0;
    }
    orixMultiNotif->Object().SetActive(false);
}

void CurrencyWidget::OnBuyCurrencyClicked() {
    if (FTUEFinished) {
        UIManager::TriggerTransition(UITrigger::kCurrencyWidgetBuy);
    }
}

void CurrencyWidget::SetupLayout() {
    switch (_layout) {
        case LayoutType::Horizontal: SetupHorizontalLayout(); break;
        case LayoutType::Vertical: SetupVerticalLayout(); break;
        case LayoutType::HealthOnly: SetupHealthOnlyLayout(); break;
    }
}

void CurrencyWidget::ShowLayoutFrame(int frame) {
    // The setters and the layout methods read this number to know which texts are in use, so a
    // frame change has to go through here.
    currentLayoutFrame = frame;
    currencyWidgetButton->GotoAndStop(frame, 0);
}

void CurrencyWidget::SetupHorizontalLayout() {
    if (currentLayoutFrame == horizontalLayoutFrame) {
        return;
    }
    ShowLayoutFrame(horizontalLayoutFrame);
    SetShown(currencyWidgetButtonOrix, false);
    SetShown(currencyWidgetButtonHeroPoints, false);
    SetShown(currencyWidgetButtonCommandPoints, false);
    SetShown(currencyWidgetButtonHorizontal, true);
    SetShown(currencyWidgetButtonHealth, true);
    // With both labels present, this rebuild hides the health label again, which was shown just
    // above. It stays visible only in a template without the one-line label.
    UpdateHorizontalString();
}

void CurrencyWidget::SetupVerticalLayout() {
    if (currentLayoutFrame == verticalLayoutFrame) {
        return;
    }
    ShowLayoutFrame(verticalLayoutFrame);
    SetShown(currencyWidgetButtonOrix, true);
    SetShown(currencyWidgetButtonHeroPoints, true);
    SetShown(currencyWidgetButtonCommandPoints, true);
    SetShown(currencyWidgetButtonHorizontal, false);
    SetShown(currencyWidgetButtonHealth, false);
    // In the horizontal frame the setters rewrite only the single line, so these labels may still
    // hold older amounts when the frame changes.
    UpdateOrixString();
    UpdateHeroPointsString();
}

void CurrencyWidget::SetupHealthOnlyLayout() {
    if (currentLayoutFrame == healthOnlyLayoutFrame) {
        return;
    }
    ShowLayoutFrame(healthOnlyLayoutFrame);
    // Set by hand, because this layout does not rebuild the one-line text, which would clear the
    // flag and hide the health label.
    _showHealth = true;
    SetShown(currencyWidgetButtonOrix, false);
    SetShown(currencyWidgetButtonHeroPoints, false);
    SetShown(currencyWidgetButtonCommandPoints, false);
    SetShown(currencyWidgetButtonHorizontal, false);
    SetShown(currencyWidgetButtonHealth, true);
}

std::string CurrencyWidget::WrapVerticalFormat(std::string_view format, int64_t value) {
    // The amount goes into the currency's format first, and the result then goes into the frame.
    // For 25 hero points, `${Value}` becomes 25 and that piece replaces `${Contents}`. As the
    // frame holds nothing else, the piece comes out unchanged.
    return ReplaceAll(ksVerticalFormat, "${Contents}", WithAmount(format, LongExtension::Localize(value)));
}

void CurrencyWidget::UpdateOrixString() {
    if (!currencyWidgetButtonOrix) {
        return;
    }
    std::string text;
    switch (orixDisplay) {
        case OrixDisplay::Normal: text = WrapVerticalFormat(activeOrixFormat, orix); break;
        case OrixDisplay::Support: text = WrapVerticalFormat(supportPointsFormat, supportPoints); break;
        case OrixDisplay::Both:
            text = WrapVerticalFormat(activeOrixFormat, orix) + WrapVerticalFormat(supportPointsFormat, supportPoints);
            break;
    }
    currencyWidgetButtonOrix->SetText(text);
}

void CurrencyWidget::UpdateHeroPointsString() {
    if (currencyWidgetButtonHeroPoints) {
        currencyWidgetButtonHeroPoints->SetText(WrapVerticalFormat(ksHPFormat, heroPoints));
    }
}

void CurrencyWidget::UpdateCommandPointsString() {
    if (currencyWidgetButtonCommandPoints) {
        // A negative amount gives an empty label, while 0 is still shown as a number.
        currencyWidgetButtonCommandPoints->SetText(commandPoints < 0 ? std::string()
                                                                     : WrapVerticalFormat(ksCPFormat, commandPoints));
    }
}

void CurrencyWidget::UpdateHorizontalString() {
    if (!currencyWidgetButtonHorizontal || !currencyWidgetButtonHealth) {
        return;
    }
    // Has to come before the text is built, because it may switch `activeOrixFormat`, which the
    // Orix part uses.
    CheckOrixMultiplierNotification();
    // With `hideZeroValues` set, an amount has to be at least 1 to appear. Without it, 0 appears
    // as well.
    const auto shows = [this](int64_t amount) { return !hideZeroValues || amount >= 1; };
    std::string text;
    if (orixDisplay != OrixDisplay::Support && shows(orix)) {
        text += WithAmount(activeOrixFormat, LongExtension::Localize(orix));
    }
    // In the Both display this follows the Orix part directly, without the separator, so the two
    // read as one group.
    if (orixDisplay != OrixDisplay::Normal && shows(supportPoints)) {
        text += WithAmount(supportPointsFormat, LongExtension::Localize(supportPoints));
    }
    // Puts the separator only between parts, never in front of the first. With zeros hidden, 0
    // Orix, 25 hero points and 10 command points give 25, the separator, then 10.
    const auto append = [&text](std::string_view part) {
        if (!text.empty()) {
            text += ksHorizSeparation;
        }
        text += part;
    };
    if (shows(heroPoints)) {
        append(WithAmount(ksHPFormat, LongExtension::Localize(heroPoints)));
    }
    // Tested apart from `shows`, because a negative amount hides command points even when zero
    // values are displayed.
    if (commandPoints >= 0 && shows(commandPoints)) {
        append(WithAmount(ksCPFormat, LongExtension::Localize(commandPoints)));
    }
    currencyWidgetButtonHorizontal->SetText(text);
    // The single line takes the place of the health label, so each rebuild ends the health display
    // until `SetShowHealth` or the health-only layout turns the flag on again.
    _showHealth = false;
    currencyWidgetButtonHealth->Object().SetActive(false);
}

void CurrencyWidget::CheckOrixMultiplierNotification() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // The game state decides the icon at every check, over what `ToggleOrixMultiplier` chose
    // before. Without a game state, the format stays as it is.
    activeOrixFormat = state->hasActiveOrixMultiplier ? ksOrixMultiplierFormat : ksOrixFormat;
    // The amount stays pending while the notice plays, so checks during that time come through
    // here again and only refresh its text.
    if (state->multiplierNotifAmount >= 1) {
        PlayOrixMultiplierNotification(
            LocalizationManager::LocalizeAndReplace("UI_OrixMultiplier_EarnedNotification", "%Amount",
                                                    LocalizationManager::FormatNumber(state->multiplierNotifAmount)));
    }
}

}  // namespace tsr
