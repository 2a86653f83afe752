/*
 * Keeps the one reporter that SetAnswer stored last, for Get to return.
 */
#include "net/net_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

// Set to null at compile time, so a SetAnswer during another file's static initialization is not
// overwritten.
constinit NetReports* theNetReports = nullptr;

}  // namespace

NetReports& NetReports::Get() {
    if (!theNetReports) {
        throw std::logic_error("a report of the game client with nobody to answer it");
    }
    return *theNetReports;
}

void NetReports::SetAnswer(NetReports* answer) {
    theNetReports = answer;
}

}  // namespace tsr
