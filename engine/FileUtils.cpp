/*
 * Turns file names into paths and reads the files whole. Relative names are reduced by
 * normalizeRelativeName and then looked up by resolve under the asset root and its search paths;
 * absolute names are accepted only below the writable folder. The reading methods go through
 * resolve, where an empty string means that no file was found or the name was refused. Changes to
 * the root or the search paths raise generation_.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
const char* kTag = "files";
const char* kDefaultRoot = "assets";
const char* kDefaultWritable = "userdata/";

// An empty string stays empty; adding a slash would turn it into the filesystem root.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p.push_back('/');
    return p;
}

// The error_code form does not throw for a missing or unreadable path but gives false, as it does
// for folders.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    // The instance is never deleted, so it can still be used while static objects are being
    // destroyed.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() { resetToDefaults(); }

void FileUtils::resetToDefaults() {
    root_ = kDefaultRoot;
    searchPaths_.clear();
    writablePath_ = kDefaultWritable;
    ++generation_;
}

void FileUtils::setAssetRoot(const std::string& root) {
    root_ = root.empty() ? std::string(".") : root;
    ++generation_;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string norm;
    if (path.empty() || path == "." || path == "./") return;  // the root is always tried first
    if (!normalizeRelativeName(path, norm)) {
        EERROR(kTag, "search path refused (must stay inside the asset root): %s", path.c_str());
        return;
    }
    // Names are compared in normalized form, so "img/" and "./img" both become "img" and are
    // stored once, at the first position.
    for (auto& p : searchPaths_)
        if (p == norm) return;
    searchPaths_.push_back(norm);
    ++generation_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Counted here as well, since an empty list of paths would otherwise clear the old ones
    // without raising the generation.
    ++generation_;
    for (auto& p : paths) addSearchPath(p);
}

// True only when access is denied or the file system is read-only. A missing folder gives false,
// so false does not mean that writing will work. AT_EACCESS tests the effective user, as opening a
// file does.
bool FileUtils::isFolderWriteProtected(const std::string& folder) {
    if (faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

// Splits at both kinds of slash, drops empty and "." parts and lets ".." remove the part before
// it. "a/../b//c.png" gives "b/c.png", while "a/../../b" fails because nothing is left to remove.
// On failure out is empty. It must not be the same string as name, since it is cleared first.
bool FileUtils::normalizeRelativeName(const std::string& name, std::string& out) {
    out.clear();
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos) return false;
    std::vector<std::string> parts;
    size_t i = 0;
    // i may equal the size, which yields an empty last part for a name ending in a slash; that
    // part is skipped.
    while (i <= name.size()) {
        size_t j = name.find_first_of("/\\", i);
        if (j == std::string::npos) j = name.size();
        std::string part = name.substr(i, j - i);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    if (parts.empty()) return false;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out.push_back('/');
        out += parts[k];
    }
    return true;
}

std::string FileUtils::resolve(const std::string& name, bool logRefusal) const {
    if (!name.empty() && name[0] == '/') {
        // Absolute names are accepted only inside the writable folder.
        std::error_code ec;
        // Both paths are made canonical so that links and ".." are resolved before the prefixes
        // are compared.
        fs::path writable = fs::weakly_canonical(fs::absolute(writablePath_, ec), ec);
        fs::path target = fs::weakly_canonical(fs::path(name), ec);
        // The closing slash keeps a sibling such as "/data/user2" from matching the folder
        // "/data/user".
        std::string w = withSlash(writable.string());
        std::string t = target.string();
        if (!ec && t.compare(0, w.size(), w) == 0 && isRegularFile(t)) return t;
        if (logRefusal && (ec || t.compare(0, w.size(), w) != 0))
            EERROR(kTag, "absolute path refused (outside the writable folder): %s", name.c_str());
        return "";
    }
    std::string rel;
    if (!normalizeRelativeName(name, rel)) {
        if (logRefusal) EERROR(kTag, "file name refused (must stay inside the asset root): %s", name.c_str());
        return "";
    }
    std::string root = withSlash(root_);
    // With root "assets" and search path "hd", "a/b.png" is tried as "assets/a/b.png", then
    // "assets/hd/a/b.png". The first hit wins, in the order the paths were added.
    std::string candidate = root + rel;
    if (isRegularFile(candidate)) return candidate;
    for (auto& sp : searchPaths_) {
        candidate = root + sp + "/" + rel;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const { return resolve(name, true); }

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name, true).empty(); }

// An empty file gives true with an empty vector, so only the return value tells it from a failure.
bool FileUtils::getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = resolve(name, true);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        EERROR(kTag, "cannot open %s", path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        EERROR(kTag, "read error in %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> out;
    getDataFromFile(name, out);
    return out;
}

// Zero bytes are kept, as the string is built from a range. A failed read and an empty file both
// give "".
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    if (!getDataFromFile(name, data)) return "";
    return std::string(data.begin(), data.end());
}

// Lists one folder under the root, without subfolders or search paths. The results are sorted
// because directory order is unspecified, and they carry the folder name, so they can be passed
// back to the reading methods.
std::vector<std::string> FileUtils::listFiles(const std::string& folder, const std::string& suffix) const {
    std::vector<std::string> out;
    std::string rel;
    if (!normalizeRelativeName(folder, rel)) return out;
    std::error_code ec;
    // A missing folder sets ec and the loop never starts; an error midway ends it with the names
    // found so far.
    for (fs::directory_iterator it(fs::path(withSlash(root_) + rel), ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        // The length is tested first because the unsigned subtraction would wrap for names shorter
        // than the suffix.
        if (file.size() < suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        if (isRegularFile(it->path().string())) out.push_back(rel + "/" + file);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path.empty() ? std::string(kDefaultWritable) : path);
}

// Creates the folder on demand, and an existing one is no error. If creation fails the path is
// still returned, so the caller must handle a failed write.
std::string FileUtils::getWritablePath() const {
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (ec) EERROR(kTag, "cannot create the writable folder %s: %s", writablePath_.c_str(), ec.message().c_str());
    return writablePath_;
}

}  // namespace engine
