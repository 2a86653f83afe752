#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// The player's friends, as the social login service listed them last.
class FriendListManager : public SingletonBehaviour<FriendListManager> {
public:
    struct FriendPictureEntry {
        std::string imageURL;
        bool isSilhouette = false;
    };

    struct FriendPictureEntryHolder {
        FriendPictureEntry data;
    };

    struct FriendEntry {
        std::string id;
        std::string fullName;
        std::string firstName;
        FriendPictureEntryHolder picture;
    };

    // The fields to ask the service for.
    static std::string_view GetFriendsListDataFieldsSpecifier() { return "name,first_name,picture"; }

    // A text that is no such list is logged, and leaves no friends.
    void ParseFriendsList(std::string_view friendsListJson);
    const std::vector<FriendEntry>& GetFriendList() const { return friendList; }

private:
    std::vector<FriendEntry> friendList;
};

}  // namespace tsr
