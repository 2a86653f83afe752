#pragma once

#include <string_view>

namespace tsr {

// A screen above a team's info panels that shows the info of a hero which it may still place, in place of the team
// selection: the alliance war's defender selection, which shows only an owned hero that is not yet a defender. It
// implements this, and a panel finds it above itself.
class TeamInfoPanelHost {
public:
    virtual void SelectedCharacterToGetInfo(std::string_view comicOrCharacter) = 0;

protected:
    ~TeamInfoPanelHost() = default;
};

}  // namespace tsr
