/*
 * Finds and reads asset files, and writes the player's files so that a reader sees either the old
 * content or the new. Names are resolved by fullPathForFilename(), which tries the search paths in
 * order and refuses names leading out of the permitted folders; the asset readers go through it,
 * while readWholeFile(), writeFileAtomically() and moveAside() take paths as given. Failures come
 * back as false or an empty result, with the reason kept in one string shared by the whole
 * process.
 */
#include "engine/core/FileUtils.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool (*g_atomicWriteHook)(const std::string&) = nullptr;
// Success does not clear this, so it means something only straight after a failed call.
std::string g_lastError;

// Failures are the caller's to log (one line naming the file); the reason is
// kept for that line and shown in debug logs.
bool fail(const char* what, const std::string& path, const char* why) {
    g_lastError = why;
    ENG_LOGD("files: %s %s: %s", what, path.c_str(), why);
    return false;
}

// An empty string stays empty; adding a slash would turn it into the file system root.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// True when path (absolute) names something inside directory, judged on the
// normalised text so that "root/a/../../x" does not count as inside.
bool isInside(const std::string& path, const std::string& directory) {
    if (directory.empty()) return false;
    std::string normal = fs::path(path).lexically_normal().string();
    std::string base = withSlash(fs::path(directory).lexically_normal().string());
    // The base ends in a slash, so with root "/a/b" the path "/a/bc" is outside, and so is
    // "/a/b/../c", which normalises to "/a/c". The size test excludes the directory itself.
    return normal.size() > base.size() && normal.compare(0, base.size(), base) == 0;
}

// $XDG_DATA_HOME/capecrew, else ~/.local/share/capecrew, else a temp folder.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are passed over, since they would make the location depend on the current
    // directory.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "capecrew/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/capecrew/";
    std::error_code ignored;
    std::string temp = withSlash(fs::temp_directory_path(ignored).string()) + "capecrew/";
    ENG_LOGW("files: no HOME or XDG_DATA_HOME; keeping the player's files in %s", temp.c_str());
    return temp;
}

bool writeAll(int fd, const uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        // write() may take only part of the data, so the loop moves on by what was accepted. A
        // signal interruption is retried; a result of 0 counts as failure, which keeps the loop
        // from spinning forever.
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable (best effort: some file systems refuse).
void syncDirectoryOf(const std::string& path) {
    std::string directory = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so its directory is the current one.
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils files;
    return files;
}

// --- Asset lookup ---------------------------------------------------------------

void FileUtils::addSearchPath(const std::string& directory) {
    if (directory.empty()) return;
    std::string path = withSlash(directory);
    for (const auto& existing : _searchPaths)
        if (existing == path) return;
    _searchPaths.push_back(path);
}

void FileUtils::clearSearchPaths() {
    _searchPaths.clear();
}

// Checks the name piece by piece between slashes and rejects only a piece that is exactly "..":
// "a/../b" fails at its second piece, while "a..b" passes. An embedded NUL is rejected because C
// file calls would stop reading the name there.
bool FileUtils::isSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') {
        // The player's files and the asset roots may be named in full; nothing else.
        bool allowed = name.find('\0') == std::string::npos && isInside(name, getWritablePath());
        for (const auto& root : _searchPaths)
            allowed = allowed || isInside(name, root);
        if (!allowed) {
            g_lastError = "refused: outside the asset folders and the player's folder";
            ENG_LOGD("files: refused '%s': outside the asset folders and the player's folder",
                     name.c_str());
            return "";
        }
        return isRegularFile(name) ? name : "";
    }
    if (!isSafeRelativeName(name)) {
        g_lastError = "refused: a name with '..' would leave the asset folders";
        ENG_LOGD("files: refused '%s': a name with '..' would leave the asset folders",
                 name.c_str());
        return "";
    }
    // The first root holding a regular file of this name wins, so folders added earlier override
    // later ones.
    for (const auto& root : _searchPaths) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

// A missing file and an empty one both give an empty vector; isFileExist() tells them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        g_lastError = "not found among the assets";
        return {};
    }
    return readWholeFile(path);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getDataFromFile(name);
    return std::string(bytes.begin(), bytes.end());
}

// --- The writable directory -------------------------------------------------------

std::string FileUtils::getWritablePath() const {
    // The default is worked out once, on first need, and then kept. The folder is created on each
    // call, so it comes back if deleted meanwhile; the path is returned even when creation fails.
    if (_writablePath.empty()) _writablePath = defaultWritablePath();
    std::error_code error;
    fs::create_directories(_writablePath, error);
    if (error)
        ENG_LOGE("files: cannot create the folder %s: %s", _writablePath.c_str(),
                 error.message().c_str());
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& directory) {
    _writablePath = withSlash(directory);
}

// --- Whole files -----------------------------------------------------------------------

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    // The temporary file sits beside the target because rename() replaces atomically only within
    // one file system. The process id keeps two running copies from writing to the same temporary
    // file.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot write", path, std::strerror(errno));
    }
    // The data is flushed to disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete content.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // Saved now because close() and unlink() may change errno before the failure is reported.
    int savedErrno = errno;
    // close() stands first in the expression so that the descriptor is released even when writing
    // failed.
    ok = (::close(fd) == 0) && ok;
    // A hook returning false makes the write fail as an I/O error after the data is complete but
    // before the target is touched.
    if (ok && g_atomicWriteHook && !g_atomicWriteHook(temp)) {
        ok = false;
        savedErrno = EIO;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    // On failure the temporary file is removed and the previous file at path stays as it was.
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("cannot write", path, std::strerror(savedErrno));
    }
    syncDirectoryOf(path);
    return true;
}

bool FileUtils::writeStringAtomically(const std::string& path, const std::string& text) {
    return writeFileAtomically(path, text.data(), text.size());
}

std::vector<uint8_t> FileUtils::readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("cannot read", path, std::strerror(errno));
        return {};
    }
    std::vector<uint8_t> bytes;
    struct stat info;
    // open() also succeeds on a directory, so the type is checked on the descriptor already held.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail("cannot read", path, "not a regular file");
        ::close(fd);
        return {};
    }
    // The size is only a hint for the allocation; reading goes on until read() returns 0, so a
    // file that grew is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[64 * 1024];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            fail("cannot read", path, std::strerror(errno));
            // Partial content is dropped, so a read error gives nothing rather than a cut-off
            // file.
            bytes.clear();
            break;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

std::string FileUtils::moveAside(const std::string& path) {
    // The director's clock is used, so under virtual time the new name is predictable.
    auto seconds = static_cast<long long>(Director::getInstance()->getClock().secondsSince1970());
    std::string base = path + ".unreadable-" + std::to_string(seconds);
    std::string target = base;
    // Never overwrite an earlier copy kept aside in the same second.
    std::error_code ignored;
    // With path "save" at second 100 the names tried are "save.unreadable-100", then
    // "save.unreadable-100-2", then "-3" and so on.
    for (int n = 2; fs::exists(fs::path(target), ignored); ++n)
        target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        fail("cannot move aside", path, std::strerror(errno));
        return "";
    }
    return target;
}

const std::string& FileUtils::lastError() {
    return g_lastError;
}

void FileUtils::setAtomicWriteHook(bool (*hook)(const std::string& tempPath)) {
    g_atomicWriteHook = hook;
}

} // namespace eng
