// Asset files: one asset root plus search paths inside it, and a writable data folder.
//
// Asset names are relative paths ("common/hui.png"). A name is resolved by trying the
// root itself, then every search path in the order they were added, and the first
// existing regular file wins. Names that are absolute or whose ".." components would
// climb out of the root are refused (logged, treated as missing). The only absolute
// paths accepted are files inside the writable folder (downloads the game saved there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder that holds the assets; "assets" (relative to the working folder) by default.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return root_; }

    // Search paths are folders inside the asset root, tried after the root in the order added.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full filesystem path of an existing asset, or "" when it is missing or refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // File contents; false (and `out` emptied) when the file is missing, refused or unreadable.
    bool getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Contents as a string; "" when missing.
    std::string getStringFromFile(const std::string& name) const;
    // Asset names ("folder/file.ext") of the regular files directly in an asset folder whose names
    // end in `suffix`, sorted; empty when the folder is missing or refused. Search paths are not
    // consulted.
    std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix) const;

    // The folder the program may write to (settings, downloads, saved images); always ends in '/'.
    // Created on first use. Defaults to "userdata/" in the working folder.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Lexically normalised relative name ("a/./b/../c" -> "a/c"); false for absolute names,
    // empty names, names with NUL, and names whose ".." would leave the root.
    static bool normalizeRelativeName(const std::string& name, std::string& out);

    // True when this user may not create or change files in `folder` (its permissions, a
    // read-only file system); false when it may, or when the folder cannot be checked for
    // another reason (what then uses it reports that).
    static bool isFolderWriteProtected(const std::string& folder);

    // Back to the defaults (root "assets", no search paths, default writable folder).
    void resetToDefaults();

    // Changes whenever the root or the search paths change (what a name resolves to may then
    // differ), so that data kept by asset name knows to drop it.
    unsigned getGeneration() const { return generation_; }

private:
    FileUtils();
    std::string resolve(const std::string& name, bool logRefusal) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    unsigned generation_ = 0;
};

}  // namespace engine
