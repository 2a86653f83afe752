/*
 * Holds the XML reader to strictness and the HTML reader to tolerance: bad XML has to throw with
 * the line it went wrong on, while sloppy HTML still has to give a usable tree. XML trees are
 * compared directly after being written and read back. HTML trees are flattened to one string by
 * Outline, and Repeated builds the deeply nested inputs for both.
 */
#include <gtest/gtest.h>

#include "engine/markup/html.h"
#include "engine/markup/xml.h"

namespace tsr::engine {
namespace {

std::string Repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Text nodes end the recursion and give their bare text. Other nodes give their name and bracketed
// children, so an empty br still shows as "br()". Attributes are left out.
std::string Outline(const HtmlNode& node) {
    if (node.kind == HtmlNode::Kind::Text) {
        return node.text;
    }
    std::string outline = node.name + "(";
    for (const HtmlNode& child : node.children) {
        outline += Outline(child);
    }
    return outline + ")";
}

TEST(Xml, ReadsAndWritesBackTheSameTree) {
    const XmlElement root = ParseXml(R"(<?xml version="1.0"?><effect name="a &amp; b"><!-- note -->
        <track id="1">x &lt; <![CDATA[<y>]]></track><phase/><track id="2"/></effect>)");
    EXPECT_EQ(root.attributes.Find("name"), "a & b");
    EXPECT_FALSE(root.attributes.Find("id"));
    EXPECT_EQ(root.Child("track")->text, "x < <y>");
    EXPECT_EQ(root.Children("track").at(1)->attributes.Find("id"), "2");
    EXPECT_EQ(root.Child("none"), nullptr);
    EXPECT_EQ(ParseXml(WriteXml(root)), root);
}

TEST(Xml, RefusesBadTextWithItsLine) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "line 1"},
        {"<a>\n<b>\n</a>", "line 3"},
        {"\n" + Repeated("<a>", 50'000) + Repeated("</a>", 50'000), "line 2: elements are nested too deeply"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseXml(text);
            ADD_FAILURE() << "accepted, and not refused at " << expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

TEST(Html, ReadsSloppyFragments) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" a &amp; b < c", " a & b < c"},
        {"<B>bold<br>on", "b(boldbr()on)"},
        {"<p>one<p>two</i>", "p(one)p(two)"},
        {"<Glow size=2>x</glow><!-- hush -->y", "glow(x)#comment()y"},
    };
    for (const auto& [html, outline] : cases) {
        EXPECT_EQ(Outline(ParseHtml(html)), std::string("#document(") + outline + ")") << html;
    }
    // HTML past the depth limit is cut and not refused: kMaxMarkupDepth spans remain, and the one
    // extra bracket closes #document.
    EXPECT_EQ(Outline(ParseHtml(Repeated("<span>", 5'000))),
              "#document(" + Repeated("span(", kMaxMarkupDepth) + Repeated(")", kMaxMarkupDepth + 1));
}

TEST(Html, KeepsAttributesAndTheTextAsWritten) {
    const std::string html = "<font COLOR=#f00 face='a&amp;b'>x &gt; <i>y</i><br/></font><!--c-->";
    const HtmlNode document = ParseHtml(html);
    const HtmlNode& font = document.children.at(0);
    EXPECT_EQ(font.attributes.Find("color"), "#f00");
    EXPECT_EQ(font.attributes.Find("face"), "a&b");
    // Attribute values come back decoded, but the markup of a node keeps its source spelling, such
    // as "&gt;" and "<br/>".
    EXPECT_EQ(font.InnerHtml(), "x &gt; <i>y</i><br/>");
    EXPECT_EQ(document.OuterHtml(), html);
}

}  // namespace
}  // namespace tsr::engine
