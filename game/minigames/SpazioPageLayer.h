#pragma once
// The space shooting game: the child drags a little ship with the hero's head
// in its cockpit, and while the finger holds it the ship fires bursts upwards.
// Ten alien ships fly in along curved paths (more as time passes), bombs and
// missiles fall from the top, a power-up now and then gives fifteen seconds
// of shield and red rapid fire, and the mother ship's big laser sweeps the
// middle of the screen. Every hit on the ship costs one of five lives and
// leaves it blinking and harmless for five seconds.

#include "engine/core/RefPtr.h"
#include "game/minigames/MiniGameLayer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {
class PointArray;
class Sprite;
} // namespace eng
class NUVRO_TouchObject;

namespace capecrew {

class SpazioPageLayer : public MiniGameLayer {
  public:
    /// Tag of the fire burning on a damaged enemy.
    static constexpr int kFireTag = 478;
    static constexpr int kLives = 5;
    /// Enemies in play at the start.
    static constexpr int kEnemiesAtStart = 3;
    /// Milliseconds a new touch on the ship must wait after the last one that fired.
    static constexpr double kTouchFireGapMs = 400;
    /// Milliseconds of blinking after a hit, and of super power after a power-up.
    static constexpr float kInvulnerableMs = 5000;
    static constexpr float kSuperPowerMs = 15000;
    /// Seconds between two calls of updatePos.
    static constexpr float kUpdateSeconds = 0.05f;
    static constexpr const char* kUpdateKey = "updatePos";
    /// Z-orders on the page.
    static constexpr int kShipZOrder = 3;
    static constexpr int kShotZOrder = 3;
    static constexpr int kLaserZOrder = 4;
    static constexpr int kRingZOrder = 4;

    /// Returns an autoreleased, initialised page, or nullptr.
    static SpazioPageLayer* create();
    ~SpazioPageLayer() override;
    bool init() override;

    /// The ten enemies: three of each small kind, two of each big one.
    void initPersonaggiData() override;
    void timerDifficultyTick(float seconds) override;
    /// A new game, with the rotating zoom.
    void restartButtonGameOverPanel(eng::Ref* sender) override;
    /// A touch on the ship takes hold of it and fires; any other is followed and does nothing.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// The held ship follows the finger (a finger sliding onto the ship takes hold of it).
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    /// Sends an enemy on a new flight across the screen, from a random side.
    void startPersonaggio(Personaggio* enemy);
    /// Runs down the timers and tests every collision; seconds since the last call.
    void updatePos(float seconds);
    /// Fires one burst, and the next one after a short wait while the finger holds the ship.
    void launchProiettili();
    /// Drops a bomb or a missile and rearms its timer.
    void showBomb();
    /// Shows a power-up and rearms its timer.
    void showSuperPower();
    /// Fires the mother ship's big laser and rearms its timer.
    void showBigLaser();
    /// Stops an object's sound and takes it off the page.
    void deleteObject(Personaggio* object);
    /// Takes a shot off the page.
    void endProiettile(eng::Sprite* shot);
    /// The shield bubble fades away.
    void endSuperPower();
    /// The ship can be dragged again after the laser threw it.
    void unlockNavicella();

    // --- State, read by tests -----------------------------------------------------
    NUVRO_TouchObject* getNavicella() const { return navicella; }
    NUVRO_TouchObject* getBigLaser() const { return bigLaser; }
    eng::Sprite* getBigLaser2() const { return bigLaser2; }
    eng::Sprite* getBolla1() const { return bolla1; }
    eng::Sprite* getBolla2() const { return bolla2; }
    SuperEroe* getTestaSuperEroe() const { return testaSuperEroe; }
    eng::Sprite* getBagliore1() const { return bagliore1; }
    eng::Sprite* getBagliore2() const { return bagliore2; }
    const std::vector<eng::RefPtr<eng::PointArray>>& getPercorsi() const { return percorsi; }
    const std::vector<eng::RefPtr<Personaggio>>& getOggetti() const { return oggetti; }
    const std::vector<eng::RefPtr<eng::Sprite>>& getProiettili() const { return proiettili; }
    bool getTouchSuNavicella() const { return touchSuNavicella; }
    double getUltimoSparo() const { return ultimoSparo; }
    int getIdEffettoAllarme() const { return idEffettoAllarme; }
    int getAttesaMaxBomba() const { return attesaMaxBomba; }
    int getAttesaMinBomba() const { return attesaMinBomba; }
    int getAttesaMaxLaser() const { return attesaMaxLaser; }
    int getAttesaMinLaser() const { return attesaMinLaser; }
    float getTempoInvulnerabilita() const { return tempoInvulnerabilita; }
    float getTempoSuperPower() const { return tempoSuperPower; }
    int getIndiceUltimoPersonaggio() const { return indiceUltimoPersonaggio; }

