#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

class ComicBaseData;
class ComicCharacter;
class ComicProgressData;
struct EarnedFromData;
struct SellResultItemComic;
enum class CurrencyType;

// A comic that the player owns: its definition and its progress. Only the progress is saved.
class Comic {
public:
    using Currencies = SerializableDictionary<CurrencyType, int64_t>;

    Comic(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData);
    virtual ~Comic() = default;

    ComicBaseData* GetBaseData() const { return baseData; }
    const std::shared_ptr<ComicProgressData>& GetProgressData() const { return progressData; }
    std::string GetIdentifier() const;
    HString GetIdentifierHString() const;
    int GetRarityValue() const;
    int64_t GetInstanceID() const;
    bool IsSpecialEdition() const;
    bool IsConsolationPrize() const;

    std::string GetLocalizedName(bool bAllCaps = false) const;
    std::string GetLocalizedSubtitle(bool bAllCaps = false) const;
    std::string GetLocalizedTypeDescription(bool bAllCaps = false) const;
    bool DisplaySubtitleOnSmallComic() const;
    std::string GetLocalizedAttributionLine1() const;
    std::string GetLocalizedAttributionLine2() const;
    std::string GetLocalizedAttributionLine3() const;
    std::string GetLocalizedStory() const;
    SpriteReference GetCoverFilePath() const;
    SpriteReference GetCoverIconFilePath() const;

    // A team-up or costume card is an item comic whose item type says so, and a mystery card is known by its
    // definition, so no kind answers true to those three.
    virtual bool IsCharacterComic() const { return false; }
    virtual bool IsItemComic() const { return false; }
    virtual bool IsMysteryComic() const { return false; }
    virtual bool IsTeamUpComic() const { return false; }
    virtual bool IsSupportComic() const { return false; }
    virtual bool IsCostumeComic() const { return false; }
    bool IsCurrencyComic() const;
    // No comic serves as material for an upgrade.
    virtual bool CanBeUsedForAbilityUpgrade(std::string_view /*sCharacterRecruitmentGroup*/, int /*uSlot*/,
                                            int64_t /*uUpgradingComicInstanceID*/) const {
        return false;
    }
    virtual bool CanBeUsedToUpgradeCharacter(const ComicCharacter* /*pOther*/) const { return false; }

    // Whether the player has yet to be shown it.
    bool GetAwardNotification() const;
    void SetAwardNotification(bool pending);
    // Moves the comic to the definition of its ascended form; an unknown one leaves the old definition.
    virtual void NotifyAscended(std::string_view newBaseID);

    int GetSellResultCurrency(CurrencyType currency) const;
    Currencies GetSellResultCurrencies() const;
    SellResultItemComic GetSellResultItemComic() const;
    // Grants the proceeds and marks the comic, which the manager then removes.
    void Sell(const EarnedFromData& earnedFrom);
    // Each marks the comic for the manager to remove.
    void BindForAscension();
    void InternalMarkForDelete();
    bool GetPendingDeletion() const;

protected:
    void SetBaseData(ComicBaseData* definition) { baseData = definition; }

private:
    // A sale pays for the comic at its level, and for each banked cover at level 1.
    virtual int SellLevel() const { return 0; }
    virtual int BankedCovers() const { return 0; }

    ComicBaseData* baseData;
    std::shared_ptr<ComicProgressData> progressData;
};

}  // namespace tsr
