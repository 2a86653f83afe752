// The overlay's layout overrides, which move and size a step's placed clips, and the developer's tools that record
// them and lay out the dialogue positions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clips/simple_animator.h"
#include "core/values/current_window_mode.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_item.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "screens/triggers/ui_ftue_overlay.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// Returns the first element with the name, or null when there is none. The result points into the
// vector, so it must not be kept across a change to that vector.
template <class Element>
const Element* Named(const std::vector<Element>& elements, std::string_view name) {
    for (const Element& element : elements) {
        if (element.elementName == name) {
            return &element;
        }
    }
    return nullptr;
}

// Serves callers that need to change the element. The as_const picks the overload above, without
// which this one would call itself, and casting the const away is allowed because the vector came
// in as non-const.
template <class Element>
Element* Named(std::vector<Element>& elements, std::string_view name) {
    return const_cast<Element*>(Named(std::as_const(elements), name));
}

// Gives the first entry of the step, or null. Adding to the vector can move its entries, so
// callers finish with the pointer before they add.
template <class Entry>
Entry* ForStep(std::vector<Entry>& entries, std::string_view stepId) {
    for (Entry& entry : entries) {
        if (entry.stepID == stepId) {
            return &entry;
        }
    }
    return nullptr;
}

// Empty when no sequence is running, so recordings made then are filed together under the empty
// key.
std::string ActiveSequenceId() {
    const Sequence* active = FTUESettingsManager::GetActiveSequence();
    return active ? active->ID.ToString() : std::string();
}

// The recorded elements take over; an old one lends its namesake the variant that the recording lacks.
void MergeInto(std::vector<ElementPosition>& old, std::vector<ElementPosition> recorded) {
    for (ElementPosition& element : recorded) {
        // Say the old entry holds a portrait place and the new recording only a landscape one: the
        // landscape value stays as recorded, the portrait one is copied over, and the result has
        // both.
        if (const ElementPosition* before = Named(old, element.elementName)) {
            element.positionLandscape =
                element.positionLandscape ? element.positionLandscape : before->positionLandscape;
            element.positionPortrait = element.positionPortrait ? element.positionPortrait : before->positionPortrait;
        }
    }
    // The whole list is replaced, and only after the loop, because the lookups read the old
    // values. An old element without a namesake in the recording drops out here.
    old = std::move(recorded);
}

// Scales merge by the same rule, each window mode being filled in on its own.
void MergeInto(std::vector<ElementScale>& old, std::vector<ElementScale> recorded) {
    for (ElementScale& element : recorded) {
        if (const ElementScale* before = Named(old, element.elementName)) {
            element.scaleLandscape = element.scaleLandscape ? element.scaleLandscape : before->scaleLandscape;
            element.scalePortrait = element.scalePortrait ? element.scalePortrait : before->scalePortrait;
        }
    }
    old = std::move(recorded);
}

// Into the overrides' copy: unknown steps and elements are added, known elements take the current mode's value.
template <class Entry, class Elements, class Get, class Set>
void MergeRecording(SerializableDictionary<std::string, std::vector<Entry>>& into,
                    const SerializableDictionary<std::string, std::vector<Entry>>& recorded, Elements Entry::* elements,
                    Get get, Set set) {
    // The member pointers let one body serve both positions and scales: elements picks the list
    // within an entry, get reads a value from the recording and set writes it to the copy.
    for (const auto& [sequenceId, entries] : recorded) {
        std::vector<Entry>* existing = into.Lookup(sequenceId);
        if (!existing) {
            into.Add(sequenceId, entries);
            continue;
        }
        for (const Entry& entry : entries) {
            Entry* step = ForStep(*existing, entry.stepID);
            if (!step) {
                // Adding may move the entries of the vector, so the step is looked up afresh for
                // the next entry and no pointer is carried over.
                existing->push_back(entry);
                continue;
            }
            for (const auto& element : entry.*elements) {
                // A known element changes only in the value that set writes and keeps its other
                // mode. An unknown one is added whole, with whatever the recording holds for both
                // modes.
                if (auto* known = Named(step->*elements, element.elementName)) {
                    (known->*set)((element.*get)());
                } else {
                    (step->*elements).push_back(element);
                }
            }
        }
    }
}

}  // namespace

// Tags each dialogue copy laid out by DisplayPositionsForStype with its screen position.
// SaveDisplayPositionsForStype reaches the copy again through this tag.
TSR_TYPE(FTUEScreenPositionTest, Component) {
    TSR_FIELD(screenPosition);
}

