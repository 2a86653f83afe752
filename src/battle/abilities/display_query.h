#pragma once

#include "engine/scene/random.h"

namespace tsr {

// Marks a scope that asks the rules something only to show it. Whatever is drawn meanwhile is put back, so that a
// battle goes the same way whether or not anyone looks.
class DisplayQuery {
public:
    DisplayQuery() = default;
    DisplayQuery(const DisplayQuery&) = delete;
    DisplayQuery& operator=(const DisplayQuery&) = delete;
    ~DisplayQuery() { Random::Rules() = before; }

private:
    Random before = Random::Rules();
};

}  // namespace tsr
