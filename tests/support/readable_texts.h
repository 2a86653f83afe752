#pragma once

#include <initializer_list>
#include <string_view>

namespace tsr {

// Every text that shows under the window (or under any node with that name or path) reads whole: at its style's size
// or at least 24 world units, the design's floor of 12 pixels, neither shrunk below that nor cut short by its
// rectangle, at the scale it is drawn. A failure is the test's, and names the text.
// The texts under a node named in `leftOut` are not looked at.
void ExpectEveryTextReadable(std::string_view path, std::initializer_list<std::string_view> leftOut = {});

}  // namespace tsr
