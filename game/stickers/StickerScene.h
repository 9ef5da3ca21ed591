#pragma once
// The sticker album: a wide illustrated scene that scrolls sideways under the
// finger (with a glide and a parallax front layer) below a strip of stickers.
// The player pulls a sticker down out of the strip and drops it on the scene.
// On a wall (mode 1) every sticker has a black silhouette where it belongs:
// dropped near it, it snaps and comes alive; the last one plays the win
// panel. In free play (mode 2) stickers go anywhere, five copies each, can be
// picked up again and are thrown away by dropping them back on the strip; one
// strip category holds the player's saved heroes.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"
#include "game/characters/modelCollection.h"
#include "game/characters/modelPackConfig.h"
#include "game/stickers/Sticker.h"

#include <cstdint>
#include <memory>
#include <vector>

class NUVRO_Button;
class NUVRO_ButtonDoubleConfirm;
class NUVRO_TouchObject;
namespace eng {
class Sprite;
class Texture2D;
class Touch;
} // namespace eng

namespace capecrew {

class ScrollViewLayer;

class StickerScene : public NUVRO_PageLayer {
  public:
    /// The wall: stickers with their places; free play: stickers anywhere.
    enum Modes { MODE_WALL = 1, MODE_FREE = 2 };
    /// At most this many copies of one sticker sit on the scene (free play).
    static constexpr int kMaxCopies = 5;
    /// At most this many saved heroes become stickers, the newest first.
    static constexpr int kMaxHeroes = 15;

    /// The page's scene pictures for a scenario (1, 4 or 7).
    struct Scenery {
        const char* map;
        const char* front;
        /// Where the front layer rests: x = frontOfWidth × W + frontOfLayer × its width.
        float frontOfWidth;
        float frontOfLayer;
        float parallax;
    };
    /// The scene pictures of a scenario, or nullptr for a scenario without pictures.
    static const Scenery* sceneryFor(int scenario);
    /// Where the strip lies on a window.
    static eng::Rect stripRectFor(eng::Size window);
    /// Uniform scale of a carried sticker at height y on a screen H high.
    static float perspectiveScale(float restScale, float y, float screenHeight);

    /// A new scene holding a new, initialised page (an empty scene when that fails).
    static eng::Scene* scene();
    /// Returns an autoreleased page for the game manager's sticker choices, or nullptr.
    static StickerScene* create();

    StickerScene();
    ~StickerScene() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// Moves the map's top-left corner towards position, kept within its ends.
    void setNewPositionCartina(eng::Vec2 position);
    /// End of the opening slide: the mode button works and the map glides.
    void endOfCartinaMove();
    /// The strip's category buttons (free play) and their refresh.
    void loadCategoryButton();
    void refreshButtonCategory();
    void pressedNextCategory(eng::Ref* sender);
    void pressedPreviousCategory(eng::Ref* sender);
    /// Builds one reference sticker per sticker of the strip's category.
    void loadStickReferenceArray();
    /// Takes a sticker from a strip thumbnail; returns its reference sticker or nullptr.
    Sticker* CreateSticker(NUVRO_TouchObject* thumbnail);
    /// Pressed selector of a placed copy: the sticker is picked up again.
    void stickerMove(eng::Ref* sticker);
    /// Plays a sticker's sound and, when it has one, its animation.
    void animateStickerWithSound(Sticker* sticker);
    /// Greys out or restores the strip thumbnail of a sticker.
    void disableScrollButton(Sticker* sticker);
    void enableScrollButton(Sticker* sticker);
    void showWinPanel();
    void hideWinPanel();
    /// Back button and back key: to the hub (not while a sticker is carried).
    void menuBackwardCallback(eng::Ref* sender);
    /// Does nothing: the album has no forward step.
    void menuForwardCallback(eng::Ref* sender);
    /// The mode button: the page again in the other mode.
    void changeModality(eng::Ref* sender);

    virtual Sticker* getCurrentDress() const { return _currentDress.get(); }
    virtual void setCurrentDress(Sticker* sticker) { _currentDress = sticker; }
    virtual eng::Vec2 getCurrentTouch() const { return _currentTouch; }
    virtual void setCurrentTouch(eng::Vec2 point) { _currentTouch = point; }
    virtual eng::Vec2 getPreviousTouch() const { return _previousTouch; }
    virtual void setPreviousTouch(eng::Vec2 point) { _previousTouch = point; }

