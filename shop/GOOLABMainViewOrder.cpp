/*
 * Draws a random slime order, scores the made slime against it and shows both on screen.
 * drawDingDan only returns the order, while the card and the scoring read the target from
 * DataManager, so an order has to be stored there before either runs. Orders and made slimes are
 * parallel lists of colour, decoration and glitter per slot, with colour 0 for an empty slot.
 * scoreDingDan computes the result and leaves the view alone; DingDanPanDuan turns it into the
 * price, flags and timed marks. init_slime paints the box from the current values, not the target
 * ones.
 */
#include "shop/GOOLABMainView.h"

#include "engine/Action.h"
#include "engine/Widgets.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "shop/MainViewCommon.h"

using namespace engine;
using namespace mainview;

namespace {

// Recipe d's colour in slot s.
int recipeColour(int d, int s) { return word(GOOLABManager::DingDanTemplate + 7 * d + s); }

// The first decoration k (1..6) whose running weight sum in level column `col` reaches r; 0 when
// none; lowered to `cap`.
int drawDecoration(int r, int col, int cap) {
    int sum = 0, k = 0;
    for (int i = 1; i <= 6; ++i) {
        sum += word(GOOLABManager::ZhuangShiWeight + 6 * (i - 1) + col);
        // Equality counts as reached, so a first weight of 10 takes r from 0 to 10.
        if (r <= sum) {
            k = i;
            break;
        }
    }
    // The cap comes after the draw, so decorations above it turn into the cap and are not drawn
    // again: with cap 2, a drawn 5 becomes 2. A result of 0 stays 0.
    return k > cap ? cap : k;
}

}  // namespace

// ---------------------------------------------------------------- the order and its score

int GOOLABMainView::DingDan::lines() const {
    int n = 0;
    // Only the colour decides whether a slot is a line; decoration and glitter are not looked at.
    for (int c : yanse)
        if (c != 0) ++n;
    return n;
}

// Orders for made 0 to 2 have fixed shapes with little chance in them; from made 3 on, the level's
// weight columns decide. All chance comes through rnd, so equal inputs and an equal run of values
// give the same order, and an added or moved call shifts the draws after it. rnd must not return a
// negative value, because the remainders serve as choices and percent rolls.
GOOLABMainView::DingDan GOOLABMainView::drawDingDan(int made, int level, const std::function<int()>& rnd,
                                                    const std::vector<int>& lineTags) {
    DingDan o;
    // Taken for every order, so it uses up the first random value even where only a mixed order
    // from made 3 on reads it.
    const int coin = rnd() % 2;
    // Fills one slot from a one-based line tag: tag 1 is slot 0. The range is not checked here, so
    // callers must pass tags that lie within the slots.
    auto line = [&](int t, int recipe, int decoration, bool glitter) {
        o.yanse[static_cast<std::size_t>(t - 1)] = recipeColour(recipe, t - 1);
        o.zhuangshi[static_cast<std::size_t>(t - 1)] = decoration;
        o.shan[static_cast<std::size_t>(t - 1)] = glitter;
    };
    if (made <= 0) {
        line(1, 1 + rnd() % 3, 1, false);
    } else if (made == 1) {
        int recipe = rnd() % 2 == 0 ? 3 : 4;
        line(1, recipe, 1 + rnd() % 2, false);
        // Both lines come from the same recipe. The first is decorated and plain, the second
        // glitters and has no decoration.
        line(2, recipe, 0, true);
    } else if (made == 2) {
        for (int t = 1; t <= 3; ++t) line(t, 5, 1, true);
        o.hun = true;
    } else {
        // L picks among six columns for the shared decoration, m among five for everything else.
        // Level 0 gives L = 1 and m = 1, level 6 gives L = 6 and m = 5.
        const int L = level < 1 ? 1 : (level > 6 ? 6 : level);
        const int m = L < 5 ? L : 5;
        // Drawn before it is known whether the order is mixed, and used only if it is. Level 2
        // reads column 1 with cap 3.
        const int shared = drawDecoration(rnd() % 100, L - 1, L + 1);

        const int r = rnd() % 100;
        int s = 0, recipe = 1;
        for (int d = 0; d <= 30; ++d) {
            // s is the running sum of column m, cut to an int at each step, so fractions do not
            // build up. The first row whose sum exceeds r wins: with weights 20 and 30, r = 19
            // picks recipe 0 and r = 20 picks recipe 1. If no sum exceeds r, recipe stays 1.
            s = static_cast<int>(GOOLABManager::getInstance()->getFloat(GOOLABManager::DingDanWeight + 5 * d + m - 1) +
                                 static_cast<float>(s));
            if (r < s) {
                recipe = d;
                break;
            }
        }
        // Mixing needs a second colour. A recipe without one skips the roll, so it also uses one
        // random value fewer.
        if (recipeColour(recipe, 1) != 0) o.hun = rnd() % 100 < word(494 + m);
        int n = 0;
        for (int slot = 0; slot < kDingDanSlots; ++slot)
            if (recipeColour(recipe, slot) != 0) ++n;
        // Tags above the recipe's colour count are dropped: a recipe with two colours ignores tag
        // 3. The order of the tags is the order of the draws below.
        for (int t : lineTags) {
            if (t < 1 || t > n) continue;
            // In a mixed order the lines share one decoration and one glitter choice; otherwise
            // each line rolls its own, the decoration first.
            int decoration = o.hun ? shared : drawDecoration(rnd() % 100, m - 1, m + 1);
            bool glitter = o.hun ? coin == 1 : rnd() % 100 < word(499 + m);
            line(t, recipe, decoration, glitter);
        }
    }
    // The first three orders go through boxes 1, 2 and 3 in turn; later ones take a random box
    // from 1 to 6.
    o.hezi = made <= 2 ? (made < 0 ? 1 : made + 1) : rnd() % 6 + 1;
    return o;
}

