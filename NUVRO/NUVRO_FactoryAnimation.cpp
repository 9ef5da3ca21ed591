/*
 * Runs ready-made effects on nodes given by the caller: a confetti burst, a gentle sway and a
 * drop-in from above; it also plays sounds by name. For the burst, runGlitter adds one batch to
 * the node, makeConfetto gives each piece its random place, size and motion, and stopGlitter
 * removes the piece when its fall ends. Endless actions are tagged so that they can be stopped
 * separately.
 */
#include "NUVRO/NUVRO_FactoryAnimation.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"

NUVRO_FactoryAnimation* NUVRO_FactoryAnimation::sharedInstance() {
    // Kept for the whole process: never released, so never destroyed.
    static NUVRO_FactoryAnimation* instance = new NUVRO_FactoryAnimation();
    return instance;
}

float NUVRO_FactoryAnimation::unitRandom() {
    // For a 32-bit draw, the shift leaves 31 bits and the division by 2 to the power 31 brings
    // them into 0 to 1. Float rounding lets the largest draws reach exactly 1.
    return static_cast<float>(eng::Random::next() >> 1) / 2147483648.0f;
}

// The index picks both the picture cell and the size range. Index 100 is in the second band: its
// cell starts at 42.667 and its size lies between 0.425 - 0.085 = 0.34 and 0.425.
NUVRO_FactoryAnimation::ConfettoBand NUVRO_FactoryAnimation::confettoBand(int index) {
    if (index < 80) return {85.333f, 0.35f, 0.07f};
    if (index < 160) return {42.667f, 0.425f, 0.085f};
    return {0.0f, 0.5f, 0.1f};
}

// --- Confetti ----------------------------------------------------------------

void NUVRO_FactoryAnimation::runGlitter(eng::Node* node) {
    if (!node) return;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(kConfettiPicture, kConfettiCount);
    if (!batch) return; // the picture is missing (logged by the batch): no burst
    node->addChild(batch, kConfettiZOrder);
    for (int i = 0; i < kConfettiCount; ++i)
        makeConfetto(batch, i);
}

eng::Sprite* NUVRO_FactoryAnimation::makeConfetto(eng::SpriteBatchNode* batch, int index) {
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const ConfettoBand band = confettoBand(index);
    const float size = band.baseSize - band.sizeSpread * unitRandom();
    eng::Sprite* confetto = eng::Sprite::createWithTexture(
        batch->getTexture(), eng::Rect{band.cellLeft, 0, kConfettoCellWidth, kConfettoCellHeight});
    if (!confetto) return nullptr;

    const float x = window.width * unitRandom() - 20;
    // Pieces start between the top edge and 2.5 window heights above it, so they arrive spread
    // over time: in a window 600 high, y runs from 600 to 2100.
    const float y = window.height + 2.5f * window.height * unitRandom();
    confetto->setPosition(x, y);

    const float drift = 160 * unitRandom() - 80;
    const float fall = unitRandom(); // one draw for the extra drop and the fall's length
    confetto->runAction(eng::Sequence::create(
        eng::MoveBy::create(4 + 2 * fall, {drift, -1.1f * y - 80 * fall}),
        eng::CallFuncN::create([this](eng::Node* self) { stopGlitter(self); })));

    confetto->setScale(1.5f * size);
    const float flip = 1.2f - 0.3f * unitRandom();
    // Going to a negative x scale and back makes the piece seem to turn over, once in 1.8 to 2.4
    // seconds. It runs beside the fall because an endless action inside that sequence would keep
    // the removal step from being reached.
    eng::Action* flutter = eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(flip, -1.5f * size, 1.5f * size),
                              eng::ScaleTo::create(flip, 1.5f * size, 1.5f * size)));
    flutter->setTag(kTagFlutter);
    confetto->runAction(flutter);

    confetto->setRotation(360 * unitRandom());
    batch->addChild(confetto);
    return confetto;
}

void NUVRO_FactoryAnimation::stopGlitter(eng::Node* confetto) {
    if (!confetto) return;
    confetto->stopActionByTag(kTagFlutter);
    confetto->removeFromParentAndCleanup(true);
}

// --- Sway ----------------------------------------------------------------------

void NUVRO_FactoryAnimation::runLittleRotationAnimation(eng::Node* node, float angle, float lift,
                                                        float duration, bool forever) {
    if (!node) return;
    auto eased = [](eng::ActionInterval* action) { return eng::EaseSineInOut::create(action); };
    const float half = duration / 2, quarter = duration / 4;
    // Both tracks last the full duration and end where they began, so the cycle repeats without a
    // jump. With a duration of 4, the node takes 2 seconds up and 2 down while it rocks out and
    // back twice, 1 second each way.
    eng::ActionInterval* bob = eng::Sequence::create(eased(eng::MoveBy::create(half, {0, lift})),
                                                     eased(eng::MoveBy::create(half, {0, -lift})));
    eng::ActionInterval* rock = eng::Sequence::create(
        eased(eng::RotateBy::create(quarter, angle)), eased(eng::RotateBy::create(quarter, -angle)),
        eased(eng::RotateBy::create(quarter, angle)),
        eased(eng::RotateBy::create(quarter, -angle)));
    eng::ActionInterval* cycle = eng::Spawn::create(bob, rock);
    eng::Action* sway = forever ? static_cast<eng::Action*>(eng::RepeatForever::create(cycle))
                                : static_cast<eng::Action*>(cycle);
    sway->setTag(kTagSway);
    node->runAction(sway);
}

void NUVRO_FactoryAnimation::runLittleRotationAnimation(eng::Node* node, float angle, float lift,
                                                        bool forever) {
    // The draw of 0 to 30 gives 4.60 to 4.90 seconds, so nodes started together drift out of step.
    const float duration = static_cast<float>(460 + eng::Random::below(31)) / 100.0f;
    runLittleRotationAnimation(node, angle, lift, duration, forever);
}

// --- Drop-in and sound -----------------------------------------------------------

void NUVRO_FactoryAnimation::runAnimIn(eng::Node* node, int /*direction*/, eng::Vec2 destination) {
    if (!node) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // The start is a whole box height above the top edge, which keeps the node out of view during
    // the delay.
    node->setPosition(window.width / 2, window.height + node->getBoundingBox().size.height);
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.2f),
                              eng::EaseBackIn::create(eng::MoveTo::create(0.7f, destination))));
}

void NUVRO_FactoryAnimation::funcPlayEffect(const std::string& name) {
    // The player's effects switch applies here too. The id is dropped, so the caller cannot stop
    // this sound by id.
    NUVRO_AudioEngine::sharedInstance()->playEffect(name);
}
