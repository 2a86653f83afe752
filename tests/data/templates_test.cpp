#include "engine/templates/templates.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/asset_loader.h"
#include "engine/device/device.h"
#include "engine/reflect/record_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/template_source.h"
#include "engine/templates/text_tokens.h"
#include "engine/text/unicode.h"
#include "engine/text/utf16.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_pass.h"
#include "screens/missions/map/current_chapter.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// Whether a text that a template writes as it stands reads the same in every language: it has no letters, only
// digits, marks and symbols such as "?", "★" or "×".
bool ReadsInEveryLanguage(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        if (engine::IsLetter(engine::NextCodePoint(text, position))) {
            return false;
        }
    }
    return true;
}

// The map ids that the chapter map's hidden name labels carry, by which the map finds each chapter's part.
std::set<std::string, std::less<>> ChapterMapIds() {
    std::set<std::string, std::less<>> ids;
    SceneObject& map = Templates::Prototype("map/metagame_map");
    for (const CurrentChapter* chapter : map.GetComponentsInChildren<CurrentChapter>(Inactive::Include)) {
        ids.insert(chapter->txtChapterName->Text());
    }
    return ids;
}

TEST(ShippedTemplates, AllLoadInBothOrientations) {
    TestEngine engine;
    // Every word that a player reads comes from the language tables.
    const auto mapIds = ChapterMapIds();
    ASSERT_THAT(mapIds, testing::Contains("C1"));
    ASSERT_THAT(Templates::Names(), testing::Contains("shared/popup"));
    engine::TextTokens::Get().allowsLiteral = [&mapIds](std::string_view text) {
        return ReadsInEveryLanguage(text) || mapIds.contains(text);
    };
    for (const std::string& fault : Templates::CheckAll()) {
        ADD_FAILURE() << fault;
    }
    engine::TextTokens::Get().allowsLiteral = nullptr;
}

// The nodes that code or a state may switch on: those that a component's fields refer to, at any depth, and those
// that an animator's states touch. An inactive node that is none of these is never shown, and nor is what lies under
// it.
class Reachable {
public:
    explicit Reachable(Transform& root) { Visit(root); }

    bool Has(const SceneObject& object) const { return objects.contains(&object); }

private:
    void Visit(Transform& node) {
        for (const auto& component : node.Object().Components()) {
            const engine::Instance instance = engine::Instance::Of(component.get());
            if (const engine::RecordType* type = instance.Record()) {
                Walk(*type, instance.address);
            }
            if (const auto* animator = dynamic_cast<const engine::Animator*>(component.get())) {
                for (const Ref<SceneObject>& target : animator->Targets()) {
                    if (target) {
                        objects.insert(target.Get());
                    }
                }
            }
        }
        for (Transform* child : node.Children()) {
            Visit(*child);
        }
    }

    void Walk(const engine::ValueType& type, const void* value) {
        using engine::TypeKind;
        if (!walking.insert({&type, value}).second) {
            return;
        }
        switch (type.Kind()) {
            case TypeKind::Reference: Add(type.To<engine::ReferenceType>()->Get(value)); break;
            case TypeKind::List: {
                const auto& list = *type.To<engine::ListType>();
                list.ForEach(value, [&](const void* item) { Walk(list.Item(), item); });
                break;
            }
            case TypeKind::Map: {
                const auto& map = *type.To<engine::MapType>();
                map.ForEach(value, [&](const void*, const void* item) { Walk(map.Value(), item); });
                break;
            }
            case TypeKind::Record:
                for (const engine::Member& member : type.To<engine::RecordType>()->Members()) {
                    if (member.CanGet() && !member.Type().Is<SpritePtr>()) {
                        member.Inspect(value, [&](const void* field) { Walk(member.Type(), field); });
                    }
                }
                break;
            default: break;
        }
    }

    void Add(const engine::Instance& target) {
        if (auto* object = target.As<SceneObject>()) {
            objects.insert(object);
        } else if (auto* transform = target.As<Transform>()) {
            objects.insert(&transform->Object());
        } else if (auto* component = target.As<engine::Component>()) {
            objects.insert(&component->Object());
        }
    }

    std::set<const SceneObject*> objects;
    std::set<std::pair<const engine::ValueType*, const void*>> walking;
};

// Switches on every node that may be shown, and gives every label that code fills a text of its own, so that the
// layout gives each the room that it will need.
void ShowAllThatMayShow(Transform& node, const Reachable& reachable) {
    if (!node.Object().ActiveSelf()) {
        if (!reachable.Has(node.Object())) {
            return;
        }
        node.Object().SetActive(true);
    }
    if (auto* label = node.Object().GetComponent<Label>();
        label && label->Text().find_first_not_of(' ') == std::string::npos) {
        label->SetText("8");
    }
    for (Transform* child : node.Children()) {
        ShowAllThatMayShow(*child, reachable);
    }
}

bool Draws(const SceneObject& object) {
    const auto* label = object.GetComponent<Label>();
    const auto* image = object.GetComponent<Image>();
    return (label && label->ShowsAnything()) || (image && image->ShowsAnything());
}