// Compares each wanted line with all the bowls, so it does not matter which slot the player used
// for a colour. A line matches only if colour, glitter and decoration agree in the same bowl.
GOOLABMainView::Score GOOLABMainView::scoreDingDan() {
    DataManager* d = dm();
    const auto target = d->getTargetYanSeGOOLAB();
    const auto targetDeco = d->getTargetZhuangShiGOOLAB();
    const auto targetShan = d->getTargetShanGOOLAB();
    const auto colours = d->getCurrentYanSeGOOLAB();
    const auto decos = d->getCurrentZhuangShiGOOLAB();
    const auto shan = d->getCurrentShanGOOLAB();
    // A condition on the whole order: if the mixing differs, no line can match, though the extras
    // and the box below still count.
    const bool hunMatches = d->getNeedHunGOOLAB() == d->getTargetHunGOOLAB();

    Score sc;
    // The count is then used as the range of slots to compare, so the target's colours must be
    // packed from slot 0 without gaps.
    for (int i = 0; i < kDingDanSlots; ++i)
        if (at(target, i) != 0) ++sc.lines;
    sc.matched.assign(static_cast<std::size_t>(sc.lines), false);
    for (int i = 0; i < sc.lines; ++i) {
        const int c = at(target, i);
        const int want = at(targetDeco, i);
        const bool glitter = at(targetShan, i);
        // The search goes on after a hit: each fitting bowl adds its price, but the line counts as
        // matched once.
        for (int j = 0; j < kDingDanSlots; ++j) {
            if (at(colours, j) != c) continue;
            if (at(shan, j) != glitter || at(decos, j) != want || !hunMatches) continue;
            sc.price += idWord(GOOLABManager::YanSePrice, c, 7);
            if (glitter) sc.price += word(GOOLABManager::ShanPrice);
            if (want != 0) sc.price += idWord(GOOLABManager::ZhuangShiPrice, want);
            sc.matched[static_cast<std::size_t>(i)] = true;
        }
        if (sc.matched[static_cast<std::size_t>(i)]) ++sc.matchCount;
    }
    // Ribbon and small ornament add their price without being compared with the order.
    sc.price += idWord(GOOLABManager::CaiDaiPrice, d->getCaiDaiGOOLAB()) +
                idWord(GOOLABManager::ZhuangShiPrice, d->getZhuangshiXiaoJianGOOLAB());
    // The box is one more possible match, so an order of three lines can reach a matchCount of 4.
    if (d->getHeziCurrentTypeGOOLAB() == d->getHeziTypeGOOLAB()) {
        sc.boxMatched = true;
        sc.price += idWord(GOOLABManager::HeziPrice, d->getHeziTypeGOOLAB());
        ++sc.matchCount;
    }
    return sc;
}

