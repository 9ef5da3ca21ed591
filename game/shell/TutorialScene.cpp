/*
 * Plays a scripted demonstration as one long action sequence, built in full when the player starts
 * it and run on the hand sprite. Its steps move the hand, play sounds and call back into the page
 * to swap screenshots, drag costume pieces and show the closing hero and badge. Two flags steer
 * the input: tutorialIniziato is set by the first tap or start button, tutorialFinito once the
 * badge is in. Layout values must be set before anything is placed, because the shadow, the
 * screenshots and the script points share one centre, width and tilt.
 */
#include "game/shell/TutorialScene.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_FactoryAnimation.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace capecrew {

namespace {

constexpr const char* kKeyIdentikitTutorialShown = "TUTORIAL_IDENTIKIT__DISPLAYED";
constexpr int kZOrderPiece = 85; // above the screenshots, under the hand
constexpr int kZOrderBadge = 86;

// The easing keeps the duration of the action it wraps, so step timings can be added up from the
// plain numbers.
eng::ActionInterval* eased(eng::ActionInterval* action) {
    return eng::EaseSineInOut::create(action);
}

eng::FiniteTimeAction* wait(float seconds) {
    return eng::DelayTime::create(seconds);
}

// The file name is captured by value because the sound plays long after this call returns. The
// step takes no time: the sequence goes straight on while the sound is heard.
eng::FiniteTimeAction* sound(const std::string& file) {
    return eng::CallFunc::create([file] { NUVRO_AudioEngine::sharedInstance()->playEffect(file); });
}

/// Scale that makes node's content width a fraction of the window width.
float widthScale(const eng::Node* node, float fraction, float windowWidth) {
    // Uses the unscaled content size, so the node's present scale doesn't matter. A 512 wide
    // picture at fraction 0.45 in a 1024 wide window gets 0.45 * 1024 / 512 = 0.9. The lower bound
    // of 1 avoids dividing by zero for an empty node.
    return fraction * windowWidth / std::max(1.0f, node->getContentSize().width);
}

} // namespace

// --- Creation -----------------------------------------------------------------------

eng::Scene* TutorialScene::scene() {
    return sceneWithPage(create(), false);
}

TutorialScene* TutorialScene::create() {
    return eng::createAutoreleased<TutorialScene>();
}

TutorialScene::~TutorialScene() {
    // Children go first, so the page has let go of the hand before its frames leave the cache.
    removeAllChildren();
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kHandSheet);
    // The hints of other pages load their own hand animations under the same names.
    eng::AnimationCache::getInstance().removeAnimationsFromFile(kHandAnimations);
}

// Dividing the longer side by the shorter makes the result the same in portrait and landscape. A
// 4:3 window (1.33) gets 73 percent and -3.5 degrees, 3:2 (1.5) gets 82 and -3.5, and 16:9 (1.78)
// gets 82 and -3.3.
void TutorialScene::pageLayout(eng::Size window, float& percent, float& degrees) {
    const float longer = std::max(window.width, window.height);
    const float ratio = longer / std::max(1.0f, std::min(window.width, window.height));
    percent = ratio >= 1.43f ? 82.0f : 73.0f;
    degrees = ratio >= 1.69f ? -3.3f : -3.5f;
}

bool TutorialScene::init() {
    if (!NUVRO_PageLayer::init()) return false;
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    tutorialIniziato = tutorialFinito = false;
    const eng::Size window = getScreenSize();
    pageLayout(window, percentualePagina, rotazionePagina);
    // Slightly right of the middle: in a 768 wide window x is about 404 instead of 384.
    posizionePagina = {window.width / 1.9f, 0.5f * window.height};
    addBackground();
    addShadow();
    addButtons();
    addHand();
    loadPage(0);
    // The hand waits, still invisible, on the screenshot's centre; its first scripted move starts
    // from there.
    if (mano) mano->setPosition(posizionePagina);
    return true;
}

