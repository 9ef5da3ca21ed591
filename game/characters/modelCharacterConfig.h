#pragma once
// The catalogue of one character type: its costume categories by id.

#include "game/characters/configCategory.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xpath_node_set;
}

namespace capecrew {

class modelCharacterConfig {
  public:
    virtual ~modelCharacterConfig() = default;

    /// Builds the categories and their pieces from `category` elements.
    void loadCharacter(const pugi::xpath_node_set& categoryNodes);
    /// Deletes every category and its pieces.
    void unloadCharacter();
    /// The category at a position in ascending id order, or nullptr. The
    /// order is listed on the first call and kept afterwards.
    configCategory* getCategoryByIndex(int index);
    configCategory* getCategoryById(int id) const;
    /// Number of categories of type dress.
    int getDressCategoryCount() const;
    /// Appends every default piece, categories and pieces in ascending id order.
    void getDefaultObjects(std::vector<configObject*>& list) const;

    virtual int getCurrentCharacterId() const { return _characterId; }
    virtual void setCurrentCharacterId(int id) { _characterId = id; }
    virtual const std::string& getfilePrefix() const { return _filePrefix; }
    virtual void setfilePrefix(const std::string& prefix) { _filePrefix = prefix; }

    const std::map<int, std::unique_ptr<configCategory>>& getCategories() const {
        return _categories;
    }
    /// The piece with an object id in any category (owner ids are unique), or nullptr.
    configObject* findObjectAnywhere(int objectId) const;
    void print() const {}

  private:
    std::optional<std::vector<int>> _indexCache;
    std::map<int, std::unique_ptr<configCategory>> _categories;
    int _characterId = 0;
    std::string _filePrefix;
};

} // namespace capecrew
