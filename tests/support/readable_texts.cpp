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
#include "engine/ui/graphics/label.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

bool IsUnder(const Transform& node, const Transform& root, std::initializer_list<std::string_view> names) {
    for (const Transform* at = &node; at && at != &root; at = at->Parent()) {
        if (std::ranges::find(names, std::string_view(at->Object().Name())) != names.end()) {
            return true;
        }
    }
    return false;
}

struct Inked {
    std::string where;
    Rect rect;
};

std::string Describe(const Rect& rect) {
    return fmt::format("({}, {}) to ({}, {})", rect.x, rect.y, rect.Max().x, rect.Max().y);
}

// The lines that the label draws, on the screen.
Rect InkedRect(Label& label) {
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    const Transform& transform = label.GetTransform();
    for (const TextLine& line : label.Arranged().Lines()) {
        for (const Vec2 corner :
             {line.box.Min(), line.box.Max(), Vec2(line.box.x, line.box.Max().y), Vec2(line.box.Max().x, line.box.y)}) {
            const Vec3 world = transform.TransformPoint(Vec3(corner, 0));
            low = {std::min(low.x, world.x), std::min(low.y, world.y)};
            high = {std::max(high.x, world.x), std::max(high.y, world.y)};
        }
    }
    return low.x <= high.x ? Rect::FromCorners(low, high) : Rect{};
}

}  // namespace

void ExpectTextsInsideAndApart(std::string_view path, std::string_view frame,
                               std::initializer_list<std::string_view> leftOut) {
    SCOPED_TRACE(path);
    const std::vector<SceneObject*> shown = Script::VisibleNodes(path);
    if (shown.empty()) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    const SceneObject* root = shown.back();
    const Rect panel = frame == "." ? root->GetTransform().WorldRect()
                                    : TestUI::WorldRect(std::string(path) + "/" + std::string(frame));
    std::vector<Inked> texts;
    for (Label* label : root->GetComponentsInChildren<Label>()) {
        if (!label->Object().ActiveInHierarchy() || !label->ShowsAnything() ||
            IsUnder(label->GetTransform(), root->GetTransform(), leftOut)) {
            continue;
        }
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
        EXPECT_GE(arranged.FontSize(), std::min(label->FontSize(), 24.0f) - 0.01f) << where << " is shrunk";
        // A node may be drawn scaled down, as a hero's card in a small seat is.
        const float shown = arranged.FontSize() * label->GetTransform().WorldScale().y;
        EXPECT_GE(shown, 24.0f - 0.01f) << where << " is under the floor";
        EXPECT_FALSE(arranged.Overflows()) << where << " is cut short";
    }
    EXPECT_GT(texts, 0) << "no text shows";
}

}  // namespace tsr
