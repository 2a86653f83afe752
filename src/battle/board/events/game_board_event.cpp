/*
 * Builds battle events and the records of facts they carry, reusing the memory of both. MakeEvent
 * picks a class by the immediate version of the type, lets its constructor copy numbers out of the
 * record, then stamps the requested type, record and targets over what the constructor set.
 * Records come from a per-thread list and return to it through the deleter of their shared
 * pointer, blank and ready for the next taker. Null events made by type alone skip most of this:
 * one spare per thread is reset whenever its last outside holder has let go.
 */
#include "battle/board/events/game_board_event.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/board/events/game_board_events.h"
#include "engine/base/block_pool.h"

namespace tsr {

namespace {

// Makes the record anew, keeping the room of its lists.
void EmptyRecord(GameBoardEventParameters& record) {
    // The cast limits the assignment to the base part, so the numbers go back to the defaults in
    // their declarations while the lists below stay untouched. A new plain value is covered by
    // this line; a new list needs its own clear.
    static_cast<GameBoardEventValues&>(record) = {};
    record.tileCopies.clear();
    record.tileLocs.clear();
    record.tileCopiesPostConvert.clear();
    record.fullyDestroyed.clear();
}

// The records that were let go on this thread. The address sanitizer can only tell a stale record from a live one if it
// is really deleted.
struct WaitingRecords {
    // Runs as the thread ends. The flag is set before the first delete, so a record let go from
    // here on is deleted and not pushed onto a list that is being torn down.
    ~WaitingRecords() {
        ended = true;
        for (const GameBoardEventParameters* record : records) {
            delete record;
        }
    }

