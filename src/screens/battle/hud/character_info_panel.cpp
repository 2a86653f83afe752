/*
 * Fills and drives the battle panel that shows a character's stats on one page and abilities on
 * the other. The setters for stats and ability data only store what they get; UpdatePage reads it
 * together with the chosen page, slot and set and redraws, so new data shows at the next Show or
 * page change. Touch buttons and controller steps end in the same paging methods. Hide only starts
 * a clip, whose event finishes the job, so the panel stays active for a while after Hide returns.
 */
#include "screens/battle/hud/character_info_panel.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/status_type.h"
#include "screens/battle/hud/support_cover.h"
#include "screens/battle/tiles/tile_widget_mono.h"

namespace tsr {

TSR_TYPE(CharacterInfoPanel, Component) {
    TSR_FIELD(thisAnimator).Clips("AnimIn AnimOut");
    TSR_FIELD(mcTop).Clips("AnimIn");
    TSR_FIELD(mcLevel).Clips("buffed default");
    TSR_FIELD(mcStatusIcon);
    TSR_FIELD(mcPageTop).Clips("Stats Abilities");
    TSR_FIELD(mcBottomAbilityColorPanel);
    TSR_FIELD(mcAbilitySet).Clips("ability0 ability1 ability2");
    TSR_FIELD(m_mcStatTilesTop);
    TSR_FIELD(mcMissionBonusDisplay);
    // The comics' screens register their cover's type.
    TSR_REGISTERED_FIELD(mcSupportCover);
    TSR_FIELD(mcBackground);
    TSR_FIELD(mcTopHealthDisplay);
    TSR_FIELD(mcTopTeamUpBG);
    TSR_FIELD(mcTopCharBG);
    TSR_FIELD(mcPageDesc);
    TSR_FIELD(mcAbilityCost);
    TSR_FIELD(mcNextCharButton);
    TSR_FIELD(mcPreviousCharButton);
    TSR_FIELD(characterImageParent);
    TSR_FIELD(characterImageParentFlipped).Optional();
    TSR_FIELD(m_btnPreviousChar);
    TSR_FIELD(m_btnNextChar);
    TSR_FIELD(btnAbilityPageBackward);
    TSR_FIELD(btnAbilityPageForward);
    TSR_FIELD(oPageLeftButtonManager);
    TSR_FIELD(oPageRightButtonManager);
    TSR_FIELD(btnClose);
    TSR_FIELD(txtName);
    TSR_FIELD(txtIncarnation);
    TSR_FIELD(txtLevel);
    TSR_FIELD(txtHealth);
    TSR_FIELD(txtDescriptionHeading);
    TSR_FIELD(txtPageDesc);
    TSR_FIELD(txtAbilityCost);
    TSR_FIELD(txtPageLabel);
    TSR_FIELD(txtSupportRank);
    TSR_FIELD(bmpCharacterImage);
    TSR_FIELD(bmpCharacterImageFlipped).Optional();
    TSR_FIELD(aoPageStatTile);
    TSR_FIELD(aoPageAbilityTile);
    TSR_FIELD(amcPageStatDesc);
    TSR_FIELD(atxtPageStatDesc);
    TSR_FIELD(pageAbilityTileButtonManager);
    TSR_METHOD(ComicSelected);
    TSR_METHOD(Dismiss);
}

namespace {

std::string Marked(std::string_view text, bool supported) {
    return fmt::format(
        "<color={}>{}</color>",
        supported ? CharacterInfoPanel::ksSupportedStatColor : CharacterInfoPanel::ksUnsupportedStatColor, text);
}

void PlaySound(std::string_view name) {
    WindowManager::StartSoundEvent(name);
}

}  // namespace

void CharacterInfoPanel::OnCreate() {
    // Hide relies on this event: without it the panel would stay active and bHiding would stay
    // set.
    thisAnimator->AddAnimationEvent("AnimOut", {this, &CharacterInfoPanel::OnHideFinished}, 0.9f);
    oPageLeftButtonManager->AddListener(Action{this, &CharacterInfoPanel::PageLeft});
    oPageRightButtonManager->AddListener(Action{this, &CharacterInfoPanel::PageRight});
    // The buttons skip the broadcast that the controller's browsing makes.
    m_btnNextChar->AddListener(Action{this, [this] { Action{m_fnNextCharCallback}(); }});
    m_btnPreviousChar->AddListener(Action{this, [this] { Action{m_fnPreviousCharCallback}(); }});
    btnAbilityPageBackward->AddListener(Action{this, &CharacterInfoPanel::AbilityPageBackward});
    btnAbilityPageForward->AddListener(Action{this, &CharacterInfoPanel::AbilityPageForward});
    for (int slot = 0; slot < Count(pageAbilityTileButtonManager); ++slot) {
        // Each lambda holds its own copy of slot; a reference would outlive the loop variable it
        // points to.
        pageAbilityTileButtonManager[slot]->AddListener(Action{this, [this, slot] { OnClickedPageAbility(slot); }});
    }
    btnClose->AddListener(Action{this, &CharacterInfoPanel::Dismiss});
    // The flipped picture is optional, hence the null test. Both images wait under the same
    // symbol, so one call to ReplacePlaceholderPortraitTexture serves both.
    for (Image* image : {bmpCharacterImage.Get(), bmpCharacterImageFlipped.Get()}) {
        if (image) {
            UIManager::WaitForTexture(PictureKeys::kCharacterInfoPanelCharImageSym, image);
        }
    }
    nCurPage = PAGE_Stats;
    SupportCover::Get().ShowAsSupport(*mcSupportCover);
}

void CharacterInfoPanel::SetCharacterName(std::string_view name) {
    txtName->SetText(name);
}

void CharacterInfoPanel::SetIncarnation(std::string_view incarnation) {
    txtIncarnation->SetText(incarnation);
}

void CharacterInfoPanel::SetLevel(int level) {
    txtLevel->SetText(fmt::format("{} {}", LocalizationManager::Localize("UI_CharacterInfoPanel_Level"), level));
}

// Only the maximum is coloured when support has changed it; the current value stays plain.
void CharacterInfoPanel::SetHealth(int current, int max, bool modifiedFromSupport) {
    txtHealth->SetText(
        modifiedFromSupport
            ? fmt::format("{}/<color={}><b>{}</b></color>", LocalizationManager::FormatNumber(current),
                          ksSupportedStatColor, LocalizationManager::FormatNumber(max))
            : fmt::format("{}/{}", LocalizationManager::FormatNumber(current), LocalizationManager::FormatNumber(max)));
}

void CharacterInfoPanel::SetStatus(bool visible, std::string_view, int status) {
    mcStatusIcon->Object().SetActive(visible);
    // The status can overrule visible: one without a case here hides the icon even when visible is
    // true. For the others visible stands, and the frame is set either way.
    switch (static_cast<StatusType>(status)) {
        case StatusType::Stunned: mcStatusIcon->GotoAndStop(knStunnedIconFrame); break;
        case StatusType::Downed: mcStatusIcon->GotoAndStop(knDownedIconFrame); break;
        case StatusType::Invisible:
        case StatusType::InvisibleNoTile: mcStatusIcon->GotoAndStop(knInvisibleIconFrame); break;
        case StatusType::Airborne: mcStatusIcon->GotoAndStop(knAirborneIconFrame); break;
        default: mcStatusIcon->Object().SetActive(false); break;
    }
}

// frameName is read only when show is true. The level's look and the support cover follow the same
// flag, so the three stay in step.
void CharacterInfoPanel::SetMissionBonusDisplay(bool show, std::string_view frameName) {
    mcMissionBonusDisplay->Object().SetActive(show);
    if (show) {
        mcMissionBonusDisplay->GotoAndStopByLabel(frameName);
    }
    mcLevel->GotoAndStopByLabel(show ? "buffed" : "default");
    SupportCover::Get().SetMissionBonusDisplay(*mcSupportCover, show);
}

void CharacterInfoPanel::SetSupportRankValue(int rank) {
    nSupportRankValue = rank;
    txtSupportRank->SetText(std::to_string(rank));
    SupportCover::Get().SetRank(*mcSupportCover, rank);
}

// The three arrays share the index stat. Nothing is redrawn here; the stats page picks the values
// up in UpdatePage.
void CharacterInfoPanel::SetStatInfo(int stat, int colorFrame, std::string_view description, bool supported) {
    At(statColorFrame, stat) = colorFrame;
    At(statDesc, stat) = description;
    At(statSupported, stat) = supported;
}

// Must come before SetShowAbilitySetsForSlot and SetCurrentAbilityIndexForSlot, which check
// against this data and whose settings are cleared here. The shown slot is kept where it still
// exists: slot 2 becomes 1 when the new data has two slots, and 0 when it has none.
void CharacterInfoPanel::SetAbilityData(AbilityData data) {
    abilityDisplayData = std::move(data);
    nCurrentAbilitySlotDisplayed =
        std::clamp(nCurrentAbilitySlotDisplayed, 0, std::max(Count(abilityDisplayData) - 1, 0));
    vCurrentAbilityIndexDisplayed = {};
    vShowAbilitySets = {};
}

void CharacterInfoPanel::SetShowAbilitySetsForSlot(int slot, bool show) {
    if (slot >= 0 && slot < Count(abilityDisplayData)) {
        At(vShowAbilitySets, slot) = show;
    }
}

// A request out of range is ignored and the old index stays, so the index kept for a slot that has
// sets remains valid.
void CharacterInfoPanel::SetCurrentAbilityIndexForSlot(int slot, int index) {
    if (slot >= 0 && slot < Count(abilityDisplayData) && index >= 0 && index < Count(abilityDisplayData[slot])) {
        At(vCurrentAbilityIndexDisplayed, slot) = index;
    }
}

// The flag also holds UpdatePage on the ability page. Clearing it does not bring the stats page
// back by itself.
void CharacterInfoPanel::SetShowAuxiliaryCharacterDisplay(bool isTeamUp) {
    bShowingAuxiliaryLayout = isTeamUp;
    mcTopTeamUpBG->SetActive(isTeamUp);
    mcTopHealthDisplay->SetActive(!isTeamUp);
    mcTopCharBG->SetActive(!isTeamUp);
}

void CharacterInfoPanel::ReplacePlaceholderPortraitTexture(const SpriteReference& sprite) {
    UIManager::UpdateTextureReplacement(PictureKeys::kCharacterInfoPanelCharImageSym, sprite);
}

void CharacterInfoPanel::SetPortraitImageOffset(int x, int y) {
    for (Image* image : {bmpCharacterImage.Get(), bmpCharacterImageFlipped.Get()}) {
        if (image) {
            // The y offset changes sign: (10, 25) places the image at (10, -25).
            image->GetTransform().SetAnchoredPosition({static_cast<float>(x), static_cast<float>(-y)});
        }
    }
}

// Without a flipped parent the normal portrait stays, whatever is asked.
void CharacterInfoPanel::SetPortraitFlipped(bool flipped) {
    if (characterImageParentFlipped) {
        characterImageParentFlipped->SetActive(flipped);
        characterImageParent->SetActive(!flipped);
    }
}

void CharacterInfoPanel::UpdateComicState(bool showComic) {
    m_mcStatTilesTop->GotoAndStop(showComic ? 1 : 2);
    SupportCover::Get().SetShown(*mcSupportCover, showComic, PictureKeys::kCharacterInfoComicCoverSymbol);
}

void CharacterInfoPanel::SetTeamAndChar(int team, int character) {
    m_nTeamIndex = team;
    m_nCharIndex = character;
}

// Passes its own arguments on and leaves the panel's character alone; ComicSelected sends the pair
// kept by SetTeamAndChar.
void CharacterInfoPanel::SetSupportComic(int team, int character) {
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().SetCharacterInfoSupportComic(team, character);
    }
}

