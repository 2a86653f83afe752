/*
 * Builds the scene objects of a template tree, giving each its placement, components, graphics,
 * layout and controls from the node's keys. BuildNodes walks the tree and needs parents to come
 * before children, since a child is created under its parent's object and asks whether that object
 * has a layout group. MakeListenerHittable is a separate step that judges a node by the components
 * it has by then. FindComponent and AddComponent do the same work for types known only through
 * reflection, and AddComponent also applies the theme's button class and the default label style.
 */
#include "engine/templates/loader/node_builder.h"

#include <fmt/format.h>

#include "engine/reflect/record_type.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/loader/node_graphics.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/loader/template_values.h"
#include "engine/templates/theme.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace tsr::engine {
namespace {

using namespace TemplateSource;

// The keys that BuildNode accepts on a node, including those read by other loader steps, so a new
// key must be added here too. The space that ends each piece matters: without it "onEndEdit" and
// "anchor" would join into one word.
constexpr std::string_view kNodeKeys =
    "active tag also component fields unused states initial onClick onChange onSubmit onEndEdit "
    "anchor margin offset pivot size width height minWidth minHeight maxWidth maxHeight grow alignSelf scale rotation "
    "row column grid stack box image hit alpha clip canvas button interactable "
    "text font fontSize color bold italic align valign wrap shrink ellipsis literal lineSpacing letterSpacing "
    "padding textOutline textShadow";

// The anchors' lower left and upper right corners.
struct Anchors {
    // Fractions of the parent's rectangle, with y at 1 along the top. A template's list of four
    // numbers uses this same order.
    float left, bottom, right, top;
};

constexpr Anchors kFill{0, 0, 1, 1};
constexpr Anchors kCenter{0.5f, 0.5f, 0.5f, 0.5f};
// Equal corners on an axis pin the node to a point there, and different ones stretch it. "top" is
// a point at the middle of the upper edge, while "topEdge" spans the whole width at that height.
constexpr Choice<Anchors> kAnchors[] = {
    {"fill", kFill},
    {"center", kCenter},
    {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},
    {"left", {0, 0.5f, 0, 0.5f}},
    {"right", {1, 0.5f, 1, 0.5f}},
    {"topLeft", {0, 1, 0, 1}},
    {"topRight", {1, 1, 1, 1}},
    {"bottomLeft", {0, 0, 0, 0}},
    {"bottomRight", {1, 0, 1, 0}},
    {"topEdge", {0, 1, 1, 1}},
    {"bottomEdge", {0, 0, 1, 0}},
    {"leftEdge", {0, 0, 0, 1}},
    {"rightEdge", {1, 0, 1, 1}},
    {"across", {0, 0.5f, 1, 0.5f}},
    {"down", {0.5f, 0, 0.5f, 1}},
};

constexpr Choice<LayoutKind> kLayouts[] = {
    {"row", LayoutKind::Row}, {"column", LayoutKind::Column}, {"grid", LayoutKind::Grid}, {"stack", LayoutKind::Stack}};
constexpr Choice<Align> kAligns[] = {
    {"stretch", Align::Stretch}, {"start", Align::Start}, {"center", Align::Center}, {"end", Align::End}};
constexpr Choice<Justify> kJustifies[] = {
    {"start", Justify::Start},          {"center", Justify::Center},      {"end", Justify::End},
    {"between", Justify::SpaceBetween}, {"around", Justify::SpaceAround}, {"evenly", Justify::SpaceEvenly}};

// The answer is right only once the parent's own components are in place. The root has no parent
// and is never in a layout.
bool IsInLayout(const TemplateNode& node) {
    return node.parent && node.parent->object->GetComponent<LayoutGroup>();
}

Anchors ReadAnchors(const Json& value) {
    if (value.IsArray() && value.Size() == 4) {
        return {value.At(0).AsFloat(), value.At(1).AsFloat(), value.At(2).AsFloat(), value.At(3).AsFloat()};
    }
    // A shorter list is a single point used for both corners: [0.25, 1] becomes {0.25, 1, 0.25,
    // 1}.
    if (value.IsArray()) {
        const Vec2 point = ReadPair(value);
        return {point.x, point.y, point.x, point.y};
    }
    return ReadChoice(value, kAnchors);
}

void Place(const TemplateNode& node) {
    const Json& keys = node.keys;
    Vec2 size = ReadPair(keys["size"]);
    // The single keys win over the pair: size [200, 50] with height 80 gives 200 by 80.
    size = {ValueOr(keys["width"], size.x), ValueOr(keys["height"], size.y)};

    // Only a node with neither width nor height fills its parent by default. Giving just a width
    // of 100 makes it centred instead, with a height of 0, and so does being in a layout.
    const bool fills = size == Vec2(0) && !IsInLayout(node);
    const Anchors anchors = node.Has("anchor") ? ReadAnchors(keys["anchor"]) : fills ? kFill : kCenter;
    const Vec2 min{anchors.left, anchors.bottom};
    const Vec2 max{anchors.right, anchors.top};
    const Insets margin = ReadInsets(keys["margin"]);
    const Vec2 low{margin.left, margin.bottom};
    const Vec2 high{margin.right, margin.top};

    // A node at an edge hangs inward from it; at any other point it is centred.
    const auto edgePivot = [&](int axis) { return min[axis] == max[axis] && (min[axis] == 0 || min[axis] == 1); };
    // Each axis is judged alone: "topEdge" stretches across x and sits at y = 1, so its pivot is
    // (0.5, 1). A pivot key replaces this default.
    const Vec2 pivot = ReadPair(keys["pivot"], {edgePivot(0) ? min.x : 0.5f, edgePivot(1) ? min.y : 0.5f});
    Vec2 position = ReadPair(keys["offset"]);
    for (const int axis : {0, 1}) {
        const bool stretched = min[axis] != max[axis];
        const float towardHigh = stretched ? pivot[axis] : min[axis];
        // Margins push inward from both sides, weighted by the pivot on a stretched axis and by
        // the anchor on a fixed one. With "fill", a left margin of 10 and a right one of 30, x
        // moves by 10 * 0.5 - 30 * 0.5 = -10 and the size delta is -40, which leaves exactly those
        // gaps. At "right", the same right margin moves the node by -30.
        position[axis] += low[axis] * (1 - towardHigh) - high[axis] * towardHigh;
        if (stretched) {
            // On a stretched axis the margins alone decide the size, so a width or height given
            // for that axis is dropped.
            size[axis] = -low[axis] - high[axis];
        }
    }

    Transform& transform = node.object->GetTransform();
    transform.SetAnchors(min, max);
    transform.SetPivot(pivot);
    transform.SetSizeDelta(size);
    transform.SetAnchoredPosition(position);
    transform.SetLocalScale(Vec3(ReadPair(keys["scale"], Vec2(1)), 1));
    transform.SetLocalRotation(ValueOr(keys["rotation"], 0.0f));
}

void AddLayoutElement(const TemplateNode& node) {
    const Json& keys = node.keys;
    ItemStyle style;
    style.min = {ValueOr(keys["minWidth"], 0.0f), ValueOr(keys["minHeight"], 0.0f)};
    style.max = {ValueOr(keys["maxWidth"], kUnbounded), ValueOr(keys["maxHeight"], kUnbounded)};
    style.grow = ValueOr(keys["grow"], 0.0f);
    if (node.Has("alignSelf")) {
        style.alignSelf = ReadChoice(keys["alignSelf"], kAligns);
    }
    // An anchor on a layout's child takes it out of the flow, so that the position set by Place
    // holds. This is also the one case where such a child may have a margin.
    const bool outOfFlow = IsInLayout(node) && node.Has("anchor");
    if (node.Has("margin") && IsInLayout(node) && !outOfFlow) {
        keys["margin"].Fail("A margin needs an anchor. In a layout, use the parent's gap and padding.");
    }
    // A node whose item style is all defaults gets no element, unless it has to be marked as
    // ignored by the layout.
    if (outOfFlow || style != ItemStyle()) {
        LayoutElement& element = node.object->GetOrAddComponent<LayoutElement>();
        element.SetStyle(style);
        element.SetIgnoreLayout(outOfFlow);
    }
}

FlowStyle ReadFlow(LayoutKind kind, const Json& flow) {
    AllowKeys(flow, "gap lineGap padding align justify wrap reverse columns cell");
    FlowStyle style;
    style.kind = kind;
    style.gap = ValueOr(flow["gap"], 0.0f);
    // Set only when given, so that FlowStyle's own default stands otherwise; a missing gap, by
    // contrast, becomes 0.
    if (flow.Has("lineGap")) {
        style.lineGap = flow["lineGap"].AsFloat();
    }
    style.padding = ReadInsets(flow["padding"]);
    style.align = ReadChoice(flow["align"], kAligns, Align::Stretch);
    style.justify = ReadChoice(flow["justify"], kJustifies, Justify::Start);
    style.wrap = ValueOr(flow["wrap"], false);
    style.reverse = ValueOr(flow["reverse"], false);
    style.columns = ValueOr(flow["columns"], 0);
    style.cell = ReadPair(flow["cell"]);
    return style;
}

void AddLayoutGroup(const TemplateNode& node) {
    // All four keys write to the same component, so if a node has several, the last in table order
    // wins: with both row and grid, the grid's style stays.
    for (const auto& [key, kind] : kLayouts) {
        if (const Json& flow = node.keys[key]; !flow.IsNull()) {
            InKey(key, flow, [&] { node.object->GetOrAddComponent<LayoutGroup>().SetStyle(ReadFlow(kind, flow)); });
        }
    }
}

const RecordType& ComponentClass(const Json& name) {
    const RecordType& base = *RecordType::Find(typeid(Component));
    const RecordType* type = base.FindSubclass(name.AsText());
    // A class that exists but cannot be created is refused just like an unknown name. FailUnknown
    // must not return, since the type is dereferenced right after this block.
    if (!type || !type->CanCreate()) {
        std::vector<std::string> known;
        for (const RecordType* candidate : RecordType::All()) {
            known.emplace_back(candidate->Name());
        }
        FailUnknown(name, "component", name.AsText(), known);
    }
    return *type;
}

// A subclass takes the place of the class that an extended template names.
void AddNamedComponents(const TemplateNode& node) {
    std::vector<const RecordType*> types;
    for (const Json& name : AsList(node.keys["component"])) {
        const RecordType& type = ComponentClass(name);
        // Drops earlier names that this type derives from: a base followed by its subclass leaves
        // only the subclass. In the reverse order nothing is dropped here, and the FindComponent
        // test below decides whether the base is still added.
        std::erase_if(types, [&type](const RecordType* earlier) { return type.IsA(*earlier); });
        types.push_back(&type);
    }
    for (const RecordType* type : types) {
        if (!FindComponent(*node.object, *type)) {
            AddComponent(*node.object, *type);
        }
    }
}

void AddControls(const TemplateNode& node) {
    SceneObject& object = *node.object;
    const Json& keys = node.keys;
    // An onClick key implies a button unless the button key says otherwise. The free AddComponent
    // is used so that the theme's class can stand in for the plain Button.
    if (ValueOr(keys["button"], node.Has("onClick")) && !object.GetComponent<Button>()) {
        AddComponent(object, *RecordType::Find(typeid(Button)));
    }
    if (node.Has("interactable")) {
        // Must follow the button step above, so that a button just added receives the setting
        // itself. Without a control, the setting goes to a CanvasGroup, the same one that alpha
        // uses below.
        if (Selectable* control = object.GetComponent<Selectable>()) {
            control->SetInteractable(keys["interactable"].AsBool());
        } else {
            object.GetOrAddComponent<CanvasGroup>().SetInteractable(keys["interactable"].AsBool());
        }
    }
    if (node.Has("alpha")) {
        object.GetOrAddComponent<CanvasGroup>().alpha = keys["alpha"].AsFloat();
    }
    if (ValueOr(keys["clip"], false)) {
        object.GetOrAddComponent<Clip>();
    }
    // The value is the sorting order, so the presence of the key is what adds the canvas.
    if (node.Has("canvas")) {
        object.GetOrAddComponent<Canvas>().sortingOrder = keys["canvas"].AsInt();
    }
}

void BuildNode(TemplateNode& node) {
    // The root becomes a prototype and every other node a child of its parent's object, which must
    // already be set.
    node.object = node.parent ? &SceneObject::Create(node.name, &node.parent->object->GetTransform())
                              : &SceneObject::CreatePrototype(node.name);
    AllowKeys(node.keys, kNodeKeys);
    node.object->SetActive(ValueOr(node.keys["active"], true));
    node.object->SetTag(ValueOr(node.keys["tag"], ""));
    Place(node);
    // Named components come before layout and controls, so that the later steps find and configure
    // them instead of adding their own.
    AddNamedComponents(node);
    AddGraphics(node);
    AddLayoutGroup(node);
    AddLayoutElement(node);
    AddControls(node);
}

}  // namespace

