#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/alliance_role.h"
#include "content/records/server_character_data.h"

namespace tsr {

class CharacterProgressData;
class SupportProgressData;
struct PVPReceiveInfo;

// A battle against another player's team, offered by the server and saved with the versus mission that carries it.
// Shared by identity.
class PVPBattle {
public:
    // False when the data names no usable team; the opponent's identity stays filled in.
    bool Initialize(const PVPReceiveInfo* data);
    // Ends the battle: sends the result and predicts the player's new rating.
    void SetAsComplete(bool won, int losses, bool retreated, bool heroic, int teamHealthBefore, int teamHealthAfter,
                       const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                       const std::vector<std::shared_ptr<SupportProgressData>>& supports);

    // Keeps the player's team as the result would name it, when the battle starts: a battle that the game's closing
    // cuts short is reported at the next start as lost with it.
    void KeepFightingTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                          const std::vector<std::shared_ptr<SupportProgressData>>& supports);

    // Stops the opponent's team from recovering; false at the first missing member.
    bool PostSerialize();
    void GiveEnemiesFullHealth();
    bool ContainsDeprecatedCharacter() const;

    const std::string& GetBattleID() const { return battleID; }
    const std::string& GetLeaderboardGuid() const { return leaderboardGuid; }
    const std::string& GetOpponentName() const { return opponentName; }
    const std::string& GetOpponentGuid() const { return opponentGuid; }
    int GetOpponentRating() const { return rating; }
    bool IsRetaliation() const { return retaliation; }
    bool IsComplete() const { return complete; }
    const std::vector<std::shared_ptr<CharacterProgressData>>& GetEnemyData() const { return enemyCharData; }
    const std::vector<std::shared_ptr<SupportProgressData>>& GetEnemySupportData() const { return enemySupportData; }
    const std::string& GetOpponentAllianceName() const { return opponentAllianceName; }
    const std::string& GetOpponentAllianceGuid() const { return opponentAllianceGuid; }
    AllianceRole GetOpponentAllianceRole() const { return opponentAllianceRole; }
    void SetChapter(std::string_view chapterId) { chapterListIdentifier = chapterId; }

    std::string battleID;
    std::string leaderboardGuid;
    std::string opponentName;
    std::string opponentGuid;
    int rating = 0;                   // The opponent's.
    int playerPreCompleteRating = 0;  // The player's before the result, within 0..9999.
    bool retaliation = false;         // The opponent attacked first.
    bool complete = false;
    std::vector<std::shared_ptr<CharacterProgressData>> enemyCharData;
    std::vector<std::shared_ptr<SupportProgressData>> enemySupportData;  // One for each character; may be null.
    std::string opponentAllianceName;
    std::string opponentAllianceGuid;
    AllianceRole opponentAllianceRole = AllianceRole::Applicant;
    std::string chapter;  // Saved; nothing sets it.
    std::string chapterListIdentifier;
    // The player's, from the battle's start; empty before it, and in a record saved before the game kept it.
    std::vector<ServerCharacterData> fightingTeam;
    int fightingTeamRating = 0;
};

}  // namespace tsr
