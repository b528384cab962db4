// The single in-memory game state: progress, gold, achievements, tasks, shop decorations, guide
// steps, the current order and the slime being made, run flags and the dormant fields of the
// spare components.
//
// Every field has one virtual getter and one virtual setter, declared in field order (getter,
// then setter). Int, bool and texture-handle getters return the value; list, text-list and
// byte-buffer getters return a copy, so a change to a list is made on the copy and handed back
// whole through its setter. Setters store what they are given (no range check, no side effect:
// nothing is saved, notified or redrawn). Persistence is LocalManager's job.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class RenderTexture;
}

// What a getter of a field of type T returns: a number or pointer as it is, anything else as the
// member itself, so that reading a list makes no copy of it.
template <typename T>
using StateRead = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// One field with its virtual accessor pair. The member is `<Name>_`.
#define SLIME_STATE_FIELD(Type, Name, Initial)                 \
public:                                                        \
    virtual StateRead<Type> get##Name() const { return Name##_; } \
    virtual void set##Name(Type value) { Name##_ = std::move(value); } \
                                                               \
private:                                                       \
    Type Name##_ = Initial;

// Entries of each list of the order and of the slime being made: one per bowl.
constexpr int kDingDanSlots = 7;

class DataManager {
public:
    using IntList = std::vector<int>;
    using BoolList = std::vector<bool>;
    using FloatList = std::vector<float>;
    using PointList = std::vector<engine::Vec2>;
    using TextList = std::vector<std::string>;
    using ByteBuffer = std::vector<uint8_t>;
    using TextureHandle = engine::RenderTexture*;  // not owned

    // The singleton, created on first use with the initial values.
    static DataManager* getInstance();

    // Splits `text` at every (non-overlapping) occurrence of `delimiter` and returns the
    // non-empty pieces in order. An empty delimiter splits nothing: the text itself (when not
    // empty) is the only piece.
    std::vector<std::string> getStringVector(std::string text, std::string delimiter) const;

