#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/affine.h"
#include "engine/scene/component.h"

namespace tsr::engine {

// Whether a new parent leaves an object where it is on screen, or keeps its own numbers.
enum class Keep { World, Local };

// An object's place in the tree and on the screen. Y points up, the world's origin is the centre of the screen, and
// rotation is in degrees, anticlockwise, about z.
//
// Every transform is also a rectangle. Its anchors are two corners given as fractions of the parent's rectangle; its
// size is the span between them plus `SizeDelta`; its pivot, a fraction of its own rectangle, is the local origin and
// lies `AnchoredPosition` away from the same fraction of the anchors' span. Anchors and pivot start at the centre.
class Transform final : public Component {
public:
    Transform* Parent() const { return parent; }
    Transform& Root();
    // Null makes it a root. Throws if `newParent` lies below this transform. Enable and disable hooks run only when
    // the move changes whether the object is active.
    void SetParent(Transform* newParent, Keep keep = Keep::World);
    // True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& Child(int index) const;
    // Copy the list before a loop that adds, moves or destroys children.
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a deeper one by a path such as "panel/title". Inactive objects count.
    Transform* Find(std::string_view path) const;
    // The first object of that name at any depth below, in hierarchy order.
    Transform* FindDescendant(std::string_view name) const;

    int SiblingIndex() const;
    // An index out of range means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // From the parent's pivot to this one's.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 value);
    float LocalRotation() const { return rotation; }
    void SetLocalRotation(float degrees);
    void Rotate(float degrees) { SetLocalRotation(rotation + degrees); }
    Vec3 LocalScale() const { return scale; }
    void SetLocalScale(Vec3 value);

    Vec3 Position() const;
    void SetPosition(Vec3 value);
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales from the root down.
    Vec3 WorldScale() const;

    const Affine& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax); }
    void SetAnchorMax(Vec2 value) { SetAnchors(anchorMin, value); }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);

    Vec2 Size() const;
    // Sets `SizeDelta` so that the size is this, whatever the anchors.
    void SetSize(Vec2 value);
    // From the lower left anchor to the lower left corner, and from the upper right anchor to that corner.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 value) { SetOffsets(value, OffsetMax()); }
    void SetOffsetMax(Vec2 value) { SetOffsets(OffsetMin(), value); }
    // Anchors it to all four sides of the parent, with no margin.
    void Stretch();

    // The size delta that was last asked for, whatever layout has made of it since. 0 leaves an axis to layout.
    Vec2 OwnSize() const { return ownSize; }
    // For layout: anchors it to the parent's upper left corner, with its own `corner` right of and below that.
    void Place(Vec2 corner, Vec2 newSize);
    // For layout: sets the size on those axes.
    void Fit(Vec2 newSize, bool width, bool height);
    // Moves it away from where its anchors or a layout put it, without their knowing; for animation.
    Vec2 Nudge() const { return nudge; }
    void SetNudge(Vec2 value);

    // The rectangle around the pivot, before scale and rotation.
    Rect LocalRect() const;
    // The smallest upright world rectangle that holds it.
    Rect WorldRect() const;

    // Takes over another transform's rectangle, position, rotation and scale.
    void CopyPlacement(const Transform& other);

private:
    friend class CopyMap;
    friend class SceneObject;
    friend class World;

    struct Pose {
        Vec3 position;
        float rotation;
        Vec3 scale;
        Vec2 size;
    };

    Transform() = default;

    Pose WorldPose() const;
    void SetWorldPose(const Pose& pose);
    template <class T>
    void Change(T& field, const T& value);
    void Invalidate();
    void Refresh() const;
    Vec2 ParentSize() const;
    Vec2 AnchorPoint() const;
    std::vector<Transform*>& Siblings() const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{0, 0};
    Vec2 ownSize{0, 0};
    Vec2 nudge{0, 0};
    float depth = 0;
    float rotation = 0;
    Vec3 scale{1, 1, 1};

    // Derived on demand. Everything below a stale transform is stale too.
    mutable bool stale = true;
    mutable Vec2 size{0, 0};
    mutable Affine localToWorld;
};

}  // namespace tsr::engine
