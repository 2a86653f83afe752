#pragma once

#include <stdexcept>

namespace tsr {

// The answer that a module above set up, as the program started, to what a lower module asks through an interface of
// its own. Asking with nobody to answer is a fault, and throws with the text given.
template <class Answer>
Answer GivenAnswer(Answer answer, const char* fault) {
    if (!answer) {
        throw std::logic_error(fault);
    }
    return answer;
}

}  // namespace tsr
