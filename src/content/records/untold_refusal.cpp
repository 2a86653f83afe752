/*
 * Gives each part of a refused spend or undone sale its key, so that the notice can be stored
 * until it is shown.
 */
#include "content/records/untold_refusal.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(UntoldRefusal) {
    TSR_FIELD(spentOn).Key("SpentOn");
    TSR_FIELD(subject).Key("Subject");
    TSR_FIELD(instanceId).Key("InstanceId");
    TSR_FIELD(comicId).Key("ComicId");
    TSR_FIELD(orix).Key("Orix");
    TSR_FIELD(heroPoints).Key("HeroPoints");
}

}  // namespace tsr
