/*
 * Draws one roster entry onto the animators, labels and images of a portrait tile. UpdateDisplay
 * stores the entry and calls Refresh, which works out a label for each part from the entry's state
 * and its cover configuration. Play and the text checks skip a value that is already showing, so a
 * repeated refresh does not restart clips. Star labels and level texts sit in maps shared by all
 * tiles, while each tile remembers its last configuration to decide when the ability flags need
 * redrawing.
 */
#include "screens/comics/roster/character_portrait_widget.h"

#include <string>
#include <unordered_map>

#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/math/math_utils.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/definition/hero_look.h"
#include "heroes/progress/character_progress_data.h"
#include "screens/comics/ability_flags_widget.h"

namespace tsr {
namespace {

using SceneObjects::Show;

// The star labels, made once for the whole run.
std::unordered_map<ComicWidgetLabelKey, std::string, ComicWidgetLabelComparer, ComicWidgetLabelComparer>& StarLabels() {
    static std::unordered_map<ComicWidgetLabelKey, std::string, ComicWidgetLabelComparer, ComicWidgetLabelComparer>
        labels;
    return labels;
}

// Each level is turned into text once. The returned reference stays good because an unordered_map
// does not move its elements when it grows and nothing is erased here.
const std::string& LevelText(int level) {
    static std::unordered_map<int, std::string> texts;
    auto [entry, added] = texts.try_emplace(level);
    if (added) {
        entry->second = std::to_string(level);
    }
    return entry->second;
}

// Ascended outranks champion, and a mission bonus adds its ending to either. An ascended hero of
// rarity 4 with a bonus gives "AscensionLevelExaltedBuffed"; a hero with neither rank gives
// "buffed" with a bonus and "default" without, as does a null configuration.
std::string LevelPlate(const ComicWidgetSmallConfig* config, bool bonus) {
    std::string plate;
    if (config && config->ascended) {
        plate = config->rarity == 3   ? "AscensionLevelRadiant"
                : config->rarity == 4 ? "AscensionLevelExalted"
                : config->rarity == 5 ? "AscensionLevelSovereign"
                                      : "AscensionLevelAwakened";
    } else if (config && config->champion) {
        plate = "ChampionLevel";
    }
    if (bonus) {
        return plate.empty() ? "buffed" : plate + "Buffed";
    }
    return plate.empty() ? "default" : plate;
}

}  // namespace

// Called with one key this type is the hash, with two it is the equality, which is why the map
// names it twice. Suffix id 100 with rarity 4 and id 99 with rarity 5 both give 104; the equality
// then tells them apart. The unsigned casts let the sum wrap instead of overflowing.
size_t ComicWidgetLabelComparer::operator()(const ComicWidgetLabelKey& key) const {
    return static_cast<size_t>(static_cast<uint32_t>(key.suffix.ID) + static_cast<uint32_t>(key.rarity));
}

TSR_TYPE(CharacterPortraitWidget, OssaBehaviour) {
    TSR_FIELDS(portraitWidgetBackground, portraitWidgetOuterGlow, portaitWidgetAlphaOverlay, portraitWidgetCheck,
               portraitWidgetInfoBanner, statusBar, injuredStatus, downedStatus, levelTagTop, widgetTop,
               btnButtonManager, levelTag, status, bmpRosterPortrait);
    TSR_OPTIONAL_FIELDS(trainable, missionBonus, highlightBox, messageHolder, abilityFlags, rewardCollected, rarity,
                        healthIcon, staminaWidget, staminaText, staminaBackings);
    TSR_METHOD(OnClicked);
}

void CharacterPortraitWidget::OnCreate() {
    Show(statusBar, false);
    if (trainable) {
        trainable->GotoAndStop(0);
        Show(trainable, false);
    }
    // The four status texts are looked up once per tile, and UpdateStatusBar reuses them at each
    // refresh.
    lockedLabel = LocalizationManager::Localize("UI_RosterManagement_StatusLocked");
    activeLabel = LocalizationManager::Localize("UI_RosterManagement_StatusActive");
    injuredLabel = LocalizationManager::Localize("UI_RosterManagement_InjuredLabel");
    downedLabel = LocalizationManager::Localize("UI_RosterManagement_DownedLabel");
    if (btnButtonManager) {
        btnButtonManager->AddListener({this, &CharacterPortraitWidget::OnClicked});
    }
    // These parts start hidden whatever the template has. Refresh later shows the mission bonus
    // and the ability flags when the entry calls for them, but leaves the highlight box and the
    // reward mark alone.
    Show(missionBonus, false);
    Show(highlightBox, false);
    Show(abilityFlags, false);
    Show(rewardCollected.Get(), false);
    if (messageHolder) {
        messageHolder->GotoAndPlayByLabel("None");
    }
}

void CharacterPortraitWidget::Create(Info::Ptr info) {
    GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    // From here on a click already reaches this entry's callback, although the tile shows it only
    // after UpdateDisplay.
    characterPortraitWidgetItemInfo = std::move(info);
}

void CharacterPortraitWidget::UpdateDisplay(Info::Ptr info) {
    if (!info) {
        return;
    }
    characterPortraitWidgetItemInfo = std::move(info);
    Refresh();
}

void CharacterPortraitWidget::OnClicked() {
    if (characterPortraitWidgetItemInfo && characterPortraitWidgetItemInfo->portraitClickCallback) {
        characterPortraitWidgetItemInfo->portraitClickCallback(characterPortraitWidgetItemInfo.get());
    }
}

void CharacterPortraitWidget::SetShowAbilityFlags(bool show) {
    // Holds until an entry with a different configuration is drawn, since Refresh then shows the
    // flags again.
    Show(abilityFlags, show);
}

void CharacterPortraitWidget::SetShowRarityStars(bool show) {
    // Refresh changes the label of the stars but not their visibility, so this choice lasts.
    Show(rarity, show);
}

void CharacterPortraitWidget::SetShowTrainingArrow(bool show) {
    // Lasts only until the next UpdateDisplay, where Refresh sets the arrow from the entry's
    // IsTrainable.
    Show(trainable, show);
}

void CharacterPortraitWidget::SetButtonAcceptInput(bool accept) {
    if (btnButtonManager) {
        btnButtonManager->SetInteractable(accept);
    }
}

void CharacterPortraitWidget::UpdateInjuredProgressBar(int health, int maximum) {
    if (injuredStatus) {
        // The position is a fraction: 30 of 120 health gives 0.25. The casts come before the
        // division, which would otherwise drop the fraction, and a maximum of zero gives 0 instead
        // of dividing by it.
        injuredStatus->GotoAndStop(maximum > 0 ? static_cast<float>(health) / static_cast<float>(maximum) : 0.0f);
    }
}

void CharacterPortraitWidget::UpdateDownedProgressBar(float seconds, float maximumSeconds) {
    if (downedStatus) {
        downedStatus->GotoAndStop(maximumSeconds > 0 ? static_cast<int>(seconds / maximumSeconds) : 0);
    }
}

void CharacterPortraitWidget::Play(SimpleAnimator* animator, const std::string& label) {
    // A clip whose label is already current is left running; playing it again would restart it at
    // each refresh. An empty label means no change.
    if (animator && !label.empty() && animator->GetCurrentLabel() != label) {
        animator->GotoAndPlayByLabel(label);
    }
}

const std::string& CharacterPortraitWidget::RarityLabel(const ComicWidgetSmallConfig& config) {
    // The first match wins, so an ascended champion gets the ascended stars. Rarity 5 and ascended
    // gives "5starAscended". The text is joined only the first time a pair of rarity and suffix is
    // met.
    const char* suffix = config.ascended         ? "starAscended"
                         : config.champion       ? "starChampion"
                         : config.specialEdition ? "starSpecial"
                                                 : "star";
    const ComicWidgetLabelKey key{.rarity = config.rarity, .suffix = HString::Create(suffix)};
    auto [entry, added] = StarLabels().try_emplace(key);
    if (added) {
        entry->second = std::to_string(config.rarity) + suffix;
    }
    return entry->second;
}

void CharacterPortraitWidget::UpdateRarity(SimpleAnimator* stars, const ComicWidgetSmallConfig* config) {
    // Without a configuration the stars keep their last label.
    if (!config) {
        return;
    }
    const std::string& label = RarityLabel(*config);
    if (stars && stars->GetCurrentLabel() != label) {
        stars->GotoAndStopByLabel(label);
    }
}

void CharacterPortraitWidget::Refresh() {
    // Needs a bound entry. UpdateDisplay, which calls this, has already turned away a null one.
    const Info& entry = *characterPortraitWidgetItemInfo;
    const ComicWidgetSmallConfig* config = entry.ComicWidgetConfig();
    UpdateRarity(rarity.Get(), config);
    if (levelTag) {
        const std::string& text = LevelText(entry.CurrentDisplayLevel);
        if (levelTag->Text() != text) {
            levelTag->SetText(text);
        }
    }
    Show(missionBonus, entry.HasMissionBonus());
    if (bmpRosterPortrait && entry.BaseDataView) {
        // A hero without progress data has no costume to ask for, so the look is built with an
        // empty id.
        const HString costume = entry.ProgressDataView ? entry.ProgressDataView->GetCostumeID() : HString();
        AssetReferenceLoader::SetSprite(*bmpRosterPortrait, HeroLook(entry.BaseDataView, costume).SelectPortrait());
    }
    // The pointers are compared, not the contents, so the flags are redrawn when the entry brings
    // another configuration object. With a null one the flags stay as they were.
    if (config && config != cachedConfig) {
        cachedConfig = config;
        if (abilityFlags) {
            abilityFlags->UpdateAbilities(*config, true);
            Show(abilityFlags, true);
        }
    }
    Show(trainable, entry.IsTrainable);
    Play(widgetTop.Get(), entry.IsLocked() ? "Locked" : "default");

    // The order is the priority: a hero who is both injured and active gets the injured
    // background.
    const std::string state = entry.IsDowned     ? "Downed"
                              : entry.IsInjured  ? "Injured"
                              : entry.IsActive   ? "Active"
                              : entry.IsLocked() ? "Locked"
                                                 : "Normal";
    Play(portraitWidgetBackground.Get(), state);
    // Locked and Normal have no overlay, so both clear it.
    Play(portaitWidgetAlphaOverlay.Get(), state == "Locked" || state == "Normal" ? "None" : state);
    UpdateStatusBar(entry);
    // The bonus frame outranks the active glow when a hero has both.
    Play(portraitWidgetOuterGlow.Get(), entry.HasMissionBonus() ? entry.MissionBonusFrame()
                                        : entry.IsActive        ? "Active"
                                                                : "None");
    if (entry.HasMissionBonus()) {
        Play(missionBonus.Get(), entry.MissionBonusFrame());
    }
    // Being injured gives no mark of its own, so an injured hero who is also active gets "Check".
    // The health icon below shows only where the mark is "None".
    const std::string check = entry.IsDowned ? "X" : entry.IsLocked() ? "Lock" : entry.IsActive ? "Check" : "None";
    Play(portraitWidgetCheck.Get(), check);
    if (entry.IsInjured && healthIcon) {
        Show(healthIcon, check == "None");
    }
    // Loaned is what remains when nothing else applies: descended heroes are tested first, then
    // owned ones and alliance-war entries lose the banner.
    std::string banner = "Loaned";
    if (config && config->characterProgressData && entry.ProgressDataView &&
        entry.ProgressDataView->IsDescendedCharacter()) {
        banner = "Descended";
    } else if ((config && config->owned) || entry.AllianceVsAlliance) {
        banner = "None";
    }
    Play(portraitWidgetInfoBanner.Get(), banner);
    Play(levelTagTop.Get(), LevelPlate(config, entry.HasMissionBonus()));

    const auto [current, maximum] = entry.GetCurrentAndMaxHealth();
    UpdateInjuredProgressBar(current, maximum);
    if (downedStatus && entry.ProgressDataView) {
        const float remaining = entry.ProgressDataView->GetRosterDownedRecoveryTime();
        const float total = entry.ProgressDataView->GetMaxRosterDownedRecoveryTime();
        const int frame = total > 0 ? MathUtils::RoundToInt((total - remaining) / total) : 0;
        downedStatus->GotoAndStopIfNewer(frame);
    }
    if (staminaWidget) {
        const std::optional<int> stamina = entry.Stamina();
        // An entry without a stamina value hides the whole group, and the loop below then hides
        // each backing too.
        Show(staminaWidget.Get(), stamina.has_value());
        if (stamina && staminaText) {
            staminaText->SetText(std::to_string(*stamina));
        }
        for (size_t index = 0; index < staminaBackings.size(); ++index) {
            const int at = static_cast<int>(index);
            const bool last = index + 1 == staminaBackings.size();
            // One backing is shown at a time, the last one standing for its own index and
            // everything above. With four backings, stamina 2 shows index 2, and stamina 3 or 5
            // shows index 3.
            Show(staminaBackings[index].Get(), stamina && (*stamina == at || (last && *stamina >= at)));
        }
    }
}

void CharacterPortraitWidget::UpdateStatusBar(const Info& entry) {
    // Starts from the text already shown, so a hero in no special state leaves the label alone,
    // and the empty bar label makes Play do nothing.
    std::string text = status ? status->Text() : activeLabel;
    std::string bar;
    bool shown = false;
    // A hurt or downed hero's bar says so: it was left with no text, an empty band across the tile.
    if (entry.IsDowned || entry.IsInjured) {
        bar = entry.IsDowned ? "Downed" : "Injured";
        text = entry.IsDowned ? downedLabel : injuredLabel;
        shown = true;
    } else if (entry.IsActive) {
        // An active hero's bar gets its label and text but stays hidden, because `shown` remains
        // false.
        bar = "Active";
        text = activeLabel;
    } else if (entry.IsLocked()) {
        bar = "Locked";
        text = lockedLabel;
        shown = true;
    }
    // A bar that must appear is shown before its label and text are set; one that must go is
    // hidden only after them.
    if (shown) {
        Show(statusBar, true);
    }
    Play(statusBar.Get(), bar);
    if (status && status->Text() != text) {
        status->SetText(text);
    }
    if (!shown) {
        Show(statusBar, false);
    }
}

}  // namespace tsr
