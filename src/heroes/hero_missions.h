#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class CharacterBaseData;
class INonPlayerTeammateData;
class Mission;
struct LeaderboardCharacterBuffInfo;

// What the catalogue, the heroes' progress and a team's line-up ask of the missions and the events above them: a
// mission's kind, chapter and team rules, what it lends, and what a chapter's event makes of a hero. The heroes own
// this, so that they include none of them; the missions implement it, and set up how it is found as the program
// starts. A mission stays the missions' own: the heroes hold it only by reference and ask about it here.
class HeroMissions {
public:
    using Loans = std::vector<std::shared_ptr<INonPlayerTeammateData>>;

    // Null when nothing has set up how to find it.
    static HeroMissions* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(HeroMissions* (*find)()) { finder = find; }

    // Whether there is a mission manager.
    virtual bool HasMissions() const = 0;
    // Null for an identifier that names no mission; throws while there is no mission manager.
    virtual Mission* GetMission(std::string_view missionId) const = 0;
    // Null for an empty identifier, one that names no mission, and while there is no mission manager.
    virtual const Mission* FindValidMission(std::string_view missionId) const = 0;

    // Of a mission.
    virtual std::string GetIdentifier(const Mission& mission) const = 0;
    virtual HString GetChapter(const Mission& mission) const = 0;
    virtual bool IsPVP(const Mission& mission) const = 0;
    virtual bool IsAVA(const Mission& mission) const = 0;
    virtual bool IsCompleted(const Mission& mission, bool checkBaseMissionOnly) const = 0;
    virtual int GetMaxCharacterSlots(const Mission& mission) const = 0;
    virtual std::span<const HString> GetRequiredCategoriesForSlot(const Mission& mission, int slot) const = 0;
    virtual int GetRequiredCategoryLevelForSlot(const Mission& mission, int slot) const = 0;
    virtual bool MeetsSlotRequiredCategories(const Mission& mission, int slot,
                                             const CharacterBaseData& character) const = 0;
    virtual const Loans& GetLoanedCharacters(Mission& mission) const = 0;
    // Null without a match.
    virtual std::shared_ptr<INonPlayerTeammateData> FindFirstMatchingLoanCharacter(
        const Mission& mission, const Loans& loans, const OrderedSet<std::string>& excludedPlayGroups,
        std::span<const HString> requiredCategories, int requiredLevel, std::string_view missionId) const = 0;

    // What the chapter's event, while it is valid, makes of the heroes of a recruitment group; null for nothing.
    virtual const LeaderboardCharacterBuffInfo* FindChapterCharacterBuff(std::string_view chapter,
                                                                         std::string_view recruitmentGroup) const = 0;

protected:
    ~HeroMissions() = default;

private:
    static inline constinit HeroMissions* (*finder)() = nullptr;
};

}  // namespace tsr