bool DrawsBelow(const Transform& node) {
    return std::ranges::any_of(node.Children(), [](const Transform* child) {
        return child->Object().ActiveSelf() && (Draws(child->Object()) || DrawsBelow(*child));
    });
}

// Whether the node is a list that scrolls, or holds one, which gives way when the rest leaves it too little room.
bool HoldsList(const Transform& node) {
    return node.Object().GetComponent<engine::ScrollView>() ||
           std::ranges::any_of(node.Children(), [](const Transform* child) {
               return child->Object().ActiveSelf() && HoldsList(*child);
           });
}

// Whether a row, a column, a grid or a stack places the node: then it takes only the room that it asks for.
bool InFlow(const Transform& node) {
    const auto* element = node.Object().GetComponent<engine::LayoutElement>();
    return node.Parent() && node.Parent()->Object().GetComponent<engine::LayoutGroup>() &&
           !(element && element->IgnoresLayout());
}

// A text or a picture that fills a holder with no room, and a holder in a layout, with no layout of its own, that takes
// no room for what is drawn under it, which then spills over its neighbours. What a full row narrows is the row's
// matter, and all the states shown at once here would fill rows that no state fills.
void FindStarved(const Transform& node, std::vector<std::string>& faults) {
    if (!node.Object().ActiveSelf()) {
        return;
    }
    const Rect rect = node.WorldRect();
    if (rect.width < 1 || rect.height < 1) {
        if (Draws(node.Object()) && !InFlow(node)) {
            faults.push_back(fmt::format("{} is drawn in {} by {}", node.Object().Path(), rect.width, rect.height));
        } else if (InFlow(node) && !node.Object().GetComponent<engine::LayoutGroup>() && DrawsBelow(node) &&
                   !HoldsList(node)) {
            faults.push_back(fmt::format("{} takes {} by {} in its layout for what it holds", node.Object().Path(),
                                         rect.width, rect.height));
        }
    }
    for (const Transform* child : node.Children()) {
        FindStarved(*child, faults);
    }
}

// Lays the template out as it shows with every state's nodes switched on, and names each node that gets no room for
// what it draws.
std::vector<std::string> StarvedNodes(Transform& root, Vec2 screen) {
    if (root.AnchorMin() != root.AnchorMax()) {
        root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root.SetSize(screen);
    }
    ShowAllThatMayShow(root, Reachable(root));
    engine::LayoutPass::Run(engine::CanvasTree(root), engine::LayoutPass::Redo::All);
    // A widget that its user sizes, as a list sizes its rows, is given the screen's room on that axis.
    const Vec2 own = root.Size();
    if (own.x < 1 || own.y < 1) {
        root.SetSize({own.x < 1 ? screen.x : own.x, own.y < 1 ? screen.y : own.y});
    }
    // A list measures what it holds a pass after it has been placed, as on screen from one frame to the next.
    for (int frame = 0; frame < 3; ++frame) {
        engine::LayoutPass::Run(engine::CanvasTree(root), engine::LayoutPass::Redo::All);
    }
    std::vector<std::string> faults;
    FindStarved(root, faults);
    return faults;
}

TEST(StarvedNodes, AreHoldersWithNoRoomAndWhatTheyDraw) {
    TestEngine engine;
    SceneObject& window = Templates::FromText(R"(
size: [600, 800]
column: 16
states: {open: {show: shownLater}}
children:
  - {name: holder, children: [{name: starved, text: Lost}]}
  - {name: fitted, column: {}, children: [{text: Whole}]}
  - {name: sized, size: [200, 60], children: [{anchor: fill, text: Whole}]}
  - {name: neverShown, active: false, children: [{text: Unseen}]}
  - {name: shownLater, active: false, children: [{name: starvedLater, text: Lost}]}
)",
                                              "starved.yaml");
    EXPECT_THAT(StarvedNodes(window.GetTransform(), {1080, 1920}),
                testing::UnorderedElementsAre(testing::StartsWith("starved/holder takes 600 by 0"),
                                              testing::StartsWith("starved/holder/starved is drawn in 600 by 0"),
                                              testing::StartsWith("starved/shownLater takes 600 by 0"),
                                              testing::StartsWith("starved/shownLater/starvedLater is drawn")));
}

// A node that draws a text or a picture gets room for it from the layout: a holder with no size and no layout of its
// own, in a row or a column, has none to give the children that fill it.
class EveryTemplate : public testing::TestWithParam<bool> {};

TEST_P(EveryTemplate, GivesEachTextAndPictureRoom) {
    TestEngine engine;
    const bool landscape = GetParam();
    if (landscape) {
        Device::Get().platform = PlatformKind::Desktop;
    }
    for (const std::string& name : Templates::Names()) {
        const engine::AssetFile file = engine::LocateAssetFile("ui/" + name);
        if (engine::TemplateSource::Read(file.path, file.name).Has("partial")) {
            continue;
        }
        const Vec2 screen = landscape ? Vec2(1920, 1080) : Vec2(1080, 1920);
        for (const std::string& fault : StarvedNodes(Templates::Prototype(name).GetTransform(), screen)) {
            ADD_FAILURE() << name << ": " << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, EveryTemplate, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
