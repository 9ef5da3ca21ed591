#pragma once
// The page every mini-game derives from. It builds the information strip
// (back button, score, progress bar), ends a game in one of three ways (time
// out, objectives reached, lives lost), keeps the score, the energy and a
// one-second difficulty clock, draws characters from a bag onto spawn
// positions of a position file, renders the player's hero, and records the
// best score before it shows the score panel.
//
// A mini-game sets its parameters (lives, bar and button pictures,
// difficulty flag, mode and id in the game manager), then calls init() and
// builds its own scene; the base never starts a game by itself.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "game/minigames/GameOverLayer.h"
#include "game/minigames/Personaggio.h"
#include "game/minigames/PersonaggioData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Node;
class ProgressTimer;
class Sprite;
} // namespace eng
class NUVRO_ButtonDoubleConfirm;

namespace capecrew {

class SuperEroe;

class MiniGameLayer : public NUVRO_PageLayer {
  public:
    /// Mini-game modes (the game manager's getModalitaMiniGioco).
    enum Modes { MODE_TIME = 0, MODE_OBJECTIVES = 1, MODE_LIVES = 2 };
    /// Mini-game ids (the game manager's getIDMiniGioco, the key of the records).
    enum Ids { ID_PRIGIONE = 3, ID_PALAZZO = 5, ID_BANCA = 6, ID_SPAZIO = 7 };
    /// Z-orders of the strip, the bar frame, floating scores and the score panel.
    static constexpr int kStripZOrder = 81;
    static constexpr int kBarZOrder = 80;
    static constexpr int kFloatingScoreZOrder = 90;
    static constexpr int kGameOverZOrder = 93;
    /// Where characters wait before a game places them.
    static constexpr float kOffStage = -800.0f;
    /// Keys of the page's two clocks.
    static constexpr const char* kTimerTime = "timerTimeTick";
    static constexpr const char* kTimerDifficulty = "timerDifficultyTick";

    MiniGameLayer();
    ~MiniGameLayer() override;
    /// Builds the strip and reads the mode; false when the page cannot start.
    bool init() override;
    /// Declines every touch (the games take their own).
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// The back key: every effect stops and the hub comes behind the curtain.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // --- Hooks of the games --------------------------------------------------------
    /// Fills the bag; the base's does nothing.
    virtual void initPersonaggiData() {}
    /// A character was pressed; the base's does nothing.
    virtual void personaggioClick(eng::Ref* sender) {}
    /// Draws one character from the bag (refilling an empty bag) and gives it its screen
    /// position on a free spawn point; returns it, not yet in the scene (nullptr without one).
    virtual Personaggio* startPersonaggioOutput();
    /// Retires a character of personaggi and draws the next one.
    virtual void endPersonaggioOutput(Personaggio* character);
    /// One second of the difficulty clock: counts it. Overrides call the base first.
    virtual void timerDifficultyTick(float seconds);
    /// The score panel's repeat button; the base's does nothing.
    virtual void restartButtonGameOverPanel(eng::Ref* sender) {}

    // --- Operations --------------------------------------------------------------
    /// Starts the one-second clock of a time-mode game.
    void startTimerTime();
    /// One second of a time-mode game: the bar drops by 100 / tempo; at 0 the game ends.
    void timerTimeTick(float seconds);
    void loadModalitaObiettivo();
    void loadModalitaVita();
    void loadModalitaTempo();
    /// Adds points (never below 0) while lives remain; 0 points in lives mode takes a life
    /// from the bar, and the last one ends the game.
    void addPunteggio(int points);
    /// The same as addPunteggio(0).
    void removeLife();
    /// One objective reached; the last one ends the game.
    void addObiettivo();
    /// The game's score.
    int calcolaPunteggioTotale() const { return _punteggioGioco; }
    /// Adds to the energy (may be negative), kept within 0..100.
    void addEnergy(float amount);
    /// The hero's speed for the energy: energy x 80 / 50 above 20, else 32.
    float getVelocitaSupereroe() const;
    /// A score text that floats from position by a random offset and fades in 1.5 s.
    void showSingleScore(eng::Vec2 position, int value, int fontSize, int minOffset, int maxOffset,
                         eng::Color3B colour);
    /// Replaces the spawn positions with the points of a position file (none when it is
    /// missing or malformed).
    void loadPositions(const std::string& fileName);
    /// A random spawn position no character in play holds, in file coordinates; (0, 0) when
    /// there is no free position at all.
    eng::Vec2 getFreeRandomPosition();
    /// Screen point of a position in file coordinates (through the background's size).
    eng::Vec2 toScreen(eng::Vec2 filePoint) const;
    /// Empties the bag into personaggi at once; the characters wait off stage, transparent.
    void loadPersonaggi();
    /// The player's hero, whole body / head only; the caller adds it to the scene.
    SuperEroe* loadSuperEroe();
    SuperEroe* loadTestaSuperEroe();
    /// Ends the game: pauses the page, records the score and opens the score panel (once).
    void openGameOverPanel();
    /// Writes an empty records file.
    void createRecordFile();
    /// The strip's back button was confirmed: to the hub.
    void buttonIndietroCallback(eng::Ref* sender);
    /// The score panel's back button: to the hub.
    void backButtonGameOverPanel(eng::Ref* sender);

