#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {

class Sprite;

// What `ui/theme.yaml` names: colours, styles, motion presets, shared sets of states, and the game's own classes for
// buttons and states. A name or value that is not known fails at the place where it was written.
namespace Theme {

inline constexpr std::string_view kKey = "ui/theme";

// A name or "#RRGGBB[AA]", with an optional opacity: "black 60%". Of a gradient it gives the first colour.
Color ReadColor(const Json& value);
// One colour, or the two of a gradient.
std::vector<Color> ReadColors(const Json& value);
// For code that follows the theme.
Color GetColor(std::string_view name);

// A key under `art/` or `art/icons/`, or a whole content key. A text's <sprite> tag takes the same names.
std::shared_ptr<Sprite> ReadSprite(const Json& key);

const Json& Style(const Json& name);
const Json& Preset(const Json& name);
const Json& StateSet(const Json& name);

// The class that the game puts in a role ("button", "states"); null when the program has none.
const RecordType* ClassFor(std::string_view role);

}  // namespace Theme

}  // namespace tsr::engine
