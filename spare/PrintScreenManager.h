// The screenshot service: captures the screen layer and the dialog layer into one window-sized
// picture (made on the first capture and reused for the whole run), and hands it to the Java
// side, which names the file (`getSDPictures`) and then saves it to the device's pictures
// (`savePrintScreen`, mode 1) or sends it by e-mail (`sendEmailPrintScreen`, mode 2).
//
// A save request writes the capture to the named file (PNG or JPEG by its ending) once per
// capture, checks that the file is there, and calls the Java side 0.3 s later from the running
// scene. A request whose file cannot be written (no Java method, an empty or unwritable path,
// another ending) calls nothing and leaves the capture unsaved, so a later request tries again.
// Main thread only.
#pragma once

#include <string>

#include "engine/RenderTexture.h"

class PrintScreenManager {
public:
    static PrintScreenManager* getInstance();

    // Takes a new capture of MainLayer and UiLayer (drawn over the previous picture) and returns
    // the picture; clears the saved flag.
    engine::RenderTexture* printScreen();
    // Mode 1 (save to the pictures) / 2 (send by e-mail), then beginSavePrintScreen.
    void savePrintScreen();
    void sendEmailPrintScreen();
    // Writes the capture once, then calls savePrintScreening 0.3 s later (see the file comment).
    void beginSavePrintScreen();
    // The Java call of the current mode (none for another mode).
    void savePrintScreening();
    // Writes the capture to exactly `path` as PNG (".png", with alpha) or JPEG (".jpg", ".jpeg");
    // true once the file is there.
    bool printSaveToFile(const std::string& path);

    engine::RenderTexture* getCapture() const { return capture_.get(); }
    bool isSaved() const { return saved_; }
    int getMode() const { return mode_; }

private:
    PrintScreenManager() = default;
    engine::RefPtr<engine::RenderTexture> capture_;
    bool saved_ = false;
    int mode_ = 0;
};
