/*
 * Decides whether a field is shown by reading bool members of its object through reflection.
 */
#include "core/values/inspector_attributes.h"

#include "engine/base/checked.h"
#include "engine/reflect/record_type.h"

namespace tsr {

bool ShowIfAttribute::Validate(Instance object, std::span<const std::string> names) {
    const RecordType& type = Deref(object.Record());
    bool shown = true;
    for (const std::string& name : names) {
        const Member* member = type.FindMember(name);
        // Once one flag is false the rest are not read, so a later true cannot show the field
        // again. An empty list shows it.
        if (shown && member && member->CanGet() && member->Type().Is<bool>()) {
            member->Inspect(object.address, [&](const void* flag) { shown = *static_cast<const bool*>(flag); });
        }
    }
    return shown;
}

}  // namespace tsr
