// The war window's domains and fronts: entering them, keeping their server data, and bringing the view back.

#include <fmt/format.h>

#include "app/widgets/pan_zoom_view.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/base/log.h"
#include "engine/files/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_wait_overlay.h"

namespace tsr {

namespace {

// A domain's or a front's map that the player has never moved about opens zoomed out as far as it goes, which shows all
// its fronts or objectives between the overlay's panels; that place is kept as if the player had left the map there.
void OpenWidestUnlessMoved(PanZoomView& view) {
    // Only the presence of the zoom entry is tested, under the view's own saved-position key, so
    // each key is judged separately.
    const std::string storedZoom =
        std::string(PanZoomView::kSavedPositionPrefix) + view.SavedPositionKey() + ":zoomLevel";
    if (!Preferences::HasKey(storedZoom)) {
        view.JumpToPosition({.zoomLevel = view.minZoomLevel()});
        view.SavePosition();
    }
}

std::string LocalizationOf(std::string_view token) {
    return LocalizationManager::GetString(token);
}

bool RestoresAFront(std::optional<AVAMaps::State> state) {
    using State = AVAMaps::State;
    // These views need a front's map behind them. Any other one, such as the roster view, and an
    // empty optional give false, and the callers then fall back to the domain map.
    return state == State::SegmentMap || state == State::DefenderMapView || state == State::DefenderSelect ||
           state == State::AttackInfo;
}

}  // namespace

// `controlledBy` is compared with the player's alliance and `captured` then turns the result
// round. A front controlled by the player's alliance is Friendly, or Lost once captured; one
// controlled by another alliance is Enemy, or Captured once captured. A blank `controlledBy` gives
// None whatever `captured` says.
AVAMaps::Ownership AVAMaps::OwnershipOf(const FrontData& front) const {
    if (engine::IsBlank(front.controlledBy)) {
        return Ownership::None;
    }
    if (front.controlledBy == playerAllianceGUID()) {
        return front.captured ? Ownership::Lost : Ownership::Friendly;
    }
    return front.captured ? Ownership::Captured : Ownership::Enemy;
}

// Searches the tiles of the copy on screen, not those of the loaded asset. The pointer belongs to
// that copy, so it must not be kept across an unload of the domain map.
AVAMapSegment* AVAMaps::FindMapSegment(int frontIndex) const {
    if (!currDomainMapInstance) {
        return nullptr;
    }
    for (const Ref<AVAMapSegment>& segment : currDomainMapInstance->mapSegments) {
        if (segment && segment->SegmentData() && segment->SegmentData()->frontIndex == frontIndex) {
            return segment.Get();
        }
    }
    return nullptr;
}

bool AVAMaps::HasDomainMap() const {
    // Both are needed because the domain record is set before its map has loaded; in between there
    // are no tiles to take names from.
    return currDomainData && currDomainMapInstance;
}

std::string AVAMaps::ObjectiveNameOnMap(int front, int objective) const {
    const AVAMapSegment* segment = FindMapSegment(front);
    // A front without a tile passes a null record on to the domain's lookup; only a missing domain
    // gives the empty name here.
    return currDomainData
               ? currDomainData->GetLocalisedObjectiveName(segment ? segment->SegmentData() : nullptr, objective)
               : "";
}

std::optional<std::string> AVAMaps::FrontNameOnMap(int front) const {
    const AVAMapSegment* segment = FindMapSegment(front);
    if (!segment || !segment->SegmentData()) {
        return std::nullopt;
    }
    return segment->SegmentData()->localisedDisplayName();
}

// --- Domains

bool AVAMaps::SetDomainWithoutEntering(const AVADomainData* domain) {
    if (!domain) {
        return false;
    }
    // For the domain already set, the result says whether its map is still to come: true without a
    // copy on screen, false with one. `EnterDomain` relies on this to do nothing when the player
    // picks the domain that is already up.
    if (domain == currDomainData) {
        return !currDomainMapInstance;
    }
    // Tested ahead of the unload, so a record without a map reference leaves the present domain in
    // place.
    if (!domain->domainMap.IsSet()) {
        Log::Error("No domain map reference set in domain data '{}'", domain->AssetName());
        return false;
    }
    // Must come before the assignment: the unload releases the asset of `currDomainData` and then
    // sets it to null, so the other order would hit the new domain.
    UnloadCurrentDomainMap();
    currDomainData = domain;
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->leaderboardsAvADomainName = domain->localisedDisplayName();
    }
    ShowDomainName();
    return true;
}

