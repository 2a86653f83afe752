/*
 * Ties the map's pins to the missions they stand for and keeps the selection. missionDisplays is
 * indexed by mission and missionPinHolders by location; a record's anMissionLocation leads from
 * the first to the second. When a pin is selected, OnPinSelected releases the former one and
 * passes the pin's mission index to SelectMission, which fills the bottom panel. Opening a pin
 * leads to the warning or to the information panel.
 */
#include "screens/missions/map/metagame_map.h"

#include <algorithm>
#include <vector>

#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/input.h"
#include "screens/missions/map/mission_pin.h"

namespace tsr {
namespace {

using SceneObjects::Show;

}  // namespace

// Gives null for an index past the end, for a mission whose location has no holder, and for a
// holder without a pin for this mission, so callers must test the result.
MissionPin* MetagameMap::PinOf(size_t index) const {
    if (index >= missionDisplays.size()) {
        return nullptr;
    }
    const MissionDisplayInfoHolder& record = *missionDisplays[index];
    MissionPinHolder* holder =
        record.anMissionLocation >= 0 && record.anMissionLocation < static_cast<int>(missionPinHolders.size())
            ? missionPinHolders[static_cast<size_t>(record.anMissionLocation)].get()
            : nullptr;
    return holder ? holder->PinForMissionIndex(static_cast<int>(index)) : nullptr;
}

// Finds a pin whose mission has become startable since this chapter was last shown. It also renews
// the stored list, so a second call with the same missions finds nothing.
MissionPin* MetagameMap::NewlyOpenedPin() {
    std::vector<HString> startable;
    for (const std::unique_ptr<MissionDisplayInfoHolder>& record : missionDisplays) {
        // Finished, versus, reset and load-bearing missions are left out, so they are not
        // announced as new.
        if (record->abMissionCanStart && !record->abMissionIsCompleted && !record->abMissionIsPVP &&
            !record->hasBeenReset && !record->isLoadBearing) {
            startable.push_back(record->missionID);
        }
    }
    // Null on the first visit to a chapter. The loop is then skipped, so a fresh map does not
    // present its missions as just opened.
    const std::vector<HString>* before = startableWhenLastShown.Find(sChapterName);
    MissionPin* opened = nullptr;
    for (size_t i = 0; before && !opened && i < missionDisplays.size(); ++i) {
        const HString id = missionDisplays[i]->missionID;
        // With A stored from last time and A and B startable now, B is the new one. The first such
        // mission with a pin wins; one without a pin leaves the result null and the search goes
        // on.
        if (std::ranges::find(startable, id) != startable.end() && std::ranges::find(*before, id) == before->end()) {
            opened = PinOf(i);
        }
    }
    // Must come after the search: it replaces the list that the pointer above refers to and moves
    // the new list away.
    startableWhenLastShown.Set(sChapterName, std::move(startable));
    return opened;
}

void MetagameMap::SelectPin(int location) {
    if (location < 0 || location >= static_cast<int>(missionPinHolders.size())) {
        return;
    }
    MissionPinHolder& holder = *missionPinHolders[static_cast<size_t>(location)];
    MissionPin* normal = holder.normalPin.Get();
    MissionPin* heroic = holder.heroicPin.Get();
    // The visible pin is preferred, normal before heroic. If neither is active, one that exists is
    // still selected in the same order, so the location does not go without a selection.
    if (normal && normal->Object().ActiveSelf()) {
        normal->Select();
    } else if (heroic && heroic->Object().ActiveSelf()) {
        heroic->Select();
    } else if (normal) {
        normal->Select();
    } else if (heroic) {
        heroic->Select();
    }
}

void MetagameMap::OnPinSelected(MissionPin& pin) {
    // Selecting the same pin again must not unselect it first.
    if (oSelectedPin && oSelectedPin.Get() != &pin) {
        oSelectedPin->UnSelect();
    }
    oSelectedPin = Ref<MissionPin>(&pin);
    SelectMission(pin.missionIndex);
}

void MetagameMap::OnPinOpened(MissionPin&) {
    OpenPIP(shouldOpenPIPInstantly);
}

void MetagameMap::OnPinWarning(MissionPin&) {
    ShowPinWarning();
}

void MetagameMap::SetSelectedReEntryMission(int nMission) {
    // The index is looked up in the holders, since a mission's number is not its place in that
    // list. The pin is selected before the panel opens.
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            pin->Select();
            break;
        }
    }
    OpenPIP(false);
}

