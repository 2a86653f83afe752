/*
 * Checks how a locale name becomes a language, a locale and a region, and which addresses may be
 * opened. Both tests work on the one shared Device.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "support/engine/expect_log.h"

namespace tsr::engine {
namespace {

TEST(Device, ReadsLanguageAndRegionFromTheLocale) {
    using enum SystemLanguage;
    // Gaps are filled in: "ja" gets the region JP, "zh-Hans" becomes zh-CN and "C" counts as US
    // English. An unknown language still keeps its locale and region, as sw_KE shows.
    const struct {
        const char* name;
        SystemLanguage language;
        const char *locale, *region;
    } cases[] = {
        {"pt_BR.UTF-8", Portuguese, "pt-BR", "BRA"},
        {"de_AT@euro", German, "de-AT", "AUT"},
        {"ja", Japanese, "ja-JP", "JPN"},
        {"zh_TW", ChineseTraditional, "zh-TW", "TWN"},
        {"zh-Hans", ChineseSimplified, "zh-CN", "CHN"},
        {"C.UTF-8", English, "en-US", "USA"},
        {"sw_KE", Unknown, "sw-KE", "KEN"},
    };
    Device& device = Device::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetLocale(c.name);
        EXPECT_EQ(device.language, c.language);
        EXPECT_EQ(device.locale, c.locale);
        EXPECT_EQ(device.region, c.region);
    }
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    Device& device = Device::Get();
    for (const char* url : {"http://example.test", "HTTPS://example.test/?a=1&b", "mailto:help@example.test"}) {
        EXPECT_TRUE(device.OpenUrl(url)) << url;
    }
    const ExpectWarning warning("Refused to open");
    // Near misses count as well: a leading space, a line break inside, and "http" with no colon.
    for (const char* url : {"", "file:///etc/passwd", "--help", "javascript:x", " https://a", "https://a\nb", "http"}) {
        EXPECT_FALSE(device.OpenUrl(url)) << url;
    }
    // A refused address does not replace the last one opened.
    EXPECT_EQ(device.LastOpenedUrl(), "mailto:help@example.test");
}

}  // namespace
}  // namespace tsr::engine
