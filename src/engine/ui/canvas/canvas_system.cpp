/*
 * Settles the layout of the canvas tree, fills the draw list from it and answers what lies under a
 * point, is in sight or is covered. Walk is the core of all but the layout: it passes through the
 * nodes in tree order and gives each visitor the clip, alpha, order and look that the node
 * inherits, so drawing and hit testing judge by the same state. Where front and back matter, nodes
 * are compared by order first and by index second. The queries read rectangles as the last layout
 * left them, so a change made since then shows only after UpdateLayout or RebuildLayout.
 */
#include "engine/ui/canvas/canvas_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/input/event_system.h"
#include "engine/ui/input/input.h"
#include "engine/ui/layout/layout_pass.h"

namespace tsr::engine {
namespace {

// A scroll view's height can follow its content's, which follows the view's width.
constexpr int kMaxLayoutRounds = 4;

// Shadows and long words reach outside their rectangles.
constexpr float kCullMargin = 120;

const FrameHook inputHook(Phase::Input, [] {
    Input::BeginFrame();
    EventSystem::Current().ProcessFrame();
});

const FrameHook layoutHook(Phase::Layout, CanvasSystem::UpdateLayout);

// What a node takes over from those above it.
struct Inherited {
    // Without a value nothing is clipped.
    std::optional<Rect> clip;
    float alpha = 1;
    int order = 0;
    bool takesHits = true;
    bool coversWhileFaded = false;
    ControlLook look;
    Vec2 lookOffset{};  // With the look's scale, from the world to where things are drawn.
};

// Takes the state by value, so the parent's stays as it was for the siblings. The order of the
// steps matters: leaving the clip comes first, so that the node's own clip and look still apply to
// it afterwards.
Inherited Descend(Inherited state, const CanvasNode& node) {
    if (node.canvas && node.canvas->sortingOrder != 0) {
        state.order = node.canvas->sortingOrder;
    }
    // Comes after the canvas, so on an object with both, this order wins.
    if (node.order) {
        state.order = node.order->order;
        if (node.order->escapesClip) {
            // An open list does not light up or sink with the control that it hangs from.
            state = {.alpha = state.alpha,
                     .order = state.order,
                     .takesHits = state.takesHits,
                     .coversWhileFaded = state.coversWhileFaded};
        }
    }
    if (const CanvasGroup* group = node.group) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 when it ignores its parents.
        state.alpha = Clamp01(group->alpha) * (group->ignoreParentGroups ? 1 : state.alpha);
        state.takesHits = group->blocksRaycasts && (group->ignoreParentGroups || state.takesHits);
        // Unlike alpha and hits, this passes down even through a group that ignores its parents.
        state.coversWhileFaded = state.coversWhileFaded || group->coversWhileFaded;
    }
    if (node.clips) {
        const Rect own = node.transform->WorldRect();
        // Nested clips can only narrow each other. The node that clips is held to its own
        // rectangle too.
        state.clip = state.clip ? state.clip->Intersection(own) : own;
    }
    if (node.selectable) {
        const ControlLook look = node.selectable->Look();
        if (look.scale != 1) {
            // Keeps the control's centre in place while it scales: at 0.9 around x = 100 the
            // offset is 10, and 100 * 0.9 + 10 is 100 again. The offset is measured after the
            // outer scale, so it must be worked out before the look below takes in this one.
            state.lookOffset += node.transform->WorldRect().Center() * ((1 - look.scale) * state.look.scale);
        }
        state.look = {state.look.tint * look.tint, state.look.glow + look.glow, state.look.scale * look.scale};
    }
    return state;
}

// Calls `visit(node, index, inherited)` in drawing order. It is no place for game code that changes the scene.
template <class Visit>
void Walk(Visit visit) {
    struct Level {
        Inherited state;
        // The index just past the subtree that the state holds for.
        int end;
    };
    static std::vector<Level> levels;
    const std::span<const CanvasNode> nodes = CanvasTree::Current().Nodes();
    // The bottom level ends with the last node, so the loop below never empties the stack.
    levels.assign(1, {{}, static_cast<int>(nodes.size())});
    for (int index = 0; index < std::ssize(nodes); ++index) {
        // Several subtrees can end at the same node. With a group over nodes 2 to 4 and a clip
        // over 3 to 4, both are dropped at node 5.
        while (levels.back().end <= index) {
            levels.pop_back();
        }
        const CanvasNode& node = nodes[index];
        // Other nodes pass on what they inherit unchanged, so they need no level and read the top
        // one.
        if (node.canvas || node.order || node.group || node.clips || node.selectable) {
            levels.push_back({Descend(levels.back().state, node), node.end});
        }
        visit(node, index, levels.back().state);
    }
}

// The margin widens `a` on all sides, and touching edges count. A negative margin asks for a real
// overlap: with -0.5, at least half a unit each way.
bool Touches(const Rect& a, const Rect& b, float margin) {
    return a.x - margin <= b.x + b.width && b.x <= a.x + a.width + margin && a.y - margin <= b.y + b.height &&
           b.y <= a.y + a.height + margin;
}

void DrawNode(const CanvasNode& node, const Inherited& inherited, DrawList& list) {
    const ControlLook& look = inherited.look;
    DrawState state{.transform = node.transform->LocalToWorld(),
                    .tint = look.tint.WithAlpha(look.tint.a * inherited.alpha),
                    .add = Vec3(look.glow),
                    .clip = inherited.clip,
                    .blend = {},
                    .order = inherited.order};
    if (look.scale != 1) {
        // The look's scale and offset are in world units, so they apply after the object's own
        // transform.
        state.transform = Affine{{look.scale, 0}, {0, look.scale}, inherited.lookOffset} * state.transform;
    }
    const bool outOfSight = state.clip && !Touches(node.transform->WorldRect(), *state.clip, kCullMargin);
    const Rect rect = node.transform->LocalRect();
    for (Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
        // A graphic that may reach far from its rectangle is drawn even when the rectangle is out
        // of sight.
        if (!outOfSight || !graphic->StaysNearItsRect()) {
            Guarded("drawing a graphic", [&] { graphic->Draw(list, rect, state); });
        }
    }
}

// A main action's button is painted in the ring's own colour, which would hide the ring: on it the ring is white.
Color FocusRingColorOver(const Shape* box) {
    const Color ring = Selectable::focusRingColor;
    if (!box) {
        return ring;
    }
    const Paint& paint = box->GetPaint();
    // The average of the four corner colours, as the box is tinted.
    const Color mean =
        (paint.bottomLeft + paint.bottomRight + paint.topRight + paint.topLeft) * 0.25f * box->GetColor();
    const float apart = std::abs(mean.r - ring.r) + std::abs(mean.g - ring.g) + std::abs(mean.b - ring.b);
    // The difference is summed over three channels: 0.1 in each makes 0.3, which is too close, so
    // the ring turns white. A box at most half solid lets the ring keep its colour.
    return mean.a > 0.5f && apart < 0.5f ? Color::White() : ring;
}

// Follows the corners of the control's own box, where it has one.
void DrawFocusRing(const CanvasNode& node, const Inherited& inherited, DrawList& list) {
    constexpr float kPlainRadius = 18;
    // The mesh outlives the call and is built again only when the rectangle or the style differs
    // from the last one drawn.
    static Mesh ring;
    static BoxStyle drawn;
    static Rect drawnRect;
    const Shape* box = node.graphic ? dynamic_cast<const Shape*>(node.graphic) : nullptr;
    // The clear paint leaves only the outline to be seen.
    BoxStyle style{.paint = Color::Clear(),
                   .radii = box ? box->Radii() : CornerRadii(kPlainRadius),
                   .outlineWidth = Selectable::focusRingWidth,
                   .outline = FocusRingColorOver(box)};
    const Rect rect = node.transform->LocalRect();
    if (ring.IsEmpty() || style != drawn || rect != drawnRect) {
        ring.Clear();
        ring.AddBox(rect, style);
        drawn = style;
        drawnRect = rect;
    }
    const ControlLook& look = inherited.look;
    // The ring follows the control's fading and scale, but takes neither its tint nor its glow.
    DrawState state{.transform = node.transform->LocalToWorld(),
                    .tint = Color::White().WithAlpha(inherited.alpha),
                    .clip = inherited.clip,
                    .order = inherited.order};
    if (look.scale != 1) {
        state.transform = Affine{{look.scale, 0}, {0, look.scale}, inherited.lookOffset} * state.transform;
    }
    list.Add(ring, state);
}

bool IsHit(const CanvasNode& node, Vec2 screenPoint, Vec2 world) {
    if ((!node.takesHits && !node.graphic) || !node.transform->WorldRect().Contains(world) ||
        !ContainsScreenPoint(*node.transform, screenPoint)) {
        return false;
    }
    // Such a node takes hits over its whole rectangle. Otherwise one of its graphics must be a
    // target and accept the very point.
    if (node.takesHits) {
        return true;
    }
    for (Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
        if (graphic->raycastTarget && graphic->TakesHitAt(ScreenToLocalPoint(*node.transform, screenPoint))) {
            return true;
        }
    }
    return false;
}

// The greater is in front.
using Depth = std::pair<int, int>;

// Calls `visit(object, depth)` for everything under the point. What a group has faded to nothing is not drawn, so it
// takes no touch either: a panel that has gone out leaves them to what is seen under it. One that is only about to
// fade in, below a group that covers while faded, takes them.
template <class Visit>
void ForEachHit(Vec2 screenPoint, Visit visit) {
    const Vec2 world = Camera::Main().ScreenToWorldPoint(screenPoint);
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        if (state.takesHits && (state.alpha > 0 || state.coversWhileFaded) &&
            (!state.clip || state.clip->Contains(world)) && IsHit(node, screenPoint, world)) {
            // A node at {5, 3} is in front of one at {0, 90}, since the order is compared before
            // the index.
            visit(node.transform->Object(), Depth{state.order, index});
        }
    });
}