void TutorialScene::addBackground() {
    eng::Sprite* background = eng::Sprite::create("demo_bck.jpg");
    if (!background) return;
    const eng::Size window = getScreenSize(), picture = background->getContentSize();
    // Each axis has its own scale, so the picture fills the window exactly, even if that stretches
    // it.
    background->setScale(window.width / std::max(1.0f, picture.width),
                         window.height / std::max(1.0f, picture.height));
    background->setPosition(getscreenMiddle());
    addChild(background, 0);
}

void TutorialScene::addShadow() {
    eng::Sprite* shadow = eng::Sprite::create("demo_shadow.png");
    if (!shadow) return;
    // The shadow is 15 percent wider than the screenshot: 82 percent of the window becomes 94.3.
    // It is added before the first screenshot at the same default z-order, which keeps it
    // underneath.
    shadow->setScale(widthScale(shadow, percentualePagina * 1.15f / 100, getScreenSize().width));
    shadow->setPosition(posizionePagina);
    shadow->setRotation(rotazionePagina);
    shadow->setVisible(true);
    addChild(shadow);
}

void TutorialScene::addButtons() {
    const eng::Size window = getScreenSize();
    NUVRO_FactoryAnimation* factory = NUVRO_FactoryAnimation::sharedInstance();
    btnTutorial = NUVRO_Button::create("demo_tutorial.png");
    if (btnTutorial) {
        btnTutorial->setScale(widthScale(btnTutorial, 0.45f, window.width));
        btnTutorial->setPosition(getscreenMiddle());
        btnTutorial->setSelectorRelease(this, &TutorialScene::nextScene);
        factory->runLittleRotationAnimation(btnTutorial, 1.8f, 13, true);
        addChild(btnTutorial, kZOrderFront);
    }
    btnSkip = NUVRO_Button::create("demo_skip.png");
    if (btnSkip) {
        btnSkip->setScale(widthScale(btnSkip, 0.15f, window.width));
        btnSkip->setPosition(0.13f * window.width, 0.045f * window.height);
        btnSkip->setSelectorRelease(this, &TutorialScene::skipScene);
        addChild(btnSkip, kZOrderFront);
    }
    btnNext = NUVRO_Button::create("demo_next.png");
    if (btnNext) {
        btnNext->setScale(widthScale(btnNext, 0.17f, window.width));
        btnNext->setPosition(0.85f * window.width, 0.06f * window.height);
        btnNext->setSelectorRelease(this, &TutorialScene::nextScene);
        // Hidden and disabled until endDemonstration. Opacity alone would not do: a press during
        // the demonstration would reach nextScene with tutorialIniziato set and leave the page.
        btnNext->setOpacity(0);
        btnNext->setEnabled(false);
        factory->runLittleRotationAnimation(btnNext, 1.9f, 12, true);
        addChild(btnNext, 0);
    }
}

bool TutorialScene::addHand() {
    // The frames must be loaded before the hand sprite can be created from "finger_up".
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kHandSheet);
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    animations.addAnimationsWithFile(kHandAnimations);
    animClick = animations.getAnimation("click");
    animClickDown = animations.getAnimation("click_down");
    animClickUp = animations.getAnimation("click_up");
    mano = eng::Sprite::createWithSpriteFrameName("finger_up");
    if (!mano) return false; // the demonstration still runs, without a hand
    mano->setScale(widthScale(mano, 0.12f, getScreenSize().width));
    // With this anchor a position given to the hand is where its fingertip lands, so script points
    // can be used as move targets directly.
    mano->setAnchorPoint({0.3f, 1.0f}); // the fingertip
    mano->setVisible(false);
    addChild(mano, kZOrderFront);
    return true;
}

// --- Screenshots -------------------------------------------------------------------------

