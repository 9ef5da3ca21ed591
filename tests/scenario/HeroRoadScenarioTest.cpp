// The whole road of a hero, headless and in virtual time, with the real
// files in the test's own writable directory: made in the lab, stored and
// photographed in the photo scene, found, edited and deleted in the gallery,
// and the identikit challenge from the hub to its photo and back.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "game/stickers/Sticker.h"
#include "host/NUVRO_BridgeDesktop.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/LabDriver.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

/// The desktop's photo folder inside the test's directory, counting visits to the settings.
struct CountingDesktop : NUVRO_BridgeDesktop {
    using NUVRO_BridgeDesktop::NUVRO_BridgeDesktop;
    // Counts the calls instead of opening anything on the machine that runs the test.
    int settingsOpened = 0;
    void openSettings() override { ++settingsOpened; }
};

// Gives each test a booted harness, a fresh game manager and a desktop bridge that writes photos
// below the harness's data folder. Tests drive the pages by taps or direct handler calls, then
// read the heroes file and the photo folder to see what was really stored.
struct HeroRoad : ::testing::Test {
    Harness harness{BootDef{}};
    GameManager* manager = GameManager::sharedInstance();
    // Not owned: the shared bridge slot owns the object, so this is valid from SetUp until
    // TearDown clears the slot.
    CountingDesktop* desktop = nullptr;
    std::string photos;

    void SetUp() override {
        test::freshGameManager();
        photos = harness.dataDir() + "photos";
        auto bridge = std::make_unique<CountingDesktop>(photos);
        // The plain pointer must be taken before the move on the next line, which leaves the local
        // one empty.
        desktop = bridge.get();
        NUVRO_Bridge::setSharedBridge(std::move(bridge));
    }
    // The bridge and the manager are shared by the whole process, so both are put back, or the
    // next test would start with this one's bridge and choices.
    void TearDown() override {
        NUVRO_Bridge::setSharedBridge(nullptr);
        manager->resetChoices();
    }

    /// Waits for a page of type T and for its curtain to leave.
    template <class T> T* arrive() {
        // Null means the page did not come in time. The page is looked up again after the wait, as
        // it could have been replaced meanwhile.
        if (!harness.stepUntil([&] { return harness.findByType<T>() != nullptr; }, 3))
            return nullptr;
        harness.advance(1.1);
        return harness.findByType<T>();
    }
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
    }
    std::vector<std::string> photoFiles() const {
        std::vector<std::string> files;
        // Iterating over a folder that does not exist throws, and before the first photo there may
        // be none, so that case is an empty list.
        if (!std::filesystem::exists(photos)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(photos))
            if (entry.path().extension() == ".png") files.push_back(entry.path().string());
        return files;
    }
    // The tests use "granted", "refused" and "undecided", and set one before the photo button is
    // pressed.
    void setPhotoSwitch(const char* value) {
        eng::SettingsStore::getInstance().setString(NUVRO_BridgeDesktop::kPhotoSwitchKey, value);
    }
    /// A photo scene of a stored-to-be girl with two pieces.
    ScenaryLayer* openPhotoScene() {
        // The choices come before getScene. The hero is handed to the manager only and is not
        // written to the heroes file here.
        manager->setCurrentCharacterId(2);
        manager->setCurrentMode(GameManager::GAME_DRESS_UP);
        manager->setCurrentModelCharacter(test::heroWearing(2, test::costumePieces(2, 2)).get());
        harness.run(manager->getScene(GameManager::SCENE_SCENARY, true));
        return arrive<ScenaryLayer>();
    }
};

