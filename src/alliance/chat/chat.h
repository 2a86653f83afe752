#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// The alliance chat.
class Chat : public SingletonBehaviour<Chat> {
public:
    void Connect(const std::string& key, const std::string& playerGUID);
};

}  // namespace tsr
