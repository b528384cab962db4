// Small utilities the screens share: number and text conversion, node searches, vector
// membership, a display copy of a node, masking a picture by another, the gesture-guide factory
// and the share of a picture that painting changed.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"

class HuaDong;

namespace engine {
class Image;
}

class GameHelper {
public:
    static GameHelper* getInstance();

    // The base picture of a file and its painted copy, as the painting manager (a spare
    // component) keeps them; registered at start-up. Unset, nothing was painted.
    using PaintedPictures = std::function<std::pair<engine::Image*, engine::Image*>(const std::string& file)>;
    static void setPaintedPictures(PaintedPictures pictures);

    // Decimal text, with a leading minus sign for negative numbers.
    std::string IntToString(int value);
    // 0 for an empty text; otherwise the sum over the characters, from the last (k = 0), of
    // (code - 48) x 10^k. A text of digits gives its value; one too large for an int gives
    // INT_MAX (INT_MIN for a sum below the range). Other text gives a meaningless number.
    int StringToInt(std::string text);
    // The first direct child of that name, else the same search inside each child in order.
    engine::Node* getChildFromNodeByName(engine::Node* node, std::string name);
    engine::Node* getChildFromNodeByNameAndTag(engine::Node* node, std::string name, int tag);
    bool ishadValueFromVector(std::vector<int> values, int value);
    bool ishadValueFromVector(std::vector<bool> values, bool value);
    // A detached node that looks like `node` (sprite, text, bitmap text in "y_fnt/1.fnt", render
    // texture as a sprite, any particle system as "Velloridge/lizi.plist", other nodes as plain
    // nodes), with its content size, scales, rotation skews, name, visibility, opacity, local z,
    // anchor and position; with `withChildren` its children copied the same way. Null (logged)
    // for a null node.
    engine::Node* copyNode(engine::Node* node, bool withChildren);
    // Clears the picture's pixels where the mask's alpha is 20 or less (and the picture's 20 or
    // more) and gives the result to the sprite as its texture. Nothing (logged) when the node is
    // not a sprite, a picture cannot be read or the two differ in size.
    void resetSpriteShow(engine::Node* sprite, std::string mask, std::string picture);
    // A gesture guide of the tag over `target`, named "jiantou_line", as a child of `parent`
    // (which must be a BaseView). Null (logged) for a bad tag or parent.
    HuaDong* createJianTouWithTag(int tag, engine::Node* parent, engine::Node* target, float scale,
                                  const std::string& message, bool touchAnywhere);
    // The percentage (0 to 100) of the picture's opaque pixels (alpha 20 or more) whose colour
    // differs in its painted copy; 0 when it has none or the two copies differ in size.
    float getDrawColorPercent(std::string file);

private:
    GameHelper() = default;
};
