// The chapter map without a touch screen: controller bindings, pin focus and navigation, and the play-tester's hooks.

#include <limits>

#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {

// The base class handles the binding first, so the checks below see whatever state it leaves
// behind. While the mission popup is open, the keys are narrowed to starting, dismissing and going
// back.
void MetagameMap::OnBindingDown(std::string_view binding) {
    UIMetagameMap::OnBindingDown(binding);
    // A page asked for over the map, such as an awarded comic's, owns the keys from the frame it is asked for, though
    // the map stays on top until it has come: a Back meanwhile would leave for a menu that its state does not go to.
    if (!UIManager::IsInState(UIMachine::kGameScreens, UIStateId::kMetagameMap)) {
        return;
    }
    const bool popupOpen = oPip && oPip->baseObject && oPip->baseObject->ActiveInHierarchy();
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (binding == "UI.Select") {
        if (!popupOpen && leaderboard->root && leaderboard->root->ActiveInHierarchy()) {
            UIManager::TriggerTransition("Leaderboards");
        }
    } else if (binding == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        GoBack();
    } else if (binding == "UI.Action") {
        // Action takes two presses: the first asks for a warning or the popup for the selected
        // mission, and the next, once the popup is active, starts it. A negative nSelectedMission
        // means nothing is selected, so the press is dropped.
        if (popupOpen) {
            TryStartMission();
        } else if (nSelectedMission >= 0) {
            OpenWarningOrPIP();
        }
    } else if (binding == "UI.OtherAction") {
        // With the popup open this binding works only for a PVP record, which it dismisses. For
        // other missions it does nothing, so the upgrade screen cannot be opened from behind the
        // popup.
        if (popupOpen && record && record->abMissionIsPVP) {
            DismissClicked();
        } else if (!popupOpen) {
            UIManager::TriggerTransition("UpgradeManagement");
        }
    } else if (binding == "UI.Start") {
        if (!popupOpen) {
            OpenComicStore();
        }
    } else if (binding == "UI.MoreInformation") {
        if (!popupOpen) {
            UIManager::TriggerTransition("ComicManagement");
        }
    } else if (popupOpen) {
        // The popup on top shows the selected mission and starts it: the arrows must not move the map's selection
        // behind it.
    } else if (binding == "UI.Right") {
        ChangeSelection(1, 0);
    } else if (binding == "UI.Left") {
        ChangeSelection(-1, 0);
    } else if (binding == "UI.Down") {
        // The pins' world y grows up the screen: the records' y, which grows down it, is placed negated.
        ChangeSelection(0, -1);
    } else if (binding == "UI.Up") {
        ChangeSelection(0, 1);
    }
}

// Walks the records in order to pick the pin a controller starts on. Each startable record
// overrides the one before, and a PVP one ends the search: locations 3, 7 (PVP) and 9 give 7, but
// 9 if none were PVP. If nothing qualifies, the selection is left as it was.
void MetagameMap::UpdateMissionFocus() {
    if (!bControllerDriven || missionDisplays.empty() || missionPinHolders.empty()) {
        return;
    }
    int chosen = -1;
    for (size_t i = 0; i < missionDisplays.size(); ++i) {
        const MissionDisplayInfoHolder& record = *missionDisplays[i];
        if (!record.abMissionCanStart || (record.abMissionIsCompleted && !record.abMissionIsRepeatable)) {
            continue;
        }
        // The location indexes missionPinHolders, so a value out of range counts as having no
        // holder. A holder with neither pin is passed over too, as there would be nothing to
        // focus.
        const int location = record.anMissionLocation;
        const MissionPinHolder* holder = location >= 0 && location < static_cast<int>(missionPinHolders.size())
                                             ? missionPinHolders[static_cast<size_t>(location)].get()
                                             : nullptr;
        if (!holder || (!holder->normalPin && !holder->heroicPin)) {
            continue;
        }
        chosen = location;
        if (record.abMissionIsPVP) {
            break;
        }
    }
    if (chosen >= 0) {
        SelectPin(chosen);
    }
}

// Moves to the nearest active pin in the quarter the arrow points at, 45 degrees to either side.
// From (0, 0), Right accepts a pin at (3, 2) but not one at (1, 2), which belongs to Up. If that
// quarter is empty the selection stays put; it does not wrap round.
void MetagameMap::ChangeSelection(int dirX, int dirY) {
    if (!oSelectedPin) {
        return;
    }
    const Vec3 from = oSelectedPin->GetTransform().Position();
    float best = std::numeric_limits<float>::max();
    int winner = -1;
    for (size_t i = 0; i < missionPinHolders.size(); ++i) {
        const MissionPinHolder& holder = *missionPinHolders[i];
        if (!holder.pinParent || !holder.hasActivePin() || holder.normalPin == oSelectedPin ||
            holder.heroicPin == oSelectedPin) {
            continue;
        }
        const Vec3 where = holder.pinParent->GetTransform().Position();
        const float dx = where.x - from.x;
        const float dy = where.y - from.y;
        // The strict comparison with zero rejects a pin at the very same spot, which would
        // otherwise match every direction. An exact diagonal such as (2, 2) satisfies both Right
        // and Up.
        const bool candidate =
            (dirX >= 1 && dx > 0 && dx >= std::abs(dy)) || (dirX < 0 && dx < 0 && std::abs(dy) <= -dx) ||
            (dirY >= 1 && dy > 0 && dy >= std::abs(dx)) || (dirY < 0 && dy < 0 && std::abs(dx) <= -dy);
        // Squared distances sort the same way as real ones, so no root is needed. On a tie the
        // lower index wins.
        const float distance = dx * dx + dy * dy;
        if (candidate && distance < best) {
            best = distance;
            winner = static_cast<int>(i);
        }
    }
    if (winner >= 0) {
        SelectPin(winner);
    }
}

