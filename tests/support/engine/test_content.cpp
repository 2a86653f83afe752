/*
 * Writes the given texts into a temporary folder, then adds that folder as a content root.
 */
#include "support/engine/test_content.h"

#include <fstream>

#include "engine/content/content.h"

namespace tsr {

TestContent::TestContent(const std::vector<std::pair<std::string, std::string>>& namesAndTexts) {
    for (const auto& [name, text] : namesAndTexts) {
        std::filesystem::create_directories((Root() / name).parent_path());
        // The stream is a temporary and closes here, so each text is written out before the root
        // is added.
        std::ofstream(Root() / name, std::ios::binary) << text;
    }
    Content::AddRoot(Root());
}

}  // namespace tsr
