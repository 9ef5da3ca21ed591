#pragma once
// A scene made in the RUBE editor (its JSON export): builds the Box2D world
// it describes (bodies, fixtures of every shape, joints of every kind) and
// keeps what the world itself cannot hold: names, custom properties, images
// and the world's settings. The scene object is short-lived: it builds the
// world, answers questions about it, and is dropped; the world lives on with
// whoever took it.
//
//   RubeScene scene;
//   std::unique_ptr<b2World> world = scene.readFromFile("Banca.json");
//   if (world) b2Body* lid = scene.getBodyByName("lid");
//
// A file that is not a scene (bad JSON, wrong types, indices out of range,
// numbers that are not finite or beyond the scene's bounds, shapes Box2D
// cannot build) gives no world at all, never part of one.

#include "engine/rube/RubeImage.h"
#include "engine/rube/RubeProperties.h"

#include <box2d/b2_math.h>

#include <memory>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace eng {

/// The top-level settings of a scene.
struct RubeWorldSettings {
    b2Vec2 gravity{0, 0};
    bool allowSleep = false, autoClearForces = false, warmStarting = false;
    bool continuousPhysics = false, subStepping = false;
    /// Step parameters the author chose (the world does not keep them).
    int velocityIterations = 0, positionIterations = 0;
    float stepsPerSecond = 0;
    /// The editor's names of the collision filter bits.
    std::vector<std::string> collisionBitplanes;
};

class RubeScene {
  public:
    RubeScene();
    ~RubeScene();
    RubeScene(const RubeScene&) = delete;
    RubeScene& operator=(const RubeScene&) = delete;

    // --- Building ----------------------------------------------------------------
    /// Builds the world of a scene's text. sceneName is the scene's asset name
    /// (image files are found from its folder). Returns the new world, owned
    /// by the caller, or nullptr with error set and the scene left empty.
    std::unique_ptr<b2World> readFromString(const std::string& text, const std::string& sceneName,
                                            std::string& error);
    /// Reads the scene asset and builds its world; on failure logs one line
    /// naming the file and returns nullptr.
    std::unique_ptr<b2World> readFromFile(const std::string& sceneName);

    /// The world last built (not owned; valid while its owner keeps it), or nullptr.
    b2World* getWorld() const { return _world; }
    const RubeWorldSettings& getWorldSettings() const { return _settings; }
    const RubeProperties& getWorldProperties() const { return _worldProperties; }

    // --- Bodies, fixtures, joints (file order; lookups by exact name) ---------------
    const std::vector<b2Body*>& getBodies() const { return _bodyList; }
    /// The first body of that name, or nullptr.
    b2Body* getBodyByName(const std::string& name) const;
    std::vector<b2Body*> getBodiesByName(const std::string& name) const;
    /// The body's name ("" for a body this scene did not build).
    std::string getBodyName(const b2Body* body) const;
    /// The body's index in the file, or -1.
    int getBodyIndex(const b2Body* body) const;

    b2Fixture* getFixtureByName(const std::string& name) const;
    std::vector<b2Fixture*> getFixturesByName(const std::string& name) const;
    std::string getFixtureName(const b2Fixture* fixture) const;

    const std::vector<b2Joint*>& getJoints() const { return _jointList; }
    b2Joint* getJointByName(const std::string& name) const;
    std::vector<b2Joint*> getJointsByName(const std::string& name) const;
    std::string getJointName(const b2Joint* joint) const;

    // --- Images ----------------------------------------------------------------------
    /// Every image in file order, each with its built body.
    const std::vector<RubeImage>& getImages() const { return _images; }
    /// The first image of that name, or nullptr.
    const RubeImage* getImageByName(const std::string& name) const;
    std::vector<const RubeImage*> getImagesByName(const std::string& name) const;
    /// The images that hang on body (nullptr: the free images).
    std::vector<const RubeImage*> getImagesOnBody(const b2Body* body) const;

    // --- Custom properties -----------------------------------------------------------
    /// The object's properties (an empty set for objects this scene did not build).
    const RubeProperties& getCustomProperties(const b2Body* body) const;
    const RubeProperties& getCustomProperties(const b2Fixture* fixture) const;
    const RubeProperties& getCustomProperties(const b2Joint* joint) const;
    /// The bodies whose property of that name and type holds value.
    std::vector<b2Body*> getBodiesByCustomInt(const std::string& name, int value) const;
    std::vector<b2Body*> getBodiesByCustomFloat(const std::string& name, float value) const;
    std::vector<b2Body*> getBodiesByCustomString(const std::string& name,
                                                 const std::string& value) const;
    std::vector<b2Body*> getBodiesByCustomBool(const std::string& name, bool value) const;

  private:
    template <class T> struct Record {
        T* object = nullptr;
        std::string name;
        RubeProperties properties;
    };
    template <class T>
    static T* firstNamed(const std::vector<Record<T>>& records, const std::string& name);
    template <class T>
    static std::vector<T*> allNamed(const std::vector<Record<T>>& records, const std::string& name);
    template <class T>
    static const Record<T>* recordOf(const std::vector<Record<T>>& records, const T* object);
    template <class V>
    std::vector<b2Body*> bodiesWith(const std::string& name, const V& value) const;
    void reset();

    b2World* _world = nullptr;
    RubeWorldSettings _settings;
    RubeProperties _worldProperties;
    std::vector<Record<b2Body>> _bodies;
    std::vector<b2Body*> _bodyList;
    std::vector<Record<b2Fixture>> _fixtures;
    std::vector<Record<b2Joint>> _joints;
    std::vector<b2Joint*> _jointList;
    std::vector<RubeImage> _images;
};

} // namespace eng