eng::Sprite* TutorialScene::makePage(int n) {
    const std::string file = "demo_" + std::to_string(n) + ".jpg";
    eng::Sprite* page = eng::Sprite::create(file);
    if (!page) {
        ENG_LOGW("%s: missing tutorial picture, the previous one stays", file.c_str());
        return nullptr;
    }
    page->setScale(widthScale(page, percentualePagina / 100, getScreenSize().width));
    page->setPosition(posizionePagina);
    page->setRotation(rotazionePagina);
    // Kept for scriptPoint, which falls back on this centre when no screenshot is up. A missing
    // picture returns earlier and leaves the former values.
    dimensionePagina = page->getContentSize();
    centroPagina = {dimensionePagina.width / 2, dimensionePagina.height / 2};
    return page;
}

void TutorialScene::loadPage(int n) {
    eng::Sprite* page = makePage(n);
    // The new sprite is made before the old one is removed, so a missing file leaves the old
    // picture, pagina and paginaCorrente untouched.
    if (!page) return;
    removeChildByTag(kTagPage);
    page->setTag(kTagPage);
    addChild(page);
    pagina = page;
    paginaCorrente = n;
}

// The new sprite doesn't take kTagPage and nothing is removed, so the former screenshot stays
// visible beneath it during the 1.5 s fade. pagina already points to the new one.
void TutorialScene::loadPageFade(int n) {
    eng::Sprite* page = makePage(n);
    if (!page) return;
    page->setOpacity(0);
    page->runAction(eng::FadeIn::create(1.5f));
    addChild(page);
    pagina = page;
    paginaCorrente = n;
}

void TutorialScene::runPageStep(const dataTutorial& step) {
    if (!step.fade) {
        loadPage(step.pagina);
        return;
    }
    loadPageFade(step.pagina);
    // fadeMano counts only together with fade. The hand becomes transparent but must remain a
    // child, because the rest of the script is still running on it.
    if (step.fadeMano && mano) mano->runAction(eng::FadeOut::create(1.0f));
}

// Flips y, since nodes count it upwards: script point (93, 473) is (93, 210) in the screenshot's
// own space. Going through world space then applies the screenshot's scale and tilt, and the
// result is in page coordinates, as the page's children need. Without a screenshot the offset from
// the centre is used unscaled and untilted.
eng::Vec2 TutorialScene::scriptPoint(float x, float y) const {
    const eng::Vec2 own{x, kPageHeight - y};
    if (!pagina) return posizionePagina + own - eng::Vec2{centroPagina.x, centroPagina.y};
    return convertToNodeSpace(pagina->convertToWorldSpace(own));
}

// --- Starting and leaving -----------------------------------------------------------------

void TutorialScene::nextScene(eng::Ref* /*sender*/) {
    // Once started, each further call means leaving. onTouchBegan and the disabled buttons keep
    // such calls away while the demonstration plays.
    if (tutorialIniziato) {
        runScene(GameManager::SCENE_FREE_MODE, true, TRANSITION_CURTAIN);
        return;
    }
    tutorialIniziato = true;
    // Without its picture there is no button to fade, so the script starts at once instead of
    // after 1 s.
    if (!btnTutorial) {
        startDemonstration();
        return;
    }
    // A second tap on the fading button must not leave the page.
    btnTutorial->setEnabled(false);
    btnTutorial->runAction(
        eng::Sequence::create(eng::FadeOut::create(1.0f),
                              eng::CallFunc::create(this, &TutorialScene::startDemonstration)));
}

void TutorialScene::skipScene(eng::Ref* /*sender*/) {
    runScene(GameManager::SCENE_FREE_MODE, true, TRANSITION_CURTAIN);
}

void TutorialScene::onBtnBackClick(eng::Ref* sender) {
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    // The flag is stored and flushed before the base class handles the key.
    settings.setBool(kKeyIdentikitTutorialShown, false);
    settings.flush();
    NUVRO_PageLayer::onBtnBackClick(sender);
}

