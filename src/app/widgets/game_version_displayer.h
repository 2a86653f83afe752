#pragma once

#include "core/components/singleton_behaviour.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

// Shows the game's version, once the texts and the settings that spell it have loaded.
class GameVersionDisplayer : public SingletonBehaviour<GameVersionDisplayer> {
public:
    // Does nothing while its object is inactive.
    void RefreshVersion();
    void Refresh();

    Ref<Label> versionText;

protected:
    void OnStart() override { Refresh(); }

private:
    Routine RefreshAsync();

    RoutineHandle refreshHandle;
};

}  // namespace tsr
