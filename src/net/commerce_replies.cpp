/*
 * Holds a plain pointer to whoever answers, constant-initialized so that a SetAnswer made during
 * another file's start-up code is not overwritten.
 */
#include "net/commerce_replies.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit CommerceReplies* theCommerceReplies = nullptr;

}  // namespace

CommerceReplies& CommerceReplies::Get() {
    if (!theCommerceReplies) {
        throw std::logic_error("a reply for the store with nobody to answer it");
    }
    return *theCommerceReplies;
}

void CommerceReplies::SetAnswer(CommerceReplies* answer) {
    theCommerceReplies = answer;
}

}  // namespace tsr
