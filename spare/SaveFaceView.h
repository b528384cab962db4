// A dress-up view for one figure ("ren") or a group of figures (the children of "nv_duo"), on
// the layout its screen loads into the UI node. It captures a figure's face or its base piece
// into the snapshot slots of DataManager and shows them in frames, and turns the dress-up
// choices of DataManager into art on the figure's named nodes.
//
// Snapshots. A slot holds one reference of its own to its texture (a window-sized render
// texture): a capture drops the slot's earlier texture (and takes it out of this view when it
// still waits here, outside the window) before it makes the new one. A captured texture keeps
// where the captured node was (its sprite's anchor: the node's world position over the window
// size) and how large it was on screen (its content size), waits at (-window width, -window
// height) until a show operation moves it into a frame, centred and scaled to the frame. A show
// with an empty slot changes nothing. Sources and frames, under the UI node:
//   BY: captured from "di"/"maan", shown in "ren"/"maan";
//   YD: captured from "ren"/"face", shown in each figure's "face" (or "ren"/"face");
//   MM: filled only by other code, shown in "ren"/"mm_face".
//
// Dress-up. Every operation reads its choice number N from DataManager when it runs (and the
// chosen character R, `getSelectRenGOOLAB`, where the art depends on it), sets the art of its
// piece, shows or hides the side pieces and, when its argument is true, plays its particle
// effect. A missing piece, or one that is no sprite, is skipped.
#pragma once

#include "framework/BaseView.h"

class SaveFaceView : public BaseView {
public:
    // Captures: BY from "di"/"maan"; YD (both forms) from "ren"/"face"; MM only empties its slot.
    void onSaveFaceBYGOOLAB();
    void onSaveFaceYDGOOLAB();
    void onSaveFaceMoreGOOLAB();
    void onSaveFaceMMGOOLAB();
    // Shows: BY in "ren"/"maan"; YD moved through the figures' faces in turn (it ends in the
    // last); More a copy ("save_face") in every figure's face; MM in "ren"/"mm_face".
    void addSaveFaceBYGOOLAB();
    void addSaveFaceYDGOOLAB();
    void addSaveFaceMoreGOOLAB();
    void addSaveFaceMMGOOLAB();

    // Make-up.
    void addHuaZhuangTouFaGOOLAB(bool effect);
    void addHuaZhuangErHuanGOOLAB(bool effect);
    void addHuaZhuangXiangLianGOOLAB(bool effect);
    void addHuaZhuangTongKongGOOLAB(bool effect);
    void addHuaZhuangSaiHongGOOLAB(bool effect);
    void addHuaZhuangYanYingGOOLAB(bool effect);
    void addHuaZhuangJieMaoGOOLAB(bool effect);
    void addHuaZhuangKouHongGOOLAB(bool effect);
    // Outfit.
    void addZhuangBanTouFaGOOLAB(bool effect);
    void addZhuangBanErHuanGOOLAB(bool effect);
    void addZhuangBanXiangLianGOOLAB(bool effect);
    void addZhuangBanTouShiGOOLAB(bool effect);
    void addZhuangBanShouNaGOOLAB(bool effect);
    void addZhuangBanLianYiGOOLAB(bool effect);
    void addZhuangBanShangYiGOOLAB(bool effect);
    void addZhuangBanXiaYiGOOLAB(bool effect);
    void addZhuangBanXieGOOLAB(bool effect);
    // Wings: a chosen pair floats the figure and flaps (one flapping action per wing, replaced
    // by a later call); none puts a single figure back at (340, 900).
    void addZhuangBanChiBangGOOLAB(bool effect);
    void addZhuangBanWeiBaGOOLAB(bool effect);
    void addZhuangBanWeiZhuangGOOLAB(bool effect);
    // Decoration of the base piece "di"/"maan".
    void addZhuangShiYanSeGOOLAB(bool effect);
    void addZhuangShiHuaWenGOOLAB(bool effect);
    void addZhuangShiBaoShiGOOLAB(bool effect);
    // The decoration piece "zhuangshi" (0: none) with an open decorating-tool widget "func_node";
    // the open rings of the other pieces on the base close.
    void addZhuangShiZhuangShiGOOLAB(bool effect);

    const char* kindName() const override { return "SaveFaceView"; }

    // The tag of a wing's flapping action.
    static constexpr int kWingFlapTag = 6121;
};
