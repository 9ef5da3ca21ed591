#pragma once
// One part (front or back) of a costume piece worn by a CharacterNode, or
// the free copy of a piece the player drags in the lab. It carries the
// identity of the piece, the layer and place it belongs to, its snap
// tolerance and the categories it hides; the decisions are the character
// node's and the lab's.

#include "NUVRO/NUVRO_TouchObject.h"

#include <string>
#include <vector>

namespace capecrew {

class DressObject : public NUVRO_TouchObject {
  public:
    /// Returns an autoreleased part of a picture file, or nullptr when it cannot be loaded.
    static DressObject* create(const std::string& fileName);
    /// Returns an autoreleased part of a sprite frame (no file name), or nullptr.
    static DressObject* createWithSpriteFrame(eng::SpriteFrame* frame);

    /// Every end of a followed touch reports a release, wherever the finger is.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    /// A cancelled touch reports a release too (the lab decides what it means).
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    using NUVRO_TouchObject::setSelectorRelease;
    void setSelectorRelease(NUVRO_Selector selector) override;

    /// The piece's catalogue id (not the touch object's free id).
    int getIdObject() const override { return _objectId; }
    void setIdObject(int id) override { _objectId = id; }

    /// Categories hidden while this piece is worn.
    std::vector<int>& getHideList() { return _hideList; }
    const std::vector<int>& getHideList() const { return _hideList; }
    virtual bool getIsBackObject() const { return _isBackObject; }
    virtual void setIsBackObject(bool back) { _isBackObject = back; }
    virtual int getFinalLayer() const { return _finalLayer; }
    virtual void setFinalLayer(int layer) { _finalLayer = layer; }
    /// Snap tolerance in hundredths of the screen-derived length.
    virtual int getRadius() const { return _radius; }
    virtual void setRadius(int radius) { _radius = radius; }
    /// The category has default pieces: exchange yes, throw away no.
    virtual bool getDeleteNotAllow() const { return _deleteNotAllowed; }
    virtual void setDeleteNotAllow(bool notAllowed) { _deleteNotAllowed = notAllowed; }
    virtual int getIdCategory() const { return _categoryId; }
    virtual void setIdCategory(int id) { _categoryId = id; }
    /// Object id of the piece this one depends on; below 1: none.
    virtual int getDep_idOwner() const { return _ownerId; }
    virtual void setDep_idOwner(int id) { _ownerId = id; }
    /// Pulled off and waiting for the next put-on to be removed.
    virtual bool getToDelete() const { return _toDelete; }
    virtual void setToDelete(bool toDelete) { _toDelete = toDelete; }

  private:
    void releaseFollowedTouch();

    std::vector<int> _hideList;
    bool _isBackObject = false;
    int _finalLayer = 0;
    int _objectId = -1;
    int _radius = 9;
    bool _deleteNotAllowed = false;
    int _categoryId = -1;
    int _ownerId = -1;
    bool _toDelete = false;
    NUVRO_Selector _release;
};

} // namespace capecrew
