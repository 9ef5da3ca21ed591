#pragma once
// The bank heist: a thief's hand pushes money bags, bombs and dynamite out
// of the safe onto six conveyor belts that stand still until the child taps
// one of a belt's two gears. Loot that leaves the belts falls into a train of
// wagons rolling along the bottom: the hero's wagons want the bags, the
// thieves' wagons the bombs and dynamite, which blow them up. A bag for the
// thieves or a bomb for the hero costs one of three lives. The first game
// starts with a guided tour of three belts.
//
// Box2D reports contacts during the world step; everything that changes
// bodies in answer (wagons out, the wall, loot off) runs as an action of the
// page, after the step.

#include "game/minigames/MiniGameLayer.h"
#include "game/physics/BancaRUBENode.h"

#include <box2d/b2_world_callbacks.h>

#include <string>
#include <vector>

class NUVRO_HintManager;

namespace capecrew {

class BancaPageLayer : public MiniGameLayer, public b2ContactListener {
  public:
    static constexpr const char* kTutorialDone = "TUTORIAL_BANCA_DONE";
    static constexpr int kLives = 3;
    /// Pieces of loot that may be in play at once.
    static constexpr int kMaxInPlay = 4;
    static constexpr int kWagons = 10;
    static constexpr float kWagonPercent = 16;
    /// Loot is drawn half as tall as a wagon is wide: big enough to follow, and
    /// small enough to fall off each belt where the tour expects it.
    static constexpr float kLootWagonShare = 0.5f;
    /// Action tags of the two looping sounds and of a release on its way.
    static constexpr int kTagBeltSound = 2342;
    static constexpr int kTagTrainSound = 4768;
    static constexpr int kTagRelease = 6100;
    static constexpr int kHintZOrder = 91;

    /// Returns an autoreleased, initialised page, or nullptr.
    static BancaPageLayer* create();
    /// A new scene holding a new page (the empty scene when the page cannot start).
    static eng::Scene* scene();
    BancaPageLayer();
    ~BancaPageLayer() override;
    bool init() override;

    /// A fresh bank page with the rotating zoom.
    void restartButtonGameOverPanel(eng::Ref* sender) override;
    /// A piece of loot lands, falls into a wagon or starts touching a belt.
    void BeginContact(b2Contact* contact) override;
    /// A piece of loot leaves a belt: the belt stops when it was the last; leaving the top
    /// belt releases the next piece.
    void EndContact(b2Contact* contact) override;
    /// The tutorial, loot that fell off the screen, the belt and train sounds.
    void update(float dt) override;

    // --- Loot ------------------------------------------------------------------------
    /// Five thieves' and five hero's wagons into the wagon bag.
    void createPercTipoVagoneVector();
    /// Refills the loot bag: six bombs, twenty-eight bags, three dynamite sticks.
    void createPercTipoRefurtivaVector();
    /// Draws a kind from the bag (a bag during the tutorial) and returns a free piece of
    /// it (switched off, sprite idle), or nullptr; the draw is used up either way.
    RefurtivaRube* getRandomRefurtiva();
    /// The thief's hand pushes piece out of the safe, unless too many are in play or a
    /// hand is still moving; no piece: another draw in 1 s.
    void startRefurtiva(RefurtivaRube* piece);
    /// The piece falls: switched on, unlocked, counted in play, given a little spin.
    void activeRefurtiva(RefurtivaRube* piece);
    /// The piece is switched off and no longer in play.
    void deactiveRefurtiva(RefurtivaRube* piece);

    // --- Wagons and walls --------------------------------------------------------------
    /// Every 0.1 s one waiting wagon re-enters at the left end of the train.
    void timerResetVagone(float dt);
    /// Takes a wagon out of play: hidden, passing through walls, parked below the screen.
    void disableVagone(VagoneRube* wagon);
    void enableMuro();
    void disableMuro();

    // --- Tutorial, sounds, belts -------------------------------------------------------
    /// One frame of the guided tour.
    void doTutorial();
    /// Plays file now and every interval seconds under the page action tag.
    void startLoopSoundAction(const std::string& file, float interval, int tag);
    /// Plays file once and keeps its id as the belt or train sound id.
    void playLoopSound(const std::string& file);
    /// A gear was tapped.
    void rulloIngClicked(eng::Ref* sender);
    /// Switches both gears of every belt on or off.
    void abilitaRulli(bool enabled);
    /// Points the hint at a gear of belt: which 1 the right one, 0 the left one.
    void showHintInRullo(int which, RulloRube* belt);

