#pragma once
// The hero on screen: a node whose children are the DressObject parts of
// every piece the character wears (a front part, and a back part on its own
// layer when the catalogue gives one). It puts pieces on with the picture
// variant and place of the current body and head shape, takes them off with
// their dependants, hides and shows categories, tells whether a dragged
// piece has reached its place, and turns itself into a model or a picture.
//
// The body shape, head shape and body colour come from the game manager
// each time a piece is built: set them before building a saved hero.

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/dressing/DressObject.h"

#include <vector>

namespace capecrew {

class CharacterNode : public eng::Node {
  public:
    /// Which part of a piece getObjectPart builds.
    enum enObjectPart { PART_FRONT = 0, PART_BACK = 1 };

    /// Returns an autoreleased character wearing the defaults and then the
    /// model's pieces (model may be null), or nullptr without a configuration.
    static CharacterNode* create(modelCharacterConfig* configuration, modelCharacter* model);
    /// The same with the default pieces only.
    static CharacterNode* create(modelCharacterConfig* configuration);

    bool initWithConfiguration(modelCharacterConfig* configuration, modelCharacter* model);

    /// The node scale the lab uses on a window (by its aspect ratio).
    static float scaleForWindow(eng::Size window);

    /// Puts a piece on (the same piece is never worn twice).
    void loadObject(int objectId, int categoryId);
    /// Builds one part, configured but not added; nullptr when it cannot be built.
    DressObject* getObjectPart(int objectId, int categoryId, int part);
    /// A free copy of a piece for dragging (the back part carrying the front
    /// part, or the front part alone), deaf to touches; nullptr without a front part.
    DressObject* getObject(int objectId, int categoryId);
    /// Takes a piece off; the categories it hid stay hidden.
    void removeObject(int objectId, int categoryId);
    /// Takes a whole category off with the pieces that depend on it, showing
    /// again what they hid.
    void removeAllObjectFromCategory(int categoryId);
    /// Marks a piece for removal at the next put-on (it stays on screen until then).
    void makeZombie(int objectId, int categoryId);
    /// Removes every part marked for removal.
    void deleteZombie();
    void visibleCategory(int categoryId, bool visible);
    void visibleObject(int objectId, bool visible);
    /// True when a part with that object id is on the node (shown or not).
    bool isVisible(int objectId) const;
    /// True when a touch location (world points) is strictly within the
    /// piece's snap distance of its place.
    bool isInFinalPosition(DressObject* piece, eng::Vec2 location) const;
    /// A new model of what the node wears ("anonymous"), owned by the caller.
    eng::RefPtr<modelCharacter> createModel() const;
    /// Puts every piece on again, for a new body shape, head shape or colour.
    void reloadCharacter();
    /// Renders the hero into a width x height picture (transparent
    /// background, top row first) with the node at (x, y) and scale; null
    /// when nothing can be rendered.
    eng::RefPtr<eng::Image> createImage(float x, float y, int width, int height, float scale);
    /// The whole hero in 300 x 500, scaled by character type.
    eng::RefPtr<eng::Image> createImage();
    /// The render scale of createImage() for a character type.
    static float imageScaleForType(int characterTypeId);
    /// Every part stops hearing touches.
    void disableAllTouchDetection();

    /// Pressed and release callbacks of every worn part.
    void pressedDress(eng::Ref* sender);
    void releaseDress(eng::Ref* sender);

    virtual bool getEnableCharacterTouch() const { return _touchEnabled; }
    virtual void setEnableCharacterTouch(bool enabled) { _touchEnabled = enabled; }
    virtual DressObject* getCurrentObject() const { return _currentObject; }
    virtual void setCurrentObject(DressObject* piece) { _currentObject = piece; }

    modelCharacterConfig* getConfiguration() const { return _configuration; }
    /// The worn parts in drawing order.
    std::vector<DressObject*> getParts() const;

    /// Categories whose front parts take the body colour.
    static bool tintsFrontPart(int categoryId);
    /// Categories whose back parts take the body colour.
    static bool tintsBackPart(int categoryId);

  private:
    void loadDefaultObject();
    template <class Pred> std::vector<DressObject*> partsWhere(Pred pred) const;
    void setCategoryVisible(int categoryId, bool visible);
    void takeOff(DressObject* part);
    void tintParts(DressObject* front, DressObject* back, int categoryId) const;

    modelCharacterConfig* _configuration = nullptr; // owned by the game manager's catalogue
    eng::Size _screenSize;
    DressObject* _currentObject = nullptr; // a child while set
    bool _touchEnabled = true;
};

} // namespace capecrew