    // Run and bridge flags, rate-us, progress (1-12).
    SLIME_STATE_FIELD(bool, ISAPPQUEST, false)
    SLIME_STATE_FIELD(bool, FirstHome, false)
    SLIME_STATE_FIELD(bool, IsCommon, false)
    SLIME_STATE_FIELD(bool, IsFirstGame, true)
    SLIME_STATE_FIELD(ByteBuffer, NvFaxing, {})
    SLIME_STATE_FIELD(bool, hasRateUs, false)
    SLIME_STATE_FIELD(IntList, ChengjiuDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, IsOverChengjiuDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, LingquChengjiuDataGOOLAB, {})
    SLIME_STATE_FIELD(int, LevelGOOLAB, 1)
    SLIME_STATE_FIELD(int, TotalGoldGOOLAB, 0)
    SLIME_STATE_FIELD(int, CurrentGoldGOOLAB, 0)
    // Shop decorations (13-21).
    SLIME_STATE_FIELD(BoolList, JieSuoPiFu, {})
    SLIME_STATE_FIELD(BoolList, HadBuyPiFu, {})
    SLIME_STATE_FIELD(IntList, UsePiFu, {})
    SLIME_STATE_FIELD(int, ShouYinJiGOOLAB, 1)
    SLIME_STATE_FIELD(int, ZhanShiJiaGOOLAB, 1)
    SLIME_STATE_FIELD(int, HaiBaoGOOLAB, 1)
    SLIME_STATE_FIELD(int, ChouTiJiGOOLAB, 1)
    SLIME_STATE_FIELD(int, ZhuoMianGOOLAB, 1)
    SLIME_STATE_FIELD(int, QiangMianGOOLAB, 1)
    // Tasks, guide steps, slimes made (22-26).
    SLIME_STATE_FIELD(IntList, RenwuDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, IsOverRenwuDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, LingquRenWuDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, YindaoGOOLAB, {})
    SLIME_STATE_FIELD(int, HasZhiZuoGOOLAB, 0)
    // The order and the slime being made (27-36); each list holds kDingDanSlots entries.
    SLIME_STATE_FIELD(IntList, TargetYanSeGOOLAB, {})
    SLIME_STATE_FIELD(IntList, TargetZhuangShiGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, TargetShanGOOLAB, {})
    SLIME_STATE_FIELD(IntList, CurrentYanSeGOOLAB, {})
    SLIME_STATE_FIELD(IntList, CurrentZhuangShiGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, CurrentShanGOOLAB, {})
    SLIME_STATE_FIELD(bool, NeedHunGOOLAB, false)
    SLIME_STATE_FIELD(bool, TargetHunGOOLAB, false)
    SLIME_STATE_FIELD(int, HeziTypeGOOLAB, 0)
    SLIME_STATE_FIELD(int, HeziCurrentTypeGOOLAB, 0)
    // Hints, counters and the rest of the order (37-51).
    SLIME_STATE_FIELD(bool, ButtonUseGOOLAB, false)
    SLIME_STATE_FIELD(bool, ZhizuoTishiGOOLAB, false)
    SLIME_STATE_FIELD(int, NewTiShi, 0)
    SLIME_STATE_FIELD(int, NewZhuangShiTiShi, 0)
    SLIME_STATE_FIELD(int, ZhiZuoTotalGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangshiXiaoJianGOOLAB, 0)
    SLIME_STATE_FIELD(int, CaiDaiGOOLAB, 0)
    SLIME_STATE_FIELD(bool, HasTiShiTuoDongSlime, false)
    SLIME_STATE_FIELD(bool, HasTiShiNaWanSlime, false)
    SLIME_STATE_FIELD(bool, HasTiShiShouWanSlime, false)
    SLIME_STATE_FIELD(bool, HasTiShiZhuangShiTuoDongSlime, false)
    SLIME_STATE_FIELD(int, DangaoPriceGOOLAB, 0)
    SLIME_STATE_FIELD(int, YouwanModelSlime, 0)
    SLIME_STATE_FIELD(int, _daojuUseSlime, 0)
    SLIME_STATE_FIELD(int, CurrentRenGOOLAB, 0)
    // Dormant fields of the spare components (52-108).
    SLIME_STATE_FIELD(int, MapJieSuoGOOLAB, 0)
    SLIME_STATE_FIELD(int, JieSuoTFGOOLAB, 0)
    SLIME_STATE_FIELD(int, SelectRenGOOLAB, 1)
    SLIME_STATE_FIELD(int, SelectMaoZiYanSeGOOLAB, 1)
    SLIME_STATE_FIELD(int, SelectMaoZiYangShiGOOLAB, 1)
    SLIME_STATE_FIELD(int, SelectMaoZiHuaWenGOOLAB, 1)
    SLIME_STATE_FIELD(bool, IsXiFaGOOLAB, false)
    SLIME_STATE_FIELD(bool, IsTouFaGOOLAB, false)
    SLIME_STATE_FIELD(bool, IsHuaZhuangGOOLAB, false)
    SLIME_STATE_FIELD(int, ZuanShiTypeGOOLAB, 1)
    SLIME_STATE_FIELD(int, ZhuangShiHuaWenGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangShiYanSeGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangShiBaoShiGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangShiZhuangShiGOOLAB, 0)
    SLIME_STATE_FIELD(int, HuZiYanSeGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuZiYangShiGOOLAB, 1)
    SLIME_STATE_FIELD(IntList, MapDataGOOLAB, {})
    SLIME_STATE_FIELD(BoolList, FxDataGOOLAB, {})
    SLIME_STATE_FIELD(bool, IsGuoChangGOOLAB, false)
    SLIME_STATE_FIELD(int, SelectTypeGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangMeiMaoGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangYanXianGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangJieMaoGOOLAB, 0)
    SLIME_STATE_FIELD(int, HuaZhuangYanYingGOOLAB, 0)
    SLIME_STATE_FIELD(int, HuaZhuangSaiHongGOOLAB, 0)
    SLIME_STATE_FIELD(int, HuaZhuangKouHongGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangTongKongGOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangJieMao2GOOLAB, 0)
    SLIME_STATE_FIELD(int, HuaZhuangJieMao3GOOLAB, 0)
    SLIME_STATE_FIELD(int, HuaZhuangMeiMao2GOOLAB, 1)
    SLIME_STATE_FIELD(int, HuaZhuangMeiMao3GOOLAB, 1)
    SLIME_STATE_FIELD(int, ZhuangBanTouFaGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanWeiBaGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanWeiZhuangGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanXiangLianGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanShangYiGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanXiaYiGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanLianYiGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanXieGOOLAB, 1)
    SLIME_STATE_FIELD(int, ZhuangBanErHuanGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanTouShiGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanShouNaGOOLAB, 0)
    SLIME_STATE_FIELD(int, ZhuangBanChiBangGOOLAB, 0)
    SLIME_STATE_FIELD(IntList, SaveRenderTagZPGOOLAB, {})
    SLIME_STATE_FIELD(FloatList, SaveChiBangScaleZPGOOLAB, {})
    SLIME_STATE_FIELD(PointList, SaveRenderVec2GOOLAB, {})
    SLIME_STATE_FIELD(FloatList, SaveXuXianScaleZPGOOLAB, {})
    SLIME_STATE_FIELD(int, LastRoomGOOLAB, 1)
    SLIME_STATE_FIELD(int, FirstMapGOOLAB, 1)
    SLIME_STATE_FIELD(TextureHandle, SaveFace1GOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFace2GOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFace3GOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFace4GOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFace5GOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFaceYDGOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFaceMMGOOLAB, nullptr)
    SLIME_STATE_FIELD(TextureHandle, SaveFaceBYGOOLAB, nullptr)
    // Bridge flags (109-111).
    SLIME_STATE_FIELD(TextList, AppList, {})
    SLIME_STATE_FIELD(bool, InterstitialSuccess, false)
    SLIME_STATE_FIELD(bool, IsATInterstitialSuccess, false)

private:
    DataManager() = default;
};

#undef SLIME_STATE_FIELD
