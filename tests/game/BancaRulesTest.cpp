// The bank heist's machinery and rules, on the real page in virtual time:
// belts and their gears, wagons against the wall, what each piece of loot
// does in each wagon, the limit of pieces in play, the wall that lets the
// front wagon out, loot lost below the screen, and the first-time tour.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "game/physics/BancaPageLayer.h"
#include "game/shell/GameManager.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;
using Kind = RefurtivaRube::EnTipoRefurtiva;

// Runs the bank page inside a harness with graphics off and steps virtual time to see how loot,
// belts, wagons and the right wall act on each other. A typical test calls start(), picks an idle
// piece, places its body above a wagon or belt, activates it, and steps until a lock, contact or
// enabled flag changes. Only then does it read the score, lives and pieces in play from the page.
// start() must come first, because the helpers work through the page pointer it fills. The
// tutorial flag, game manager and audio engine are reached through singletons, so they are set or
// reset around the tests.
struct BankRules : ::testing::Test {
    Harness harness{BootDef{.seed = 5, .graphics = false}};
    BancaPageLayer* page = nullptr;

    // The singletons are shared by tests running in one process, so choices or sounds left by an
    // earlier test would otherwise show up here.
    void SetUp() override {
        test::freshGameManager();
        NUVRO_AudioEngine::sharedInstance()->reset();
    }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    /// A bank game without the tour, its train settled against the wall.
    void start(bool tutorialDone = true) {
        // Written before the scene runs, because the new page decides from this flag whether to
        // give the tour.
        eng::SettingsStore::getInstance().setBool(BancaPageLayer::kTutorialDone, tutorialDone);
        harness.run(BancaPageLayer::scene());
        page = harness.findByType<BancaPageLayer>();
        // ASSERT needs a function returning void, which is why start() hands the page over through
        // the member instead of returning it.
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getBancaNode()->getWorld(), nullptr);
        harness.advance(3.0);
    }
    BancaRUBENode* bank() const { return page->getBancaNode(); }
    // Gives positions in the units of getScreenSize(). The belt tests also use SetTransform and
    // GetPosition, which work in Box2D's own units, so the two kinds of number must not be mixed.
    eng::Vec2 at(const b2Body* body) const { return bank()->getPositionCorpo(body); }
    /// A free piece of a kind (switched off, sprite idle).
    RefurtivaRube* freePiece(Kind kind) const {
        // Returns the first match, so a test that needs two pieces has to activate one before
        // asking for the other. The result is null when no piece of the kind is idle.
        for (RefurtivaRube* piece : bank()->getRefurtive())
            if (piece->getTipoRefurtiva() == kind && !piece->getCorpo()->IsEnabled() &&
                piece->getSprite()->getNumberOfRunningActions() == 0)
                return piece;
        return nullptr;
    }
    /// The on-screen, in-play wagon of a kind nearest the middle of the screen.
    VagoneRube* wagonOf(VagoneRube::EnTipoVagone kind) const {
        VagoneRube* best = nullptr;
        const float middle = 0.5f * page->getScreenSize().width;
        for (VagoneRube* wagon : bank()->getVagoni()) {
            const float x = at(wagon->getCorpo()).x;
            // The cut-off is a tenth of half the width. On a screen 1024 wide, middle is 512 and a
            // wagon left of 51.2 is passed over, as are parked ones. With no wagon left the result
            // is null, and callers then fall back on the other kind.
            if (wagon->getTipoVagone() != kind || wagon->getLocked() || x < 0.1f * middle) continue;
            if (!best || std::abs(x - middle) < std::abs(at(best->getCorpo()).x - middle))
                best = wagon;
        }
        return best;
    }
    /// Drops piece (given its points as a release would) straight above wagon.
    void dropInto(RefurtivaRube* piece, VagoneRube* wagon, bool release = true) {
        // These points are what the score checks expect later: 15 for a bag, 5 for a bomb or a
        // stick of dynamite.
        piece->setPuntiEsperienza(piece->getTipoRefurtiva() == RefurtivaRube::REFURTIVA_SACCO ? 15
                                                                                              : 5);
        const eng::Vec2 w = at(wagon->getCorpo());
        bank()->setPositionCorpo(piece->getCorpo(),
                                 {w.x, w.y + 1.2f * wagon->getRealSize().height});
        // Speed left from an earlier fall or belt ride would carry the piece away from the wagon
        // below.
        piece->getCorpo()->SetLinearVelocity({0, 0});
        // Activation adds the piece to those in play, so a piece activated earlier is dropped with
        // release set to false.
        if (release) page->activeRefurtiva(piece);
    }
    /// Whether wagon left the place it held at before: parked below the screen, or back at
    /// the left end of the train.
    bool takenOut(VagoneRube* wagon, eng::Vec2 before) const {
        const eng::Vec2 now = at(wagon->getCorpo());
        // One wagon width separates ordinary rolling from a jump to the far end. For a wagon 160
        // wide, a shift of 20 still counts as in place and a shift of 161 as taken out. The caller
        // must read the old place just before the few steps it watches.
        return wagon->getLocked() || std::abs(now.x - before.x) > wagon->getRealSize().width;
    }
    /// Two wagons side by side, of the given kinds, on the screen: first, then the one
    /// right of it. Kinds are set on the train as it stands.
    std::pair<VagoneRube*, VagoneRube*> neighbours(VagoneRube::EnTipoVagone left,
                                                   VagoneRube::EnTipoVagone right) {
        std::vector<VagoneRube*> train;
        for (VagoneRube* wagon : bank()->getVagoni())
            if (!wagon->getLocked() && at(wagon->getCorpo()).x > 0) train.push_back(wagon);
        // Sorted from left to right by present position, since the order of getVagoni() need not
        // match the order on the screen.
        std::sort(train.begin(), train.end(), [this](VagoneRube* a, VagoneRube* b) {
            return at(a->getCorpo()).x < at(b->getCorpo()).x;
        });
        // The indexes below need three wagons. This is EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_GE(train.size(), 3u);
        // Skips the last wagon, the one furthest right. With wagons at 100, 200, 300, 400 and 500,
        // a is the one at 300 and b the one at 400.
        VagoneRube* a = train[train.size() - 3];
        VagoneRube* b = train[train.size() - 2];
        a->setTipoVagone(left);
        b->setTipoVagone(right);
        return {a, b};
    }
};

