// The war window's attacks: the battle record, the mission that fights it, and the attack briefing.

#include "alliance/ava_battle.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "heroes/character_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"

namespace tsr {

// Prepares a war battle and its briefing from the window's state. `SetMissionGameState` gathers
// the schedule, the domain, the front and the offensive counts into an `AVABattle`, hands that to
// the mission named by `avaMissionID`, then passes the mission on to the game state and the
// overlay. `OpenPIPWithAttackMission` looks the mission up by the same id and moves the view to
// `AttackInfo` once the overlay has opened the briefing. The `Initialize` overload here takes its
// names and numbers from records and a map node instead of loose values. The remaining methods are
// developer aids that forward to the front panel, list character ids or lay out text.
bool AVABattle::Initialize(const Defenders* defenders, const OperationSchedule& schedule, const AVADomainData& domain,
                           const FrontData& front, const AVAMapNode& node, std::string_view buffId,
                           std::string_view affiliationId, int offensiveCount, int engagementCount) {
    // A node id that is not a number becomes objective -1 and is passed on; nothing stops here
    // because of it.
    const int objectiveId = engine::ParseInt(node.NodeID()).value_or(-1);
    return Initialize(defenders, front.controlledBy, schedule.opponentAllianceName, domain.AssetName(), front.index,
                      objectiveId, node.Object().Name(), buffId, affiliationId, front.starLimit, offensiveCount,
                      engagementCount);
}

namespace {

// Null stands both for an absent manager and for a null answer to the id, so callers test one
// pointer.
Mission* FindMission(std::string_view id) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions ? missions->GetMission(id) : nullptr;
}

}  // namespace

bool AVAMaps::SetMissionGameState(const Defenders& defenders, const FrontData& front, int objectiveId,
                                  std::string_view objectiveName, std::string_view buffId,
                                  std::string_view affiliationId) {
    if (engine::IsBlank(avaMissionID)) {
        Log::Warning("No AvA mission ID is specified!");
        return false;
    }
    Mission* mission = FindMission(avaMissionID);
    if (!mission) {
        Log::Warning("Could not find AvA mission (ID '{}'); cannot start battle", avaMissionID);
        return false;
    }
    auto battle = std::make_shared<AVABattle>();
    // Without a schedule or a domain the names go in as empty strings, so their absence alone does
    // not end the attempt here.
    if (!battle->Initialize(&defenders, front.controlledBy,
                            currOperationData ? currOperationData->opponentAllianceName : "",
                            currDomainData ? currDomainData->AssetName() : "", front.index, objectiveId, objectiveName,
                            buffId, affiliationId, front.starLimit, offensiveCount, offensiveEngagementCount)) {
        ShowErrorDialog(ErrorCode::AVA_BATTLE_DATA_CONSTRUCT);
        return false;
    }
    // The record is attached before the mission goes to the manager and the overlay below, so both
    // receive a mission that already carries it.
    if (!mission->SetAVAData(battle)) {
        ShowErrorDialog(ErrorCode::AVA_BATTLE_DATA_ASSIGN);
        return false;
    }
    // The manager, the game state and the overlay are each optional: a missing one skips its step
    // and the result is still true.
    if (MissionManager* missions = MissionManager::GetInstance()) {
        missions->SetMissionGameStateData(*mission);
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->ClearTimers();
    }
    if (AVAMapsUI* ui = currentUI()) {
        ui->SetEnemyPortraitData(*mission);
    }
    return true;
}

bool AVAMaps::OpenPIPWithAttackMission(std::string_view objectiveName, int objectiveIndex) {
    if (engine::IsBlank(avaMissionID)) {
        Log::Warning("No AvA mission ID is specified!");
        return false;
    }
    Mission* mission = FindMission(avaMissionID);
    if (!mission) {
        ShowErrorDialog(ErrorCode::NO_MISSION_DATA);
        Log::Warning("Could not find AvA mission (ID '{}'); cannot start battle", avaMissionID);
        return false;
    }
    AVAMapsUI* ui = currentUI();
    // The view changes after the overlay has accepted the mission. If there is no overlay or it
    // refuses, the view stays as it was and the caller gets false.
    if (ui && ui->OpenPIP(mission, objectiveName, objectiveIndex)) {
        SetState(State::AttackInfo);
        return true;
    }
    return false;
}

void AVAMaps::SetRandomDefendersOnServer() {
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        segment->SetRandomDefendersOnServer();
    }
}

void AVAMaps::SetDefendersOnServer(const std::vector<std::string>& characterIds) {
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        segment->SetDefendersOnServer(characterIds);
    }
}

void AVAMaps::SetRandomPartiallyDefeatedDefendersLocal() {
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        segment->SetRandomPartiallyDefeatedDefendersLocal();
    }
}

void AVAMaps::AddDefenders(const std::vector<std::string>& /*characterIds*/) {}

std::vector<std::string> AVAMaps::GetCharacterIDs() {
    std::vector<std::string> ids{""};
    for (const HString& id : CharacterManager::GetOrderedPlayableCharacters()) {
        ids.push_back(id.ToString());
    }
    return ids;
}

// Breaks the line after an opening bracket, a comma or a semicolon and before a closing bracket,
// while empty pairs stay together. With `indentSize` 2, "{a=1, b=[]}" becomes the four lines "{",
// "  a=1,", "  b=[]" and "}".
std::string AVAMaps::FormatObjectString(std::optional<std::string_view> value, int indentSize) {
    if (!value) {
        return "null";
    }
    // One buffer for every call, as the aid always had.
    static std::string buffer;
    buffer.clear();
    const std::string_view text = *value;
    int indent = 0;
    const auto newLine = [&] {
        buffer += '\n';
        buffer.append(static_cast<size_t>(indent), ' ');
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A zero character stands in for the missing neighbour at either end; it equals no
        // bracket, so the tests below need no bounds checks.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const char previous = i > 0 ? text[i - 1] : '\0';
        // Line breaks of the input are dropped, but the neighbours are read from the raw text: a
        // bracket pair with a line break between is not treated as empty.
        if (c == '\n' || c == '\r') {
            continue;
        }
        if (c == ' ' && (buffer.empty() || buffer.back() == '\n' || buffer.back() == ' ')) {
            // A space that would start a line.
            const size_t lineStart = buffer.rfind('\n');
            // The line so far must hold nothing but spaces for this one to be dropped, so a double
            // space in the middle of a line survives.
            if (buffer.empty() || buffer.find_first_not_of(' ', lineStart == std::string::npos ? 0 : lineStart + 1) ==
                                      std::string::npos) {
                continue;
            }
        }
        if ((c == ']' || c == '}') && previous != '[' && previous != '{') {
            // Held at zero for text with more closing than opening brackets; a negative indent
            // would turn into a huge count in the cast to `size_t`.
            indent = std::max(0, indent - indentSize);
            newLine();
        }
        buffer += c;
        if (c == ',' || c == ';') {
            newLine();
        } else if ((c == '[' || c == '{') && next != ']' && next != '}') {
            indent += indentSize;
            newLine();
        }
    }
    return buffer;
}

}  // namespace tsr
