/*
 * Holds the unowned receiver of the heroes' reports; SetAnswer must run before Get, and a later
 * call replaces the receiver.
 */
#include "heroes/hero_reports.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit HeroReports* theHeroReports = nullptr;

}  // namespace

HeroReports& HeroReports::Get() {
    if (!theHeroReports) {
        throw std::logic_error("a report of the heroes' progress with nobody to answer it");
    }
    return *theHeroReports;
}

void HeroReports::SetAnswer(HeroReports* answer) {
    theHeroReports = answer;
}

}  // namespace tsr
