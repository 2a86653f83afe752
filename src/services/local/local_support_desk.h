#pragma once

#include <string>
#include <vector>

#include "services/support_desk_service.h"

namespace tsr {

// A support desk that keeps who is logged in under `local_services/` and shows nothing. Its fields let a test steer it.
class LocalSupportDesk final : public ISupportDeskService {
public:
    static LocalSupportDesk& Get();

    // False makes the SDK unavailable, as on a desktop.
    static inline bool available = false;
    bool refusesInstall = false;
    bool refusesLogin = false;

    bool installed = false;
    std::string loggedInUserId;
    int logins = 0;
    int logouts = 0;
    std::vector<std::string> faqsShown;

    void Install(const std::string& appId, const std::string& domain,
                 const OrderedMap<std::string, bool>& configuration) override;
    bool Login(const OrderedMap<std::string, std::string>& userData) override;
    void Logout() override;
    void ShowSingleFAQ(const std::string& publishId, const OrderedMap<std::string, std::string>& config) override;
};

}  // namespace tsr
