#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/support_roster_types.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr {

class CharacterBaseDataView;
class SupportManagment;
class SupportProgressData;
struct RemoteSupportRosterData;

// What the support list lets through.
enum class SupportFilterType { All, Rank, Favorite, Equipped, Unequipped, Owned, Unowned, Count, Undefined };

// Which texts a search of the support list looks in.
enum class SupportSearchFilterType { Name, EquipTo, Perk, Synergy, Count, Undefined };

// The logic of the support list: one entry per support of the game, owned or still to be earned, filtered, searched
// and ordered by weights that the settings give per context. Its view, `SupportManagment`, derives from it.
class UISupportManagment : public GenericWindow<SupportManagment, UISupportManagment> {
public:
    static constexpr char kDoneTrigger[] = "SupportManagementDone";
    static constexpr char kDetailsTrigger[] = "SupportDetailsSelected";
    static constexpr char kEquipConfirmTrigger[] = "SupportEquipConfirmSelected";
    static constexpr char kRemoteWindowName[] = "UIRemoteSupportManagement";

    // One support of the list.
    struct SupportRosterInfo {
        std::string supportId;
        std::string supportRG;
        std::string name;
        int rank = 1;
        int minDisplayLevel = 1;
        bool isUnowned = false;
        bool showAtMaxLevelAndRank = false;
        bool equippedToSelectedCharacter = false;
        bool synergyWithSelectedCharacter = false;
        bool equippedToAnyCharacter = false;
        bool categoryLockedForSelectedCharacter = false;
        bool noLockedCategories = false;
        bool timerLocked = false;
        bool isTutorialSupportID = false;
        bool visibleInGame = false;
        SpriteReference supportWidgetIcon;
        std::string lifecycle;
    };

    // Orders the entries by the weights of one context: each criterion on which two entries differ adds its weight to
    // the entry it favours.
    class SupportRosterInfoComparator {
    public:
        void SetContext(SupportRosterContext eContext);
        // -1 when `info1` comes first, 1 when `info2` does, 0 when the weights balance.
        int Compare(const SupportRosterInfo& info1, const SupportRosterInfo& info2) const;

        SupportRosterContext context = SupportRosterContext::Roster;
        int equippedToSelectedCharacter = 0;
        int synergyWithSelectedCharacter = 0;
        int equippedToAnyCharacter = 0;
        int isOwned = 0;
        int categoryLockedForSelectedCharacter = 0;
        int noLockedCategories = 0;
        int timerLocked = 0;
        int isTutorialSupportID = 0;
        int level = 0;
        int rank = 0;
        int name = 0;
    };

    void OnLoad() override;
    void RefreshSupports();
    void UpdatePlayerCurrency();

    virtual void SendSetSupportInfo(const SupportRosterInfo& entry);
    virtual SupportRosterContext GetSupportRosterContext() const;
    virtual void GetSupportRosterInfo(std::string_view sRecruitmentGroup, SupportRosterInfo& supportRosterInfo);

    // Only visible supports are counted; the counts ignore the filter and the search.
    void GetAllSupportRosterInfos(std::vector<SupportRosterInfo>& vSupportRosterInfos, int& uNumOwnedSupports,
                                  int& uTotalAvailableSupports);
    void GetSupportInfoFromProgressData(const SupportProgressData& record, SupportRosterInfo& entry);
    void GetSupportInfoFromUnownedSupport(std::string_view sRecruitmentGroup, SupportRosterInfo& entry);
    void GetSupportInfoFromRemoteRosterInfo(const RemoteSupportRosterData& support, SupportRosterInfo& entry);
    void GetCommonSupportInfoFromBaseData(const CharacterBaseDataView& baseData, std::string_view sRecruitmentGroup,
                                          SupportRosterInfo& entry);
    bool GetIsCategoryLockedForSelectedCharacter(const CharacterBaseDataView& supportBaseData) const;
    bool FilterAllowsSupport(const SupportRosterInfo& supportRosterInfo) const;

    void SetFilterType(SupportFilterType uFilterType, int iRank);
    void SetSearchParameters(bool bIsSearchMode, SupportSearchFilterType uSearchFilterIndex,
                             std::string_view sSearchString);

    SupportFilterType filterType = SupportFilterType::All;
    int rankFilter = -1;
    bool bIsSearchMode = false;
    SupportSearchFilterType eSearchFilterIndex = SupportSearchFilterType::Name;
    std::string sSearchString;

protected:
    void Update() override;
    // The remote rules apply only to the window opened under the remote name.
    bool IsRemoteOverride() const;

private:
    TSR_REFLECTED(UISupportManagment);
};

// The same list for another player's supports, read-only.
class UIRemoteSupportManagement : public UISupportManagment {
public:
    void OnLoad() override;
    void SendSetSupportInfo(const SupportRosterInfo& entry) override;
    SupportRosterContext GetSupportRosterContext() const override;
    void GetSupportRosterInfo(std::string_view sRecruitmentGroup, SupportRosterInfo& supportRosterInfo) override;
    // Opens the perk window on that player's support.
    void SelectedSupport(std::string_view sSupportId);

private:
    TSR_REFLECTED(UIRemoteSupportManagement);
};

}  // namespace tsr
