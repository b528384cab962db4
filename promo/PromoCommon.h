// Pieces the promotion views share: icon sprites, spinners, name cuts, the draw without
// repetition, the wait for the lists, the slides in and out, the taps on buttons and app slots,
// and the banner rule when a view leaves.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/BaseView.h"
#include "promo/AppManager.h"

namespace promo {

// A sprite of the app's decoded icon (an empty sprite when the image holds no pixels).
engine::Sprite* iconSprite(const APP_TYPE& app);
// Scales the sprite on each axis to `size` (nothing for a sprite without size).
void fitTo(engine::Sprite* sprite, const engine::Size& size);
// The turning "app_loading" spinner: scale 0.5, a turn every 8 s.
engine::Sprite* makeSpinner();
// The displayed name: the first 18 bytes of a name of 19 bytes or more.
std::string cutName(const std::string& name);
// Sets the text of the label child `name` of `parent` (nothing when it is not a label).
void setLabel(engine::Node* parent, const std::string& name, const std::string& text);
// Draws one entry of the pool without repetition (rand() modulo its size); -1 when empty.
int drawFromPool(std::vector<int>& pool);
// 0, 1, ..., n - 1.
std::vector<int> indexPool(std::size_t n);
// Whether another promotion view still keeps the banner hidden: a child "app_view",
// "tuichu_view" or "cai_view" of `parent`, or "cai_view" on UiLayer.
bool promoViewShown(engine::Node* parent);
// Opens the app of `list` whose name is `slotName` through the Java side (download or link;
// a package name or link that AppLink refuses is logged and not passed on);
// false when the list has no such app.
bool openApp(const std::string& slotName, const std::vector<APP_TYPE>& list);
// `point` (in `from`'s space) in `to`'s space.
engine::Vec2 convertBetween(engine::Node* from, engine::Node* to, const engine::Vec2& point);

// With the lists there (`ready`), fills the slots now; else runs `retry` on the view every 0.1 s
// (the repeating action tagged `tag`, which `retry` stops once the lists are there).
void fillOrWait(engine::Node* view, bool ready, int tag, const std::function<void()>& fill,
                std::function<void()> retry);
// The view starts one window width to the left and slides in over 0.5 s (back-out ease).
void slideInFromLeft(engine::Node* view);
// The view slides one window width to the right over 0.5 s (back-in ease), runs `last` when
// given, and removes itself.
void slideOutRight(engine::Node* view, std::function<void()> last = nullptr);
// The first of `parent`'s children named in `names` that the touch hits becomes the view's click
// node; false when none does (or there is no parent).
bool clickFirstNamed(BaseView* view, engine::Node* parent, std::initializer_list<const char*> names,
                     const engine::Vec2& world);
// When `click` is an app slot (a child of a node named `slotParent`), opens its app of `list`
// and answers true.
bool openSlotApp(engine::Node* click, const char* slotParent, const std::vector<APP_TYPE>& list);

}  // namespace promo
