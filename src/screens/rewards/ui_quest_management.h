#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "app/widgets/lists/scrollable_element.h"
#include "core/events/event_dispatcher.h"
#include "engine/time/date_time.h"
#include "screens/rewards/quest_widget.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/quests/quest_data.h"

namespace tsr::engine {
class Label;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class QuestListLocked;
class ReRecycleScrollingList;
class SimpleAnimator;
class TimedQuestGroup;
class TSRButton;

// The header row of the daily quests: the time to their reset.
class QuestHeaderDaily : public ScrollableElement {
public:
    struct Info {
        DateTime resetTime;
    };

    void Setup(const Arg& data) override;
    Vec2 rectSize() const override { return _rectSize; }

    Ref<engine::Label> txtResetTimer;

protected:
    void Update() override;

private:
    TSR_REFLECTED(QuestHeaderDaily);

    Info info;
    Vec2 _rectSize{};
};

// The title of a master event, over the groups of its runs.
class QuestHeaderEventMaster : public ScrollableElement {
public:
    struct Info {
        std::string localizedEventName;
    };

    void Setup(const Arg& data) override;
    Vec2 rectSize() const override { return _rectSize; }

    Ref<engine::Label> txtEventName;

private:
    TSR_REFLECTED(QuestHeaderEventMaster);

    Info info;
    Vec2 _rectSize{};
};

// One event group's title with the time left to it, and then to the end of its grace period.
class QuestHeaderEventSingle : public ScrollableElement {
public:
    struct Info {
        std::string localizedEventName;
        DateTime resetTime;
        DateTime gracePeriodEnd;
    };

    void Setup(const Arg& data) override;
    Vec2 rectSize() const override { return _rectSize; }

    Ref<engine::Label> txtEventName;
    Ref<engine::Label> txtResetTimer;

protected:
    void Update() override;

private:
    TSR_REFLECTED(QuestHeaderEventSingle);

    Info info;
    Vec2 _rectSize{};
};

// An empty row of the quest list's templates.
class QuestSpacer : public ScrollableElement {
public:
    void Setup(const Arg& /*data*/) override {}
    Vec2 rectSize() const override { return _rectSize; }

private:
    TSR_REFLECTED(QuestSpacer);

    Vec2 _rectSize{};
};

// The quest screen: daily, event and milestone quests on three tabs, with the event groups' headers and countdowns, and
// badges with the number of quests to claim. Rows report their claims to it, and it rebuilds once they are done.
class UIQuestManagement : public Window, public QuestWidget::IClaimListener, public QuestManagementConditionScreen {
public:
    using QuestType = tsr::QuestType;

    // The open screen, or null.
    static UIQuestManagement* Inst();

    QuestType GetSelectedTab() const override { return selectedTab; }
    void SelectTab(QuestType type);
    void SelectInitialTab();
    void RefreshQuests(bool bSaveScrollPosition);
    void RefreshQuestsNextTick() { refreshQuestsNextTick = true; }
    void RefreshList(bool bRetainScrollPosition);
    void RefreshNotifications();
    bool AreEventsAvailable() const;

    void AddPendingWidgetClaimAnimation() override;
    void OnWidgetClaimAnimationComplete(bool bUpdateImmediately) override;
    void OnClaimFinished() override;

    void GoBack();
    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view bindingName) override;

#if TSR_DEVELOPER
    void CompleteAllQuests();
    void CompleteQuest(std::string_view id);
    std::vector<std::string> GetActiveQuests() const;
    void ResetAllQuests();
    void ResetDailyQuests();
    void ResetEventQuests();
    void ResetPermanentQuests();
#endif

    // The tab names, in capitals or not.
    static std::string TabName(QuestType type, bool lowerCase);

    std::vector<QuestType> preferredTabOrder{QuestType::Daily, QuestType::Event, QuestType::Permanent};
    int PendingClaimAnimations() const { return pendingClaimAnimations; }
    ReRecycleScrollingList& QuestScrollList() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    TSR_REFLECTED(UIQuestManagement);

    void Gather();
    void OnQuestEvent(EventArgs arguments);
    void OnQuestProgressEvent(EventArgs arguments);
    void Subscribe(bool on);
    void SelectDaily() { SelectTab(QuestType::Daily); }
    void SelectEvent() { SelectTab(QuestType::Event); }
    void SelectPermanent() { SelectTab(QuestType::Permanent); }

    QuestType selectedTab = QuestType::Daily;
    bool hasSelectedTab = false;
    std::vector<std::shared_ptr<TimedQuestGroup>> timedQuestGroups;
    std::vector<std::shared_ptr<QuestData>> quests;
    std::vector<Ref<TSRButton>> tabToggles = std::vector<Ref<TSRButton>>(3);
    Ref<engine::ScrollView> questScrollRect;
    Ref<ReRecycleScrollingList> questScrollListLandscape;
    Ref<ReRecycleScrollingList> questScrollListPortrait;
    Ref<QuestListLocked> questListLocked;
    Ref<SceneObject> eventTab;
    std::vector<Ref<SceneObject>> tabNotifications = std::vector<Ref<SceneObject>>(3);
    std::vector<Ref<engine::Label>> txtNotificationAmounts = std::vector<Ref<engine::Label>>(3);
    std::vector<Ref<engine::Label>> btnTabs = std::vector<Ref<engine::Label>>(3);
    Ref<QuestHeaderDaily> questHeaderTemplate;
    Ref<QuestHeaderEventMaster> questHeaderEventMasterTemplate;
    Ref<QuestHeaderEventSingle> questHeaderEventSingleTemplate;
    Ref<TSRButton> btnBack;
    int pendingClaimAnimations = 0;
    bool refreshQuestsNextTick = false;
    Ref<CurrencyWidget> currencyWidget;
    Ref<QuestWidget> questWidgetTemplate;
    Ref<SimpleAnimator> tabs;
    bool eventsInitialized = false;
};

}  // namespace tsr
