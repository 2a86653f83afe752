#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/progression/player_xp_types.h"
#include "engine/base/math.h"
#include "heroes/progress/player_xp_state.h"

namespace tsr::engine {
class CanvasGroup;
class Label;
}  // namespace tsr::engine

namespace tsr {

class PlayerXPNotification;
class PlayerXPWidgetMC;
class SimpleAnimator;

// A gain of XP as the player's XP state reports it.
struct DelayedNotificationInfo {
    int xpGained = 0;
    int currentLevel = 0;       // After the gain.
    int xpTowardNextLevel = 0;  // Into that level, after the gain.
    bool leveledUp = false;
    std::string unlockToken;  // Of a feature that the gain unlocked; empty for none.
    PlayerXPEvent eEvent = PlayerXPEvent::Debug;
};

// A gain of XP as the flag shows it.
struct NotificationInfo {
    // Never while the new tutorial runs, which tells of unlocks itself.
    bool HasUnlock() const;
    bool CanMergeWith(const NotificationInfo& other) const;
    // Adds the other's XP and level-up; the rest stays this one's.
    void Merge(const NotificationInfo& other);

    int iXPGained = 0;
    std::string sXPGainedTxt;
    std::string sUnlockMessage;
    std::string sXPTypeMessage;
    // The tokens that the two messages come from, if any, to say them again when the language changes while the flag
    // shows or the gain waits.
    std::string unlockToken;
    std::string xpTypeToken;
    int iLevel = 0;
    bool bLeveledUp = false;
    std::string sXPProgressToken;
    int iXPTowardNextLevel = 0;
    int iRequiredXPForNextLevel = 0;
    bool bAtMaxLevel = false;
};

// The flag that slides in with the XP that the player just earned, why, and the ring filling. Gains made while a
// battle board is open wait for it to close, then come one a frame; gains of one kind merge.
class UIPlayerXPNotification : public GenericWindow<PlayerXPNotification, UIPlayerXPNotification>,
                               public IPlayerXPNotification {
public:
    static constexpr char kXPProgressToken[] = "PlayerXP_XPProgressFraction";

    void DisplayPlayerXPNotification(int xpGained, int currentLevel, int xpTowardNextLevel, bool leveledUp,
                                     std::string_view unlockToken, PlayerXPEvent event);
    void ShowXPGain(int amount, int level, int xpTowardNextLevel, bool leveledUp, const std::string& unlockMessageToken,
                    PlayerXPEvent event) override {
        DisplayPlayerXPNotification(amount, level, xpTowardNextLevel, leveledUp, unlockMessageToken, event);
    }

    const std::vector<DelayedNotificationInfo>& PendingGameBoardNotifications() const {
        return pendingGameBoardNotifications;
    }

protected:
    void Update() override;

protected:
    static bool IsGameBoardOpen();

private:
    TSR_REFLECTED(UIPlayerXPNotification);

    void DisplayPlayerXPNotification(const DelayedNotificationInfo& info);

    std::vector<DelayedNotificationInfo> pendingGameBoardNotifications;
};

// The flag's view and its queue. The flag stands over the screen and under every popup, and covers neither: it shows
// only while no popup is open, over the screen or inside it, and no battle board, and only in the first of its places
// that lies wholly on the screen, where it hides nothing of the screen but the backdrop and no open drop-down list
// hangs, nor on its way in and out. Until then its gains wait in the queue; a popup, a board or a list over its place
// that opens while it shows puts it away, and it comes back from its start once there is room again.
class PlayerXPNotification : public UIPlayerXPNotification {
public:
    void DisplayNotification(int xpGained, std::string_view gainedTextToken, std::string_view unlockMessage,
                             std::string_view typeMessage, int level, bool leveledUp, std::string_view progressToken,
                             int xpTowardNextLevel, int requiredXP, bool atMaxLevel, std::string_view unlockToken = {},
                             std::string_view typeToken = {});
    bool ShowUnlock() const { return currentInfo.HasUnlock(); }

    bool Animating() const { return animating; }
    bool XPDisplayVisible() const { return xpDisplayVisible; }
    const NotificationInfo& CurrentInfo() const { return currentInfo; }
    const std::vector<NotificationInfo>& PendingNotifications() const { return pendingNotifications; }

    void OnLoad() override;
    // The XP part of the flag is in sight: from here a new gain queues instead of merging.
    void OnPreXPShown();

    // No popup is open over the screen, nor one of the screen's own, and no battle board.
    bool IsScreenAtRest() const;
    // Moves the flag, showing that gain, to the first of its places that leaves the screen's content clear; false,
    // with the flag left in its first place, when none does. It slides in from the nearer edge where its way is clear
    // too, and else fades in where it stands.
    bool TakeClearPlace(const NotificationInfo& info);
    // The place that the flag came down in still hides nothing of the screen, and no list of the screen hangs open
    // over it: its screen may have changed under it.
    bool IsPlaceStillClear() const;
    // What of the screens under the flag, where it now is, at rest or on its way in or out, lies under it: a text or
    // a control, found by walking their objects themselves, apart from the canvas's queries that choose the place, for
    // a check of them, or the edge of the screen when the flag at rest stands partly beyond it; empty when nothing
    // does, and while the flag is hidden. The texts and controls of a screen's bar count like any other.
    std::string WhatTheFlagCovers() const;
    // The level that the flag shows before the gain: the player's, which is never below the curve's first level,
    // even for a record that has not yet been raised to it.
    static int LevelBefore(const NotificationInfo& info);

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(PlayerXPNotification);

    void InternalDisplayNotification(const NotificationInfo& info);
    // Its level, XP and texts.
    void FillFlag(const NotificationInfo& info);
    void RegisterFlagEvents();
    void OnLevelUpMoment();
    void OnFillMoment();
    void OnLeaveMoment();
    void OnFlagGone();
    // Shows the oldest waiting gain, when the screen is at rest and has room for the flag.
    bool TryShowNext();
    // Takes the flag off a screen that a popup now covers; its gain waits at the front of the queue.
    void PutAway();
    void MoveTo(const Transform& place);
    // Nothing of the screens under the flag that a player reads or touches shows in the area, nor does a list that
    // hangs open from them, which is drawn over the flag and would hide it.
    bool IsAreaClear(const Rect& area) const;
    // What the flag sweeps over as it slides into the place that it took and out of it.
    Rect WayArea() const;
    // The end of the name of the clip that brings the flag in or takes it out: "" slides it from above, "Below" from
    // below, and "InPlace", where that way is not clear, shows it fading where it stands.
    const char* WaySuffix() const;

    Ref<SimpleAnimator> notificationFlag;
    Ref<engine::Label> xpGainedText;
    Ref<PlayerXPWidgetMC> xpWidget;
    Ref<engine::Label> xpTypeDescText;
    Ref<engine::Label> unlockText;
    Ref<engine::CanvasGroup> notificationFlagCanvasGroup;
    // Where the flag may stand, the best first: inactive nodes whose anchors, margins and width it takes.
    std::vector<Ref<SceneObject>> places;
    // While no place is clear, the places are looked at again only now and then.
    float placeRetryTime = 0;
    // The flag's rectangle, at rest in the place that it took.
    Rect placeArea;
    // Developer builds log what the flag covers once.
    std::string lastCoverReported;
    // Its place is nearer the foot of the screen, so it slides in from there.
    bool slidesFromBelow = false;
    const char* waySuffix = "";
    bool animating = false;
    bool xpDisplayVisible = false;
    NotificationInfo currentInfo;
    std::vector<NotificationInfo> pendingNotifications;
};

}  // namespace tsr