bool TutorialScene::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    // A tap before the start begins the demonstration and a tap after the end leaves; in between,
    // taps on the page do nothing.
    if (!tutorialIniziato || tutorialFinito) nextScene(this);
    return false;
}

// --- The demonstration ------------------------------------------------------------------------

void TutorialScene::startDemonstration() {
    // Reached from the end of the button's own fade; clearing the pointer keeps later code from
    // using the removed button.
    if (btnTutorial) {
        btnTutorial->removeFromParent();
        btnTutorial = nullptr;
    }
    // All points are converted here, while the opening screenshot is up, and not when their step
    // runs. They fit the later screenshots only if those have the same pixel size, since place,
    // relative width and tilt are shared. Screenshot 1 has its 1.5 s fade to itself: screenshot 2
    // replaces it after at least 2.0 + 0.1 + 0.5 = 2.6 s.
    std::vector<eng::FiniteTimeAction*> script{
        eng::CallFunc::create([this] { runPageStep({.pagina = 1, .fade = true}); }),
        openPage(2, scriptPoint(93, 473), 2.0f),
        openPage(3, scriptPoint(93, 473), 0.5f),
        putOnPiece("demo_occhi.png", 4, scriptPoint(383, 72), scriptPoint(330, 283)),
        openPage(6, scriptPoint(176, 25), 1.0f),
        putOnPiece("demo_bocca.png", 7, scriptPoint(265, 60), scriptPoint(327, 332)),
        openPage(8, scriptPoint(230, 25), 1.0f),
        putOnPiece("demo_capelli.png", 9, scriptPoint(433, 55), scriptPoint(322, 226)),
        openPage(10, scriptPoint(289, 25), 1.0f),
        putOnPiece("demo_pantaloni.png", 11, scriptPoint(285, 63), scriptPoint(325, 536)),
        openPage(12, scriptPoint(313, 25), 1.0f),
        putOnPiece("demo_maglia.png", 13, scriptPoint(322, 70), scriptPoint(325, 413)),
        finalScene(),
        sound("wow.mp3"),
        sound("trombe.mp3"),
        wait(0.2f),
        sound("applausi.mp3"),
    };
    if (!mano) {
        // Without the hand picture the pictures and sounds still play, on the page.
        runAction(eng::Sequence::create(script));
        return;
    }
    mano->setVisible(true);
    // Moves and frame animations act on the node that runs them, so the script has to run on the
    // hand.
    mano->runAction(eng::Sequence::create(script));
}

eng::FiniteTimeAction* TutorialScene::handTap(eng::Animation* animation) {
    eng::FiniteTimeAction* frames = animation ? eng::Animate::create(animation) : nullptr;
    eng::FiniteTimeAction* tap = eng::Sequence::create(wait(0.5f), sound("tap2.mp3"));
    // The frames and the delayed tap sound run side by side, and the step lasts as long as the
    // longer of them. Without frames or hand, the 0.5 s wait and the sound keep the rhythm.
    return frames && mano ? eng::Spawn::create(frames, tap) : tap;
}

eng::FiniteTimeAction* TutorialScene::openPage(int n, eng::Vec2 point, float seconds) {
    // The screenshot changes only after the tap has finished, so the change looks like its result.
    return eng::Sequence::create(eased(eng::MoveTo::create(seconds, point)), wait(0.1f),
                                 handTap(animClick.get()),
                                 eng::CallFunc::create([this, n] { runPageStep({.pagina = n}); }));
}

