// The bank heist's contacts and its guided tour: what it means when a piece
// of loot lands, falls into a wagon, or starts and stops touching a belt.
// Box2D calls BeginContact and EndContact during the world step, so every
// change of a body in answer runs as an action of the page, after the step.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "game/physics/BancaPageLayer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace capecrew {

namespace {
// Counted from the same delivery that opens the wall: with the initial opening time of 1.6 s, the
// front wagon is taken out 0.4 s before the wall closes again.
constexpr float kWagonLeavesAfter = 1.2f;
// Longer than the 0.1 s fade in deliver(), so the delivered piece has given up its place before
// the next release runs.
constexpr float kNextAfterDelivery = 0.3f;
constexpr int kHintType = 1;

b2Body* bodyA(b2Contact* contact) {
    return contact->GetFixtureA()->GetBody();
}
b2Body* bodyB(b2Contact* contact) {
    return contact->GetFixtureB()->GetBody();
}
// Box2D does not promise which body of a pair is A, so both orders are tried.
bool joins(b2Contact* contact, const b2Body* one, const b2Body* other) {
    const b2Body* a = bodyA(contact);
    const b2Body* b = bodyB(contact);
    return (a == one && b == other) || (a == other && b == one);
}
} // namespace

RefurtivaRube* BancaPageLayer::lootOf(const b2Body* a, const b2Body* b) const {
    for (RefurtivaRube* piece : _bancaNode->getRefurtive())
        if (piece->getCorpo() && (piece->getCorpo() == a || piece->getCorpo() == b)) return piece;
    return nullptr;
}

void BancaPageLayer::BeginContact(b2Contact* contact) {
    if (isLost()) return;
    RefurtivaRube* piece = lootOf(bodyA(contact), bodyB(contact));
    // deliver() locks the piece at once, so a further contact during its fade-out cannot score or
    // cost a life again.
    if (!piece || piece->getLocked()) return;
    b2Body* body = piece->getCorpo();
    const eng::Vec2 at = _bancaNode->getPositionCorpo(body);
    const float H = getScreenSize().height;
    // A landing counts only when the piece is more than 2% of the screen height below its last
    // landing. With H = 1000 and a last height of 700, a bounce at 690 is ignored, while 670 plays
    // the sound and becomes the new mark.
    if (at.y + 0.02f * H < piece->getLastPosY()) {
        NUVRO_AudioEngine::sharedInstance()->playEffect(
            piece->getTipoRefurtiva() == RefurtivaRube::REFURTIVA_SACCO ? "BancaSacco.mp3"
                                                                        : "BancaBomba.mp3");
        piece->setLastPosY(at.y);
        // Set by a landing on whatever body; doTutorial() consumes it in one of its waiting steps.
        _tutorialAdvance = true;
    }
    for (VagoneRube* wagon : _bancaNode->getVagoni()) {
        if (!joins(contact, body, wagon->getCorpo())) continue;
        const eng::Vec2 w = _bancaNode->getPositionCorpo(wagon->getCorpo());
        const eng::Size real = wagon->getRealSize();
        // Touching a wagon is not enough: the piece's centre must lie within its width and below
        // its top edge. For a wagon at (300, 50) measuring 100 by 80, that means x strictly
        // between 250 and 350 and y under 90, so a knock against the outside is no delivery.
        if (w.x - 0.5f * real.width < at.x && at.x < w.x + 0.5f * real.width &&
            at.y < w.y + 0.5f * real.height) {
            deliver(piece, wagon);
            return;
        }
    }
    b2Body* other = bodyA(contact) == body ? bodyB(contact) : bodyA(contact);
    for (RulloRube* belt : _bancaNode->getRulli()) {
        if (belt->getCorpo() != other) continue;
        belt->setRulloState(belt->getRulloState()); // the new contact takes the belt's speed
        // Counts contacts, which EndContact() takes off again to find out when the belt is empty.
        belt->setNumContact(belt->getNumContact() + 1);
        return;
    }
}

void BancaPageLayer::EndContact(b2Contact* contact) {
    RefurtivaRube* piece = lootOf(bodyA(contact), bodyB(contact));
    if (!piece) return;
    for (RulloRube* belt : _bancaNode->getRulli()) {
        if (!joins(contact, piece->getCorpo(), belt->getCorpo())) continue;
        // With two contacts, one ending leaves 1 and the belt runs on; with one it stops. A count
        // already at 0 stays there instead of going negative.
        if (belt->getNumContact() < 2) {
            belt->setRulloState(RulloRube::RULLO_STOP);
            belt->setNumContact(0);
        } else {
            belt->setNumContact(belt->getNumContact() - 1);
        }
        if (belt == _rulloTop) releaseLater(0, false);
        return;
    }
}

