#pragma once
// A hero as data: the pieces it wears, its character type, body colour and
// place in the gallery. Heroes are stored this way, never as pictures.

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "game/characters/modelCharacterObject.h"

#include <string>
#include <vector>

namespace capecrew {

/// Where the pieces of a random hero come from: the catalogue of the hero's
/// type and the shapes and colour the player has chosen.
struct RandomHeroChoices;

class modelCharacter : public modelBase {
  public:
    /// A hero with no pieces and id -1, with one reference (the caller's).
    modelCharacter(const std::string& name, int characterTypeId);

    const std::vector<eng::RefPtr<modelCharacterObject>>& getObjects() const { return _objects; }
    /// Appends a piece (the hero keeps a reference).
    void addObject(modelCharacterObject* object);
    void removeAllObjects();
    std::vector<int>& getHiddenCategories() { return _hiddenCategories; }
    const std::vector<int>& getHiddenCategories() const { return _hiddenCategories; }

    virtual const std::string& getCharacterName() const { return _name; }
    virtual void setCharacterName(const std::string& name) { _name = name; }
    virtual int getCharacterTypeId() const { return _characterTypeId; }
    virtual void setCharacterTypeId(int id) { _characterTypeId = id; }
    virtual float getPuntiEsperienza() const { return _experience; }
    virtual void setPuntiEsperienza(float points) { _experience = points; }
    virtual eng::Vec2 getGalleryPosition() const { return _galleryPosition; }
    virtual void setGalleryPosition(eng::Vec2 position) { _galleryPosition = position; }
    virtual eng::Color3B getCharacterColor() const { return _color; }
    virtual void setCharacterColor(eng::Color3B color) { _color = color; }
    virtual bool getDeleted() const { return _deleted; }
    virtual void setDeleted(bool deleted) { _deleted = deleted; }

    /// Worn costume pieces: hidden categories and the body, head and other
    /// fixed categories do not count.
    int getObjectsCount() const;
    bool containObject(int objectId, int categoryId) const;
    bool containObject(int objectId) const;
    bool checkCatHide(int categoryId) const;
    /// True when the category is hidden on this hero or it wears this piece.
    bool isCompliantObject(int objectId, int categoryId) const;
    /// Differences between this hero (the target) and other (the player's):
    /// 0 when they count as equal; negative when other wears extra pieces.
    int isEqual(const modelCharacter& other) const;
    /// 0 when the hero's colour is the current body colour, otherwise 1.
    int isEqualColor() const;
    /// Replaces the pieces by a random outfit of at most difficulty level,
    /// from the catalogue and choices of the game manager.
    void createRandomCharacter(int level);
    /// The same with explicit choices (what the game manager would give).
    void createRandomCharacter(int level, const RandomHeroChoices& choices);
    /// The worn body shape (last piece of the body category, 100 when none)
    /// and head shape (last piece of the head category, 700 when none).
    int wornBodyShape() const;
    int wornHeadShape() const;
    void print() const {}

  private:
    bool isCostumePiece(const modelCharacterObject& piece) const;

    std::vector<eng::RefPtr<modelCharacterObject>> _objects;
    std::vector<int> _hiddenCategories;
    std::string _name;
    int _characterTypeId;
    float _experience = 0;
    eng::Vec2 _galleryPosition{0, 0};
    eng::Color3B _color{0, 0, 0};
    bool _deleted = false;
};

class modelCharacterConfig;

struct RandomHeroChoices {
    const modelCharacterConfig* config = nullptr;
    int bodyShape = 100;
    int headShape = 700;
    eng::Color3B bodyColor = eng::Color3B::white();
};

/// Fixed category ids of the dress-up catalogue.
constexpr int kCategoryBodyShape = 100;
constexpr int kCategoryHeadShape = 106;
constexpr int kDefaultBodyShape = 100;
constexpr int kDefaultHeadShape = 700;
/// True for the body, head and other fixed categories that are not costume.
bool isFixedCategory(int categoryId);

} // namespace capecrew
