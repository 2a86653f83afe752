#include "content/server_time.h"

#include <stdexcept>

namespace tsr::server_time {
namespace {

constinit DateTime (*answer)() = nullptr;

}  // namespace

DateTime Now() {
    if (!answer) {
        throw std::logic_error("the server's time with nobody to answer it");
    }
    return answer();
}

void SetAnswer(DateTime (*now)()) {
    answer = now;
}

}  // namespace tsr::server_time
