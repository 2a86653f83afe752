/*
 * Answers support desk calls by recording them in public fields, with the user id also written to
 * the state file. Install has to succeed before Login can, and the two refusal fields make either
 * one fail on demand. Logout replaces the stored state with an empty object.
 */
#include "services/local/local_support_desk.h"

#include <stdexcept>

#include "engine/json/json.h"
#include "platform/local/local_service.h"

namespace tsr {
namespace {

constexpr std::string_view kSupportDeskStateFile = "support_desk.json";

}  // namespace

ISupportDeskService* ISupportDeskService::Get() {
    // Callers must expect null while `available` is false.
    return LocalSupportDesk::available ? &LocalSupportDesk::Get() : nullptr;
}

LocalSupportDesk& LocalSupportDesk::Get() {
    static LocalSupportDesk& desk = *new LocalSupportDesk;  // Outlives the managers.
    return desk;
}

void LocalSupportDesk::Install(const std::string& appId, const std::string& domain,
                               const OrderedMap<std::string, bool>&) {
    if (refusesInstall || appId.empty() || domain.empty()) {
        throw std::runtime_error("The support desk refused the installation.");
    }
    installed = true;
}

bool LocalSupportDesk::Login(const OrderedMap<std::string, std::string>& userData) {
    // Counts refused attempts too.
    ++logins;
    if (!installed || refusesLogin) {
        return false;
    }
    loggedInUserId = userData.GetOr("userId");
    // Read first so that other keys in the file are kept.
    Json state = LocalService::ReadState(kSupportDeskStateFile);
    state.Set("userId", Json(loggedInUserId));
    LocalService::WriteState(kSupportDeskStateFile, state);
    return true;
}

void LocalSupportDesk::Logout() {
    ++logouts;
    loggedInUserId.clear();
    LocalService::WriteState(kSupportDeskStateFile, Json::Object());
}

void LocalSupportDesk::ShowSingleFAQ(const std::string& publishId, const OrderedMap<std::string, std::string>&) {
    faqsShown.push_back(publishId);
}

}  // namespace tsr