TEST_F(BankRules, GearsRunTheBeltOnlyWhenSwitchedOnAndTurnItsContacts) {
    start();
    RulloRube* belt = page->getRulloMiddle();
    int calls = 0;
    // Counts accepted presses. The sender has to be the belt itself, even when the click comes in
    // with a null sender.
    belt->setSelectorIngSxPressed([&](eng::Ref* sender) {
        EXPECT_EQ(sender, belt);
        ++calls;
    });
    // With the gear switched off, a click must change nothing: no belt state, no callback and no
    // turning gear.
    belt->setEnableIngSx(false);
    belt->ingSxClick(nullptr);
    EXPECT_EQ(belt->getRulloState(), RulloRube::RULLO_STOP);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(belt->getSprIngSx()->getNumberOfRunningActions(), 0u);

    // A bag lands on the still belt and waits there; the child's finger on the pad beside
    // the left gear runs the belt and carries the bag to the left.
    RefurtivaRube* bag = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    const b2Vec2 centre = belt->getRubePosition();
    // Starts the bag a little above the belt's centre, so that it lands by falling and Box2D
    // reports a real contact.
    bag->getCorpo()->SetTransform({centre.x, centre.y + 0.3f}, 0);
    page->activeRefurtiva(bag);
    ASSERT_TRUE(harness.stepUntil([&] { return belt->getNumContact() == 1; }, 2.0));
    harness.advance(0.5);
    const float x0 = bag->getCorpo()->GetPosition().x;
    EXPECT_NEAR(x0, centre.x, 0.1f) << "a still belt holds its bag";

    belt->setEnableIngSx(true);
    // Goes through the touch path on the pad, unlike the direct ingSxClick call above, so the
    // pad's hit area is tested as well.
    harness.tapNode(belt->getAreaIngSx());
    EXPECT_EQ(belt->getRulloState(), RulloRube::RULLO_SX);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(belt->getSprIngSx()->getNumberOfRunningActions(), 1u);
    // The bag was touching the belt before the belt started, so starting it has to set the speed
    // on contacts that already exist. Each edge's other field is the body on the far side of the
    // contact, and the speed is negative for a run to the left.
    for (b2ContactEdge* edge = belt->getCorpo()->GetContactList(); edge; edge = edge->next)
        if (edge->other == bag->getCorpo()) {
            EXPECT_FLOAT_EQ(edge->contact->GetTangentSpeed(), -BancaRUBENode::kBeltSpeed);
        }
    harness.advance(0.3);
    EXPECT_LT(bag->getCorpo()->GetPosition().x, x0 - 0.1f);
}

