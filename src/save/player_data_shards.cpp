/*
 * Gives both shard tables an entry for three shard types; a repair leaves present entries alone, a
 * reset clears them first.
 */
#include "save/player_data.h"

namespace tsr {

void PlayerData::InitShardsTables() {
    shardsTables.Clear();
    shardsAcknowledgedCounts.Clear();
    RepairShardsTables();
}

void PlayerData::RepairShardsTables() {
    for (const ShardType type : {ShardType::Character, ShardType::Support, ShardType::Costume}) {
        shardsTables.TryAdd(type, {});
        shardsAcknowledgedCounts.TryAdd(type, {});
    }
}

}  // namespace tsr
