/*
 * Draws one hero's tile, with portrait, level plate, rarity stars, status strip and badges, from
 * flags that its owner pushes in. Most setters store a value and call RedrawStatus, which works
 * out the whole look again from the stored fields, so the order in which the owner sets flags does
 * not decide which background wins. RedrawIcon does the same and can also reload the portrait.
 * Health and recovery bars take a separate path through UpdateCharacterStatusInfo, which also
 * writes the status text that RedrawStatus shares. A click goes straight to the owner's callback.
 */
#include "screens/comics/character_select_icon.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(CharacterSelectIcon, OssaBehaviour) {
    TSR_FIELDS(levelTag, status, widgetTop, levelTagTop, statusBG, statusBar, injuredStatus, downedStatus, patrolStatus,
               statusBGBuffedBorder, abilityFlagAbilityValue, bmpPortrait, btnClick);
    // These parts may be unset, so their uses below go through a null test or through
    // SetIconPartShown, which has one. Parts in the list above, such as statusBG and levelTagTop,
    // are dereferenced directly.
    TSR_OPTIONAL_FIELDS(cRarity, highlightBox, abilityFlag, missionBonus, cTrainable, portraitParent, portraitFrame,
                        messageHolder, rewardCollected);
    TSR_METHOD(OnButtonClicked);
}

