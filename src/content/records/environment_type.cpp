/*
 * Registers the scenery names, including RandomEnvironment (12) and the closing Count (13).
 */
#include "content/records/environment_type.h"

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh.h"

namespace tsr {

TSR_ENUM(EnvironmentType, Castle, City, Forest, HiTech, Underground, Winter, Space, Planet, Shadow, EnigmaA, EnigmaB,
         EnigmaC, RandomEnvironment, Count);

}  // namespace tsr
