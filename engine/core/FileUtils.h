#pragma once
// Asset lookup and the writable directory. Assets are found by name under a
// list of asset roots (a name may carry sub-folders); names that come from
// data never escape the roots. The writable directory holds the player's files.
// Failures are reported by the results and lastError(), never logged here:
// the caller writes the one log line that names the file.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
  public:
    static FileUtils& getInstance();

    /// Adds a root in which asset names are looked up (searched in order added).
    void addSearchPath(const std::string& directory);
    /// Forgets every root.
    void clearSearchPaths();
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    /// The full path of an asset name, or "" when it is not found or would
    /// leave the asset roots. An absolute path inside
    /// the writable directory or a root is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    /// True when the asset (or absolute path) exists as a regular file.
    bool isFileExist(const std::string& name) const;
    /// The whole file as bytes (empty when missing, refused or unreadable).
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    /// The whole file as text (the same bytes as getDataFromFile).
    std::string getStringFromFile(const std::string& name) const;

    /// The writable directory, ending with '/'; created on first use. By default
    /// $XDG_DATA_HOME/capecrew/, else ~/.local/share/capecrew/.
    std::string getWritablePath() const;
    /// Overrides the writable directory ("" goes back to the default).
    void setWritablePath(const std::string& directory);

    /// Writes data to path through a temporary file in the same folder,
    /// flushed and renamed over the old file. Returns false on failure (the
    /// old file is then untouched).
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
    static bool writeStringAtomically(const std::string& path, const std::string& text);
    /// Reads an absolute path whole (empty on failure).
    static std::vector<uint8_t> readWholeFile(const std::string& path);
    /// Moves path aside to path + ".unreadable-<seconds>" (plus "-2", "-3"... when
    /// taken); returns the new name or "".
    static std::string moveAside(const std::string& path);
    /// True for a relative name with no ".." part (what data may name).
    static bool isSafeRelativeName(const std::string& name);
    /// Why the last failed read, write or move failed (for the caller's log line).
    static const std::string& lastError();

    /// For tests: a hook called after the temporary file is written and
    /// before the rename; returning false simulates a crash at that moment.
    static void setAtomicWriteHook(bool (*hook)(const std::string& tempPath));

  private:
    std::vector<std::string> _searchPaths;
    mutable std::string _writablePath;
};

} // namespace eng
