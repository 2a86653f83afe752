/*
 * Passes each question about the server's time to a function that a higher module has handed in.
 * The two clocks have separate answers, and each must be set before its first reading, which
 * otherwise throws.
 */
#include "content/server_time.h"

#include "content/given_answer.h"

namespace tsr::server_time {
namespace {

// Set to null at compile time, so an answer registered while other globals are being initialised
// is not wiped out afterwards.
constinit DateTime (*answer)() = nullptr;
constinit DateTime (*calendarAnswer)() = nullptr;

}  // namespace

DateTime Now() {
    return GivenAnswer(answer, "the server's time with nobody to answer it")();
}

void SetAnswer(DateTime (*now)()) {
    answer = now;
}

DateTime OnDeviceCalendar() {
    return GivenAnswer(calendarAnswer, "the server's time on the device's calendar with nobody to answer it")();
}

void SetCalendarAnswer(DateTime (*now)()) {
    calendarAnswer = now;
}

}  // namespace tsr::server_time