// The hand goes to from, presses, drags to to, and screenshot n then shows the piece in place. The
// step is captured by value because both calls run after this method has returned.
eng::FiniteTimeAction* TutorialScene::putOnPiece(const std::string& picture, int n, eng::Vec2 from,
                                                 eng::Vec2 to) {
    const dataTutorial step{
        .puntoInizio = from, .puntoFine = to, .file = picture, .scala = 20, .pagina = n};
    std::vector<eng::FiniteTimeAction*> actions{
        wait(1.0f),
        eased(eng::MoveTo::create(1.0f, from)),
        wait(0.1f),
        handTap(animClickDown.get()),
        eng::CallFunc::create([this, step] { showPiece(step); }),
        eased(eng::MoveTo::create(1.0f, to)),
        wait(0.1f),
        sound("pezzo_ok.mp3"),
        eng::CallFunc::create([this, step] { runPageStep(step); }),
    };
    if (animClickUp && mano) actions.push_back(eng::Animate::create(animClickUp.get()));
    return eng::Sequence::create(actions);
}

void TutorialScene::showPiece(const dataTutorial& step) {
    eng::Sprite* piece = eng::Sprite::create(step.file);
    if (!piece) return; // the hand still shows the gesture
    piece->setScale(widthScale(piece, step.scala / 100, getScreenSize().width));
    piece->setPosition(step.puntoInizio);
    // Must match the hand's drag in putOnPiece: same 1 s, same easing, same start, so the piece
    // stays under the fingertip. After the same 0.1 s wait it removes itself, just as the next
    // screenshot takes over.
    piece->runAction(eng::Sequence::create(eased(eng::MoveTo::create(1.0f, step.puntoFine)),
                                           wait(0.1f), eng::RemoveSelf::create()));
    addChild(piece, kZOrderPiece);
}

// The 3 s wait covers the 1.5 s fade of the last screenshot, and the 2 s wait covers the hero's
// 1.2 s flight before the badge appears.
eng::FiniteTimeAction* TutorialScene::finalScene() {
    return eng::Sequence::create(
        wait(1.0f), eng::CallFunc::create([this] {
            runPageStep({.pagina = kLastPage, .fade = true, .fadeMano = true});
        }),
        wait(3.0f), eng::CallFunc::create(this, &TutorialScene::heroFliesIn), wait(2.0f),
        eng::CallFunc::create(this, &TutorialScene::showBadge));
}

void TutorialScene::heroFliesIn() {
    eng::Sprite* hero = eng::Sprite::create("demo_superhero.png");
    // Leaving early skips only the flight; the badge step still follows.
    if (!hero || !pagina) return;
    // A child of the screenshot, so it follows the screenshot's scale and tilt.
    hero->setPosition(88, 368);
    // Positions here are in the screenshot's own space with y upwards, unlike script points: (88,
    // 368) would be script point (88, 315). The hero grows while it moves for 1 s, then fades in
    // 0.2 s.
    hero->runAction(
        eng::Spawn::create(eased(eng::MoveTo::create(1.0f, {334, 259})),
                           eng::Sequence::create(eased(eng::ScaleTo::create(1.0f, 2.15f)),
                                                 eng::FadeOut::create(0.2f))));
    pagina->addChild(hero);
}

void TutorialScene::showBadge() {
    eng::Sprite* badge = eng::Sprite::create("demo_ok.png");
    // Without the badge the ending comes at once, so the player still gets the next arrow.
    if (!badge) {
        endDemonstration();
        return;
    }
    badge->setScale(widthScale(badge, 0.5f, getScreenSize().width));
    badge->setPosition(scriptPoint(230, 520));
    // The badge is a child of the page and not of the screenshot, so it needs the tilt set by
    // hand.
    badge->setRotation(rotazionePagina);
    badge->setOpacity(0);
    badge->runAction(eng::Sequence::create(
        eng::FadeIn::create(1.0f), eng::CallFunc::create(this, &TutorialScene::endDemonstration)));
    addChild(badge, kZOrderBadge);
}

void TutorialScene::endDemonstration() {
    if (btnNext) {
        btnNext->setEnabled(true);
        btnNext->runAction(eng::FadeIn::create(1.0f));
    }
    // Set even when the arrow is missing, so a tap on the page can still leave.
    tutorialFinito = true;
}

} // namespace capecrew
