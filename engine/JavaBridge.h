// The bridge to the app's Java side.
//
// Calls into Java: static methods found by class, name and JNI signature, called with no
// argument or one string, answering nothing, a string or an int. A backend does the work: a
// JNI backend on a device, the stand-in of `host/` on the desktop and in tests. Without a
// backend every method counts as missing. A method that is not found is skipped and the call
// tells its caller so.
//
// Calls from Java: the module registers its native callbacks by Java class and method name
// ("ADBannerManager", "onBannerSuccess"); the Java side invokes them with one string argument
// (empty for methods without one). `invokeNative` runs the callback at once on the calling
// thread, which must be the main thread; `postNative` queues it onto the main thread (through
// `Director::post`) and is safe from any thread while the director exists.
//
// Main thread only, but `postNative`. `Director::reset()` keeps the backend and the callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The app's Java package and its helper class, in JNI notation (the package is a build setting).
#ifndef SLIME_JAVA_PACKAGE
#define SLIME_JAVA_PACKAGE "org/slimeshop/app"
#endif
constexpr const char* kJavaPackage = SLIME_JAVA_PACKAGE;
constexpr const char* kAppJavaHelperClass = SLIME_JAVA_PACKAGE "/AppJavaHelper";

// JNI signatures the bridge can call.
namespace jsig {
constexpr const char* kVoid = "()V";
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kStringString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kInt = "()I";
constexpr const char* kIntString = "(Ljava/lang/String;)I";
}  // namespace jsig

struct JavaResult {
    bool found = false;  // the method exists and was called
    std::string text;    // the answer of a method returning a string
    int number = 0;      // the answer of a method returning an int
};

class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    // Whether the class has a static method of that name and signature.
    virtual bool findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) = 0;
    // Calls a method that `findStaticMethod` found; `arg` is used when the signature takes a string.
    virtual JavaResult callStaticMethod(const std::string& cls, const std::string& method,
                                        const std::string& signature, const std::string& arg) = 0;
};

class JavaBridge {
public:
    static JavaBridge* getInstance();

    // The backend in use (null: no Java side). Shared so that its owner may keep a handle.
    void setBackend(std::shared_ptr<JavaBackend> backend);
    JavaBackend* backend() const;

    // Calls a static method. The signature must be one of `jsig`: another one is refused with an
    // error in the log (not found). The argument is passed when the signature takes a string; an
    // argument that is not valid UTF-8 (engine/Utf8.h: NUL included) is refused, logged, before
    // the backend sees it, and the call counts as not found.
    JavaResult callStatic(const std::string& cls, const std::string& method, const std::string& signature,
                          const std::string& arg = "");
    // Shortcuts; each returns whether the method was found (and so called).
    bool callStaticVoid(const std::string& cls, const std::string& method);                           // "()V"
    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& arg);   // "(Ljava/lang/String;)V"
    bool callStaticString(const std::string& cls, const std::string& method, std::string* out);       // "()Ljava/lang/String;"
    bool callStaticInt(const std::string& cls, const std::string& method, int* out);                  // "()I"

    // Native callbacks of the module, by Java class and method name. Registering again replaces.
    using NativeCallback = std::function<void(const std::string& arg)>;
    void registerNative(const std::string& javaClass, const std::string& method, NativeCallback callback);
    void unregisterNative(const std::string& javaClass, const std::string& method);
    bool hasNative(const std::string& javaClass, const std::string& method) const;
    std::vector<std::pair<std::string, std::string>> registeredNatives() const;
    // Runs a registered callback now; false when none is registered (logged).
    bool invokeNative(const std::string& javaClass, const std::string& method, const std::string& arg = "");
    // Queues `invokeNative` for the main thread's next frame.
    static void postNative(const std::string& javaClass, const std::string& method, const std::string& arg = "");

    // Forgets the backend and every callback (tests).
    void resetForTests();

private:
    JavaBridge();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
