#pragma once

#include <initializer_list>
#include <string_view>

namespace tsr {

// Every text that shows under the window (or under any node with that name or path) reads whole: at its style's size
// or at least 24 world units, the design's floor of 12 pixels, neither shrunk below that nor cut short by its
// rectangle, at the scale it is drawn. A failure is the test's, and names the text.
// The texts under a node named in `leftOut` are not looked at.
void ExpectEveryTextReadable(std::string_view path, std::initializer_list<std::string_view> leftOut = {});

// Every text that shows under the window (or node) at `path` is drawn inside the front node named `frame` under it
// ("." for that node itself), its panel, and apart from every other: their inked lines, not their rectangles, which a
// holder with no room leaves empty while its text spills out. A failure is the test's, and names the texts. As above,
// `leftOut` names nodes whose texts are not looked at, such as a list that scrolls some of its own out of the panel.
void ExpectTextsInsideAndApart(std::string_view path, std::string_view frame,
                               std::initializer_list<std::string_view> leftOut = {});

// Every comic card that shows under the window (or node) at `path` gives each thing that it says a room of its own
// inside it: its row of stars, each of its texts and its shard meter, with the meter's count, lie apart from each
// other, and none of them lies under a plate or a picture that is drawn after it. A veil that dims the whole card and a
// ring around it are not plates, and a text may stand over the card's art.
void ExpectCardPartsApart(std::string_view path);

}  // namespace tsr
