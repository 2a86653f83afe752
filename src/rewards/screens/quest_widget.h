#pragma once

#include <memory>

#include "core/components/ossa_behaviour.h"

namespace tsr {

class QuestData;

// The row that draws one quest: its text, progress, reward and claim button.
class QuestWidget : public OssaBehaviour {
public:
    // Told around a claim made on the row, so that its owner can wait for the claim's animation.
    class IClaimListener {
    public:
        virtual void AddPendingWidgetClaimAnimation() = 0;
        virtual void OnWidgetClaimAnimationComplete(bool updateImmediately) = 0;
        virtual void OnClaimFinished() = 0;

    protected:
        ~IClaimListener() = default;
    };

    struct Info {
        std::shared_ptr<QuestData> quest;
        IClaimListener* claimListener = nullptr;
    };

    void Setup(const Info& info);
    // The quest that the row shows now; null before `Setup`.
    const std::shared_ptr<QuestData>& GetQuest() const;
    // The pick-one-of-three popup's answer: -1 enables the claim button again, any other index claims that reward.
    void ReturnFromChoicePopup(int choice);

private:
    TSR_REFLECTED(QuestWidget);
};

}  // namespace tsr
