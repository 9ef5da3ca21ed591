// One damaged or missing file at a time: the real game boots on it in a
// fresh folder and is played along its main road (splash, hub, lab, save,
// photo, gallery) by taps on the nodes the pages show. The game shows what it
// can, says what was wrong in a line naming the file, never crashes, and
// keeps the player's other data.

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/FreeModeScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/minigames/SpazioPageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "host/AssetRoots.h"
#include "host/GameEntry.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/LabDriver.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

namespace capecrew {
namespace {

namespace fs = std::filesystem;
using test::BootDef;
using test::Harness;

enum class Damage {
    Deleted,   // the file is gone
    Garbled,   // the same size, every byte scrambled
    Truncated, // cut in the middle, as by a full disk or a dying battery
};

enum class Where {
    Assets, // a file of the game's assets
    Saved,  // a file of the player's, in the writable folder
};

struct DamageCase {
    const char* label;
    Where where;
    const char* file; // assets: group/name under the asset root; saved: the name
    Damage damage;
    /// Without this file the game cannot start (it stops with the line, never crashes).
    bool stopsTheLaunch = false;
    /// Also opens the space game from the hub (the file is read there, not on the road).
    bool visitsSpace = false;
    /// The road never reads the file: nothing is said of it and it stays as it was.
    bool unread = false;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.label;
}

const DamageCase kCases[] = {
    {"HubPictureDeleted", Where::Assets, "images/MainPage2_Background.jpg", Damage::Deleted},
    {"PhotoButtonGarbled", Where::Assets, "images/Salvataggio_btn_Photo.png", Damage::Garbled},
    {"SaveButtonDeleted", Where::Assets, "images/Salvataggio_btn_Save.png", Damage::Deleted},
    {"SaveButtonGarbled", Where::Assets, "images/Salvataggio_btn_Save.png", Damage::Garbled},
    {"LabSheetTruncated", Where::Assets, "sheets/superhero_uomo.plist", Damage::Truncated},
    {"LabSheetDeleted", Where::Assets, "sheets/superhero_uomo.plist", Damage::Deleted},
    {"PhotoSoundGarbled", Where::Assets, "sounds/applausi.mp3", Damage::Garbled},
    {"PhotoSoundDeleted", Where::Assets, "sounds/applausi.mp3", Damage::Deleted},
    {"StringsDeleted", Where::Assets, "texts/Localized_en", Damage::Deleted},
    {"FontGarbled", Where::Assets, "fonts/TheKingsoftheHouse-Regular.ttf", Damage::Garbled},
    {"FontDeleted", Where::Assets, "fonts/TheKingsoftheHouse-Regular.ttf", Damage::Deleted},
    {"HubSkeletonTruncated", Where::Assets, "skeletons/corpo.json", Damage::Truncated},
    {"HubSkeletonAtlasDeleted", Where::Assets, "skeletons/corpo.atlas", Damage::Deleted},
    {"SpaceParticlesTruncated", Where::Assets, "particles/SpaceExplosion.plist", Damage::Truncated,
     false, true},
    {"SpaceParticlesDeleted", Where::Assets, "particles/ExplodingRing.plist", Damage::Deleted,
     false, true},
    {"CatalogueTruncated", Where::Assets, "data/imageData.xml", Damage::Truncated, true},
    {"CatalogueDeleted", Where::Assets, "data/imageData.xml", Damage::Deleted, true},
    {"HeroesTruncated", Where::Saved, modelCollection::kFileName, Damage::Truncated},
    {"HeroesGarbled", Where::Saved, modelCollection::kFileName, Damage::Garbled},
    {"RecordsTruncated", Where::Saved, MiniGameRecords::kFileName, Damage::Truncated, false, false,
     true},
    {"SettingsGarbled", Where::Saved, eng::SettingsStore::kFileName, Damage::Garbled},
    {"SettingsTruncated", Where::Saved, eng::SettingsStore::kFileName, Damage::Truncated},
};

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// The bytes a damage leaves of a file's text (Deleted never gets here).
std::string damaged(const std::string& bytes, Damage damage) {
    if (damage == Damage::Truncated) return bytes.substr(0, bytes.size() / 2);
    std::string scrambled = bytes;
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>(scrambled[i] * 7 + 13 + static_cast<char>(i));
    return scrambled;
}

/// An asset root that is the real one but for one file: every group folder is a link to
/// the real one, save the damaged file's group, whose files are linked one by one with
/// the damaged file left out or written as a real, damaged copy.
std::string shadowAssetRoot(const std::string& shadow, const std::string& relative, Damage damage) {
    const fs::path real(CAPECREW_TEST_ASSETS);
    const fs::path file(relative);
    const fs::path group = file.parent_path();
    fs::create_directories(shadow);
    for (const auto& entry : fs::directory_iterator(real)) {
        const fs::path name = entry.path().filename();
        if (name != group) {
            fs::create_symlink(entry.path(), shadow / name);
            continue;
        }
        fs::create_directories(shadow / name);
        for (const auto& inGroup : fs::directory_iterator(entry.path()))
            if (inGroup.path().filename() != file.filename())
                fs::create_symlink(inGroup.path(), shadow / name / inGroup.path().filename());
    }
    if (damage != Damage::Deleted)
        writeBytes((shadow / file).string(), damaged(readBytes((real / file).string()), damage));
    return shadow;
}

class DamagedContent : public ::testing::TestWithParam<DamageCase> {
  protected:
    Harness harness{BootDef{}};
    GameManager* manager = GameManager::sharedInstance();
    std::unique_ptr<eng::Application> game;
    std::vector<std::string> complaints; // warning and error lines of the run
    std::string collectionPath, recordsPath, settingsPath;
    std::string collectionBefore, recordsBefore;
    int framesPlayed = 0;

