#pragma once

#include <string>
#include <vector>

namespace tsr {

// A screen below the donation popup that hears which heroes went out once a donation has gone through: the alliance's
// screen implements it, and the popup finds the first open one.
class TeamUpDonationListener {
public:
    // Null while none is open.
    static TeamUpDonationListener* FirstOpen();

    // The heroes as the screens name a comic's instance.
    virtual void OnSuccessDonateTeamUp(const std::vector<std::string>& donatedComics) = 0;

protected:
    ~TeamUpDonationListener() = default;
};

}  // namespace tsr
