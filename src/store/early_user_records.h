#pragma once

#include <memory>
#include <vector>

#include "content/records/early_user_records.h"
#include "core/components/singleton_behaviour.h"

namespace tsr {

struct EarlyUserSales;

// The sales and messages of a player's first hours, from the global settings.
class EarlyUserSaleConfig : public SingletonBehaviour<EarlyUserSaleConfig> {
public:
    using Sale = EarlyUserSale;
    using MOTD = EarlyUserMOTD;

    // Null when the settings hold none.
    static const EarlyUserSales* config();
    static std::vector<std::shared_ptr<EarlyUserSale>> GetSales();
    static std::vector<std::shared_ptr<EarlyUserMOTD>> GetMOTDs();
};

}  // namespace tsr
