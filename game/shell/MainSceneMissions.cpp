// The hub's random missions: every few seconds the figure in the middle of
// the city acts out one of nine places (the car, the volcano cave, the
// stickers, the statue, the laboratory, the building, the bank, the rocket,
// the prison) on its own animation track, with the place's sound. Missions
// are only shown; nothing checks whether the player follows them.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/shell/MainScene.h"

#include <algorithm>
#include <array>

namespace capecrew {

namespace {

struct Mission {
    const char* animation;
    const char* sound;
};

/// Mission m is entry m - 1.
constexpr std::array<Mission, MainScene::kMissionCount> kMissions{{
    {"macchinina_END_2", "macchinina.mp3"},
    {"grotta_END", "vulcano.mp3"},
    {"stickers_END", "robottino.mp3"},
    {"supereroe_END", "statua.mp3"},
    {"laboratorio_END", "laboratorio.mp3"},
    {"palazzina_END", "palazzina.mp3"},
    {"banca_END", "banca.mp3"},
    {"razzo_END", "razzo.mp3"},
    {"prigione_END", "prigione.mp3"},
}};

/// While a popup is up or the drawn mission still plays, the loop asks again this soon.
constexpr float kRetry = 0.5f;
constexpr float kFirstMissionDelay = 2.0f;

/// 2 to 4 s: the pause between two missions (and the second part of the first wait).
float missionPause() {
    return 2.0f + 2.0f * static_cast<float>(eng::Random::next() % 10000) / 9999.0f;
}

bool isMission(int mission) {
    return mission >= 1 && mission <= MainScene::kMissionCount;
}

} // namespace

const char* MainScene::missionAnimation(int mission) {
    return isMission(mission) ? kMissions[mission - 1].animation : nullptr;
}

const char* MainScene::missionSound(int mission) {
    return isMission(mission) ? kMissions[mission - 1].sound : nullptr;
}

void MainScene::scheduleFirstMission() {
    runAction(eng::Sequence::create(eng::DelayTime::create(kFirstMissionDelay),
                                    eng::DelayTime::create(missionPause()),
                                    eng::CallFunc::create(this, &MainScene::setRandomMission)));
}

void MainScene::scheduleMission(float seconds) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                    eng::CallFunc::create(this, &MainScene::setRandomMission)));
}

void MainScene::setRandomMission() {
    // The lab may have finished the first hero meanwhile; anything but "done" ends the loop.
    statoTutorial = eng::SettingsStore::getInstance().getInt("TUTORIAL_STATE", kTutorialFirstRun);
    if (statoTutorial != kTutorialDone) return;
    if (isModalPopupVisible()) {
        scheduleMission(kRetry);
        return;
    }
    const int mission = static_cast<int>(eng::Random::next() % kMissionCount) + 1;
    if (std::find(missioniInCorso.begin(), missioniInCorso.end(), mission) !=
        missioniInCorso.end()) {
        scheduleMission(kRetry); // never two copies of one mission
        return;
    }
    startMission(mission);
    scheduleMission(missionPause());
}

void MainScene::startMission(int mission) {
    // A hub without its figure still plays the sound, but nothing stays "in progress".
    eng::TrackEntry* entry =
        statua ? statua->setAnimation(mission, missionAnimation(mission), false) : nullptr;
    if (entry) missioniInCorso.push_back(mission);
    NUVRO_AudioEngine::sharedInstance()->playEffect(missionSound(mission));
    if (entry)
        entry->setCompleteListener([this](eng::TrackEntry& done) { onMissionComplete(done); });
}

void MainScene::onMissionComplete(eng::TrackEntry& entry) {
    const int track = entry.getTrackIndex();
    missioniInCorso.erase(std::remove(missioniInCorso.begin(), missioniInCorso.end(), track),
                          missioniInCorso.end());
}

} // namespace capecrew
