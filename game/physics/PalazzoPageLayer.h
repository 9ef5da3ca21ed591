#pragma once
// The burning building game: people show at the windows of a burning
// building, shake for a moment and jump. The child drags a trampoline, with
// the hero holding it, along the bottom of the screen: a person who lands on
// it bounces off towards the viewer and is saved (one point); a person who
// falls past the bottom unsaved costs one of three lives. Two people are in
// play at first, one more every minute, up to five.
//
// Box2D reports contacts in the middle of its step; the page only changes
// fixture filters, the score, sounds and sprite actions there. Bodies are
// moved and switched on or off in the page's update, its touch handlers and
// actions run on the page.

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "game/minigames/MiniGameLayer.h"
#include "game/physics/PalazzoRUBENode.h"

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <set>
#include <vector>

namespace eng {
class ParticleSystem;
class Scene;
class Sprite;
} // namespace eng
class NUVRO_HintManager;

namespace capecrew {

class SuperEroe;

class PalazzoPageLayer : public MiniGameLayer, public b2ContactListener {
  public:
    static constexpr const char* kPositionsFile = "PositionsPalazzo.xml";
    static constexpr const char* kBackground = "Fiamme_bkg.jpg";
    static constexpr const char* kFire = "Fiamme_fuoco.png";
    static constexpr const char* kBuilding = "Fiamme_palazzo.png";
    static constexpr const char* kLifeIcon = "Fiamme_vita.png";
    static constexpr const char* kSmokeFile = "HouseSmoke.plist";
    static constexpr const char* kSmokePicture = "Brush_1.png";
    static constexpr const char* kHintPicture = "Fiamme_tappeto_elastico.png";
    static constexpr int kLives = 3;
    static constexpr int kSceneNodeZOrder = 10;
    static constexpr int kHintZOrder = 91;
    /// Tag of the action that makes a person's picture fly towards the viewer.
    static constexpr int kTagFlyAway = 7;

    /// Returns an autoreleased, initialised page, or nullptr.
    static PalazzoPageLayer* create();
    /// A new scene holding a new page (the empty scene when the page cannot start).
    static eng::Scene* scene();
    PalazzoPageLayer();
    ~PalazzoPageLayer() override;
    bool init() override;

    /// A fresh game with the rotating zoom.
    void restartButtonGameOverPanel(eng::Ref* sender) override;
    /// One second of play: a person more every minute (up to five), shorter waits.
    void timerDifficultyTick(float seconds) override;
    /// A body touched another: the trampoline's partner bounces (and is saved from above).
    void BeginContact(b2Contact* contact) override;

    /// One finger drags the trampoline, within the band at the bottom of the screen.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    /// People who fell below the screen leave (unsaved ones cost a life) and others start.
    void update(float dt) override;

    /// Draws a person who is not busy from the bag (refilled when empty), or nullptr.
    PersonaggioRube* getRandomPersonaggio();
    /// Fills the bag with every person's index, in order.
    void createIndexPersonaggi();
    /// A window (page coordinates) where no person's body stands.
    eng::Vec2 getFreeRandomPosition();
    /// Puts a person at a free window, shows it there for a while, then lets it jump.
    void startPersonaggio(PersonaggioRube* person);
    /// The person jumps: its body wakes and falls with a little spin.
    void activePersonaggio(PersonaggioRube* person);
    /// Stops a window picture's actions and removes it.
    void removeSprAnimation(eng::Node* sprite);
    /// The rebound cry may play again.
    void resetSoundJupeePlayed();

    PalazzoRUBENode* getSceneNode() const { return _sceneNode; }
    SuperEroe* getHero() const { return _hero; }
    NUVRO_HintManager* getHint() const { return _hint; }
    const std::vector<int>& getPeopleBag() const { return _peopleBag; }
    const std::array<eng::RefPtr<eng::ParticleSystem>, 3>& getSmoke() const { return _smoke; }
    bool isDragging() const { return _dragging; }
    int getTouchId() const { return _touchId; }
    bool getReboundSoundPlayed() const { return _reboundSoundPlayed; }
    int getMaxDelay() const { return _maxDelay; }
    int getPeopleStarted() const { return _peopleStarted; }
    int getNumPersonaggi() const { return numPersonaggi; }
    eng::Node* getFire() const { return _fire; }

  private:
    void buildLivesPanel();
    void buildScenery();
    void buildSmoke();
    void buildSceneNode();
    void buildHero();
    void buildHint();
    /// Scale of the background on each axis (1, 1 without one).
    eng::Vec2 backgroundScale() const;
    /// Whether a person is at a window, in the air or about to start.
    bool isBusy(const PersonaggioRube* person) const;
    /// A person fell below the screen: a life when unsaved, then it goes idle.
    void personLeft(PersonaggioRube* person);
    /// Every fixture of body gets these category bits (mask and group unchanged).
    static void setCategoryBits(b2Body* body, uint16_t bits);

    PalazzoRUBENode* _sceneNode = nullptr; // a child
    eng::Vec2 _lastTouch{0, 0};
    bool _dragging = false;
    std::array<eng::RefPtr<eng::ParticleSystem>, 3> _smoke; // children of the background
    std::vector<int> _peopleBag;
    bool _reboundSoundPlayed = false;
    SuperEroe* _hero = nullptr;         // a child of the trampoline's picture
    NUVRO_HintManager* _hint = nullptr; // a child
    int _touchId = -1;
    int _peopleAtStart = 2;
    int _maxDelay = 4;
    int _peopleStarted = 0;
    int _newPersonPeriod = 60;
    eng::Node* _fire = nullptr; // a child, unless the device is low-definition
    // People drawn whose start is still to come: they count as busy, so that two draws in
    // one frame never pick the same person.
    std::set<const PersonaggioRube*> _starting;
};

} // namespace capecrew
