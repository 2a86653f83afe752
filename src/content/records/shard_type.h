#pragma once

namespace tsr {

// What a shard counts toward. Wild cards stand in for any of their kind.
enum class ShardType { Character, Support, Costume, WildCardCharacter, WildCardSupport, WildCardCharacterAll, Count };

}  // namespace tsr
