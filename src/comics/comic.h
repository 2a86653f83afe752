#pragma once

#include <memory>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

class ComicBaseData;
class ComicProgressData;
struct SellResultItemComic;
enum class CurrencyType;

// A comic that the player owns: its definition and its progress.
class Comic {
public:
    Comic(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData);
    virtual ~Comic() = default;
    virtual bool IsSupportComic() const { return false; }
    virtual bool IsItemComic() const { return false; }
    int64_t GetInstanceID() const;
    int GetSellResultCurrency(CurrencyType currency) const;
    SerializableDictionary<CurrencyType, int64_t> GetSellResultCurrencies() const;
    SellResultItemComic GetSellResultItemComic() const;

    void SetAwardNotification(bool pending);
};

}  // namespace tsr
