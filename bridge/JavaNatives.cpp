/*
 * Carries calls from the app's Java classes to the bridge's callbacks. One table drives
 * everything: each row gets its own native function, registerAll binds those functions to their
 * Java classes, and deliver passes a call on under the row's class and method name. At load,
 * attach first finds the class loader, then registers through it, then builds the backend with it.
 * A missing class costs only its own methods, while a missing JNI environment makes attach return
 * null.
 */
#include "bridge/JavaNatives.h"

#include <array>
#include <string>
#include <utility>

#include "engine/JavaBridge.h"
#include "engine/Log.h"

using engine::JavaBridge;
using engine::JniBackend;

namespace {

constexpr const char* kTag = "java";

struct Row {
    const char* javaClass;
    const char* name;
    bool takesText;
};

// Rows of one class must stay together, since registerAll loads a class whenever the name changes
// from the row before. The position matters too: it selects the native function, so row 12,
// setAppList, gets withText<12>.
constexpr std::array<Row, 13> kRows = {{
    {"ADRewardVideoManager", "onRewardVideoClose", false},
    {"ADRewardVideoManager", "onRewardVideoCloseComplete", false},
    {"ADRewardVideoManager", "onRewardVideoSuccess", false},
    {"ADRewardVideoManager", "removeReward", false},
    {"ADBannerManager", "onBannerSuccess", false},
    {"ADBannerManager", "onBannerClose", false},
    {"ADInterstialManager", "onInterstitialSuccess", false},
    {"ADInterstialManager", "onInterstitialCloseComplete", false},
    {"ADATInterstialManager", "onInterstitialSuccess", false},
    {"ADATInterstialManager", "onInterstitialCloseComplete", false},
    {"ADSplashActivity", "onSplashClose", false},
    {"ADSplashActivity", "CloseAdIcon", false},
    {"APPListManager", "setAppList", true},
}};

// Callbacks run on the main thread only; a call from another thread is queued instead of being run
// in place.
void deliver(const Row& row, const std::string& arg) {
    if (JniBackend::onMainThread())
        JavaBridge::getInstance()->invokeNative(row.javaClass, row.name, arg);
    else
        JavaBridge::postNative(row.javaClass, row.name, arg);
}

// JNI doesn't tell a native function which method was called, so the row number is compiled into
// each instantiation.
template <std::size_t N>
void JNICALL plain(JNIEnv*, jclass) {
    deliver(kRows[N], "");
}

template <std::size_t N>
void JNICALL withText(JNIEnv* env, jclass, jstring text) {
    std::string arg;
    // Text that can't be converted or is over the limit is dropped whole; the callback isn't
    // called with a part of it.
    if (!JniBackend::toUtf8(env, text, JavaNatives::kMaxAppList, arg)) {
        EERROR(kTag, "%s.%s: argument refused", kRows[N].javaClass, kRows[N].name);
        return;
    }
    deliver(kRows[N], arg);
}

// Expands to one pointer per row, in row order, with the function's parameters chosen to match the
// signature registered for it.
template <std::size_t... N>
std::array<void*, sizeof...(N)> functions(std::index_sequence<N...>) {
    return {{(kRows[N].takesText ? reinterpret_cast<void*>(&withText<N>) : reinterpret_cast<void*>(&plain<N>))...}};
}

const std::array<void*, kRows.size()>& functionTable() {
    static const auto table = functions(std::make_index_sequence<kRows.size()>());
    return table;
}

// JNI class names use slashes: package "a/b" and class "C" give "a/b/C".
std::string inPackage(const char* javaClass) { return std::string(engine::kJavaPackage) + "/" + javaClass; }

}  // namespace

const std::vector<JavaNatives::Method>& JavaNatives::methods() {
    static const std::vector<Method> list = [] {
        std::vector<Method> out;
        for (const Row& r : kRows) out.push_back({r.javaClass, r.name, r.takesText ? engine::jsig::kVoidString : engine::jsig::kVoid});
        return out;
    }();
    return list;
}

int JavaNatives::registerAll(JNIEnv* env, jobject classLoader) {
    int registered = 0;
    const auto& fns = functionTable();
    std::string current;
    jclass cls = nullptr;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        if (current != row.javaClass) {
            // Frees the previous class before the next is loaded; the last one is freed after the
            // loop.
            if (cls) env->DeleteLocalRef(cls);
            current = row.javaClass;
            cls = JniBackend::loadClass(env, classLoader, inPackage(row.javaClass));
            if (!cls) EWARN(kTag, "class %s is missing: its native methods are not registered", row.javaClass);
        }
        // A missing class stays null for all its rows, so it is warned about once and its methods
        // are skipped.
        if (!cls) continue;
        JNINativeMethod m{const_cast<char*>(row.name),
                          const_cast<char*>(row.takesText ? engine::jsig::kVoidString : engine::jsig::kVoid), fns[i]};
        if (env->RegisterNatives(cls, &m, 1) == JNI_OK)
            ++registered;
        else if (!JniBackend::clearException(env, std::string("native ") + row.javaClass + "." + row.name))
            EWARN(kTag, "native %s.%s not registered", row.javaClass, row.name);
    }
    if (cls) env->DeleteLocalRef(cls);
    return registered;
}

std::shared_ptr<JniBackend> JavaNatives::attach(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        EERROR(kTag, "the Java VM gives this thread no JNI environment");
        return nullptr;
    }
    // Stays null if the helper class or getClassLoader can't be had; registration then goes on
    // with FindClass.
    jobject loader = nullptr;
    if (jclass helper = JniBackend::loadClass(env, nullptr, engine::kAppJavaHelperClass)) {
        jclass classClass = env->FindClass("java/lang/Class");
        jmethodID getLoader =
            classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
        if (getLoader) loader = env->CallObjectMethod(helper, getLoader);
        // A pending Java exception must be cleared before further JNI calls such as those in
        // registerAll.
        JniBackend::clearException(env, "Class.getClassLoader");
        if (classClass) env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(helper);
    } else {
        EWARN(kTag, "%s is missing: every call into Java is skipped", engine::kAppJavaHelperClass);
    }
    int n = registerAll(env, loader);
    ELOG(kTag, "%d of %zu native methods registered", n, kRows.size());
    // Built while the local reference to the loader is still valid; that reference is deleted
    // right after.
    auto backend = std::make_shared<JniBackend>(vm, loader);
    if (loader) env->DeleteLocalRef(loader);
    return backend;
}
