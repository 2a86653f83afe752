#include "engine/templates/templates.h"

#include <gmock/gmock.h>

#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(ShippedTemplates, AllLoadInBothOrientations) {
    TestEngine engine;
    ASSERT_THAT(Templates::Names(), testing::Contains("shared/popup"));
    for (const std::string& fault : Templates::CheckAll()) {
        ADD_FAILURE() << fault;
    }
}

}  // namespace
}  // namespace tsr
