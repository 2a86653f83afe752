// The upgrade window's view: the portrait panel and its paging, the chosen hero's slot, card, name, level and health,
// and its buttons.

#include <charconv>
#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/roster/ui_upgrade_management.h"

namespace tsr {

TSR_TYPE(PortraitPanel::Pip) {
    TSR_FIELDS(obj, whitePip);
}

TSR_TYPE(PortraitPanel::PipHolder) {
    TSR_FIELDS(animator, pipContainer);
}

TSR_TYPE(UpgradeManagementActionMenu::UpgradeManagementActionMenuData) {
    TSR_FIELDS(top, actionButtons, actionButtonBGs, topCustomizeCustomize);
}

TSR_TYPE(UpgradeManagement, UIUpgradeManagement) {
    TSR_FIELDS(portraitPanel, pips, teamSlots, PCConsoleActionPanel, currencyWidget, comicCover, leftScrollButtonH,
               rightScrollButtonH, leftScrollButtonV, rightScrollButtonV, pageNumberH);
    TSR_FIELDS(btnRaiseLevel, btnRaiseLevelDisable, btnRaiseLevelH, btnRaiseLevelDisableH, btnRaiseLevelLabel,
               btnRaiseLevelDisableLabel, btnRaiseLevelHLabel, btnRaiseLevelDisableHLabel, raiseLevelButton,
               mcRaiseLevelButtonDisable, raiseLevelButtonH, raiseLevelButtonDisableH, raiseLevelButtonUpArrow,
               raiseLevelButtonUpArrowH, raiseLevelButtonUpArrowPulse, raiseLevelButtonUpArrowPulseH);
    TSR_FIELDS(btnUpgradeAbility, btnUpgradeAbilityH, btnUpgradeAbilityLabel, btnUpgradeAbilityHLabel,
               upgradeAbilityButtonButtonStatesUpArrow, upgradeAbilityButtonHButtonStatesUpArrow,
               upgradeAbilityButtonButtonStatesHighlightArrowPulse,
               upgradeAbilityButtonHButtonStatesHighlightArrowPulse);
    // These four may be left unbound: `OnCreate` tests each disabled button for null and picks the
    // arrow's first state by it, and `AddButtonManager` accepts a label that is null.
    TSR_OPTIONAL_FIELDS(btnUpgradeAbilityDisable, btnUpgradeAbilityHDisable, btnUpgradeAbilityDisableLabel,
                        btnUpgradeAbilityHDisableLabel);
    TSR_FIELDS(btnBack, infoButtonV, infoButtonVButtonStatesButtonButton, btnInfoV, activeCharNamePanel,
               namePanelCharacterNameCharacterName, namePanelIncarnationIncarnation, namePanelLVLNumberLVLNumber,
               activeCharIncarnation, maxLevel, healthText, healthTimer, healthStatus, healthInfoAndButtonTop,
               healthInfoAndButtonTopButtonStates, txtHealthStatus, loadingScreen);
    TSR_FIELD(framesToShowLoadingScreenAfterAspectRatioInitialized);
    TSR_FIELD(controllerDriven);
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnInfoClicked);
    TSR_METHOD(OnBoostActiveCharacter);
    TSR_METHOD(OnUpgradeAbilityActiveCharacter);
    TSR_METHOD(CharacterSelectBackward);
    TSR_METHOD(CharacterSelectForward);
}

