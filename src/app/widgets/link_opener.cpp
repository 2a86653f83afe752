/*
 * Follows links tapped in a label, after checking each against the allowed kinds. The label takes
 * pointer hits only as the component is enabled, and a tap beside a link does nothing.
 */
#include "app/widgets/link_opener.h"

#include <algorithm>

#include "app/game_app.h"
#include "content/records/ui_names.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(LinkOpener, Component) {}

namespace {

// They only move between screens: none spends or deletes anything.
constexpr std::string_view kLinkTriggers[] = {UITrigger::kBack,       UITrigger::kClose,   UITrigger::kCombinedStore,
                                              UITrigger::kMainMenu,   UITrigger::kOptions, UITrigger::kQuests,
                                              UITrigger::kSeasonPass, UITrigger::kVipPopup};

}  // namespace

bool LinkOpener::MayOpen(std::string_view link) {
    link = Trim(link, "'\"");
    if (link.starts_with(GameApp::kTransitionsUrl)) {
        // One trigger that is not in kLinkTriggers refuses the whole link, even if the others are
        // known.
        return std::ranges::all_of(
            Split(link.substr(GameApp::kTransitionsUrl.size()), ','),
            [](const std::string& trigger) { return std::ranges::count(kLinkTriggers, Trim(trigger)) > 0; });
    }
    const std::string address = ToLowerAscii(link);
    return address.starts_with("http://") || address.starts_with("https://");
}

void LinkOpener::OnCreate() {
    text = GetComponent<Label>();
}

void LinkOpener::TakeHits(bool take) const {
    // An object without a label has nothing to switch, and its clicks find no link.
    if (text) {
        text->raycastTarget = take;
    }
}

void LinkOpener::OnPointerClick(PointerEvent& event) {
    const std::string* link = text ? text->LinkAt(event.position) : nullptr;
    if (!link) {
        return;
    }
    if (MayOpen(*link)) {
        GameApp::OpenURL(*link);
    } else {
        Log::Warning("LinkOpener::OnPointerClick - Refused the link '{}'", *link);
    }
}

}  // namespace tsr
