#pragma once

#include <string>
#include <string_view>

namespace tsr {

// The shipped store, with sets whose odds are easy to work out and packs and offers that draw from them:
//   "Odds"        two covers of Brannoch (the first featured), Ilyra, a comic that does not exist, Pim, and `extraOdds`
//   "Second"      Pim and Ilyra, 3 to 1;   "Weightless"   Pim, weighing nothing
//   "OddsOne"     draws `oddsOneSets`;      "OddsTwo"      "Second";      "OddsZero"     "Weightless"
//   offer "Odds"  OddsOne, OddsTwo, OddsZero and OddsOne again (past the three that are shown), then `extraOffers`
std::string OddsStore(std::string_view extraOdds, std::string_view oddsOneSets, std::string_view extraOffers);

}  // namespace tsr