Hit MakeHit(SceneObject* object, Vec2 screenPoint) {
    return {object, screenPoint, Camera::Main().ScreenToWorldPoint(screenPoint)};
}

// The screen, in world units.
Rect ScreenRect() {
    const Camera& camera = Camera::Main();
    const Vec2 a = camera.ScreenToWorldPoint({0, 0});
    const Vec2 b = camera.ScreenToWorldPoint(camera.ScreenSize());
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

bool CoversScreen(const Rect& rect, const Rect& screen) {
    // A backdrop may stop a hair short of an edge that its layout rounds.
    constexpr float kSlack = 2;
    // On a screen from -540 to 540, a rectangle from -538 to 538 still covers the width.
    return rect.x <= screen.x + kSlack && rect.y <= screen.y + kSlack &&
           rect.x + rect.width >= screen.x + screen.width - kSlack &&
           rect.y + rect.height >= screen.y + screen.height - kSlack;
}

// Neither faded out nor clipped away.
bool IsInSight(const CanvasNode& node, const Inherited& state) {
    return state.alpha > 0 && (!state.clip || state.clip->Overlaps(node.transform->WorldRect()));
}

bool ShowsAnything(const CanvasNode& node, const Inherited& state) {
    if (!IsInSight(node, state)) {
        return false;
    }
    for (const Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
        if (graphic->ShowsAnything()) {
            return true;
        }
    }
    return false;
}

// Drawn solid: what lies under it cannot be seen through it.
bool IsOpaque(const CanvasNode& node, const Inherited& state) {
    constexpr float kSolid = 0.99f;
    if (!IsInSight(node, state) || state.alpha < kSolid) {
        return false;
    }
    // One solid graphic is enough, whatever else the object draws.
    for (const Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
        if (graphic->IsOpaque()) {
            return true;
        }
    }
    return false;
}

bool TakesTouches(const CanvasNode& node, const Inherited& state) {
    return state.takesHits && (node.takesHits || (node.graphic && node.graphic->raycastTarget));
}

bool IsText(const CanvasNode& node) {
    for (const Graphic* graphic = node.graphic; graphic; graphic = graphic->NextOnObject()) {
        if (dynamic_cast<const Label*>(graphic) && graphic->ShowsAnything()) {
            return true;
        }
    }
    return false;
}

// Calls `visit(node, depth, inherited)` for each node of the subtree of `root`, in drawing order.
template <class Visit>
void WalkBelow(const Transform& root, Visit visit) {
    // Stays below every index until the root is met, so nothing is visited before it, or at all if
    // the root is not in the tree. The walk still starts at the top, because the subtree inherits
    // from what is above it.
    int end = -1;
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        if (node.transform == &root) {
            end = node.end;
        }
        if (index < end) {
            visit(node, Depth{state.order, index}, state);
        }
    });
}

}  // namespace