// Writes to the overlay of the present window mode only, and does nothing until that overlay, its
// label and a domain all exist.
void AVAMaps::ShowDomainName() {
    if (AVAMapsUI* ui = currentUI(); ui && ui->domainLabel && currDomainData) {
        ui->domainLabel->ID = currDomainData->displayNameLocKey;
        ui->domainLabel->UpdateText();
        SceneObjects::Show(ui->domainLabel.Get(), true);
    }
}

const AVADomainData* AVAMaps::FindDomain(std::string_view domainId) const {
    // The server's ids and the records' may differ in case.
    for (const AVADomainData* domain : domainData) {
        if (domain && engine::EqualsIgnoreCase(domain->id, domainId)) {
            return domain;
        }
    }
    return nullptr;
}

// An unknown id is reported with the id written into the text, while `EnterDomain` reports it by
// error number and logs the id.
bool AVAMaps::SetDomainWithoutEntering(std::string_view domainId) {
    const AVADomainData* domain = FindDomain(domainId);
    if (!domain) {
        ShowErrorDialog(engine::ReplaceAll(LocalizationOf("UI_AvAMap_Error_NoDomain"),
                                           ErrorCode::errorCodeLocReplacementId, domainId));
        return false;
    }
    return SetDomainWithoutEntering(domain);
}

bool AVAMaps::EnterDomain(std::string_view domainId, Delegate<void()> onComplete) {
    const AVADomainData* domain = FindDomain(domainId);
    if (!domain) {
        ShowErrorDialog(ErrorCode::NO_DOMAIN_DATA);
        Log::Warning("No domain data found with ID '{}'", domainId);
        return false;
    }
    return EnterDomain(domain, std::move(onComplete));
}

