/*
 * Holds the pointer through which reports reach their receiver; it is not owned, and passing null
 * to SetAnswer makes Get throw again.
 */
#include "comics/comic_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

// Constant initialization means that a SetAnswer call during program start cannot be overwritten
// by this variable's own initialization.
constinit ComicReports* theComicReports = nullptr;

}  // namespace

ComicReports& ComicReports::Get() {
    if (!theComicReports) {
        throw std::logic_error("a report of the comics with nobody to answer it");
    }
    return *theComicReports;
}

void ComicReports::SetAnswer(ComicReports* answer) {
    theComicReports = answer;
}

}  // namespace tsr
