/*
 * Starts one Java VM for the process and carries calls between the game and the Java classes in
 * it. The game's calls arrive in `callStaticMethod`, which first sends the game time over and
 * afterwards copies new records into `calls_`. The side's own requests go through `control`, which
 * does neither and so leaves the mirror alone. A director hook sends the time at each frame's end
 * until the director is reset. `start` must run on the thread that is to be the main one.
 */
#include "host/JvmSide.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "bridge/JavaNatives.h"
#include "engine/Director.h"
#include "engine/Log.h"

#ifndef SLIME_LIBJVM
#define SLIME_LIBJVM "libjvm.so"
#endif
#ifndef SLIME_JAVA_CLASSPATH
#define SLIME_JAVA_CLASSPATH "slime-java.jar"
#endif

namespace host {

using engine::Director;
using engine::JavaBridge;
namespace jsig = engine::jsig;

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// The process's one VM and the class path it was started on.
JavaVM* g_vm = nullptr;
// Set together with `g_vm` and only after a successful start, so a failed start leaves both
// untouched and a later one tries again.
std::string g_classPath;

const std::string& javaSideClass() {
    static const std::string name = std::string(engine::kJavaPackage) + "/JavaSide";
    return name;
}

// What the Java side's deliver methods take: "CLASS METHOD[ ARG]".
std::string deliveryLine(const std::string& javaClass, const std::string& method, const std::string& arg) {
    return javaClass + " " + method + (arg.empty() ? "" : " " + arg);
}

// Paths are compared as text: a second start with another spelling of the same path is refused
// with an error, as the class path is fixed once the VM runs.
JavaVM* startVm(const std::string& classPath, std::string& error) {
    if (g_vm) {
        if (classPath == g_classPath) return g_vm;
        error = "a Java VM already runs on " + g_classPath + "; one process runs one";
        return nullptr;
    }
    // The handle is not closed after success, because the VM's code lives in this library.
    void* lib = dlopen(SLIME_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        const char* why = dlerror();
        error = std::string("cannot load the Java VM ") + SLIME_LIBJVM + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!create) {
        error = std::string(SLIME_LIBJVM) + " has no JNI_CreateJavaVM";
        return nullptr;
    }
    std::string path = "-Djava.class.path=" + classPath;
    // -Xcheck:jni checks every JNI call; -Xrs leaves the program's signals (Ctrl-C) to it.
    std::string check = "-Xcheck:jni", rs = "-Xrs";
    // The options point into the three strings above, which therefore have to outlive the `create`
    // call.
    JavaVMOption options[] = {{path.data(), nullptr}, {check.data(), nullptr}, {rs.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    // With JNI_FALSE an option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    JavaVM* vm = nullptr;
    jint got = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (got != JNI_OK) {
        error = "the Java VM did not start (error " + std::to_string(got) + ")";
        return nullptr;
    }
    g_vm = vm;
    g_classPath = classPath;
    return g_vm;
}

}  // namespace

std::string JvmSide::defaultClassPath() { return SLIME_JAVA_CLASSPATH; }

// The VM may have served an earlier JvmSide, so "reset" clears what that one left behind. The new
// side's empty `calls_` then matches an empty record list, which the index in `readCalls` relies
// on.
std::shared_ptr<JvmSide> JvmSide::start(const std::string& classPath, std::string& error) {
    JavaVM* vm = startVm(classPath, error);
    if (!vm) return nullptr;
    std::shared_ptr<engine::JniBackend> jni = JavaNatives::attach(vm);
    if (!jni || !jni->bindMainThread()) {
        error = "the Java VM gives the main thread no JNI environment";
        return nullptr;
    }
    auto side = std::shared_ptr<JvmSide>(new JvmSide(std::move(jni)));
    side->configure("reset");
    return side;
}

// On failure the bridge keeps the backend it had.
std::shared_ptr<JvmSide> JvmSide::install(const std::string& classPath, std::string& error) {
    auto side = start(classPath, error);
    if (side) JavaBridge::getInstance()->setBackend(side);
    return side;
}

// Both hooks capture `this`, so the destructor has to take them out before the object goes.
JvmSide::JvmSide(std::shared_ptr<engine::JniBackend> jni) : jni_(std::move(jni)) {
    frameHook_ = Director::getInstance()->addFrameEndHook([this] { tick(); });
    // A reset takes the director and its hooks away: the id then names nothing of ours.
    resetHook_ = Director::addResetHook([this] { frameHook_ = 0; });
}

JvmSide::~JvmSide() {
    Director::removeResetHook(resetHook_);
    // Zero means that a reset already dropped the hook. Asking for the director then would be
    // needless, and the old id could belong to someone else's hook.
    if (frameHook_) Director::getInstance()->removeFrameEndHook(frameHook_);
}

// Goes straight to `jni_`, since a detour through `callStaticMethod` would lead back here by way
// of `tick` without end. A missing method is logged and gives an empty result.
engine::JavaResult JvmSide::control(const char* method, const char* signature, const std::string& arg) const {
    if (!jni_->findStaticMethod(javaSideClass(), method, signature)) {
        EERROR("java", "%s.%s%s is missing", javaSideClass().c_str(), method, signature);
        return {};
    }
    return jni_->callStaticMethod(javaSideClass(), method, signature, arg);
}

void JvmSide::tick() {
    char now[40];
    // The time travels as text with nine decimals: 1.5 s is sent as "1.500000000".
    std::snprintf(now, sizeof now, "%.9f", Director::getInstance()->getTotalTime());
    control("tick", jsig::kVoidString, now);
}

// Fetches only the records not yet mirrored, taking the size of `calls_` as the next index: with 3
// mirrored and a count of 5, records 3 and 4 are read.
void JvmSide::readCalls() {
    int count = control("callCount", jsig::kInt).number;
    for (int i = static_cast<int>(calls_.size()); i < count; ++i) {
        std::string line = control("recordedCall", jsig::kStringString, std::to_string(i)).text;
        // A record reads "METHOD SIGNATURE ARG", split at the first two spaces so that the
        // argument keeps its own. "onApp (Ljava/lang/String;)V a b" has them at 5 and 27 and gives
        // the argument "a b". Without a second space the signature runs to the end, as `substr`
        // cuts an overlong length.
        auto sp1 = line.find(' ');
        auto sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
        Call c;
        c.method = line.substr(0, sp1);
        c.signature = sp1 == std::string::npos ? "" : line.substr(sp1 + 1, sp2 - sp1 - 1);
        c.arg = sp2 == std::string::npos ? "" : line.substr(sp2 + 1);
        c.gameTime = Director::getInstance()->getTotalTime();
        calls_.push_back(std::move(c));
    }
}

void JvmSide::configure(const std::string& line) { control("configure", jsig::kVoidString, line); }

bool JvmSide::deliverFromJavaThread(const std::string& javaClass, const std::string& method, const std::string& arg) {
    return control("deliverFromThread", jsig::kIntString, deliveryLine(javaClass, method, arg)).number == 1;
}

int JvmSide::pendingTimers() { return control("pendingTimers", jsig::kInt).number; }

// Counts in the mirror, without a call into the VM, whereas `exitRequested` asks the Java side
// afresh.
int JvmSide::callCount(const std::string& method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

bool JvmSide::exitRequested() const { return control("exitRequested", jsig::kInt).number == 1; }

bool JvmSide::deliverNow(const std::string& javaClass, const std::string& method, const std::string& arg,
                         std::string& error) {
    // The module's own table is asked first, so an unregistered callback is reported without
    // entering Java. The answer 1 below then confirms that the Java class has the method too.
    if (!JavaBridge::getInstance()->hasNative(javaClass, method)) {
        error = "no native callback " + javaClass + "." + method;
        return false;
    }
    if (control("deliver", jsig::kIntString, deliveryLine(javaClass, method, arg)).number != 1) {
        error = "the Java side has no native method " + javaClass + "." + method;
        return false;
    }
    return true;
}

bool JvmSide::findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) {
    return jni_->findStaticMethod(cls, method, signature);
}

// The clock goes first so that the Java side knows the present game time while it handles the
// call. The records are read before returning, so the caller finds its call in `calls()` at once,
// stamped with the current game time.
engine::JavaResult JvmSide::callStaticMethod(const std::string& cls, const std::string& method,
                                             const std::string& signature, const std::string& arg) {
    tick();
    engine::JavaResult r = jni_->callStaticMethod(cls, method, signature, arg);
    readCalls();
    return r;
}

}  // namespace host
