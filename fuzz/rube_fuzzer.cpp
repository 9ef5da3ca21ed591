// RUBE scenes (the physics games' worlds). A refused scene gives a reason
// and leaves the scene object empty; a scene that loads has its bodies,
// joints and images where the world has them and runs for a second of steps
// without Box2D stopping the program. In the physics scene node every
// picture stays at a finite place: a world that diverges (contradictory
// joints can make Box2D's solver do so) is stopped instead.

#include "engine/core/FileUtils.h"
#include "engine/rube/RubeScene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/physics/b2dRUBENode.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

namespace {

using capecrew::fuzz::check;

void checkScene(const eng::RubeScene& scene, b2World& world) {
    check(scene.getWorld() == &world, "the scene answers for another world");
    check(static_cast<int>(scene.getBodies().size()) == world.GetBodyCount(),
          "the scene's bodies are not the world's");
    check(static_cast<int>(scene.getJoints().size()) == world.GetJointCount(),
          "the scene's joints are not the world's");
    for (std::size_t i = 0; i < scene.getBodies().size(); ++i)
        check(scene.getBodyIndex(scene.getBodies()[i]) == static_cast<int>(i),
              "a body's index is not its place");
    for (const eng::RubeImage& image : scene.getImages()) {
        bool free = image.bodyIndex < 0;
        check(free ? image.body == nullptr
                   : image.body == scene.getBodies().at(static_cast<std::size_t>(image.bodyIndex)),
              "an image hangs on the wrong body");
        check(image.scale > 0 && std::isfinite(image.renderOrder), "an image of no size");
        const std::string& file = image.file;
        bool climbs = file == ".." || file.rfind("../", 0) == 0 ||
                      file.find("/../") != std::string::npos ||
                      (file.size() >= 3 && file.compare(file.size() - 3, 3, "/..") == 0);
        check(file.empty() || (file.front() != '/' && !climbs),
              "an image file climbs out of the assets");
    }
}

void run(b2World& world) {
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60.0f, 8, 3);
}

bool worldIsFinite(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (!body->GetPosition().IsValid() || !std::isfinite(body->GetAngle())) return false;
    return true;
}

void checkPictures(const capecrew::b2dRUBENode& node) {
    for (const auto& info : node.getImageInfos())
        check(std::isfinite(info->sprite->getPositionX()) &&
                  std::isfinite(info->sprite->getPositionY()) &&
                  std::isfinite(info->sprite->getRotation()),
              "a picture left the finite numbers");
}

} // namespace

CAPECREW_FUZZ_TARGET(rube) {
    using namespace capecrew::fuzz;
    setUp();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        eng::RubeScene scene;
        std::string error;
        std::unique_ptr<b2World> world = scene.readFromString(text, "scene.json", error);
        if (!world) {
            check(!error.empty(), "a refused scene gives no reason");
            check(scene.getBodies().empty() && scene.getImages().empty() &&
                      scene.getWorld() == nullptr,
                  "a refused scene keeps part of itself");
            return 0;
        }
        checkScene(scene, *world);
        run(*world);
    }
    // The node reads the same bytes from a file and makes its sprites.
    writeScratch("scene.json", data, size);
    {
        capecrew::b2dRUBENode* node = capecrew::b2dRUBENode::create();
        node->retain();
        resetLog();
        node->loadWorld("scene.json", {100, 100}, 50);
        check(node->getWorld() != nullptr, "the node refused a scene the loader took");
        check(node->getImageInfos().size() == node->getChildrenCount(),
              "the node's pictures are not its sprites");
        for (int i = 0; i < 90; ++i)
            node->update(1.0f / 60.0f);
        checkPictures(*node);
        check(node->isStalled() || worldIsFinite(*node->getWorld()),
              "a world left the finite numbers and kept running");
        node->clear();
        node->release();
    }
    clearScratch();
    endRun();
    return 0;
}
