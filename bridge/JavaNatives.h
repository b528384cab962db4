// The module's native methods on the app's Java classes, and the module's set-up on a Java VM.
//
// Thirteen native methods on six classes of the app's Java package, each answering nothing and
// taking nothing but `APPListManager.setAppList`, which takes one string (at most
// `kMaxAppList` UTF-16 units; a longer list is refused and logged). They are registered with
// `RegisterNatives`, one method at a time, so that a class or method the app lacks is logged and
// the rest still register. A native method copies its argument and hands the callback to the
// bridge's registered callbacks (`JavaBridge`): at once when Java calls it on the main thread,
// queued for the main thread's next frame (`JavaBridge::postNative`) from any other thread.
#pragma once

#include <jni.h>

#include <memory>
#include <vector>

#include "engine/JniBackend.h"

class JavaNatives {
public:
    static constexpr jsize kMaxAppList = 1 << 18;

    struct Method {
        const char* javaClass;  // in the app's package
        const char* name;
        const char* signature;
    };
    // Every native method, in registering order.
    static const std::vector<Method>& methods();

    // Registers every native method on its class, found through `classLoader` (FindClass when
    // null); returns how many were registered.
    static int registerAll(JNIEnv* env, jobject classLoader);

    // What `JNI_OnLoad` does, on the calling thread: finds the helper class `AppJavaHelper`, takes
    // its class loader, registers the native methods through it and returns the backend that
    // calls the helper through the same loader (not yet the bridge's backend). Null when the VM
    // gives no environment.
    static std::shared_ptr<engine::JniBackend> attach(JavaVM* vm);
};
