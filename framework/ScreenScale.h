// The window-to-reference scale factors that layouts and code placements use, and the reference
// sizes they are made for. W and H are the director's window size at each call. ScreenManager,
// the navigator, offers them too (it derives from this class).
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

constexpr engine::Size kRefScreen{1210, 680};    // the game's screens, most dialogs, the game's own placements
constexpr engine::Size kRefPanel{1024, 680};     // the consent, authority, promotion and language views, the title's side panels
constexpr engine::Size kRefPortrait{680, 1024};  // the portrait policy panel, the HUD's more-games button

class ScreenScale {
public:
    static float getScreenBigScale(float w, float h);    // max(W / w, H / h): cover
    static float getScreenSmallScale(float w, float h);  // min(W / w, H / h): fit
    static float getScreenBigScale(const engine::Size& ref) { return getScreenBigScale(ref.width, ref.height); }
    static float getScreenSmallScale(const engine::Size& ref) { return getScreenSmallScale(ref.width, ref.height); }
    // The fit scale against kRefScreen: the factor of everything the game places itself.
    static float fitScale() { return getScreenSmallScale(kRefScreen); }
    static float getScreenFullScaleX(float w);  // W / w
    static float getScreenFullScaleY(float h);  // H / h
    // Product of the x (y) scales of the node and all its ancestors.
    static float getScreenNodeScaleX(const engine::Node* node);
    static float getScreenNodeScaleY(const engine::Node* node);
    // Whether every ancestor of the node is visible (the node's own visibility is not tested).
    static bool getScreenNodeVisible(const engine::Node* node);
};
