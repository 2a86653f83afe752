#pragma once

#include "engine/scene/component.h"

namespace tsr::engine {
class Label;
}

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The controls of a text dialog, beside it on the root of its template.
class TextDialogueBuyBoxComponents : public Component {
public:
    Ref<Label> title;
    Ref<Label> body;

    Ref<TSRButton> button1;
    Ref<TSRButton> button2;
    Ref<Label> button1Label;
    Ref<Label> button2Label;
    // Dismisses the dialog.
    Ref<TSRButton> doneButton;
    // Does the same, in the place of the options while there are none.
    Ref<TSRButton> okButton;

    Ref<SceneObject> purchaseSlotWidget;
    Ref<Label> buySlotText;
    Ref<Label> orixCostText;
    Ref<Label> heroPointsCostText;

    Ref<SimpleAnimator> animator;
};

}  // namespace tsr
