// The costume catalogue: defaults, shape variants, prefixes, ordering and
// what a damaged file leaves behind.

#include "game/characters/modelPackConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdexcept>

namespace capecrew {
namespace {

// Parses a small costume catalogue from a string and checks the characters, categories and objects
// that come out of it. The fixture loads configuration 1, pack 1 anew for each of its tests, and
// the expected numbers come straight from the attributes below or from the defaults for absent
// ones. A change to this text therefore has to be matched in the tests. The last two tests build
// their own modelPackConfig to see how repeated ids and broken text are handled.
const char* kCatalogue = R"(<?xml version="1.0"?>
<configuration id="1">
  <pack id="1">
    <character id="1" fileprefix="abc_">
      <category id="100" type="body" level="2" x="10" x_cg="14">
        <object id="100" file1="body.png" default="1"/>
        <object id="101" file1="body.png"/>
      </category>
      <category id="20" type="dress" level="5" y="7" y_ca="9" onlyone="false" difflevel="2">
        <object id="3" file1="leg.png" file2="" offsetx="12.7" offsetx_ca="12.7" order="2"/>
        <object id="1" file1="arm.png" file2="cape.png" level1="8" order="1" difflevel="3"/>
        <object id="2" file1="hat.png" level1="4" level2="1" idhide="30,31"/>
      </category>
      <category id="30" type="odd">
        <object id="40"/>
        <object id="41"/>
      </category>
    </character>
    <character id="2"/>
  </pack>
  <pack id="2"><character id="9"/></pack>
</configuration>
)";

struct CatalogueTest : ::testing::Test {
    modelPackConfig pack;
    void SetUp() override { pack.loadFromText(kCatalogue, 1, 1, "fixture"); }
    // Looks the character up on each call through the getter that throws for an unknown id, so the
    // dereference never meets a null.
    modelCharacterConfig& boy() { return *pack.getModelCharacterConfig(1); }
};

TEST_F(CatalogueTest, LoadsOnlyTheCharactersOfThePack) {
    EXPECT_EQ(pack.getCharacters().size(), 2u);
    EXPECT_NE(pack.findModelCharacterConfig(2), nullptr);
    // Character 9 exists only in pack 2. The find call answers null for it, while the get call
    // throws.
    EXPECT_EQ(pack.findModelCharacterConfig(9), nullptr);
    EXPECT_THROW(pack.getModelCharacterConfig(9), std::out_of_range);
    EXPECT_EQ(pack.getCurrentConfigurationId(), 1);
    EXPECT_EQ(pack.getCurrentPackageId(), 1);
}

TEST_F(CatalogueTest, CategoryAttributesAndTheirDefaults) {
    const configCategory& body = *boy().getCategoryById(100);
    EXPECT_EQ(body.type, CATEGORY_BODY);
    EXPECT_FLOAT_EQ(body.anchorXForBody(100), 10);
    // Body 101 reads the "_cg" attribute and body 102 the "_ca" one; each falls back to the plain
    // value when its own is absent.
    EXPECT_FLOAT_EQ(body.anchorXForBody(101), 14);
    EXPECT_FLOAT_EQ(body.anchorXForBody(102), 10); // "x_ca" absent: "x"
    EXPECT_TRUE(body.onlyOne);                     // absent: only one
    // True because object 100 is marked as default. No object in the dress category is, so the
    // same flag is false there.
    EXPECT_TRUE(body.hasDefaults);

    const configCategory& dress = *boy().getCategoryById(20);
    EXPECT_EQ(dress.type, CATEGORY_DRESS);
    EXPECT_FALSE(dress.onlyOne);
    EXPECT_FALSE(dress.hasDefaults);
    EXPECT_FLOAT_EQ(dress.anchorYForBody(102), 9);
    EXPECT_FLOAT_EQ(dress.anchorYForBody(101), 7);
    EXPECT_EQ(boy().getCategoryById(30)->type, CATEGORY_BACKGROUND); // unknown type
    EXPECT_EQ(boy().getCategoryById(31), nullptr);
}

TEST_F(CatalogueTest, ObjectAttributesLevelsOffsetsAndPrefix) {
    const configCategory& dress = *boy().getCategoryById(20);
    const configObject& leg = *dress.objectsById.at(3);
    EXPECT_EQ(leg.frontFile, "abc_leg.png");
    EXPECT_EQ(leg.backFile, "");                     // no prefix on an empty name
    // The plain offset of 12.7 is cut to 12, while the same text in the variant keeps its
    // fraction.
    EXPECT_FLOAT_EQ(leg.offsetXForBody(100), 12);    // whole units
    EXPECT_FLOAT_EQ(leg.offsetXForBody(102), 12.7f); // fractional variant
    EXPECT_FLOAT_EQ(leg.offsetXForBody(101), 12);    // absent variant: the plain one
    // The object names no level, so the front takes the category's 5 and the back follows the
    // front.
    EXPECT_EQ(leg.level1, 5);
    EXPECT_EQ(leg.level2, 5);
    EXPECT_EQ(leg.difflevel, 2); // from the category
    // There is no such attribute in the text, so this is the default, as is the owner id of -1
    // below.
    EXPECT_EQ(leg.radius, 9);
    EXPECT_EQ(leg.categoryId, 20);
    EXPECT_EQ(leg.ownerId, -1);

    const configObject& arm = *dress.objectsById.at(1);
    EXPECT_EQ(arm.backFile, "abc_cape.png");
    EXPECT_EQ(arm.level1, 8);
    // Follows the object's own level1 of 8, not the category's 5.
    EXPECT_EQ(arm.level2, 8); // back part on the front's layer
    EXPECT_EQ(arm.difflevel, 3);

    const configObject& hat = *dress.objectsById.at(2);
    EXPECT_EQ(hat.level2, 1);
    EXPECT_EQ(parseIdList(hat.hideList), (std::vector<int>{30, 31}));
}

TEST_F(CatalogueTest, OrderedMapPrefersOrderOverIds) {
    const auto dress = boy().getCategoryById(20)->getOrderedMap();
    // As soon as one object has an order, the map is keyed by order: 1 gives the arm and 2 the
    // leg, although the leg is written first.
    ASSERT_EQ(dress.size(), 2u); // the piece without an order is not listed
    EXPECT_EQ(dress.at(1)->id, 1);
    EXPECT_EQ(dress.at(2)->id, 3);

    const auto plain = boy().getCategoryById(30)->getOrderedMap();
    ASSERT_EQ(plain.size(), 2u);
    // No object in this category has an order, so they are all listed, lowest id first.
    EXPECT_EQ(plain.begin()->second->id, 40);
}

TEST_F(CatalogueTest, IndexDressCountAndDefaults) {
    // The index counts categories by rising id, 20, 30, 100, and not as written, where 100 comes
    // first. An index outside 0 to 2 gives null.
    EXPECT_EQ(boy().getCategoryByIndex(0)->id, 20);
    EXPECT_EQ(boy().getCategoryByIndex(2)->id, 100);
    EXPECT_EQ(boy().getCategoryByIndex(3), nullptr);
    EXPECT_EQ(boy().getCategoryByIndex(-1), nullptr);
    EXPECT_EQ(boy().getDressCategoryCount(), 1);

    std::vector<configObject*> defaults;
    boy().getDefaultObjects(defaults);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0]->id, 100);
    // Character 2 has no categories and so adds nothing. The size stays at 1 because the call
    // appends to the vector without clearing it.
    pack.getModelCharacterConfig(2)->getDefaultObjects(defaults);
    EXPECT_EQ(defaults.size(), 1u);
}