    // Owns its records. Each is already emptied and has no shared pointer to it.
    std::vector<GameBoardEventParameters*> records;
    // Once the thread's list is gone, a record that is let go is deleted.
    static thread_local bool ended;
};

// Kept outside the list object because it is read after that object is destroyed; a plain bool has
// no destructor to run.
thread_local bool WaitingRecords::ended = false;
// One list per thread, so no lock is needed. A record joins the list of the thread that drops its
// last pointer, which need not be the thread that made it.
thread_local WaitingRecords waitingRecords;

// Takes the record that was given back last. It needs no clearing here, since GiveBackRecord
// empties a record before listing it.
GameBoardEventParameters* TakeRecord() {
    std::vector<GameBoardEventParameters*>& records = waitingRecords.records;
    if (records.empty()) {
        return new GameBoardEventParameters();
    }
    GameBoardEventParameters* record = records.back();
    records.pop_back();
    return record;
}

// The deleter of the pointers from GameBoardEventParameters::Make; it runs when the last event or
// caller lets the record go.
void GiveBackRecord(GameBoardEventParameters* record) {
#if __has_feature(address_sanitizer)
    constexpr bool kKeep = false;
#else
    constexpr bool kKeep = true;
#endif
    // The flag must be tested before waitingRecords is touched, because using a thread-local
    // object after its destructor has run is undefined.
    if (!kKeep || WaitingRecords::ended) {
        delete record;
        return;
    }
    EmptyRecord(*record);
    waitingRecords.records.push_back(record);
}

// A battle raises thousands of events, so their memory is pooled.
template <class Kind>
GameBoardEventPtr Make(const GameBoardEventParametersPtr& facts) {
    // Plain events take no facts in their constructor; MakeEvent attaches the record to them
    // afterwards.
    if constexpr (std::is_default_constructible_v<Kind>) {
        return MakePooled<Kind>();
    } else {
        // The other constructors read through the pointer, so null is swapped for a blank record
        // and the event gets default numbers. MakeEvent then stores the null it was given, and
        // GetParams makes a record on first use.
        return MakePooled<Kind>(facts ? facts : GameBoardEventParameters::Make());
    }
}

GameBoardEventPtr MakeOfClass(GameBoardEventType type, const GameBoardEventParametersPtr& facts) {
    using enum GameBoardEventType;
    // Both twins share one class, so only immediate types need a case: MatchDelayed is 24, and (24
    // - 1) | 1 gives 23, which is Match. Null, None and Dummy lie outside the paired range and
    // come through unchanged.
    switch (GameBoardEventTypeExtension::GetImmediateVersion(type)) {
        case Null: return Make<GameBoardEventNull>(facts);
        case None: return Make<GameBoardEventNone>(facts);
        case TileSwapped: return Make<GameBoardEventTileSwapped>(facts);
        case TurnStarted: return Make<GameBoardEventTurnStarted>(facts);
        case TurnAboutToEnd: return Make<GameBoardEventTurnAboutToEnd>(facts);
        case EnemyTurnStarted: return Make<GameBoardEventEnemyTurnStarted>(facts);
        case EnemyTurnAboutToEnd: return Make<GameBoardEventEnemyTurnAboutToEnd>(facts);
        case AllCharactersLoaded: return Make<GameBoardEventAllCharactersLoaded>(facts);
        case BattleStarted: return Make<GameBoardEventBattleStarted>(facts);
        case FriendlyWaveStarted: return Make<GameBoardEventFriendlyWaveStarted>(facts);
        case EnemyWaveStarted: return Make<GameBoardEventEnemyWaveStarted>(facts);
        case ActionAllowed: return Make<GameBoardEventActionAllowed>(facts);
        case EnemyActionAllowed: return Make<GameBoardEventEnemyActionAllowed>(facts);
        case Match: return Make<GameBoardEventMatch>(facts);
        case AbilityTriggered: return Make<GameBoardEventAbilityTriggered>(facts);
        case AbilityFired: return Make<GameBoardEventAbilityFired>(facts);
        case AboutToBeDamaged: return Make<GameBoardEventAboutToBeDamaged>(facts);
        case Damaged: return Make<GameBoardEventDamaged>(facts);
        case AboutToBeHealed: return Make<GameBoardEventAboutToBeHealed>(facts);
        case Healed: return Make<GameBoardEventHealed>(facts);
        case AboutToBeDowned: return Make<GameBoardEventAboutToBeDowned>(facts);
        case Downed: return Make<GameBoardEventDowned>(facts);
        case FollowUp: return Make<GameBoardEventFollowUp>(facts);
        case HealthChangedOverTime: return Make<GameBoardEventHealthChangedOverTime>(facts);
        case StatusChanged: return Make<GameBoardEventStatusChanged>(facts);
        case RandomFire: return Make<GameBoardEventRandomFire>(facts);
        case TilesConverted: return Make<GameBoardEventTilesConverted>(facts);
        case TileDrop: return Make<GameBoardEventTileDrop>(facts);
        case TilesDestroyed: return Make<GameBoardEventTilesDestroyed>(facts);
        case CheckEndGame: return Make<GameboardEventCheckEndGame>(facts);
        case Dummy: return Make<GameBoardEventDummy>(facts);
        // Reached by Count and by numbers outside the enum.
        default: return nullptr;
    }
}

// The rules make a Null event for each resolution, which nothing holds once the resolution is over: the last one, once
// nothing else holds it, is made anew in place.
GameBoardEventPtr TakeNullEvent() {
    thread_local GameBoardEventPtr spare;
    // A count of one means that only the spare itself holds the event. With another holder, that
    // event is left to them and a new spare takes its place. Weak pointers do not count as
    // holders.
    if (!spare || spare.use_count() > 1) {
        // Passing a record selects the longer overload. The one that takes only a type would come
        // straight back here.
        spare = GameBoardEvent::MakeEvent(GameBoardEventType::Null, GameBoardEventParameters::Empty());
        return spare;
    }
    GameBoardEvent& event = *spare;
    // No constructor runs on reuse, so each field is reset by hand and a new ID is drawn. A field
    // added to GameBoardEvent must be reset here too, or it leaks from one Null event into the
    // next.
    event.uniqueID = GameBoardEvent::GenerateUniqueID();
    event.type = GameBoardEventType::Null;
    event.numMatches = 0;
    event.activateForTeam = -1;
    event.activateForChar = -1;
    event.isDelayed = false;
    event.skipBoardResolve = false;
    event.tryTagInNextEnemy = false;
    event.SetParams(GameBoardEventParameters::Empty());
    return spare;
}

}  // namespace

const GameBoardEventParametersPtr& GameBoardEventParameters::Empty() {
    // Made once and shared by all threads. It does not carry the GiveBackRecord deleter, so it
    // never lands on a waiting list.
    static const auto empty = std::make_shared<GameBoardEventParameters>();
    return empty;
}

GameBoardEventParametersPtr GameBoardEventParameters::Make() {
    // The third argument supplies the memory of the shared pointer's control block, so a reused
    // record does not bring back a plain heap allocation for its count.
    return {TakeRecord(), &GiveBackRecord, PooledAllocator<GameBoardEventParameters>()};
}

GameBoardEventPtr GameBoardEvent::MakeEvent(GameBoardEventType type) {
    if (type == GameBoardEventType::Null) {
        return TakeNullEvent();
    }
    return MakeEvent(type, GameBoardEventParameters::Empty());
}

GameBoardEventPtr GameBoardEvent::MakeEvent(GameBoardEventType type, GameBoardEventParametersPtr parameters,
                                            int nActivateForTeam, int nActivateForChar, bool bSkipBoardResolve) {
    // The constructor reads the record here, so this must come before the move below.
    GameBoardEventPtr event = MakeOfClass(type, parameters);
    if (event) {
        // Constructors stamp the immediate type; this puts back the delayed one if that was asked
        // for.
        event->type = type;
        event->parameters = std::move(parameters);
        event->activateForTeam = nActivateForTeam;
        event->activateForChar = nActivateForChar;
        event->skipBoardResolve = bSkipBoardResolve;
        // TileDropDelayed keeps its own type but gets false here.
        event->isDelayed = GameBoardEventTypeExtension::IsDelayType(type);
    }
    return event;
}

const GameBoardEventParametersPtr& GameBoardEvent::GetParams() const {
    if (!parameters) {
        // Writes through a const method, which is why the member is mutable. The new record is
        // stored, so later calls return the same one, and it is not Empty(), which other events
        // share.
        parameters = GameBoardEventParameters::Make();
    }
    return parameters;
}

}  // namespace tsr