// Spreads the filled bowls over seven segments of the slime. Entries are one-based positions in
// the list of filled bowls: three bowls give 1, 1, 2, 2, 3, 3, 3, so the third fills the last
// three segments.
std::array<int, 7> GOOLABMainView::segmentBowls(int count) {
    static const std::array<int, 7> kTable[7] = {
        {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 3}, {1, 2, 2, 3, 4, 4, 4},
        {1, 2, 2, 3, 4, 5, 5}, {1, 2, 3, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7},
    };
    // An empty slime gets all zeros, which the caller reads as "no bowl" and skips.
    if (count < 1 || count > 7) return {};
    return kTable[count - 1];
}

// The word becomes part of picture paths. A shape outside 1 to 6 gives an empty string.
const char* GOOLABMainView::heziWord(int shape) {
    static const char* const kWords[6] = {"fang", "san", "xing", "liu", "yuan", "xin"};
    return shape >= 1 && shape <= 6 ? kWords[shape - 1] : "";
}

// ---------------------------------------------------------------- order card and scoring

void GOOLABMainView::init_dingdan() {
    Node* card = find("root/dingdan");
    if (!card) return;
    DataManager* d = dm();
    if (Node* q = card->getChildByName("queren")) q->setVisible(false);
    setTexture(card->getChildByName("hezi_yangshi"), "y_dianmian/y_yangshi_" + num(d->getHeziTypeGOOLAB()) + ".png");
    const bool hun = d->getTargetHunGOOLAB();
    if (Node* stir = card->getChildByName("jiaoban")) stir->setVisible(hun);
    setTexture(card->getChildByName("di1"), hun ? "y_dianmian/y_di.png" : "y_dianmian/y_di2.png");
    Node* style = card->getChildByName("style");
    if (!style) return;
    const auto colours = d->getTargetYanSeGOOLAB();
    const auto decos = d->getTargetZhuangShiGOOLAB();
    const auto shan = d->getTargetShanGOOLAB();
    for (Node* line : style->getChildren()) {
        // The card's line nodes carry one-based tags, the lists are zero-based.
        const int slot = line->getTag() - 1;
        const int deco = at(decos, slot);
        if (Node* z = line->getChildByName("zhuangshi")) {
            // The picture is set only for a real decoration, so no file numbered 0 is asked for.
            if (deco != 0) setTexture(z, "y_dianmian/y_zhuangshi_" + num(deco) + ".png");
            z->setVisible(deco != 0);
        }
        if (Node* g = line->getChildByName("liangfen")) g->setVisible(at(shan, slot));
        const int colour = at(colours, slot);
        setTexture(line, "y_dianmian/y_yanse_" + num(colour) + ".png");
        line->setVisible(colour != 0);
    }
}

float GOOLABMainView::DingDanPanDuan() {
    const Score sc = scoreDingDan();
    price = sc.price;
    for (int i = 0; i < sc.lines; ++i) {
        const bool ok = sc.matched[static_cast<std::size_t>(i)];
        // i and ok are captured by value because sc is gone by the time the delayed call runs.
        after(0.5f * static_cast<float>(i), [this, i, ok] { addDingDanFuHao(i + 1, ok); });
    }
    // 8 lies above the seven line tags and stands for the box. A wrong box gets no mark at all.
    if (sc.boxMatched) after(0.5f * static_cast<float>(sc.lines), [this] { addDingDanFuHao(8, true); });
    // Both flags are only raised here, never cleared, so an earlier value survives an order that
    // does not meet the condition.
    if (sc.perfect()) perfect = true;
    if (sc.nothingMatched()) nothingMatched = true;
    return static_cast<float>(sc.lines + 2);
}