// Asks the server for the fronts and loads the map side by side, then a routine waits for both,
// fills the tiles and calls `onComplete`. True means that this work has started, not that it has
// succeeded: `onComplete` is not called when no fronts arrive or no map copy exists.
bool AVAMaps::EnterDomain(const AVADomainData* domain, Delegate<void()> onComplete) {
    // A domain brought back by `QuickRestore` already has its map up, so setting it again gives
    // false. That must not end the entry, since its fronts have not been fetched yet.
    if (!SetDomainWithoutEntering(domain) && !quickRestoredDomain) {
        return false;
    }
    // Raised before the request goes out. Set afterwards, the flag could overwrite a reply that
    // came during the call, and the routine below would wait for good.
    waitingForFronts = true;
    waitingForDomainMap = false;
    allFrontsData.clear();
    WaitScope frontsScope = refreshingOverlay();
    if (GameClient* client = GameClient::GetInstance()) {
        client->GetAllAvAFronts(playerGUID(),
                                {this, [this, frontsScope](bool success, const std::vector<FrontData>* fronts,
                                                           const std::string& message, int64_t responseCode) {
                                     frontsScope.Done();
                                     if (closed) {
                                         return;
                                     }
                                     waitingForFronts = false;
                                     if (success && fronts) {
                                         // Copied because the routine and later tile presses read
                                         // the list after this callback has returned. On failure
                                         // the list stays empty, which stops the routine.
                                         allFrontsData = *fronts;
                                     } else {
                                         ShowErrorDialog(ErrorCode::NO_FRONTS_DATA, message, {}, true, responseCode);
                                     }
                                 }});
    } else {
        // Without a client no reply will come, so the wait and the flag are ended here; otherwise
        // the overlay would stay up and the routine would not go on.
        frontsScope.Done();
        waitingForFronts = false;
    }
    // A front brought back by `QuickRestoreFront` keeps its map; any other front map belongs to
    // the view being left.
    if (!quickRestoredSegment) {
        UnloadCurrentSegmentMap();
    }
    // `QuickRestore` asks for its domain's map itself, so a load is started here just for a
    // different domain.
    if (domain != quickRestoredDomain) {
        waitingForDomainMap = true;
        WaitScope loadScope = loadingOverlay();
        AssetReferenceLoader::Load<SceneObject>(domain->domainMap, {this, [this, loadScope](SceneObject* loaded) {
                                                                        loadScope.Done();
                                                                        // The copy is put in place before the flag drops, so
                                                                        // the routine finds the tiles when it goes on.
                                                                        PutDomainMap(loaded);
                                                                        waitingForDomainMap = false;
                                                                    }});
    }
    // The exemption holds for one entry. Left set, it would let a later press on the same domain
    // past the check at the top.
    quickRestoredDomain = nullptr;
    StartRoutine([this, onComplete]() -> Routine {
        co_await WaitWhile([this] { return waitingForFronts || waitingForDomainMap; });
        if (closed) {
            co_return;
        }
        // Covers a failed request as well as a successful reply with an empty list.
        if (allFrontsData.empty()) {
            ShowErrorDialog(ErrorCode::ALL_FRONTS_DATA_NULL);
            co_return;
        }
        if (!currDomainMapInstance) {
            co_return;
        }
        // A name written ahead of the overlay's first frame was blanked by it.
        ShowDomainName();
        // Loops over a copy, so a change to `allFrontsData` during the loop cannot invalidate it.
        // The pointer handed to the tile points into that copy and ends with the loop.
        for (const FrontData& front : std::vector(allFrontsData)) {
            if (AVAMapSegment* segment = FindMapSegment(front.index)) {
                segment->UpdateElements(&front);
            } else {
                ShowErrorDialog(ErrorCode::NO_MAP_SEGMENT_DATA);
                Log::Warning("Could not find map segment for {}; skipping!", front.ToString());
            }
        }
        onComplete();
    });
    return true;
}

// Keeps two objects apart: the component on the loaded asset, and the one on the copy that the
// view makes from it. Tiles are read from the copy. If the load gave nothing, the method returns
// before touching the view.
void AVAMaps::PutDomainMap(SceneObject* loaded) {
    currDomainMapAsset = loaded ? loaded->GetComponent<AVADomainMap>() : nullptr;
    if (!loaded || !domainMapView) {
        return;
    }
    Transform* copy = domainMapView->ReplaceContent(&loaded->GetTransform(), true);
    currDomainMapInstance = copy ? copy->Object().GetComponent<AVADomainMap>() : nullptr;
    if (copy) {
        OpenWidestUnlessMoved(*domainMapView);
    }
}

void AVAMaps::ShowDomainMap() {
    SetState(State::DomainMap);
    // Dropping the front's id records that the player is back on the domain map, so no earlier
    // front stays noted as the last one viewed.
    lastViewedSegmentID.clear();
    lastViewedDomainID = currDomainData ? currDomainData->id : "";
}

void AVAMaps::OnMapDomainPressed(AVAMapDomain& domain) {
    // While a wait is open the press is ignored, so pressing again cannot start a second load on
    // top of the first.
    if (blockInput()) {
        return;
    }
    // The result is not needed: for the domain already up it is false, and the view still has to
    // change. For a new one the view changes at once, while fronts and map arrive behind the wait
    // overlay.
    EnterDomain(domain.domainData);
    ShowDomainMap();
}

void AVAMaps::OnDomainEntered() {
    // A front is brought back when the old view was one on a front, its id is known and the map
    // has a tile with that id. If any of these fails, the domain map shows and the remembered view
    // is dropped.
    if (RestoresAFront(stateToRestore) && !engine::IsBlank(segmentIDToRestore) && currDomainMapInstance) {
        for (const Ref<AVAMapSegment>& segment : currDomainMapInstance->mapSegments) {
            if (segment && segment->SegmentData() && segment->SegmentData()->id == segmentIDToRestore) {
                // `OnSegmentRestored` replaces the default `EnterFront`, which would open the
                // plain front view. The values to restore are left alone here because that method
                // reads them once the front has loaded.
                GoToSegment(*segment, {this, &AVAMaps::OnSegmentRestored});
                return;
            }
        }
    }
    ShowDomainMap();
    ClearUIStateRestoration();
}

