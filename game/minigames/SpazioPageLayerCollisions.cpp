// The space game's clock of 0.05 s: the ship's timers, and every collision
// between the ship, the shots, the enemies, the falling objects and the big
// laser, with what each one does to the lives and the score.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "game/minigames/SpazioPageLayer.h"
#include "game/minigames/SuperEroe.h"

#include <algorithm>
#include <string>

namespace capecrew {

namespace {
constexpr int kHitFlashTag = 9301;
constexpr int kHitWobbleTag = 9302;
constexpr uint8_t kBlinkOpacity = 50;

/// Ten blinks and a last fade back to full.
eng::FiniteTimeAction* blink() {
    return eng::Sequence::create(
        eng::Repeat::create(eng::Sequence::create(eng::FadeTo::create(0.2f, kBlinkOpacity),
                                                  eng::FadeTo::create(0.2f, 255)),
                            10),
        eng::FadeTo::create(0.2f, 255));
}
} // namespace

bool SpazioPageLayer::touchable(Personaggio* target, eng::Vec2 point) {
    return target && target->getNumberOfRunningActions() > 0 && !target->getLocked() &&
           target->getBoundingBox().containsPoint(point);
}

void SpazioPageLayer::updatePos(float seconds) {
    if (!livesLeft()) return;
    const float ms = seconds * 1000.0f;
    if (tempoInvulnerabilita > 0) {
        tempoInvulnerabilita = std::max(0.0f, tempoInvulnerabilita - ms);
        if (tempoInvulnerabilita == 0) {
            NUVRO_AudioEngine::sharedInstance()->stopEffect(idEffettoAllarme);
            // A finger still on the ship starts firing again by itself.
            if (touchSuNavicella && getPercentualeGioco() > 0) launchProiettili();
        }
    }
    if (tempoSuperPower > 0) tempoSuperPower = std::max(0.0f, tempoSuperPower - ms);

    const eng::Vec2 ship = shipPosition();
    // A copy: taking a power-up removes it from the list while the loop goes on.
    const std::vector<eng::RefPtr<Personaggio>> objects = oggetti;
    for (const auto& object : objects) {
        if (!touchable(object.get(), ship)) continue;
        if (object->getPuntiEnergia() < 0) {
            if (tempoInvulnerabilita > 0 || tempoSuperPower > 0) continue; // passes through
            object->setLocked(true);
            object->stopAllActions();
            hitShip(object->getPosition());
            deleteObject(object.get());
            return;
        }
        if (object->getPuntiEnergia() > 0) takePowerUp(object.get());
    }
    if (tempoInvulnerabilita > 0) return; // while blinking nothing hits or is hit

    testShots();
    if (tempoSuperPower > 0) return;

    for (const auto& enemy : personaggi) {
        if (!touchable(enemy.get(), ship)) continue;
        enemy->setLocked(true);
        enemy->stopAllActions();
        hitShip(enemy->getPosition());
        restartEnemyAfterCrash(enemy.get());
        return;
    }

    if (bigLaser && bigLaser->getOpacity() != 0 && !bigLaser->getLocked() &&
        bigLaser->getBoundingBox().containsPoint(ship)) {
        bigLaser->setLocked(true);
        navicella->setLocked(true);
        hitShip(ship);
        throwShip();
    }
}

void SpazioPageLayer::takePowerUp(Personaggio* powerUp) {
    powerUp->setLocked(true);
    powerUp->stopAllActions();
    if (tempoInvulnerabilita > 1000 && navicella) {
        tempoInvulnerabilita = 1000;
        // The blinking stops at once. A ship the laser was throwing would otherwise never
        // be unlocked: it lands where it is and can be dragged again.
        navicella->stopAllActions();
        if (navicella->getLocked()) {
            navicella->setRotation(0);
            unlockNavicella();
        }
        navicella->runAction(eng::FadeTo::create(0.2f, 255));
        if (eng::Sprite* hero = testaSuperEroe ? testaSuperEroe->getSprSuperEroe() : nullptr) {
            hero->stopAllActions();
            hero->runAction(eng::FadeTo::create(0.2f, 255));
        }
    }
    NUVRO_AudioEngine::sharedInstance()->playEffect("SuperPower.mp3");
    tempoSuperPower = kSuperPowerMs;
    // A second power-up starts the shield over: the first one's end must not cut it short.
    if (bolla1) {
        bolla1->stopAllActions();
        bolla1->runAction(eng::Sequence::create(
            eng::FadeTo::create(0.5f, 255), eng::DelayTime::create(tempoSuperPower / 1000 - 1),
            eng::CallFunc::create([this] { endSuperPower(); })));
    }
    if (bolla2) {
        bolla2->stopAllActions();
        bolla2->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.5f, 255), eng::FadeTo::create(0.5f, 0))));
    }
    deleteObject(powerUp); // stops the sound of its tag and takes it off the page
}

