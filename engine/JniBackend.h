// The bridge's backend on a real Java VM, through JNI.
//
// Static methods are found by class, name and signature: the class through the class loader
// given at load (`ClassLoader.loadClass`, since a thread the module attached sees only the
// system loader), or through `FindClass` without one; the method through `GetStaticMethodID`.
// A missing class or method is reported as not found and its Java error cleared. Classes and
// method ids are kept (global references) for the backend's life.
//
// Text goes to Java only when it is valid UTF-8 (`utf8::isValid`), converted to UTF-16 and made
// with `NewString`, so characters above U+FFFF become surrogate pairs as Java expects; answers
// come back through `GetStringRegion` (UTF-16, bounded by `kMaxJavaString`), an unpaired
// surrogate read as U+FFFD. An exception thrown by a called method is cleared and logged once,
// never left pending; every local reference is deleted before the call returns.
//
// Main thread only: the thread of the first call (or `bindMainThread`) is the main thread; it is
// attached to the VM once if it was not, and detached when the backend goes. A call from any
// other thread is refused and logged.
#pragma once

#include <jni.h>

#include <cstddef>
#include <map>
#include <string>
#include <thread>

#include "engine/JavaBridge.h"

namespace engine {

class JniBackend : public JavaBackend {
public:
    // Longest Java string read back, in UTF-16 units; a longer one is refused.
    static constexpr jsize kMaxJavaString = 1 << 20;

    // `classLoader` may be null (then `FindClass`); a global reference is taken of it.
    JniBackend(JavaVM* vm, jobject classLoader);
    ~JniBackend() override;
    JniBackend(const JniBackend&) = delete;
    JniBackend& operator=(const JniBackend&) = delete;

    // Makes the calling thread the main thread (attaching it once) unless one is bound already.
    bool bindMainThread();
    // Whether the caller runs on the bound main thread (false before one is bound). Safe from
    // any thread.
    static bool onMainThread();

    // The class of that JNI name ("pkg/Cls") through the loader, as a new local reference, or
    // null with any Java error cleared.
    static jclass loadClass(JNIEnv* env, jobject classLoader, const std::string& name);
    // Java text from UTF-8: null (and logged) when `text` is not valid UTF-8.
    static jstring newString(JNIEnv* env, const std::string& text);
    // UTF-8 from a Java string; false when it is longer than `maxUnits`. Null reads as empty.
    static bool toUtf8(JNIEnv* env, jstring s, jsize maxUnits, std::string& out);
    // Clears a pending exception and logs it once with `what`; true when there was one.
    static bool clearException(JNIEnv* env, const std::string& what);

    bool findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) override;
    JavaResult callStaticMethod(const std::string& cls, const std::string& method, const std::string& signature,
                                const std::string& arg) override;

private:
    JNIEnv* mainEnv();
    jclass classFor(JNIEnv* env, const std::string& cls);
    jmethodID methodFor(JNIEnv* env, const std::string& cls, const std::string& method, const std::string& signature);

    JavaVM* vm_;
    jobject loader_ = nullptr;  // global reference
    JNIEnv* env_ = nullptr;     // of the main thread
    bool attachedHere_ = false;
    std::map<std::string, jclass> classes_;  // global references; null: not found
    std::map<std::string, jmethodID> methods_;  // "cls.method signature"; null: not found
};

}  // namespace engine
