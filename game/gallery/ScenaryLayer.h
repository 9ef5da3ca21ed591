#pragma once
// The photo scene: it stores the new hero in the collection as soon as it is
// made, shows the hero in a picture frame with applause and glitter, saves a
// photo of the framed hero through the platform (asking for the permission
// when needed), and continues to the gallery or, after the identikit
// challenge, to the hub.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Image;
class Scene;
class Sprite;
} // namespace eng
class NUVRO_Button;

namespace capecrew {

class CharacterNode;

class ScenaryLayer : public NUVRO_PageLayer {
  public:
    /// The frame picture, the overlay laid over the hero in the photo, and the wallpaper.
    static constexpr const char* kFramePicture = "Salvataggio_background.jpg";
    static constexpr const char* kOverlayPicture = "Salvataggio_background_layer.png";
    static constexpr const char* kWallpaper = "page_dressup.jpg";
    /// Z-order of the privacy box.
    static constexpr int kPrivacyBoxZOrder = 103;
    /// Seconds between the "saving" message and the photo being taken.
    static constexpr float kPhotoDelay = 1.0f;

    /// Returns an autoreleased scene holding one new page, or nullptr.
    static eng::Scene* scene();
    /// Returns an autoreleased initialised page, or nullptr.
    static ScenaryLayer* create();

    ScenaryLayer();
    ~ScenaryLayer() override;
    bool init() override;
    void onEnter() override;
    /// Only the buttons take touches.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override { return false; }
    /// The back key continues like the continue button.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// Continue: to the gallery after a dress-up or an edit, to the hub after the identikit.
    void pressedBack(eng::Ref* sender);
    /// Photo: asks for the permission, or explains the refusal, or takes the photo.
    void pressedSavePhoto(eng::Ref* sender);
    /// Stores the current hero in "collection.xml" (a new hero, or replacing its stored self).
    void saveModel();
    /// The photo's node tree: the frame picture at its own size, the hero, the overlay.
    eng::RefPtr<eng::Sprite> createPhotoPost();
    /// The photo as an image (RGBA, top row first) the size of the frame picture; null
    /// when nothing can be rendered.
    eng::RefPtr<eng::Image> createImage();
    /// Sends the photo to the platform's photo library.
    void saveScreenshot();
    /// OK on the privacy box: the app's system settings.
    void messageBox_Privacy_OK_result(eng::Ref* sender);
    /// Answers of the platform: 4000 (the permission question was answered) tries again.
    void onResponseNotified(eng::Ref* response);

    /// Where the buttons and the frame go on a window.
    struct Layout {
        eng::Vec2 continueButton;
        eng::Vec2 photoButton;
        float frameTop = 0;
        float frameWidth = 0;
    };
    static Layout layoutFor(eng::Size window);
    /// Where the hero stands in the frame picture: a fraction of the picture's height
    /// (0 when the type or body is unknown: the hero then stays at (0, 0)) and its scale.
    struct HeroPlace {
        float heightFraction = 0;
        float scale = 0.85f;
    };
    static HeroPlace heroPlace(int characterTypeId, int bodyType);
    /// Scales and places a hero inside a frame picture by the table above.
    static void placeHero(CharacterNode* hero, eng::Sprite* picture, int characterTypeId,
                          int bodyType);

    eng::Sprite* getFrame() const { return _frame; }
    CharacterNode* getCharacter() const { return _character; }
    NUVRO_Button* getContinueButton() const { return _continueButton; }
    NUVRO_Button* getPhotoButton() const { return _photoButton; }

  private:
    /// A hero node of the current model (the defaults when there is none), or nullptr.
    CharacterNode* makeHero() const;
    void showPrivacyBox();

    eng::Sprite* _frame = nullptr;       // children of the page
    CharacterNode* _character = nullptr; // a child of the frame
    NUVRO_Button* _continueButton = nullptr;
    NUVRO_Button* _photoButton = nullptr;
};

} // namespace capecrew
