#if TSR_DEVELOPER

#include "content/boosts/game_boost_manager.h"
#include "engine/host/script.h"

// The step with which a script fixes a battle's boost drop.
namespace tsr {
namespace {

// boost-roll ROLL: the next boost drop comes out of its table as that roll, from 0 to 1, would bring it: 0 brings the
// table's first entry, when the table drops anything at all, and 1 brings nothing.
const ScriptStep kBoostRoll("boost-roll", [](ScriptLine line) -> Routine {
    GameBoostManager::FixNextDropRoll(static_cast<float>(line.Number(0, 0, 1)));
    co_return;
});

}  // namespace
}  // namespace tsr

#endif