TEST_F(BankRules, BeltKeepsRunningUntilTheLastPieceLeavesIt) {
    start();
    RulloRube* belt = page->getRulloTop();
    const b2Vec2 centre = belt->getRubePosition();
    RefurtivaRube* first = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    // The two bags lie 0.8 apart. The belt runs left, so this one, nearer the left end, should
    // drop off first.
    first->getCorpo()->SetTransform({centre.x - 0.5f, centre.y + 0.3f}, 0);
    page->activeRefurtiva(first);
    RefurtivaRube* second = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    second->getCorpo()->SetTransform({centre.x + 0.3f, centre.y + 0.3f}, 0);
    page->activeRefurtiva(second);
    ASSERT_TRUE(harness.stepUntil([&] { return belt->getNumContact() >= 2; }, 2.0));
    // The gear is not switched on beforehand: without the tour it already accepts clicks.
    belt->ingSxClick(nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return belt->getNumContact() == 1; }, 4.0));
    // Read at the very step where the count falls from two to one, which would catch a belt that
    // stops at the first piece to leave.
    EXPECT_EQ(belt->getRulloState(), RulloRube::RULLO_SX) << "one piece is still on it";
    ASSERT_TRUE(
        harness.stepUntil([&] { return belt->getRulloState() == RulloRube::RULLO_STOP; }, 4.0));
    EXPECT_EQ(belt->getNumContact(), 0);
}

TEST_F(BankRules, WagonAgainstTheWallStandsStillAndLeavesWhenSwitchedOff) {
    start();
    VagoneRube* front = nullptr;
    // The front of the train is the wagon furthest right, next to the wall.
    for (VagoneRube* wagon : bank()->getVagoni())
        if (!front || at(wagon->getCorpo()).x > at(front->getCorpo()).x) front = wagon;
    const float W = page->getScreenSize().width;
    EXPECT_TRUE(front->getStopped());
    // Compares the wagon's right edge, its centre plus half its width, with the screen's edge plus
    // two per cent. For a width of 1024 the limit is 1044.48.
    EXPECT_LT(at(front->getCorpo()).x + 0.5f * front->getRealSize().width, 1.02f * W);
    harness.advance(1.0);
    EXPECT_TRUE(front->getStopped());
    const float stuck = at(front->getCorpo()).x;
    front->setActive(false);
    harness.advance(1.0);
    // A twelfth or so of the screen is enough to tell rolling from jitter: more than 81.92 on a
    // screen 1024 wide.
    EXPECT_GT(at(front->getCorpo()).x, stuck + 0.08f * W) << "it rolled on through the wall";
}

TEST(BankWagon, IsItsShareOfTheWindowWide) {
    Harness harness{BootDef{.window = {1024, 768}, .graphics = false}};
    // Declared before the wagon, so the wagon is released while the world that owns its bodies
    // still exists.
    b2World world({0, -10});
    eng::RefPtr<VagoneRube> wagon =
        VagoneRube::create("banca_carrello_ladro_davanti.png", {0, 0}, 16, 100, &world);
    ASSERT_NE(wagon, nullptr);
    // Sixteen hundredths of the 1024 window is 163.84. The next line doubles a half width to get
    // 1.6384, so one Box2D unit stands for 100 screen units.
    EXPECT_NEAR(wagon->getRealSize().width, 163.84f, 0.01f);
    EXPECT_NEAR(2 * wagon->getRubeSize().x, 1.6384f, 1e-4f);
    EXPECT_EQ(world.GetBodyCount(), 3); // the wagon and its two wheels
}

