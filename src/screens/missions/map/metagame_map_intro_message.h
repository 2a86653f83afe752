#pragma once

#include <string_view>

#include "screens/menus/message_popup.h"

namespace tsr::engine {
class Regex;
}  // namespace tsr::engine

namespace tsr {

// The chapter's or its event's introduction, shown once when the player first opens its map. "IntroMessage" opens it
// over the map, and its "Done" closes it.
class UIMetagameMapIntroMessage : public MessagePopup {
public:
    static constexpr std::string_view REPLACEMENT_PATTERN = "${sizeTag}";

    // A size tag that opens the body, and the blank lines after it.
    static const Regex& RegexPattern();

    void OnLoad() override;

private:
    TSR_REFLECTED(UIMetagameMapIntroMessage);
};

}  // namespace tsr
