#include "engine/JniBackend.h"

#include <atomic>
#include <vector>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr const char* kTag = "java";
constexpr const char* kStringArg = "(Ljava/lang/String;)";
constexpr jint kLocalFrame = 8;  // local references one call needs at most

std::atomic<std::thread::id> g_mainThread{};

enum class Answer { None, Void, Int, String };

// What a signature of the bridge returns (None: not one the backend can call).
Answer answerOf(const std::string& signature) {
    auto close = signature.find(')');
    if (close == std::string::npos) return Answer::None;
    std::string params = signature.substr(0, close + 1);
    if (params != "()" && params != kStringArg) return Answer::None;
    std::string ret = signature.substr(close + 1);
    if (ret == "V") return Answer::Void;
    if (ret == "I") return Answer::Int;
    if (ret == "Ljava/lang/String;") return Answer::String;
    return Answer::None;
}

// UTF-16 of valid UTF-8 (checked by the caller).
std::vector<jchar> toUtf16(const std::string& text) {
    std::vector<jchar> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

JniBackend::JniBackend(JavaVM* vm, jobject classLoader) : vm_(vm) {
    JNIEnv* env = nullptr;
    if (classLoader && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        loader_ = env->NewGlobalRef(classLoader);
}

JniBackend::~JniBackend() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        for (auto& c : classes_)
            if (c.second) env->DeleteGlobalRef(c.second);
        if (loader_) env->DeleteGlobalRef(loader_);
    }
    if (env_ && onMainThread()) {
        g_mainThread.store(std::thread::id());
        if (attachedHere_) vm_->DetachCurrentThread();
    }
}

bool JniBackend::bindMainThread() { return mainEnv() != nullptr; }

bool JniBackend::onMainThread() {
    std::thread::id main = g_mainThread.load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

JNIEnv* JniBackend::mainEnv() {
    if (env_) {
        if (std::this_thread::get_id() == g_mainThread.load()) return env_;
        EERROR(kTag, "a call into Java from a thread other than the main thread, refused");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            EERROR(kTag, "cannot attach the main thread to the Java VM");
            return nullptr;
        }
        attachedHere_ = true;
    } else if (got != JNI_OK) {
        EERROR(kTag, "no JNI environment (error %d)", static_cast<int>(got));
        return nullptr;
    }
    env_ = env;
    g_mainThread.store(std::this_thread::get_id());
    return env_;
}

jclass JniBackend::loadClass(JNIEnv* env, jobject classLoader, const std::string& name) {
    if (!classLoader) {
        jclass c = env->FindClass(name.c_str());
        if (clearException(env, "class " + name + " not found")) return nullptr;
        return c;
    }
    std::string dotted = name;
    for (char& ch : dotted)
        if (ch == '/') ch = '.';
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearException(env, "java/lang/ClassLoader")) return nullptr;
    jmethodID loadClassId = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (clearException(env, "ClassLoader.loadClass")) return nullptr;
    jstring jname = newString(env, dotted);
    if (!jname) return nullptr;
    auto c = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassId, jname));
    env->DeleteLocalRef(jname);
    if (clearException(env, "class " + name + " not found")) return nullptr;
    return c;
}

jstring JniBackend::newString(JNIEnv* env, const std::string& text) {
    if (!utf8::isValid(text)) {
        EERROR(kTag, "text for Java is not valid UTF-8, refused: %s", printable(text, 64).c_str());
        return nullptr;
    }
    std::vector<jchar> units = toUtf16(text);
    jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env, "NewString")) return nullptr;
    return s;
}

bool JniBackend::toUtf8(JNIEnv* env, jstring s, jsize maxUnits, std::string& out) {
    out.clear();
    if (!s) return true;
    jsize n = env->GetStringLength(s);
    if (n < 0 || n > maxUnits) {
        EERROR(kTag, "a Java string of %d characters, longer than %d, refused", static_cast<int>(n),
               static_cast<int>(maxUnits));
        return false;
    }
    std::vector<jchar> units(static_cast<std::size_t>(n));
    if (n > 0) env->GetStringRegion(s, 0, n, units.data());
    if (clearException(env, "GetStringRegion")) return false;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (u >= 0xD800 && u < 0xE000) {
            u = 0xFFFD;  // an unpaired surrogate
        }
        appendUtf8(out, u);
    }
    return true;
}

bool JniBackend::clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(no description)";
    if (t) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, toString));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else if (s) {
                std::string got;
                // The description is only logged: its bound needs no error of its own.
                jsize n = env->GetStringLength(s);
                if (n <= 4096 && toUtf8(env, s, 4096, got)) text = got;
                env->DeleteLocalRef(s);
            }
        } else if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        if (objectClass) env->DeleteLocalRef(objectClass);
        env->DeleteLocalRef(t);
    }
    EWARN(kTag, "%s: Java exception %s, cleared", what.c_str(), printable(text, 256).c_str());
    return true;
}

jclass JniBackend::classFor(JNIEnv* env, const std::string& cls) {
    auto it = classes_.find(cls);
    if (it != classes_.end()) return it->second;
    jclass global = nullptr;
    if (jclass local = loadClass(env, loader_, cls)) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    classes_[cls] = global;
    return global;
}

jmethodID JniBackend::methodFor(JNIEnv* env, const std::string& cls, const std::string& method,
                                const std::string& signature) {
    std::string key = cls + "." + method + " " + signature;
    auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    jmethodID id = nullptr;
    if (jclass c = classFor(env, cls)) {
        id = env->GetStaticMethodID(c, method.c_str(), signature.c_str());
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // NoSuchMethodError: the method is skipped
            id = nullptr;
        }
    }
    methods_[key] = id;
    return id;
}

bool JniBackend::findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) {
    if (answerOf(signature) == Answer::None) return false;
    JNIEnv* env = mainEnv();
    return env && methodFor(env, cls, method, signature);
}

JavaResult JniBackend::callStaticMethod(const std::string& cls, const std::string& method,
                                        const std::string& signature, const std::string& arg) {
    JavaResult r;
    Answer answer = answerOf(signature);
    JNIEnv* env = mainEnv();
    if (answer == Answer::None || !env) return r;
    jmethodID id = methodFor(env, cls, method, signature);
    if (!id) return r;
    if (env->PushLocalFrame(kLocalFrame) != JNI_OK) {
        clearException(env, "PushLocalFrame");
        return r;
    }
    jclass c = classes_[cls];
    jvalue args[1] = {};
    bool takesArg = signature.rfind(kStringArg, 0) == 0;
    if (takesArg && !(args[0].l = newString(env, arg))) {
        env->PopLocalFrame(nullptr);
        return r;
    }
    const std::string what = cls + "." + method;
    r.found = true;
    switch (answer) {
        case Answer::Void:
            env->CallStaticVoidMethodA(c, id, args);
            clearException(env, what);
            break;
        case Answer::Int: {
            jint n = env->CallStaticIntMethodA(c, id, args);
            if (!clearException(env, what)) r.number = n;
            break;
        }
        case Answer::String: {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(c, id, args));
            if (!clearException(env, what) && !toUtf8(env, s, kMaxJavaString, r.text)) r.text.clear();
            break;
        }
        case Answer::None: break;
    }
    env->PopLocalFrame(nullptr);
    return r;
}

}  // namespace engine
