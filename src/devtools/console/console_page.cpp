/*
 * Fills a console page with copies of its templates, placed under content: named buttons, and
 * inputs for a command's parameters. A copy is named or set up before it is activated.
 */
#include "devtools/console/console_page.h"

#include "app/commands/debug_console_utility.h"
#include "devtools/console/console_parameter.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DebugConsoleButton, Component) {
    TSR_FIELD(button);
    TSR_FIELD(label);
}

TSR_TYPE(DebugConsolePage, Component) {
    TSR_FIELD(buttonTemplate);
    TSR_FIELD(parameterTemplate);
    TSR_FIELD(content);
}

Event<>& DebugConsoleButton::OnClick() const {
    return button->onClick;
}

void DebugConsoleButton::OnEnable() {
    // Without a getter the button keeps the state it has.
    if (button && isInteractableGetter) {
        button->SetInteractable(isInteractableGetter());
    }
}

DebugConsoleButton& DebugConsolePage::AddButton(const std::string& label, bool orderAlphabetically) {
    DebugConsoleButton& added = Instantiate(*buttonTemplate, content);
    added.Object().SetName(label);
    added.label->SetText(DebugConsoleUtility::NiceifyName(label));
    if (orderAlphabetically) {
        // The new button is the last child, which ends the search.
        int place = 0;
        // Compares object names, which are the raw labels and not the nicer text shown. With
        // "audio" and "video" in place, "input" passes the first, stops at the second and gets
        // place 1. An equal name also stops the search, so the newer button goes first.
        while (Collate(content->Child(place).Name(), label) < 0) {
            ++place;
        }
        added.GetTransform().SetSiblingIndex(place);
    }
    added.Object().SetActive(true);
    return added;
}

DebugConsoleParameter* DebugConsolePage::AddParameter(const CommandParameterInfo& parameterInfo) {
    if (parameterInfo.type == CommandParameterType::Invalid) {
        return nullptr;
    }
    DebugConsoleParameter& added = Instantiate(*parameterTemplate, content);
    added.Setup(parameterInfo);
    added.Object().SetActive(true);
    return &added;
}

}  // namespace tsr
