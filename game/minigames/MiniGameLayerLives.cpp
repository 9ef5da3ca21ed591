// The mini-game page's lives shown as icons on the bar's frame, for the
// games that count lives rather than showing the bar, and the loss of one.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "game/minigames/MiniGameLayer.h"

namespace capecrew {

namespace {
constexpr int kFirstLifeTag = 2;
constexpr int kPulses = 3;
constexpr float kPulseSeconds = 0.3f;
} // namespace

// Hides the bar, pins its frame to the top right and fills it with one icon per life. Without a
// frame nothing more is laid out, not even the score label.
void MiniGameLayer::layOutLifeIcons(const char* iconPicture) {
    const eng::Size screen = getScreenSize();
    const eng::Rect strip = getAreaInfo();
    if (spriteBar) spriteBar->setVisible(false);
    if (!spriteBarBase) return;
    const float top =
        backButton ? backButton->getPositionY() : strip.getMaxY() - 0.01f * screen.height;
    spriteBarBase->setAnchorPoint({1, 1});
    spriteBarBase->setPosition(0.99f * strip.size.width, top);
    // Scales the frame to 30% of the screen width: a 600-pixel frame on a 1000-wide screen gets
    // 0.5.
    spriteBarBase->setScale(0.3f * screen.width / spriteBarBase->getContentSize().width);
    // The unscaled size is the right one here, because the icons are children of the frame and
    // shrink with it.
    const eng::Size frame = spriteBarBase->getContentSize();
    const float lives = static_cast<float>(getVite());
    for (int i = 1; i <= getVite(); ++i) {
        eng::Sprite* icon = eng::Sprite::create(iconPicture);
        if (!icon) continue;
        icon->setScale(0.15f * frame.height / icon->getContentSize().height);
        // Centres each icon in an equal slice of the middle 70% of the frame. With three lives the
        // centres fall at about 0.27, 0.5 and 0.73 of its width.
        icon->setPosition(0.15f * frame.width +
                              (static_cast<float>(i) - 0.5f) * 0.7f * frame.width / lives,
                          0.73f * frame.height);
        spriteBarBase->addChild(icon, 0, i + kFirstLifeTag - 1);
    }
    if (labelPunteggio) {
        // The label is not a child of the frame, so it needs the scaled box; the frame is anchored
        // top right, hence the subtractions.
        const eng::Rect box = spriteBarBase->getBoundingBox();
        labelPunteggio->setHorizontalAlignment(eng::TextHAlignment::Center);
        labelPunteggio->setAnchorPoint({0.5f, 0.5f});
        labelPunteggio->setPosition(spriteBarBase->getPositionX() - 0.5f * box.size.width,
                                    spriteBarBase->getPositionY() - 0.77f * box.size.height);
    }
}

// The loss is counted before the pulse because the icon's tag is worked out from the lives lost;
// removeLife follows only after kLifeBarDelay.
void MiniGameLayer::loseLife(const std::string& sound) {
    if (!sound.empty()) NUVRO_AudioEngine::sharedInstance()->playEffect(sound);
    countLostLife();
    pulseAwayLifeIcon();
    runAction(eng::Sequence::create(eng::DelayTime::create(kLifeBarDelay),
                                    eng::CallFunc::create([this] { removeLife(); })));
}

// With three lives and one lost the tag is 3 - 1 + 2 = 4, the third icon; the next loss gives 3.
void MiniGameLayer::pulseAwayLifeIcon() {
    // The icons carry tags 2 .. vite + 1 whatever else the frame holds (its hidden empty
    // bar), so the rightmost one still shown is found by the lives alone.
    eng::Node* icon = spriteBarBase
                          ? spriteBarBase->getChildByTag(getVite() - getVitePerse() + kFirstLifeTag)
                          : nullptr;
    if (!icon) return;
    // Pulsing relative to the icon's own scale returns it to its laid-out size. Three pulses of
    // 0.6 s and the 0.3 s fade take 2.1 s, after which the icon is still a child, only
    // transparent.
    const float scale = icon->getScale();
    icon->runAction(eng::Sequence::create(
        eng::Repeat::create(eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, 2 * scale),
                                                  eng::ScaleTo::create(kPulseSeconds, scale)),
                            kPulses),
        eng::FadeOut::create(kPulseSeconds)));
}

} // namespace capecrew
