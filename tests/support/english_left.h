#pragma once

#include <string_view>

namespace tsr {

// After a change of language, no text that shows under the window (or under any node with that name or path) holds
// words of an English text that the language now in use says otherwise: a text the change left behind. Texts composed
// from tokens are caught too, by the words between their values. A failure is the test's, and names the text.
void ExpectNoEnglishLeft(std::string_view path);

}  // namespace tsr