// One row of the delivery table. Score and lives are totals for the whole game, which works
// because each row starts a new game with both at zero.
struct Delivery {
    const char* name;
    Kind piece;
    VagoneRube::EnTipoVagone wagon;
    int score;     // after the delivery
    int livesLost; // after the delivery
    bool wagonOut; // the wagon taken out of play
};

class BankDeliveries : public BankRules, public ::testing::WithParamInterface<Delivery> {};

TEST_P(BankDeliveries, ScoreLivesAndWagons) {
    const Delivery& d = GetParam();
    start();
    VagoneRube* wagon = wagonOf(d.wagon);
    if (!wagon) {
        // The train may hold no reachable wagon of the wanted kind, so one of the other kind is
        // relabelled where it stands.
        wagon = wagonOf(d.wagon == VagoneRube::VAGONE_LADRO ? VagoneRube::VAGONE_SUPEREROE
                                                            : VagoneRube::VAGONE_LADRO);
        ASSERT_NE(wagon, nullptr);
        wagon->setTipoVagone(d.wagon);
    }
    RefurtivaRube* piece = freePiece(d.piece);
    ASSERT_NE(piece, nullptr);
    // The game may have released pieces of its own during start(), so the count is compared with
    // this value and not with zero.
    const int inPlay = page->getInPlay();
    dropInto(piece, wagon);
    EXPECT_EQ(page->getInPlay(), inPlay + 1);
    // Locked marks the piece as delivered. Score and lives are read at once, before anything else
    // can be delivered.
    ASSERT_TRUE(harness.stepUntil([&] { return piece->getLocked(); }, 3.0)) << d.name;
    EXPECT_EQ(page->getPunteggioGioco(), d.score) << d.name;
    EXPECT_EQ(page->getVitePerse(), d.livesLost) << d.name;
    // Read after the lock, so that rolling during the fall does not count, and before the steps in
    // which the wagon is taken out.
    const eng::Vec2 before = at(wagon->getCorpo());
    harness.step(3);
    EXPECT_EQ(takenOut(wagon, before), d.wagonOut) << d.name;
    harness.advance(0.3);
    EXPECT_FALSE(piece->getCorpo()->IsEnabled()) << "a delivered piece is switched off";
    EXPECT_EQ(page->getInPlay(), inPlay) << d.name;
}

// The name field becomes part of the test's name, so it must be unique and free of spaces.
// Dynamite has a test of its own, because a row has no column for a second wagon.
INSTANTIATE_TEST_SUITE_P(
    EveryPieceInEveryWagon, BankDeliveries,
    ::testing::Values(Delivery{"BagForTheHero", RefurtivaRube::REFURTIVA_SACCO,
                               VagoneRube::VAGONE_SUPEREROE, 15, 0, false},
                      Delivery{"BagForTheThieves", RefurtivaRube::REFURTIVA_SACCO,
                               VagoneRube::VAGONE_LADRO, 0, 1, false},
                      Delivery{"BombForTheThieves", RefurtivaRube::REFURTIVA_BOMBA,
                               VagoneRube::VAGONE_LADRO, 5, 0, true},
                      Delivery{"BombForTheHero", RefurtivaRube::REFURTIVA_BOMBA,
                               VagoneRube::VAGONE_SUPEREROE, 0, 1, true}),
    [](const ::testing::TestParamInfo<Delivery>& info) { return std::string(info.param.name); });

