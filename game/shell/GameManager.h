#pragma once
// The game-wide singleton that carries the player's choices from one page
// to the next and owns the costume catalogue loaded at start-up.

#include "NUVRO/NUVRO_GameManager.h"
#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelPackConfig.h"

#include <memory>
#include <string>

namespace capecrew {

class GameManager : public NUVRO_GameManager {
  public:
    enum GameTypes {
        GAME_DRESS_UP = 0,
        GAME_IDENTIKIT = 1,
        GAME_EDIT_SAVED = 2,
        GAME_STICKERS = 3
    };
    enum SceneTypes {
        SCENE_MAIN = 0,
        SCENE_FREE_MODE = 1,
        SCENE_SCENARY = 3,
        SCENE_GALLERY = 5,
        SCENE_TUTORIAL = 8,
        SCENE_PALAZZO = 9,
        SCENE_BANCA = 10,
        SCENE_SPAZIO = 11,
        SCENE_PRIGIONE = 12,
        SCENE_STICKER = 13,
    };

    /// The single instance, made with the initial choices on first use.
    static GameManager* sharedInstance();
    /// Puts every choice back to its initial value (a fresh start; tests).
    void resetChoices();

    /// Loads the dress-up catalogue (configuration 1, package 1).
    void initDressUpModelPackConfig();
    /// The scene type of the first page after the splash.
    int getMainScene() const override { return SCENE_MAIN; }
    /// A new scene holding the page of a scene type, or nullptr for a type
    /// without a page or a page that fails to start.
    eng::Scene* getScene(int sceneType, bool animateOnEnter) override;
    /// True when the game has a page for the scene type (buttons to missing pages stay off).
    bool hasPage(int sceneType) const;
    /// Devices that drop costly effects; the desktop never does.
    bool isLowDefinition() const { return false; }

    virtual const std::string& getStringKey() const { return _stringKey; }
    virtual void setStringKey(const std::string& key) { _stringKey = key; }
    virtual bool getEnableStat() const { return _enableStat; }
    virtual void setEnableStat(bool enabled) { _enableStat = enabled; }
    virtual modelCharacter* getCurrentModelCharacter() const { return _currentModelCharacter; }
    /// Holds one reference on the current hero (the new one is retained first).
    virtual void setCurrentModelCharacter(modelCharacter* model) { _currentModelCharacter = model; }
    virtual modelPackConfig* getCurrentConfig() const { return _currentConfig.get(); }
    virtual int getCurrentCharacterId() const { return _currentCharacterId; }
    virtual void setCurrentCharacterId(int id) { _currentCharacterId = id; }
    virtual int getCurrentMode() const { return _currentMode; }
    virtual void setCurrentMode(int mode) { _currentMode = mode; }
    virtual int getCurrentBodyType() const { return _currentBodyType; }
    virtual void setCurrentBodyType(int shape) { _currentBodyType = shape; }
    virtual int getCurrentFaceType() const { return _currentFaceType; }
    virtual void setCurrentFaceType(int shape) { _currentFaceType = shape; }
    virtual eng::Color3B getCurrentBodyColor() const { return _currentBodyColor; }
    virtual void setCurrentBodyColor(eng::Color3B color) { _currentBodyColor = color; }
    virtual int getDifficultyLevel() const { return _difficultyLevel; }
    virtual void setDifficultyLevel(int level) { _difficultyLevel = level; }
    virtual int getCurrentGalleryPage() const { return _currentGalleryPage; }
    virtual void setCurrentGalleryPage(int page) { _currentGalleryPage = page; }
    virtual int getModalitaMiniGioco() const { return _modalitaMiniGioco; }
    virtual void setModalitaMiniGioco(int mode) { _modalitaMiniGioco = mode; }
    virtual int getIDMiniGioco() const { return _idMiniGioco; }
    virtual void setIDMiniGioco(int id) { _idMiniGioco = id; }
    virtual int getScenarioStickers() const { return _scenarioStickers; }
    virtual void setScenarioStickers(int scenario) { _scenarioStickers = scenario; }
    virtual int getModalitaStickers() const { return _modalitaStickers; }
    virtual void setModalitaStickers(int mode) { _modalitaStickers = mode; }
    virtual int getMuroStickers() const { return _muroStickers; }
    virtual void setMuroStickers(int wall) { _muroStickers = wall; }
    virtual bool getModelSaved() const { return _modelSaved; }
    virtual void setModelSaved(bool saved) { _modelSaved = saved; }

    /// Sets the current body shape, head shape and colour from a saved hero,
    /// as every screen does before it draws that hero.
    void takeShapesAndColorFrom(const modelCharacter& hero);
    /// The default body and head shapes, untinted: what a page shows before it picks a hero.
    void resetShapesAndColor();

  private:
    GameManager() = default;

    std::string _stringKey;
    bool _enableStat = true;
    eng::RefPtr<modelCharacter> _currentModelCharacter;
    std::unique_ptr<modelPackConfig> _currentConfig;
    int _currentCharacterId = 0;
    int _currentMode = GAME_DRESS_UP;
    int _currentBodyType = kDefaultBodyShape;
    int _currentFaceType = kDefaultHeadShape;
    eng::Color3B _currentBodyColor = eng::Color3B::white();
    int _difficultyLevel = 0;
    int _currentGalleryPage = 0;
    int _modalitaMiniGioco = 0;
    int _idMiniGioco = 0;
    int _scenarioStickers = 0;
    int _modalitaStickers = 0;
    int _muroStickers = 0;
    bool _modelSaved = false;
};

} // namespace capecrew