// Repeats until a round neither moves a rectangle nor changes the scene tree, or until the rounds
// run out; then the picture is made from what has been reached.
void CanvasSystem::UpdateLayout() {
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        const CanvasTree& tree = CanvasTree::Current();
        // Read before the layout and the followers run, so that a change to the tree by either
        // calls for another round.
        const std::uint64_t revision = SceneObject::TreeRevision();
        const bool moved = LayoutPass::Run(tree);
        tree.NotifyFollowers();
        if (!moved && revision == SceneObject::TreeRevision()) {
            return;
        }
    }
}

void CanvasSystem::RebuildLayout(Transform& transform) {
    Transform& root = LayoutPass::RootOf(transform);
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        const CanvasTree tree(root);
        // The first round solves everything again, even what seems unchanged; later rounds only
        // follow up what the one before has altered.
        const bool moved = LayoutPass::Run(tree, round == 0 ? LayoutPass::Redo::All : LayoutPass::Redo::Changed);
        tree.NotifyFollowers();
        if (!moved) {
            return;
        }
    }
}

void CanvasSystem::Fill(DrawList& list) {
    list.Clear();
    list.view = Camera::Main().WorldToScreen();
    // The ring goes over the focused control's own content and under whatever is drawn after it.
    const Selectable* focus = Selectable::KeyFocus();
    const CanvasNode* ringed = nullptr;
    Inherited ringedState;
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        // The first node past the focused control's subtree: its content is complete, and the ring
        // goes in before anything else.
        if (ringed && index >= ringed->end) {
            DrawFocusRing(*ringed, ringedState, list);
            ringed = nullptr;
        }
        if (node.graphic && state.alpha > 0) {
            DrawNode(node, state, list);
        }
        if (focus && node.selectable == focus && state.alpha > 0) {
            ringed = &node;
            // A copy, since the walk may have dropped or replaced the level by the time the ring
            // is drawn.
            ringedState = state;
        }
    });
    // No node came after the focused control's subtree, so the walk ended with the ring still due.
    if (ringed) {
        DrawFocusRing(*ringed, ringedState, list);
    }
}

