#pragma once

#include <optional>
#include "battle/comparators/game_board_event_comparator.h"
#include "engine/reflect/describe.h"

namespace tsr {

// How many firings an event with several tiles gives.
enum class MatchComparatorTriggerType { Once, OncePerTile };

// One event, as put to one comparator.
struct GameBoardEventComparator::Query {
    // The event as its own class; null when it is another.
    template <class Event>
    const Event* EventAs() const {
        return dynamic_cast<const Event*>(&event);
    }

    Character* Owner() const;
    // Named values of the owner's ability; nothing for one that cannot be read.
    std::optional<int> Int(HString name) const;
    std::optional<float> Float(HString name) const;
    bool IsEquippedTo(const TeamCharIndex& character) const {
        return IsAbilityOwnerEquippedToEventCharacter(owner, character);
    }
    void Report(int tiles, MatchComparatorTriggerType triggerType) const;

    GameModeGameBoard* board;
    const GameBoardEvent& event;
    const ComparatorOwnerInfo& owner;
    int& numMatches;
    int& numTriggers;
};

// Gives a kind of comparator its copy.
template <class Kind, class Base = GameBoardEventComparator>
class ComparatorOf : public Base {
public:
    bool PolymorphicCopyFrom(const GameBoardEventComparator& other) override {
        const auto* source = dynamic_cast<const Kind*>(&other);
        if (!source || other.type != this->type) {
            return false;
        }
        static_cast<Kind&>(*this) = *source;
        return true;
    }
};

// Inside a comparator's type table: content names it by its event.
#define TSR_COMPARATOR_ALIAS(Event) type.Alias(GameBoardEventComparator::kAliasPrefix, #Event)

// The comparator of an event that adds nothing to its base.
#define TSR_PLAIN_COMPARATOR(Event, Base)                   \
    class GameBoardEventComparator##Event : public Base {}; \
    TSR_TYPE(GameBoardEventComparator##Event, Base) {       \
        TSR_COMPARATOR_ALIAS(Event);                        \
    }

// The comparator of an event's delayed twin.
#define TSR_DELAYED_COMPARATOR(Event) TSR_PLAIN_COMPARATOR(Event##Delayed, GameBoardEventComparator##Event)

}  // namespace tsr
