#pragma once
// The gallery: the wall of saved heroes, six to a page. The player drags a
// hero to a new place on the wall (remembered), taps one to edit it in the
// lab, pages through the wall, starts a new hero for a chosen family member,
// and deletes heroes in delete mode. Deleted heroes stay in the file as
// tombstones until their page is found empty or the gallery opens again.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"
#include "game/characters/modelCollection.h"

#include <array>
#include <vector>

class CustomPopupPanel;
class NUVRO_Button;
class NUVRO_HintManager;
class NUVRO_MessageBox;
namespace eng {
class ParticleSystem;
class Sprite;
} // namespace eng

namespace capecrew {

class Sticker;

class GalleryScene : public NUVRO_PageLayer {
  public:
    static constexpr int kHeroesPerPage = 6;
    /// Tag of the delete badge on a picture.
    static constexpr int kBadgeTag = 992;
    /// Z-orders of the delete confirmation box, the hint and the smoke.
    static constexpr int kBoxZOrder = 103;
    static constexpr int kHintZOrder = 91;
    static constexpr int kSmokeZOrder = 10;
    static constexpr const char* kBackground = "Gallery_Background.jpg";

    /// Returns an autoreleased initialised gallery, or nullptr.
    static GalleryScene* create();
    /// A new scene holding a new gallery, or nullptr.
    static eng::Scene* scene();

    GalleryScene();
    ~GalleryScene() override;
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    /// The back key: as the back button while no picture is held.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // Buttons.
    void pressedAdd(eng::Ref* sender);
    /// Delete off pressed: delete mode on.
    void trash_close(eng::Ref* sender);
    /// Delete on pressed: delete mode off.
    void trash_open(eng::Ref* sender);
    void pressedNext(eng::Ref* sender);
    void pressedPrev(eng::Ref* sender);
    void pressedBack(eng::Ref* sender);
    /// A picture pressed: lifted, or in delete mode asked about.
    void stickerPressed(eng::Ref* sender);
    /// A family member chosen on the new-hero panel (the button's tag).
    void popUpDressup_MenuButtonCallback(eng::Ref* button);
    /// The new-hero panel closed.
    void popUpDressup_BackButtonCallback(eng::Ref* sender);
    /// Yes on the delete box (its tag is the hero id); its close.
    void messageBoxDelete_delete_result(eng::Ref* sender);
    void messageBoxDelete_close_result(eng::Ref* sender);

    /// Shows the pictures of the current page (moving on when it is empty).
    void loadPage();
    /// Removes the heroes marked deleted and saves.
    void clearInitPage();
    /// Slides the wall out, loads the page and slides it in (forward: to the left).
    void animationInOut(bool forward);
    void animationIn();
    /// Badges and sway on every shown picture.
    void showDeleteButtons();
    /// Badges off, pictures still and upright.
    void hideDeleteButtons();
    /// The empty gallery: arrows hidden and a hint pointing at the new button.
    void refreshTutorial();

    /// Pages for a number of heroes (tombstones included).
    static int pageCount(int heroes);
    /// Default place k (0 to 5) of a page, in background-picture points.
    static eng::Vec2 defaultPlace(int k);
    /// The width of a hero's picture on the wall, in points, for a window.
    static float pictureWidthFor(eng::Size window);
    /// A stored gallery position shown in the container, and back.
    static eng::Vec2 toScreen(eng::Vec2 stored, eng::Size window, eng::Size background);
    static eng::Vec2 toStored(eng::Vec2 shown, eng::Size window, eng::Size background);
    /// The page the gallery reopens on after a new hero: where the hero will be stored.
    static int pageForNewHero(const std::vector<modelCharacter*>& heroes);
    /// True when a picture moved less than 1 % of the window height on both axes.
    static bool isTap(eng::Vec2 pressedAt, eng::Vec2 releasedAt, float windowHeight);

    int getPageIndex() const { return _pageIndex; }
    int getPageCount() const { return _pageCount; }
    bool getDeleteMode() const { return _deleteMode; }
    const std::vector<Sticker*>& getShownPictures() const { return _shown; }
    Sticker* getHeldPicture() const { return _held; }
    modelCollection* getCollection() const { return _collection.get(); }
    eng::Node* getContainer() const { return _container; }
    eng::Vec2 getContainerRest() const { return _containerRest; }
    NUVRO_HintManager* getHint() const { return _hint; }
    NUVRO_MessageBox* getDeleteBox() const { return _deleteBox; }
    CustomPopupPanel* getFamilyPanel() const { return _familyPanel; }
    NUVRO_Button* getNewButton() const { return _newButton; }
    NUVRO_Button* getDeleteOnButton() const { return _deleteOn; }
    NUVRO_Button* getDeleteOffButton() const { return _deleteOff; }
    NUVRO_Button* getNextButton() const { return _next; }
    NUVRO_Button* getPrevButton() const { return _prev; }
    NUVRO_Button* getBackButton() const { return _back; }

  private:
    void buildButtons();
    NUVRO_Button* addButton(const char* file, void (GalleryScene::*callback)(eng::Ref*),
                            float widthShare);
    Sticker* makePicture(modelCharacter* hero, int k);
    void fadeArrow(NUVRO_Button* arrow, bool shown);
    void storePosition(Sticker* picture);
    void dropHeldPicture();
    /// Opens the lab for a new hero of a family member.
    void startNewHero(int characterType);
    bool hasHeroes() const;
    eng::Vec2 inContainer(eng::Touch* touch) const;

    eng::RefPtr<modelCollection> _collection;
    eng::Size _backgroundSize{768, 1366};
    eng::Node* _container = nullptr; // children of the page from here on
    eng::Vec2 _containerRest;
    std::vector<Sticker*> _shown; // children of the container
    float _lastPictureWidth = 0;
    Sticker* _held = nullptr;
    eng::Vec2 _heldPressedPosition;
    eng::Vec2 _touchBeganPoint;
    int _pageIndex = 0;
    int _pageCount = 0;
    int _topZOrder = 0;
    bool _deleteMode = false;
    NUVRO_MessageBox* _deleteBox = nullptr;
    eng::ParticleSystem* _smoke = nullptr;
    NUVRO_HintManager* _hint = nullptr;
    CustomPopupPanel* _familyPanel = nullptr;
    NUVRO_Button* _newButton = nullptr;
    NUVRO_Button* _deleteOff = nullptr;
    NUVRO_Button* _deleteOn = nullptr;
    NUVRO_Button* _next = nullptr;
    NUVRO_Button* _prev = nullptr;
    NUVRO_Button* _back = nullptr;
};

} // namespace capecrew