void GOOLABMainView::addDingDanFuHao(int line, bool tick) {
    // Looked up again on each call, since the call comes from a timer and the card may be gone by
    // then.
    Node* card = find("root/dingdan");
    if (!card) return;
    Node* target = nullptr;
    if (line > 7) {
        target = card->getChildByName("hezi_yangshi");
    } else if (Node* style = card->getChildByName("style")) {
        target = style->getChildByTag(line);
    }
    if (!target) return;
    Sprite* mark = Sprite::create(tick ? "duigou.png" : "cuowu.png");
    mark->setName(tick ? "duihao" : "cuohao");
    card->addChild(mark);
    // The mark hangs on the card, not on the line, so the line's position has to go through world
    // space to the card's own.
    mark->setPosition(card->convertToNodeSpace(target->getWorldPosition()));
    mark->setScale(0);
    mark->runAction(ScaleTo::create(0.5f, 1));
    SoundManager::getInstance()->playClickToolDouDou();
    // A cross ends here; only a tick goes on to the check animation and the coin sound.
    if (!tick) return;
    Node* check = ReaderManager::getActionNodeFromStudio("y_slime_csb/y_check_ok.csb", kAlignNone, kScaleNone, false, kRefScreen);
    target->addChild(check);
    const Size& cs = target->getContentSize();
    check->setPosition(cs.width / 2, cs.height / 2);
    SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
    // The animation removes itself after two thirds of a second, while the tick or cross stays on
    // the card.
    check->runAction(Sequence::create({DelayTime::create(0.6666667f), RemoveSelf::create()}));
}

// ---------------------------------------------------------------- the made slime in its box

