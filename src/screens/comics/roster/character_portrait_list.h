#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/reactive.h"
#include "engine/base/ordered_map.h"

namespace tsr {

class INonPlayerTeammateData;

// The unfiltered content of a hero roster: the player's heroes and the loaned and descended ones that a screen offers.
// Its owner clears it, adds the heroes and declares the batch complete, which links every owned hero to the loaned
// copy of the same hero and publishes the batch.
class CharacterPortraitList : public OssaBehaviour {
public:
    using List = CharacterPortraitWidgetItemInfo::List;
    using Ptr = CharacterPortraitWidgetItemInfo::Ptr;
    using OnItemClicked = Delegate<void(CharacterPortraitWidgetItemInfo*)>;

    // The published batch. After the first it holds the list itself, so later batches notify nobody: owners queue a
    // refresh of the filtered view themselves.
    ReactiveVar<std::shared_ptr<List>> batchedData{std::make_shared<List>()};

    // Keeps the published value.
    void Clear();
    // Null, with an error logged, when the instance id is no number or the player has no such hero.
    Ptr AddOwnedCharacterData(std::string_view instanceIDStr, bool isLocked, bool matchesAnyRequirement,
                              const OnItemClicked& onItemClicked);
    Ptr AddLoanedCharacterData(const INonPlayerTeammateData& teammateData, const OnItemClicked& onItemClicked,
                               bool isLocked);
    Ptr AddDescendedCharacterData(const INonPlayerTeammateData& teammateData, const OnItemClicked& onItemClicked,
                                  bool isLocked);
    // One entry for each character and origin comic: a second call with the same gives the first entry unchanged.
    Ptr GetOrAddLoanedData(const INonPlayerTeammateData& teammateData, bool isLocked);
    void SetFinishedAddingCharacters();

    std::span<const Ptr> GetData() const { return *data; }
    // Logs an error when there is none.
    Ptr GetOwnedData(std::string_view instanceID) const;
    // With two entries or more, the one whose origin comic has that id; otherwise the first.
    Ptr GetLoanedData(std::string_view characterID, std::string_view ascendedInstanceIDStr) const;
    List GetLoanedDataList(std::string_view characterID) const;
    std::vector<List> GetLoanedDataLists() const;
    std::vector<List> GetDescendedDataLists() const;
    // By the character's identifier.
    List GetDataByRecruitmentGroup(std::string_view recruitmentGroup) const;

private:
    TSR_REFLECTED(CharacterPortraitList);

    void FlagDuplicatesOfLoanedCharacters();
    void AddToRecruitmentGroup(const Ptr& entry);

    std::shared_ptr<List> data = std::make_shared<List>();
    OrderedMap<std::string, Ptr> ownedDataPerInstanceID;
    OrderedMap<std::string, List> loanedDataPerCharacterID;
    OrderedMap<std::string, List> dataPerRecruitmentGroup;
};

}  // namespace tsr
