/*
 * Keeps a transform's placement as raw numbers and works out its size and matrix from them only
 * when they are read. Setters pass whatever the cache depends on through Change, which marks the
 * branch as stale; Size and LocalToWorld call Refresh, which brings the parents up to date on the
 * way. A fresh transform therefore has fresh ancestors, and Invalidate relies on this when it
 * stops at one that is stale already. Changes to the tree itself are handed to World, which keeps
 * the lists and runs the hooks.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

// An axis scaled to nothing has no inverse; 0 stands in for the infinity or NaN that the division
// would give.
float SafeRatio(float value, float divisor) {
    return divisor == 0 ? 0 : value / divisor;
}

// A mirrored parent turns its children the other way.
float Handedness(const Transform& transform) {
    // Negative on both axes is a half turn, not a mirror image, so the sign of the product
    // decides.
    const Vec3 scale = transform.WorldScale();
    return scale.x * scale.y < 0 ? -1 : 1;
}

}  // namespace

Transform& Transform::Root() {
    return parent ? parent->Root() : *this;
}

void Transform::SetParent(Transform* newParent, Keep keep) {
    SceneObject& object = Object();
    if (newParent == parent || object.dying) {
        return;
    }
    if (newParent && (newParent->IsChildOf(this) || !newParent->GetWatch().IsAlive())) {
        ThrowMisuse("an object cannot be put under itself or under a destroyed one");
    }
    // Read before the move, while the old parents still define it. The root's scene is likewise
    // taken before Move clears it, so an object that becomes a root stays in the scene it was in.
    const Pose pose = WorldPose();
    World& world = World::Get();
    Transform* oldParent = parent;
    world.Move(*this, newParent, Root().Object().scene);
    if (keep == Keep::World) {
        SetWorldPose(pose);
    }
    // Hooks run only from here on, with the links and the pose already in place.
    world.RefreshActive(object);
    world.NotifyParentChanged(object);
    world.NotifyChildrenChanged(oldParent);
    world.NotifyChildrenChanged(newParent);
}

Transform::Pose Transform::WorldPose() const {
    return {Position(), Rotation(), WorldScale(), Size()};
}

void Transform::SetWorldPose(const Pose& pose) {
    // A parent scaled to nothing cannot be made up for; the object keeps its own scale on that axis.
    const Vec3 parentScale = parent ? parent->WorldScale() : Vec3(1);
    Vec3 newScale = scale;
    for (int axis = 0; axis < 3; ++axis) {
        if (parentScale[axis] != 0) {
            newScale[axis] = pose.scale[axis] / parentScale[axis];
        }
    }
    SetLocalScale(newScale);
    SetSize(pose.size);
    SetRotation(pose.rotation);
    SetPosition(pose.position);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

Transform& Transform::Child(int index) const {
    return *At(children, index);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Transform* child : children) {
        if (child->Name() == path.substr(0, slash)) {
            // Siblings may share a name: when the first "panel" has no "title", the search for
            // "panel/title" goes on to the next one.
            if (Transform* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Transform* Transform::FindDescendant(std::string_view name) const {
    for (Transform* child : children) {
        if (Transform* found = child->Name() == name ? child : child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent ? parent->children : Deref(Object().scene).roots;
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    const int from = SiblingIndex();
    // `to` is the place after the removal: in a b c d, moving b to 3 gives a c d b.
    const int to = IsValidIndex(siblings, index) ? index : Count(siblings) - 1;
    if (from == to) {
        return;
    }
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, this);
    // Drawing order changes for this object's branch alone, as when a dragged tile is raised over its neighbours.
    World::Get().Switch(Object());
    World::Get().NotifyChildrenChanged(parent);
}

template <class T>
void Transform::Change(T& field, const T& value) {
    if (field != value) {
        field = value;
        Invalidate();
    }
}

void Transform::Invalidate() {
    if (!std::exchange(stale, true)) {
        for (Transform* child : children) {
            child->Invalidate();
        }
    }
}

void Transform::Refresh() const {
    if (!stale) {
        return;
    }
    // A parent 800 wide, anchors at 0 and 1 and a delta of -20 give 780. For a root the span is 0,
    // so the delta alone counts.
    size = ParentSize() * (anchorMax - anchorMin) + sizeDelta;
    Affine local = Affine::Scaling(Vec2(scale));
    if (rotation != 0) {
        // Scales first and then turns; InverseTransformPoint undoes the two in the opposite order.
        local = Affine::Rotation(rotation * kRadiansPerDegree) * local;
    }
    local.origin = AnchorPoint() + anchoredPosition;
    localToWorld = parent ? parent->LocalToWorld() * local : local;
    stale = false;
}

Vec2 Transform::ParentSize() const {
    return parent ? parent->Size() : Vec2(0);
}

// Where, from the parent's pivot, an anchored position of zero lies.
Vec2 Transform::AnchorPoint() const {
    if (!parent) {
        return nudge;
    }
    // With both anchors at 0 and the parent's pivot at 0.5, a parent 800 wide gives -400, its left
    // edge.
    return (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot) * parent->Size() + nudge;
}

Vec3 Transform::LocalPosition() const {
    return Vec3(AnchorPoint() + anchoredPosition, depth);
}

void Transform::SetLocalPosition(Vec3 value) {
    // Depth needs no Invalidate: the cached matrix holds x and y only, and TransformPoint follows
    // z up the parents on each call.
    depth = value.z;
    SetAnchoredPosition(Vec2(value) - AnchorPoint());
}

void Transform::SetLocalRotation(float degrees) {
    Change(rotation, degrees);
}

void Transform::SetLocalScale(Vec3 value) {
    Change(scale, value);
}

Vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

float Transform::Rotation() const {
    // Under a parent at 10 degrees that is mirrored on x, a local rotation of 30 reads as -20;
    // SetRotation(-20) solves for 30 again.
    return parent ? parent->Rotation() + rotation * Handedness(*parent) : rotation;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent ? (degrees - parent->Rotation()) * Handedness(*parent) : degrees);
}

Vec3 Transform::WorldScale() const {
    return parent ? parent->WorldScale() * scale : scale;
}

const Affine& Transform::LocalToWorld() const {
    Refresh();
    return localToWorld;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    float z = local.z;
    for (const Transform* at = this; at; at = at->parent) {
        z = z * at->scale.z + at->depth;
    }
    return Vec3(LocalToWorld().Point(Vec2(local)), z);
}

// Works down from the root, undoing one level at a time: position, then rotation, then scale. A
// matrix with an axis scaled to 0 could not be inverted as a whole; here that axis alone comes out
// as 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 offset = (parent ? parent->InverseTransformPoint(world) : world) - LocalPosition();
    const Vec2 unturned = Affine::Rotation(-rotation * kRadiansPerDegree).Direction(Vec2(offset));
    return {SafeRatio(unturned.x, scale.x), SafeRatio(unturned.y, scale.y), SafeRatio(offset.z, scale.z)};
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    Change(anchorMin, min);
    Change(anchorMax, max);
}

void Transform::SetPivot(Vec2 value) {
    Change(pivot, value);
}

void Transform::SetAnchoredPosition(Vec2 value) {
    Change(anchoredPosition, value);
}

// Once layout has made the x delta 200 where the own size is 0, setting (200, 50) leaves x at 0 in
// `ownSize` and records 50 for y.
void Transform::SetSizeDelta(Vec2 value) {
    // An axis that is handed back as it was read stays with the layout.
    ownSize = {value.x == sizeDelta.x ? ownSize.x : value.x, value.y == sizeDelta.y ? ownSize.y : value.y};
    Change(sizeDelta, value);
}

Vec2 Transform::Size() const {
    Refresh();
    return size;
}

void Transform::SetSize(Vec2 value) {
    SetSizeDelta(value - ParentSize() * (anchorMax - anchorMin));
}

Vec2 Transform::OffsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vec2 Transform::OffsetMax() const {
    return anchoredPosition + sizeDelta * (1.0f - pivot);
}

void Transform::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + (max - min) * pivot);
}

void Transform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
}

void Transform::Place(Vec2 corner, Vec2 newSize) {
    SetAnchors({0, 1}, {0, 1});
    // Goes round SetSizeDelta so that `ownSize` still holds what was asked for. A corner of (10,
    // 20) and a size of 100 by 40 with a centred pivot give the position (60, -40); y is negated
    // because the corner is measured downwards.
    Change(sizeDelta, newSize);
    SetAnchoredPosition({corner.x + newSize.x * pivot.x, -corner.y - newSize.y * (1 - pivot.y)});
}

void Transform::Fit(Vec2 newSize, bool width, bool height) {
    const Vec2 delta = newSize - ParentSize() * (anchorMax - anchorMin);
    Change(sizeDelta, {width ? delta.x : sizeDelta.x, height ? delta.y : sizeDelta.y});
}

void Transform::SetNudge(Vec2 value) {
    Change(nudge, value);
}

Rect Transform::LocalRect() const {
    const Vec2 extent = Size();
    return {-extent.x * pivot.x, -extent.y * pivot.y, extent.x, extent.y};
}

Rect Transform::WorldRect() const {
    // LocalRect refreshes this transform through Size, so the matrix can be read directly below.
    const Rect local = LocalRect();
    const Vec2 center = localToWorld.Point(local.Center());
    const Vec2 across = localToWorld.xAxis * (local.width / 2);
    const Vec2 up = localToWorld.yAxis * (local.height / 2);
    // A box of 100 by 50 turned by 90 degrees has the half sides (0, 50) and (-25, 0), so it
    // reaches 25 across and 50 up.
    const Vec2 reach{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return Rect::FromCorners(center - reach, center + reach);
}

void Transform::CopyPlacement(const Transform& other) {
    SetAnchors(other.anchorMin, other.anchorMax);
    SetPivot(other.pivot);
    SetAnchoredPosition(other.anchoredPosition);
    SetSizeDelta(other.sizeDelta);
    // Comes after SetSizeDelta, which works out an own size from the values it finds here.
    ownSize = other.ownSize;
    SetNudge(other.nudge);
    SetLocalRotation(other.rotation);
    SetLocalScale(other.scale);
    depth = other.depth;
}

}  // namespace tsr::engine
