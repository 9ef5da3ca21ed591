/*
 * Builds a small demonstration scene without any asset files. makeShapeSheet() computes four white
 * shapes, uploads them as one texture and registers them as named sprite frames. The spinning
 * grid, the draggable star and the snapshot then look those frames up by name and tint them, so
 * the sheet has to be made first. The layout is computed from the window size, so it adapts to
 * other proportions.
 */
#include "host/SampleApp.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace capecrew {

namespace {

constexpr int kCell = 64;                                       // pixels of one shape
// The order must match the cases of shapeCoverage(), since the index picks both the drawing and
// the name.
const char* const kShapes[] = {"disc", "ring", "star", "tile"}; // frame names, left to right

// Coverage (0..1) of one pixel centre by each generated shape, in a cell
// whose centre is (0, 0) and whose half-width is 1.
float shapeCoverage(int shape, float x, float y) {
    float r = std::sqrt(x * x + y * y);
    // Softens the outline: coverage rises from 0 to 1 over 1/24 of the half-width, about 1.3
    // pixels in a 64 pixel cell. A distance of 0.02 inside gives 0.48.
    auto edge = [](float distanceInside) { return std::clamp(distanceInside * 24.0f, 0.0f, 1.0f); };
    switch (shape) {
    case 0:
        return edge(0.92f - r);
    case 1:
        // The smaller of the distances to the outer and inner circles decides, which leaves a band
        // between radius 0.55 and 0.92.
        return edge(std::min(0.92f - r, r - 0.55f));
    case 2: {
        float angle = std::atan2(y, x);
        // The outline's radius swings between 0.92 at the tips and 0.18 in the notches, five times
        // per turn, with one tip pointing right at angle 0.
        float radius = 0.55f + 0.37f * std::cos(5 * angle); // five points
        return edge(radius - r);
    }
    default:
        // The nearest side decides, giving a square with half-width 0.85.
        return edge(std::min(0.85f - std::fabs(x), 0.85f - std::fabs(y)));
    }
}

// A strip of four white shapes with soft shading, registered as sprite frames.
void makeShapeSheet() {
    const int width = kCell * 4, height = kCell;
    // Four bytes per pixel: 256 x 64 x 4 = 65536, starting fully transparent.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (int shape = 0; shape < 4; ++shape) {
        for (int py = 0; py < kCell; ++py) {
            for (int px = 0; px < kCell; ++px) {
                // Samples at the pixel's centre and flips y, because rows run downwards: pixel (0,
                // 0) maps to about (-0.984, 0.984), the top left.
                float x = (px + 0.5f) / kCell * 2 - 1, y = 1 - (py + 0.5f) / kCell * 2;
                float alpha = shapeCoverage(shape, x, y);
                // Lighter towards the top left, like light from a window.
                float shade = 0.75f + 0.25f * std::clamp((y - x) * 0.5f + 0.5f, 0.0f, 1.0f);
                // Rows span the whole strip, not one cell: shape 2, row 1, column 3 is pixel 256 +
                // 128 + 3 = 387, at byte 1548.
                uint8_t* p =
                    &pixels[(static_cast<std::size_t>(py) * width + shape * kCell + px) * 4];
                // Shade runs from 0.75 to 1, so grey runs from 191 to 255. It is not multiplied by
                // alpha. White-based pixels let setColor() tint them freely.
                p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * shade);
                p[3] = static_cast<uint8_t>(255 * alpha);
            }
        }
    }
    eng::Image* image = eng::Image::createWithRawData(pixels.data(), width, height);
    eng::Texture2D* texture =
        eng::Director::getInstance()->getTextureCache()->addImage(image, "sample/shapes");
    for (int shape = 0; shape < 4; ++shape) {
        // Each frame is one 64 pixel cell, cut out by its place in the strip.
        eng::Rect rect{static_cast<float>(shape * kCell), 0, kCell, kCell};
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, rect), kShapes[shape]);
    }
}

const eng::Color3B kTints[] = {{255, 90, 80},  {255, 200, 60},  {90, 210, 120},
                               {80, 170, 255}, {190, 120, 255}, {255, 255, 255}};

// Rows of tinted shapes, each turning at its own speed.
class SpinningGrid : public eng::Node {
  public:
    static SpinningGrid* create() { return eng::createAutoreleased<SpinningGrid>(); }