namespace {

// Takes a bare node. A node held in a `Ref` has to be passed with `Get()`, because a `Ref`
// argument picks the template below, which switches the object that a component sits on.
void ShowNode(SceneObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

template <class T>
void ShowNode(const Ref<T>& component, bool show) {
    if (component) {
        component->Object().SetActive(show);
    }
}

// Both ways go to frame 1, so a pulse that is told to play again starts over, and a stopped one
// rests on its first frame.
void Play(SimpleAnimator* pulse, bool play) {
    if (!pulse) {
        return;
    }
    if (play) {
        pulse->GotoAndPlay(1);
    } else {
        pulse->GotoAndStop(1);
    }
}

// Reads the leading digits and gives 0 when there are none or the number does not fit an int: "12"
// gives 12, "12a" gives 12, "" and "abc" give 0. Leading spaces and a plus sign are not skipped,
// so " 5" also gives 0.
int ParseNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// --- Creation ---

void UpgradeManagement::AddButtonManager(TSRButton* btn, const Action& fnCallback, std::string_view sLabel,
                                         engine::Label* txtField) {
    // A button that the template does not have is passed over, label and all. The listener is
    // added and not replaced, so a second call for the same button would add a second one;
    // `OnCreate` wires each button once.
    if (!btn) {
        return;
    }
    btn->AddListener(fnCallback);
    if (!sLabel.empty() && txtField) {
        txtField->SetText(LocalizationManager::Localize(sLabel));
    }
}

// The base class is created first. The callbacks of the panel and the slots are then joined to
// this view before a hero is shown, and the action menu is built last from the bound nodes.
void UpgradeManagement::OnCreate() {
    UIUpgradeManagement::OnCreate();
    ShowNode(loadingScreen.Get(), true);
    // The two health words are looked up once and kept; `UpdateHealthStatusAndHealButtonDisplay`
    // writes them from here and does not ask for the translation again.
    ksInjuredLabel = LocalizationManager::Localize("UI_RosterManagement_InjuredLabel");
    ksDownedLabel = LocalizationManager::Localize("UI_RosterManagement_DownedLabel");

    portraitPanel->selectedCharCallback = {this, &UpgradeManagement::OnRosterCharSelected};
    portraitPanel->SetPanelID("Center");
    portraitPanel->SetPageIndicatorMC(pips);
    // The comparator holds its own reference to the panel and answers 0, meaning equal, if that
    // reference is empty.
    portraitPanel->SetSortingComparator(
        [panel = portraitPanel](int a, int b) { return panel ? panel->CompareByLevelForUpgradeManagement(a, b) : 0; });

    // One action serves the enabled and the disabled look in both layouts, so a click on the
    // disabled look also reaches `OnBoostActiveCharacter`, which checks only that a hero is
    // chosen.
    const Action boost(this, &UpgradeManagement::OnBoostActiveCharacter);
    AddButtonManager(btnRaiseLevel.Get(), boost, "UI_UpgradeManagement_Boost", btnRaiseLevelLabel.Get());
    AddButtonManager(btnRaiseLevelDisable.Get(), boost, "UI_UpgradeManagement_Boost", btnRaiseLevelDisableLabel.Get());
    AddButtonManager(btnRaiseLevelH.Get(), boost, "UI_UpgradeManagement_Boost", btnRaiseLevelHLabel.Get());
    AddButtonManager(btnRaiseLevelDisableH.Get(), boost, "UI_UpgradeManagement_Boost",
                     btnRaiseLevelDisableHLabel.Get());
    // The arrows start lit and pulsing; the first `UpdateRaiseLevelButton` sets them by the hero's
    // real state.
    ShowNode(raiseLevelButtonUpArrow.Get(), true);
    ShowNode(raiseLevelButtonUpArrowH.Get(), true);
    Play(raiseLevelButtonUpArrowPulse.Get(), true);
    Play(raiseLevelButtonUpArrowPulseH.Get(), true);

    const Action upgrade(this, &UpgradeManagement::OnUpgradeAbilityActiveCharacter);
    // One row for each layout, upright and "H", so that the loop below treats both alike. The
    // pointers are borrowed from the members and are used only within this call.
    const struct {
        TSRButton* button;
        engine::Label* label;
        TSRButton* disabled;
        engine::Label* disabledLabel;
        SimpleAnimator* pulse;
        SceneObject* arrow;
    } layouts[] = {
        {btnUpgradeAbility.Get(), btnUpgradeAbilityLabel.Get(), btnUpgradeAbilityDisable.Get(),
         btnUpgradeAbilityDisableLabel.Get(), upgradeAbilityButtonButtonStatesHighlightArrowPulse.Get(),
         upgradeAbilityButtonButtonStatesUpArrow.Get()},
        {btnUpgradeAbilityH.Get(), btnUpgradeAbilityHLabel.Get(), btnUpgradeAbilityHDisable.Get(),
         btnUpgradeAbilityHDisableLabel.Get(), upgradeAbilityButtonHButtonStatesHighlightArrowPulse.Get(),
         upgradeAbilityButtonHButtonStatesUpArrow.Get()},
    };
    for (const auto& layout : layouts) {
        AddButtonManager(layout.button, upgrade, "UI_UpgradeManagement_UpgradeAbility", layout.label);
        // With a disabled twin, the twin is hidden and the enabled button starts with its arrow
        // shown and pulsing. Without one, the arrow starts hidden and still. Either start lasts
        // until `ShowAbilityArrowPulse` runs for a hero.
        if (layout.disabled) {
            AddButtonManager(layout.disabled, upgrade, "UI_UpgradeManagement_UpgradeAbility", layout.disabledLabel);
            layout.disabled->Object().SetActive(false);
            Play(layout.pulse, true);
            ShowNode(layout.arrow, true);
            layout.button->Object().SetActive(true);
        } else {
            Play(layout.pulse, false);
            ShowNode(layout.arrow, false);
        }
    }

    // An empty token leaves the button's text alone; the scroll buttons below are wired the same
    // way.
    AddButtonManager(btnBack.Get(), Action(this, &UpgradeManagement::OnBackClicked), "", nullptr);
    AddButtonManager(infoButtonV.Get(), Action(this, &UpgradeManagement::OnInfoClicked), "UI_RosterManagement_Info",
                     infoButtonVButtonStatesButtonButton.Get());

    // A slot that becomes selected reports here, which is how the first hero put into an empty
    // slot gets its level button and arrows.
    teamSlots->onSelectedCallback = {this, &UpgradeManagement::UpdateSelectedSlot};
    activeCharIncarnation->SetText("");
    healthButtonVisible = true;
    currencyWidget->SetShowHealth(false);

    const Action backward(this, &UpgradeManagement::CharacterSelectBackward);
    const Action forward(this, &UpgradeManagement::CharacterSelectForward);
    AddButtonManager(leftScrollButtonH.Get(), backward, "", nullptr);
    AddButtonManager(leftScrollButtonV.Get(), backward, "", nullptr);
    AddButtonManager(rightScrollButtonH.Get(), forward, "", nullptr);
    AddButtonManager(rightScrollButtonV.Get(), forward, "", nullptr);

    teamSlots->SetShowFocus(false);
    // The menu needs the nodes in `PCConsoleActionPanel`, so it cannot be made with the view.
    // Until this line it holds nothing, which is why each use of it elsewhere tests it first. The
    // lambda keeps a bare `this`, so the menu must not be copied to a place that outlives the
    // view.
    actionMenu.emplace(PCConsoleActionPanel, [this] { GetActiveCharInfo(); });
}

// --- Set-up from the logic ---

void UpgradeManagement::SetFTUEFinished(bool bFTUEFinished) {
    FTUEFinished = bFTUEFinished;
    currencyWidget->SetFTUEFinished(bFTUEFinished);
    // `controllerDriven` is read at this moment only; if it changes later, the currency button
    // keeps its old state until this is called again.
    currencyWidget->SetButtonEnabled(!controllerDriven);
}

// VIP counts here only if it shortens at least one recovery. Multipliers of 1.0 and 1.0 give
// false, 0.5 and 1.0 give true; the margin of 0.001 keeps a value such as 0.9995 from passing as a
// gain. The flag picks the frame of the health button the next time that is refreshed.
void UpgradeManagement::SetVIPStatus(bool bIsVIP, float fHealthRegenMultiplier, float fDownedRegenMultiplier) {
    VIP = bIsVIP && (fHealthRegenMultiplier < 0.999f || fDownedRegenMultiplier < 0.999f);
}

void UpgradeManagement::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void UpgradeManagement::SetRosterCharInfo(int nChar, std::string_view sIdentifier, std::string_view sName,
                                          std::string_view sIncarnation, int nLevel, bool bLocked, bool bDowned,
                                          bool bInTeam, bool bOnPatrol, bool bLoaned) {
    portraitPanel->SetCharInfo(nChar, sIdentifier, sName, sIncarnation, nLevel, bLocked, bDowned, bInTeam, bOnPatrol,
                               bLoaned);
}

void UpgradeManagement::SetRosterCharInfo2(int nChar, bool bMaxLevel, int nHealth, int nMaxHealth,
                                           bool bHealthSupported, std::string_view sStatusText, int nRarity,
                                           bool bSpecialEdition, bool bChampion, bool bIsAscended, int nAbilityLevelSum,
                                           bool bIsCopyOfLoaned) {
    portraitPanel->SetCharInfo2(nChar, bMaxLevel, nHealth, nMaxHealth, bHealthSupported, sStatusText, nRarity,
                                bSpecialEdition, bChampion, bIsAscended, nAbilityLevelSum, bIsCopyOfLoaned);
}

void UpgradeManagement::SetRosterCharTrainableInfo(int nChar, bool bHasComicsToUpgradeAbility,
                                                   bool bHasOrixToUpgradeLevel, bool bTrainable, bool bAtMaxLevel) {
    portraitPanel->SetCharTrainableInfo(nChar, bHasComicsToUpgradeAbility, bHasOrixToUpgradeLevel, bTrainable,
                                        bAtMaxLevel);
}

void UpgradeManagement::AddRosterCharAbilityStatus(std::string_view sIdentifier, int iLevel, ColorType iColor) {
    portraitPanel->AddRosterCharAbilityStatus(sIdentifier, iLevel, iColor);
}

void UpgradeManagement::UpdateRosterCharStatus(std::string_view sIdentifier, std::string_view sStatusText, bool bDowned,
                                               bool bInjured, int nHealth, int nMaxHealth, int nRecoverySeconds,
                                               int nMaxRecoverySeconds, bool bOnPatrol, bool bIsChampion,
                                               bool bIsAscended) {
    portraitPanel->UpdateStatusForIdentifier(sIdentifier, sStatusText, bDowned, bInjured, nHealth, nMaxHealth,
                                             nRecoverySeconds, nMaxRecoverySeconds, bOnPatrol, bIsChampion,
                                             bIsAscended);
    // This must follow the panel's update, since the slot, the health and the card are all read
    // back from the panel and would otherwise show the state before it. `bInjured` goes to the
    // panel alone: the slot works out its own injury from the health.
    SetCharComplete(sIdentifier);
}

void UpgradeManagement::SetCharComplete(std::string_view sIdentifier) {
    UpdateCharacterStatusAndButtonDisplay(sIdentifier);
    UpdateCharacterDisplayInfo(sIdentifier);
}

// Puts the hero in the slot, then goes through the same path as a click on a portrait, so the slot
// is filled twice. The second pass finds it occupied and takes the branch that refreshes the
// upgrade buttons. The page is turned to the hero before the page number is written.
void UpgradeManagement::SetSelectedCharAfterRosterUpdate(std::string_view sIdentifier) {
    // The identifier may name nobody (an empty roster): the slot then shows as empty.
    const std::string identifier(sIdentifier);
    SetCharInTeamSlot(0, identifier);
    OnRosterCharSelected(identifier);
    portraitPanel->PageIconsToSelectedCharacter(identifier);
    UpdatePageNumber();
}

// --- Choosing ---

void UpgradeManagement::OnRosterCharSelected(std::string_view sIdentifier) {
    // The copy matters: the caller's view may point at `activeIdentifier` or at another string
    // that the calls below overwrite. The other methods that change the selection copy it for the
    // same reason.
    const std::string identifier(sIdentifier);
    SetCharInTeamSlot(0, identifier);
    // With no slots, or an unbound one, the portrait image is passed as null while the card is
    // still handed over.
    UpgradeManagementCharacterSlot* slot =
        teamSlots->teamCharacterSlots.empty() ? nullptr : teamSlots->teamCharacterSlots.front().Get();
    UpdateSelectedCharacterTexture(identifier, slot ? slot->characterBmp.Get() : nullptr, comicCover.Get());
}

void UpgradeManagement::SetCharInTeamSlot(int nSlot, std::string_view sIdentifier) {
    const std::string identifier(sIdentifier);
    // The roster rings the hero in the slot; its "In team" stays with the heroes of the last team.
    if (teamSlots->IsSlotEmpty(nSlot)) {
        // Selection is forced only for a real hero. An empty identifier put into an empty slot
        // leaves it empty, and `activeChar` then stays as it was.
        teamSlots->SetCharInSlot(nSlot, identifier, !identifier.empty());
        portraitPanel->SetCharSelected(identifier);
        if (!teamSlots->IsSlotEmpty(nSlot)) {
            activeChar = nSlot;
        }
    } else {
        teamSlots->SetCharInSlot(nSlot, identifier, false);
        portraitPanel->SetCharSelected(identifier);
        // The slot is not selected again, so its callback does not follow: without this, a hero chosen over another,
        // or again after a rebuild, would show the level button and arrows of the one before.
        ShowUpgradesOf(identifier);
    }
    // The identifier is read back from the slot, not taken from the argument, so it agrees with
    // what the slot holds. It has to be set before the two calls below, which compare against it
    // and skip the health and the card on a mismatch.
    activeIdentifier = teamSlots->GetCharIdInSlot(activeChar);
    UpdateCharacterStatusAndButtonDisplay(activeIdentifier);
    UpdateCharacterDisplayInfo(activeIdentifier);
}

// Runs when the team slots report a selection. The comparison has to come before
// `activeIdentifier` is overwritten, or a change of hero would not be noticed and the upgrade
// buttons would stay those of the hero before.
void UpgradeManagement::UpdateSelectedSlot(int nSlot, std::string_view sIdentifier) {
    activeChar = nSlot;
    const std::string identifier(sIdentifier);
    if (identifier != activeIdentifier) {
        ShowUpgradesOf(identifier);
    }
    activeIdentifier = identifier;
    if (actionMenu) {
        actionMenu->SetVisible(!teamSlots->IsSlotEmpty(nSlot));
    }
    UpdateCharacterDisplayInfo(identifier);
    UpdateCharacterStatusAndButtonDisplay(identifier);
}

// The panel is asked twice about level-ups: the answer for `false` decides between the enabled and
// the disabled look, the answer for `true` decides the arrow. A hero at the maximum level fails
// both, so it gets the disabled look without an arrow.
void UpgradeManagement::ShowUpgradesOf(std::string_view sIdentifier) {
    const bool atMax = portraitPanel->GetMaxLevelById(sIdentifier);
    ShowAbilityArrowPulse(portraitPanel->GetHasComicsToLevelAbilityByIdentifier(sIdentifier));
    UpdateRaiseLevelButton(portraitPanel->GetHasLevelUpsByIdentifier(sIdentifier, false) && !atMax,
                           portraitPanel->GetHasLevelUpsByIdentifier(sIdentifier, true) && !atMax);
}

// --- Display ---

void UpgradeManagement::UpdateCharacterStatusAndButtonDisplay(std::string_view sIdentifier) {
    // Takes the hero's state from the panel and gives it to the slot, whoever the hero is.
    const bool downed = portraitPanel->GetDownedStatusForIdentifier(sIdentifier);
    const int health = portraitPanel->GetHealthForIdentifier(sIdentifier);
    const int maximum = portraitPanel->GetMaxHealthForIdentifier(sIdentifier);
    const bool onPatrol = portraitPanel->GetPatrolStatusForIdentifier(sIdentifier);
    teamSlots->SetCharHealthById(sIdentifier, health, maximum);
    teamSlots->SetCharDownedById(sIdentifier, downed);
    // Status updates arrive for other heroes too, and theirs must not replace the health button of
    // the chosen one. The test for empty is needed because an empty identifier would equal an
    // empty `activeIdentifier`.
    if (!sIdentifier.empty() && sIdentifier == activeIdentifier) {
        UpdateHealthStatusAndHealButtonDisplay(health, maximum, downed, onPatrol);
    }
    UpdateButtonDisplay();
}

// Goes by the chosen hero, not by the one whose status has just changed, so it may be called after
// an update to anyone. The health block shows in the upright layout only.
void UpgradeManagement::UpdateButtonDisplay() {
    if (actionMenu) {
        actionMenu->SetVisible(!activeIdentifier.empty());
        actionMenu->SetShowUpgrade(true);
    }
    ShowNode(activeCharNamePanel.Get(), !teamSlots->IsSlotEmpty(activeChar));
    ShowNode(btnInfoV, false);
    ShowNode(healthInfoAndButtonTop.Get(), healthButtonVisible && VerticalLayout());
    ShowNode(maxLevel.Get(), portraitPanel->GetMaxLevelById(activeIdentifier));
}

void UpgradeManagement::UpdateActionMenuButtons() {
    if (actionMenu) {
        actionMenu->Update();
    }
}

// A hero on patrol shows no health state, and downed comes before injured, so a downed hero with 0
// of 1200 health reads as downed though it is also below its maximum. The last line hides the node
// when neither case applied.
void UpgradeManagement::UpdateHealthStatusAndHealButtonDisplay(int iHealth, int iMaxHealth, bool bDowned,
                                                               bool bOnPatrol) {
    bool shown = false;
    if (!bOnPatrol) {
        if (bDowned) {
            shown = true;
            ShowNode(healthInfoAndButtonTopButtonStates, true);
            healthInfoAndButtonTopButtonStates->GotoAndStopByLabel(VIP ? "DownedVIP" : "Downed");
            txtHealthStatus->SetText(ksDownedLabel);
        } else if (IsHeroHurt(activeIdentifier, iHealth, iMaxHealth)) {
            shown = true;
            ShowNode(healthInfoAndButtonTopButtonStates, true);
            healthInfoAndButtonTopButtonStates->GotoAndStopByLabel(VIP ? "InjuredVIP" : "Injured");
            txtHealthStatus->SetText(ksInjuredLabel);
        }
    }
    ShowNode(healthInfoAndButtonTopButtonStates, shown);
}

// Writes the texts, the health bar and the card, but only if this hero is both the chosen one and
// the one in the active slot; calls for others end here without a change.
void UpgradeManagement::UpdateCharacterDisplayInfo(std::string_view sIdentifier) {
    if (sIdentifier.empty() || sIdentifier != activeIdentifier ||
        teamSlots->GetCharIdInSlot(activeChar) != sIdentifier) {
        return;
    }
    const bool downed = portraitPanel->GetDownedStatusForIdentifier(sIdentifier);
    // A downed hero is shown with 0 health, whatever the panel has stored, and the bar and the
    // timer below use the same 0.
    activeHealth = downed ? 0 : portraitPanel->GetHealthForIdentifier(sIdentifier);
    activeHealthMax = portraitPanel->GetMaxHealthForIdentifier(sIdentifier);
    // The maximum stands out in bold and colour when it is a supported one: 350 of 1200 becomes
    // "350/<color=#e8ce26><b>1200</b></color>", otherwise "350/1200".
    healthText->SetText(
        portraitPanel->GetMaxHealthSupportedForIdentifier(sIdentifier)
            ? fmt::format("{}/<color={}><b>{}</b></color>", activeHealth, s_ksSupportedStatColor, activeHealthMax)
            : fmt::format("{}/{}", activeHealth, activeHealthMax));
    healthTimer->SetText(portraitPanel->GetStatusTextForIdentifier(sIdentifier));
    healthTimer->Object().SetActive(downed || IsHeroHurt(sIdentifier, activeHealth, activeHealthMax));
    UpdateHealth(activeHealth, activeHealthMax);
    namePanelCharacterNameCharacterName->SetText(portraitPanel->GetCharNameById(sIdentifier));
    namePanelIncarnationIncarnation->SetText(portraitPanel->GetCharIncarnationById(sIdentifier));
    namePanelLVLNumberLVLNumber->SetText(portraitPanel->GetCharLevelById(sIdentifier));

    int64_t instanceId = 0;
    // Only the card needs the comic itself. If the identifier does not parse, or no such comic is
    // found just below, the texts and the bar are already new and the card keeps its last picture.
    if (!UIMovieHelpers::TryParseComicInstanceID(sIdentifier, instanceId)) {
        return;
    }
    const std::shared_ptr<ComicCharacter> comic = Deref(ComicManager::GetInstance()).GetCharacterComic(instanceId);
    if (!comic) {
        return;
    }
    auto config =
        std::make_shared<ComicWidgetSmallConfig>(ComicManager::GetComicBaseData(comic->GetIdentifier(), true),
                                                 ksComicCoverSymbol, ComicWidgetSmallConfig::kNoAmountOverride);
    config->instanceID = instanceId;
    config->rarity = ParseNumber(portraitPanel->GetRarityValueById(sIdentifier));
    config->specialEdition = portraitPanel->GetSpecialEditionById(sIdentifier);
    config->champion = portraitPanel->GetChampionById(sIdentifier);
    config->ascended = portraitPanel->GetAscendedById(sIdentifier);
    config->characterXPLevel = ParseNumber(portraitPanel->GetCharLevelById(sIdentifier));
    const std::vector<int> levels = portraitPanel->GetAbilityLevelsByIdentifier(sIdentifier);
    const std::vector<ColorType> colors = portraitPanel->GetAbilityColorsByIdentifier(sIdentifier);
    // Levels and colours belong together by position, so the loop stops at the shortest of the
    // three lists: with three levels and two colours, at most two abilities are filled and the
    // others keep their defaults.
    for (size_t i = 0; i < config->abilities.size() && i < levels.size() && i < colors.size(); ++i) {
        config->abilities[i].level = levels[i];
        config->abilities[i].color = colors[i];
        config->abilities[i].slot = static_cast<int>(i);
    }
    // The configuration is moved away here, so `config` must not be used after this line.
    ComicCoverWidget::Configuration options(std::move(config));
    options.nameVisible = false;
    comicCover->Configure(options);
}

void UpgradeManagement::UpdateHealth(int health, int maxHealth) {
    const int frames = healthStatus->GetTotalFrames();
    // An animator that reports no frames takes a fraction instead of a frame number: 300 of 1200
    // gives 0.25, and a maximum of 0 gives an empty bar.
    if (frames == 0) {
        // A bar: the share of health that is left.
        healthStatus->GotoAndStop(maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f);
        return;
    }
    // Frame 1 is full health and the last frame is none. With 10 frames, 75 of 100 gives 0.25 * 10
    // + 1 = 3.5, cut to frame 3. No health gives 11, which the clamp brings back to 10, and health
    // above the maximum falls below 1 and is raised to it.
    const double lost = static_cast<double>(maxHealth - health) / static_cast<double>(maxHealth);
    const int frame = engine::TruncateToInt(lost * frames + 1);
    healthStatus->GotoAndStop(engine::Clamp(frame, 1, frames));
}

// Applies the new visibility to the last known answers, so the hero need not be looked up again.
void UpgradeManagement::SetRaiseCharacterLevelButtonVisible(bool bVisible) {
    raiseCharacterLevelButtonVisible = bVisible;
    UpdateRaiseLevelButton(hasLevelUps, hasOrixForLevelUpgrade);
}

void UpgradeManagement::UpdateRaiseLevelButton(bool bHasLevelUps, bool bHasLevelUpsTestOrix) {
    // The answers are stored before the test for visibility, so that a button shown later by
    // `SetRaiseCharacterLevelButtonVisible` has the state of the current hero.
    hasLevelUps = bHasLevelUps;
    hasOrixForLevelUpgrade = bHasLevelUpsTestOrix;
    if (!raiseCharacterLevelButtonVisible) {
        for (SceneObject* look : {raiseLevelButton.Get(), mcRaiseLevelButtonDisable.Get(), raiseLevelButtonH.Get(),
                                  raiseLevelButtonDisableH.Get()}) {
            ShowNode(look, false);
        }
        ShowNode(raiseLevelButtonUpArrow.Get(), false);
        ShowNode(raiseLevelButtonUpArrowH.Get(), false);
        Play(raiseLevelButtonUpArrowPulse.Get(), false);
        Play(raiseLevelButtonUpArrowPulseH.Get(), false);
        return;
    }
    // In each layout exactly one of the two looks shows. The arrow asks for more than the enabled
    // look: with level-ups but too little orix, the button is enabled and has no arrow.
    ShowNode(raiseLevelButton.Get(), hasLevelUps);
    ShowNode(raiseLevelButtonH.Get(), hasLevelUps);
    ShowNode(mcRaiseLevelButtonDisable.Get(), !hasLevelUps);
    ShowNode(raiseLevelButtonDisableH.Get(), !hasLevelUps);
    const bool arrows = hasLevelUps && hasOrixForLevelUpgrade;
    ShowNode(raiseLevelButtonUpArrow.Get(), arrows);
    ShowNode(raiseLevelButtonUpArrowH.Get(), arrows);
    Play(raiseLevelButtonUpArrowPulse.Get(), arrows);
    Play(raiseLevelButtonUpArrowPulseH.Get(), arrows);
}

void UpgradeManagement::ShowAbilityArrowPulse(bool bShow) {
    ShowNode(upgradeAbilityButtonButtonStatesUpArrow.Get(), bShow);
    ShowNode(upgradeAbilityButtonHButtonStatesUpArrow.Get(), bShow);
    Play(upgradeAbilityButtonButtonStatesHighlightArrowPulse.Get(), bShow);
    Play(upgradeAbilityButtonHButtonStatesHighlightArrowPulse.Get(), bShow);
}

// The window mode is read anew at each call, so a turned window shows in the buttons and page
// number only once their update methods run again.
bool UpgradeManagement::VerticalLayout() const {
    return WindowManager::Mode().Value() == WindowMode::Portrait;
}

// --- Paging ---

void UpgradeManagement::UpdatePageNumber() {
    // Pages count from 0 and are shown from 1. On page 0 of 3 the text is "1/3" with only the
    // forward button; on page 2 it is "3/3", and since 3 < 3 fails, only the backward one. The
    // upright layout has no page number, so its text is left alone there.
    const int page = portraitPanel->GetCurrentPage();
    const int pages = portraitPanel->GetMaxPages();
    const bool portrait = VerticalLayout();
    ShowNode(leftScrollButtonH, !portrait && page > 0);
    ShowNode(rightScrollButtonH, !portrait && page + 1 < pages);
    ShowNode(pageNumberH, !portrait);
    ShowNode(leftScrollButtonV, portrait && page > 0);
    ShowNode(rightScrollButtonV, portrait && page + 1 < pages);
    if (!portrait) {
        pageNumberH->SetText(fmt::format("{}/{}", page + 1, pages));
    }
}

void UpgradeManagement::CharacterSelectBackward() {
    PageCharacterSelectBackward();
}

void UpgradeManagement::CharacterSelectForward() {
    PageCharacterSelectForward();
}

// The panel turns first; the number and the scroll buttons are then read from the page it ended
// on. Paging does not touch the chosen hero.
void UpgradeManagement::PageCharacterSelectBackward() {
    portraitPanel->PageIconsBackwards();
    UpdatePageNumber();
}

void UpgradeManagement::PageCharacterSelectForward() {
    portraitPanel->PageIconsForward();
    UpdatePageNumber();
}

// --- Actions ---

void UpgradeManagement::GetActiveCharInfo() {
    OnInfoClicked();
}

void UpgradeManagement::OnInfoClicked() {
    // Besides a chosen hero, this asks that the panel marks the same one as selected, which
    // `SetCharInTeamSlot` sees to. The two actions below do not ask for that.
    if (!activeIdentifier.empty() && portraitPanel->GetSelectedForIdentifier(activeIdentifier)) {
        SelectedCharacterToGetInfo(activeIdentifier);
    }
}

void UpgradeManagement::OnBoostActiveCharacter() {
    if (!activeIdentifier.empty()) {
        SelectedCharacterToBoost(activeIdentifier);
    }
}

void UpgradeManagement::OnUpgradeAbilityActiveCharacter() {
    if (!activeIdentifier.empty()) {
        SelectedCharacterToUpgradeAbility(activeIdentifier);
    }
}

void UpgradeManagement::OnBackClicked() {
    GoBack();
}

void UpgradeManagement::GoBack() {
    UIManager::TriggerTransition("Back");
}

// The keys and controller buttons take the same ways as the clicks. A binding that is not named
// here does nothing.
void UpgradeManagement::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kAction) {
        OnBoostActiveCharacter();
    } else if (bindingName == KelmConstants::InputBinding::kCancel) {
        // The sound is left out when there is no audio manager; going back happens either way.
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnBackClicked();
    } else if (bindingName == KelmConstants::InputBinding::kLeft) {
        // The focus may cross to another page, so the page number is refreshed before the focused
        // portrait is chosen. The right binding keeps the same order.
        portraitPanel->BackupCharacterFocus();
        UpdatePageNumber();
        portraitPanel->ChooseFocusedPortrait();
    } else if (bindingName == KelmConstants::InputBinding::kRight) {
        portraitPanel->AdvanceCharacterFocus();
        UpdatePageNumber();
        portraitPanel->ChooseFocusedPortrait();
    }
}

// --- Every frame ---

void UpgradeManagement::Update() {
    UIUpgradeManagement::Update();
    // The loading screen covers the first frames after `OnCreate`. With the default of 2, the
    // first update brings the count to 1 and the second to 0, which hides it. The count is not
    // reset, so if the screen were shown again, the next update would hide it.
    if (loadingScreen->ActiveSelf()) {
        --framesToShowLoadingScreenAfterAspectRatioInitialized;
        if (framesToShowLoadingScreenAfterAspectRatioInitialized <= 0) {
            loadingScreen->SetActive(false);
        }
    }
}

}  // namespace tsr
