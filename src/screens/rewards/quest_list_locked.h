#pragma once

#include <string_view>

#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

// The text that the quest screen shows in place of a list that is locked or empty.
class QuestListLocked : public Component {
public:
    // Takes a text that is localised already.
    void SetLockedText(std::string_view text);

    Ref<engine::Label> txtLocked;

private:
    TSR_REFLECTED(QuestListLocked);
};

}  // namespace tsr
