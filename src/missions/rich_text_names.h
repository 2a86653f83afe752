#pragma once

#include <string>
#include <string_view>

namespace tsr {

// A player's name, ready to be put into a text that is shown as rich text: its markup shows as typed, and nothing in
// it reads as a "${...}" token that a later replacement would fill in.
std::string RichTextName(std::string_view name);

}  // namespace tsr
