// The entry of the module as the shared library an app loads: the Java VM calls JNI_OnLoad when
// the app loads the library, on the thread that loads it.
#include <jni.h>

#include "bridge/JavaNatives.h"
#include "engine/JavaBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    auto backend = JavaNatives::attach(vm);
    if (!backend) return JNI_ERR;
    engine::JavaBridge::getInstance()->setBackend(backend);
    return JNI_VERSION_1_6;
}