// Lists the anchored clips first, then those without anchors. The pointers lead into the overlay's
// own lists and hold only while those stay unchanged; an entry may have no clip, which callers
// test for.
std::vector<const DynamicMovieClipSpec::DynamicClipData*> UIFTUEOverlay::PlacedClips() const {
    std::vector<const DynamicMovieClipSpec::DynamicClipData*> placed;
    for (const auto* list : {&dynamicMovieClipsWithAnchors, &dynamicMovieClipsWithNoAnchors}) {
        for (const DynamicMovieClipSpec::DynamicClipData& clip : *list) {
            placed.push_back(&clip);
        }
    }
    return placed;
}

bool UIFTUEOverlay::ApplyPositionOverrides(std::string_view sequenceId) {
    const std::vector<FTUEPositionData>* steps =
        dynamicMoviePositionsInstance->positionData.Lookup(std::string(sequenceId));
    const FTUEPositionData* step = nullptr;
    for (const FTUEPositionData& entry : steps ? *steps : std::vector<FTUEPositionData>()) {
        if (entry.stepID == stepID) {
            step = &entry;
            break;
        }
    }
    if (!step) {
        return false;
    }
    bool applied = false;
    for (const DynamicMovieClipSpec::DynamicClipData* placed : PlacedClips()) {
        const ElementPosition* element = Named(step->positions, placed->name);
        // A clip stays where it is if the override has no element of its name, or an element
        // without a value from position().
        if (placed->clip && element && element->position()) {
            placed->clip->SetAnchoredPosition(*element->position());
            applied = true;
        }
    }
    return applied;
}

void UIFTUEOverlay::ApplyScaleOverrides(std::string_view sequenceId) {
    const std::vector<FTUEScaleData>* steps = dynamicMoviePositionsInstance->scaleData.Lookup(std::string(sequenceId));
    const FTUEScaleData* step = nullptr;
    // The last entry of the step wins.
    for (const FTUEScaleData& entry : steps ? *steps : std::vector<FTUEScaleData>()) {
        if (entry.stepID == stepID) {
            step = &entry;
        }
    }
    if (!step) {
        return;
    }
    for (const DynamicMovieClipSpec::DynamicClipData* placed : PlacedClips()) {
        const ElementScale* element = Named(step->scale, placed->name);
        if (placed->clip && element && element->scale()) {
            placed->clip->SetLocalScale(Vec3(element->scale()->x, element->scale()->y, 0));
        }
    }
}

void UIFTUEOverlay::RecordPosition() {
    FTUEPositionData recorded{.stepID = stepID};
    for (const DynamicMovieClipSpec::DynamicClipData* placed : PlacedClips()) {
        ElementPosition& element = recorded.positions.emplace_back(ElementPosition{.elementName = placed->name});
        // The element is listed even without a clip, so its name survives in the recording and
        // MergeInto can still give it the values recorded earlier.
        if (placed->clip) {
            element.SetPosition(placed->clip->AnchoredPosition());
        }
    }
    std::vector<FTUEPositionData>& steps = tempPosition.GetOrAdd(ActiveSequenceId());
    // Recording a step again merges instead of adding a second entry, so a step recorded once in
    // landscape and once in portrait ends up with both variants in one entry.
    if (FTUEPositionData* old = ForStep(steps, stepID)) {
        MergeInto(old->positions, std::move(recorded.positions));
    } else {
        steps.push_back(std::move(recorded));
    }
}

// Works as RecordPosition does, but files into tempScale and keeps only the x and y of the clip's
// scale.
void UIFTUEOverlay::RecordScale() {
    FTUEScaleData recorded{.stepID = stepID};
    for (const DynamicMovieClipSpec::DynamicClipData* placed : PlacedClips()) {
        ElementScale& element = recorded.scale.emplace_back(ElementScale{.elementName = placed->name});
        if (placed->clip) {
            const Vec3 scale = placed->clip->LocalScale();
            element.SetScale(Vec2(scale.x, scale.y));
        }
    }
    std::vector<FTUEScaleData>& steps = tempScale.GetOrAdd(ActiveSequenceId());
    if (FTUEScaleData* old = ForStep(steps, stepID)) {
        MergeInto(old->scale, std::move(recorded.scale));
    } else {
        steps.push_back(std::move(recorded));
    }
}