    int getMode() const { return _mode; }
    bool isWon() const { return _won; }
    bool isMapMoving() const { return _mapMoving; }
    bool wasMessageShown() const { return _messageShown; }
    eng::Sprite* getMap() const { return _map; }
    eng::Sprite* getFrontLayer() const { return _frontLayer; }
    eng::Vec2 getFrontLayerRest() const { return _frontLayerRest; }
    float getParallax() const { return _parallax; }
    eng::Vec2 getOvershoot() const { return _overshoot; }
    ScrollViewLayer* getStrip() const { return _strip; }
    eng::Rect getStripRect() const { return _stripRect; }
    eng::Sprite* getStripBar() const { return _stripBar; }
    NUVRO_Button* getModeButton() const { return _modeButton; }
    NUVRO_ButtonDoubleConfirm* getBackButton() const { return _backButton; }
    eng::Sprite* getWinRays() const { return _winRays; }
    eng::Sprite* getWinPicture() const { return _winPicture; }
    const std::vector<eng::RefPtr<Sticker>>& getReferenceStickers() const { return _references; }
    const std::vector<eng::RefPtr<Sticker>>& getPlacedStickers() const { return _placed; }
    const std::vector<eng::RefPtr<eng::Sprite>>& getSilhouettes() const { return _silhouettes; }
    const std::vector<NUVRO_TouchObject*>& getCategoryButtons() const { return _categoryButtons; }
    int getCurrentCategoryNumber() const { return _categoryNumber; }
    int getCategoryCount() const { return _categoryCount; }
    modelCharacterConfig* getConfiguration() const { return _configuration; }

  private:
    bool buildScenery(int scenario);
    void buildButtons();
    void buildStrip();
    void addReferenceHero(modelCharacter& hero, int collectionIndex, int categoryId);
    void addReferenceSticker(const configObject& object);
    void addSilhouette(const Sticker& sticker);
    eng::Texture2D* renderHero(modelCharacter& hero, const std::string& key);
    bool isHeroCategory() const;
    int placedCopies(const std::string& fileName) const;
    int placedWithTag(int tag) const;
    Sticker* referenceFor(const std::string& fileName) const;
    NUVRO_TouchObject* thumbnailWithId(int id) const;
    void releaseMapTouch();
    void dragCarried(eng::Vec2 location);
    void snapCarried();
    void dropCarried();
    void switchCategory(int step);
    void tintThumbnailOf(const Sticker* sticker, uint8_t opacity, uint8_t grey);
    NUVRO_TouchObject* addCategoryButton(NUVRO_TouchObject* button, eng::Vec2 place, float divisor);

    int64_t _startTime = 0;
    std::unique_ptr<modelPackConfig> _catalogue;
    modelCharacterConfig* _configuration = nullptr; // owned by the catalogue
    bool _touchBeganInStrip = false;
    bool _touchInStrip = false;
    bool _touchActive = false;
    int _referenceCounter = 0;
    eng::RefPtr<modelCollection> _heroes;
    bool _messageShown = false;
    bool _won = false;
    NUVRO_Button* _modeButton = nullptr; // children of the page
    eng::RefPtr<eng::Touch> _mapTouch;
    int _touchId = 0;
    ScrollViewLayer* _strip = nullptr;
    eng::Rect _stripRect;
    NUVRO_ButtonDoubleConfirm* _backButton = nullptr;
    eng::Sprite* _stripBar = nullptr;
    eng::Sprite* _winRays = nullptr;
    eng::Sprite* _winPicture = nullptr;
    std::vector<eng::RefPtr<Sticker>> _references;
    std::vector<eng::RefPtr<Sticker>> _placed;
    std::vector<eng::RefPtr<eng::Sprite>> _silhouettes;
    eng::Sprite* _map = nullptr;
    eng::Sprite* _frontLayer = nullptr;
    float _parallax = 1;
    bool _mapMoving = true;
    eng::Vec2 _margin{50, 0};
    eng::Vec2 _overshoot{0, 0};
    eng::Vec2 _frontLayerRest;
    int _currentIndex = 0;
    std::vector<NUVRO_TouchObject*> _categoryButtons; // children of the page
    int _categoryNumber = 1;
    int _categoryCount = 0;
    eng::RefPtr<Sticker> _currentDress;
    eng::Vec2 _currentTouch, _previousTouch;
    int _mode = MODE_WALL;
    // The glide of the map between frames.
    eng::Vec2 _lastMapPosition{0, 0};
    float _speed = 0;
    eng::Vec2 _direction{0, 0};
};

} // namespace capecrew
