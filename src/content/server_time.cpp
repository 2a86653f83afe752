#include "content/server_time.h"

#include "content/given_answer.h"

namespace tsr::server_time {
namespace {

constinit DateTime (*answer)() = nullptr;

}  // namespace

DateTime Now() {
    return GivenAnswer(answer, "the server's time with nobody to answer it")();
}

void SetAnswer(DateTime (*now)()) {
    answer = now;
}

}  // namespace tsr::server_time