namespace {

// Accepts null, so callers can pass an optional part without testing it first.
void SetIconPartShown(SceneObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

void SetIconPartShown(SimpleAnimator* animator, bool show) {
    if (animator) {
        animator->Object().SetActive(show);
    }
}

// A bar position as a fraction: 30 of 120 gives 0.25. Nothing is clamped, so 150 of 120 gives
// 1.25.
float Share(float value, float maximum) {
    return value / maximum;
}

}  // namespace

void CharacterSelectIcon::OnCreate() {
    OssaBehaviour::OnCreate();
    SetIconPartShown(statusBar.Get(), false);
    if (cTrainable) {
        cTrainable->GotoAndStop(0);
        SetIconPartShown(cTrainable.Get(), false);
    }
    SetIconPartShown(statusBGBuffedBorder.Get(), false);
    // Both words are kept as fields because RedrawStatus runs often and also compares the current
    // text with activeLabel to tell whether it wrote that text itself.
    activeLabel = LocalizationManager::Localize("UI_RosterManagement_StatusActive");
    lockedLabel = LocalizationManager::Localize("UI_RosterManagement_StatusLocked");
    SetIconPartShown(missionBonus.Get(), false);
    SetIconPartShown(cRarity.Get(), false);
    SetIconPartShown(highlightBox.Get(), false);
    if (messageHolder) {
        messageHolder->GotoAndStopByLabel("None");
    }
    SetIconPartShown(abilityFlag.Get(), false);
    SetIconPartShown(abilityFlagAbilityValue.Get(), false);
    // Stays switched on from here; SetShowRewardCollected changes the label played on widgetTop
    // instead.
    SetIconPartShown(rewardCollected.Get(), true);
    btnClick->AddListener(Action(this, &CharacterSelectIcon::OnButtonClicked));
}

// --- Setters ---

void CharacterSelectIcon::SetCharInfo(int index, std::string_view id, std::string_view name, int level, bool locked,
                                      bool loaned, bool downed, bool inTeamValue, bool patrol) {
    // Injury, rarity, champion, ascended and loan-copy flags are not arguments, so an icon reused
    // for another hero keeps the old ones until their own setters run.
    charIndex = index;
    identifier = std::string(id);
    charName = std::string(name);
    charLevel = level;
    charLocked = locked;
    charLoaned = loaned;
    charDowned = downed;
    onPatrol = patrol;
    RedrawStatus();
    inTeam = inTeamValue;
    RedrawStatus();
    RedrawIcon();
}

void CharacterSelectIcon::SetMissionBonusInfo(bool hasBonus, std::string_view frameLabel) {
    _missionBonus = hasBonus;
    missionBonusFrame = std::string(frameLabel);
    RedrawIcon();
}

void CharacterSelectIcon::SetSpecial(bool value) {
    isSpecial = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetInjured(bool value) {
    charInjured = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetLocked(bool value) {
    charLocked = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetDowned(bool value) {
    charDowned = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetOnPatrol(bool value) {
    onPatrol = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetInTeam(bool value) {
    inTeam = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetChampion(bool value) {
    isChampion = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetAscended(bool value) {
    isAscended = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetCopyOfLoaned(bool value) {
    isCopyOfLoaned = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetRarity(int value) {
    // Rarity also feeds the status drawing: it picks the stars and the ascended plate, and 0 hides
    // the plate of a hero with no special status.
    rarity = value;
    RedrawIcon();
}

void CharacterSelectIcon::SetSelected(bool value) {
    selected = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetAbilityFlag(int color, bool show) {
    // The colour is used as a frame number. A negative one makes RedrawStatus leave the flag
    // alone, neither showing nor hiding it, whatever the show argument says.
    abilityFlagColor = color;
    showAbilityFlag = show;
    RedrawStatus();
}

void CharacterSelectIcon::SetShowRewardCollected(bool value) {
    showRewardCollected = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetHideLevel(bool value) {
    hideLevel = value;
    RedrawStatus();
}

void CharacterSelectIcon::SetShowNoCharacter(bool value, bool isSpecialOffer) {
    showNoCharacter = value;
    specialOffer = isSpecialOffer;
    RedrawStatus();
}

void CharacterSelectIcon::SetTrainable(bool value) {
    bTrainable = value;
    // Compares with the object's real state, which RedrawStatus also changes, and returns when
    // they agree, so repeated calls do not restart the running animation.
    if (!cTrainable || cTrainable->Object().ActiveSelf() == value) {
        return;
    }
    cTrainable->Object().SetActive(value);
    if (value) {
        cTrainable->GotoAndPlay(0);
    } else {
        cTrainable->GotoAndStop(0);
    }
}

void CharacterSelectIcon::SetHealth(int value) {
    healthValue = value;
    // The maximum may still be the one from before; a ratio that is no number goes through the checked conversion.
    const double share = static_cast<double>(value) / static_cast<double>(maxHealth);
    if (injuredStatus->GetTotalFrames() == 0) {
        // A bar rather than a set of frames.
        injuredStatus->GotoAndStop(static_cast<float>(share));
        return;
    }
    // With real frames the share becomes a frame number: 60 of 120 health on 40 frames gives 0.5 *
    // 40, frame 20.
    injuredStatus->GotoAndStop(engine::TruncateToInt(share * injuredStatus->GetTotalFrames()));
}

void CharacterSelectIcon::SetTextureSymbol(std::string_view symbol) {
    portraitSymbol = std::string(symbol);
    // Writes to the same image as RedrawIcon. While doUpdateRosterCharacterTextures is set, a
    // later RedrawIcon, for example from SetRarity, loads the roster texture over this sprite.
    AssetReferenceLoader::SetSprite(*bmpPortrait, UIManager::GetTextureReplacement(portraitSymbol));
}

// --- Bars ---

void CharacterSelectIcon::UpdateCharacterStatusInfo(int healthNow, int maximum, std::string_view text,
                                                    int recoverySeconds, int maxRecoverySeconds) {
    SetHealth(healthNow);
    maxHealth = maximum;
    UpdateInjuredProgressBar(static_cast<float>(healthNow), static_cast<float>(maximum));
    if (charDowned) {
        UpdateDownedProgressBar(static_cast<float>(recoverySeconds), static_cast<float>(maxRecoverySeconds));
    } else if (onPatrol) {
        UpdatePatrolProgressBar(static_cast<float>(recoverySeconds), static_cast<float>(maxRecoverySeconds));
    }
    // In the team the text belongs to RedrawStatus, so the given text is dropped, not kept for
    // later.
    if (!inTeam) {
        statusText = std::string(text);
        status->SetText(statusText);
    }
    // Full health ends the injured look here, but lower health does not start it: that takes
    // SetInjured.
    if (health() >= maxHealth) {
        charInjured = false;
        RedrawStatus();
    }
}

void CharacterSelectIcon::UpdateInjuredProgressBar(float value, float maximum) {
    injuredStatus->GotoAndStop(Share(value, maximum));
}

void CharacterSelectIcon::UpdateDownedProgressBar(float value, float maximum) {
    downedStatus->GotoAndStop(Share(value, maximum));
}

void CharacterSelectIcon::UpdatePatrolProgressBar(float value, float maximum) {
    patrolStatus->GotoAndStop(Share(value, maximum));
}

// --- Clicks ---

void CharacterSelectIcon::OnButtonClicked() {
    if (onClaimClickedCallback) {
        // The owner may redraw or refill its icons from inside the click.
        const std::function<void()> callback = onClaimClickedCallback;
        callback();
    }
}

// --- Drawing ---

void CharacterSelectIcon::RedrawIcon() {
    RedrawStatus();
    // The portrait is looked up by identifier, so that must be set before this runs. Setters that
    // change only status call RedrawStatus and skip the lookup.
    if (doUpdateRosterCharacterTextures) {
        UIMovieHelpers::UpdateRosterCharacterTexture(identifier, *bmpPortrait);
    }
}

void CharacterSelectIcon::ClearPortrait() {
    // The identifier is kept, so the next RedrawIcon with texture updates on asks for the hero's
    // portrait again.
    UIMovieHelpers::UpdateRosterCharacterTexture("", *bmpPortrait);
}

std::string CharacterSelectIcon::LevelPlateLabel(bool withBonus) const {
    const char* suffix = withBonus ? "Buffed" : "";
    // Ascended is tested before champion, so a hero with both flags gets the ascended plate.
    // Rarity 4 with a bonus gives "AscensionLevelExaltedBuffed"; a rarity not listed falls to the
    // Awakened plate.
    if (isAscended) {
        switch (rarity) {
            case 5: return fmt::format("AscensionLevelSovereign{}", suffix);
            case 4: return fmt::format("AscensionLevelExalted{}", suffix);
            case 3: return fmt::format("AscensionLevelRadiant{}", suffix);
            default: return fmt::format("AscensionLevelAwakened{}", suffix);
        }
    }
    if (isChampion) {
        return withBonus ? "ChampionLevelBuffed" : "ChampionLevel";
    }
    return withBonus ? "buffed" : "default";
}

void CharacterSelectIcon::RedrawStatus() {
    // The first row that matches: the battle team's looks come before every status.
    const char* background = nullptr;
    // Staying null means no status strip: the bar is hidden and the portrait frame plays "Full"
    // instead of "UnderStatus".
    const char* bar = nullptr;
    bool plate = true;
    bool arrow = true;
    // Keep leaves the text as it was, so a hero without a status still shows what
    // UpdateCharacterStatusInfo last wrote.
    enum class Text { Active, Locked, PatrolTime, ClearActive, Keep } text = Text::Keep;
    if (inTeam && charLoaned) {
        background = "LoanActive", bar = "LoanActive", text = Text::Active;
    } else if (inTeam && isCopyOfLoaned) {
        background = "LoanOwnedActive", bar = "LoanActive", text = Text::Active;
    } else if (inTeam && patrolHighlighted) {
        background = "PatrolHighlight", bar = "PatrolHighlight", text = Text::PatrolTime, plate = false;
    } else if (inTeam) {
        background = "Active", bar = "Active", text = Text::Active;
    } else if (charLocked) {
        background = "Locked", bar = "Locked", text = Text::Locked, plate = false, arrow = false;
    } else if (onPatrol) {
        // Tested before downed: a downed hero on patrol shows the patrol.
        background = "Patrol", bar = "Patrol", text = Text::ClearActive, plate = false, arrow = false;
    } else if (charDowned) {
        background = "Downed", bar = "Downed", text = Text::ClearActive, plate = false, arrow = false;
    } else if (charInjured) {
        // The arrow stays allowed here, unlike for locked, patrolling and downed heroes: an
        // injured hero can still show as trainable.
        background = "Injured", bar = "Injured", text = Text::ClearActive, plate = false;
    } else {
        background = charLoaned ? "LoanAvailable" : isCopyOfLoaned ? "LoanOwned" : "Normal";
        // Only this row looks at rarity; the rows above fix the plate by status alone.
        plate = rarity != 0;
    }

    // A pose reaches only what is shown, so each piece is switched on before its label is played.
    levelTag->SetText(std::to_string(charLevel));
    SetIconPartShown(levelTagTop.Get(), plate);
    SetIconPartShown(cRarity.Get(), plate);
    if (cRarity) {
        const char* kind = isAscended   ? "starAscended"
                           : isChampion ? "starChampion"
                           : isSpecial  ? "starSpecial"
                                        : "star";
        // The label joins number and kind: a champion of rarity 4 plays "4starChampion".
        cRarity->GotoAndStopByLabel(fmt::format("{}{}", rarity, kind));
    }
    SetIconPartShown(highlightBox.Get(), selected);
    if (abilityFlag && abilityFlagColor >= 0) {
        SetIconPartShown(abilityFlag.Get(), showAbilityFlag);
        abilityFlag->GotoAndStop(abilityFlagColor);
    }
    widgetTop->GotoAndStopByLabel(showRewardCollected ? "Purchased" : "default");

    // Without the bonus part the plate is the unbuffed one, and neither _missionBonus nor
    // hideLevel changes it.
    if (missionBonus) {
        SetIconPartShown(missionBonus.Get(), _missionBonus);
        if (hideLevel) {
            levelTagTop->GotoAndStopByLabel("NoLevel");
        } else {
            // An ascended hero still shows the bonus part, but its frame is not chosen here; the
            // bonus shows in the "Buffed" plate label.
            if (_missionBonus && !isAscended && !missionBonusFrame.empty()) {
                missionBonus->GotoAndStopByLabel(missionBonusFrame);
            }
            levelTagTop->GotoAndStopByLabel(LevelPlateLabel(_missionBonus));
        }
        SetIconPartShown(statusBGBuffedBorder.Get(), _missionBonus);
    } else {
        levelTagTop->GotoAndStopByLabel(LevelPlateLabel(false));
    }

    statusBG->GotoAndStopByLabel(background);
    SetIconPartShown(statusBar.Get(), bar != nullptr);
    if (bar) {
        statusBar->GotoAndStopByLabel(bar);
    }
    if (portraitFrame) {
        portraitFrame->GotoAndStopByLabel(bar ? "UnderStatus" : "Full");
    }
    switch (text) {
        case Text::Active: statusText = activeLabel; break;
        case Text::Locked: statusText = lockedLabel; break;
        case Text::PatrolTime: statusText = patrolMaxTime; break;
        case Text::ClearActive:
            // Removes only the word left over from being in the team. Any other text, such as one
            // passed to UpdateCharacterStatusInfo, survives the redraw.
            if (statusText == activeLabel) {
                statusText.clear();
            }
            break;
        case Text::Keep: break;
    }
    status->SetText(statusText);
    if (cTrainable) {
        // patrolHighlighted hides the arrow in every state, though it changes the background only
        // for a hero in the team.
        SetIconPartShown(cTrainable.Get(), bTrainable && !patrolHighlighted && arrow);
    }
    if (portraitParent) {
        portraitParent->GotoAndStopByLabel(!showNoCharacter ? "Character"
                                           : specialOffer   ? "SpecialOffer"
                                                            : "NoCharacter");
    }
}

}  // namespace tsr
