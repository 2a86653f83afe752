/*
 * Makes scene objects out of the YAML templates in the content folder and hands out copies of
 * them. A template asked for by name goes through the content system to the loader registered
 * here, which expands the document into a node tree and builds that tree in fixed steps. The
 * result is a prototype that `Instantiate` copies. Checking and building from text call the same
 * build directly, without going through the content system.
 */
#include "engine/templates/templates.h"

#include <algorithm>

#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/reflect/record_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/loader/field_binder.h"
#include "engine/templates/loader/handlers.h"
#include "engine/templates/loader/node_builder.h"
#include "engine/templates/loader/state_reader.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/template_component.h"
#include "engine/templates/template_source.h"
#include "engine/templates/theme.h"
#include "engine/text/strings.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"

namespace tsr::engine {
namespace {

constexpr std::string_view kFolder = "ui/";

std::string KeyOf(std::string_view name) {
    return std::string(kFolder).append(name);
}

// Needs the node's object to be built. It does nothing if the theme has no class for the role, or
// if the object already has that component.
void AddThemeClass(TemplateNode& node, std::string_view role) {
    const RecordType* type = Theme::ClassFor(role);
    if (type && !FindComponent(*node.object, *type)) {
        AddComponent(*node.object, *type);
    }
}

void AddStatesComponent(TemplateNode& node) {
    if (node.Has("states")) {
        AddThemeClass(node, "states");
    }
}

void AddControlCompanion(TemplateNode& node) {
    if (node.object->GetComponent<Button>() || node.object->GetComponent<ScrollView>()) {
        AddThemeClass(node, "besideControls");
    }
}

void Announce(TemplateNode& node) {
    for (ITemplateComponent* component : node.object->GetComponents<ITemplateComponent>()) {
        component->OnTemplateBuilt();
    }
}

void BuildTree(TemplateNode& root) {
    // Each step covers the whole tree, parents first, before the next one starts, so a step can
    // count on the earlier ones for every node. Failures get the name of the node they arose in.
    const auto onEveryNode = [&root](void (*step)(TemplateNode&)) {
        root.Walk([step](TemplateNode& node) { node.InContext([&] { step(node); }); });
    };
    // The expansion is over: nothing from here on changes a node's keys.
    root.Settle();
    // Has to come before the steps below that reach for `node.object`.
    BuildNodes(root);
    onEveryNode(BuildStates);
    onEveryNode(AddStatesComponent);
    BindFields(root);
    onEveryNode(AddControlCompanion);
    onEveryNode(BindHandlers);
    onEveryNode(MakeListenerHittable);
    onEveryNode(CheckStates);
    // Last, because components are promised that every node is built and every field bound.
    onEveryNode(Announce);
}

SceneObject& Build(const Json& document, const std::string& file, bool landscape) {
    std::unique_ptr<TemplateNode> root;
    try {
        // A copy, because the document may be the one kept by `Read`, which serves both
        // orientations.
        Json named = document;
        if (named.IsObject() && !named.Has("name")) {
            // "shop.yaml" without a name of its own gets a root named "shop".
            named.Set("name", std::filesystem::path(file).stem().string());
        }
        root = ExpandTemplate(named, landscape);
        BuildTree(*root);
        // The node tree ends here; the object lives on without it.
        return *root->object;
    } catch (const JsonError& error) {
        // Removes what was built before the failure. There is no root yet if the expansion itself
        // failed.
        DestroyImmediate(root ? root->object : nullptr);
        throw TemplateSource::Locate(error, file);
    }
}

SceneObject& Build(const AssetFile& file, bool landscape) {
    return Build(TemplateSource::Read(file.path, file.name), file.name, landscape);
}

// The scene owns a prototype.
std::shared_ptr<void> LoadTemplate(const AssetFile& file) {
    // The orientation is chosen at loading: landscape on a desktop, portrait elsewhere.
    return Unowned(Build(file, Device::Get().IsDesktop()));
}

const bool registered = RegisterAssetLoader({".yaml", "ui", &typeid(SceneObject), LoadTemplate});

}  // namespace

SceneObject& Templates::Prototype(std::string_view name) {
    return Content::Get<SceneObject>(KeyOf(name));
}

SceneObject& Templates::Instantiate(std::string_view name, Transform* parent) {
    // The qualifier is needed, since the member of the same name hides the free function.
    return engine::Instantiate(Prototype(name), parent);
}

SceneObject& Templates::FromText(std::string_view yaml, const std::string& name) {
    return Build(Json::ParseYaml(yaml, name), name, Device::Get().IsDesktop());
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const std::string& key : Content::Keys("ui")) {
        // The theme lies among the templates but is not one.
        if (key != Theme::kKey && LocateAssetFile(key).path.extension() == ".yaml") {
            names.push_back(key.substr(kFolder.size()));
        }
    }
    return names;
}

// Reports at most one fault per template, as the first failure ends its turn; the other templates
// are still checked.
std::vector<std::string> Templates::CheckAll() {
    std::vector<std::string> faults;
    for (const std::string& name : Names()) {
        try {
            const AssetFile file = LocateAssetFile(KeyOf(name));
            // A partial template is read, so broken YAML still shows, but it is not built by
            // itself.
            if (TemplateSource::Read(file.path, file.name).Has("partial")) {
                continue;
            }
            for (const bool landscape : {false, true}) {
                // Built directly and not by `Prototype`, so both orientations are tried on any
                // device, and destroyed at once so that nothing stays in the scene.
                DestroyImmediate(&Build(file, landscape));
            }
        } catch (const std::exception& error) {
            faults.emplace_back(error.what());
        }
    }
    return faults;
}

void Templates::RegisterScenes() {
    for (const std::string& key : Content::Keys("ui/scenes")) {
        const std::string file = key.substr(key.rfind('/') + 1);
        const size_t bar = file.find('_');
        // "3_Shop" is registered as "Shop" with index 3. "Shop" and "my_Shop" have no number in
        // front, so they keep their whole name and get -1.
        const std::optional<int> index = bar == std::string::npos ? std::nullopt : ParseInt(file.substr(0, bar));
        // The key is captured by value because it must outlive the loop; the template is fetched
        // only when the scene is started.
        Scenes::Register(index.value_or(-1), index ? file.substr(bar + 1) : file,
                         [key] { engine::Instantiate(Content::Get<SceneObject>(key)); });
    }
}

}  // namespace tsr::engine