// The cover sends this when it is touched.
void CharacterInfoPanel::ComicSelected() {
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().SupportSelectedFromCIP(m_nTeamIndex, m_nCharIndex);
    }
}

// The answer is kept so that SetUIPlatform can apply it again.
void CharacterInfoPanel::SetNextCharacterButtonVisible(bool visible) {
    bHasNextCharacter = visible;
    mcNextCharButton->SetActive(visible);
}

void CharacterInfoPanel::SetPreviousCharacterButtonVisible(bool visible) {
    bHasPreviousCharacter = visible;
    mcPreviousCharButton->SetActive(visible);
}

void CharacterInfoPanel::SetUIPlatform(bool driven) {
    controllerDriven = driven;
    ShowCharacterButtons();
    oPageLeftButtonManager->Object().SetActive(nCurPage != PAGE_Stats);
    oPageRightButtonManager->Object().SetActive(CanPageRight());
}

void CharacterInfoPanel::ShowCharacterButtons() {
    mcNextCharButton->SetActive(bHasNextCharacter);
    mcPreviousCharButton->SetActive(bHasPreviousCharacter);
}

// Browsing replaces the callback that runs, so each calls a copy.
void CharacterInfoPanel::NextCharacter() {
    Action{m_fnNextCharCallback}();
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::PreviousCharacter() {
    Action{m_fnPreviousCharCallback}();
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

// A panel that is sliding out counts as hidden, although its objects stay active until
// OnHideFinished.
bool CharacterInfoPanel::IsVisible() const {
    return Object().ActiveInHierarchy() && mcTop->Object().ActiveInHierarchy() && !bHiding;
}

void CharacterInfoPanel::Show() {
    // The page is kept from the last time, so a character whose first slot is missing or empty
    // falls back to the stats.
    if (nCurPage == PAGE_Ability && (abilityDisplayData.empty() || abilityDisplayData[0].empty())) {
        nCurPage = PAGE_Stats;
    }
    Object().SetActive(true);
    UpdatePage();
    // An entry clip already showing is not restarted. During a hide the label is AnimOut, so
    // AnimIn plays and the panel comes back.
    if (thisAnimator->GetCurrentLabel() != "AnimIn") {
        thisAnimator->GotoAndPlayByLabel("AnimIn");
    }
    mcTop->Object().SetActive(true);
    mcBackground->SetActive(true);
    bHiding = false;
    mcTop->GotoAndPlayByLabel("AnimIn");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OnShowCharacterInfoPanel();
    }
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::Hide() {
    bHiding = true;
    thisAnimator->GotoAndPlayByLabel("AnimOut");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OnHideCharacterInfoPanel();
    }
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

// bHiding can be cleared here because the objects are now inactive, which is enough to keep
// IsVisible false.
void CharacterInfoPanel::OnHideFinished() {
    bHiding = false;
    mcTop->Object().SetActive(false);
    mcBackground->SetActive(false);
    Object().SetActive(false);
}

// Null when the slot does not exist or has no such set, as with an empty slot. The pointer leads
// into abilityDisplayData, so it must not be kept across SetAbilityData.
const CharacterInfoPanel::AbilityDisplayData* CharacterInfoPanel::ShownAbility() const {
    if (!IsValidIndex(abilityDisplayData, nCurrentAbilitySlotDisplayed)) {
        return nullptr;
    }
    const std::vector<AbilityDisplayData>& sets = abilityDisplayData[nCurrentAbilitySlotDisplayed];
    const int set = At(vCurrentAbilityIndexDisplayed, nCurrentAbilitySlotDisplayed);
    return IsValidIndex(sets, set) ? &sets[set] : nullptr;
}

bool CharacterInfoPanel::CanPageRight() const {
    return nCurPage == PAGE_Stats && !abilityDisplayData.empty() &&
           IsValidIndex(abilityDisplayData, nCurrentAbilitySlotDisplayed) &&
           !abilityDisplayData[nCurrentAbilitySlotDisplayed].empty();
}

void CharacterInfoPanel::PageRight() {
    if (!CanPageRight()) {
        return;
    }
    nCurPage = PAGE_Ability;
    // Coming from the stats, the abilities open at the first slot. If another slot was shown last,
    // the selection sound plays before the page sound.
    OnClickedPageAbility(0);
    PlaySound("onCharacterInfoPanelPageRight");
    UpdatePage();
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::PageLeft() {
    if (!CanPageLeft()) {
        return;
    }
    PlaySound("onCharacterInfoPanelPageLeft");
    // Relies on the stats page's value being one below the ability page's.
    --nCurPage;
    UpdatePage();
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

// Also switches to the ability page when called from the stats. The slot is compared before it is
// overwritten, so choosing the shown one again makes no sound. The focus follows the choice, so
// controller steps go on from a touched tile.
void CharacterInfoPanel::OnClickedPageAbility(int slot) {
    if (!IsValidIndex(abilityDisplayData, slot)) {
        return;
    }
    if (slot != nCurrentAbilitySlotDisplayed) {
        PlaySound("onTileInfoPanelAbilitySelected");
    }
    nCurPage = PAGE_Ability;
    nCurrentAbilitySlotDisplayed = slot;
    focusedAbility = slot;
    UpdatePage();
}

// With three sets, indexes 0 and 1 can go forward and 2 cannot. AbilityPageForward indexes its
// array directly and relies on the range check made here.
bool CharacterInfoPanel::CanAbilityPageForward() const {
    return IsValidIndex(abilityDisplayData, nCurrentAbilitySlotDisplayed) &&
           At(vCurrentAbilityIndexDisplayed, nCurrentAbilitySlotDisplayed) <
               Count(abilityDisplayData[nCurrentAbilitySlotDisplayed]) - 1;
}

bool CharacterInfoPanel::CanAbilityPageBackward() const {
    return IsValidIndex(abilityDisplayData, nCurrentAbilitySlotDisplayed) &&
           At(vCurrentAbilityIndexDisplayed, nCurrentAbilitySlotDisplayed) > 0;
}

void CharacterInfoPanel::AbilityPageForward() {
    if (CanAbilityPageForward()) {
        ++vCurrentAbilityIndexDisplayed[nCurrentAbilitySlotDisplayed];
        UpdatePage();
    }
}

void CharacterInfoPanel::AbilityPageBackward() {
    if (CanAbilityPageBackward()) {
        --vCurrentAbilityIndexDisplayed[nCurrentAbilitySlotDisplayed];
        UpdatePage();
    }
}

// The focus stops at the ends and does not wrap: with three slots, 2 plus 1 stays 2. Off the
// ability page or with no slots it returns to 0, which also keeps clamp from getting an upper
// limit of -1.
void CharacterInfoPanel::UpdateAbilityFocus(int delta) {
    const int limit = nCurPage == PAGE_Ability ? Count(abilityDisplayData) : 0;
    focusedAbility = limit > 0 ? std::clamp(focusedAbility + delta, 0, limit - 1) : 0;
}

void CharacterInfoPanel::ClickFocusedAbility() {
    if (nCurPage == PAGE_Ability) {
        OnClickedPageAbility(focusedAbility);
    }
}

void CharacterInfoPanel::NextPageOrAbility() {
    if (nCurPage == PAGE_Ability) {
        UpdateAbilityFocus(1);
        ClickFocusedAbility();
    }
    // Does nothing after the branch above, since CanPageRight needs the stats page; from the stats
    // it is the step onto the abilities. At the last slot the focus stays put and the same slot is
    // redrawn without a sound.
    PageRight();
}

void CharacterInfoPanel::PreviousPageOrAbility() {
    if (nCurPage != PAGE_Ability) {
        return;
    }
    // From slot 2 the steps lead to 1, then 0, and then to PageLeft, the reverse of
    // NextPageOrAbility.
    if (nCurrentAbilitySlotDisplayed == 0) {
        PageLeft();
    } else {
        UpdateAbilityFocus(-1);
        ClickFocusedAbility();
    }
}

// Paging methods change the state and then call this to redraw from it. The arrows for ability
// sets are hidden first, so a path that does not turn them on leaves none behind.
void CharacterInfoPanel::UpdatePage() {
    btnAbilityPageBackward->Object().SetActive(false);
    btnAbilityPageForward->Object().SetActive(false);
    if (bShowingAuxiliaryLayout) {
        nCurPage = PAGE_Ability;
    }
    bHiding = false;
    const int slots = Count(abilityDisplayData);
    const bool onAbilities = nCurPage == PAGE_Ability;
    // An ability page with no slots matches neither branch, so its texts and tiles stay as they
    // last were; the lines after the branches still run.
    if (onAbilities && slots > 0) {
        // May be null for a slot without abilities; the texts are then blanked and the colour
        // panel keeps its frame.
        const AbilityDisplayData* item = ShownAbility();
        mcPageTop->GotoAndStopByLabel("Abilities");
        txtPageLabel->SetText(LocalizationManager::Localize(bShowingAuxiliaryLayout
                                                                ? "UI_CharacterInfoPanel_AuxiliaryPageTitle"
                                                                : "UI_CharacterInfoPanel_AbilitiesPageTitle"));
        txtDescriptionHeading->Object().SetActive(true);
        txtDescriptionHeading->SetText(item ? item->name : "");
        txtPageDesc->SetText(item ? item->desc : "");
        mcPageDesc->SetActive(true);
        txtAbilityCost->SetText(fmt::format("{} {}", item ? item->cost : "",
                                            LocalizationManager::Localize("UI_CharacterInfoPanel_AbilityCostLabel")));
        mcAbilityCost->SetActive(true);
        for (int stat = 0; stat < kcPageStats; ++stat) {
            At(aoPageStatTile, stat)->Object().SetActive(false);
            At(amcPageStatDesc, stat)->SetActive(false);
        }
        for (int slot = 0; slot < Count(aoPageAbilityTile); ++slot) {
            // Tiles past the data are hidden, and so is a slot with no sets. Such a slot keeps its
            // place, so the later ones keep their numbers.
            const bool present = slot < slots && !abilityDisplayData[slot].empty();
            aoPageAbilityTile[slot]->Object().SetActive(present);
            At(pageAbilityTileButtonManager, slot)->Object().SetActive(present);
            if (present) {
                const auto& sets = abilityDisplayData[slot];
                const int set = std::clamp(vCurrentAbilityIndexDisplayed[slot], 0, Count(sets) - 1);
                aoPageAbilityTile[slot]->SetColorFrameIndex(TileWidgetFrame(sets[set].colorFrame));
                aoPageAbilityTile[slot]->SetSelected(slot == nCurrentAbilitySlotDisplayed);
            }
        }
        if (item) {
            mcBottomAbilityColorPanel->GotoAndStop(item->colorFrame);
        }
        // The flag governs the arrows alone; AbilityPageForward and AbilityPageBackward do not
        // test it.
        const bool browses = At(vShowAbilitySets, nCurrentAbilitySlotDisplayed);
        btnAbilityPageBackward->Object().SetActive(browses && CanAbilityPageBackward());
        btnAbilityPageForward->Object().SetActive(browses && CanAbilityPageForward());
    } else if (!onAbilities) {
        mcPageTop->GotoAndStopByLabel("Stats");
        txtPageLabel->SetText(LocalizationManager::Localize("UI_CharacterInfoPanel_StatsPageTitle"));
        mcPageDesc->SetActive(false);
        mcAbilityCost->SetActive(false);
        for (int stat = 0; stat < kcPageStats; ++stat) {
            At(aoPageStatTile, stat)->SetColorFrameIndex(TileWidgetFrame(statColorFrame[stat]));
            At(atxtPageStatDesc, stat)->SetText(Marked(statDesc[stat], statSupported[stat]));
            aoPageStatTile[stat]->Object().SetActive(true);
            At(amcPageStatDesc, stat)->SetActive(true);
        }
        for (int slot = 0; slot < Count(aoPageAbilityTile); ++slot) {
            aoPageAbilityTile[slot]->Object().SetActive(false);
            At(pageAbilityTileButtonManager, slot)->Object().SetActive(false);
        }
    }
    // The inner max keeps the upper limit at 0 or more when there are no slots; std::clamp is
    // undefined with an upper limit below the lower.
    focusedAbility = std::clamp(focusedAbility, 0, std::max(onAbilities ? slots - 1 : 0, 0));
    // Three slots give "ability2", one or none gives "ability0". The labels listed for
    // mcAbilitySet go up to three slots.
    mcAbilitySet->GotoAndStopByLabel(fmt::format("ability{}", std::max(slots - 1, 0)));
    // The auxiliary layout is held on the ability page, so it gets no button back to the stats.
    oPageLeftButtonManager->Object().SetActive(!bShowingAuxiliaryLayout && nCurPage != PAGE_Stats);
    oPageRightButtonManager->Object().SetActive(CanPageRight());
}

}  // namespace tsr
