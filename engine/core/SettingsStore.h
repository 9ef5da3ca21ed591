#pragma once
// The key-value settings store: typed values with defaults, kept in one file
// in the writable directory, saved atomically. An unreadable file leaves the
// defaults in force and is moved aside (never silently lost).

#include <map>
#include <string>

namespace eng {

class SettingsStore {
public:
    static SettingsStore& getInstance();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    double getDouble(const std::string& key, double defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const { return _values.count(key) != 0; }

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    /// Writes the store to its file if anything changed; returns false on failure.
    bool flush();

    /// Points the store at a file and loads it (the director does this at start).
    void load(const std::string& filePath);
    const std::string& filePath() const { return _filePath; }
    /// Forgets every value (tests).
    void clear();
    /// Number of times the file has been written (tests).
    int writeCount() const { return _writeCount; }

    /// The name of the settings file in the writable directory.
    static constexpr const char* kFileName = "settings.xml";

private:
    std::map<std::string, std::string> _values;
    std::string _filePath;
    bool _dirty = false;
    int _writeCount = 0;
};

} // namespace eng
