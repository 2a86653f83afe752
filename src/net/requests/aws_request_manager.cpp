#include "net/requests/aws_request_manager.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AwsRequestManager, Component) {}

void AwsRequestManager::Submit(AwsWebRequestPtr request) {
    submittedRequests.push_back(std::move(request));
}

void AwsRequestManager::Update() {
    for (Slot& slot : activeRequests) {
        if (!submittedRequests.empty() && slot.task.IsDone()) {
            slot.request = std::move(submittedRequests.front());
            submittedRequests.pop_front();
            slot.task = Deref(slot.request.get()).Call();
        }
    }
}

void AwsRequestManager::OnDisable() {
    for (const Slot& slot : activeRequests) {
        if (slot.request) {
            slot.request->Cancel();
        }
    }
}

}  // namespace tsr
