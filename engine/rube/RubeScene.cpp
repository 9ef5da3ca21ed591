/*
 * Reads a whole scene file, builds its Box2D world and then answers questions about what was
 * loaded. readFromFile fetches the text and passes it to readFromString, which turns all of it
 * into a SceneDesc before creating the world, then bodies with their fixtures, then joints. The
 * caller owns the returned world; the scene keeps plain pointers into it, so lookups are usable
 * only while that world and the objects in it live. Each read first drops the records of the one
 * before.
 */
#include "engine/rube/RubeScene.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/rube/RubeBodies.h"
#include "engine/rube/RubeJoints.h"
#include "engine/rube/RubeRead.h"

#include <box2d/b2_world.h>
#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace {

// Everything a file says, read and checked before the first Box2D call.
struct SceneDesc {
    RubeWorldSettings settings;
    RubeProperties properties;
    // The position in this list is the index that joints and images use to name a body.
    std::vector<RubeBodyDesc> bodies;
    std::vector<RubeJointDesc> joints;
    std::vector<RubeImage> images;
};

// A missing switch reads as false, not as Box2D's own default, so a file without "allowSleep"
// gives a world whose bodies never sleep.
RubeWorldSettings readSettings(const json& root) {
    const std::string where = "world";
    RubeWorldSettings settings;
    // Gravity is an acceleration, not a place, so it gets the wider bound instead of the one for
    // positions.
    settings.gravity = rube::readVec2(root, "gravity", {0, 0}, where, rube::kMaxQuantity);
    settings.allowSleep = rube::readBool(root, "allowSleep", false, where);
    settings.autoClearForces = rube::readBool(root, "autoClearForces", false, where);
    settings.warmStarting = rube::readBool(root, "warmStarting", false, where);
    settings.continuousPhysics = rube::readBool(root, "continuousPhysics", false, where);
    settings.subStepping = rube::readBool(root, "subStepping", false, where);
    // The iteration counts and step rate stay in the settings and are not applied by makeWorld,
    // since Box2D takes them as arguments of each Step.
    settings.velocityIterations =
        static_cast<int>(rube::readInt(root, "velocityIterations", 0, 0, 1000, where));
    settings.positionIterations =
        static_cast<int>(rube::readInt(root, "positionIterations", 0, 0, 1000, where));
    settings.stepsPerSecond = rube::readFloat(root, "stepsPerSecond", 0, where);
    if (settings.stepsPerSecond < 0) rube::fail(where, "'stepsPerSecond' must not be negative");
    auto planes = root.find("collisionbitplanes");
    if (planes != root.end() && !planes->is_null()) {
        rube::requireObject(*planes, "collisionbitplanes");
        for (const json& name : rube::readArray(*planes, "names", "collisionbitplanes")) {
            if (!name.is_string()) rube::fail("collisionbitplanes", "names must be strings");
            settings.collisionBitplanes.push_back(name.get<std::string>());
        }
    }
    return settings;
}

// Bodies come first because their number bounds the indices that joints and images may use. The
// position in each array goes into the error text, counted from 0: "body 0" is the first.
SceneDesc readScene(const json& root, const std::string& sceneName) {
    if (!root.is_object()) rube::fail("", "the file is not a JSON object");
    SceneDesc scene;
    scene.settings = readSettings(root);
    auto properties = root.find("customProperties");
    if (properties != root.end()) scene.properties = RubeProperties::read(*properties, "world");
    const json& bodies = rube::readArray(root, "body", "world");
    for (std::size_t i = 0; i < bodies.size(); ++i)
        scene.bodies.push_back(readBody(bodies[i], "body " + std::to_string(i)));
    const int bodyCount = static_cast<int>(scene.bodies.size());
    const json& joints = rube::readArray(root, "joint", "world");
    for (std::size_t i = 0; i < joints.size(); ++i)
        scene.joints.push_back(readJoint(joints[i], bodyCount, "joint " + std::to_string(i)));
    const json& images = rube::readArray(root, "image", "world");
    for (std::size_t i = 0; i < images.size(); ++i)
        scene.images.push_back(
            readImage(images[i], bodyCount, sceneName, "image " + std::to_string(i)));
    return scene;
}

std::unique_ptr<b2World> makeWorld(const RubeWorldSettings& settings) {
    auto world = std::make_unique<b2World>(settings.gravity);
    world->SetAllowSleeping(settings.allowSleep);
    world->SetAutoClearForces(settings.autoClearForces);
    world->SetWarmStarting(settings.warmStarting);
    world->SetContinuousPhysics(settings.continuousPhysics);
    world->SetSubStepping(settings.subStepping);
    return world;
}

} // namespace

