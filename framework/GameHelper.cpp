/*
 * Most helpers here work on their arguments alone; the one piece of shared state is the picture
 * source that setPaintedPictures stores and getDrawColorPercent calls. Node searches and node
 * copies recurse in file-local functions, while the public methods supply the match test or the
 * null check. The two picture routines walk pixels of four bytes and judge them by alpha against
 * 20. The guide factory attaches the guide to its parent first and then places it over the target,
 * converting through world coordinates.
 */
#include "framework/GameHelper.h"

#include <climits>
#include <cstdint>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "framework/BaseView.h"
#include "framework/HuaDong.h"

using namespace engine;

namespace {

constexpr const char* kTag = "helper";

// Sums with saturation at the int64 range.
int64_t addSat(int64_t a, int64_t b) {
    // The limit is tested by subtraction before adding, because signed overflow is undefined in
    // C++. With b = 5, an a above INT64_MAX - 5 gives INT64_MAX.
    if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
    if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
    return a + b;
}

// The first cast that succeeds decides the kind of copy, so the order of the tests matters for a
// node that fits two of them. The properties set at the end do not include the tag.
Node* copyOne(Node* node) {
    Node* copy = nullptr;
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (label->isBitmapFont()) {
            copy = Label::createWithBMFont("y_fnt/1.fnt", label->getString(), label->getFontSize());
        } else {
            copy = label->cloneText();
        }
    } else if (auto* rt = dynamic_cast<RenderTexture*>(node)) {
        copy = rt->newSpriteFromPicture();
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        copy = sprite->getTexture() ? Sprite::createWithTexture(sprite->getTexture()) : Sprite::create();
    } else if (dynamic_cast<ParticleSystem*>(node)) {
        copy = ParticleSystem::create("Velloridge/lizi.plist");
    } else {
        copy = Node::create();
    }
    copy->setContentSize(node->getContentSize());
    copy->setScaleX(node->getScaleX());
    copy->setScaleY(node->getScaleY());
    copy->setRotationSkewX(node->getRotationSkewX());
    copy->setRotationSkewY(node->getRotationSkewY());
    copy->setName(node->getName());
    copy->setVisible(node->isVisible());
    copy->setOpacity(node->getOpacity());
    copy->setLocalZOrder(node->getLocalZOrder());
    copy->setAnchorPoint(node->getAnchorPoint());
    copy->setPosition(node->getPosition());
    return copy;
}

Node* copyTree(Node* node, bool withChildren) {
    Node* copy = copyOne(node);
    // Once the flag is set the whole subtree is copied, to any depth.
    if (withChildren)
        for (Node* c : node->getChildren()) copy->addChild(copyTree(c, true), c->getLocalZOrder());
    return copy;
}

template <typename Match>
Node* findChild(Node* node, const Match& match) {
    // Two passes make a direct child win over a deeper match even when it is listed later: with
    // children A (holding an X) and X, the second X is returned. Below that, the first child's
    // whole subtree is searched before the next child's. The starting node itself is not tested.
    if (!node || node->getChildrenCount() == 0) return nullptr;
    for (Node* c : node->getChildren())
        if (match(c)) return c;
    for (Node* c : node->getChildren())
        if (Node* hit = findChild(c, match)) return hit;
    return nullptr;
}

}  // namespace

GameHelper* GameHelper::getInstance() {
    static GameHelper* instance = new GameHelper();
    return instance;
}

std::string GameHelper::IntToString(int value) { return std::to_string(value); }

