#include "support/engine/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tsr {

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tessoran-test-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
    }
    path = name;
}

TempFolder::~TempFolder() {
    if (path.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace tsr
