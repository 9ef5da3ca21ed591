#pragma once
// One costume piece of the catalogue (a sticker in the sticker catalogue):
// its images, layers, offsets from its category's anchor and its rules.

#include <string>

namespace capecrew {

class configObject {
  public:
    virtual ~configObject() = default;

    int id = -1;
    int categoryId = 0;
    int order = -1;
    bool isDefault = false;
    /// Object id of the piece this one needs on the character; below 1: none.
    int ownerId = -1;
    std::string frontFile; // already carries the character's file prefix
    std::string backFile;
    int level1 = 1;
    int level2 = 1;
    int radius = 9;
    int difflevel = 1;
    float offsetx = 0, offsetx_ca = 0, offsetx_cg = 0;
    float offsety = 0, offsety_ca = 0, offsety_cg = 0;
    float scale = 1;
    /// Comma-separated category ids hidden while the piece is worn.
    std::string hideList;
    bool animation = false;
    std::string soundName;

    /// The offset of the piece for a body shape (101 and 102 have their own).
    float offsetXForBody(int bodyShape) const;
    float offsetYForBody(int bodyShape) const;
    void print() const {}
};

} // namespace capecrew