void MetagameMap::OnPreAutoGameTest(const AutoGameTestInitData*) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

// The table is built once and reused while every button behind it still exists; one lost button
// causes a full rebuild. An empty button list also passes that check, so the table itself has to
// be tested as well.
const IAutoGameTestController::Weights& MetagameMap::GetMenuWeightingDictionary() {
    const bool intact = std::ranges::all_of(cachedWeightingButtons,
                                            [](const Ref<TSRButton>& button) { return static_cast<bool>(button); });
    if (cachedWeightingItems && intact) {
        return *cachedWeightingItems;
    }
    Weights weights;
    std::vector<Ref<TSRButton>> buttons;
    // Filling both containers here keeps them in step, so the check at the top covers each button
    // that has a weight.
    const auto give = [&](TSRButton* button, float weight) {
        if (button) {
            weights[button] = weight;
            buttons.emplace_back(button);
        }
    };
    // Scales the back button's weight by how little the map still offers. With no pins it is 1 *
    // 3.75 - 1.25 = 2.5; a single PVP pin off cooldown makes it 0.25 * 3.75 - 1.25 = -0.3125. An
    // unlocked, uncompleted mission sets the factor to 0, which later pins cannot raise, giving
    // -1.25.
    float multiplier = 1;
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        MissionPin* pin = holder->currentActivePin();
        if (!pin) {
            continue;
        }
        float weight = 0;
        // Cooldown is tested before the pin's kind, so a PVP pin that is cooling down counts as
        // having nothing to do.
        if (!pin->sCooldownTime.empty()) {
            weight = -1.25f;
            multiplier *= 1.1f;
        } else if (pin->bIsPVP && !pin->bIsRetaliation) {
            weight = 1.0f;
            multiplier *= 0.25f;
        } else if (pin->bIsPVP) {
            weight = 1.25f;
            multiplier *= 0.25f;
        } else if (!pin->bIsCompleted && !pin->bLocked) {
            weight = 2.25f;
            multiplier = 0;
        } else if (!pin->bIsCompleted) {
            weight = -3.75f;
            multiplier *= 1.1f;
        } else if (!pin->bIsRepeatable) {
            weight = -2.5f;
            multiplier *= 1.1f;
        } else if (pin->bHasRemainingAwards) {
            weight = 0.5f;
            multiplier *= 0.25f;
        } else {
            weight = -2.25f;
            multiplier *= 1.1f;
        }
        for (MissionPin::MissionState* state : {&pin->missionStates, &pin->missionStatesChallenge, pin->mcStates}) {
            if (state && state->btnManager) {
                give(state->btnManager.Get(), weight);
            }
        }
    }
    if (multiplier >= 0) {
        // The cap stops a map full of idle pins, each adding a factor of 1.1, from lifting the
        // back button above 2.5.
        give(IAutoGameTestController::GetBackButton(*this), std::min(multiplier, 1.0f) * 3.75f - 1.25f);
    }
    give(btnPIPStartMission.Get(), 2.5f);
    if (pip && pip->tabs) {
        // Inactive tabs are included because the table is cached and may be reused after they
        // become active.
        for (TSRButton* tab : pip->tabs->GetComponentsInChildren<TSRButton>(Inactive::Include)) {
            give(tab, 1.25f);
        }
    }
    cachedWeightingItems = std::move(weights);
    cachedWeightingButtons = std::move(buttons);
    return *cachedWeightingItems;
}

// Presses one button per round while the map is active. Only rounds that find no button use up the
// budget, and it is never refilled: a budget of 3 allows three such rounds and the fourth ends the
// loop. Frames spent on a loading screen are free.
Routine MetagameMap::AutoGameTestLoop() {
    int budget = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(1);
    while (Object().ActiveInHierarchy()) {
        if (IsShowingLoadingScreen()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        std::vector<TSRButton*> sorted =
            GetSortedPossibleActionsForSceneObject(&Object(), nullptr, nullptr, GetMenuWeightingDictionary(),
                                                   DEFAULT_MIN_PRIORITY_RANDOMIZE, DEFAULT_MAX_PRIORITY_RANDOMIZE, {});
        TSRButton* button = AutoGameTestManager::GetFirstValidSelectableFromList(sorted);
        if (button) {
            // The button may be destroyed during the wait, so it is held by a reference and tested
            // again before the submit.
            const Ref<TSRButton> chosen(button);
            chosen->Select();
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
            if (chosen) {
                chosen->OnSubmit();
            }
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
            co_await NextFrame();
            continue;
        }
        if (budget <= 0 || !IsTop()) {
            co_return;
        }
        --budget;
        co_await NextFrame();
    }
}

}  // namespace tsr
