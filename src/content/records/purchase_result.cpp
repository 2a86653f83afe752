/*
 * Registers the names of the purchase results with reflection; PlayerPurchaseData stores its
 * result through an EnumConverter.
 */
#include "content/records/purchase_result.h"

#include "engine/reflect/enum.h"

namespace tsr {

// The list covers final answers as well as ResultPending, the one value that does not complete a
// purchase when it is passed to PlayerPurchaseData::SetResult.
TSR_ENUM(EPurchaseResult, ResultSuccess, ResultFailure, ResultCanceled, ResultNetworkError, ResultNotSignedInOnline,
         ResultSteamNotRunning, ResultSteamOverlayDisabled, ResultCantMakePayments, ResultProductUnavailable,
         ResultItemNotOwned, ResultPending, ResultClientInvalid, ResultPaymentInvalid, ResultDuplicate,
         KaldoPurchaseInProgress, KaldoUnknownItem, KaldoFailedToSetItem, InternalPlatformError, PlatformNotInitialized,
         PlatformSpecificError1, PlatformSpecificError2, PlatformSpecificError3, PlatformSpecificError4,
         PlatformSpecificError5, GameSpecificError1, GameSpecificError2, GameSpecificError3, GameSpecificError4,
         GameSpecificError5);

}  // namespace tsr
