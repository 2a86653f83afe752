#include "support/readable_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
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

}  // namespace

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