void BancaPageLayer::deliver(RefurtivaRube* piece, VagoneRube* wagon) {
    // Locked before anything else, because the body stays in the world until the fade below has
    // ended.
    piece->setLocked(true);
    const int points = piece->getPuntiEsperienza();
    const bool bag = piece->getTipoRefurtiva() == RefurtivaRube::REFURTIVA_SACCO;
    const eng::Vec2 w = _bancaNode->getPositionCorpo(wagon->getCorpo());
    const eng::Size real = wagon->getRealSize();
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    // The wagon is removed later by an action, but the effect uses the position read above, so it
    // appears where the wagon was hit.
    auto explode = [&] {
        takeOut(wagon);
        audio->playEffect("EsplosioneVagone.mp3");
        effectAt("SpaceExplosion.plist", w, wagon);
    };
    if (wagon->getTipoVagone() == VagoneRube::VAGONE_SUPEREROE) {
        if (bag) {
            audio->playEffect("BancaCash.mp3");
            addPunteggio(points);
            scoreAt(wagon, points);
            effectAt("BancaMoney.plist", {w.x + 0.2f * real.width, w.y + 0.5f * real.height},
                     wagon);
        } else {
            loseLife();
            explode();
        }
    } else if (bag) {
        audio->playEffect("BancaRisata" + std::to_string((eng::Random::next() & 1u) + 1) + ".mp3");
        laugh(wagon);
        loseLife();
    } else {
        addPunteggio(points);
        scoreAt(wagon, points);
        explode();
    }
    // Runs for both kinds of wagon: dynamite in a hero's wagon costs a life, yet thieves' wagons
    // touching it still score.
    if (piece->getTipoRefurtiva() == RefurtivaRube::REFURTIVA_DINAMITE)
        blowNeighbours(wagon, points);
    b2Body* wall = _bancaNode->getMuroDestro();
    // A bag in either kind of wagon opens the wall; one that arrives while the wall is disabled
    // starts no second opening.
    if (bag && wall && wall->IsEnabled()) {
        // The wall opens and the train's front wagon leaves at the right.
        runAction(eng::Sequence::create(eng::CallFunc::create([this] { disableMuro(); }),
                                        eng::DelayTime::create(_wallOpeningTime),
                                        eng::CallFunc::create([this] { enableMuro(); })));
        runAction(eng::Sequence::create(eng::DelayTime::create(kWagonLeavesAfter),
                                        eng::CallFunc::create([this] {
                                            // The front wagon is looked up when the delay ends, as
                                            // the train moves meanwhile; it need not be the one
                                            // that received the bag.
                                            if (VagoneRube* front = frontWagon())
                                                disableVagone(front);
                                        })));
    }
    piece->getSprite()->runAction(
        eng::Sequence::create(eng::FadeTo::create(0.1f, 0),
                              eng::CallFunc::create([this, piece] { deactiveRefurtiva(piece); })));
    // The delivered piece still counts in _inPlay here, so this asks whether play was full before
    // the delivery. If the top belt holds loot, no release is needed: EndContact() asks for one
    // when that loot leaves.
    if (_inPlay == kMaxInPlay && _rulloTop && _rulloTop->getNumContact() == 0)
        releaseLater(kNextAfterDelivery, false);
}

// Only direct neighbours go, as the search does not spread from them. A hero's wagon among them
// neither scores nor costs a life.
void BancaPageLayer::blowNeighbours(VagoneRube* wagon, int points) {
    std::vector<VagoneRube*> blown;
    for (b2ContactEdge* edge = wagon->getCorpo()->GetContactList(); edge; edge = edge->next) {
        // Box2D also lists contacts whose bounding boxes merely overlap; those wagons must not
        // blow up.
        if (!edge->contact->IsTouching()) continue;
        for (VagoneRube* other : _bancaNode->getVagoni()) {
            if (other == wagon || other->getCorpo() != edge->other) continue;
            // Two wagons can share several contacts, one per fixture pair, and must score only
            // once.
            if (std::find(blown.begin(), blown.end(), other) != blown.end()) continue;
            const eng::Vec2 at = _bancaNode->getPositionCorpo(other->getCorpo());
            // Wagons centred on or beyond the left edge of the page are spared.
            if (at.x <= 0) continue;
            blown.push_back(other);
            takeOut(other);
            effectAt("SpaceExplosion.plist", at, other);
            if (other->getTipoVagone() == VagoneRube::VAGONE_LADRO) {
                addPunteggio(points);
                scoreAt(other, points);
            }
        }
    }
}

