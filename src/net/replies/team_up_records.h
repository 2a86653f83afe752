#pragma once

#include <string>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/time/date_time.h"

namespace tsr {

// Why the server refused a request for a team-up.
enum class TeamUpRequestError { None, TooManyRequests, Failed };

// Why the server refused a donation.
// AlreadyLent: a hero of the donation is lent to that request already, as the patrol that a lost save forgot says.
enum class TeamUpGiftError { None, RequestNotFound, RequestAlreadySatisfied, TooManyDonations, Failed, AlreadyLent };

// One ability of a character, as it is donated.
struct TeamUpDescription {
    std::string character;
    int abilityIndex = -1;
    int abilityLevel = -1;
    int characterEffectiveLevel = -1;
    bool isChampion = false;
    bool isAscended = false;
};

// The same form on the wire, with its numbers starting at 0.
struct TeamUpDataDescription {
    std::string character;
    int abilityIndex = 0;
    int abilityLevel = 0;
    int isCharacterEffectiveLevel = 0;
    bool isChampion = false;
    bool isAscendant = false;
};

// An alliance member's wish for a team-up.
struct TeamUpRequest {
    std::string playerName;
    std::string playerGuid;
    int donationCount = 0;
    DateTime createdAtTimeStamp = Clock::UtcNow();
};

// A team-up donated to the player.
struct TeamUpGift {
    std::string guid;
    std::string giverName;
    std::string giverGuid;
    TeamUpDescription teamUp;
    DateTime createdAt;
};

// The reply to asking for a team-up.
struct TeamUpRequestResult {
    TeamUpRequestError error = TeamUpRequestError::None;
    std::vector<TeamUpRequest> teamUpRequests;
    // When the player may ask again, in whichever alliance; the earliest date from a server that does not say.
    DateTime nextRequestAt;
};

// The reply to donating one.
struct TeamUpGiftResult {
    TeamUpGiftError error = TeamUpGiftError::None;
    int remainingSlots = 0;
    std::vector<TeamUpRequest> teamUpRequests;
    std::vector<std::string> lentAlready;  // The heroes of an AlreadyLent refusal that are on patrol for it.
};

}  // namespace tsr