std::vector<Hit> CanvasSystem::HitsAt(Vec2 screenPoint) {
    std::vector<std::pair<Depth, SceneObject*>> found;
    ForEachHit(screenPoint, [&](SceneObject& object, Depth depth) { found.emplace_back(depth, &object); });
    // Front to back. Each node has its own index, so depths never tie and the object pointers are
    // not compared.
    std::ranges::sort(found, std::greater());
    std::vector<Hit> hits;
    for (const auto& [depth, object] : found) {
        hits.push_back(MakeHit(object, screenPoint));
    }
    return hits;
}

Hit CanvasSystem::TopHitAt(Vec2 screenPoint) {
    SceneObject* top = nullptr;
    Depth topDepth;
    ForEachHit(screenPoint, [&](SceneObject& object, Depth depth) {
        if (!top || depth > topDepth) {
            top = &object;
            topDepth = depth;
        }
    });
    // With nothing under the point the hit has a null object, but still carries the position.
    return MakeHit(top, screenPoint);
}

bool CanvasSystem::IsShown(const SceneObject& object) {
    return ShownAlpha(object) > 0;
}

// The inherited alpha, or 0 for an object outside the tree, off the screen or clipped away.
// Whether something else lies over it plays no part.
float CanvasSystem::ShownAlpha(const SceneObject& object) {
    const Camera& camera = Camera::Main();
    const Rect screen =
        Rect::FromCorners(camera.ScreenToWorldPoint({0, 0}), camera.ScreenToWorldPoint(camera.ScreenSize()));
    const Transform* transform = &object.GetTransform();
    float alpha = 0;
    Walk([&](const CanvasNode& node, int, const Inherited& state) {
        if (node.transform == transform) {
            const Rect visible = state.clip ? state.clip->Intersection(screen) : screen;
            // The negative margin keeps a rectangle that only shares an edge with the visible part
            // from counting as seen.
            const bool inSight = !visible.IsEmpty() && Touches(transform->WorldRect(), visible, -0.5f);
            alpha = inSight ? state.alpha : 0;
        }
    });
    return alpha;
}

// Asks only whether the groups above let touches through. Neither the clip nor whatever lies on
// top is looked at.
bool CanvasSystem::IsTouchable(const SceneObject& object) {
    const Transform* transform = &object.GetTransform();
    bool touchable = false;
    Walk([&](const CanvasNode& node, int, const Inherited& state) {
        if (node.transform == transform) {
            touchable = state.takesHits && (state.alpha > 0 || state.coversWhileFaded);
        }
    });
    return touchable;
}

// Tests a single point, the object's centre, in two walks: the object's depth must be known before
// the hits at that point can be compared with it.
bool CanvasSystem::IsCovered(const SceneObject& object) {
    const Transform* transform = &object.GetTransform();
    Depth own;
    Vec2 point = transform->WorldRect().Center();
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        if (node.transform == transform) {
            own = {state.order, index};
            // What is scrolled away is covered when its list is.
            if (state.clip && !state.clip->Contains(point)) {
                point = state.clip->Center();
            }
        }
    });
    const Transform* list = transform;
    // The point has moved, so the object is scrolled out of its clip. What lies inside the same
    // clip then stands in the object's place and must not count as covering it.
    if (point != transform->WorldRect().Center()) {
        list = &Deref(transform->GetComponentInParent<Clip>()).GetTransform();
    }
    bool covered = false;
    ForEachHit(Camera::Main().WorldToScreenPoint(point), [&](SceneObject& other, Depth depth) {
        // Hits below the object itself, such as a button's own label, are in front of it but do
        // not cover it.
        covered = covered || (depth > own && !other.GetTransform().IsChildOf(list));
    });
    return covered;
}

