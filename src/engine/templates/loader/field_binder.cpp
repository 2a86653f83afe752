/*
 * Fills the fields of a template's components by reflection. Run queues the components of the node
 * tree and works the queue off; binding a reference may add a component, which joins the queue and
 * is bound in its turn. A member written under "fields" goes to Read; one left out may go to
 * Discover, which looks for a node of the member's name, or makes dummies if it is listed as
 * unused. Both hand nodes to Attach, and the three recurse through lists, maps, boxes and records.
 * Names that fitted nothing are refused at the end.
 */
#include "engine/templates/loader/field_binder.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/json/serializer.h"
#include "engine/reflect/record_type.h"
#include "engine/render/material.h"
#include "engine/scene/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/loader/node_builder.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/loader/template_values.h"
#include "engine/templates/theme.h"
#include "engine/text/strings.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/shape.h"

namespace tsr::engine {
namespace {

using namespace TemplateSource;

// Null for a class that is not registered or is no Component; callers take that to mean it cannot
// be added to a node.
const RecordType* ComponentType(const std::type_info& id) {
    const RecordType* type = RecordType::Find(id);
    return type && type->IsA(*RecordType::Find(typeid(Component))) ? type : nullptr;
}

// Whether a value of this type refers to anything, at any depth, that a template must give it.
bool HoldsReferences(const ValueType& type, std::vector<const ValueType*> outer = {}) {
    // Sprites and materials are answered before their kind is looked at, so neither is demanded of
    // a template. `outer` holds the types on the way down to this one and is passed by value, so
    // that siblings do not hide each other; a type met again inside itself ends the recursion with
    // false.
    if (type.Is<SpritePtr>() || type.Is<std::shared_ptr<Material>>() || std::ranges::count(outer, &type) > 0) {
        return false;
    }
    outer.push_back(&type);
    switch (type.Kind()) {
        case TypeKind::Reference: return true;
        case TypeKind::List: return HoldsReferences(type.To<ListType>()->Item(), outer);
        case TypeKind::Map: return HoldsReferences(type.To<MapType>()->Value(), outer);
        case TypeKind::Box: return HoldsReferences(type.To<BoxType>()->Inner(), outer);
        case TypeKind::Record:
            return std::ranges::any_of(type.To<RecordType>()->Members(), [&](const Member& member) {
                return member.CanSet() && HoldsReferences(member.Type(), outer);
            });
        default: return false;
    }
}

// What the object is, or has, of the target class; empty when it has not.
Instance PartOf(SceneObject& object, const std::type_info& target) {
    if (target == typeid(SceneObject)) {
        return Instance::Of(&object);
    }
    if (target == typeid(Transform)) {
        return Instance::Of(&object.GetTransform());
    }
    for (const auto& component : object.Components()) {
        if (const Instance part = Instance::Of(component.get()); part.As(target)) {
            return part;
        }
    }
    return {};
}

// Binds all the components of one template.
class Binder {
public:
    explicit Binder(TemplateNode& root) : root(root) {}

    void Run() {
        root.Walk([this](TemplateNode& node) { Enlist(node); });
        while (!pending.empty()) {
            // Copied, since the entry is destroyed before the job runs, and the job may add to the
            // queue.
            const Job job = pending.front();
            pending.pop_front();
            job.node->InContext([&] { BindComponent(job); });
        }
        // Waits for the empty queue: a component added late may still claim a name that no earlier
        // one knew.
        root.Walk([this](TemplateNode& node) { node.InContext([&] { RefuseStrayNames(node); }); });
    }

private:
    // A component whose fields are still to be set. Those that the node's other keys made get only what is written.
    struct Job {
        TemplateNode* node;
        Component* component;
        bool byName;
    };

    // One value to be set, and where to look for its nodes.
    struct Field {
        const ValueType& type;
        void* address;
        TemplateNode& scope;
        const Member& member;
        std::string path;  // From the component: "states.anim".
        bool optional;

        Field Part(const ValueType& partType, void* partAddress) const {
            return {partType, partAddress, scope, member, path, optional};
        }
    };

    void Enlist(TemplateNode& node) {
        for (const auto& component : node.object->Components()) {
            const RecordType* type = Instance::Of(component.get()).Record();
            // Of the components already there, only those whose class is listed under "component"
            // have their unwritten fields found by name. One without a record type is queued too,
            // and BindComponent passes over it.
            const bool named = std::ranges::any_of(Listed(node.keys["component"]), [type](const Json& name) {
                return type && type->Name() == name.AsText();
            });
            pending.push_back({&node, component.get(), named});
        }
    }

