#pragma once
// The key-value settings store: typed values with defaults, kept in one file
// in the writable directory, saved atomically. An unreadable file leaves the
// defaults in force and is moved aside (never silently lost).

#include <map>
#include <string>

namespace eng {

class SettingsStore {
  public:
    /// The store of the current writable directory (it follows the directory
    /// when the host or a test changes it, flushing pending changes first).
    static SettingsStore& getInstance();

    /// Typed reads: the stored value, or defaultValue when the key is absent
    /// or its text does not read as that type.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    double getDouble(const std::string& key, double defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    /// Typed writes; they reach the file at the next flush.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    /// Writes the store to its file if anything changed; returns false on failure.
    bool flush();

    /// Points the store at another file and loads it (flushing pending changes
    /// to the old one first); until the writable directory changes it stays there.
    void load(const std::string& filePath);
    /// The file the store reads and writes.
    const std::string& filePath() const;
    /// Forgets every value (tests).
    void clear();
    /// Number of times the file has been written (tests).
    int writeCount() const { return _writeCount; }

    /// The name of the settings file in the writable directory.
    static constexpr const char* kFileName = "settings.xml";

  private:
    /// Loads the file of the current writable directory if the store is not bound to it.
    SettingsStore& bound() const;
    void set(const std::string& key, std::string text);
    const std::string* find(const std::string& key) const;
    void readFile();
    bool save(); // writes the values to the current file if they changed

    std::map<std::string, std::string> _values;
    std::string _filePath;
    std::string _boundDirectory; // the writable directory the file was chosen for
    bool _dirty = false;
    bool _keepOffFile = false; // an unreadable file could not be kept aside: never overwrite it
    int _writeCount = 0;
};

} // namespace eng