void GOOLABMainView::init_slime() {
    Node* group = find("hezi");
    Node* box = group ? group->getChildByName("hezi") : nullptr;
    if (!box) return;
    DataManager* d = dm();
    const int shape = d->getHeziCurrentTypeGOOLAB();
    const std::string w = heziWord(shape);
    const std::string hezi = "y_zhuangshi/hezi/y_" + w;

    setTexture(box, hezi + "_xia.png");
    setTexture(box->getChildByName("hezi_xia"), hezi + "xia.png");
    setTexture(box->getChildByName("hezi_shang"), hezi + "shang.png");

    Node* bow = group->getChildByName("hudiejie");
    if (bow) {
        setTexture(bow->getChildByName("hudiejie"), "y_zhuangshi/zhuangshi/y_hudie_" + num(shape) + ".png");
        if (Node* ribbons = bow->getChildByName("caidai")) {
            // Ribbons are grouped by box shape and then by ribbon tag. All are hidden first, so at
            // most the chosen one for this shape is left showing.
            for (Node* s : ribbons->getChildren())
                for (Node* r : s->getChildren()) r->setVisible(false);
            if (Node* forShape = ribbons->getChildByTag(shape))
                if (Node* r = forShape->getChildByTag(d->getCaiDaiGOOLAB())) r->setVisible(true);
        }
    }
    const int piece = d->getZhuangshiXiaoJianGOOLAB();
    if (Node* z = box->getChildByName("zhuangshiwu")) {
        if (piece != 0) setTexture(z, hezi + "_shi_" + num(piece) + ".png");
        z->setVisible(piece != 0);
    }

    const bool hun = d->getNeedHunGOOLAB();
    const auto colours = d->getCurrentYanSeGOOLAB();
    const auto shan = d->getCurrentShanGOOLAB();
    const auto decos = d->getCurrentZhuangShiGOOLAB();
    // The coloured bowls in order; the table picks among them, so a gap never shows an empty bowl.
    std::vector<int> bowls;
    for (int j = 0; j < kDingDanSlots; ++j)
        if (at(colours, j) != 0) bowls.push_back(j);
    // With colours in slots 0 and 3, bowls is {0, 3} and the table 1, 1, 1, 2, 2, 2, 2, so
    // segments 0 to 2 show slot 0 and the rest show slot 3.
    const auto table = segmentBowls(static_cast<int>(bowls.size()));
    int segColour[kDingDanSlots] = {}, segShan[kDingDanSlots] = {}, segDeco[kDingDanSlots] = {};
    for (int k = 0; k < kDingDanSlots; ++k) {
        if (table[static_cast<std::size_t>(k)] == 0) continue;
        const int j = bowls[static_cast<std::size_t>(table[static_cast<std::size_t>(k)] - 1)];
        segColour[k] = at(colours, j);
        segShan[k] = at(shan, j) ? 1 : 0;
        segDeco[k] = at(decos, j);
    }
    const bool anyGlitter = GameHelper::getInstance()->ishadValueFromVector(shan, true);
    // Parts drawn once for the whole slime take slot 0's decoration; only the separate segments
    // further down use their own.
    const int deco1 = at(decos, 0);
    auto dressDecoration = [&](Node* z) {
        if (!z) return;
        if (deco1 != 0) setTexture(z, hezi + "_zhuang_" + num(deco1) + ".png");
        z->setVisible(deco1 != 0);
    };

    for (const char* name : {"zhuangtai3", "zhuangtai2", "zhuangtai1"})
        if (Node* n = box->getChildByName(name)) n->setVisible(false);
    Node* mixed = box->getChildByName("zhuangtai4");
    Node* single = box->getChildByName("danse_root");
    if (hun) {
        if (single) single->setVisible(false);
        for (const char* list : {"hunhe1/hunhe", "hunhe2/hunhe"}) {
            Node* pieces = mixed ? findNodeByPath(mixed, list) : nullptr;
            if (!pieces) continue;
            int i = 0;
            for (Node* c : pieces->getChildren()) {
                const std::string& name = c->getName();
                if (name == "hunhe") {
                    // i counts all children, not just the colour pieces, so a piece's place in the
                    // child list picks its segment. Reordering the layout would change the
                    // colours.
                    const int colour = i < kDingDanSlots ? segColour[i] : 0;
                    // Pictures run in blocks of seven colours per piece tag: tag 2 with colour 3
                    // gives 7 * 1 + 3 = 10.
                    if (colour != 0) setTexture(c, hezi + "_" + num(7 * (c->getTag() - 1) + colour) + ".png");
                    c->setVisible(colour != 0);
                } else if (name == "zhuangshi") {
                    dressDecoration(c);
                } else if (name == "liangfen") {
                    c->setVisible(anyGlitter);
                }
                ++i;
            }
        }
        return;
    }
    if (mixed) mixed->setVisible(false);
    if (!single) return;
    if (Node* n = single->getChildByName("shangse")) n->setVisible(false);
    if (Node* n = single->getChildByName("liangfen")) n->setVisible(anyGlitter);
    dressDecoration(single->getChildByName("zhuangshi"));
    Node* segments = single->getChildByName("num1");
    if (!segments) return;
    GameHelper* helper = GameHelper::getInstance();
    for (Node* seg : segments->getChildren()) {
        const std::string& name = seg->getName();
        const int t = seg->getTag();
        // Only children named with a single digit 1 to 7 are segments, and the tag must fit the
        // arrays indexed below.
        if (name.size() != 1 || name[0] < '1' || name[0] > '7' || t < 1 || t > kDingDanSlots) continue;
        const int colour = segColour[t - 1];
        seg->setVisible(colour != 0);
        if (colour == 0) continue;
        const std::string art = "y_zhuangshi/add_tu/" + w + "/y_" + w + num(t) + "_" + num(colour) + ".png";
        setTexture(seg, art);
        const Size& cs = seg->getContentSize();
        // New sprites are added on each call and none are taken away, so a second call on the same
        // nodes would stack them.
        Sprite* glitter = Sprite::create(hezi + "_liang.png");
        glitter->setPosition(cs.width / 2, cs.height / 2);
        glitter->setVisible(segShan[t - 1] != 0);
        seg->addChild(glitter);
        helper->resetSpriteShow(glitter, art, hezi + "_liang.png");
        if (segDeco[t - 1] != 0) {
            const std::string decoArt = hezi + "_zhuang_" + num(segDeco[t - 1]) + ".png";
            Sprite* overlay = Sprite::create(decoArt);
            overlay->setPosition(cs.width / 2, cs.height / 2);
            overlay->setOpacity(130);
            seg->addChild(overlay);
            helper->resetSpriteShow(overlay, art, decoArt);
        }
    }
}
