/*
 * Keeps one picture and a flag telling whether it has been written to a file. printScreen comes
 * first and clears the flag. A save or e-mail request sets the mode, writes the file if needed and
 * queues the Java call, which reads the mode when it fires. A second request for the same capture
 * skips the writing and only queues the call.
 */
#include "spare/PrintScreenManager.h"

#include <filesystem>
#include <system_error>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"

using namespace engine;

namespace {
const char* kLog = "printscreen";
constexpr float kJavaDelay = 0.3f;

bool callJava(const char* method) {
    return JavaBridge::getInstance()->callStaticVoid(kAppJavaHelperClass, method);
}
}  // namespace

PrintScreenManager* PrintScreenManager::getInstance() {
    // The capture is an engine object: a director reset lets it go with the rest.
    static PrintScreenManager* instance = Director::resetting(new PrintScreenManager(), [] { return PrintScreenManager(); });
    return instance;
}

RenderTexture* PrintScreenManager::printScreen() {
    saved_ = false;
    // The size is taken from the window at the first capture and kept for later ones.
    if (!capture_) {
        Size win = Director::getInstance()->getWinSize();
        capture_ = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    }
    capture_->begin();
    // The drawing order puts dialogs over the screen, as the second visit paints over the first.
    capture_->visitNode(MainLayer::getInstance());
    capture_->visitNode(UiLayer::getInstance());
    capture_->end();
    return capture_.get();
}

void PrintScreenManager::savePrintScreen() {
    mode_ = 1;
    beginSavePrintScreen();
}

void PrintScreenManager::sendEmailPrintScreen() {
    mode_ = 2;
    beginSavePrintScreen();
}

bool PrintScreenManager::printSaveToFile(const std::string& path) {
    // Without a capture this fails, so a request made before printScreen writes nothing.
    if (!capture_ || !capture_->newImage().saveToFile(path)) return false;
    std::error_code ec;
    // Both tests are needed: for a missing file the size comes back as the largest unsigned value,
    // which passes the first test, and only the error code reveals the failure.
    return std::filesystem::file_size(path, ec) > 0 && !ec;
}

void PrintScreenManager::beginSavePrintScreen() {
    if (!saved_) {
        std::string path;
        // Asked again for each new capture, so the Java side can name a different file each time.
        if (!JavaBridge::getInstance()->callStaticString(kAppJavaHelperClass, "getSDPictures", &path)) {
            EWARN(kLog, "no picture path from the Java side: the screenshot is not saved");
            return;
        }
        if (path.empty()) return;
        if (!printSaveToFile(path)) {
            EERROR(kLog, "cannot write the screenshot to %s (a .png or .jpg file in an existing folder)", path.c_str());
            return;
        }
    }
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->runAction(Sequence::create(
            {DelayTime::create(kJavaDelay), CallFunc::create([] { PrintScreenManager::getInstance()->savePrintScreening(); })}));
    // Each failure above returns before this line, which is what lets a later request try the same
    // capture again.
    saved_ = true;
}

void PrintScreenManager::savePrintScreening() {
    if (mode_ == 1)
        callJava("savePrintScreen");
    else if (mode_ == 2)
        callJava("sendEmailPrintScreen");
}
