// The app's Java side on an embedded Java VM: the Java classes of java/ (the helper class, the six
// classes with the module's native methods and their desktop JavaSide) in a VM that this process
// starts, with -Xcheck:jni. libjvm is loaded (dlopen) only when the first JvmSide starts; the VM
// lives to the end of the process, and every later JvmSide runs on it.
//
// Calls go through the module's JNI backend (`engine::JniBackend`) and the natives through
// `JavaNatives`, as on a device. What the Java side records is mirrored here with the game time
// of each call. At every frame's end the Java side learns the game time and, in automatic mode,
// makes the callbacks that are due from its own thread, which reach the game in the next frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/JniBackend.h"
#include "host/JavaCalls.h"

namespace host {

class JvmSide : public engine::JavaBackend, public JavaCalls {
public:
    // The classes the program runs on unless told otherwise (the build's jar).
    static std::string defaultClassPath();

    // Starts the VM on `classPath` (or takes the running one), registers the module's native
    // methods, binds the calling thread as the main thread and puts the Java side back to its
    // start (settings, records, timers); null with `error` on failure.
    static std::shared_ptr<JvmSide> start(const std::string& classPath, std::string& error);
    // Starts one and makes it the bridge's backend.
    static std::shared_ptr<JvmSide> install(const std::string& classPath, std::string& error);
    ~JvmSide() override;

    // One setting of the Java side ("mode manual", "language 2", "packages a,b", "picture PATH",
    // "bannerHeight 50", "rewardCompletes false").
    void configure(const std::string& line);
    // Asks the Java side to call a native method from a Java thread of its own, and waits for
    // that thread; false when the native method is not there.
    bool deliverFromJavaThread(const std::string& javaClass, const std::string& method, const std::string& arg = "");
    // The automatic callbacks still waiting for their time.
    int pendingTimers();
    engine::JniBackend& jni() { return *jni_; }

    // JavaCalls
    const std::vector<Call>& calls() const override { return calls_; }
    int callCount(const std::string& method) const override;
    bool exitRequested() const override;
    bool deliverNow(const std::string& javaClass, const std::string& method, const std::string& arg,
                    std::string& error) override;

    // engine::JavaBackend
    bool findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) override;
    engine::JavaResult callStaticMethod(const std::string& cls, const std::string& method,
                                        const std::string& signature, const std::string& arg) override;

private:
    explicit JvmSide(std::shared_ptr<engine::JniBackend> jni);
    // A call of the Java side's JavaSide class (not one of the game's).
    engine::JavaResult control(const char* method, const char* signature, const std::string& arg = "") const;
    void tick();
    void readCalls();

    std::shared_ptr<engine::JniBackend> jni_;
    std::vector<Call> calls_;
    int frameHook_ = 0;
    int resetHook_ = 0;
};

}  // namespace host
