#pragma once

#include <string>

#include "core/text/input_field_utils.h"

namespace tsr {

// The text tokens of one local notification.
struct NotificationMessage {
    std::string action;
    std::string message;
};

// How tiles fall, bounce and squash.
struct TileFallingMotionSettings {
    float tileHeight = 0;  // In the motion's own units.
    float gravityAcceleration = 0;
    float bounceAcceleration = 0;
    float landingDampingModifier = 0;
    float minFallAndBounceVelocity = 0;
    float bounceVelocityMax = 0;
    float firstBounceVelocityMin = 0;
    float maxSquish = 0;
    float squishFactorFall = 0;
    float squishFactorBounce = 0;
    float initialVelocity = 0;
};

// The price of swapping covers to the heavy entries of one comic set.
struct CoverSwapComicSetData {
    std::string comicSet;
    float weightThreshold = 0;
    int cost = 0;
};

// One step or tier of roster slots.
struct ComicSlotPurchaseInfo {
    bool operator==(const ComicSlotPurchaseInfo&) const = default;

    int count = 0;
    int heroPointCost = 0;
};

// The colour of the count of free roster slots, above a threshold.
struct FreeSlotsTextColor {
    int freeSlotsGreaterThan = 0;
    std::string HTMLTextColor;
};

// A character on the map's recruit button.
struct RecruitButtonCharacterSpec {
    std::string characterIdentifier;
    float xPos = 0;
    float yPos = 0;
};

// The rules of saved teams.
struct SavedTeamsSettings {
    bool AllowCustomNames() const { return allowCustomNames; }
    // By the game settings' own record; more for a VIP.
    static int MaxNumTeams();
    InputValidator MakeNameInputCharValidator() const;
    void CopyFrom(const SavedTeamsSettings& other) { *this = other; }

    int oldFTUEUnlockLevel = 0;
    int baseSlotCount = 0;
    int extraSlotsForVIP = 0;
    bool allowCustomNames = false;
    int minimumNameLength = 0;
    int maximumNameLength = 0;
    std::string nameRestrictedCharacterSet;
};

}  // namespace tsr
