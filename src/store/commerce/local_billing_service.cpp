/*
 * Plays the part of a billing store with no money involved, keeping charged orders in a JSON state
 * until they are confirmed. A purchase goes through `Charge`, which numbers the order, builds its
 * receipt and saves it before anything is reported; `ConfirmPurchase` later takes it out again.
 * Orders left in between are delivered once more by `FetchPurchases`. Answers go out through
 * `LocalService::AnswerLater` and look up `listener` only when they run, so a listener set after
 * the request still hears them. What is read from disk passes through `Readable` first, and the
 * later code relies on that filtering.
 */
#include "store/commerce/local_billing_service.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/text/guid.h"
#include "engine/text/numbers.h"
#include "platform/local/local_service.h"

namespace tsr {

namespace {

constexpr char kPackageName[] = "net.tessoran.game";

// The kind is stored as its number, so the values of `BillingProductKind` are part of the file
// format. Renumbering them would change what the orders already saved mean.
Json DefinitionToJson(const BillingProductDefinition& definition) {
    return Json::Object({{"id", definition.id},
                         {"storeSpecificId", definition.storeSpecificId},
                         {"kind", static_cast<int>(definition.kind)}});
}

// Casts the kind without a range check. Stored orders have passed `IsDefinition` when the state
// was read, which keeps the number within the enumeration.
BillingProductDefinition DefinitionFromJson(const Json& json) {
    return {json["id"].AsText(), json["storeSpecificId"].AsText(),
            static_cast<BillingProductKind>(json["kind"].AsInt())};
}

Json OrderToJson(const BillingOrder& order) {
    Json cart = Json::Array();
    for (const BillingProductDefinition& definition : order.cart) {
        cart.Add(DefinitionToJson(definition));
    }
    return Json::Object(
        {{"cart", std::move(cart)}, {"transactionId", order.transactionId}, {"receipt", order.receipt}});
}

// A whole number from 0 to the largest that the count of orders holds. A larger one, which no store of ours wrote, is
// not, and is skipped as any other entry it cannot read, rather than stop the store.
bool IsBillingCount(const Json& json) {
    // The sign is tested before the unsigned read, so a negative number never gets that far. -1
    // fails the second test, and 9223372036854775808, one more than the count can hold, fails the
    // third.
    return json.IsInteger() && json.AsDouble() >= 0 && std::in_range<std::int64_t>(json.AsUInt64());
}

// `Subscription` serves as the upper bound, so a kind numbered above it would make the orders that
// contain it unreadable at the next start. The lower bound of 0 comes from `IsBillingCount`.
bool IsDefinition(const Json& json) {
    const Json& kind = json["kind"];
    return json["id"].IsText() && json["storeSpecificId"].IsText() && IsBillingCount(kind) &&
           kind.AsInt64() <= static_cast<int>(BillingProductKind::Subscription);
}

// As `OrderToJson` writes it.
bool IsOrder(const Json& json) {
    // One bad definition rejects the whole order, while an empty cart passes. The transaction id
    // may not be empty because `ConfirmPurchase` has nothing else to find the order by.
    return json["cart"].IsArray() && std::ranges::all_of(json["cart"].Items(), IsDefinition) &&
           json["transactionId"].IsText() && !json["transactionId"].Text().empty() && json["receipt"].IsText();
}

// Keeps of a list only the entries that fit, and warns of each other, which no store of ours wrote and which could
// never be offered or confirmed.
Json Readable(const Json& list, std::string_view what, bool (*fits)(const Json&)) {
    Json kept = Json::Array();
    if (!list.IsArray()) {
        Log::Warning("The local store's {} are no list, and are skipped: {}", what, list.Dump());
        return kept;
    }
    for (const Json& entry : list.Items()) {
        if (fits(entry)) {
            kept.Add(entry);
        } else {
            Log::Warning("An entry of the local store's {} cannot be read, and is skipped: {}", what, entry.Dump());
        }
    }
    return kept;
}

// The state as read, without what this store never writes.
Json Readable(Json state) {
    // The warning comes before the removal, while the value is still there to be written out.
    // Without "next", `Charge` counts from 1 again.
    const Json& next = state["next"];
    if (!next.IsNull() && !IsBillingCount(next)) {
        Log::Warning("The local store's count of orders cannot be read, and is skipped: {}", next.Dump());
        state.Remove("next");
    }
    // A fresh state has neither list, and the test for the key keeps that ordinary case from being
    // logged as a list that cannot be read.
    if (state.Has("orders")) {
        state.Set("orders", Readable(state["orders"], "orders", IsOrder));
    }
    if (state.Has("deferred")) {
        state.Set("deferred",
                  Readable(state["deferred"], "held purchases", [](const Json& id) { return id.IsText(); }));
    }
    return state;
}

BillingOrder OrderFromJson(const Json& json) {
    BillingOrder order;
    if (json["cart"].IsArray()) {
        for (const Json& definition : json["cart"].Items()) {
            order.cart.push_back(DefinitionFromJson(definition));
        }
    }
    order.transactionId = json["transactionId"].AsText();
    order.receipt = json["receipt"].AsText();
    return order;
}

}  // namespace

LocalBillingService& LocalBillingService::Get() {
    static LocalBillingService service;
    return service;
}

LocalBillingService::LocalBillingService() : state(Readable(LocalService::ReadState(kStateFile))) {}

void LocalBillingService::Reset() {
    catalog.clear();
    failConnect = false;
    failProductFetch = false;
    failNextPurchase.reset();
    loseNextPurchaseReport = false;
    purchasesCharged = 0;
    confirmations = 0;
    // Answers still waiting from before the reset find no callback here and do nothing, unless a
    // new listener is set before they run.
    listener = {};
    state = Readable(LocalService::ReadState(kStateFile));
}

std::vector<BillingOrder> LocalBillingService::UnconfirmedOrders() const {
    std::vector<BillingOrder> orders;
    if (state["orders"].IsArray()) {
        for (const Json& order : state["orders"].Items()) {
            orders.push_back(OrderFromJson(order));
        }
    }
    return orders;
}

void LocalBillingService::Store() {
    LocalService::WriteState(kStateFile, state);
}

void LocalBillingService::Connect(std::function<void(bool connected, const std::string& why)> done) {
    // The fault is read at the time of the call, so changing `failConnect` before the answer runs
    // does not alter that answer.
    const bool fails = failConnect;
    LocalService::AnswerLater([done = std::move(done), fails] { done(!fails, fails ? "Store unavailable" : ""); });
}

std::vector<BillingProductDefinition> LocalBillingService::LoadDefaultCatalog() {
    std::vector<BillingProductDefinition> definitions;
    for (const BillingProduct& product : catalog) {
        definitions.push_back(product.definition);
    }
    return definitions;
}

// Matches by store id only. With "a" in the catalogue, asking for "a" and "b" returns just "a",
// and "b" is left out without an error. With an empty catalogue both come back at 0.99, with their
// own ids as title and description.
void LocalBillingService::FetchProducts(const std::vector<BillingProductDefinition>& products) {
    if (failProductFetch) {
        LocalService::AnswerLater([this] {
            if (listener.productsFetchFailed) {
                listener.productsFetchFailed("ProductsUnavailable");
            }
        });
        return;
    }
    std::vector<BillingProduct> fetched;
    for (const BillingProductDefinition& asked : products) {
        const auto found = std::ranges::find_if(catalog, [&](const BillingProduct& product) {
            return product.definition.storeSpecificId == asked.storeSpecificId;
        });
        if (found != catalog.end()) {
            fetched.push_back(*found);
        } else if (catalog.empty()) {
            fetched.push_back(
                {asked, Numbers::Price(0.99, "USD", Device::Get().locale), asked.id, asked.id, "USD", 0.99});
        }
    }
    LocalService::AnswerLater([this, fetched = std::move(fetched)] {
        if (listener.productsFetched) {
            listener.productsFetched(fetched);
        }
    });
}

void LocalBillingService::FetchPurchases() {
    LocalService::AnswerLater([this] {
        // The orders are read when the answer runs, so one confirmed in the meantime is not
        // delivered again. They are a copy, because a `purchasePending` handler may confirm an
        // order and so erase it from `state` during the loop.
        const std::vector<BillingOrder> orders = UnconfirmedOrders();
        for (const BillingOrder& order : orders) {
            if (listener.purchasePending) {
                listener.purchasePending(order);
            }
        }
        if (listener.purchasesFetched) {
            listener.purchasesFetched(orders);
        }
    });
}

// Accepts either id, since `Purchase` is given whichever the caller has and `ApproveDeferred` has
// the store id. The first match in catalogue order wins.
std::optional<BillingProductDefinition> LocalBillingService::Find(const std::string& productId) const {
    const auto known = std::ranges::find_if(catalog, [&](const BillingProduct& product) {
        return product.definition.id == productId || product.definition.storeSpecificId == productId;
    });
    return known != catalog.end() ? std::optional(known->definition) : std::nullopt;
}

BillingOrder LocalBillingService::Charge(const BillingProductDefinition& product) {
    // "next" holds the number of the last order, not of the coming one. With nothing stored,
    // `last` is 0, the order gets number 1, and 1 is written back.
    const int64_t last = state["next"].IsInteger() ? state["next"].AsInt64() : 0;
    if (last == std::numeric_limits<int64_t>::max()) {
        Log::Warning("The local store's count of orders has reached its limit of {}, and counts no further.", last);
    }
    // At the limit the number stays as it is, since adding one would overflow a signed integer.
    // The ids still differ then through their random part.
    const int64_t number = last == std::numeric_limits<int64_t>::max() ? last : last + 1;
    state.Set("next", number);
    BillingOrder order;
    const std::string& storeSpecificId = product.storeSpecificId;
    order.cart.push_back(product);
    // As a real store's, an order's id never comes again, even when this state is lost: a lost or damaged file
    // starts the count again, and the random part keeps the ids apart.
    const std::string unique = std::to_string(number) + "." + Guid::New().ToDigits();
    order.transactionId = "LOCAL." + unique;
    const std::string token = "token-" + unique;
    // The receipt is JSON text nested three deep: this purchase becomes the text under "json", the
    // payload around it becomes the text under "Payload", and the receipt holds that. A reader has
    // to parse once for each level, as `MobileCommerceManager::GetReceiptData` does. The token is
    // written on the two inner levels.
    const Json purchase = Json::Object({{"orderId", order.transactionId},
                                        {"packageName", kPackageName},
                                        {"productId", storeSpecificId},
                                        {"purchaseTime", engine::Clock::UtcNow().ToUnixMilliseconds()},
                                        {"purchaseToken", token},
                                        {"purchaseState", 0}});
    const Json payload = Json::Object({{"json", purchase.Dump(false)}, {"purchaseToken", token}});
    order.receipt =
        Json::Object(
            {{"Store", "GooglePlay"}, {"TransactionID", order.transactionId}, {"Payload", payload.Dump(false)}})
            .Dump(false);
    // Puts an empty list in place when there is none, so that `orders` refers to an array inside
    // `state`. Appending keeps the oldest order first.
    Json& orders = state.Set("orders", state["orders"].IsArray() ? state["orders"] : Json::Array());
    orders.Add(OrderToJson(order));
    ++purchasesCharged;
    // The order is on disk before the caller can report it. If the game stops from here on,
    // `FetchPurchases` still finds it at the next start.
    Store();
    return order;
}

void LocalBillingService::Purchase(const std::string& productId) {
    const std::optional<BillingProductDefinition> known = Find(productId);
    // A product that is not in the catalogue gets the asked id as both its ids and the kind
    // numbered 0.
    const BillingProductDefinition product = known.value_or(BillingProductDefinition{productId, productId, {}});
    std::optional<BillingFailureReason> failure = failNextPurchase;
    // The fault is used up by this purchase, even if the next check replaces its reason.
    failNextPurchase.reset();
    // An empty catalogue sells any id. Otherwise an unknown product is refused as unavailable
    // whatever fault was set, so it is not held for later approval either.
    if (!known && !catalog.empty()) {
        failure = BillingFailureReason::ProductUnavailable;
    }
    if (failure) {
        BillingFailedOrder failed{{product}, *failure, "Local store refused"};
        if (*failure == BillingFailureReason::ExistingPurchasePending) {
            // The hold is saved, so it outlasts a restart. A product can be held more than once,
            // and each call of `ApproveDeferred` releases one of them.
            Json& deferred = state.Set("deferred", state["deferred"].IsArray() ? state["deferred"] : Json::Array());
            deferred.Add(product.storeSpecificId);
            Store();
        }
        LocalService::AnswerLater([this, failed] {
            if (listener.purchaseFailed) {
                listener.purchaseFailed(failed);
            }
        });
        return;
    }
    const BillingOrder order = Charge(product);
    // The order is already charged and saved, and shows up again through `FetchPurchases`. A
    // refused purchase returns earlier and leaves this flag set for the next one that is charged.
    if (loseNextPurchaseReport) {
        loseNextPurchaseReport = false;
        return;
    }
    LocalService::AnswerLater([this, order] {
        if (listener.purchasePending) {
            listener.purchasePending(order);
        }
    });
}

void LocalBillingService::ApproveDeferred(const std::string& storeSpecificId) {
    Json* deferred = state.Find("deferred");
    if (!deferred || !deferred->IsArray()) {
        return;
    }
    std::vector<Json>& held = deferred->Items();
    const auto found = std::ranges::find_if(held, [&](const Json& id) { return id.AsText() == storeSpecificId; });
    if (found == held.end()) {
        return;
    }
    // Erased before `Charge`, whose `Store` then writes the removal and the new order together.
    // Erased afterwards, the file would still list the purchase as held, and it could be charged
    // again after a restart.
    held.erase(found);
    const BillingOrder order =
        Charge(Find(storeSpecificId).value_or(BillingProductDefinition{storeSpecificId, storeSpecificId, {}}));
    LocalService::AnswerLater([this, order] {
        if (listener.purchasePending) {
            listener.purchasePending(order);
        }
    });
}

// An id that is unknown or already confirmed changes nothing: it is neither counted nor reported.
void LocalBillingService::ConfirmPurchase(const std::string& transactionId) {
    Json* orders = state.Find("orders");
    if (!orders || !orders->IsArray()) {
        return;
    }
    std::vector<Json>& held = orders->Items();
    const auto found =
        std::ranges::find_if(held, [&](const Json& order) { return order["transactionId"].AsText() == transactionId; });
    if (found == held.end()) {
        return;
    }
    // Copied before the erase, which leaves `found` invalid, because the report still needs the
    // order.
    const BillingOrder order = OrderFromJson(*found);
    held.erase(found);
    ++confirmations;
    Store();
    LocalService::AnswerLater([this, order] {
        if (listener.purchaseConfirmed) {
            listener.purchaseConfirmed(order);
        }
    });
}

// Reports success without delivering any order; unconfirmed ones come through `FetchPurchases`
// instead.
void LocalBillingService::RestoreTransactions(std::function<void(bool success, const std::string& error)> done) {
    LocalService::AnswerLater([done = std::move(done)] { done(true, ""); });
}

}  // namespace tsr
