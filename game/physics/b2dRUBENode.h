#pragma once
// The physics scene node with the scene's pictures: one sprite per image of
// the scene, a child of the node sized in world units, moved and turned
// after its body every frame (free images stay where the scene put them).

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/rube/RubeProperties.h"
#include "game/physics/b2dBasicRUBENode.h"

#include <box2d/b2_math.h>

#include <memory>
#include <set>
#include <string>

namespace capecrew {

/// One image of the loaded scene as the node keeps it.
struct RUBEImageInfo {
    eng::RefPtr<eng::Sprite> sprite; // a child of the node
    std::string name;
    b2Body* body = nullptr; // nullptr for a free image
    float scale = 1;        // height in world units
    float aspectScale = 1;  // kept, not applied
    float angle = 0;        // radians, relative to the body
    b2Vec2 center{0, 0};    // in the body's frame (world frame for a free image)
    float opacity = 1;      // kept, not applied (the tint's alpha is)
    bool flip = false;
    eng::RubeColor colorTint{255, 255, 255, 255};
};

class b2dRUBENode : public b2dBasicRUBENode {
  public:
    /// The node owns its image records; the set orders them by address.
    struct ByAddress {
        using is_transparent = void;
        bool operator()(const std::unique_ptr<RUBEImageInfo>& a,
                        const std::unique_ptr<RUBEImageInfo>& b) const {
            return a.get() < b.get();
        }
        bool operator()(const std::unique_ptr<RUBEImageInfo>& a, const RUBEImageInfo* b) const {
            return a.get() < b;
        }
        bool operator()(const RUBEImageInfo* a, const std::unique_ptr<RUBEImageInfo>& b) const {
            return a < b.get();
        }
    };
    using ImageInfos = std::set<std::unique_ptr<RUBEImageInfo>, ByAddress>;

    /// Returns an autoreleased node without a world.
    static b2dRUBENode* create();
    ~b2dRUBENode() override;

    /// "images.json".
    std::string getFilename() override;
    /// Makes the image sprites, then places them on their bodies.
    void afterLoadProcessing(eng::RubeScene& scene) override;
    /// Removes every image sprite and record, then the world.
    void clear() override;
    /// Steps the world, then moves the sprites after their bodies.
    void update(float dt) override;

    /// Where a scene with its origin near the screen's middle and one world
    /// unit per screen height would sit: 475/1024 of the width, 397/768 of the height.
    virtual eng::Vec2 initialWorldOffset();
    /// The window's height (points per world unit).
    virtual float initialWorldScale();

    /// Puts every sprite on its body (position in world units, rotation in degrees).
    void setImagePositionsFromPhysicsBodies();
    /// Destroys body and removes the images that hang on it.
    void removeBodyFromWorld(b2Body* body);
    /// Removes that image's sprite and record.
    void removeImageFromWorld(RUBEImageInfo* image);
    /// The sprite of the first record (in set order) on body, or nullptr.
    eng::Sprite* getAnySpriteOnBody(b2Body* body);
    /// The sprite of the first record (in set order) named exactly name, or nullptr.
    eng::Sprite* getSpriteWithImageName(const std::string& name);
    /// The image records.
    const ImageInfos& getImageInfos() const { return _imageInfos; }

    /// World point of a point in the page's coordinates (origin bottom-left).
    b2Vec2 rubePoint(eng::Vec2 point);
    /// Moves body to a point in the page's coordinates, angle 0.
    void setPositionCorpo(b2Body* body, eng::Vec2 point);
    /// The body's origin in the page's coordinates; (0, 0) without a body.
    eng::Vec2 getPositionCorpo(const b2Body* body);

  protected:
    ImageInfos _imageInfos;
};

} // namespace capecrew
