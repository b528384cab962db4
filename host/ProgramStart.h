// What the program does before its first frame and after its last, shared by the program and by
// the drivers that run the game in the same way inside their own process.
#pragma once

#include <memory>
#include <string>

#include "host/Automation.h"

namespace host {

class JavaCalls;
class JavaSide;
struct Options;

// Sets the asset root (`defaultAssets` when the options name none), the data folder's settings
// store and writable files, the random seed, the promotion server, the window size and the
// stand-in of the Java side, then runs the application delegate's launch.
std::shared_ptr<JavaSide> startProgram(const Options& opt, const std::string& defaultAssets);
// The same on the Java side that the options name (`--java`): the stand-in, or the app's Java
// classes on an embedded Java VM. Null, with `error`, when the Java VM cannot start.
std::shared_ptr<JavaCalls> startProgramWithJava(const Options& opt, const std::string& defaultAssets,
                                                std::string& error);
// The automation's hooks on the running game: scene, Java side, settings, background and
// foreground (no screenshot and no frame hooks).
AutomationHooks programHooks(const std::shared_ptr<JavaCalls>& java);
// Commits and closes the settings store, then takes the engine and the Java bridge down.
void endProgram();

}  // namespace host
