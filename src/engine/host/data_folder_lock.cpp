/*
 * Takes an exclusive flock on a ".lock" file in the folder and holds it through the open
 * descriptor until the destructor closes it. The folder must already exist, since only the file is
 * created.
 */
#include "engine/host/data_folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tsr::engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    // The system drops the lock with the process, so a crash leaves nothing stale behind.
    descriptor = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::runtime_error(
            fmt::format("The data folder {} cannot be used: {}.", folder.string(), std::strerror(errno)));
    }
    // LOCK_NB fails at once instead of waiting for the holder. A throwing constructor gets no
    // destructor call, so the descriptor is closed here.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        throw std::runtime_error(
            fmt::format("Another instance is using the data folder {}; close it or pass --data-dir.", folder.string()));
    }
}

DataFolderLock::~DataFolderLock() {
    ::close(descriptor);
}

}  // namespace tsr::engine