void AVAMaps::OnSegmentRestored() {
    if (closed) {
        return;
    }
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        // Unlike `EnterFront`, this passes the remembered slot and leaves the map's position
        // alone, so the front comes back as it was.
        segment->EnterSegment(currSegmentData, currFrontData ? &*currFrontData : nullptr, nodeIDToRestore,
                              slotIndexToRestore);
    }
    lastViewedSegmentID = currSegmentData ? currSegmentData->id : "";
    State restored = stateToRestore.value_or(State::SegmentMap);
    // The briefing is not reopened: AttackInfo comes back as the front map below it, while
    // DefenderSelect, for example, comes back as itself.
    if (restored == State::AttackInfo) {
        restored = State::SegmentMap;
    }
    SetState(restored);
    // With a defender still to be brought back, the remembered values stay, as clearing them would
    // lose its id too.
    if (!defenderInstanceIDToRestore) {
        ClearUIStateRestoration();
    }
}

void AVAMaps::ClearUIStateRestoration() {
    stateToRestore.reset();
    segmentIDToRestore.clear();
    nodeIDToRestore.clear();
    slotIndexToRestore.reset();
    defenderInstanceIDToRestore.reset();
}

// --- Fronts

void AVAMaps::OnMapSegmentPressed(AVAMapSegment& segment) {
    if (blockInput()) {
        return;
    }
    // The cached record only decides whether the front may be opened; `GoToSegment` then asks the
    // server for fresh data.
    const AVASegmentData* record = segment.SegmentData();
    const FrontData* cached = nullptr;
    for (const FrontData& front : allFrontsData) {
        if (record && front.index == record->frontIndex) {
            cached = &front;
            break;
        }
    }
    // Happens when the fronts have not arrived yet or the list has none with this tile's index.
    if (!cached) {
        Log::Warning("Could not find cached front data with index matching map segment data!");
        return;
    }
    // The player's own front that the enemy has taken cannot be opened.
    if (cached->captured && cached->controlledBy == playerAllianceGUID()) {
        return;
    }
    GoToSegment(segment);
}