RubeScene::RubeScene() = default;
// Does not destroy the world, which belongs to whoever holds the unique_ptr that the read
// returned.
RubeScene::~RubeScene() = default;

// Only forgets the records; a world returned by an earlier read lives on with its owner, but can
// no longer be looked up here.
void RubeScene::reset() {
    _world = nullptr;
    _settings = {};
    _worldProperties = {};
    _bodies.clear();
    _bodyList.clear();
    _fixtures.clear();
    _joints.clear();
    _jointList.clear();
    _images.clear();
}

// On failure this returns null, sets error and leaves the scene empty; on success error is not
// touched.
std::unique_ptr<b2World> RubeScene::readFromString(const std::string& text,
                                                   const std::string& sceneName,
                                                   std::string& error) {
    reset();
    // The false turns parser exceptions off, so bad text comes back as a discarded value, which is
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    SceneDesc desc;
    try {
        desc = readScene(root, sceneName);
    } catch (const RubeFormatError& fault) {
        error = fault.what();
        return nullptr;
    } catch (const json::exception& fault) { // a value of a type no check above expected
        error = fault.what();
        return nullptr;
    }

    // From here on the description is complete, so a malformed file never leaves a half-built
    // world behind.
    std::unique_ptr<b2World> world = makeWorld(desc.settings);
    _settings = std::move(desc.settings);
    _worldProperties = std::move(desc.properties);
    for (RubeBodyDesc& bodyDesc : desc.bodies) {
        std::vector<b2Fixture*> fixtures;
        // The entry at i in fixtures is paired below with the description at i, so createBody must
        // add them in the order of bodyDesc.fixtures.
        b2Body* body = createBody(*world, bodyDesc, fixtures);
        _bodies.push_back({body, bodyDesc.name, std::move(bodyDesc.properties)});
        // Grows in step with _bodies, so a body's place here equals its index in the file;
        // createJoint and the images below rely on that.
        _bodyList.push_back(body);
        for (std::size_t i = 0; i < fixtures.size(); ++i)
            _fixtures.push_back({fixtures[i], bodyDesc.fixtures[i].name,
                                 std::move(bodyDesc.fixtures[i].properties)});
    }
    // Joints last: their springs are tuned from the finished bodies' masses.
    for (RubeJointDesc& jointDesc : desc.joints) {
        b2Joint* joint = createJoint(*world, jointDesc, _bodyList);
        _joints.push_back({joint, jointDesc.name, std::move(jointDesc.properties)});
        _jointList.push_back(joint);
    }
    _images = std::move(desc.images);
    // Images hold only an index until now, because no body existed when they were read. A negative
    // index marks an image attached to no body.
    for (RubeImage& image : _images)
        image.body = image.bodyIndex >= 0 ? _bodyList[image.bodyIndex] : nullptr;
    // A plain pointer, taken before ownership passes to the caller.
    _world = world.get();
    return world;
}

std::unique_ptr<b2World> RubeScene::readFromFile(const std::string& sceneName) {
    // Done here as well as in readFromString, so that a file that cannot be found also leaves the
    // scene empty.
    reset();
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(sceneName);
    std::vector<uint8_t> bytes =
        path.empty() ? std::vector<uint8_t>{} : files.getDataFromFile(path);
    // A missing file and an empty one end up the same here: neither has any bytes to parse.
    if (bytes.empty()) {
        ENG_LOGE("rube: cannot read scene %s", sceneName.c_str());
        return nullptr;
    }
    std::string error;
    std::unique_ptr<b2World> world =
        readFromString(std::string(bytes.begin(), bytes.end()), sceneName, error);
    if (!world) ENG_LOGE("rube: scene %s refused: %s", sceneName.c_str(), error.c_str());
    return world;
}

// --- Lookups ------------------------------------------------------------------------------

template <class T>
T* RubeScene::firstNamed(const std::vector<Record<T>>& records, const std::string& name) {
    // Records are in file order, so the first of several equal names wins. An empty name finds the
    // first unnamed object.
    for (const Record<T>& record : records)
        if (record.name == name) return record.object;
    return nullptr;
}

template <class T>
std::vector<T*> RubeScene::allNamed(const std::vector<Record<T>>& records,
                                    const std::string& name) {
    std::vector<T*> found;
    for (const Record<T>& record : records)
        if (record.name == name) found.push_back(record.object);
    return found;
}

// Finds a record by comparing addresses, without following the pointer, so an object of another
// world is simply not found. The returned pointer goes stale at the next read.
template <class T>
const RubeScene::Record<T>* RubeScene::recordOf(const std::vector<Record<T>>& records,
                                                const T* object) {
    if (!object) return nullptr;
    for (const Record<T>& record : records)
        if (record.object == object) return &record;
    return nullptr;
}