void MetagameMap::CompletePinSelection(int nMission) {
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        if (MissionPin* pin = holder->PinForMissionIndex(nMission)) {
            // Opens the pin without going through the warning check of OpenWarningOrPIP.
            pin->HandleOpen(false);
            return;
        }
    }
}

void MetagameMap::OpenWarningOrPIP() {
    if (!oSelectedPin) {
        return;
    }
    if (oSelectedPin->hasPinWarning()) {
        ShowPinWarning();
    } else {
        OpenPIP(false);
    }
}

// Null when nothing is selected, and also when the stored index no longer fits the mission list.
MetagameMap::MissionDisplayInfoHolder* MetagameMap::SelectedRecord() {
    return nSelectedMission >= 0 && nSelectedMission < static_cast<int>(missionDisplays.size())
               ? missionDisplays[static_cast<size_t>(nSelectedMission)].get()
               : nullptr;
}

void MetagameMap::SelectMission(int n) {
    SetCurrentSelectedMission(n);
    // -1 means no mission and empties the bottom panel. Any other number outside the list leaves
    // the panel's contents as they are.
    if (n == -1) {
        ClearBottomMissionText();
    } else if (n >= 0 && n < static_cast<int>(missionDisplays.size())) {
        const MissionDisplayInfoHolder& record = *missionDisplays[static_cast<size_t>(n)];
        // The versus layout needs both the opponent's identifier and name. A versus mission
        // without them is shown by its mission name like the others.
        if (record.abMissionIsPVP && !record.asMissionPVPOpponentGuid.empty() &&
            !record.asMissionPVPOpponentName.empty()) {
            Show(txtBottomPanelMissionInfo, false);
            Show(mcRemotePlayerVersus, true);
            // Player and alliance names are escaped, so that tags typed into a name are shown as
            // written and don't format the label.
            mcRemotePlayerVersusPlayerDetailsPlayerNameTxtLabel->SetText(
                RichText::Escape(record.asMissionPVPOpponentName));
            const bool hasAlliance = !record.asMissionPVPOpponentAllianceName.empty();
            Show(mcRemotePlayerVersusPlayerDetailsAllianceNameTxt, hasAlliance);
            mcRemotePlayerVersusPlayerDetailsAllianceNameTxtLabel->SetText(
                RichText::Escape(record.asMissionPVPOpponentAllianceName));
        } else {
            Show(mcRemotePlayerVersus, false);
            Show(txtBottomPanelMissionInfo, true);
            txtBottomPanelMissionInfo->SetText(record.asMissionName);
        }
        Show(mcBannerTop, true);
        SetMissionRewardsProgress(record.anMissionRemainingMissionRewards, record.anMissionTotalMissionRewards,
                                  record.abMissionIsRepeatable, record.abMissionIsCompleted, record.abMissionIsPVP);
    }
    SelectedMission(nSelectedMission);
}

void MetagameMap::ForceMissionPinWarrning() {
    for (const std::unique_ptr<MissionPinHolder>& holder : missionPinHolders) {
        for (MissionPin* pin : {holder->normalPin.Get(), holder->heroicPin.Get()}) {
            if (pin) {
                pin->hasPinWarning(true);
            }
        }
    }
}

// Turns the pointer's position into the pin container's own coordinates, for placing a pin under
// it. Without a container it gives zero.
Vec2 MetagameMap::pinPlacementOffsetFromMouse() const {
    Transform* container = PinContainer();
    if (!container) {
        return Vec2(0, 0);
    }
    std::vector<Transform*> levels;
    for (Transform* level = container; level; level = level->Parent()) {
        // Inserted at the front, so the list runs from the root down to the container, the order
        // in which scales must build up.
        levels.insert(levels.begin(), level);
    }
    Vec2 sum(0, 0), scale(1, 1);
    for (Transform* level : levels) {
        const Vec3 where = level->Position();
        // A level's position is stretched by the scales above it but not by its own, so its own
        // scale joins only after the sum. A root at (100, 50) with scale 2 and a container at (10,
        // 0) give (120, 50).
        sum += Vec2(where.x * scale.x, where.y * scale.y);
        const Vec3 own = level->LocalScale();
        scale *= Vec2(own.x, own.y);
    }
    const Vec2 pointer = Input::PointerPosition();
    // Undoes the offset first and the scale second. With the sum (120, 50) and scale 2, a pointer
    // at (140, 90) gives x = 10 and y = 20, and the fixed shift makes y 40.
    return Vec2((pointer.x - sum.x) / scale.x, (pointer.y - sum.y) / scale.y + 20);
}

}  // namespace tsr
