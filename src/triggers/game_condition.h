#pragma once

namespace tsr {

// A yes-or-no question about the game, written in content.
class GameCondition {
public:
    virtual ~GameCondition() = default;
    virtual bool PolymorphicCopyFrom(const GameCondition& other);
};

}  // namespace tsr
