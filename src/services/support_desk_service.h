#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace tsr {

// The support desk's SDK.
class ISupportDeskService {
public:
    // Null where the SDK is not available.
    static ISupportDeskService* Get();

    // Each throws when the desk refuses.
    virtual void Install(const std::string& appId, const std::string& domain,
                         const OrderedMap<std::string, bool>& configuration) = 0;
    // False when the desk refuses.
    virtual bool Login(const OrderedMap<std::string, std::string>& userData) = 0;
    virtual void Logout() = 0;
    virtual void ShowSingleFAQ(const std::string& publishId, const OrderedMap<std::string, std::string>& config) = 0;

protected:
    ~ISupportDeskService() = default;
};

}  // namespace tsr
