#include "comics/comic_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit ComicReports* theAnswer = nullptr;

}  // namespace

ComicReports& ComicReports::Get() {
    if (!theAnswer) {
        throw std::logic_error("a report of the comics with nobody to answer it");
    }
    return *theAnswer;
}

void ComicReports::SetAnswer(ComicReports* answer) {
    theAnswer = answer;
}

}  // namespace tsr
