// The achievement detail, opened by the achievement list on itself: the description, a progress
// bar, the reward (gold or a shop decoration) and the claim button "lingqu", shown once the goal
// is met and until the reward is claimed. A claim is stored at once.
//
// Layout "y_slime_csb/y_chengjiu_xiangxi.csb", under "root": "icon", "msg", "jdt" (with the bar
// "loading"), "lingqu", "suo", "type1" (gold, with the text "qian"), "type2" (decoration pictures
// tagged with the achievement id that unlocks them), "type3" (claimed mark), "close".
#pragma once

#include <string>

#include "shop/GOOLABPopupView.h"

class GOOLABChengJiuXiangXiView : public GOOLABPopupView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "remove_it": closes the detail; the list gets "close_xiangxi_jiesuo" when a reward was
    // claimed here.
    void callback(const std::string& message) override;
    // Fills the detail for achievement id (1 to 20).
    void show(int id);

    int getChengjiuId() const { return chengjiu_id; }
    bool hasClaimed() const { return lingqu_now; }
    const char* kindName() const override { return "GOOLABChengJiuXiangXiView"; }

private:
    void claim();

    bool lingqu_now = false;
    int chengjiu_id = 0;
};