TEST_F(HeroRoad, MadeStoredFoundEditedAndReplaced) {
    harness.run(manager->getScene(GameManager::SCENE_MAIN, false));
    auto* hub = arrive<MainScene>();
    ASSERT_NE(hub, nullptr);
    harness.advance(2.0);                  // the hub's entrance
    harness.tapNode(hub->getHeroButton()); // the first hero is the father's
    FreeModeScene* lab = arrive<FreeModeScene>();
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(manager->getCurrentCharacterId(), 4);

    const auto pieces = test::costumePieces(4, 3);
    ASSERT_EQ(pieces.size(), 3u);
    // Each tap is asserted, since a piece that never went on would make the later checks of the
    // stored hero fail for a misleading reason.
    for (const auto& [objectId, categoryId] : pieces)
        ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, objectId, categoryId));
    harness.tapNode(lab->getSaveButton());
    ScenaryLayer* photo = arrive<ScenaryLayer>();
    ASSERT_NE(photo, nullptr);

    int heroId = -1;
    {
        // A new collection is read here to see what was stored, not what the lab remembers. The
        // hero belongs to the collection, so only its id is carried out of the block, to recognise
        // the same hero in the gallery and after the edit.
        modelCollection stored;
        ASSERT_EQ(stored.getCharacters().size(), 1u);
        modelCharacter* hero = stored.getCharacters()[0];
        heroId = hero->getIdObject();
        EXPECT_EQ(hero->getCharacterTypeId(), 4);
        for (const auto& [objectId, categoryId] : pieces)
            EXPECT_TRUE(hero->containObject(objectId, categoryId)) << objectId;
    }

    harness.tapNode(photo->getContinueButton());
    GalleryScene* gallery = arrive<GalleryScene>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->getShownPictures().size(), 1u);
    // A gallery picture carries its hero's id as its tag.
    EXPECT_EQ(gallery->getShownPictures()[0]->getTag(), heroId);
    EXPECT_TRUE(gallery->getBackButton()->isVisible());

    harness.tap(centreOf(gallery->getShownPictures()[0]));
    lab = arrive<FreeModeScene>();
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(manager->getCurrentMode(), GameManager::GAME_EDIT_SAVED);
    for (const auto& [objectId, categoryId] : pieces)
        EXPECT_TRUE(lab->getCharacter()->isVisible(objectId)) << "the hero comes back dressed";

    // Another piece of the first piece's category replaces it.
    const configCategory* category =
        lab->getCharacter()->getConfiguration()->getCategoryById(pieces[0].second);
    // Stays -1 when the category has no suitable piece, which the assertion after the loop
    // catches.
    int other = -1;
    // Takes the last piece that is not the one worn, has no owner and hides nothing, so the swap
    // involves only these two pieces. The loop does not stop at the first match.
    for (const auto& [id, object] : category->objectsById)
        if (id != pieces[0].first && object->ownerId <= 0 && object->hideList.empty()) other = id;
    ASSERT_GT(other, 0);
    ASSERT_TRUE(test::tapPieceThumbnail(harness, lab, other, pieces[0].second));
    harness.tapNode(lab->getSaveButton());
    ASSERT_NE(arrive<ScenaryLayer>(), nullptr);

    modelCollection stored;
    // Read again from the file: still one hero under the same id, with the new piece in and the
    // old one out. A second entry would mean that the edit was saved as a new hero.
    ASSERT_EQ(stored.getCharacters().size(), 1u) << "the edit replaces the hero";
    modelCharacter* hero = stored.getCharacters()[0];
    EXPECT_EQ(hero->getIdObject(), heroId);
    EXPECT_TRUE(hero->containObject(other, pieces[0].second));
    EXPECT_FALSE(hero->containObject(pieces[0].first));
}

