/*
 * Checks for tests that what a window says can be read: that texts keep their size, stay inside
 * their panel and do not run into each other, and that the parts of a comic card have room of
 * their own. Each check finds its root by path, gathers what shows below it and compares
 * rectangles in world space. Failures are added to the running test, and the check goes on, so one
 * run can name several texts. A check that finds nothing to look at fails too, as it would
 * otherwise pass without having tested anything. For cards, CardWalk first lists the parts and the
 * covers with their drawing order, and the comparison comes after.
 */
#include "support/readable_texts.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "screens/comics/comic_cover_widget.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

// Climbs from the node towards the root and compares each name on the way. The node's own name
// counts, the root's does not, so leaving out a name that the root happens to bear does not leave
// out everything.
bool IsUnder(const Transform& node, const Transform& root, std::initializer_list<std::string_view> names) {
    for (const Transform* at = &node; at && at != &root; at = at->Parent()) {
        if (std::ranges::find(names, std::string_view(at->Object().Name())) != names.end()) {
            return true;
        }
    }
    return false;
}

// A text that shows, with its path and wording for the failure message, and the world rectangle of
// its lines.
struct Inked {
    std::string where;
    Rect rect;
};

std::string Describe(const Rect& rect) {
    return fmt::format("({}, {}) to ({}, {})", rect.x, rect.y, rect.Max().x, rect.Max().y);
}

// The lines that the label draws, on the screen.
Rect InkedRect(Label& label) {
    // The two start at the wrong ends of the range, so that the first corner replaces both.
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    const Transform& transform = label.GetTransform();
    for (const TextLine& line : label.Arranged().Lines()) {
        // All four corners are needed, since the label may be turned. A unit square turned by 45
        // degrees has its lowest and highest corners both at x = 0; only the other two, at about
        // -0.71 and 0.71, give its width.
        for (const Vec2 corner :
             {line.box.Min(), line.box.Max(), Vec2(line.box.x, line.box.Max().y), Vec2(line.box.Max().x, line.box.y)}) {
            const Vec3 world = transform.TransformPoint(Vec3(corner, 0));
            low = {std::min(low.x, world.x), std::min(low.y, world.y)};
            high = {std::max(high.x, world.x), std::max(high.y, world.y)};
        }
    }
    // With no lines nothing has replaced the starting values, low is still above high, and the
    // result is an empty rectangle.
    return low.x <= high.x ? Rect::FromCorners(low, high) : Rect{};
}

// An empty `a` is dropped instead of joined, so that a sum which starts from an empty rectangle
// does not stretch to the origin.
Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

// What a card says, each of which needs a room of its own: its row of stars, a text, its shard meter with its count.
struct CardPart {
    // The path of the node, with the wording added for a text. `rect` is the room that is compared
    // with the card and the other parts.
    std::string where;
    Rect rect;
    // The graphics that make it up, each with its place in the drawing order, to be looked for under later plates.
    std::vector<std::pair<int, Rect>> drawn;
};

// What may be drawn over a part: a plate, solid enough to hide what lies under it, or a picture. A veil that dims the
// whole card and a ring around it let it show through.
struct Cover {
    std::string where;
    Rect rect;
    // Counted on the same scale as the places in CardPart::drawn, so the two can be compared
    // directly.
    int order;
};

// Walks a card in the order in which it is drawn: a node before its children, and later children over earlier ones.
class CardWalk {
public:
    // The whole walk happens here, so both lists are complete once the object exists. It keeps a
    // reference to the card, which must outlive it.
    explicit CardWalk(const Transform& card) : card(card) { Visit(card); }

    std::vector<CardPart> parts;
    std::vector<Cover> covers;

private:
    // The least opacity at which a shape counts as a plate, taken after its colour and its tint
    // are multiplied: 0.95 and 0.9 give 0.855 and count, 0.9 and 0.9 give 0.81 and do not.
    static constexpr float kPlateAlpha = 0.85f;