b2Body* RubeScene::getBodyByName(const std::string& name) const {
    return firstNamed(_bodies, name);
}
std::vector<b2Body*> RubeScene::getBodiesByName(const std::string& name) const {
    return allNamed(_bodies, name);
}
std::string RubeScene::getBodyName(const b2Body* body) const {
    const Record<b2Body>* record = recordOf(_bodies, body);
    // An unnamed body and one unknown to this scene both give an empty string; getBodyIndex tells
    // them apart.
    return record ? record->name : std::string();
}
int RubeScene::getBodyIndex(const b2Body* body) const {
    const Record<b2Body>* record = recordOf(_bodies, body);
    // The record lies inside the vector's storage, so its distance from the start is the body's
    // index: 2 for the third body, -1 for an unknown one.
    return record ? static_cast<int>(record - _bodies.data()) : -1;
}

b2Fixture* RubeScene::getFixtureByName(const std::string& name) const {
    return firstNamed(_fixtures, name);
}
std::vector<b2Fixture*> RubeScene::getFixturesByName(const std::string& name) const {
    return allNamed(_fixtures, name);
}
std::string RubeScene::getFixtureName(const b2Fixture* fixture) const {
    const Record<b2Fixture>* record = recordOf(_fixtures, fixture);
    return record ? record->name : std::string();
}

b2Joint* RubeScene::getJointByName(const std::string& name) const {
    return firstNamed(_joints, name);
}
std::vector<b2Joint*> RubeScene::getJointsByName(const std::string& name) const {
    return allNamed(_joints, name);
}
std::string RubeScene::getJointName(const b2Joint* joint) const {
    const Record<b2Joint>* record = recordOf(_joints, joint);
    return record ? record->name : std::string();
}

// The pointer leads into the scene's own list, so it must not be kept past the next read or the
// scene's life.
const RubeImage* RubeScene::getImageByName(const std::string& name) const {
    for (const RubeImage& image : _images)
        if (image.name == name) return &image;
    return nullptr;
}
std::vector<const RubeImage*> RubeScene::getImagesByName(const std::string& name) const {
    std::vector<const RubeImage*> found;
    for (const RubeImage& image : _images)
        if (image.name == name) found.push_back(&image);
    return found;
}
// Unlike the lookups that go through recordOf, a null body is a real question here: it returns the
// images attached to no body.
std::vector<const RubeImage*> RubeScene::getImagesOnBody(const b2Body* body) const {
    std::vector<const RubeImage*> found;
    for (const RubeImage& image : _images)
        if (image.body == body) found.push_back(&image);
    return found;
}

namespace {
const RubeProperties& noProperties() {
    // One shared empty object that lives to the end of the program, so getters that return a
    // reference have something to refer to when the object is unknown.
    static const RubeProperties empty;
    return empty;
}
} // namespace

const RubeProperties& RubeScene::getCustomProperties(const b2Body* body) const {
    const Record<b2Body>* record = recordOf(_bodies, body);
    return record ? record->properties : noProperties();
}
const RubeProperties& RubeScene::getCustomProperties(const b2Fixture* fixture) const {
    const Record<b2Fixture>* record = recordOf(_fixtures, fixture);
    return record ? record->properties : noProperties();
}
const RubeProperties& RubeScene::getCustomProperties(const b2Joint* joint) const {
    const Record<b2Joint>* record = recordOf(_joints, joint);
    return record ? record->properties : noProperties();
}

template <class V>
std::vector<b2Body*> RubeScene::bodiesWith(const std::string& name, const V& value) const {
    // The type of value selects which entries count: searching for the float 1 does not find an
    // int property of 1. If a body repeats a name with the same type, only the first entry is
    // compared.
    std::vector<b2Body*> found;
    for (const Record<b2Body>& record : _bodies) {
        const V* held = record.properties.find<V>(name);
        if (held && *held == value) found.push_back(record.object);
    }
    return found;
}

std::vector<b2Body*> RubeScene::getBodiesByCustomInt(const std::string& name, int value) const {
    return bodiesWith(name, value);
}
std::vector<b2Body*> RubeScene::getBodiesByCustomFloat(const std::string& name, float value) const {
    // Compares exactly, with no tolerance. A property written as 0.1 is narrowed to float on
    // reading and so equals 0.1f, but a value reached by arithmetic may miss.
    return bodiesWith(name, value);
}
std::vector<b2Body*> RubeScene::getBodiesByCustomString(const std::string& name,
                                                        const std::string& value) const {
    return bodiesWith(name, value);
}
std::vector<b2Body*> RubeScene::getBodiesByCustomBool(const std::string& name, bool value) const {
    return bodiesWith(name, value);
}

} // namespace eng
