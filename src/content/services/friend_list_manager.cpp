/*
 * Reads the social login service's list of friends from JSON and keeps it in place of the one
 * before.
 */
#include "content/services/friend_list_manager.h"

#include <string_view>
#include <vector>

#include "core/log/debug.h"
#include "engine/json/json_error.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(FriendListManager::FriendPictureEntry) {
    TSR_FIELD(imageURL).Key("url");
    TSR_FIELD(isSilhouette).Key("is_silhouette");
}

// The service wraps the picture in an object of its own, so the address lies at picture, data,
// url.
TSR_TYPE(FriendListManager::FriendPictureEntryHolder) {
    TSR_FIELD(data);
}

TSR_TYPE(FriendListManager::FriendEntry) {
    TSR_FIELD(id);
    TSR_FIELD(fullName).Key("name");
    TSR_FIELD(firstName).Key("first_name");
    TSR_FIELD(picture);
}

TSR_TYPE(FriendListManager, Component) {}

void FriendListManager::ParseFriendsList(std::string_view friendsListJson) {
    // Emptied before parsing, so that a failed text cannot leave the former friends standing.
    friendList.clear();
    try {
        friendList = FromJsonText<std::vector<FriendEntry>>(friendsListJson, {.skipNulls = true});
    } catch (const JsonError& error) {
        Debug::LogException(error);
    }
}

}  // namespace tsr
