#pragma once

#include <string>

namespace tsr {

class DynamicScrollingListRecycle;
class ReRecycleScrollingList;

// What a player would miss in a list's window as it stands: the empty text when every row that stands in sight,
// even in part, is drawn on its own row, and nothing else stands there; else the first row that is not, and why.
std::string RowsInSightNotDrawn(const DynamicScrollingListRecycle& list);
std::string RowsInSightNotDrawn(const ReRecycleScrollingList& list);

}  // namespace tsr