    // --- Accessors ------------------------------------------------------------------
    virtual int getObbiettivi() const { return _obbiettivi; }
    virtual void setObbiettivi(int count) { _obbiettivi = count; }
    virtual int getObiettiviParziali() const { return _obiettiviParziali; }
    virtual void setObiettiviParziali(int count) { _obiettiviParziali = count; }
    virtual int getTipoObiettivo() const { return _tipoObiettivo; }
    virtual void setTipoObiettivo(int kind) { _tipoObiettivo = kind; }
    virtual int getVite() const { return _vite; }
    virtual void setVite(int lives) { _vite = lives; }
    virtual int getVitePerse() const { return _vitePerse; }
    virtual int getTempo() const { return _tempo; }
    virtual void setTempo(int seconds) { _tempo = seconds; }
    virtual int getPunteggioGioco() const { return _punteggioGioco; }
    virtual void setPunteggioGioco(int score) { _punteggioGioco = score; }
    virtual float getPercentualeEnergia() const { return _percentualeEnergia; }
    virtual void setPercentualeEnergia(float energy) { _percentualeEnergia = energy; }
    virtual float getPercentualeGioco() const { return _percentualeGioco; }
    virtual void setPercentualeGioco(float percent) { _percentualeGioco = percent; }
    virtual eng::Size getAreaGioco() const { return _areaGioco; }
    virtual void setAreaGioco(eng::Size area) { _areaGioco = area; }
    virtual eng::Rect getAreaInfo() const { return _areaInfo; }
    virtual void setAreaInfo(eng::Rect area) { _areaInfo = area; }
    virtual bool getPersonaggiEvents() const { return _personaggiEvents; }
    virtual void setPersonaggiEvents(bool events) { _personaggiEvents = events; }
    virtual bool getIncrementalDifficulty() const { return _incrementalDifficulty; }
    virtual void setIncrementalDifficulty(bool on) { _incrementalDifficulty = on; }
    virtual std::string getFileBar() const { return _fileBar; }
    virtual void setFileBar(std::string file) { _fileBar = std::move(file); }
    virtual std::string getFileBarBase() const { return _fileBarBase; }
    virtual void setFileBarBase(std::string file) { _fileBarBase = std::move(file); }
    virtual std::string getFileBarInternal() const { return _fileBarInternal; }
    virtual void setFileBarInternal(std::string file) { _fileBarInternal = std::move(file); }
    virtual std::string getFileBackButton() const { return _fileBackButton; }
    virtual void setFileBackButton(std::string file) { _fileBackButton = std::move(file); }
    virtual int getSecondiGiocati() const { return _secondiGiocati; }

    GameOverLayer* getGameOverPanel() const { return gameOverPanel.get(); }
    eng::ProgressTimer* getProgressBar() const { return progressBar; }
    eng::Label* getLabelPunteggio() const { return labelPunteggio; }
    NUVRO_ButtonDoubleConfirm* getBackButton() const { return backButton; }
    eng::Sprite* getSpriteBarBase() const { return spriteBarBase; }
    eng::Sprite* getSpriteBar() const { return spriteBar; }
    const std::vector<eng::RefPtr<Personaggio>>& getPersonaggi() const { return personaggi; }
    const std::vector<eng::Vec2>& getPosizioni() const { return posizioni; }
    /// The bag's records, in bag order.
    std::vector<PersonaggioData*> getPersonaggiData() const;
    /// The texture-cache key of a rendered hero.
    static std::string heroTextureKey(int index);

