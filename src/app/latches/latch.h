#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsr {

enum class ELatchStatus { LatchNew, LatchOpen, LatchClosed, LatchError };

// Holds one piece of work back until each of its conditions has been reported, in whatever order.
class Latch {
public:
    virtual ~Latch() = default;

    // Reports a condition. The work runs when none is left, and not again until the latch starts over.
    ELatchStatus Trigger(std::string_view condition);
    // One more to wait for. A closed latch starts over with only this one.
    void Require(std::string_view condition);
    bool Check(std::string_view condition) const;
    ELatchStatus GetStatus() const { return status; }

    virtual void Reset() { Reset({}); }
    void Reset(std::vector<std::string> newConditions);

protected:
    virtual void Execute() = 0;

private:
    ELatchStatus status = ELatchStatus::LatchNew;
    std::vector<std::string> conditions;
};

// A latch that is only a set of things to wait for.
class NoOpLatch : public Latch {
    void Execute() override {}
};

}  // namespace tsr
