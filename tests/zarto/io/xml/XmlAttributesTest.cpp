#include "zarto/io/xml/XmlAttributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zarto::io::xml {
namespace {

std::optional<std::string> valueOf(const XmlAttributes& attributes, std::string_view name) {
    const char* v = attributes.value(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

TEST(XmlAttributesTest, EachNameFindsItsFirstAttributeAndNoOther) {
    pugi::xml_document doc;
    // pugixml keeps repeated names; the first one is the one read.
    ASSERT_TRUE(doc.load_string(R"(<e zarto:x2="9" zarto:x="1" z="" zarto:x="2" xml:id="a&lt;b"/>)"));
    const XmlAttributes attributes(doc.first_child());
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"zarto:x", "1"},   // not the later one of the same name, nor "zarto:x2"
        {"zarto:x2", "9"},  // not cut to "zarto:x"
        {"z", ""},          // present and empty is not missing
        {"xml:id", "a<b"},  // the parsed text, entity expanded
        {"zarto:y", std::nullopt},
        {"zarto:", std::nullopt},  // a prefix of names that are there
        {"zarto:x22", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(valueOf(attributes, c.name), c.expected) << c.name;
    EXPECT_EQ(attributes.element(), doc.first_child());
}

TEST(XmlAttributesTest, ALongListIsReadToItsEnd) {
    // Lists around the sixteen kept where they lie, and a long one, each
    // ending in two attributes that repeat the names of the 2nd and of the
    // one at the list's middle: what comes after the kept ones is still
    // found, the first of a name still wins, and nothing is found past the
    // end.
    for (const int count : {2, 15, 16, 17, 18, 40}) {
        std::string text = "<e";
        for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
        text += " a" + std::to_string(count / 2) + "=\"late\" a1=\"late\"/>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        const XmlAttributes attributes(doc.first_child());
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(valueOf(attributes, "a" + std::to_string(i)), "v" + std::to_string(i)) << count << " " << i;
        EXPECT_EQ(valueOf(attributes, "a" + std::to_string(count)), std::nullopt) << count;
    }
}

TEST(XmlAttributesTest, AnAttributeGivenAnEmptyNameDoesNotEndTheList) {
    // The parser makes none, but a tree built in code may hold one.
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    e.append_attribute("a").set_value("1");
    e.append_attribute("").set_value("2");
    e.append_attribute("b").set_value("3");
    const XmlAttributes attributes(e);
    EXPECT_EQ(valueOf(attributes, "a"), "1");
    EXPECT_EQ(valueOf(attributes, ""), "2");
    EXPECT_EQ(valueOf(attributes, "b"), "3");
}

TEST(XmlAttributesTest, NamesOfOneLengthDifferingInAnyOneByteAreTold) {
    // Names are compared in words: a difference in any byte, at either end
    // or at a word's edge, must tell two names of one length apart.
    for (size_t length = 1; length <= 20; ++length) {
        std::string name;
        for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(("<e " + name + "=\"hit\"/>").c_str()));
        const XmlAttributes attributes(doc.first_child());
        EXPECT_EQ(valueOf(attributes, name), "hit") << name;
        for (size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'Z';
            EXPECT_EQ(valueOf(attributes, other), std::nullopt) << other;
        }
    }
}

TEST(XmlAttributesTest, AnElementWithoutAttributesAndANullNodeHaveNone) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<e/>"));
    EXPECT_EQ(valueOf(XmlAttributes(doc.first_child()), "e"), std::nullopt);
    EXPECT_EQ(valueOf(XmlAttributes(pugi::xml_node()), "e"), std::nullopt);
}

}  // namespace
}  // namespace zarto::io::xml
