#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

// Opens the link that is tapped in the label of its object. The text may be a server's, so only web addresses and
// links to a few of the game's own screens are followed.
class LinkOpener : public Component, public IClickHandler {
public:
    static bool MayOpen(std::string_view link);

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnEnable() override { TakeHits(true); }
    void OnDisable() override { TakeHits(false); }
    void TakeHits(bool take) const;

    Ref<Label> text;
};

}  // namespace tsr
