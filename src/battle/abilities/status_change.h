#pragma once

#include <string>
#include <vector>

#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"

namespace tsr {

enum class StatusType;

// Why a status change was refused.
enum class StatusChangeDenialReason { None, Immune, ZeroTurns, Count };

// A change of one character's status.
struct StatusChange {
    StatusChange() = default;
    explicit StatusChange(StatusType newStatus) : newStatus(newStatus) {}

    int sourceTeamIndex = -1;
    int sourceCharacterIndex = -1;
    int sourceCharacterAbsoluteIndex = -1;
    int targetTeamIndex = -1;
    int targetCharacterIndex = -1;
    int targetCharacterAbsoluteIndex = -1;
    StatusType oldStatus{};
    StatusType newStatus{};
    int oldTurns = 0;
    int newTurns = 0;
    bool tieToTile = false;  // The status lasts while a tile lives.
    bool indefinite = false;
    bool isAOE = false;
    bool isRandomTarget = false;
    bool notifyUI = false;
    bool isChange = false;
    bool canChange = false;
    std::vector<StatusType> forceApplyToStatuses;  // Statuses over which the new one is applied anyway.
    StatusChangeDenialReason denialReason = StatusChangeDenialReason::None;
    bool isOverrideLabel = false;
    std::string labelOverride;
    bool shouldOverrideArt = false;
    SpriteReference newAttackForm;
    SpriteReference newAttackFormFlipped;
    SpriteReference newPortraitForm;
    SpriteReference newPortraitFormFlipped;
};

// The effect set that a character runs when its status changes from one to another.
struct StatusExpirationInfo {
    StatusExpirationInfo() = default;
    // For the set "expire".
    StatusExpirationInfo(StatusType oldStatus, StatusType newStatus);
    StatusExpirationInfo(HString effectSet, StatusType oldStatus, StatusType newStatus)
        : statusExpirationEffectSet(effectSet), oldStatus(oldStatus), newStatus(newStatus) {}

    HString statusExpirationEffectSet;
    StatusType oldStatus{};
    StatusType newStatus{};
};

}  // namespace tsr
