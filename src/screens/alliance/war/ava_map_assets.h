#pragma once

#include <string>
#include <vector>

#include "app/widgets/pan_zoom_view.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/ref.h"

namespace tsr::engine {
class Label;
class Transform;
}  // namespace tsr::engine

namespace tsr {

class AVADomainData;
class AVAMaps;
class AVAMapNode;
class AVAMapSegment;

// The root of a domain's map: its front tiles, which the war window searches in this order. A pan-and-zoom view shows
// a copy of it.
class AVADomainMap : public OssaBehaviour, public IPanZoomViewContent {
public:
    float MinZoomScale() const override { return _minZoomScale; }
    float MaxZoomScale() const override { return _maxZoomScale; }
    std::string SavedPositionID() const override { return _savedPositionID; }

    std::vector<Ref<AVAMapSegment>> mapSegments;
    // Gathers the tiles' alert pips as the map opens, so that no neighbouring tile hides one.
    Ref<Transform> alertPipContainer;

protected:
    // Each active tile below the map that has a pip parent hands it to `alertPipContainer`, where it stays put.
    void OnEnable() override;

private:
    TSR_REFLECTED(AVADomainMap);

    float _minZoomScale = 0.5f;
    float _maxZoomScale = 2.0f;
    std::string _savedPositionID;
};

// The root of a front's map: its objectives, in the order in which their labels print.
class AVASegmentMap : public OssaBehaviour, public IPanZoomViewContent {
public:
    float MinZoomScale() const override { return _minZoomScale; }
    float MaxZoomScale() const override { return _maxZoomScale; }
    std::string SavedPositionID() const override { return _savedPositionID; }
    // The scale of the view that holds the map (its parent's x scale), 1 without a parent; nodes keep their size by
    // it.
    float contentScale() const;

    std::vector<Ref<AVAMapNode>> mapNodes;

private:
    TSR_REFLECTED(AVASegmentMap);

    float _minZoomScale = 0.5f;
    float _maxZoomScale = 2.0f;
    std::string _savedPositionID;
};

// A domain's tile on the world map, which enters that domain when pressed.
class AVAMapDomain : public OssaBehaviour {
public:
    void OnPressed();

    const AVADomainData* domainData = nullptr;
    Ref<engine::Label> label;

protected:
    void OnEnable() override;

private:
    TSR_REFLECTED(AVAMapDomain);

    AVAMaps* FindMaps();

    Ref<AVAMaps> _avaMaps;  // Found once among the parents.
};

}  // namespace tsr
