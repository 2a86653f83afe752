#include "alliance/chat/chat.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Chat::Connect(const std::string&, const std::string&) {
    TSR_UNBUILT();
}

}  // namespace tsr
