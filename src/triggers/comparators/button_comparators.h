#pragma once

#include "triggers/comparators/event_comparator_of.h"
#include "triggers/screen_specific_movie_clip.h"

namespace tsr {

// A press of one button, or of any when it names none.
class ButtonClickedEventComparator : public EventComparatorOf<ButtonClickedEventComparator, EventType::ButtonClicked> {
public:
    ButtonClickedEventComparator() = default;
    ButtonClickedEventComparator(ScreenSpecificMovieClip button, IEventComparatorOwner* owner)
        : button(std::move(button)) {
        Setup(owner);
    }

    bool CountFor();

    ScreenSpecificMovieClip button;
};

// A tap on the tutorial's overlay.
class FTUEFullScreenButtonClickedEventComparator
    : public EventComparatorOf<FTUEFullScreenButtonClickedEventComparator, EventType::FTUEFullScreenButtonClicked> {
public:
    explicit FTUEFullScreenButtonClickedEventComparator(IEventComparatorOwner* owner = nullptr) { Setup(owner); }

    bool CountFor() { return true; }
};

}  // namespace tsr
