#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/routines/task.h"

namespace tsr::engine {

// One line of a script: the step's name and its arguments, parted by spaces. Double quotes keep spaces together.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text);

    // Empty for a blank line or a comment, which starts with '#'.
    const std::string& Step() const { return step; }
    int ArgumentCount() const { return Count(arguments); }

    // These fail the step when the argument is missing or malformed. Arguments count from 0.
    const std::string& Word(int index) const;
    double Number(int index) const;
    // Also fails the step outside `least` to `most`.
    double Number(int index, double least, double most) const;
    int Integer(int index) const;
    // That argument and all after it.
    std::string Rest(int index) const;

private:
    std::string step;
    std::vector<std::string> arguments;
};

// Adds a step to the script language. Define one as a static in the module that it drives:
//
//     const ScriptStep kGrant("grant", [](ScriptLine line) -> Routine { ... });
//
// The next line runs when the routine has ended. Whatever it throws fails the script. A soak, such as a run of so many
// random inputs, must reach its own end: the game quitting while one plays fails the script, even at its last line.
class ScriptStep {
public:
    using Body = Routine (*)(ScriptLine);
    enum class Kind { Plain, Soak };

    ScriptStep(std::string_view name, Body body, Kind kind = Kind::Plain);

    // Null for an unknown name.
    static Body Find(std::string_view name);
    static bool IsSoak(std::string_view name);
    static std::vector<std::string> Names();
};

// What steps are made of.
namespace Script {

// Seconds of real (or virtual) time that a step waits for the game.
inline constexpr float kPatience = 20;
// The longest that a step may be told to wait, in seconds: a day of game time, for a wait on another process.
inline constexpr double kLongestWait = 86400;

[[noreturn]] void Fail(const std::string& reason);

// Asks `obstacle` once a frame until it answers the empty text, and fails with its last answer when time runs out.
Routine Await(std::function<std::string()> obstacle, float seconds = kPatience);

// The nodes that match and are active, drawn or not, back to front.
std::vector<SceneObject*> ActiveNodes(std::string_view path);
// The nodes that match and can be seen, back to front. A path such as "shop/buy" may skip levels, and "row[2]" is
// the third active row.
std::vector<SceneObject*> VisibleNodes(std::string_view path);
// The middle of a node, in screen pixels.
Vec2 ScreenCentre(const SceneObject& node);
// Waits for a match that stands still and that nothing covers, and answers where to touch it.
Task<Vec2> ReachablePoint(std::string path);
// Waits for the first active match to stand still, and for every clip that ends to have ended, on the node or anywhere
// else on the screen. It may be covered, or out of its list's view.
Routine AwaitStill(std::string path, float seconds = kPatience);

// Through the same door as the player's own touches.
Routine TapAt(Vec2 point);
// The mouse comes to rest there, pressing nothing, as a pointer that hovers does.
Routine HoverAt(Vec2 point);
// The finger moves on each of so many frames.
Routine DragBetween(Vec2 from, Vec2 to, int frames = 12);

// What can be seen, indented, with texts and what can be pressed.
std::string DescribeScreen();

}  // namespace Script

}  // namespace tsr::engine
