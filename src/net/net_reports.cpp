#include "net/net_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit NetReports* theAnswer = nullptr;

}  // namespace

NetReports& NetReports::Get() {
    if (!theAnswer) {
        throw std::logic_error("a report of the game client with nobody to answer it");
    }
    return *theAnswer;
}

void NetReports::SetAnswer(NetReports* answer) {
    theAnswer = answer;
}

}  // namespace tsr
