/*
 * Registers the names of the shard kinds; Count is 6, the number of kinds before it.
 */
#include "content/records/shard_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(ShardType, Character, Support, Costume, WildCardCharacter, WildCardSupport, WildCardCharacterAll, Count);

}  // namespace tsr
