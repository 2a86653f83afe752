#include "net/commerce_replies.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit CommerceReplies* theAnswer = nullptr;

}  // namespace

CommerceReplies& CommerceReplies::Get() {
    if (!theAnswer) {
        throw std::logic_error("a reply for the store with nobody to answer it");
    }
    return *theAnswer;
}

void CommerceReplies::SetAnswer(CommerceReplies* answer) {
    theAnswer = answer;
}

}  // namespace tsr