TEST(Catalogue, ARepeatedObjectIdLeavesNoStaleOrderEntry) {
    modelPackConfig pack;
    pack.loadFromText(R"(<configuration id="1"><pack id="1"><character id="1">
        <category id="5"><object id="1" order="3"/><object id="1" order="4"/></category>
      </character></pack></configuration>)",
                      1, 1, "fixture");
    // The later object replaces the earlier one with the same id, and its old key 3 must go too,
    // or the map would keep an entry for the replaced object.
    const auto ordered = pack.getModelCharacterConfig(1)->getCategoryById(5)->getOrderedMap();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered.begin()->first, 4);
    EXPECT_EQ(ordered.begin()->second->order, 4);
}

TEST(Catalogue, ADamagedDocumentLeavesNoCharactersAndTheOldIds) {
    modelPackConfig pack;
    pack.loadFromText(kCatalogue, 1, 1, "fixture");
    // Asks for pack 2 with text that breaks off. The characters of the first load are dropped, but
    // the package id stays at 1 because the ids change only on a successful load.
    pack.loadFromText("<configuration id='1'><pack", 1, 2, "broken");
    EXPECT_TRUE(pack.getCharacters().empty());
    EXPECT_EQ(pack.getCurrentPackageId(), 1);
}

} // namespace
} // namespace capecrew