    void SetUp() override {
        test::freshGameManager();
        // Photos the game saves stay in this test's folder.
        setenv("XDG_PICTURES_DIR", (harness.dataDir() + "pictures").c_str(), 1);
        writePlayersData();
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning) complaints.push_back(line);
        });
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        game.reset();
        eng::setLogSink(nullptr);
        NUVRO_Bridge::setSharedBridge(nullptr);
        manager->resetChoices();
        unsetenv("XDG_PICTURES_DIR");
    }

    /// What a player who has played before has: one hero, a best score, a setting.
    void writePlayersData() {
        collectionPath = harness.dataDir() + modelCollection::kFileName;
        recordsPath = harness.dataDir() + MiniGameRecords::kFileName;
        settingsPath = harness.dataDir() + eng::SettingsStore::kFileName;
        {
            modelCollection heroes(collectionPath);
            auto hero = test::heroWearing(2, test::costumePieces(2, 2));
            heroes.updateCharacterAndSave(hero.get());
        }
        MiniGameRecords::submit(recordsPath, 3, 1234);
        eng::SettingsStore& settings = eng::SettingsStore::getInstance();
        settings.load(settingsPath);
        settings.setBool("MUSIC_DISABLED", true);
        ASSERT_TRUE(settings.flush());
        collectionBefore = readBytes(collectionPath);
        recordsBefore = readBytes(recordsPath);
        ASSERT_NE(collectionBefore.find("<character"), std::string::npos);
        ASSERT_NE(recordsBefore.find("1234"), std::string::npos);
    }

    void damageSavedFile(const DamageCase& c) {
        const std::string path = harness.dataDir() + c.file;
        const std::string bytes = readBytes(path);
        if (c.damage == Damage::Deleted)
            fs::remove(path);
        else
            writeBytes(path, damaged(bytes, c.damage));
        if (path == collectionPath) collectionBefore = readBytes(path);
        if (path == recordsPath) recordsBefore = readBytes(path);
    }

    /// The game as a new process starts it: stored settings, the entry point, the launch.
    bool launch() {
        eng::SettingsStore::getInstance().load(settingsPath);
        manager->resetChoices();
        resetLocalizedStrings();
        game = createGameApplication(Options{});
        return game->applicationDidFinishLaunching();
    }

    int linesNaming(const std::string& text) const {
        int count = 0;
        for (const std::string& line : complaints)
            count += line.find(text) != std::string::npos;
        return count;
    }
    std::string allComplaints() const {
        std::string all;
        for (const std::string& line : complaints)
            all += "  " + line + "\n";
        return all;
    }

    /// Plays seconds of frames, drawing one in four (what is drawn changes nothing the
    /// game keeps; drawing is most of a frame's time on a software renderer).
    void play(double seconds) {
        for (int frames = static_cast<int>(seconds / Harness::kFrame); frames > 0; --frames)
            eng::Director::getInstance()->mainLoop(Harness::kFrame, ++framesPlayed % 4 == 0);
    }
    void tap(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 centre = node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
        harness.touchDown(centre);
        play(0.05);
        harness.touchUp(centre);
        play(0.02);
    }
    /// Waits for a page of type T and for its curtain to leave.
    template <class T> T* arrive() {
        for (int frame = 0; frame < 12 * 60 && !harness.findByType<T>(); ++frame)
            play(0.017);
        play(1.2);
        return harness.findByType<T>();
    }

    /// The road every child takes first; the number of heroes the gallery shows at its end,
    /// or minus the step where it stopped (1 hub, 2 hero button, 3 lab, 6 save button,
    /// 4 photo scene, 9 continue button, 5 gallery; 7 no quit question, 8 its text undrawn).
    int playMainRoad() {
        auto* hub = arrive<MainScene>();
        if (!hub) return -1;
        play(2.0); // the hub's entrance
        // The back key asks whether to quit (a text in the game's font, or in the next
        // face when that font is damaged); back again is no.
        harness.pressBack();
        play(1.0);
        auto* question = harness.findByType<NUVRO_MessageBox>();
        if (!question || !question->getLabel()) return -7;
        const NUVRO_LabelTTF* text = question->getLabel();
        if (!text->getTexture() || text->getContentSize().width <= 0) return -8;
        harness.pressBack();
        play(1.0);
        if (!hub->getHeroButton()) return -2;
        tap(hub->getHeroButton());
        auto* lab = arrive<FreeModeScene>();
        if (!lab) return -3;
        // A piece goes on when the lab can show its thumbnail (a damaged sheet shows none).
        const auto pieces = test::costumePieces(manager->getCurrentCharacterId(), 1);
        if (!pieces.empty())
            test::tapPieceThumbnail(harness, lab, pieces[0].first, pieces[0].second);
        if (!lab->getSaveButton()) return -6;
        tap(lab->getSaveButton());
        auto* photo = arrive<ScenaryLayer>();
        if (!photo) return -4;
        // Its picture damaged, the continue button is drawn: it is always there.
        if (!photo->getContinueButton()) return -9;
        tap(photo->getContinueButton());
        auto* gallery = arrive<GalleryScene>();
        if (!gallery) return -5;
        return static_cast<int>(gallery->getShownPictures().size());
    }

    /// From the gallery back to the hub, then into the space game.
    bool visitSpace() {
        auto* gallery = harness.findByType<GalleryScene>();
        if (!gallery || !gallery->getBackButton()) return false;
        tap(gallery->getBackButton());
        auto* hub = arrive<MainScene>();
        if (!hub) return false;
        play(2.0);
        hub->buttonSpazioClicked(nullptr);
        if (!arrive<SpazioPageLayer>()) return false;
        play(2.0);
        return harness.findByType<SpazioPageLayer>() != nullptr;
    }

    /// Files the game kept aside as unreadable, beside name.
    std::vector<std::string> keptAside(const std::string& name) const {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(harness.dataDir()))
            if (entry.path().filename().string().rfind(name + ".unreadable-", 0) == 0)
                kept.push_back(entry.path().string());
        return kept;
    }
};