    /// A random whole number from low up to (not including) high, as the game draws
    /// places: rand() mod (high - low) + low; low itself when the range is empty.
    static int randomBetween(int low, int high);
    /// A wait between two bounds: r mod (max + 1 - min) + min seconds.
    static int randomWait(int minimum, int maximum);

  private:
    void buildBackground();
    void buildBigLaser();
    void buildShip();
    /// Brings enemy index into play: its path array, locked, on the page, on its way.
    void bringInEnemy(int index);
    /// A random point of the playing area keeping a margin of (bw, bh) from its edges.
    eng::Vec2 randomPointInside(float bw, float bh) const;
    /// The entry point of an enemy's flight, from a random side (rarely from below).
    eng::Vec2 randomEntry(float bw, float bh) const;
    /// One shot from a gun of the ship towards target in flightSeconds.
    void fireShot(const char* picture, eng::Vec2 from, eng::Vec2 target, float flightSeconds);
    /// Enemies and objects hit by the shots still flying.
    void testShots();
    /// A shot's damage on an enemy: fire, wobble, and at the last hit its points.
    void hitEnemy(Personaggio* enemy);
    void hitObject(Personaggio* object);
    void takePowerUp(Personaggio* powerUp);
    /// Takes the enemy out of play for a moment and sends it on a new flight.
    void restartEnemyAfterCrash(Personaggio* enemy);
    /// The ship was hit: explosion at point, sounds, a life, blinking.
    void hitShip(eng::Vec2 point);
    /// The laser caught the ship: it shakes and is thrown aside.
    void throwShip();
    /// An explosion particle system of a definition file on the page at point.
    void explodeAt(const char* definition, eng::Vec2 point, int zOrder);
    /// Plays one of the "PersonaggioColpito" sounds and the explosion of a destroyed target.
    void destroyTarget(Personaggio* target);
    void scheduleBombTimer();
    void scheduleSuperPowerTimer();
    void scheduleLaserTimer();
    /// Runs callback on the page after seconds.
    void after(float seconds, std::function<void()> callback);
    /// True when a node runs an action, is not locked and its box holds point.
    static bool touchable(Personaggio* target, eng::Vec2 point);
    eng::Vec2 shipPosition() const;
    bool isOnShip(eng::Touch* touch);
    /// The finger holding the ship lets go.
    void releaseShip(eng::Touch* touch);
    bool livesLeft() const { return getVitePerse() < getVite(); }

    NUVRO_TouchObject* navicella = nullptr; // children of the page and of each other
    NUVRO_TouchObject* bigLaser = nullptr;
    eng::Sprite* bigLaser2 = nullptr;
    eng::Sprite* bolla1 = nullptr;
    eng::Sprite* bolla2 = nullptr;
    SuperEroe* testaSuperEroe = nullptr;
    std::vector<eng::RefPtr<eng::PointArray>> percorsi;
    std::vector<eng::RefPtr<Personaggio>> oggetti;
    eng::Sprite* bagliore1 = nullptr;
    eng::Sprite* bagliore2 = nullptr;
    bool touchSuNavicella = false;
    double ultimoSparo = 0;
    int idEffettoAllarme = -1;
    std::vector<eng::RefPtr<eng::Sprite>> proiettili;
    int numSequenzeBombe = 3;
    int attesaMaxBomba = 30;
    int attesaMinBomba = 10;
    float durataCadutaBomba = 5.0f;
    int periodoBombe = 25;
    int periodoPersonaggi = 20;
    int periodoLaser = 25;
    float tempoInvulnerabilita = 0;
    float tempoSuperPower = 0;
    int indiceUltimoPersonaggio = 0;
    int attesaMaxLaser = 40;
    int attesaMinLaser = 15;
    /// Counts bursts: a pending repeat of an older burst does not fire once a newer
    /// burst has started its own chain.
    uint64_t _burstChain = 0;
    /// Id of the finger holding the ship, -1 when none does.
    int _shipFinger = -1;
};

} // namespace capecrew
