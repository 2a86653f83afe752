/*
 * Passes the caller's text straight to one label, without localising it or keeping a copy here.
 */
#include "screens/rewards/quest_list_locked.h"

#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(QuestListLocked, Component) {
    TSR_FIELD(txtLocked);
}

void QuestListLocked::SetLockedText(std::string_view text) {
    txtLocked->SetText(text);
}

}  // namespace tsr