    void BindComponent(const Job& job) {
        const Instance instance = Instance::Of(job.component);
        const RecordType* type = instance.Record();
        if (!type) {
            return;
        }
        // IsUnused and DummyParent read this deep in the recursion, so it is set before any member
        // is bound.
        owner = job.node;
        const Json& given = owner->keys["fields"];
        for (const Member& member : type->Members()) {
            if (given.Has(member.name)) {
                takenNames[owner].emplace(member.name);
            }
            if (job.byName || given.Has(member.name)) {
                BindMember(member, instance.address, given, *owner, "", false);
            }
        }
    }

    void BindMember(const Member& member, void* record, const Json& given, TemplateNode& scope,
                    const std::string& prefix, bool optional) {
        const Json* written = given.Find(member.name);
        // A settable member is bound whenever it is written. An unwritten one is bound only if it
        // may be found by name and holds references at some depth, so a plain number keeps the
        // value that its class gave it.
        if (!member.CanSet() || (!written && !(member.isFoundByName && HoldsReferences(member.Type())))) {
            return;
        }
        InKey(member.name, given[member.name], [&] {
            // A converter reads the JSON its own way, so a text here is not taken for the name of
            // a node.
            if (written && member.converter) {
                ReadMember(*written, member, record, {.refuseUnknownKeys = true});
                return;
            }
            member.Modify(record, [&](void* address) {
                // The path grows with each record: prefix "states." and member "anim" give
                // "states.anim". Whatever lies in an optional record is optional too.
                const Field field{member.Type(),
                                  address,
                                  scope,
                                  member,
                                  prefix + std::string(member.name),
                                  optional || member.isOptional};
                written ? Read(field, *written) : Discover(field);
            });
        });
    }

    void BindRecord(const Field& field, TemplateNode& scope, const Json& given) {
        const RecordType& type = *field.type.To<RecordType>();
        std::vector<std::string> names{"node"};
        for (const Member& member : type.Members()) {
            names.emplace_back(member.name);
        }
        // RefuseStrayNames looks only at the names directly under "fields", so a misspelt key
        // inside a record must be refused here.
        AllowKeys(given, Join(names, " "));
        type.RunBeforeRead(field.address);
        // Each member is tried, written or not, so a record written in part has its other
        // references looked for by name, even in a component whose own fields are not.
        for (const Member& member : type.Members()) {
            BindMember(member, field.address, given, scope, field.path + ".", field.optional);
        }
        type.RunAfterRead(field.address);
    }

    // A value that the template writes out.
    void Read(const Field& field, const Json& value) {
        // The first case that fits wins, so their order matters: a text names nodes only for a
        // type that holds references, and whatever no case claims is plain data for ReadValue.
        if (field.type.Is<Color>()) {
            *static_cast<Color*>(field.address) = Theme::ReadColor(value);
        } else if (field.type.Is<SpritePtr>()) {
            *static_cast<SpritePtr*>(field.address) = Theme::ReadSprite(value);
        } else if (field.type.Is<Curve>()) {
            *static_cast<Curve*>(field.address) = ReadCurve(value);
        } else if (const auto* reference = field.type.To<ReferenceType>()) {
            ReadReference(field, *reference, value);
        } else if (value.IsText() && HoldsReferences(field.type)) {
            // May yield several nodes, which Attach gives to a list and refuses for any other
            // type.
            Attach(field, field.scope.RequireAll(value.Text(), value));
        } else if (const auto* list = field.type.To<ListType>(); list && value.IsArray()) {
            Fill(field, value.Size(), [&](const Field& item, size_t i) { Read(item, value.At(i)); });
        } else if (const auto* map = field.type.To<MapType>(); map && value.IsObject()) {
            // Values that the class put in would otherwise stay, and would clash with a written
            // key of the same name.
            map->Clear(field.address);
            for (const auto& [key, item] : value.Members()) {
                InKey(key, item, [&] { AddPair(field, key, [&](const Field& part) { Read(part, item); }); });
            }
        } else if (field.type.To<RecordType>() && value.IsObject()) {
            // Where the record has a member called `node`, the key belongs to that member and
            // cannot choose the scope. Otherwise the scope is the written node, or the one node
            // that bears the member's name, or the outer scope.
            const Json& node = field.type.To<RecordType>()->FindMember("node") ? Json() : value["node"];
            BindRecord(field, node.IsNull() ? ScopeOf(field) : field.scope.Require(node.AsText(), node), value);
        } else if (field.type.To<BoxType>() && !value.IsNull() && !value.Has(kTypeKey)) {
            // Opened makes the declared inner type. A value with a type key is left to ReadValue
            // below, as is null.
            Read(Opened(field), value);
        } else {
            ReadValue(value, field.type, field.address, {.refuseUnknownKeys = true});
        }
    }