void BuildNodes(TemplateNode& root) {
    root.Walk([](TemplateNode& node) { node.InContext([&] { BuildNode(node); }); });
}

void MakeListenerHittable(TemplateNode& node) {
    SceneObject& object = *node.object;
    const bool listens = object.GetComponent<IClickHandler>() || object.GetComponent<IPressHandler>() ||
                         object.GetComponent<IDragHandler>() || object.GetComponent<IHoverHandler>();
    const bool takesHitsByItself = object.GetComponent<Selectable>() || object.GetComponent<ScrollView>();
    // The hit key overrides the default either way. False only skips this step and does not clear
    // a raycastTarget that is already set.
    if (ValueOr(node.keys["hit"], listens && !takesHitsByItself)) {
        // Hits need a graphic to land on, so a node without one gets an Image.
        Graphic* graphic = object.GetComponent<Graphic>();
        (graphic ? *graphic : object.AddComponent<Image>()).raycastTarget = true;
    }
}

Component* FindComponent(const SceneObject& object, const RecordType& type) {
    // Returns the first match in component order, or null if there is none.
    for (const auto& component : object.Components()) {
        if (Instance::Of(component.get()).As(type.Id())) {
            return component.get();
        }
    }
    return nullptr;
}

Component& AddComponent(SceneObject& object, const RecordType& type) {
    // Only a request for Button consults the theme; when the theme names no class, the requested
    // type is used.
    const RecordType* gameButton = type.Is<Button>() ? Theme::ClassFor("button") : nullptr;
    const RecordType& chosen = gameButton ? *gameButton : type;
    // Checked after the theme's choice, so a Button that cannot be created itself is still fine
    // when the theme supplies a class that can.
    if (!chosen.CanCreate()) {
        throw JsonError(fmt::format("\"{}\" needs some kind of {}.", object.Name(), type.Name()));
    }
    Component& component = object.AddComponent(chosen.CreateAs<Component>());
    if (Label* label = As<Label>(&component)) {
        // The empty object stands for a template without text keys, so a label added by class name
        // still goes through the usual styling.
        StyleLabel(*label, Json::Object());
    }
    // Labels and images start out ignoring hits, so that decoration does not block what lies
    // behind it. MakeListenerHittable turns hits back on where they are wanted.
    if (As<Label>(&component) || As<Image>(&component)) {
        As<Graphic>(&component)->raycastTarget = false;
    }
    return component;
}

}  // namespace tsr::engine
