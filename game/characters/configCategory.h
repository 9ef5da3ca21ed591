#pragma once
// A costume category of one character: where its pieces sit, how they
// layer, and the pieces themselves.

#include "game/characters/configObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace capecrew {

enum CategoryType {
    CATEGORY_BACKGROUND = 0,
    CATEGORY_DRESS = 1,
    CATEGORY_BODY = 2,
    CATEGORY_MODEL = 3
};

class configCategory {
  public:
    virtual ~configCategory() = default;

    /// Pieces by order when any has an order above 0, otherwise by id. The
    /// map is the caller's; the pieces stay owned by the category.
    std::map<int, configObject*> getOrderedMap() const;

    std::map<int, std::unique_ptr<configObject>> objectsById;
    std::map<int, configObject*> objectsByOrder; // not owned
    int id = 0;
    int level = 1;
    std::string iconFile;
    float x = 0, x_ca = 0, x_cg = 0;
    float y = 0, y_ca = 0, y_cg = 0;
    bool onlyOne = true;
    int difflevel = 1;
    bool hasDefaults = false;
    std::string hideList;
    int type = CATEGORY_BACKGROUND;

    /// The anchor of the category for a body shape (101 and 102 have their own).
    float anchorXForBody(int bodyShape) const;
    float anchorYForBody(int bodyShape) const;
    void print() const {}
};

/// The positive ids of a comma-separated id list ("12,0,-3,14" gives 12, 14).
std::vector<int> parseIdList(const std::string& list);

/// Body shapes whose layout and image variants differ from the plain one.
constexpr int kBodyShapeLarge = 101; // "_cg" attributes, "_CG" images
constexpr int kBodyShapeTall = 102;  // "_ca" attributes, "_CA" images

} // namespace capecrew