  protected:
    /// The sound of a lost life in the games that have none of their own.
    static constexpr const char* kLifeLostSound = "LifeLose.mp3";
    /// Seconds between a lost life and the bar's drop.
    static constexpr float kLifeBarDelay = 2.0f;

    /// Readies a lives game with a difficulty clock before init(): its mode and id in the
    /// game manager, and the strip's pictures named after prefix (prefix_btn.png,
    /// prefix_barra_vuota.png, prefix_score.png, prefix_barra_piena.png).
    void prepareLivesGame(int id, const std::string& prefix);
    /// A picture stretched over the whole screen and centred on it; nullptr when missing.
    eng::Sprite* createStretchedPicture(const std::string& file) const;
    /// The stretched picture as the game's background (sfondo) at z 0; nullptr when missing.
    eng::Sprite* addBackground(const std::string& file);
    /// A life lost by a game: sound plays (none when empty), the life counts at once (which
    /// stops scoring), its icon pulses away and kLifeBarDelay later the bar drops.
    void loseLife(const std::string& sound = kLifeLostSound);
    /// A life lost by a game: counted at once in vitePerse (which stops scoring).
    void countLostLife() { ++_vitePerse; }
    /// Moves the bar from its shown value to percentualeGioco in seconds; then ends the
    /// game when ending is set.
    void animateBarTo(float seconds, bool thenGameOver);
    /// Sets the bar and percentualeGioco at once.
    void setBarPercent(float percent);
    /// Lives drawn as icons on the bar's frame: the empty bar hidden, the frame hung from the
    /// strip's top-right corner with one icon per life (tags 2 .. vite + 1), the score centred
    /// below it.
    void layOutLifeIcons(const char* iconPicture);
    /// The rightmost life icon still shown pulses three times and fades out.
    void pulseAwayLifeIcon();

    // Nodes and lists the games reach directly.
    int contatorePersonaggi = 0;
    eng::RefPtr<GameOverLayer> gameOverPanel;        // a child once open; held past its removal
    eng::Sprite* spriteBarBase = nullptr;            // a child of the page
    eng::Sprite* spriteBar = nullptr;                // a child of the frame
    eng::ProgressTimer* progressBar = nullptr;       // a child of the empty bar
    eng::Label* labelPunteggio = nullptr;            // a child of the page
    NUVRO_ButtonDoubleConfirm* backButton = nullptr; // a child of the page
    eng::Node* sfondo = nullptr;                     // the game's background, a child
    int numPersonaggi = 0;
    std::vector<eng::RefPtr<Personaggio>> personaggi;
    std::vector<eng::Vec2> posizioni;
    std::vector<std::unique_ptr<PersonaggioData>> personaggiData;

  private:
    /// One draw from the bag: a new character (held in personaggi), nullptr without one.
    Personaggio* drawPersonaggio();
    /// The hero of the collection (or a stand-by one) rendered by render into the cache.
    SuperEroe* loadHero(bool headOnly);
    void buildStrip();
    void goToHub();

    int _obbiettivi = 0;
    int _obiettiviParziali = 0;
    int _tipoObiettivo = 0;
    int _vite = 0;
    int _vitePerse = 0;
    int _tempo = 0;
    int _punteggioGioco = 0;
    float _percentualeEnergia = 0;
    float _percentualeGioco = 0;
    eng::Size _areaGioco;
    eng::Rect _areaInfo;
    bool _personaggiEvents = true;
    bool _incrementalDifficulty = false;
    std::string _fileBar = "Fiamme_barra_vuota.png";
    std::string _fileBarBase = "Prigione_barra_base.png";
    std::string _fileBarInternal = "Fiamme_barra_piena.png";
    std::string _fileBackButton = "banca_bottone.png";
    int _secondiGiocati = 0;
};

} // namespace capecrew
