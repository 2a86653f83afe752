/*
 * Holds the app's single report answer, null before any dynamic initialiser runs, so one set at
 * start-up is not overwritten.
 */
#include "app/app_reports.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit AppReports* theAppReports = nullptr;

}  // namespace

AppReports& AppReports::Get() {
    return *GivenAnswer(theAppReports, "a report of the app with nobody to answer it");
}

void AppReports::SetAnswer(AppReports* answer) {
    theAppReports = answer;
}

}  // namespace tsr
