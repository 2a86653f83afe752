#pragma once

#include <string>
#include <string_view>

#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The time of one shown chat message, and the age text that its entry showed last.
struct ChatTimeEntry {
    DateTime messageTime;
    std::string messageTimeStr;
};

// One entry of the alliance chat: a message, or a member's open request for team-ups. Names and texts are what other
// players wrote, and show literally.
class ChatEntry : public OssaBehaviour {
public:
    using InfoCallback = Delegate<void(const std::string& guid, const std::string& name)>;
    using DonateCallback = Delegate<void(const std::string& name, const std::string& guid, int donations)>;

    void SetData(std::string_view name, std::string_view guid, std::string_view text, std::string_view time,
                 int lineCount, bool own, bool isNew, bool teamUpRequest, int donations, int maxDonations);
    void SetTimeText(std::string_view time);
    bool isValid() const { return valid; }
    // Shows or hides the entry.
    void isValid(bool value);
    void SetInfoCallback(InfoCallback callback) { infoCallback = callback; }
    void SetDonateCallback(DonateCallback callback) { donateCallback = callback; }
    void OnInfoClicked();
    void OnDonateClicked();

    std::string playerName;
    std::string playerGuid;
    std::string text;
    std::string timeText;
    int lines = 1;
    bool isPlayer = false;
    bool newMessage = false;
    bool isTeamUpRequest = false;
    bool isAllianceEntry = true;
    int donationCount = 0;

private:
    TSR_REFLECTED(ChatEntry);

    bool valid = false;
    InfoCallback infoCallback;
    DonateCallback donateCallback;
    Ref<SimpleAnimator> state;  // "Highlighted", "Alliance", "Global"
    Ref<engine::Label> nameTxt;
    Ref<engine::Label> messageTxt;
    Ref<engine::Label> teamUpCountTxt;
    Ref<engine::Label> timeTxt;
    Ref<Transform> fillBar;
    Ref<TSRButton> btnDonate;
    Ref<TSRButton> btnInfo;
};

// One alliance that a search found.
class AllianceSearchResult : public OssaBehaviour {
public:
    using AllianceCallback = Delegate<void(const std::string& guid)>;

    void SetData(std::string_view name, std::string_view guid, int size, int maxSize, bool isJoinable,
                 bool isPlayerAlliance, std::string_view type, bool showType);
    void SetJoinable(bool value);
    bool isValid() const { return valid; }
    // An invalid row forgets its values and hides.
    void Invalidate();
    void SetCallbacks(AllianceCallback info, AllianceCallback join);
    void OnInfoClicked();
    void OnJoinClicked();

    std::string allianceName;
    std::string allianceGuid;
    int allianceSize = 0;
    int allianceMaxSize = 0;
    bool joinable = false;
    bool currentPlayerAlliance = false;
    std::string allianceType;

private:
    TSR_REFLECTED(AllianceSearchResult);

    bool valid = false;
    AllianceCallback infoCallback;
    AllianceCallback joinCallback;
    Ref<SimpleAnimator> state;  // "highlighted", "default"
    Ref<engine::Label> nameTxt;
    Ref<engine::Label> memberCountTxt;
    Ref<SimpleAnimator> typeArt;  // "Public", "Private"
    Ref<TSRButton> btnJoin;
};

// One row of an alliance's roster: a member, or an applicant waiting for an admin.
class AllianceRosterItem : public OssaBehaviour {
public:
    using InfoCallback = Delegate<void(const std::string& guid, const std::string& name)>;
    using ApproveCallback = Delegate<void(const std::string& guid, bool approve)>;

    void SetData(std::string_view name, std::string_view guid, std::string_view lastPlayedText, std::string_view role,
                 bool own, bool isPending, bool showApprove);
    void SetCallbacks(InfoCallback info, ApproveCallback approve);
    bool currentPlayer() const { return bCurrentPlayer; }
    void OnInfoClicked();
    void OnApproveClicked();
    void OnRejectClicked();

    bool valid = false;
    std::string playerName;
    std::string playerGuid;
    std::string lastPlayed;
    std::string allianceRole;
    bool pending = false;

private:
    TSR_REFLECTED(AllianceRosterItem);

    bool bCurrentPlayer = false;
    InfoCallback infoCallback;
    ApproveCallback approveCallback;
    Ref<SimpleAnimator> state;  // "pending_highlighted", "pending", "highlighted", "default"
    Ref<engine::Label> nameTxt;
    Ref<engine::Label> lastPlayedTxt;
    Ref<SimpleAnimator> adminIcon;  // named after the role
    Ref<TSRButton> btnApprove;
    Ref<TSRButton> btnReject;
    Ref<TSRButton> btnInfo;
};

}  // namespace tsr