    // A node of this template, or else another template, or else an asset.
    void ReadReference(const Field& field, const ReferenceType& reference, const Json& value) {
        if (value.IsNull()) {
            return;
        }
        const std::string name = value.AsText();
        const bool isTemplate = Content::Contains("ui/" + name);
        // A node of that name comes before a template or an asset. A name that is none of the
        // three lands here as well, so that Require reports it.
        if (!field.scope.Follow(name).empty() || (!isTemplate && !Content::Contains(name))) {
            Attach(field, {&field.scope.Require(name, value)});
            return;
        }
        const std::type_info& target = reference.Target();
        // A template is always an object, and PartOf picks the wanted part from it. An asset is
        // fetched as an object only for a target that is one or sits on one; otherwise it is
        // fetched as the target class itself.
        const bool wantsObject = isTemplate || target == typeid(SceneObject) || ComponentType(target);
        const Instance found = wantsObject ? PartOf(Content::Get<SceneObject>(isTemplate ? "ui/" + name : name), target)
                                           : Instance{Content::Get(name, target).As(target), &target};
        if (!found || !reference.Set(field.address, found)) {
            value.Fail(fmt::format("\"{}\" is no {}.", name, ReadableName(target)));
        }
    }

    // A field that the template says nothing of is found by its name.
    void Discover(const Field& field) {
        // Tested before the search, so that a listed field gets dummies even where a node bears
        // its name; only a list still takes the nodes.
        if (IsUnused(field)) {
            if (field.type.To<ListType>()) {
                FillToLength(field, field.scope.FindAll(field.member.name, true));
            } else {
                MakeDummies(field.type, field.address, field.member.name, {});
            }
            return;
        }
        std::vector<TemplateNode*> nodes = field.scope.FindAll(field.member.name, field.type.To<ListType>());
        // The component's own node is a last resort, after a search that found nothing.
        if (nodes.empty() && IsOwnPart(field)) {
            nodes = {&field.scope};
        }
        if (!nodes.empty()) {
            Attach(field, nodes);
        } else if (field.type.To<RecordType>()) {
            BindRecord(field, field.scope, Json::Object());
        } else if (!field.optional) {
            std::vector<std::string> names;
            field.scope.Walk([&names](const TemplateNode& node) { names.push_back(node.name); });
            std::erase(names, field.member.name);
            throw JsonError(
                "No node has this field's name. Name one, set it under \"fields\" or list it under "
                "\"unused\"." +
                Suggestion(field.member.name, names));
        }
    }

    // `thisAnimator`, `animator` or `button` may be on the component's own node.
    static bool IsOwnPart(const Field& field) {
        const auto* reference = field.type.To<ReferenceType>();
        if (!reference) {
            return false;
        }
        const std::string name = ToLowerAscii(field.member.name);
        const bool namedForItsClass = ToLowerAscii(ReadableName(reference->Target())).ends_with(name);
        // A name listed under "also" passes even if the node lacks the class, and Provide then
        // tries to add it. Otherwise the part must be there and the name must fit: `button` fits a
        // class called TextButton, since "textbutton" ends with "button".
        return std::ranges::count(Listed(field.scope.keys["also"]), Json(field.member.name)) > 0 ||
               ((name.starts_with("this") || namedForItsClass) && PartOf(*field.scope.object, reference->Target()));
    }

    static TemplateNode& ScopeOf(const Field& record) {
        // With none or several of that name there is no clear choice, and the outer scope serves.
        const std::vector<TemplateNode*> named = record.scope.FindAll(record.member.name);
        return named.size() == 1 ? *named.front() : record.scope;
    }

    // A list takes all the nodes, and a map the children of one, by their names.
    void Attach(const Field& field, const std::vector<TemplateNode*>& nodes) {
        // Only a list may come with no nodes: the other cases read the first one.
        if (field.type.To<ListType>()) {
            Fill(field, nodes.size(), [&](const Field& item, size_t i) { AttachItem(item, *nodes[i]); });
            return;
        }
        if (nodes.size() > 1) {
            throw JsonError(fmt::format("{} nodes have this name; give a path under \"fields\".", nodes.size()));
        }
        TemplateNode& node = *nodes.front();
        if (const auto* reference = field.type.To<ReferenceType>()) {
            reference->Set(field.address, Provide(node, reference->Target()));
            RequireClips(field, node);
        } else if (const auto* map = field.type.To<MapType>()) {
            map->Clear(field.address);
            // Children named "left" and "right" give two entries with those keys; two children of
            // one name make AddPair throw.
            for (const auto& child : node.children) {
                AddPair(field, child->name, [&](const Field& item) { AttachItem(item, *child); });
            }
        } else if (field.type.To<BoxType>()) {
            Attach(Opened(field), nodes);
        } else {
            BindRecord(field, node, Json::Object());
        }
    }

