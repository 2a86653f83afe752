/*
 * Wraps a shared progress record and forwards a chosen set of questions to it. The view keeps no
 * values of its own, so it shows later changes to the record, and copies of a view share that
 * record.
 */
#pragma once

#include <memory>
#include <optional>

#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

// What a screen may ask of a character's progress.
class CharacterProgressDataView {
public:
    explicit CharacterProgressDataView(std::shared_ptr<CharacterProgressData> record) : record(std::move(record)) {}

    CharacterProgressData& GetProgressData() const { return Deref(record); }
    std::optional<CharacterBaseDataView> GetBaseDataView() const {
        // The definition is looked up by identifier on each call rather than kept.
        return CharacterManager::GetCharacterBaseDataView(GetIdentifier());
    }
    const std::string& GetIdentifier() const { return GetProgressData().GetIdentifier(); }
    bool IsChampionStatusUnlocked() const { return GetProgressData().IsChampionStatusUnlocked(); }
    bool CanUnlockChampionStatus() const { return GetProgressData().CanUnlockChampionStatus(); }
    bool CanAscend() const { return GetProgressData().CanAscend(); }
    bool AtMaxEffectiveLevel() const { return GetProgressData().AtMaxEffectiveLevel(); }
    HString GetCostumeID() const { return GetProgressData().GetCostumeID(); }
    // Const applies only to the view's pointer: this changes the shared record, for its other
    // holders too.
    bool SetCostumeID(std::string_view costume) const { return GetProgressData().SetCostumeID(costume); }
    std::shared_ptr<ComicWidgetSmallConfig> GetConfig(std::string_view textureSymbol) const {
        return GetProgressData().GetConfig(textureSymbol);
    }

private:
    std::shared_ptr<CharacterProgressData> record;
};

}  // namespace tsr
