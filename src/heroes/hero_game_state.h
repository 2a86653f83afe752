#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/support_equip_flow_type.h"

namespace tsr {

struct RemotePlayerData;

// What the heroes read and raise of the state that screens, the battle and the managers hand to one another: the
// team's line-up for the next battle, the hero on show, the refresh flags of the screens that show heroes and
// currencies, the remote player being looked at and how the player began to equip a support. The heroes own this,
// so that they include nothing of the game state above them; the save answers it from the game state of the scene,
// and sets itself up as the answer as the program starts. Each question throws while the scene has no game state,
// and a question with nobody to answer it is a fault, and throws.
class HeroGameState {
public:
    static constexpr int kLineUpSlots = 3;

    // One slot's fields of the line-up.
    struct LineUpSlot {
        int64_t& comic;
        std::string& loanedId;
        int& loanedLevel;
        std::vector<int>& abilityLevels;
        std::vector<int>& startingSets;
        int64_t& originComic;
    };

    static HeroGameState& Current();
    static void SetAnswer(HeroGameState* answer);

    // The line-up.
    virtual std::array<LineUpSlot, kLineUpSlots> GetLineUpSlots() = 0;
    virtual std::vector<int>& GetLoanedCharacterEffectiveLevelOverrides() = 0;
    virtual const std::string& GetGameBoardMission() = 0;

    // None while no hero is on show.
    virtual std::optional<int64_t> GetShownComicInstanceID() = 0;
    virtual RemotePlayerData& GetRemotePlayerData() = 0;
    virtual std::optional<SupportEquipFlowType> GetSupportEquipFlowType() = 0;

    // The screens that show the player's currencies refresh them.
    virtual void RefreshPlayerCurrency() = 0;
    // A notice of the unlock of the character `characterId` waits to be shown.
    virtual void QueueUnlockNotification(std::string_view characterId) = 0;
    // The roster, the character's screen, the map and the rewards waiting to be claimed refresh, the character's
    // screen without saving, after a hero was changed outside its own screens.
    virtual void RefreshAfterCharacterChanged() = 0;

protected:
    ~HeroGameState() = default;
};

}  // namespace tsr
