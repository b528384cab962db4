// The skeletal-animation runtime's stand-in.
//
// One shared factory loads skeleton data (armatures and their animations) and texture atlases,
// and builds the display node of a loaded armature; a display plays one of its armature's
// animations a number of times. The stand-in draws nothing of a skeleton: a display is a plain
// node of its armature's size (times the load scale) that keeps the animation and the play count
// it was last asked for.
//
// File formats (JSON assets, read through FileUtils, at most 1 MiB, parsed without recursion):
//   skeleton data  {"name": "shui", "armature": [{"name": "shui_armature", "size": [w, h],
//                   "animation": [{"name": "shui_animation"}, ...]}, ...]}
//   texture atlas  {"name": "shui", "imagePath": "shui_tex.png", "width": w, "height": h}
// "size", "width" and "height" are optional. A missing or malformed file is refused (false, one
// logged error) and changes nothing. Data loaded under a name already in use replaces it; an
// empty name stands for the file's own "name".
//
// Main thread only. A director reset forgets everything loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class ArmatureDisplay : public Node {
public:
    static ArmatureDisplay* create(const std::string& armature, const Size& size, std::vector<std::string> animations);
    const char* kindName() const override { return "armature"; }

    const std::string& getArmatureName() const { return armature_; }
    const std::vector<std::string>& getAnimationNames() const { return animations_; }
    // Starts the named animation with the play count as given (the runtime reads 0 as forever and
    // a negative count as the animation's own); false, and nothing changes, when the armature has
    // no animation of that name.
    bool play(const std::string& animation, int times);
    bool isPlaying() const { return !playing_.empty(); }
    const std::string& getAnimationName() const { return playing_; }
    int getPlayTimes() const { return times_; }
    std::string getDebugImage() const override { return armature_ + (playing_.empty() ? "" : ":" + playing_); }

private:
    std::string armature_;
    std::vector<std::string> animations_;
    std::string playing_;
    int times_ = 0;
};

class SkeletonFactory {
public:
    // The shared factory, made on first use.
    static SkeletonFactory* getInstance();

    bool loadSkeletonData(const std::string& file, const std::string& name = "", float scale = 1);
    bool loadTextureAtlas(const std::string& file, const std::string& name = "", float scale = 1);
    // A new display (autoreleased) of the armature from the data of that name (empty: any loaded
    // data); null when no such armature is loaded. Skins are not modelled and the atlas name is
    // not consulted.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armature, const std::string& data = "",
                                          const std::string& skin = "", const std::string& atlas = "");

    // What has been loaded, in load order (file names), for checks.
    const std::vector<std::string>& getLoadedFiles() const { return loaded_; }
    bool hasTextureAtlas(const std::string& name) const;

private:
    SkeletonFactory() = default;
    struct Armature {
        std::string name;
        Size size;
        std::vector<std::string> animations;
    };
    struct Data {
        std::string name;
        std::vector<Armature> armatures;
    };
    struct Atlas {
        std::string name;
        std::string image;
        Size size;
    };
    std::vector<Data> data_;
    std::vector<Atlas> atlases_;
    std::vector<std::string> loaded_;
};

}  // namespace engine