TEST_F(HeroRoad, PhotoWithPermissionIsAFramedPngInThePicturesFolder) {
    setPhotoSwitch("granted");
    ScenaryLayer* page = openPhotoScene();
    ASSERT_NE(page, nullptr);
    harness.tapNode(page->getPhotoButton());
    ASSERT_NE(page->getmbox(), nullptr) << "the saving message";
    // No time is played between the tap and this check beyond what the tap itself takes. The next
    // wait of 1.1 seconds passes the one-second delay.
    EXPECT_TRUE(photoFiles().empty()) << "the photo follows the message after a second";
    harness.advance(1.1);
    const auto files = photoFiles();
    ASSERT_EQ(files.size(), 1u);
    eng::RefPtr<eng::Image> png = eng::Image::createWithFile(files[0]);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getWidth(), 810);
    EXPECT_EQ(png->getHeight(), 1080);
    // Column 405 is the middle of the 810 wide picture. The bounds accept a range of strong reds,
    // not one exact colour, so small drawing differences do not fail the test.
    const eng::Color4B banner = png->getPixel(405, 70);
    EXPECT_GT(banner.r, 180);
    EXPECT_LT(banner.g, 110);
    // The harness's data folder belongs to this test, so a copy goes to the output folder for
    // people to look at. Without the overwrite option a second run would throw on the file left by
    // the first.
    std::filesystem::copy_file(files[0], Harness::outputDir() + "/photo_scene_photo.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(HeroRoad, TwoPressesWithinASecondGiveTwoPhotosAndTheSecondBoxReplacesTheFirst) {
    setPhotoSwitch("granted");
    ScenaryLayer* page = openPhotoScene();
    ASSERT_NE(page, nullptr);
    page->pressedSavePhoto(nullptr);
    // Without this hold the replaced box could be destroyed, and asking it for its parent below
    // would read freed memory.
    eng::RefPtr<NUVRO_MessageBox> first = page->getmbox(); // kept alive to look at it
    harness.advance(0.5);
    page->pressedSavePhoto(nullptr);
    EXPECT_NE(page->getmbox(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // The presses are at 0 and 0.5 seconds, so the photos fall due at about 1.0 and 1.5, and this
    // wait ends at 1.7. Two files show that replacing the box did not cancel the first photo and
    // that the second did not overwrite it.
    harness.advance(1.2);
    EXPECT_EQ(photoFiles().size(), 2u);
}

TEST_F(HeroRoad, PhotoRefusedShowsThePrivacyBoxWhoseOkOpensTheSettings) {
    setPhotoSwitch("refused");
    ScenaryLayer* page = openPhotoScene();
    ASSERT_NE(page, nullptr);
    harness.tapNode(page->getPhotoButton());
    NUVRO_MessageBox* box = nullptr;
    // The privacy box is looked for among the page's direct children; if there were several
    // message boxes, the last one would be taken.
    for (const auto& child : page->getChildren())
        if (auto* found = dynamic_cast<NUVRO_MessageBox*>(child.get())) box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), ScenaryLayer::kPrivacyBoxZOrder);
    harness.advance(1.2);
    box->onBtnYesClick(nullptr);
    EXPECT_EQ(desktop->settingsOpened, 1);
    // Longer than the one-second delay of a permitted photo, so an empty folder means that no
    // photo was taken, not that it is still to come.
    harness.advance(1.5);
    EXPECT_TRUE(photoFiles().empty());
}

TEST_F(HeroRoad, PhotoUndecidedAsksAndTriesAgainWhenAnswered) {
    setPhotoSwitch("undecided");
    ScenaryLayer* page = openPhotoScene();
    ASSERT_NE(page, nullptr);
    harness.tapNode(page->getPhotoButton());
    // The question is pending: the page shows nothing yet. The answer comes the next frame.
    harness.step();
    harness.advance(1.2);
    // One tap gives one photo: the page goes on by itself after the answer, without a second
    // press.
    EXPECT_EQ(photoFiles().size(), 1u);
    EXPECT_EQ(desktop->settingsOpened, 0);
}

