#pragma once
// A small costume catalogue and its pictures for the dressing tests: the
// pictures are plain rectangles written into the test's own folder, so each
// test chooses exactly which picture variants exist.

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/characters/modelPackConfig.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"

#include <string>
#include <vector>

namespace capecrew::test {

/// Family member 1 (the boy) and 4 (the father) with one category per rule:
/// defaults, a hider, owners and dependants, back parts, tints, several pieces
/// at once, picture variants and the body and head shapes.
inline const char* kDressingCatalogue = R"(<?xml version="1.0"?>
<configuration id="1"><pack id="1">
  <character id="1" fileprefix="t_">
    <category id="2" type="dress" level="16" y="300" fileicon="icon_eyes">
      <object id="201" file1="eyes.png" default="true" order="1"/>
      <object id="202" file1="eyes2.png" order="2"/>
    </category>
    <category id="4" type="dress" level="21" y="400" fileicon="icon_hair">
      <object id="401" file1="hair.png" order="1"/>
    </category>
    <category id="6" type="dress" level="23" y="420" idhide="4" fileicon="icon_helmet">
      <object id="601" file1="helmet.png" order="1"/>
      <object id="602" file1="helmet2.png" idhide="9" order="2"/>
    </category>
    <category id="8" type="dress" level="9" fileicon="icon_gloves">
      <object id="801" file1="glove.png" file2="glove_back.png" level2="1"/>
    </category>
    <category id="9" type="dress" level="18" y="260" fileicon="icon_nose">
      <object id="901" file1="nose.png"/>
    </category>
    <category id="11" type="dress" level="8" x="0" y="100" y_cg="80" fileicon="icon_tops">
      <object id="1101" file1="top.png" offsety="10" offsety_cg="20" radius="10" order="1"/>
      <object id="1102" file1="top2.png" order="2"/>
    </category>
    <category id="14" type="dress" level="12" y="120" fileicon="icon_emblems">
      <object id="1401" file1="emblem.png" idowner="1101" order="1"/>
      <object id="1402" file1="emblem2.png" idowner="1102" order="2"/>
      <object id="1403" file1="emblem3.png" order="3"/>
    </category>
    <category id="16" type="dress" level="14" fileicon="icon_capes">
      <object id="1601" file1="cape.png" file2="cape_back.png" level2="1" idhide="4" order="1"/>
    </category>
    <category id="17" type="dress" level="10" onlyone="false" fileicon="icon_bracelets">
      <object id="1701" file1="bracelet.png" order="1"/>
      <object id="1702" file1="bracelet2.png" order="2"/>
    </category>
    <category id="20" type="dress" level="13" fileicon="icon_variants">
      <object id="2001" file1="v1.png"/>
      <object id="2002" file1="v2.png"/>
      <object id="2003" file1="v3.png"/>
      <object id="2004" file1="v4.png"/>
    </category>
    <category id="30" type="model" fileicon="icon_heroes"/>
    <category id="100" type="body" level="5" y="-100">
      <object id="100" file1="body.png" default="true"/>
      <object id="101" file1="body.png"/>
      <object id="102" file1="body.png"/>
    </category>
    <category id="106" type="body" level="15" y="300">
      <object id="700" file1="head.png" default="true"/>
      <object id="701" file1="head.png"/>
      <object id="702" file1="head.png"/>
      <object id="703" file1="head.png"/>
    </category>
  </character>
  <character id="4" fileprefix="t_">
    <category id="20" type="dress" level="13">
      <object id="2004" file1="v4.png"/>
    </category>
  </character>
</pack></configuration>
)";

/// Writes an opaque w x h picture (or a transparent one) named name into dir.
inline void writePicture(const std::string& dir, const std::string& name, int w, int h,
                         bool opaque = true) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, opaque ? 200 : 0);
    eng::RefPtr<eng::Image> image = eng::Image::createWithRawData(pixels.data(), w, h);
    image->saveToFile(dir + name);
}

/// Boots without the game's assets, writes the fixture pictures (plus extra
/// names) and the fixture catalogue as "imageData.xml", and has the game
/// manager load it as at start-up.
struct DressingWorld {
    Harness harness;
    std::string pictures;

    explicit DressingWorld(BootDef def = {.assets = false},
                           const std::vector<std::string>& extraPictures = {})
        : harness(def) {
        pictures = harness.dataDir() + "pictures/";
        for (const char* name :
             {"eyes.png",      "eyes2.png",      "hair.png", "helmet.png",    "helmet2.png",
              "glove.png",     "glove_back.png", "top.png",  "top2.png",      "emblem.png",
              "emblem2.png",   "emblem3.png",    "cape.png", "cape_back.png", "bracelet.png",
              "bracelet2.png", "v1.png",         "v2.png",   "v3.png",        "v4.png",
              "body.png",      "head.png"})
            writePicture(pictures, std::string("t_") + name, 60, 60);
        writePicture(pictures, "t_nose.png", 20, 20); // small: reacts on its whole rectangle
        for (const std::string& name : extraPictures)
            writePicture(pictures, name, 60, 60);
        eng::FileUtils::getInstance().addSearchPath(pictures);
        eng::FileUtils::writeStringAtomically(pictures + modelPackConfig::kFileName,
                                              kDressingCatalogue);
        GameManager* game = GameManager::sharedInstance();
        game->resetChoices();
        game->initDressUpModelPackConfig();
        game->setCurrentCharacterId(1);
    }
    ~DressingWorld() { GameManager::sharedInstance()->resetChoices(); }
    modelCharacterConfig* boy() { return config(1); }
    modelCharacterConfig* father() { return config(4); }
    /// Sprite frames named after pictures without their extension, as the sheets give them.
    static void addFrames(const std::vector<std::string>& files);
    static modelCharacterConfig* config(int member) {
        return GameManager::sharedInstance()->getCurrentConfig()->getModelCharacterConfig(member);
    }
};

inline void DressingWorld::addFrames(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(file);
        if (!texture) continue;
        const eng::Size size = texture->getContentSize();
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height}),
            file.substr(0, file.size() - 4));
    }
}

} // namespace capecrew::test