TEST_F(BankRules, DynamiteInTheThievesWagonTakesItsNeighbourToo) {
    start();
    auto [thieves, hero] = neighbours(VagoneRube::VAGONE_LADRO, VagoneRube::VAGONE_SUPEREROE);
    RefurtivaRube* stick = freePiece(RefurtivaRube::REFURTIVA_DINAMITE);
    dropInto(stick, thieves);
    ASSERT_TRUE(harness.stepUntil([&] { return stick->getLocked(); }, 3.0));
    // Both places are read before stepping, since the two wagons go out within the same few steps.
    const eng::Vec2 thievesAt = at(thieves->getCorpo());
    const eng::Vec2 heroAt = at(hero->getCorpo());
    harness.step(3);
    EXPECT_TRUE(takenOut(thieves, thievesAt));
    EXPECT_TRUE(takenOut(hero, heroAt)) << "the hero's wagon beside it went up too";
    EXPECT_EQ(page->getVitePerse(), 0) << "blowing up a hero's wagon by dynamite costs no life";
    // Only the stick's own 5 points count; the neighbour adds nothing.
    EXPECT_EQ(page->getPunteggioGioco(), 5);
}

TEST_F(BankRules, NoMoreThanFourPiecesAndADeliveryAtTheLimitReleasesTheNext) {
    start();
    // Whatever the game released is left to the test's count.
    std::vector<RefurtivaRube*> pieces;
    // Tops up to the limit whatever the game has released so far, so the number of bags added here
    // can vary.
    while (page->getInPlay() < BancaPageLayer::kMaxInPlay) {
        RefurtivaRube* bag = freePiece(RefurtivaRube::REFURTIVA_SACCO);
        ASSERT_NE(bag, nullptr);
        bank()->setPositionCorpo(bag->getCorpo(), {0.05f * page->getScreenSize().width,
                                                   0.9f * page->getScreenSize().height});
        // Without this the bags would fall, leave play and open places before the limit is tested.
        bag->getCorpo()->SetGravityScale(0); // held in the air
        page->activeRefurtiva(bag);
        pieces.push_back(bag);
    }
    RefurtivaRube* bomb = freePiece(RefurtivaRube::REFURTIVA_BOMBA);
    // startRefurtiva is the route that checks the limit, while the loop above activates its bags
    // directly.
    page->startRefurtiva(bomb);
    harness.advance(1.0);
    EXPECT_FALSE(bomb->getCorpo()->IsEnabled()) << "a fifth piece is refused";
    EXPECT_EQ(page->getInPlay(), BancaPageLayer::kMaxInPlay);

    RefurtivaRube* held = pieces.front();
    // Gives the bag its normal weight back; with a scale of zero it would hang above the wagon and
    // never be delivered.
    held->getCorpo()->SetGravityScale(BancaRUBENode::kLootGravityScale);
    VagoneRube* wagon = wagonOf(VagoneRube::VAGONE_SUPEREROE);
    if (!wagon) wagon = wagonOf(VagoneRube::VAGONE_LADRO);
    dropInto(held, wagon, false); // already in play
    ASSERT_TRUE(harness.stepUntil([&] { return held->getLocked(); }, 3.0));
    ASSERT_TRUE(harness.stepUntil([&] { return page->getInPlay() == 4; }, 2.5))
        << "the next piece comes 0.3 s after the delivery (and the hand's 0.5 s)";
}

TEST_F(BankRules, SecondBagWhileTheWallIsOpenDoesNotOpenItAgain) {
    start();
    b2Body* wall = bank()->getMuroDestro();
    VagoneRube* wagon = wagonOf(VagoneRube::VAGONE_SUPEREROE);
    if (!wagon) {
        wagon = wagonOf(VagoneRube::VAGONE_LADRO);
        wagon->setTipoVagone(VagoneRube::VAGONE_SUPEREROE);
    }
    RefurtivaRube* first = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    dropInto(first, wagon);
    // A bag in the hero's wagon switches the wall's body off, and this is the moment the opening
    // begins.
    ASSERT_TRUE(harness.stepUntil([&] { return !wall->IsEnabled(); }, 3.0));
    harness.advance(0.3);
    RefurtivaRube* second = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    // The first wagon may have rolled out through the open wall by now, so the search is made
    // again.
    VagoneRube* other = wagonOf(VagoneRube::VAGONE_SUPEREROE);
    if (!other) other = wagon;
    dropInto(second, other);
    ASSERT_TRUE(harness.stepUntil([&] { return second->getLocked(); }, 3.0));
    // Confirms that the second bag landed within the first opening, without which the rest would
    // prove nothing.
    EXPECT_FALSE(wall->IsEnabled());
    ASSERT_TRUE(harness.stepUntil([&] { return wall->IsEnabled(); }, 1.6));
    // Waits on after the wall closes, so that an opening queued by the second bag would have time
    // to show.
    harness.advance(1.0);
    EXPECT_TRUE(wall->IsEnabled()) << "the second bag did not open the wall again";
}

