#pragma once
// The loaded catalogue "imageData.xml" for one configuration and package:
// one modelCharacterConfig per character type.

#include "game/characters/modelCharacterConfig.h"

#include <map>
#include <memory>
#include <string>

namespace capecrew {

class modelPackConfig {
  public:
    virtual ~modelPackConfig() = default;

    /// Loads the characters of one pack (nothing happens when that pack is
    /// already loaded). A missing or broken file leaves no characters.
    void loadData(int configurationId, int packageId);
    /// The same from a document already in memory (file name for the log only).
    void loadFromText(const std::string& xml, int configurationId, int packageId,
                      const std::string& sourceName);
    /// The configuration of a character type; an absent id is a configuration
    /// error and throws std::out_of_range.
    modelCharacterConfig* getModelCharacterConfig(int characterId) const;
    /// The same, or nullptr, for callers that can carry on without it.
    modelCharacterConfig* findModelCharacterConfig(int characterId) const;
    /// Deletes every character configuration (the current ids stay).
    void cleanData();

    virtual int getCurrentConfigurationId() const { return _configurationId; }
    virtual void setCurrentConfigurationId(int id) { _configurationId = id; }
    virtual int getCurrentPackageId() const { return _packageId; }
    virtual void setCurrentPackageId(int id) { _packageId = id; }

    const std::map<int, std::unique_ptr<modelCharacterConfig>>& getCharacters() const {
        return _characters;
    }
    void print() const {}

    /// The catalogue's file name.
    static constexpr const char* kFileName = "imageData.xml";

  private:
    std::map<int, std::unique_ptr<modelCharacterConfig>> _characters;
    int _configurationId = 0;
    int _packageId = 0;
};

} // namespace capecrew