// Loads the front's map and fetches its data side by side. `onComplete` runs once both are in, and
// is skipped if the data failed or the window has closed meanwhile.
void AVAMaps::GoToSegment(AVAMapSegment& segment, Delegate<void()> onComplete) {
    if (!currDomainData) {
        Log::Warning("Curr domain data is null!");
    }
    const AVASegmentData* record = segment.SegmentData();
    if (!record || !record->segmentMap.IsSet()) {
        Log::Warning("No map segment");
        return;
    }
    // Cleared for each attempt; a failure left over from an earlier front would keep this one from
    // opening.
    frontLoadError = false;
    waitingForFrontMap = true;
    if (!onComplete) {
        onComplete = {this, &AVAMaps::EnterFront};
    }
    // Going back to the front whose map is still up reuses the copy and just fetches new data. A
    // different front's map is unloaded first, while `currSegmentData` still names the asset to
    // release.
    if (currSegmentMapInstance) {
        if (currSegmentData == record) {
            waitingForFrontMap = false;
        } else {
            UnloadCurrentSegmentMap();
        }
    }
    if (waitingForFrontMap) {
        WaitScope loadScope = loadingOverlay();
        AssetReferenceLoader::Load<SceneObject>(record->segmentMap,
                                                {this, [this, loadScope, record](SceneObject* loaded) {
                                                     waitingForFrontMap = false;
                                                     loadScope.Done();
                                                     // Set before `PutSegmentMap`, which reads it to
                                                     // label the nodes.
                                                     currSegmentData = record;
                                                     PutSegmentMap(loaded, false);
                                                 }});
    }

    // From here on this is an ordinary front, and the next `EnterDomain` may unload its map again.
    quickRestoredSegment = nullptr;
    // The previous front's data goes before the request, so nothing reads it as the new front's
    // during the wait.
    currFrontData.reset();
    currFrontOwnership = Ownership::None;
    waitingForFront = true;
    WaitScope frontScope = refreshingOverlay();
    // The domain map, and this tile with it, may be replaced before the reply comes. The reply
    // therefore tests the reference and uses its own copy of the index.
    const Ref<AVAMapSegment> tile(&segment);
    const int index = record->frontIndex;
    if (GameClient* client = GameClient::GetInstance()) {
        client->GetAvAFront(
            playerGUID(), index,
            {this, [this, frontScope, tile, index](bool success, const FrontData* front, const std::string& message,
                                                   int64_t responseCode) {
                 frontScope.Done();
                 if (closed) {
                     return;
                 }
                 waitingForFront = false;
                 if (tile && success && front) {
                     TakeFrontData(*front);
                     tile->UpdateElements(front);
                     return;
                 }
                 // A successful reply without a front, or one whose tile is gone, sets the error
                 // flag without a dialog.
                 if (!success) {
                     ShowErrorDialog(engine::ReplaceAll(LocalizationOf(ErrorCode::FrontDataGetErrorLocKey),
                                                        ErrorCode::errorCodeLocReplacementId, std::to_string(index)),
                                     message, {}, true, responseCode);
                 }
                 frontLoadError = true;
             }});
    } else {
        frontScope.Done();
        waitingForFront = false;
        frontLoadError = true;
    }
    StartRoutine([this, onComplete]() -> Routine {
        co_await WaitWhile([this] { return waitingForFrontMap || waitingForFront; });
        if (!closed && !frontLoadError) {
            onComplete();
        }
    });
}

// Expects `currSegmentData` to name the new front already, because the labels are built from it.
// Without a view or an `AVASegmentMap` on the copy, no node is wired up.
void AVAMaps::PutSegmentMap(SceneObject* loaded, bool quickRestore) {
    currSegmentMapAsset = loaded ? loaded->GetComponent<AVASegmentMap>() : nullptr;
    if (!loaded || !segmentMapView) {
        return;
    }
    Transform* copy = segmentMapView->ReplaceContent(&loaded->GetTransform(), true);
    currSegmentMapInstance = copy ? copy->Object().GetComponent<AVASegmentMap>() : nullptr;
    if (!currSegmentMapInstance) {
        return;
    }
    OpenWidestUnlessMoved(*segmentMapView);
    AVASegmentMapUI* segmentUI = segmentMapUI();
    for (const Ref<AVAMapNode>& node : currSegmentMapInstance->mapNodes) {
        if (!node) {
            continue;
        }
        // The nodes are new with every copy, so the press action is set again at each load.
        node->pressAction = {segmentUI, &AVASegmentMapUI::OnNodePressed};
        // An id that is not a number is labelled as objective 0.
        const int id = engine::ParseInt(node->NodeID()).value_or(0);
        if (quickRestore) {
            const AVADomainData* domain = quickRestoredDomain ? quickRestoredDomain : currDomainData;
            if (domain && currSegmentData) {
                std::string label = LocalizationOf(domain->objectiveNameFormatLocKey);
                label = engine::ReplaceAll(label, "{Codename}", currSegmentData->localisedObjectiveCodename());
                // Ids count from 0 and labels from 1, with two digits. If the format were
                // "{Codename} {Index}", codename "Fox" and id 4 would give "Fox 05".
                node->labelText(engine::ReplaceAll(label, "{Index}", fmt::format("{:02}", id + 1)));
            }
        } else if (currDomainData) {
            node->labelText(currDomainData->GetLocalisedObjectiveName(currSegmentData, id));
        }
    }
}

