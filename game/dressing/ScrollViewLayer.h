#pragma once
// The strip of thumbnails from which the player takes costume pieces (and,
// in the sticker scene, stickers). It shows one category at a time: its
// pieces in their configured order, skipping pieces whose owner piece is not
// worn, or for a category of saved heroes, pictures of the newest heroes.
// It turns gestures on a thumbnail into three events for its owner: a tap
// (release callback), a long press (hold callback) and a drag that leaves
// the strip vertically (getTouchExit), and ticks while it scrolls.

#include "NUVRO/NUVRO_Selector.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/characters/modelCollection.h"

#include <vector>

namespace capecrew {

class CharacterNode;

class ScrollViewLayer : public eng::ScrollView, public eng::ScrollViewDelegate {
  public:
    /// Seconds a thumbnail must be held for a long press.
    static constexpr float kHoldSeconds = 1.3f;
    /// At most this many saved heroes are shown, the newest first.
    static constexpr int kMaxHeroes = 15;

    /// Returns an autoreleased scroller of viewRectangle's size showing the
    /// first category; character may be null (no owner pieces are shown then).
    static ScrollViewLayer* create(modelCharacterConfig* configuration, eng::Rect viewRectangle,
                                   CharacterNode* character);
    ~ScrollViewLayer() override;
    bool initWithConfiguration(modelCharacterConfig* configuration, eng::Rect viewRectangle,
                               CharacterNode* character);

    /// Shows the category at button number (its 1-based place in id order).
    void loadCategory(int buttonNumber);
    void setSelectorHold(NUVRO_Selector selector) { _onHold = std::move(selector); }
    void setSelectorRelease(NUVRO_Selector selector) { _onRelease = std::move(selector); }
    template <class T, class U> void setSelectorHold(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorHold(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setSelectorRelease(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorRelease(NUVRO_Selector(target, method));
    }

    /// Callbacks installed on every thumbnail.
    void pressedButton(eng::Ref* sender);
    void holdButton(eng::Ref* sender);
    void releaseButton(eng::Ref* sender);
    /// True for a move of at least 3 points between 45 and 135 degrees off the x axis.
    static bool checkAngleH(eng::Vec2 vector);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    /// The scroll tick.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}

    virtual int getCurrentCategory() const { return _currentCategory; }
    virtual void setCurrentCategory(int id) { _currentCategory = id; }
    virtual int getCurrentObject() const { return _currentObject; }
    virtual void setCurrentObject(int id) { _currentObject = id; }
    virtual bool getTouchExit() const { return _touchExit; }
    virtual void setTouchExit(bool exit) { _touchExit = exit; }
    virtual CharacterNode* getCharacter() const { return _character; }
    virtual void setCharacter(CharacterNode* character) { _character = character; }
    /// A copy of the thumbnail list (back-part thumbnails included).
    virtual std::vector<NUVRO_TouchObject*> getImages() const { return _images; }
    virtual void setImages(const std::vector<NUVRO_TouchObject*>& images) { _images = images; }
    virtual bool getHoldButtonPressed() const { return _holdPressed; }
    /// Where the held thumbnail's anchor is, in world points.
    virtual eng::Vec2 getHoldPosition() const { return _holdPosition; }
    /// The touch that holds the thumbnail, -1 for none.
    virtual int getHoldId() const { return _holdId; }
    eng::Rect getViewRectangle() const { return _viewRect; }
    /// Scroll distance (points) between two ticks.
    int getTickDistance() const { return _tickDistance; }
    /// The thumbnail last pressed, or nullptr.
    NUVRO_TouchObject* getPressedThumbnail() const { return _pressed; }
    /// The texture-cache key of a hero thumbnail.
    static std::string heroTextureKey(int categoryId, int heroIndex);

  private:
    void loadSheets();
    void removeThumbnails();
    void showHeroes(int categoryId);
    void showPieces(const configCategory& category);
    NUVRO_TouchObject* makeHeroThumbnail(modelCharacter& hero, int index, int categoryId);
    void installCallbacks(NUVRO_TouchObject* thumbnail);
    void prepareThumbnail(NUVRO_TouchObject* thumbnail, int id);
    void fitThumbnail(NUVRO_TouchObject* thumbnail, float marginFraction) const;
    void addThumbnail(NUVRO_TouchObject* thumbnail, eng::Vec2 position, int tag, int zOrder);
    void clearHold();

    modelCharacterConfig* _configuration = nullptr; // not owned
    CharacterNode* _character = nullptr;            // not owned; lives on the same page
    eng::Rect _viewRect;
    eng::Size _screenSize;
    int _currentCategory = 1;
    int _currentObject = -1;
    std::vector<NUVRO_TouchObject*> _images; // children of the container
    NUVRO_TouchObject* _pressed = nullptr;   // one of _images while set
    eng::Vec2 _touchStart, _touchPrevious, _touchCurrent;
    bool _touchExit = false;
    bool _holdPressed = false;
    eng::Vec2 _holdPosition;
    int _holdId = -1;
    NUVRO_Selector _onHold, _onRelease;
    int _lastOffset = 0;
    int _scrolled = 0;
    int _tickDistance = 0;
    eng::RefPtr<modelCollection> _heroes;
    float _runningX = 0;
};

} // namespace capecrew