TEST_F(BankRules, LootBelowTheScreenIsNeverDeliveredAndFreesItsPlace) {
    start();
    const int inPlay = page->getInPlay();
    RefurtivaRube* bag = freePiece(RefurtivaRube::REFURTIVA_SACCO);
    // Beside every belt and wagon: at the left edge, below the belts.
    bank()->setPositionCorpo(bag->getCorpo(), {0.03f * page->getScreenSize().width,
                                               0.2f * page->getScreenSize().height});
    page->activeRefurtiva(bag);
    // Switched-off wagons cannot catch the bag on its way down.
    for (VagoneRube* wagon : bank()->getVagoni())
        wagon->setActive(false);
    ASSERT_TRUE(harness.stepUntil([&] { return !bag->getCorpo()->IsEnabled(); }, 4.0));
    EXPECT_FALSE(bag->getLocked());
    EXPECT_LT(at(bag->getCorpo()).y, 0);
    EXPECT_EQ(page->getPunteggioGioco(), 0);
    EXPECT_EQ(page->getVitePerse(), 0);
    // An upper bound only, because the game may release a piece of its own while the bag falls.
    EXPECT_LE(page->getInPlay(), inPlay + 1);
}

TEST_F(BankRules, LootBagHoldsItsOddsAndRefillsWhenEmpty) {
    start();
    // Filled afresh, since the game may already have drawn from the bag during start().
    page->createPercTipoRefurtivaVector();
    const auto& bag = page->getLootBag();
    ASSERT_EQ(bag.size(), 37u);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), RefurtivaRube::REFURTIVA_BOMBA), 6);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), RefurtivaRube::REFURTIVA_SACCO), 28);
    // Each draw removes one entry, so 37 draws empty the bag. The 38th refills it and takes one,
    // leaving 36.
    for (int i = 0; i < 37; ++i)
        page->getRandomRefurtiva();
    EXPECT_TRUE(page->getLootBag().empty());
    page->getRandomRefurtiva();
    EXPECT_EQ(page->getLootBag().size(), 36u) << "an empty bag is refilled before the draw";
}

TEST_F(BankRules, TheTourRunsOnceAndOnlyWithBags) {
    start(false);
    EXPECT_TRUE(page->getTutorial());
    ASSERT_NE(page->getHint(), nullptr);
    // The flag is already set while the tour is still going, so a tour broken off halfway is not
    // given again.
    EXPECT_TRUE(eng::SettingsStore::getInstance().getBool(BancaPageLayer::kTutorialDone));
    for (int i = 0; i < 10; ++i) {
        RefurtivaRube* piece = page->getRandomRefurtiva();
        // A draw may give no piece, so only the pieces actually returned are checked.
        if (piece) {
            EXPECT_EQ(piece->getTipoRefurtiva(), RefurtivaRube::REFURTIVA_SACCO);
        }
    }
    EXPECT_EQ(page->getInPlay(), 1) << "one piece at a time during the tour";
    EXPECT_EQ(page->getTutorialStep(), 3) << "the first bag landed on the top belt";
    // At this step the child is led to the left gear alone, so the right one has to stay off.
    EXPECT_TRUE(page->getRulloTop()->getEnableIngSx());
    EXPECT_FALSE(page->getRulloTop()->getEnableIngDx());
    EXPECT_TRUE(page->getHint()->isVisible());

    // A second page in the same run finds the flag set by the first. The page member still refers
    // to the first one, hence the separate pointer.
    harness.run(BancaPageLayer::scene());
    auto* next = harness.findByType<BancaPageLayer>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->getTutorial());
    EXPECT_EQ(next->getHint(), nullptr);
}

} // namespace
} // namespace capecrew