// Makes a server reply the current front, works out its ownership anew and replaces the cached
// entry with the same index, so the next tile press is judged by the newest data. A front missing
// from the cache is not added.
void AVAMaps::TakeFrontData(const FrontData& front) {
    currFrontData = front;
    currFrontOwnership = OwnershipOf(front);
    for (FrontData& cached : allFrontsData) {
        if (cached.index == front.index) {
            cached = front;
        }
    }
}

// The ordinary way into a front, used when `GoToSegment` is given no other action. Labels are
// hidden first and printed again at the end, after the panel and the view are up.
void AVAMaps::EnterFront() {
    if (!currSegmentMapInstance) {
        return;
    }
    for (const Ref<AVAMapNode>& node : currSegmentMapInstance->mapNodes) {
        if (node) {
            node->HideLabel();
        }
    }
    if (segmentMapView) {
        // A fixed starting place, so an ordinary entry does not depend on where the map was last
        // left.
        segmentMapView->JumpToPosition({.pivotPosition = {0, 0}, .contentPosition = {0, 0}, .zoomLevel = -0.5f});
    }
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        segment->EnterSegment(currSegmentData, currFrontData ? &*currFrontData : nullptr, nodeIDToRestore,
                              std::nullopt);
    }
    // A slot chosen on another front is no slot of this one: a battle from here must not come back with it open.
    lastViewedSlotIndex.reset();
    lastViewedSegmentID = currSegmentData ? currSegmentData->id : "";
    SetState(State::SegmentMap);
    int delayIndex = 0;
    for (const Ref<AVAMapNode>& node : currSegmentMapInstance->mapNodes) {
        if (node) {
            // The index grows for empty entries too, so a node's delay follows its place in the
            // list: with the second of three nodes missing, the others get 0 and 2.
            node->PrintLabel(delayIndex);
        }
        ++delayIndex;
    }
}

// Fetches the current front again without touching its map or the view. The action is called once
// the reply has been handled or the request has failed, but not after the window has closed.
void AVAMaps::RefreshCurrentFront(Delegate<void(const FrontData*)> onRefreshed) {
    if (!currFrontData) {
        Log::Warning("Cannot refresh current front data since the current front is null");
        onRefreshed(nullptr);
        return;
    }
    GameClient* client = GameClient::GetInstance();
    if (!client) {
        onRefreshed(nullptr);
        return;
    }
    // Copied now because `currFrontData` may be reset or name another front by the time the reply
    // comes.
    const int index = currFrontData->index;
    WaitScope scope = refreshingOverlay();
    client->GetAvAFront(playerGUID(), index,
                        {this, [this, scope, index, onRefreshed](bool success, const FrontData* front,
                                                                 const std::string& message, int64_t responseCode) {
                             scope.Done();
                             if (closed) {
                                 return;
                             }
                             if (!success || !front) {
                                 ShowErrorDialog(
                                     engine::ReplaceAll(LocalizationOf(ErrorCode::FrontDataUpdateErrorLocKey),
                                                        ErrorCode::errorCodeLocReplacementId, std::to_string(index)),
                                     message, {}, true, responseCode);
                                 onRefreshed(nullptr);
                                 return;
                             }
                             // With a local copy, the state, the action and the tile all get the
                             // same values, even if the action starts another request.
                             const FrontData reply = *front;
                             // The window's state is updated before the action runs, so code
                             // called from it sees the new front and ownership.
                             TakeFrontData(reply);
                             onRefreshed(&reply);
                             // The tile is looked up after the action, which may have changed the
                             // domain map; without a tile the step is skipped.
                             if (AVAMapSegment* segment = FindMapSegment(index)) {
                                 segment->UpdateElements(&reply);
                             }
                         }});
}

// --- Unloading

void AVAMaps::UnloadCurrentDomainMap() {
    // The copy on screen is destroyed before the asset it was made from is released.
    if (domainMapView) {
        domainMapView->DestroyContent();
    }
    // An asset whose load is not done is not released here. The record is needed for this step,
    // which is why `currDomainData` is cleared last.
    if (currDomainData && currDomainData->domainMap.IsDone()) {
        currDomainData->domainMap.ReleaseAsset();
    }
    currDomainMapAsset = {};
    currDomainMapInstance = {};
    currDomainData = nullptr;
}

