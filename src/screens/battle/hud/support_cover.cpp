/*
 * Keeps one program-wide pointer to the object that answers, without owning it; SetAnswer has to
 * run before the first Get.
 */
#include "screens/battle/hud/support_cover.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit SupportCover* theSupportCover = nullptr;

}  // namespace

SupportCover& SupportCover::Get() {
    return *GivenAnswer(theSupportCover,
                        "a question of a hero's info panel to its support's cover with nobody to answer it");
}

void SupportCover::SetAnswer(SupportCover* answer) {
    theSupportCover = answer;
}

}  // namespace tsr
