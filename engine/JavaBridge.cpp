#include "engine/JavaBridge.h"

#include <cstring>
#include <map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr const char* kTag = "java";

bool known(const std::string& sig) {
    for (const char* s : {jsig::kVoid, jsig::kVoidString, jsig::kString, jsig::kStringString, jsig::kInt,
                          jsig::kIntString})
        if (sig == s) return true;
    return false;
}

}  // namespace

struct JavaBridge::Impl {
    std::shared_ptr<JavaBackend> backend;
    std::map<std::pair<std::string, std::string>, NativeCallback> natives;
};

JavaBridge* JavaBridge::getInstance() {
    static JavaBridge* instance = new JavaBridge();
    return instance;
}

JavaBridge::JavaBridge() : impl_(new Impl) {}

void JavaBridge::setBackend(std::shared_ptr<JavaBackend> backend) { impl_->backend = std::move(backend); }
JavaBackend* JavaBridge::backend() const { return impl_->backend.get(); }

JavaResult JavaBridge::callStatic(const std::string& cls, const std::string& method, const std::string& signature,
                                  const std::string& arg) {
    if (!known(signature)) {
        EERROR(kTag, "%s.%s: unsupported signature %s", cls.c_str(), method.c_str(), signature.c_str());
        return {};
    }
    // The Java side makes a Java string of the text: it must be well-formed UTF-8 without NUL.
    if (signature[1] == 'L' && !utf8::isValid(arg)) {
        EERROR(kTag, "%s.%s refused: its argument \"%s\" is not valid UTF-8 text", cls.c_str(), method.c_str(),
               printable(arg, 128).c_str());
        return {};
    }
    // Keep the backend alive through the call, even if the call replaces it.
    std::shared_ptr<JavaBackend> b = impl_->backend;
    if (!b || !b->findStaticMethod(cls, method, signature)) {
        ELOG(kTag, "%s.%s%s not found, skipped", cls.c_str(), method.c_str(), signature.c_str());
        return {};
    }
    JavaResult r = b->callStaticMethod(cls, method, signature, arg);
    r.found = true;
    return r;
}

bool JavaBridge::callStaticVoid(const std::string& cls, const std::string& method) {
    return callStatic(cls, method, jsig::kVoid).found;
}

bool JavaBridge::callStaticVoid(const std::string& cls, const std::string& method, const std::string& arg) {
    return callStatic(cls, method, jsig::kVoidString, arg).found;
}

bool JavaBridge::callStaticString(const std::string& cls, const std::string& method, std::string* out) {
    JavaResult r = callStatic(cls, method, jsig::kString);
    if (r.found && out) *out = r.text;
    return r.found;
}

bool JavaBridge::callStaticInt(const std::string& cls, const std::string& method, int* out) {
    JavaResult r = callStatic(cls, method, jsig::kInt);
    if (r.found && out) *out = r.number;
    return r.found;
}

void JavaBridge::registerNative(const std::string& javaClass, const std::string& method, NativeCallback callback) {
    impl_->natives[{javaClass, method}] = std::move(callback);
}

void JavaBridge::unregisterNative(const std::string& javaClass, const std::string& method) {
    impl_->natives.erase({javaClass, method});
}

bool JavaBridge::hasNative(const std::string& javaClass, const std::string& method) const {
    return impl_->natives.count({javaClass, method}) != 0;
}

std::vector<std::pair<std::string, std::string>> JavaBridge::registeredNatives() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& n : impl_->natives) out.push_back(n.first);
    return out;
}

bool JavaBridge::invokeNative(const std::string& javaClass, const std::string& method, const std::string& arg) {
    auto it = impl_->natives.find({javaClass, method});
    if (it == impl_->natives.end() || !it->second) {
        EWARN(kTag, "native %s.%s is not registered", javaClass.c_str(), method.c_str());
        return false;
    }
    NativeCallback cb = it->second;  // the callback may unregister itself
    cb(arg);
    return true;
}

void JavaBridge::postNative(const std::string& javaClass, const std::string& method, const std::string& arg) {
    Director::getInstance()->post(
        [javaClass, method, arg] { JavaBridge::getInstance()->invokeNative(javaClass, method, arg); });
}

void JavaBridge::resetForTests() {
    impl_->backend.reset();
    impl_->natives.clear();
}

}  // namespace engine
