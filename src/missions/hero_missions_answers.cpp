/*
 * Puts the mission and events managers behind the HeroMissions interface, so that hero code can
 * ask about missions without reaching for the managers. One object without state of its own passes
 * each question either to a manager, looked up afresh on each call, or to the Mission handed in. A
 * static initialiser gives HeroMissions a finder that returns this object, so the finder must be
 * in place before heroes ask.
 */
#include <algorithm>

#include "content/records/leaderboard_types.h"
#include "engine/base/checked.h"
#include "heroes/hero_missions.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/leaderboard.h"

namespace tsr {

namespace {

// Answers the heroes from the mission and events managers of the moment, each of which may be missing.
class MissionsForTheHeroes final : public HeroMissions {
public:
    bool HasMissions() const override { return MissionManager::GetInstance() != nullptr; }

    // Expects a manager to exist, which HasMissions tells beforehand; FindValidMission is the one
    // that copes with a missing manager.
    Mission* GetMission(std::string_view missionId) const override {
        return Deref(MissionManager::GetInstance()).GetMission(missionId);
    }

    // Gives null for an empty id, a missing manager and an id that the manager does not accept.
    // The validity check runs before the lookup, so GetMission is asked only for ids that passed
    // it.
    const Mission* FindValidMission(std::string_view missionId) const override {
        const MissionManager* missions = missionId.empty() ? nullptr : MissionManager::GetInstance();
        return missions && missions->IsMissionIdentifierValid(missionId) ? missions->GetMission(missionId) : nullptr;
    }

    std::string GetIdentifier(const Mission& mission) const override { return mission.identifier.ToString(); }
    HString GetChapter(const Mission& mission) const override { return mission.chapter; }
    bool IsPVP(const Mission& mission) const override { return mission.IsPVP(); }
    bool IsAVA(const Mission& mission) const override { return mission.IsAVA(); }
    bool IsCompleted(const Mission& mission, bool checkBaseMissionOnly) const override {
        return mission.IsCompleted(checkBaseMissionOnly);
    }
    int GetMaxCharacterSlots(const Mission& mission) const override { return mission.maxCharacterSlots; }
    std::span<const HString> GetRequiredCategoriesForSlot(const Mission& mission, int slot) const override {
        return mission.GetRequiredCategoriesForSlot(slot);
    }
    int GetRequiredCategoryLevelForSlot(const Mission& mission, int slot) const override {
        return mission.GetRequiredCategoryLevelForSlot(slot);
    }
    bool MeetsSlotRequiredCategories(const Mission& mission, int slot,
                                     const CharacterBaseData& character) const override {
        return mission.MeetsSlotRequiredCategories(slot, character);
    }
    const Loans& GetLoanedCharacters(Mission& mission) const override { return mission.GetLoanedCharacters(); }
    std::shared_ptr<INonPlayerTeammateData> FindFirstMatchingLoanCharacter(
        const Mission& mission, const Loans& loans, const OrderedSet<std::string>& excludedPlayGroups,
        std::span<const HString> requiredCategories, int requiredLevel, std::string_view missionId) const override {
        return mission.FindFirstMatchingLoanCharacter(loans, excludedPlayGroups, requiredCategories, requiredLevel,
                                                      missionId);
    }

    // The result points into the leaderboard's own buff list and does not keep it alive, so it
    // holds good only while that leaderboard lives and its list stays unchanged.
    const LeaderboardCharacterBuffInfo* FindChapterCharacterBuff(std::string_view chapter,
                                                                 std::string_view recruitmentGroup) const override {
        const EventsManager* events = EventsManager::GetInstance();
        const auto leaderboard = events ? events->GetChapterLeaderboard(chapter) : nullptr;
        if (!leaderboard || !leaderboard->isValid) {
            return nullptr;
        }
        const auto& buffs = leaderboard->characterBuffs;
        // The first entry of the group wins. With buffs for A, B and B, asking for B gives the
        // second entry, and asking for C gives null.
        const auto buff =
            std::ranges::find(buffs, recruitmentGroup, &LeaderboardCharacterBuffInfo::characterRecruitmentGroup);
        return buff != buffs.end() ? &*buff : nullptr;
    }
};

// The heroes ask their questions of the missions through the interface that they own, and find them by it.
const bool kFoundByTheHeroes = [] {
    // Being static, the object outlives this initialiser, so the address that the finder returns
    // stays valid, and the finder needs no capture to reach it.
    static MissionsForTheHeroes answers;
    HeroMissions::SetFinder([]() -> HeroMissions* { return &answers; });
    return true;
}();

}  // namespace
}  // namespace tsr
