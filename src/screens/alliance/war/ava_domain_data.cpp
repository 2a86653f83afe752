/*
 * Turns the localisation keys of fronts and domains into display texts and fills in ids and keys
 * that the content leaves blank. The text methods share TextOr, except for the objective name,
 * which is a format completed with a front's codename and a number. Validate works on the stored
 * fields, so texts read after it use the derived keys.
 */
#include "screens/alliance/war/ava_domain_data.h"

#include <fmt/format.h>

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_TYPE(AVASegmentData) {
    TSR_FIELD(frontIndex);
    TSR_FIELD(id);
    TSR_FIELD(displayNameLocKey);
    TSR_FIELD(codenameLocKey);
    TSR_FIELD(descriptionLocKey);
    TSR_FIELD(segmentMap);
}

TSR_TYPE(AVADomainData) {
    TSR_FIELD(id);
    TSR_FIELD(displayNameLocKey);
    TSR_FIELD(objectiveNameFormatLocKey);
    TSR_FIELD(descriptionLocKey);
    TSR_FIELD(domainMap);
}

namespace {

// Only a blank key gives the placeholder; a key that is present but unknown is left to GetString.
std::string TextOr(std::string_view key, std::string placeholder) {
    return engine::IsBlank(key) ? std::move(placeholder) : LocalizationManager::GetString(key);
}

}  // namespace

std::string AVASegmentData::localisedDisplayName() const {
    return TextOr(displayNameLocKey, fmt::format("[No loc key for segment #{} name]", frontIndex));
}

std::string AVASegmentData::localisedDescription() const {
    return TextOr(descriptionLocKey, fmt::format("[No loc key for segment #{} description]", frontIndex));
}

std::string AVASegmentData::localisedObjectiveCodename() const {
    return TextOr(codenameLocKey, fmt::format("[No loc key for segment #{} objective codename]", frontIndex));
}

// Fills blank fields only, so values set by hand survive. A name key of "North" gives
// "North_Codename" and "North_Desc".
void AVASegmentData::Validate(std::string_view assetName) {
    if (engine::IsBlank(id)) {
        id = assetName;
    }
    if (engine::IsBlank(codenameLocKey)) {
        codenameLocKey = displayNameLocKey + "_Codename";
    }
    if (engine::IsBlank(descriptionLocKey)) {
        descriptionLocKey = displayNameLocKey + "_Desc";
    }
}

std::string AVADomainData::localisedDisplayName() const {
    return TextOr(displayNameLocKey, "[No loc key for domain #" + id + " name]");
}

std::string AVADomainData::localisedDescription() const {
    return TextOr(descriptionLocKey, "[No loc key for domain #" + id + " description]");
}

std::string AVADomainData::GetLocalisedObjectiveName(const AVASegmentData* front, int objectiveId) const {
    // A format that no language knows is the text itself.
    std::string text = LocalizationManager::GetString(objectiveNameFormatLocKey);
    // The codename goes in first, so an "{Index}" inside it would be filled in as well. With the
    // format "{Codename} {Index}", codename "Alpha" and objective 4, the result is "Alpha 05";
    // objective 99 gives three digits, 100.
    text = engine::ReplaceAll(text, "{Codename}", front ? front->localisedObjectiveCodename() : "");
    return engine::ReplaceAll(text, "{Index}", fmt::format("{:02}", objectiveId + 1));
}

// The asset name is taken over on each call, whereas an id already present is kept.
void AVADomainData::Validate(std::string_view name) {
    assetName = name;
    if (engine::IsBlank(id)) {
        id = name;
    }
}

}  // namespace tsr
