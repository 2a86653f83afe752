/*
 * Draws a front's tile on the map and passes presses on it to the map screen. UpdateElements is
 * the centre: it stores the front's data, works out who holds the front, and hands that to the
 * objective, front and top indicators. Because the data is stored, OnEnable can redraw the tile
 * without being given any. The same pass sets _locked, which OnPressed relies on, so a press is
 * judged by the latest update. The functions at the end measure the tile from its front indicator
 * and keep a list of snap positions for layout.
 */
#include "screens/alliance/war/ava_map_segment.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_star_rating_widget.h"
#include "screens/alliance/war/ava_war_player.h"

namespace tsr {

TSR_TYPE(AVAMapSegmentObjectiveIndicator, OssaBehaviour) {
    TSR_FIELD(unownedIndicator).Optional();
    TSR_FIELD(ownedIndicator).Optional();
    TSR_FIELD(enemyIndicator).Optional();
    TSR_FIELD(capturedIndicator).Optional();
    TSR_FIELD(lostIndicator).Optional();
    TSR_FIELD(PipAlert);
    TSR_FIELD(scalePivot).Optional();
    TSR_FIELD(fullyPopulatedScale);
    TSR_FIELD(partiallyPopulatedScale);
    TSR_FIELD(undefendedScale);
}

TSR_TYPE(AVAMapSegment, OssaBehaviour) {
    TSR_FIELD(segmentData).Optional();
    TSR_FIELD(pipAlertParent).Optional();
    TSR_FIELD(label).Optional();
    TSR_FIELD(starRating).Optional();
    TSR_FIELD(lockedIndicator).Optional();
    TSR_FIELD(hideableElements).Optional();
    TSR_FIELD(frontIndicator).Optional();
    TSR_FIELD(topIndicator).Optional();
    TSR_FIELD(objectiveIndicators);
    TSR_FIELD(indexLabel).Optional();
    TSR_FIELD(hexOverlapAmount);
    TSR_FIELD(editorSnapPositions).Optional();
    TSR_METHOD(OnPressed);
}

namespace {

void ShowPart(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

bool IsBlankText(std::string_view text) {
    // True for an empty text as well, so a front with no controller and one with just spaces are
    // treated alike.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// --- The indicator

void AVAMapSegmentObjectiveIndicator::SetOwnership(AVAMapSegment::Ownership ownership) {
    using Ownership = AVAMapSegment::Ownership;
    // Stays on for every ownership, so with None it is the one part of the five left showing.
    ShowPart(unownedIndicator, true);
    ShowPart(ownedIndicator, ownership == Ownership::Friendly);
    ShowPart(enemyIndicator, ownership == Ownership::Enemy);
    ShowPart(capturedIndicator, ownership == Ownership::Captured);
    ShowPart(lostIndicator, ownership == Ownership::Lost);
}

void AVAMapSegmentObjectiveIndicator::SetDefenderAmount(int defenderCount) {
    if (!scalePivot) {
        return;
    }
    // Below 1 is undefended, maxDefenderCount or more is full, and anything between is partial, so
    // a single defender already changes the size.
    const Vec2 scale = defenderCount < 1                  ? undefendedScale
                       : defenderCount < maxDefenderCount ? partiallyPopulatedScale
                                                          : fullyPopulatedScale;
    scalePivot->SetLocalScale({scale.x, scale.y, 0});
}

void AVAMapSegmentObjectiveIndicator::ShowAlert(bool show) {
    ShowPart(PipAlert, show);
}

bool AVAMapSegmentObjectiveIndicator::AlertShown() const {
    return PipAlert && PipAlert->ActiveSelf();
}

void AVAMapSegmentObjectiveIndicator::TempFixSprites() {
    const auto image = [](const Ref<SceneObject>& object) {
        return object ? object->GetComponent<engine::Image>() : nullptr;
    };
    // The captured image borrows the owned sprite and the lost image the enemy one, matching the
    // side that now holds the place. Both images must exist; otherwise the sprite stays as it was.
    if (engine::Image* captured = image(capturedIndicator); captured && image(ownedIndicator)) {
        captured->SetSprite(image(ownedIndicator)->GetSprite());
    }
    if (engine::Image* lost = image(lostIndicator); lost && image(enemyIndicator)) {
        lost->SetSprite(image(enemyIndicator)->GetSprite());
    }
}

// --- The tile

AVAMapSegment::Ownership AVAMapSegment::FrontOwnership(const FrontData& front, std::string_view playerAllianceID) {
    // Must come before the comparison: for a player whose alliance id is empty too, an
    // uncontrolled front would otherwise match and count as Friendly.
    if (IsBlankText(front.controlledBy)) {
        return Ownership::None;
    }
    if (front.controlledBy == playerAllianceID) {
        // controlledBy names the defending alliance even after a capture, so our own front that
        // has been captured is Lost, and another's is Captured.
        return front.captured ? Ownership::Lost : Ownership::Friendly;
    }
    return front.captured ? Ownership::Captured : Ownership::Enemy;
}

void AVAMapSegment::OnEnable() {
    OssaBehaviour::OnEnable();
    // Redraws from the stored data; before the first data arrives this does nothing.
    UpdateElements(nullptr);
}

void AVAMapSegment::UpdateElements(const FrontData* data) {
    if (data) {
        // Keeps a copy, so the caller's data needn't outlive the call and a later null call can
        // draw it again.
        frontData = *data;
    }
    if (!frontData) {
        return;
    }
    const FrontData& front = *frontData;
    if (segmentData && label) {
        label->SetText(segmentData->localisedDisplayName());
    }
    _ownership = FrontOwnership(front, war::PlayerAllianceGUID());
    if (starRating) {
        starRating->maxRating(front.starLimit);
        starRating->rating(front.starLimit);
    }
    _locked = front.locked;
    ShowPart(lockedIndicator, _locked);
    for (const Ref<SceneObject>& element : hideableElements) {
        ShowPart(element, !_locked);
    }

    for (int i = 0; i < static_cast<int>(objectiveIndicators.size()); ++i) {
        AVAMapSegmentObjectiveIndicator* indicator = objectiveIndicators[static_cast<std::size_t>(i)].Get();
        if (!indicator) {
            continue;
        }
        // Indicators are matched by objective id and not by list position, so gaps do no harm:
        // with ids 0 and 2, indicator 1 finds nothing and is drawn with the front's ownership and
        // no defenders.
        const auto objective = std::ranges::find(front.objectives, i, &ObjectiveData::id);
        const ObjectiveData* o = objective != front.objectives.end() ? &*objective : nullptr;
        // A captured objective has changed sides, whatever the front as a whole has done: on an
        // enemy front it shows as Captured, on a friendly one as Lost.
        if (o && o->captured) {
            if (_ownership == Ownership::Enemy || _ownership == Ownership::Captured) {
                indicator->SetOwnership(Ownership::Captured);
            } else if (_ownership == Ownership::Friendly || _ownership == Ownership::Lost) {
                indicator->SetOwnership(Ownership::Lost);
            }
        } else {
            indicator->SetOwnership(_ownership);
        }
        indicator->SetDefenderAmount(o ? static_cast<int>(o->assignedCharacters.size()) : 0);
        // Objective indicators never keep an alert after an update; the alert for missing
        // defenders goes to the front indicator below.
        indicator->ShowAlert(false);
    }

    if (frontIndicator) {
        frontIndicator->SetOwnership(_ownership);
        // The server leaves out the list of an objective that nobody defends; an empty front list means no objectives.
        const bool roomForDefenders = std::ranges::any_of(front.objectives, [](const ObjectiveData& objective) {
            return objective.assignedCharacters.size() != AVAMapSegmentObjectiveIndicator::maxDefenderCount;
        });
        frontIndicator->ShowAlert(roomForDefenders);
    }
    if (topIndicator) {
        // Reduces four states to the side that holds the front now: Captured counts as Friendly
        // and Lost as Enemy.
        if (_ownership == Ownership::Friendly || _ownership == Ownership::Captured) {
            topIndicator->SetOwnership(Ownership::Friendly);
        } else if (_ownership == Ownership::Enemy || _ownership == Ownership::Lost) {
            topIndicator->SetOwnership(Ownership::Enemy);
        }
    }
    if (indexLabel) {
        indexLabel->Object().SetActive(false);
    }
}

AVAMaps* AVAMapSegment::Maps() {
    if (!_avaMaps) {
        // Found on first use and kept; the search includes inactive parents, so it also works
        // while the map is hidden.
        _avaMaps = GetComponentInParent<AVAMaps>(Inactive::Include);
    }
    return _avaMaps.Get();
}

void AVAMapSegment::OnPressed() {
    if (_locked) {
        return;
    }
    if (AVAMaps* maps = Maps()) {
        maps->OnMapSegmentPressed(*this);
    }
}

// --- Layout aids

void AVAMapSegment::RandomiseAlertPips() {
    for (const Ref<AVAMapSegmentObjectiveIndicator>& indicator : objectiveIndicators) {
        if (indicator) {
            // For trying out the layout: the next UpdateElements switches these alerts off again.
            indicator->ShowAlert(Random::Decoration().Value() < 0.2f);
        }
    }
}

float AVAMapSegment::positionSnapRange() const {
    if (!frontIndicator) {
        return 0;
    }
    const Vec2 size = frontIndicator->GetTransform().Size();
    // The shorter side sets the range, so a front indicator of 100 by 80 snaps within 32.
    return 0.4f * std::min(size.x, size.y);
}

float AVAMapSegment::hexInnerRadius() const {
    if (!frontIndicator) {
        return 0;
    }
    const Vec2 size = frontIndicator->GetTransform().Size();
    // For a front indicator of 100 by 80 this gives about 34.6, against 40 for half the shorter
    // side.
    return 0.8660254f * 0.5f * std::min(size.x, size.y);
}

float AVAMapSegment::hexOuterRadius() const {
    if (!frontIndicator) {
        return 0;
    }
    const Vec2 size = frontIndicator->GetTransform().Size();
    // Includes the tile's own scale: an indicator of 100 by 80 on a tile scaled by 1.5 gives 60.
    return 0.5f * std::min(size.x, size.y) * GetTransform().LocalScale().x;
}

void AVAMapSegment::TryAddSnapPosition(Vec2 source, Vec2 target) {
    const auto near = [](Vec2 a, Vec2 b) {
        const Vec2 d = a - b;
        // Compares squared lengths to avoid a root, so near means less than 10 units apart: an
        // offset of (6, 7) gives 85 and is near, (6, 8) gives 100 and is not.
        return d.x * d.x + d.y * d.y < 100;
    };
    for (int i = 0; i < static_cast<int>(editorSnapPositions.size());) {
        // Copied out of the list and not referenced, so the values stay valid when the entry is
        // erased below.
        const auto [storedSource, storedTarget] = editorSnapPositions[static_cast<std::size_t>(i)];
        // The target is already an end of a stored pair, so the new pair is dropped. Pairs erased
        // earlier in the loop stay erased.
        if (near(target, storedTarget) || near(target, storedSource)) {
            return;
        }
        // A stored pair that ends where the new one starts is replaced: with A to B stored, adding
        // B to C leaves just B to C. The index stays put after the erase, because the next pair
        // has moved into its place.
        if (near(storedTarget, source)) {
            editorSnapPositions.erase(editorSnapPositions.begin() + i);
            continue;
        }
        ++i;
    }
    editorSnapPositions.emplace_back(source, target);
}

}  // namespace tsr
