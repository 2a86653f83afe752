#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

class ComicBaseData;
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
    int GetRarityValue() const;
    int64_t GetInstanceID() const;

    virtual bool IsCharacterComic() const { return false; }
    virtual bool IsSupportComic() const { return false; }
    bool IsItemComic() const;
    bool IsCurrencyComic() const;

    // Whether the player has yet to be shown it.
    bool GetAwardNotification() const;
    void SetAwardNotification(bool pending);
    void NotifyAscended(std::string_view newBaseID);

    int GetSellResultCurrency(CurrencyType currency) const;
    Currencies GetSellResultCurrencies() const;
    SellResultItemComic GetSellResultItemComic() const;
    // Grants the proceeds and marks the comic, which the manager then removes.
    void Sell(const EarnedFromData& earnedFrom);

private:
    // A sale pays for the comic at its level, and for each banked cover at level 1.
    virtual int SellLevel() const { return 0; }
    virtual int BankedCovers() const { return 0; }

    ComicBaseData* baseData;
    std::shared_ptr<ComicProgressData> progressData;
};

}  // namespace tsr