    // An inactive node ends the walk for everything below it.
    void Visit(const Transform& node) {
        if (!node.Object().ActiveInHierarchy()) {
            return;
        }
        const std::string& name = node.Object().Name();
        // These nodes are one part each, with all that is drawn below them. The walk does not go
        // into them a second time, so their own pictures and shapes never count as covers.
        if (name == "meter" || name == "rarityValueAnim" || name == "rarityStars") {
            const size_t index = parts.size();
            parts.push_back({node.Object().Path(), {}, {}});
            Collect(node, index);
            // A part that draws nothing is taken out again, so that its empty rectangle is not
            // held against the card. It is still the last one, as Collect adds no parts.
            if (parts[index].drawn.empty()) {
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
            } else if (name == "meter") {
                // The meter's room is its bar, which holds its count.
                parts[index].rect = node.WorldRect();
            }
            return;
        }
        for (const auto& component : node.Object().Components()) {
            Add(node, *component);
        }
        for (const Transform* child : node.Children()) {
            Visit(*child);
        }
    }

    // Adds each graphic that shows to the part at `index` and widens its rectangle to hold it. The
    // graphics take numbers from the same counter as the rest of the card, in drawing order.
    void Collect(const Transform& node, size_t index) {
        if (!node.Object().ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : node.Object().Components()) {
            const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
            if (graphic && graphic->ShowsAnything()) {
                const Rect rect = node.WorldRect();
                parts[index].rect = Union(parts[index].rect, rect);
                parts[index].drawn.emplace_back(order++, rect);
            }
        }
        for (const Transform* child : node.Children()) {
            Collect(*child, index);
        }
    }

    // Sorts one component: a label becomes a part with its inked lines as its room, a solid shape
    // or a picture becomes a cover, and the rest is passed over. What is passed over takes no
    // number, which does no harm, since only the order matters.
    void Add(const Transform& node, engine::Component& component) {
        if (auto* label = dynamic_cast<Label*>(&component)) {
            if (label->ShowsAnything()) {
                const Rect rect = InkedRect(*label);
                parts.push_back({label->Object().Path() + " \"" + label->Text() + "\"", rect, {{order++, rect}}});
            }
        } else if (const auto* shape = dynamic_cast<const engine::Shape*>(&component)) {
            // Rings and faint veils are left out here, and so is a shape on the card's own node,
            // which is its background.
            if (shape->ShowsAnything() && shape->RingWidth() == 0 &&
                shape->GetColor().a * shape->Tint().a >= kPlateAlpha && &node != &card) {
                covers.push_back({node.Object().Path(), node.WorldRect(), order++});
            }
        } else if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
            if (image->ShowsAnything()) {
                covers.push_back({node.Object().Path(), node.WorldRect(), order++});
            }
        }
    }

    const Transform& card;
    int order = 0;
};

}  // namespace

void ExpectCardPartsApart(std::string_view path) {
    SCOPED_TRACE(path);
    // Several nodes may match the path; the last of them is the one that is checked.
    const std::vector<SceneObject*> shown = Script::VisibleNodes(path);
    if (shown.empty()) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    int cards = 0;
    for (ComicCoverWidget* widget : shown.back()->GetComponentsInChildren<ComicCoverWidget>()) {
        const Transform& card = widget->GetTransform();
        if (!card.Object().ActiveInHierarchy()) {
            continue;
        }
        ++cards;
        const Rect frame = card.WorldRect();
        const CardWalk walk(card);
        for (size_t i = 0; i < walk.parts.size(); ++i) {
            const CardPart& part = walk.parts[i];
            // Cutting a part down to the card must leave it unchanged. In a card from 0 to 100, a
            // part from 90 to 110 is cut to 90 to 100 and fails.
            EXPECT_TRUE(frame.Intersection(part.rect) == part.rect)
                << part.where << " runs out of its card: " << Describe(part.rect) << " in " << Describe(frame);
            // Starting behind `i` compares each pair once and no part with itself.
            for (size_t j = i + 1; j < walk.parts.size(); ++j) {
                EXPECT_FALSE(part.rect.Overlaps(walk.parts[j].rect))
                    << part.where << " lies over " << walk.parts[j].where << ": " << Describe(part.rect) << " and "
                    << Describe(walk.parts[j].rect);
            }
            for (const Cover& cover : walk.covers) {
                for (const auto& [order, rect] : part.drawn) {
                    // Only what is drawn later can hide a part, so a text over the card's art
                    // passes.
                    if (order < cover.order && rect.Overlaps(cover.rect)) {
                        ADD_FAILURE() << cover.where << " is drawn over " << part.where << ": " << Describe(cover.rect)
                                      << " over " << Describe(rect);
                        // One failure for each cover and part is enough, however many stars of a
                        // row it hides.
                        break;
                    }
                }
            }
        }
    }
    EXPECT_GT(cards, 0) << "no card shows";
}