    // An item that is a list itself takes the node's children.
    void AttachItem(const Field& item, TemplateNode& node) {
        Attach(item, node.Follow(item.type.To<ListType>() ? "*" : "."));
    }

    Instance Provide(TemplateNode& node, const std::type_info& target) {
        if (const Instance part = PartOf(*node.object, target)) {
            return part;
        }
        const RecordType* type = ComponentType(target);
        if (!type) {
            throw JsonError(fmt::format("\"{}\" has no component that is a {}.", node.name, ReadableName(target)));
        }
        // Reached only if the node lacks the wanted class. Where it already has a control, adding
        // a second one is refused.
        if (type->IsA(*RecordType::Find(typeid(Selectable))) && node.object->GetComponent<Selectable>()) {
            throw JsonError(
                fmt::format("\"{}\" is another kind of control: give it `component: {}`.", node.name, type->Name()));
        }
        if (type->Is<Image>() && node.object->GetComponent<Shape>()) {
            throw JsonError(fmt::format(
                "\"{}\" is a box. Give it `image: {{}}` too, or make the field a FilledGraphic.", node.name));
        }
        Component& added = AddComponent(*node.object, *type);
        // Without this the new component's own fields would stay unset. They are found by name, as
        // if the template had listed the component.
        pending.push_back({&node, &added, true});
        return Instance::Of(&added);
    }

    static void RequireClips(const Field& field, const TemplateNode& node) {
        const Animator* animator = node.object->GetComponent<Animator>();
        const AnimatorController* states = animator ? animator->Controller() : nullptr;
        for (const std::string& clip : Split(field.member.awaitedClips, ' ', EmptyPieces::Drop)) {
            // A node with no animator or no controller fails at the first awaited clip; a member
            // that awaits none passes without either.
            if (!states || !states->FindClip(clip)) {
                throw JsonError(fmt::format("The code waits on the clip \"{}\", which \"{}\" lacks.", clip, node.name));
            }
        }
    }

    // An unused list keeps the nodes that it finds and takes dummies for the rest of its length: an array's, or the
    // one that a vector is made with.
    void FillToLength(const Field& field, const std::vector<TemplateNode*>& nodes) {
        const ListType& list = *field.type.To<ListType>();
        // Read before Fill resets the list. A vector made with 3 items and given 1 node keeps 3:
        // the node, then dummies whose names end in 1 and 2. More nodes than that lengthen it.
        const size_t length = std::max(list.FixedSize() ? list.FixedSize() : list.Size(field.address), nodes.size());
        Fill(field, length, [&](const Field& item, size_t i) {
            if (i < nodes.size()) {
                AttachItem(item, *nodes[i]);
            } else {
                MakeDummies(item.type, item.address, fmt::format("{}{}", field.member.name, i), {});
            }
        });
    }

    // An array that is bound short would hand code an empty reference; only an optional one may be.
    static void Fill(const Field& field, size_t count, Callback<const Field&, size_t> fillItem) {
        const ListType& list = *field.type.To<ListType>();
        if (!list.Reset(field.address, count)) {
            throw JsonError(fmt::format("There is no room for {} items.", count));
        }
        // An array of 4 references given 3 nodes throws here, while an array of 4 numbers may be
        // given 3.
        if (count < list.FixedSize() && !field.optional && HoldsReferences(list.Item())) {
            throw JsonError(fmt::format(
                "The code holds {} of these, and the template gives {}. Name the rest, list the field under "
                "\"unused\" or make it Optional().",
                list.FixedSize(), count));
        }
        for (size_t i = 0; i < count; ++i) {
            list.Append(field.address, i, [&](void* item) { fillItem(field.Part(list.Item(), item), i); });
        }
    }

    static void AddPair(const Field& field, const std::string& key, Callback<const Field&> fillValue) {
        const MapType& map = *field.type.To<MapType>();
        if (!map.Add(
                field.address, [&](void* address) { ReadValue(key, map.Key(), address); },
                [&](void* address) { fillValue(field.Part(map.Value(), address)); })) {
            throw JsonError(fmt::format("The key \"{}\" comes twice.", key));
        }
    }