// Builds a new object and leaves both the overrides in use and the recordings as they are. The
// window mode at the time of this call decides which values known elements take, so it should be
// the mode that was recorded.
std::shared_ptr<FTUESettingsPositionOverride> UIFTUEOverlay::ApplyRecording() const {
    auto copy = std::make_shared<FTUESettingsPositionOverride>();
    // Without existing overrides the copy starts out empty and ends up holding just the
    // recordings.
    if (dynamicMoviePositionsInstance) {
        copy->CopyFrom(*dynamicMoviePositionsInstance);
    }
    MergeRecording(copy->positionData, tempPosition, &FTUEPositionData::positions, &ElementPosition::position,
                   &ElementPosition::SetPosition);
    MergeRecording(copy->scaleData, tempScale, &FTUEScaleData::scale, &ElementScale::scale, &ElementScale::SetScale);
    return copy;
}

// Both feature unlock styles share one box. The result is null if the style's box is not set or
// the value is none of the listed styles.
SimpleAnimator* UIFTUEOverlay::BoxOfStyle(StepDialog::Style style) const {
    switch (style) {
        case StepDialog::Style::Info: return infoDialogue.Get();
        case StepDialog::Style::InfoWithArt: return infoWithArtDialogue.Get();
        case StepDialog::Style::Narrative: return narrativeDialogue.Get();
        case StepDialog::Style::Tooltip: return tooltipDialogue.Get();
        case StepDialog::Style::FeatureUnlockLarge:
        case StepDialog::Style::FeatureUnlockSmall: return featureUnlock.Get();
    }
    return nullptr;
}

void UIFTUEOverlay::DisplayPositionsForStype(StepDialog::Style style) {
    // Remembered for SaveDisplayPositionsForStype, which writes under this style. It is set before
    // the early return, so it changes even when there is nothing to lay out.
    currentStyle = style;
    const FTUESettingsData& settings = FTUESettingsData::Current();
    // The save picks its table again from the mode of that moment, so the window mode must stay
    // the same between laying out and saving for the places to return to the table they came from.
    const FTUESettingsData::Placements& table = CurrentWindowMode().Value() == WindowMode::Landscape
                                                    ? settings.widescreenDialoguePlacementSettings
                                                    : settings.mobileDialoguePlacementSettings;
    // The copies of an earlier call stay on screen.
    newPositions = {};
    const SimpleAnimator* box = BoxOfStyle(style);
    const auto* byPosition = table.Lookup(style);
    if (!box || !byPosition) {
        return;
    }
    for (const auto& [screenPosition, place] : *byPosition) {
        SceneObject& copy = Instantiate(box->Object(), &Object().GetTransform());
        // The box being copied may be inactive at this point, and its copy must be visible to be
        // moved about.
        copy.SetActive(true);
        copy.GetTransform().SetAnchoredPosition(Vec2(place));
        FTUEScreenPositionTest& tag = copy.GetOrAddComponent<FTUEScreenPositionTest>();
        tag.screenPosition = screenPosition;
        newPositions.Add(screenPosition, &tag);
    }
}

// Reads the places of the copies back into a duplicate of the current settings, which are
// themselves left alone. It relies on an earlier DisplayPositionsForStype for the style and the
// copies.
std::shared_ptr<FTUESettingsData> UIFTUEOverlay::SaveDisplayPositionsForStype() {
    auto copy = std::make_shared<FTUESettingsData>();
    copy->CopyFrom(FTUESettingsData::Current());
    FTUESettingsData::Placements& table = CurrentWindowMode().Value() == WindowMode::Landscape
                                              ? copy->widescreenDialoguePlacementSettings
                                              : copy->mobileDialoguePlacementSettings;
    auto& byPosition = table.GetOrAdd(currentStyle);
    for (const auto& [screenPosition, tag] : newPositions) {
        // A copy that has gone in the meantime is passed over, so its position keeps the value
        // already in the table.
        if (!tag) {
            continue;
        }
        // Must be read before the copy is destroyed below. A copy left at (120.9, 45.2) is stored
        // as (120, 45).
        const Vec2 at = tag->Object().GetTransform().AnchoredPosition();
        // Truncated, as the table holds whole units.
        byPosition.GetOrAdd(screenPosition) = Vec2i(TruncateToInt<int>(at.x), TruncateToInt<int>(at.y));
        Destroy(&tag->Object());
    }
    // Lets go of the tags of the destroyed copies, so saving again without a new layout changes no
    // position.
    newPositions = {};
    return copy;
}

}  // namespace tsr