void ExpectTextsInsideAndApart(std::string_view path, std::string_view frame,
                               std::initializer_list<std::string_view> leftOut) {
    SCOPED_TRACE(path);
    const std::vector<SceneObject*> shown = Script::VisibleNodes(path);
    if (shown.empty()) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    const SceneObject* root = shown.back();
    // Any other frame is looked up below the path, while "." takes the rectangle of the root
    // itself.
    const Rect panel = frame == "." ? root->GetTransform().WorldRect()
                                    : TestUI::WorldRect(std::string(path) + "/" + std::string(frame));
    std::vector<Inked> texts;
    for (Label* label : root->GetComponentsInChildren<Label>()) {
        if (!label->Object().ActiveInHierarchy() || !label->ShowsAnything() ||
            IsUnder(label->GetTransform(), root->GetTransform(), leftOut)) {
            continue;
        }
        // The reference holds only until the next text is added, as the vector may then move its
        // contents.
        Inked& text = texts.emplace_back(label->Object().Path() + " \"" + label->Text() + "\"", InkedRect(*label));
        EXPECT_TRUE(panel.Intersection(text.rect) == text.rect)
            << text.where << " runs out of " << frame << ": " << Describe(text.rect) << " in " << Describe(panel);
    }
    EXPECT_FALSE(texts.empty()) << "no text shows";
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(texts[i].rect.Overlaps(texts[j].rect)) << texts[i].where << " lies over " << texts[j].where;
        }
    }
}

void ExpectEveryTextReadable(std::string_view path, std::initializer_list<std::string_view> leftOut) {
    SCOPED_TRACE(path);
    // Takes the node that the path finds, and unlike the other two checks does not choose among
    // several visible ones.
    const SceneObject* root = SceneObject::Find(path);
    if (!root || !root->ActiveInHierarchy()) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    int texts = 0;
    for (Label* label : root->GetComponentsInChildren<Label>()) {
        if (!label->Object().ActiveInHierarchy() || !label->ShowsAnything() ||
            IsUnder(label->GetTransform(), root->GetTransform(), leftOut)) {
            continue;
        }
        ++texts;
        const auto& arranged = label->Arranged();
        const std::string where = label->Object().Path() + " \"" + label->Text() + "\"";
        // A style of 30 may be shrunk to 24 but not to 23, and a style of 20 may not be shrunk at
        // all. The 0.01 allows for rounding.
        EXPECT_GE(arranged.FontSize(), std::min(label->FontSize(), 24.0f) - 0.01f) << where << " is shrunk";
        // A node may be drawn scaled down, as a hero's card in a small seat is.
        const float shown = arranged.FontSize() * label->GetTransform().WorldScale().y;
        // The floor holds for the size on the screen: 36 at a scale of 0.7 is 25.2 and passes, 32
        // at the same scale is 22.4 and fails.
        EXPECT_GE(shown, 24.0f - 0.01f) << where << " is under the floor";
        EXPECT_FALSE(arranged.Overflows()) << where << " is cut short";
    }
    EXPECT_GT(texts, 0) << "no text shows";
}

}  // namespace tsr