void BancaPageLayer::scoreAt(VagoneRube* wagon, int points) {
    const eng::Vec2 w = _bancaNode->getPositionCorpo(wagon->getCorpo());
    const float H = getScreenSize().height;
    // The sizes are cut to whole numbers: H = 768 gives 76, 38 and 76.
    showSingleScore({w.x, w.y + wagon->getRealSize().height}, points,
                    static_cast<int>(std::trunc(0.1f * H)), static_cast<int>(std::trunc(0.05f * H)),
                    static_cast<int>(std::trunc(0.1f * H)), eng::Color3B::white());
}

// Box2D forbids switching bodies on or off while the world is stepping, and deliver() is called
// from inside the step.
void BancaPageLayer::takeOut(VagoneRube* wagon) {
    runAction(eng::CallFunc::create([this, wagon] { disableVagone(wagon); }));
}

void BancaPageLayer::laugh(VagoneRube* wagon) {
    eng::Sprite* back = wagon->getSpriteBack();
    if (!back) return;
    // The first child fades in as the back sprite fades out, holds for 1 s, then both swap back. A
    // back sprite without children still fades.
    if (!back->getChildren().empty())
        back->getChildren().front()->runAction(eng::Sequence::create(eng::FadeTo::create(0.1f, 255),
                                                                     eng::DelayTime::create(1.0f),
                                                                     eng::FadeTo::create(0.1f, 0)));
    back->runAction(eng::Sequence::create(eng::FadeTo::create(0.1f, 0),
                                          eng::DelayTime::create(1.0f),
                                          eng::FadeTo::create(0.1f, 255)));
}

void BancaPageLayer::effectAt(const char* file, eng::Vec2 at, const VagoneRube* wagon) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create(file);
    if (!effect) return;
    // The effect is a child of the page, not of the bank node, so the node's scale is multiplied
    // in: a sprite at 0.5 in a node at 0.8 gives 0.8.
    effect->setScale(wagon->getSpriteFront()->getScale() * _bancaNode->getScale() * 2);
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(at);
    addChild(effect, 0);
}

// ---------------------------------------------------------------------------
// The guided tour: top belt to the left, middle belt to the right, bottom
// belt to the left, into the hero's wagon.

void BancaPageLayer::doTutorial() {
    // Clears the flag as it reads it, so one landing moves the tour by one step at most.
    auto advanced = [this] {
        if (!_tutorialAdvance) return false;
        _tutorialAdvance = false;
        return true;
    };
    // Switches all gears off before enabling one, so the child can only send the loot the way the
    // tour needs.
    auto only = [this](RulloRube* belt, int which) {
        abilitaRulli(false);
        if (belt) {
            if (which == 0)
                belt->setEnableIngSx(true);
            else
                belt->setEnableIngDx(true);
        }
        showHintInRullo(which, belt);
    };
    // Even steps set up a belt and pass straight on; odd steps wait for a landing. The first
    // landing leads from 1 to 2, which enables the top belt's left gear, and 3 then waits for the
    // piece to land lower down. Each call handles one step.
    switch (_tutorialStep) {
    case 0:
        abilitaRulli(false);
        _tutorialStep = 1;
        break;
    case 2:
        only(_rulloTop, 0);
        _tutorialStep = 3;
        break;
    case 4:
        only(_rulloMiddle, 1);
        _tutorialStep = 5;
        break;
    case 6:
        only(_rulloBottom, 0);
        _tutorialStep = 7;
        break;
    case 1:
    case 3:
    case 5:
        if (advanced()) ++_tutorialStep;
        break;
    case 7:
        if (!advanced()) break;
        abilitaRulli(true);
        if (_hint) {
            _hint->setIsEnabled(false);
            _hint->setVisible(false);
        }
        // Cleared before the release is requested, so that the next piece is drawn as in a normal
        // game.
        _tutorial = false;
        _tutorialStep = 8;
        releaseLater(0, false);
        break;
    default:
        break;
    }
}

void BancaPageLayer::showHintInRullo(int which, RulloRube* belt) {
    if (!_hint) return;
    eng::Sprite* gear = nullptr;
    // Without a belt, or with another value of which, no gear is chosen and the hint is still
    // shown, at (0, 0).
    if (belt) gear = which == 1 ? belt->getSprIngDx() : which == 0 ? belt->getSprIngSx() : nullptr;
    eng::Vec2 point{0, 0};
    if (gear) {
        const eng::Size size = gear->getContentSize();
        // A point centred across the gear and a tenth of the way up, (40, 8) on an 80 by 80 gear,
        // converted to world space because the gear sits deeper in the node tree.
        point = gear->convertToWorldSpace({0.5f * size.width, 0.1f * size.height});
    }
    _hint->setCurrentHint(kHintType, point, point, nullptr);
    _hint->setIsEnabled(true);
    _hint->setVisible(true);
}

} // namespace capecrew
