/*
 * Forwards the sprites' questions about windows to one process-wide table of function pointers.
 * Until SetAnswers fills that table its pointers are null, and a question asked then throws, with
 * the text below as its message.
 */
#include "assets/sprites/sprite_windows.h"

#include "content/given_answer.h"

namespace tsr::sprite_windows {
namespace {

// Initialised at compile time, so answers set while another file's globals are being constructed
// cannot be wiped by a later initialisation of this one.
constinit Answers spriteWindowAnswers;

constexpr char kUnansweredWindows[] = "the sprites' question of the windows with nobody to answer it";

}  // namespace

void AddOnWindowOpenedCallback(const WindowCallback& callback) {
    GivenAnswer(spriteWindowAnswers.addOnWindowOpenedCallback, kUnansweredWindows)(callback);
}

void RemoveOnWindowOpenedCallback(const WindowCallback& callback) {
    GivenAnswer(spriteWindowAnswers.removeOnWindowOpenedCallback, kUnansweredWindows)(callback);
}

void AddOnWindowClosedCallback(const WindowCallback& callback) {
    GivenAnswer(spriteWindowAnswers.addOnWindowClosedCallback, kUnansweredWindows)(callback);
}

void RemoveOnWindowClosedCallback(const WindowCallback& callback) {
    GivenAnswer(spriteWindowAnswers.removeOnWindowClosedCallback, kUnansweredWindows)(callback);
}

Ref<Window> WatchWindow(Window* window) {
    return GivenAnswer(spriteWindowAnswers.watchWindow, kUnansweredWindows)(window);
}

bool HasRunLoadStep(const Window& window) {
    return GivenAnswer(spriteWindowAnswers.hasRunLoadStep, kUnansweredWindows)(window);
}

bool HidesScreensBelow(const Window& window) {
    return GivenAnswer(spriteWindowAnswers.hidesScreensBelow, kUnansweredWindows)(window);
}

// Replaces the whole table: a pointer left null in `answers` leaves its question unanswered again,
// even if it was set before.
void SetAnswers(const Answers& answers) {
    spriteWindowAnswers = answers;
}

}  // namespace tsr::sprite_windows