TEST_P(DamagedContent, TheGameShowsWhatItCanNamesTheFileAndKeepsThePlayersData) {
    const DamageCase& c = GetParam();
    const std::string name = fs::path(c.file).filename().string();
    if (c.where == Where::Assets)
        useAssetRoot(shadowAssetRoot(harness.dataDir() + "assets-shadow", c.file, c.damage));
    else
        damageSavedFile(c);

    const bool launched = launch();
    if (c.stopsTheLaunch) {
        EXPECT_FALSE(launched) << "the game started without its catalogue";
        EXPECT_FALSE(launchFailure(*game).empty()) << "the player is told nothing";
    } else {
        ASSERT_TRUE(launched) << launchFailure(*game) << "\n" << allComplaints();
        const int heroes = playMainRoad();
        ASSERT_GE(heroes, 0) << "the road stopped at step " << -heroes << "\n" << allComplaints();
        // The hero stored before, unless its file was the damaged one, and the new one.
        const bool heroesLost = std::string(c.file) == modelCollection::kFileName;
        EXPECT_EQ(heroes, heroesLost ? 1 : 2);
        if (c.visitsSpace) {
            EXPECT_TRUE(visitSpace()) << allComplaints();
        }
    }

    if (c.unread)
        EXPECT_EQ(linesNaming(name), 0) << allComplaints();
    else
        EXPECT_GE(linesNaming(name), 1) << "no line names " << name << "; the lines were:\n"
                                        << allComplaints();
    // One clear line, not a flood: a page asks again at most once per use.
    EXPECT_LE(linesNaming(name), 4) << allComplaints();

    // The player's other data: records untouched, heroes kept (or kept aside), settings kept.
    const bool launchedRoad = launched && !c.stopsTheLaunch;
    EXPECT_EQ(readBytes(recordsPath), recordsBefore) << "the records changed";
    if (std::string(c.file) == modelCollection::kFileName) {
        const auto kept = keptAside(modelCollection::kFileName);
        ASSERT_EQ(kept.size(), 1u) << "the damaged heroes file was not kept aside";
        EXPECT_EQ(readBytes(kept[0]), collectionBefore) << "kept aside, but not as it was";
    } else if (launchedRoad) {
        modelCollection stored(collectionPath);
        EXPECT_EQ(stored.getCharacters().size(), 2u) << "the earlier hero was lost";
    } else {
        EXPECT_EQ(readBytes(collectionPath), collectionBefore);
    }
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    ASSERT_TRUE(settings.flush());
    if (std::string(c.file) == eng::SettingsStore::kFileName) {
        EXPECT_EQ(keptAside(eng::SettingsStore::kFileName).size(), 1u)
            << "the damaged settings were not kept aside";
    } else {
        settings.load(settingsPath);
        EXPECT_TRUE(settings.getBool("MUSIC_DISABLED", false)) << "a setting was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(OneFileAtATime, DamagedContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace capecrew
