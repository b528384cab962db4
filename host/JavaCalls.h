// What the program reads of the Java side it runs on, the stand-in (`JavaSide`) or the app's
// Java classes on an embedded Java VM (`JvmSide`): the calls the game made, whether it asked to
// quit, and a native callback delivered at once (the script's `java` command).
#pragma once

#include <string>
#include <vector>

namespace host {

class JavaCalls {
public:
    struct Call {
        std::string method;
        std::string signature;
        std::string arg;
        double gameTime;  // the director's total time when called
    };

    virtual ~JavaCalls() = default;

    // Recorded calls, in order.
    virtual const std::vector<Call>& calls() const = 0;
    virtual int callCount(const std::string& method) const = 0;
    virtual bool exitRequested() const = 0;
    // Runs a native callback of the module now, on the main thread; false with a message when
    // there is none to run.
    virtual bool deliverNow(const std::string& javaClass, const std::string& method, const std::string& arg,
                            std::string& error) = 0;
};

}  // namespace host