// Follows the same order as the domain's unload: copy, asset, then the record. The server data in
// `currFrontData` is left as it is.
void AVAMaps::UnloadCurrentSegmentMap() {
    if (segmentMapView) {
        segmentMapView->DestroyContent();
    }
    if (currSegmentData && currSegmentData->segmentMap.IsDone()) {
        currSegmentData->segmentMap.ReleaseAsset();
    }
    currSegmentMapAsset = {};
    currSegmentMapInstance = {};
    currSegmentData = nullptr;
}

// --- Bringing the view back ahead of the server

void AVAMaps::QuickRestore() {
    quickRestoredDomain = nullptr;
    for (const AVADomainData* domain : domainData) {
        // An exact comparison is enough here, since `ShowDomainMap` takes the remembered id from
        // one of these records.
        if (domain && domain->id == lastViewedDomainID) {
            quickRestoredDomain = domain;
            break;
        }
    }
    if (!quickRestoredDomain) {
        return;
    }
    // Sets the domain and its label before the map has loaded; the fronts are left for
    // `EnterDomain` to fetch.
    SetDomainWithoutEntering(quickRestoredDomain);
    WaitScope scope = loadingOverlay();
    AssetReferenceLoader::Load<SceneObject>(quickRestoredDomain->domainMap, {this, [this, scope](SceneObject* loaded) {
                                                                                 scope.Done();
                                                                                 // The domain map has to be in place first, because
                                                                                 // `QuickRestoreFront` searches its tiles for the
                                                                                 // front.
                                                                                 PutDomainMap(loaded);
                                                                                 QuickRestoreFront();
                                                                             }});
}

void AVAMaps::QuickRestoreFront() {
    // Without a front to bring back, the domain map is the whole of the quick restore.
    if (engine::IsBlank(segmentIDToRestore) || !RestoresAFront(stateToRestore)) {
        SetState(State::DomainMap);
        return;
    }
    quickRestoredSegment = nullptr;
    if (currDomainMapInstance) {
        for (const Ref<AVAMapSegment>& segment : currDomainMapInstance->mapSegments) {
            if (segment && segment->SegmentData() && segment->SegmentData()->id == segmentIDToRestore) {
                // Also tells `EnterDomain` to leave this front's map up when the server data is
                // fetched.
                quickRestoredSegment = segment->SegmentData();
                break;
            }
        }
    }
    if (!quickRestoredSegment) {
        Log::Warning("Could not find segment with ID '{}' to restore", segmentIDToRestore);
        SetState(State::DomainMap);
        return;
    }
    WaitScope scope = loadingOverlay();
    AssetReferenceLoader::Load<SceneObject>(quickRestoredSegment->segmentMap,
                                            {this, [this, scope](SceneObject* loaded) {
                                                 scope.Done();
                                                 // `GoToSegment` clears this marker. If that happened
                                                 // while the map was loading, the player is already
                                                 // on the way to a front and this result is dropped.
                                                 if (!quickRestoredSegment) {
                                                     return;
                                                 }
                                                 currSegmentData = quickRestoredSegment;
                                                 // The flag picks labels built from the domain record
                                                 // directly, as the domain has not been entered at
                                                 // this point.
                                                 PutSegmentMap(loaded, true);
                                                 State restored = stateToRestore.value_or(State::SegmentMap);
                                                 if (restored == State::AttackInfo) {
                                                     restored = State::SegmentMap;
                                                 }
                                                 if (AVASegmentMapUI* segment = segmentMapUI()) {
                                                     // The panel gets the node, the slot and the view but
                                                     // no server data, which a later `EnterSegment`
                                                     // supplies.
                                                     segment->QuickRestoreSegment(currSegmentData, nodeIDToRestore,
                                                                                  slotIndexToRestore, restored);
                                                 }
                                                 // The remembered values are not cleared, so
                                                 // `OnDomainEntered` can still find the front and
                                                 // fill it in once the domain has been entered.
                                                 SetState(restored);
                                             }});
}

}  // namespace tsr