    // --- State -------------------------------------------------------------------------
    BancaRUBENode* getBancaNode() const { return _bancaNode; }
    RulloRube* getRulloTop() const { return _rulloTop; }
    RulloRube* getRulloMiddle() const { return _rulloMiddle; }
    RulloRube* getRulloBottom() const { return _rulloBottom; }
    int getInPlay() const { return _inPlay; }
    float getWagonSpacing() const { return _wagonSpacing; }
    float getWallOpeningTime() const { return _wallOpeningTime; }
    int getBeltSoundId() const { return _beltSoundId; }
    int getTrainSoundId() const { return _trainSoundId; }
    const std::vector<RefurtivaRube::EnTipoRefurtiva>& getLootBag() const { return _lootBag; }
    const std::vector<VagoneRube*>& getWagonsWaiting() const { return _wagonsWaiting; }
    eng::Vec2 getSpawnPosition() const { return _spawn; }
    bool getTutorial() const { return _tutorial; }
    int getTutorialStep() const { return _tutorialStep; }
    NUVRO_HintManager* getHint() const { return _hint; }
    eng::Sprite* getManoSacco() const { return _manoSacco; }
    eng::Sprite* getManoBomba() const { return _manoBomba; }
    eng::Sprite* getManoDinamite() const { return _manoDinamite; }
    eng::Sprite* getManoAperta() const { return _manoAperta; }

  private:
    void buildScenery();
    void buildBank();
    void buildTutorial();
    void buildTrain();
    /// The piece of loot whose body is a or b, or nullptr.
    RefurtivaRube* lootOf(const b2Body* a, const b2Body* b) const;
    /// The piece fell into wagon: points, a life, explosions, the wall, the next piece.
    void deliver(RefurtivaRube* piece, VagoneRube* wagon);
    /// Other wagons touching wagon go up with it; the thieves' ones score again.
    void blowNeighbours(VagoneRube* wagon, int points);
    /// A floating score above a wagon.
    void scoreAt(VagoneRube* wagon, int points);
    /// Runs disableVagone on the page, after the step.
    void takeOut(VagoneRube* wagon);
    /// The thieves' wagon laughs.
    void laugh(VagoneRube* wagon);
    /// A particle effect scaled after the wagons, removed when done.
    void effectAt(const char* file, eng::Vec2 at, const VagoneRube* wagon);
    /// Runs a release of a piece drawn then, after delay seconds (tagged as on its way).
    void releaseLater(float delay, bool drawNow);
    /// Loot that fell below the screen is switched off and frees its place.
    void dropFallenLoot();
    /// A game with nothing in play and nothing on its way releases a piece.
    void keepLootComing();
    void updateBeltSound();
    void updateTrainSound();
    /// The wagon with the greatest page x on the screen, or nullptr.
    VagoneRube* frontWagon();
    bool isLost() const { return getVitePerse() >= getVite(); }

    int _inPlay = 0;
    float _wagonSpacing = 0;
    float _wallOpeningTime = 1.6f;
    int _beltSoundId = 0;
    int _trainSoundId = 0;
    std::vector<RefurtivaRube::EnTipoRefurtiva> _lootBag;
    std::vector<VagoneRube::EnTipoVagone> _wagonBag;
    std::vector<VagoneRube*> _wagonsWaiting;
    eng::Vec2 _spawn;
    BancaRUBENode* _bancaNode = nullptr; // a child of the page
    eng::Sprite* _manoSacco = nullptr;   // children of the page
    eng::Sprite* _manoDinamite = nullptr;
    eng::Sprite* _manoBomba = nullptr;
    eng::Sprite* _manoAperta = nullptr;
    RulloRube* _rulloTop = nullptr; // children of the bank node
    RulloRube* _rulloMiddle = nullptr;
    RulloRube* _rulloBottom = nullptr;
    eng::Sprite* _currentHand = nullptr;
    NUVRO_HintManager* _hint = nullptr; // a child of the page during the tutorial
    bool _tutorial = false;
    int _tutorialStep = 0;
    bool _tutorialAdvance = false;
};

} // namespace capecrew
