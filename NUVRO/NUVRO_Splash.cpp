/*
 * Plays the splash as a chain of steps, each started by the one before. init() stacks a white
 * ground, the hidden logo and a transparent picture at z 0, 1 and 2, then waits half a second for
 * runSplash(). The end of the logo's animation leads to onLogoComplete(), whose sequence starts
 * the theme, fades the picture in and calls startGame(). A logo or picture that cannot be made is
 * left out and the chain goes on.
 */
#include "NUVRO/NUVRO_Splash.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_GameManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Transitions.h"
#include "engine/core/Director.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>

namespace {
constexpr float kMusicVolume = 0.15f;
/// Platforms at or below this level show the hub without the white fade.
constexpr int kLevelWithoutFade = 22;

// Turning the screen does not change the result: 1920 x 1080 and 1080 x 1920 both give 1.78. A
// zero side gives 1.0 instead of a division by zero.
float aspectOf(eng::Size window) {
    const float longer = std::max(window.width, window.height);
    const float shorter = std::min(window.width, window.height);
    return shorter > 0 ? longer / shorter : 1.0f;
}
} // namespace

eng::Scene* NUVRO_Splash::scene() {
    eng::Scene* scene = eng::Scene::create();
    NUVRO_Splash* splash = create();
    if (!scene || !splash) return nullptr;
    scene->addChild(splash);
    return scene;
}

NUVRO_Splash* NUVRO_Splash::create() {
    return eng::createAutoreleased<NUVRO_Splash>();
}

std::string NUVRO_Splash::pictureFor(eng::Size window) {
    const float ratio = aspectOf(window);
    // Each limit lies between two nominal shapes (1.33, 1.6, 1.78, 2.0), so near misses still find
    // their picture: 2400 x 1080 is 2.22 and takes "_18_9".
    const char* suffix = ratio < 1.43f   ? "_4_3"
                         : ratio < 1.69f ? "_16_10"
                         : ratio < 1.92f ? "_16_9"
                                         : "_18_9";
    return std::string("splash") + suffix + ".jpg";
}

float NUVRO_Splash::logoScaleFor(eng::Size window) {
    // Follows the width even in portrait. A 1064 x 798 window (ratio 1.33) gives 2 * 0.3 = 0.6; at
    // 1064 x 600 (1.77) it is 2 * 0.4 = 0.8.
    return window.width / 532.0f * (aspectOf(window) < 1.43f ? 0.3f : 0.4f);
}

bool NUVRO_Splash::init() {
    if (!Layer::init()) return false;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    addFullWindowPicture("bg_white.png", 0);
    _logo = eng::SkeletonNode::create("LogoSpine.json", "LogoSpine.atlas", logoScaleFor(window));
    if (_logo) {
        _logo->setPosition({window.width * 0.5f, window.height * 0.4f});
        _logo->setVisible(false);
        addChild(_logo, 1);
    }
    // Kept as a member because the destructor needs the same key to drop the texture from the
    // cache.
    _pictureName = pictureFor(window);
    _picture = addFullWindowPicture(_pictureName, 2);
    if (_picture) _picture->setOpacity(0);
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                    eng::CallFunc::create(this, &NUVRO_Splash::runSplash)));
    return true;
}

eng::Sprite* NUVRO_Splash::addFullWindowPicture(const std::string& name, int z) {
    eng::Sprite* sprite = eng::Sprite::create(name);
    if (!sprite) return nullptr; // the sprite has logged the file; the splash goes on without it
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    sprite->setPosition({window.width * 0.5f, window.height * 0.5f});
    // Stretched on each axis: the pictures are drawn for the shape, not the exact size.
    sprite->setScaleX(window.width / std::max(1.0f, sprite->getContentSize().width));
    // The lower bound of 1 avoids dividing by a zero height. A picture 1000 high in a window 750
    // high is scaled by 0.75.
    sprite->setScaleY(window.height / std::max(1.0f, sprite->getContentSize().height));
    addChild(sprite, z);
    return sprite;
}

NUVRO_Splash::~NUVRO_Splash() {
    if (eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache())
        cache->removeTextureForKey(_pictureName);
}

void NUVRO_Splash::runSplash() {
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    audio->playBackgroundMusic("logoSoundTrack.mp3", false);
    audio->setBackgroundMusicVolume(kMusicVolume);
    eng::TrackEntry* entry = nullptr;
    if (_logo) {
        _logo->setVisible(true);
        // Played once, not looped: every further completion would start another onLogoComplete()
        // sequence.
        entry = _logo->setAnimation(0, "animation", false);
    }
    // entry is null both without a logo and when the animation could not be set.
    if (entry) {
        entry->setCompleteListener([this](eng::TrackEntry&) { onLogoComplete(); });
    } else {
        // Without the logo the splash still moves on to the picture and the hub.
        onLogoComplete();
    }
}

// The fade acts on the node that runs the sequence, hence the picture; without one the layer runs
// it so that both calls still happen. Counted from the logo's end, music starts at 1.0 s, the
// picture is opaque at 1.3 s and startGame() comes at 5.8 s.
void NUVRO_Splash::onLogoComplete() {
    eng::Node* target = _picture ? static_cast<eng::Node*>(_picture) : this;
    target->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.0f),
                              eng::CallFunc::create(this, &NUVRO_Splash::startBackgroundMusic),
                              eng::FadeTo::create(0.3f, 255), eng::DelayTime::create(4.5f),
                              eng::CallFunc::create(this, &NUVRO_Splash::startGame)));
}

void NUVRO_Splash::startBackgroundMusic() {
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    if (!eng::SettingsStore::getInstance().getBool("MUSIC_DISABLED", false)) {
        audio->playBackgroundMusic("maintheme.mp3", true);
        audio->setBackgroundMusicVolume(kMusicVolume);
    } else {
        // Ends the jingle that runSplash() began, should it still be playing.
        audio->stopBackgroundMusic();
    }
}

void NUVRO_Splash::startGame() {
    NUVRO_GameManager* manager = NUVRO_GameManager::current();
    eng::Scene* next = manager ? manager->getScene(manager->getMainScene(), false) : nullptr;
    if (!next) return; // no hub to show: the splash stays rather than a black screen
    if (NUVRO_Bridge::sharedBridge()->getSdkLevel() > kLevelWithoutFade)
        next = eng::TransitionFade::create(0.5f, next, eng::Color3B::white());
    eng::Director::getInstance()->replaceScene(next);
}
