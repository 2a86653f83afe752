#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/fwd.h"

namespace tsr {

// One front of a domain, as content: its ids, its texts and the map of its objectives.
class AVASegmentData {
public:
    // Texts of the keys; a marked placeholder with the front's index where a key is missing.
    std::string localisedDisplayName() const;
    std::string localisedDescription() const;
    std::string localisedObjectiveCodename() const;
    // What the content's checks fill in: an id from the asset's name, and keys derived from the name's key.
    void Validate(std::string_view assetName);

    int frontIndex = 0;  // The front's index in the server's data.
    std::string id;      // Names the front to bring back after a battle.
    std::string displayNameLocKey;
    std::string codenameLocKey;
    std::string descriptionLocKey;
    AssetReferenceOf<SceneObject> segmentMap;  // Its root carries an `AVASegmentMap`.

private:
    TSR_REFLECTED(AVASegmentData);
};

// One domain of the war, as content: its ids, its texts and the map of its fronts.
class AVADomainData {
public:
    std::string localisedDisplayName() const;
    std::string localisedDescription() const;
    // The objective name format filled in: the front's codename (empty without a front) and the index from 1, in two
    // digits.
    std::string GetLocalisedObjectiveName(const AVASegmentData* front, int objectiveId) const;
    // An id from the asset's name when it has none.
    void Validate(std::string_view assetName);
    // Its key among the content, which the battle record names the domain by.
    const std::string& AssetName() const { return assetName; }

    std::string id;  // The server's domain id is compared with it ignoring case.
    std::string displayNameLocKey;
    std::string objectiveNameFormatLocKey;  // A token or a literal text with "{Codename}" and "{Index}".
    std::string descriptionLocKey;
    AssetReferenceOf<SceneObject> domainMap;  // Its root carries an `AVADomainMap`.

private:
    TSR_REFLECTED(AVADomainData);

    std::string assetName;
};

}  // namespace tsr