// True when something that fills the screen and takes touches lies in front of some smaller thing
// that is seen. A dimmer at index 40 over a button at 10 counts; a background at index 0 with
// everything in front of it does not.
bool CanvasSystem::HasOverlay(const Transform& root) {
    const Rect screen = ScreenRect();
    std::optional<Depth> firstSeen;
    std::vector<Depth> overlays;
    WalkBelow(root, [&](const CanvasNode& node, Depth depth, const Inherited& state) {
        if (!ShowsAnything(node, state)) {
            return;
        }
        if (!CoversScreen(node.transform->WorldRect(), screen)) {
            // Only the rearmost matters: an overlay in front of any smaller node is in front of
            // this one.
            firstSeen = firstSeen ? std::min(*firstSeen, depth) : depth;
        } else if (TakesTouches(node, state)) {
            overlays.push_back(depth);
        }
    });
    return firstSeen && std::ranges::any_of(overlays, [&](Depth depth) { return depth > *firstSeen; });
}

bool CanvasSystem::IsAreaClearUnder(const Transform& above, const Rect& area, std::string_view passableTag) {
    const Rect screen = ScreenRect();
    std::optional<Depth> own;
    int ownEnd = 0;
    // A walk of its own, since nodes visited before `above` have to be compared with its depth
    // too.
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        if (node.transform == &above) {
            own = Depth{state.order, index};
            ownEnd = node.end;
        }
    });
    // An object that is not in the tree has nothing under it.
    if (!own) {
        return true;
    }
    // What is seen in the area, the last solid backdrop over the whole screen, which hides whatever is drawn before it,
    // and the passable objects, which hide what is drawn before them within their own rectangles.
    std::vector<std::pair<Depth, Rect>> seen;
    std::vector<std::pair<Depth, Rect>> passable;
    std::optional<Depth> lastBackdrop;
    int passableEnd = 0;
    Walk([&](const CanvasNode& node, int index, const Inherited& state) {
        const Depth depth{state.order, index};
        // A tagged object inside another tagged one belongs to the outer one and is not taken
        // separately.
        const bool tagged =
            index >= passableEnd && !passableTag.empty() && node.transform->Object().Tag() == passableTag;
        if (tagged) {
            // Set before the checks below can return, so the children of a passable object are
            // left out even when it shows nothing itself.
            passableEnd = node.end;
        }
        // A control is one wherever it is in sight, though what it shows may be its children's alone.
        const bool control = node.selectable && state.takesHits;
        // Leaves out the subtree of `above`, whatever its order, and all that is drawn in front of
        // it.
        if ((index >= own->second && index < ownEnd) || depth > *own ||
            !(control ? IsInSight(node, state) : ShowsAnything(node, state))) {
            return;
        }
        const Rect rect = node.transform->WorldRect();
        if (tagged) {
            passable.emplace_back(depth, rect);
        } else if (index < passableEnd) {
            return;
        } else if (CoversScreen(rect, screen)) {
            // A catcher of taps or a veil over the whole screen hides nothing that it lets be seen.
            if (IsOpaque(node, state)) {
                // The frontmost backdrop hides the most, so it alone is kept.
                lastBackdrop = lastBackdrop ? std::max(*lastBackdrop, depth) : depth;
            }
        } else if (rect.Overlaps(area) && (control || TakesTouches(node, state) || IsText(node))) {
            // Only the part inside the area has to be hidden, so only that part is recorded.
            seen.emplace_back(depth, rect.Intersection(area));
        }
    });
    // The area is clear when each thing seen in it is hidden by something in front of it, or when
    // nothing was seen.
    return std::ranges::all_of(seen, [&](const std::pair<Depth, Rect>& one) {
        return (lastBackdrop && *lastBackdrop > one.first) ||
               std::ranges::any_of(passable, [&](const std::pair<Depth, Rect>& cover) {
                   // The intersection equals the part only if the cover contains all of it. Two
                   // passable objects that hide half each do not add up.
                   return cover.first > one.first && cover.second.Intersection(one.second) == one.second;
               });
    });
}

}  // namespace tsr::engine
