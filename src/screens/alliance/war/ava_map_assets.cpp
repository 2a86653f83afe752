/*
 * Holds the behaviour of the map roots and of the world map's domain tiles. A domain map regroups
 * its alert pips when enabled, a front's map reports the scale it is shown at, and a domain tile
 * passes its press up to the AVAMaps above it.
 */
#include "screens/alliance/war/ava_map_assets.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "screens/alliance/war/ava_maps.h"

namespace tsr {

TSR_TYPE(AVADomainMap, OssaBehaviour) {
    TSR_FIELD(mapSegments);
    TSR_FIELD(alertPipContainer).Optional();
    TSR_FIELDS(_minZoomScale, _maxZoomScale, _savedPositionID);
}

TSR_TYPE(AVASegmentMap, OssaBehaviour) {
    TSR_FIELD(mapNodes);
    TSR_FIELDS(_minZoomScale, _maxZoomScale, _savedPositionID);
}

TSR_TYPE(AVAMapDomain, OssaBehaviour) {
    TSR_FIELDS(domainData, label);
    TSR_METHOD(OnPressed);
}

void AVADomainMap::OnEnable() {
    OssaBehaviour::OnEnable();
    if (!alertPipContainer) {
        return;
    }
    for (AVAMapSegment* segment : GetComponentsInChildren<AVAMapSegment>()) {
        if (segment->pipAlertParent) {
            // Keeping the world placement leaves the pip over its tile although its parent
            // changes.
            segment->pipAlertParent->SetParent(alertPipContainer.Get(), Keep::World);
        }
    }
}

// Read from the parent on each call, so it follows zooming; a parent scaled to 1.5 in x gives 1.5.
float AVASegmentMap::contentScale() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->LocalScale().x : 1.0f;
}

// Takes the nearest AVAMaps above the tile, not one on the tile itself. Only a hit is kept, so a
// failed search is repeated at the next press.
AVAMaps* AVAMapDomain::FindMaps() {
    if (!_avaMaps) {
        for (Transform* up = GetTransform().Parent(); up && !_avaMaps; up = up->Parent()) {
            _avaMaps = up->Object().GetComponent<AVAMaps>();
        }
    }
    return _avaMaps.Get();
}

void AVAMapDomain::OnPressed() {
    if (AVAMaps* maps = FindMaps()) {
        maps->OnMapDomainPressed(*this);
    }
}

void AVAMapDomain::OnEnable() {
    // Without domain data the label keeps the text it has.
    if (domainData && label) {
        label->SetText(domainData->localisedDisplayName());
    }
}

}  // namespace tsr