    static Field Opened(const Field& field) {
        const BoxType& box = *field.type.To<BoxType>();
        return field.Part(box.Inner(), box.EmplaceAs(field.address, box.Inner()));
    }

    bool IsUnused(const Field& field) {
        for (const Json& entry : Listed(owner->keys["unused"])) {
            // Either "states.anim" or plain "anim" matches, the latter in any record of the
            // component. Noting the name matters as much as the answer: RefuseStrayNames fails an
            // entry that was neither noted nor written.
            if (const std::string name = entry.AsText(); name == field.path || name == field.member.name) {
                takenNames[owner].insert(name);
                return true;
            }
        }
        return false;
    }

    // Code may set a dummy's text or switch it on, and nothing shows: its parent is inactive.
    void MakeDummies(const ValueType& type, void* address, std::string_view name, std::vector<const ValueType*> outer) {
        // A component that refers to its own class would otherwise make dummies without end.
        if (std::ranges::count(outer, &type) > 0) {
            return;
        }
        outer.push_back(&type);
        if (const auto* record = type.To<RecordType>()) {
            for (const Member& member : record->Members()) {
                if (member.CanSet() && !member.isOptional && HoldsReferences(member.Type())) {
                    member.Modify(address, [&](void* part) { MakeDummies(member.Type(), part, member.name, outer); });
                }
            }
        } else if (const auto* list = type.To<ListType>(); list && list->FixedSize() > 0) {
            // Only a list of fixed length comes here; a vector inside a dummy keeps what it was
            // made with.
            list->Reset(address, list->FixedSize());
            for (size_t i = 0; i < list->FixedSize(); ++i) {
                list->Append(address, i,
                             [&](void* item) { MakeDummies(list->Item(), item, fmt::format("{}{}", name, i), outer); });
            }
        } else if (const auto* box = type.To<BoxType>()) {
            if (void* inner = box->Emplace(address)) {
                MakeDummies(box->Inner(), inner, name, outer);
            }
        } else if (const auto* reference = type.To<ReferenceType>()) {
            const std::type_info& target = reference->Target();
            SceneObject& dummy = SceneObject::Create(std::string(name), &DummyParent());
            if (const RecordType* component = ComponentType(target); component && component->CanCreate()) {
                const Instance added = Instance::Of(&AddComponent(dummy, *component));
                // Goes on into the new component, so that code can follow one reference to the
                // next.
                MakeDummies(*added.Record(), added.address, name, outer);
            }
            reference->Set(address, PartOf(dummy, target));
        }
    }

    Transform& DummyParent() const {
        constexpr std::string_view kName = "unused";
        Transform& parent = owner->object->GetTransform();
        Transform* existing = parent.Find(kName);
        return existing ? *existing : SceneObject::CreateInactive(std::string(kName), &parent).GetTransform();
    }

    void RefuseStrayNames(const TemplateNode& node) {
        // The names that the node's components know, for the message of a fault.
        const auto known = [&node] {
            std::vector<std::string> names;
            for (const auto& component : node.object->Components()) {
                if (const RecordType* type = Instance::Of(component.get()).Record()) {
                    std::ranges::transform(type->Members(), std::back_inserter(names),
                                           [](const Member& member) { return std::string(member.name); });
                }
            }
            return names;
        };
        const std::set<std::string>& taken = takenNames[&node];
        const Json& fields = node.keys["fields"];
        if (fields.IsObject()) {
            for (const JsonMember& field : fields.Members()) {
                if (!taken.contains(field.key)) {
                    FailUnknown(fields[field.key], "field", field.key, known());
                }
            }
        }
        for (const Json& entry : Listed(node.keys["unused"])) {
            // An entry that is also written under "fields" passes: Read dealt with the field, so
            // IsUnused was not asked about it.
            if (const std::string name = entry.AsText(); !taken.contains(name) && !fields.Has(name)) {
                FailUnknown(entry, "reference field", name, known());
            }
        }
    }

    TemplateNode& root;
    TemplateNode* owner = nullptr;  // Of the component being bound.
    std::deque<Job> pending;
    std::map<const TemplateNode*, std::set<std::string>> takenNames;  // Those under `fields` and `unused` that fitted.
};

}  // namespace

void BindFields(TemplateNode& root) {
    // The binder lives for this one call. Nothing is rolled back on a fault: what was bound before
    // it stays bound.
    Binder(root).Run();
}

}  // namespace tsr::engine
