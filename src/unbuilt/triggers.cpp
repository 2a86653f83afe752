/*
 * Answers for the older tutorial and its help popups as if no tutorial were running: no task is
 * found or spawned, no popup is queued, and back button and scrolling stay enabled. Results are
 * constants or what the object or caller already holds, so no call depends on an earlier one.
 */
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "missions/mission.h"
#include "triggers/ftue_settings_position_override.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/old_ftue_records.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The description lists no fields, and the same holds for the four record types below.
TSR_TYPE(FTUESettingsPositionOverride) {
    TSR_UNBUILT();
}

TSR_TYPE(MissionFTUEInfo) {
    TSR_UNBUILT();
}

TSR_TYPE(MissionFTUETurn) {
    TSR_UNBUILT();
}

TSR_TYPE(OutsideFTUEEvent) {
    TSR_UNBUILT();
}

TSR_TYPE(OutsideFTUETask) {
    TSR_UNBUILT();
}

// Returns a reference to the member, so it must not outlive this object. The portrait value is
// given whatever the layout.
const std::optional<Vec2>& ElementPosition::position() const {
    TSR_UNBUILT();
    return positionPortrait;
}

// The value is dropped: position() afterwards still returns what positionPortrait held before.
void ElementPosition::SetPosition(std::optional<Vec2>) {
    TSR_UNBUILT();
}

const std::optional<Vec2>& ElementScale::scale() const {
    TSR_UNBUILT();
    return scalePortrait;
}

void ElementScale::SetScale(std::optional<Vec2>) {
    TSR_UNBUILT();
}

// Adds no tiles, so the caller's list keeps whatever it held.
void MissionFTUETurn::GetOldFTUEMoveHintOverride(std::vector<TileLocation>&) const {
    TSR_UNBUILT();
}

// False means no match, and the override passed in is left unwritten; callers must not read it as
// filled.
bool MissionFTUETurn::FindMatchingHelpPopupOverride(std::string_view, HelpPopupOverride&) const {
    TSR_UNBUILT();
    return {};
}

bool OutsideFTUETask::FindMatchingHelpPopupOverride(std::string_view, HelpPopupOverride&) const {
    TSR_UNBUILT();
    return {};
}

void HelpPopupManager::NotifyPlayerTurnStarted(int, int) {
    TSR_UNBUILT();
}

void HelpPopupManager::QueueFTUETurnInfoPopup(const MissionFTUETurn&, bool) {
    TSR_UNBUILT();
}

void HelpPopupManager::InitPopupInfoFromFTUETurnInfo(HelpPopupInfo&, const MissionFTUETurn&, bool) const {
    TSR_UNBUILT();
}

void HelpPopupManager::QueueCharacterDialoguePopup(const OutsideFTUETask&, bool) {
    TSR_UNBUILT();
}

void HelpPopupManager::OnDisplayedHealButton(int64_t, bool) {
    TSR_UNBUILT();
}

void OldFTUEManager::OnPlayerDataLoaded() {
    TSR_UNBUILT();
}

void OldFTUEManager::OnChapterOneCompleted() {
    TSR_UNBUILT();
}

// False for every player, also one who has long finished, so callers must not take it as proof of
// a new player.
bool OldFTUEManager::HasCompleted2014FTUEMissions() const {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::HasCompletedFirstMission() const {
    TSR_UNBUILT();
    return {};
}

void OldFTUEManager::SaveMigrationFrom2014SkipFTUE() {
    TSR_UNBUILT();
}

// True rather than the neutral false used elsewhere: false would lock the player out of going
// back.
bool OldFTUEManager::IsBackButtonEnabled() const {
    TSR_UNBUILT();
    return true;
}

bool OldFTUEManager::IsManualScrollingEnabled() const {
    TSR_UNBUILT();
    return true;
}

bool OldFTUEManager::DoesTutorialMissionSkipMetagameMap(const Mission&) {
    TSR_UNBUILT();
    return {};
}

// False whatever the event type.
bool OldFTUEManager::OnScreenEvent(FTUEEventType) {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::SpawnOutsideFTUETask(std::string_view) {
    TSR_UNBUILT();
    return {};
}

// A separate function from the overload by name, with its own static, so each of the two logs its
// own line.
bool OldFTUEManager::SpawnOutsideFTUETask(OutsideFTUETask&) {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::SpawnMatchingOutsideFTUETasks(FTUEEventType) {
    TSR_UNBUILT();
    return {};
}

// Appends nothing, so the answer reflects what the caller passed: an empty list gives false, a
// list already holding two tasks gives true.
bool OldFTUEManager::GetMatchingOutsideFTUETasks(FTUEEventType, std::vector<OutsideFTUETask*>& tasks) const {
    TSR_UNBUILT();
    return !tasks.empty();
}

// Null for every name, so callers must check before using the task.
OutsideFTUETask* OldFTUEManager::GetOutsideFTUETask(std::string_view) const {
    TSR_UNBUILT();
    return nullptr;
}

void OldFTUEManager::CheckRosterStatus() {
    TSR_UNBUILT();
}

void OldFTUEManager::FinishFTUE() {
    TSR_UNBUILT();
}

void OldFTUEManager::ResetFTUEToLastCheckpoint() {
    TSR_UNBUILT();
}

void OldFTUEManager::UnlockUI() {
    TSR_UNBUILT();
}

// Writes nothing, so a call before quitting keeps no tutorial progress.
void OldFTUEManager::SaveStateData() {
    TSR_UNBUILT();
}

}  // namespace tsr
