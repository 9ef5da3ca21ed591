#pragma once
// The player's saved heroes, kept in "collection.xml" in the writable
// directory. Every screen that needs the heroes makes its own collection and
// so reads the file afresh; the file is the shared state.

#include "game/characters/modelCharacter.h"

#include <string>
#include <vector>

namespace capecrew {

class modelCollection : public modelBase {
  public:
    /// Reads "collection.xml", writing an empty one first when there is none.
    modelCollection();
    /// The same on another file (tests and tools).
    explicit modelCollection(const std::string& filePath);

    /// Appends the heroes of the file; false when it cannot be read or parsed.
    /// A damaged file is kept aside (never overwritten by the next save) and
    /// the heroes before the damage are recovered.
    bool loadFromFile();
    /// Writes the whole list, replacing the file atomically; false on failure.
    bool saveToFile();
    /// Stores a hero (new: reusing a deleted hero's place, or appended; a stored one
    /// replaces its entry, or is appended when the file no longer has it) and saves.
    void updateCharacterAndSave(modelCharacter* character);
    /// 1 for an empty collection, else the largest id (at least 0) plus 1; past
    /// the largest int, the smallest positive id not in use.
    int getNewId() const;
    void removeCharacter(int id);
    void removeCharacterAndSave(int id);
    modelCharacter* getCharacterByID(int id) const;
    /// The heroes in order (the collection keeps them alive).
    virtual std::vector<modelCharacter*> getCharacters() const;
    const std::string& getFilePath() const { return _filePath; }
    void print() const {}

    /// The file's name in the writable directory.
    static constexpr const char* kFileName = "collection.xml";

    /// The document text of a list of heroes (what saveToFile writes).
    static std::string serialize(const std::vector<modelCharacter*>& heroes);

  private:
    void openFile();

    std::vector<eng::RefPtr<modelCharacter>> _characters;
    std::string _filePath;
};

} // namespace capecrew