TEST_F(HeroRoad, IdentikitFromTheHubToItsPhotoAndBackToTheHub) {
    // A child who knows the hub and has seen the identikit's tutorial.
    eng::SettingsStore::getInstance().setInt("TUTORIAL_STATE", 2);
    eng::SettingsStore::getInstance().setBool("TUTORIAL_IDENTIKIT__DISPLAYED", true);
    harness.run(manager->getScene(GameManager::SCENE_MAIN, false));
    auto* hub = arrive<MainScene>();
    ASSERT_NE(hub, nullptr);
    harness.advance(2.0);
    hub->buttonChallengeClicked(nullptr);
    ASSERT_NE(hub->getPopupIdentikit(), nullptr);
    harness.advance(1.2);
    // The panel's children are tagged by character, and 4 is the father, as in the first test.
    eng::Node* father = hub->getPopupIdentikit()->getPanel()->getChildByTag(4);
    ASSERT_NE(father, nullptr);
    harness.tapNode(father);
    FreeModeScene* lab = arrive<FreeModeScene>();
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(manager->getCurrentMode(), GameManager::GAME_IDENTIKIT);

    // Dress the father exactly as the target the game manager holds.
    eng::RefPtr<modelCharacter> target = manager->getCurrentModelCharacter();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(test::dressLike(harness, lab, *target));
    // One more frame is played before the win is read.
    harness.step();
    ASSERT_TRUE(lab->isWon());
    harness.advance(8.0); // the win sequence; the save button comes back
    EXPECT_TRUE(lab->getSaveButton()->getEnabled());
    harness.tapNode(lab->getSaveButton());
    ScenaryLayer* photo = arrive<ScenaryLayer>();
    ASSERT_NE(photo, nullptr);
    // The temporary collection reads the file anew: a hero won in the identikit is stored like one
    // made freely.
    EXPECT_EQ(modelCollection().getCharacters().size(), 1u);
    harness.tapNode(photo->getContinueButton());
    EXPECT_NE(arrive<MainScene>(), nullptr) << "after the identikit the road leads to the hub";
}

TEST_F(HeroRoad, ADeletedHeroIsMarkedInTheFileAndGoneWhenTheGalleryReopens) {
    {
        // Saved in this order, the heroes of types 1 and 3 get the ids 1 and 2, which the checks
        // below rely on. The block closes the collection before the gallery opens.
        modelCollection collection;
        for (int type : {1, 3})
            collection.updateCharacterAndSave(
                test::heroWearing(type, test::costumePieces(type, 2)).get());
    }
    harness.run(manager->getScene(GameManager::SCENE_GALLERY, true));
    GalleryScene* gallery = arrive<GalleryScene>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->getShownPictures().size(), 2u);
    // The button shown while delete mode is off turns it on; its counterpart further down turns it
    // off.
    harness.tapNode(gallery->getDeleteOffButton());
    ASSERT_TRUE(gallery->getDeleteMode());
    // In delete mode a tap on a hero asks whether to delete it, where otherwise it would open the
    // lab.
    harness.tap(centreOf(gallery->getShownPictures()[0]));
    NUVRO_MessageBox* box = gallery->getDeleteBox();
    ASSERT_NE(box, nullptr);
    // Lets the box finish coming in before its button is tapped at its place on screen.
    harness.advance(1.2);
    harness.tapNode(box->getYesButton());
    harness.advance(0.5);
    EXPECT_EQ(gallery->getShownPictures().size(), 1u);
    {
        // The page shows one hero while the file still holds two, with only id 1 marked. Code that
        // reads the file at this point must look at getDeleted() and not just count the entries.
        modelCollection stored;
        ASSERT_EQ(stored.getCharacters().size(), 2u) << "a tombstone until the gallery reopens";
        EXPECT_TRUE(stored.getCharacterByID(1)->getDeleted());
        EXPECT_FALSE(stored.getCharacterByID(2)->getDeleted());
    }

    // Delete mode is left first, then the back button is used.
    harness.tapNode(gallery->getDeleteOnButton());
    harness.tapNode(gallery->getBackButton());
    ASSERT_NE(arrive<MainScene>(), nullptr);
    harness.run(manager->getScene(GameManager::SCENE_GALLERY, true));
    gallery = arrive<GalleryScene>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->getShownPictures().size(), 1u);
    // Opening the gallery again has dropped the marked hero from the file. The other keeps id 2
    // and is not renumbered, so an id stays good for finding its hero after a deletion.
    modelCollection stored;
    ASSERT_EQ(stored.getCharacters().size(), 1u);
    EXPECT_EQ(stored.getCharacters()[0]->getIdObject(), 2);
}

} // namespace
} // namespace capecrew