    bool init() override {
        eng::Size window = eng::Director::getInstance()->getWinSize();
        const int columns = 4, rows = 4;
        // Fits the width on tall windows and the middle band on squarer ones.
        float step = std::min(window.width / (columns + 1), window.height * 0.42f / rows);
        // Centres the columns: with a 540x960 window the step is min(108, 100.8) = 100.8, so the
        // first column stands at 270 - 151.2 = 118.8.
        float left = window.width * 0.5f - step * (columns - 1) * 0.5f;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                int index = row * columns + column;
                eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(kShapes[index % 4]);
                // Skipping before both addChild() and push_back() keeps the children and _speeds
                // matched by index.
                if (!sprite) continue;
                // Rows are centred on 60% of the height; row 0 lies 1.5 steps below that line.
                sprite->setPosition(left + step * column,
                                    window.height * 0.6f + step * (row - 1.5f));
                // Adding the row shifts the colours, so a column does not repeat the same tint
                // from one row to the next.
                sprite->setColor(kTints[(index + row) % 6]);
                // Scales the 64 pixel cell to 80% of the step, which leaves gaps between
                // neighbours.
                sprite->setScale(step / kCell * 0.8f);
                // Rows fade from 255 through 215 and 175 to 135.
                sprite->setOpacity(static_cast<uint8_t>(255 - row * 40));
                sprite->setFlippedX(column % 2 == 1);
                addChild(sprite);
                // Odd shapes turn the other way, with speeds from 30 to 90: index 3 gets -(30 +
                // 45) = -75.
                _speeds.push_back((index % 2 ? -1.0f : 1.0f) * (30.0f + 15.0f * (index % 5)));
            }
        }
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        const auto& children = getChildren();
        // Speed i belongs to child i, so children added from elsewhere or reordered would get the
        // wrong speed. The second bound keeps extra children from reading past the speeds.
        for (std::size_t i = 0; i < children.size() && i < _speeds.size(); ++i)
            children[i]->setRotation(children[i]->getRotation() + _speeds[i] * dt);
    }

  private:
    std::vector<float> _speeds;
};

// A big star that follows the finger that presses it.
eng::Sprite* makeDraggableStar(eng::Size window) {
    eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("star");
    if (!star) return nullptr;
    star->setName("draggable");
    // Makes the star's cell 30% of the window's width: 162 in a 540 wide window, a scale of about
    // 2.5.
    star->setScale(window.width * 0.3f / kCell);
    star->setColor({255, 220, 90});
    star->setPosition(window.width * 0.5f, window.height * 0.2f);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [star](eng::Touch* touch, eng::Event*) {
        // The touch is brought into the parent's space to be compared with the star's box, so the
        // star must already be in the scene when touches arrive.
        eng::Vec2 local = star->getParent()->convertToNodeSpace(touch->getLocation());
        if (!star->getBoundingBox().containsPoint(local)) return false;
        star->setColor({255, 150, 60}); // pressed: warmer
        return true;
    };
    listener->onTouchMoved = [star](eng::Touch* touch, eng::Event*) {
        // Moving by the touch's delta keeps the grabbed spot under the finger; setting the touch's
        // position would make the star jump.
        star->setPosition(star->getPosition() + touch->getDelta());
    };
    // Shared by the ended and cancelled events, so an interrupted drag does not leave the pressed
    // colour behind.
    auto release = [star](eng::Touch*, eng::Event*) { star->setColor({255, 220, 90}); };
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, star);
    return star;
}

// A still picture of three overlapping shapes, drawn once into a render texture.
eng::Node* makeSnapshot(eng::Size window) {
    eng::RenderTexture* target = eng::RenderTexture::create(3 * kCell, 2 * kCell);
    if (!target) return nullptr;
    // Held by a RefPtr because the group never joins the scene; it has to live only until it is
    // drawn below.
    eng::RefPtr<eng::Node> group = eng::Node::create();
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(kShapes[i]);
        // Centres are 38.4 pixels apart while cells are 64 wide, so neighbours overlap; the middle
        // one sits higher.
        sprite->setPosition(kCell * (0.9f + 0.6f * i), kCell * (i == 1 ? 1.2f : 0.8f));
        sprite->setColor(kTints[i + 2]);
        group->addChild(sprite);
    }
    // Drawing between begin and end lands in the texture, over a faint white background.
    target->beginWithClear(1, 1, 1, 0.25f);
    target->drawNode(group);
    target->end();
    target->setPosition(window.width * 0.5f, window.height * 0.91f);
    // The smaller ratio keeps the picture's proportions while fitting 45% of the width and 14% of
    // the height: in 540x960 that is min(1.27, 1.05).
    target->setScale(
        std::min(window.width * 0.45f / (3 * kCell), window.height * 0.14f / (2 * kCell)));
    return target;
}

} // namespace

bool SampleApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::Size window = director->getWinSize();
    // Has to run before the grid, the star and the snapshot are built, as their frame lookups
    // depend on it.
    makeShapeSheet();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({24, 36, 64, 255}));
    eng::LayerColor* band =
        eng::LayerColor::create({255, 255, 255, 30}, window.width, window.height * 0.36f);
    band->setPosition(0, window.height * 0.02f);
    scene->addChild(band);
    scene->addChild(SpinningGrid::create());
    if (eng::Node* snapshot = makeSnapshot(window)) scene->addChild(snapshot);
    // Added with order 10 so that it draws above the layers and the grid.
    if (eng::Sprite* star = makeDraggableStar(window)) scene->addChild(star, 10);
    director->runWithScene(scene);
    return true;
}

} // namespace capecrew