int GameHelper::StringToInt(std::string text) {
    int64_t sum = 0;
    int64_t power = 1;  // 10^k, or 0 once it has left the int64 range
    // Set at k = 18, since ten times 10^18 would pass INT64_MAX. From then on a non-zero digit
    // saturates the sum, while zeros add nothing, so a long run of leading zeros is harmless.
    bool powerOverflow = false;
    for (std::size_t i = text.size(); i-- > 0;) {
        // A code below 48 acts as a negative digit: a space counts as -16, so a space followed by
        // 7 gives 7 - 160 = -153.
        int64_t digit = static_cast<int64_t>(static_cast<unsigned char>(text[i])) - 48;
        if (digit != 0) {
            if (powerOverflow) {
                sum = addSat(sum, digit > 0 ? INT64_MAX : INT64_MIN);
            } else if (digit > 0 ? power > INT64_MAX / digit : power > INT64_MIN / digit) {
                sum = addSat(sum, digit > 0 ? INT64_MAX : INT64_MIN);
            } else {
                sum = addSat(sum, digit * power);
            }
        }
        // The power grows after its use, so the last character weighs 1. For "42" the sum is 2 x
        // 1, then 2 + 4 x 10 = 42.
        if (!powerOverflow) {
            if (power > INT64_MAX / 10) powerOverflow = true;
            else power *= 10;
        }
    }
    // Clamping waits until the whole sum is known, so a partial sum outside the int range can
    // still come back into it.
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

Node* GameHelper::getChildFromNodeByName(Node* node, std::string name) {
    return findChild(node, [&](Node* c) { return c->getName() == name; });
}

Node* GameHelper::getChildFromNodeByNameAndTag(Node* node, std::string name, int tag) {
    return findChild(node, [&](Node* c) { return c->getName() == name && c->getTag() == tag; });
}

bool GameHelper::ishadValueFromVector(std::vector<int> values, int value) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

bool GameHelper::ishadValueFromVector(std::vector<bool> values, bool value) {
    for (bool v : values)
        if (v == value) return true;
    return false;
}

Node* GameHelper::copyNode(Node* node, bool withChildren) {
    if (!node) {
        EERROR(kTag, "copyNode of a missing node");
        return nullptr;
    }
    return copyTree(node, withChildren);
}

void GameHelper::resetSpriteShow(Node* node, std::string mask, std::string picture) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) {
        EERROR(kTag, "resetSpriteShow needs a sprite");
        return;
    }
    // Both files are read before the sprite is touched, so each early return leaves its texture as
    // it was.
    Image maskImage, image;
    if (!maskImage.initWithImageFile(mask) || !image.initWithImageFile(picture)) {
        EERROR(kTag, "resetSpriteShow cannot read %s or %s", mask.c_str(), picture.c_str());
        return;
    }
    if (maskImage.getWidth() != image.getWidth() || maskImage.getHeight() != image.getHeight()) {
        EERROR(kTag, "resetSpriteShow: %s and %s differ in size", mask.c_str(), picture.c_str());
        return;
    }
    const uint8_t* m = maskImage.getData();
    uint8_t* p = image.getData();
    // A mask alpha of 20 clears the pixel and 21 keeps it. Clearing zeroes the colour bytes as
    // well as the alpha.
    for (std::size_t i = 0; i + 3 < image.getDataLen(); i += 4)
        if (m[i + 3] <= 20 && p[i + 3] >= 20) p[i] = p[i + 1] = p[i + 2] = p[i + 3] = 0;
    auto* tex = engine::create<Texture2D>();
    if (tex->initWithImage(image, picture)) sprite->setTexture(tex);
}

HuaDong* GameHelper::createJianTouWithTag(int tag, Node* parent, Node* target, float scale, const std::string& message,
                                          bool touchAnywhere) {
    if (!dynamic_cast<BaseView*>(parent) || !target) {
        EERROR(kTag, "a gesture guide needs a view to report to and a target");
        return nullptr;
    }
    HuaDong* guide = HuaDong::create();
    if (!guide || !guide->initWithtag(tag)) return nullptr;
    guide->setTouchAnywhere(touchAnywhere);
    parent->addChild(guide, 0);
    guide->setName("jiantou_line");
    guide->setShuoMing(message);
    // The target's position is in its own parent's coordinates, hence the way through world space.
    // A target without a parent is taken to be in world coordinates already.
    Vec2 world = target->getParent() ? target->getParent()->convertToWorldSpace(target->getPosition())
                                     : target->getPosition();
    guide->setPosition(parent->convertToNodeSpace(world));
    guide->setRotationSkewX(target->getRotationSkewX());
    guide->setRotationSkewY(target->getRotationSkewY());
    // Multiplying keeps the scale the guide already has: 0.5 on a target scaled 2 with `scale` 1.5
    // gives 1.5.
    guide->setScaleX(guide->getScaleX() * target->getScaleX() * scale);
    guide->setScaleY(guide->getScaleY() * target->getScaleY() * scale);
    return guide;
}

namespace {
// Being a function-local static, the source is built on first use, so registration does not depend
// on the order in which files are initialised.
GameHelper::PaintedPictures& paintedPictures() {
    static GameHelper::PaintedPictures pictures;
    return pictures;
}
}  // namespace

void GameHelper::setPaintedPictures(PaintedPictures pictures) { paintedPictures() = std::move(pictures); }

float GameHelper::getDrawColorPercent(std::string file) {
    if (!paintedPictures()) return 0;
    auto [base, painted] = paintedPictures()(file);
    if (!base || !painted || base->getWidth() != painted->getWidth() || base->getHeight() != painted->getHeight())
        return 0;
    const uint8_t* b = base->getData();
    const uint8_t* d = painted->getData();
    long changed = 0, unchanged = 0;
    for (std::size_t i = 0; i + 3 < base->getDataLen(); i += 4) {
        // Only the base picture's alpha decides whether a pixel counts; a change in the painted
        // copy's alpha alone is not a change.
        if (b[i + 3] < 20) continue;
        if (b[i] == d[i] && b[i + 1] == d[i + 1] && b[i + 2] == d[i + 2])
            ++unchanged;
        else
            ++changed;
    }
    // Avoids 0 / 0 for a picture without opaque pixels. With 300 changed and 900 unchanged the
    // result is 25.
    if (changed + unchanged == 0) return 0;
    return static_cast<float>(changed) / static_cast<float>(changed + unchanged) * 100.0f;
}
