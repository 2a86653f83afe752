#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "alliance/war_map.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "screens/alliance/war/ava_war_types.h"

namespace tsr::engine {
class CanvasGroup;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVAMaps;
class AVASegmentData;
class AVAMapSegmentObjectiveIndicator;
class AVAStarRatingWidget;

// One front's hexagonal tile on a domain map: its name, who holds it, its star limit, whether it is locked, a mark for
// each objective and alerts where objectives still have room for defenders. Pressing an unlocked tile asks the map
// controller to go to the front.
class AVAMapSegment : public OssaBehaviour {
public:
    // Who holds a front or an objective, from the player's side. Shared with the objective nodes.
    using Ownership = AVAFrontOwnership;

    // The ownership of a front from its controlling alliance and captured flag.
    static Ownership FrontOwnership(const FrontData& front, std::string_view playerAllianceID);

    // Redraws from this front record, or from the last one without.
    void UpdateElements(const FrontData* data = nullptr);
    void OnPressed();

    Ownership ownership() const { return _ownership; }
    bool locked() const { return _locked; }
    const AVASegmentData* SegmentData() const { return segmentData; }
    const std::optional<FrontData>& LastFrontData() const { return frontData; }

    // Layout aids, with no caller in the game.
    void RandomiseAlertPips();
    void TryAddSnapPosition(Vec2 source, Vec2 target);
    float positionSnapRange() const;
    float hexInnerRadius() const;
    float hexOuterRadius() const;

    // The parent of the tile's alert pips, which the domain map gathers above all its tiles.
    Ref<Transform> pipAlertParent;

protected:
    void OnEnable() override;

private:
    TSR_REFLECTED(AVAMapSegment);

    AVAMaps* Maps();

    const AVASegmentData* segmentData = nullptr;
    Ref<engine::Label> label;
    Ref<AVAStarRatingWidget> starRating;
    Ref<SceneObject> lockedIndicator;
    std::vector<Ref<SceneObject>> hideableElements;
    Ref<AVAMapSegmentObjectiveIndicator> frontIndicator;
    Ref<AVAMapSegmentObjectiveIndicator> topIndicator;
    std::vector<Ref<AVAMapSegmentObjectiveIndicator>> objectiveIndicators;
    Ref<engine::Label> indexLabel;
    float hexOverlapAmount = 0.025f;
    std::vector<std::pair<Vec2, Vec2>> editorSnapPositions;

    std::optional<FrontData> frontData;
    Ownership _ownership = Ownership::None;
    bool _locked = false;
    Ref<AVAMaps> _avaMaps;
};

// A small mark with one look per ownership and a scale for how full its defence is: one per objective on a front
// tile, one for the front as a whole, and the tile's top mark.
class AVAMapSegmentObjectiveIndicator : public OssaBehaviour {
public:
    static constexpr int maxDefenderCount = 9;

    // The unowned mark always shows; the owned, enemy, captured and lost marks each for their ownership.
    void SetOwnership(AVAMapSegment::Ownership ownership);
    // The scale pivot takes the undefended scale below 1, the partial one up to 8 and the full one from 9.
    void SetDefenderAmount(int defenderCount);
    void ShowAlert(bool show);
    bool AlertShown() const;
    // The captured mark takes the owned mark's image and the lost mark the enemy's.
    void TempFixSprites();

private:
    TSR_REFLECTED(AVAMapSegmentObjectiveIndicator);

    Ref<SceneObject> unownedIndicator;
    Ref<SceneObject> ownedIndicator;
    Ref<SceneObject> enemyIndicator;
    Ref<SceneObject> capturedIndicator;
    Ref<SceneObject> lostIndicator;
    Ref<SceneObject> PipAlert;
    Ref<Transform> scalePivot;
    Vec2 fullyPopulatedScale{1, 1};
    Vec2 partiallyPopulatedScale{0.8f, 0.8f};
    Vec2 undefendedScale{0.6f, 0.6f};
};

}  // namespace tsr