void SpazioPageLayer::testShots() {
    const std::vector<eng::RefPtr<eng::Sprite>> shots = proiettili;
    for (const auto& shot : shots) {
        if (shot->getOpacity() == 0) continue;
        const eng::Vec2 point = shot->getPosition();
        // One shot can hit every enemy it overlaps in the same call.
        for (const auto& enemy : personaggi) {
            if (!touchable(enemy.get(), point)) continue;
            shot->setOpacity(0); // it flies on, spent
            hitEnemy(enemy.get());
        }
        const std::vector<eng::RefPtr<Personaggio>> objects = oggetti;
        for (const auto& object : objects) {
            if (!touchable(object.get(), point)) continue;
            shot->setOpacity(0);
            hitObject(object.get());
        }
    }
}

void SpazioPageLayer::hitEnemy(Personaggio* enemy) {
    enemy->setResistenza(enemy->getResistenza() - 1);
    // One flash and one wobble at a time, however many hits it takes.
    enemy->stopActionByTag(kHitFlashTag);
    enemy->stopActionByTag(kHitWobbleTag);
    eng::Action* flash = eng::RepeatForever::create(eng::Sequence::create(
        eng::TintTo::create(0.3f, 255, 0, 0), eng::TintTo::create(0.3f, 255, 255, 255)));
    flash->setTag(kHitFlashTag);
    enemy->runAction(flash);
    eng::Action* wobble = eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(0.1f, -5), eng::RotateTo::create(0.1f, 5)));
    wobble->setTag(kHitWobbleTag);
    enemy->runAction(wobble);
    if (auto* fire = dynamic_cast<eng::ParticleSystem*>(enemy->getChildByTag(kFireTag))) {
        fire->resetSystem();
    } else {
        eng::ParticleDef def = eng::ParticleSystem::builtInDef(eng::ParticleKind::Fire);
        def.totalParticles = 10;
        def.life = 0.8f;
        def.positionType = eng::ParticlePositionType::Relative; // the flames follow the ship
        if (eng::ParticleSystem* burning = eng::ParticleSystem::createWithDef(def)) {
            burning->setScale(1);
            const eng::Size content = enemy->getContentSize();
            burning->setPosition(0.5f * content.width, 0.2f * content.height);
            enemy->addChild(burning, 0, kFireTag);
        }
    }
    if (enemy->getResistenza() != 0) return;
    destroyTarget(enemy);
    restartEnemyAfterCrash(enemy);
    const int points = enemy->getPuntiEsperienza();
    addPunteggio(points);
    const int h = static_cast<int>(enemy->getBoundingBox().size.height);
    showSingleScore(enemy->getPosition(), points, h, h / 2, h, eng::Color3B::white());
}

void SpazioPageLayer::hitObject(Personaggio* object) {
    object->setResistenza(object->getResistenza() - 1);
    if (object->getResistenza() != 0) return; // a power-up starts at 0 and never breaks
    destroyTarget(object);
    object->runAction(
        eng::Sequence::create(eng::FadeOut::create(0.5f),
                              eng::CallFunc::create([this, object] { deleteObject(object); })));
    const int points = object->getPuntiEsperienza();
    addPunteggio(points);
    const int h = static_cast<int>(object->getBoundingBox().size.height);
    showSingleScore(object->getPosition(), points, h, h / 2, h, eng::Color3B::white());
}

void SpazioPageLayer::destroyTarget(Personaggio* target) {
    const std::string sound =
        "PersonaggioColpito" + std::to_string(eng::Random::next() % 3u + 1) + ".mp3";
    NUVRO_AudioEngine::sharedInstance()->playEffect(sound);
    target->setLocked(true);
    target->stopAllActions();
    explodeAt("SpaceExplosion.plist", target->getPosition(), 0);
}

void SpazioPageLayer::explodeAt(const char* definition, eng::Vec2 point, int zOrder) {
    eng::ParticleSystem* explosion = eng::ParticleSystem::create(definition);
    if (!explosion) return;
    explosion->setScale(navicella ? navicella->getScale() : 1.0f);
    explosion->setAutoRemoveOnFinish(true);
    explosion->setPosition(point);
    addChild(explosion, zOrder);
}

void SpazioPageLayer::hitShip(eng::Vec2 point) {
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    audio->playEffect("Explosion" + std::to_string(eng::Random::next() % 2u + 1) + ".mp3");
    audio->stopEffect(idEffettoAllarme);
    idEffettoAllarme = audio->playEffect("NavAlarm.mp3");
    loseLife(""); // the explosion and the alarm are the sound of this loss
    tempoInvulnerabilita = kInvulnerableMs;
    if (navicella) navicella->runAction(blink());
    if (eng::Sprite* hero = testaSuperEroe ? testaSuperEroe->getSprSuperEroe() : nullptr)
        hero->runAction(blink());
    explodeAt("ExplodingRing.plist", point, kRingZOrder);
}

void SpazioPageLayer::throwShip() {
    const eng::Size screen = getScreenSize();
    const eng::Vec2 ship = shipPosition();
    const float x = ship.x > 0.5f * screen.width ? 0.7f * screen.width : 0.3f * screen.width;
    navicella->runAction(eng::Sequence::create(
        eng::Repeat::create(
            eng::Sequence::create(eng::RotateTo::create(0.1f, 10), eng::RotateTo::create(0.1f, 0)),
            12),
        eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, {x, ship.y})),
        eng::RotateTo::create(0, 0), eng::CallFunc::create([this] { unlockNavicella(); })));
}

} // namespace capecrew
