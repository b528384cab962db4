// The Java-side stand-in in manual mode, but one string method answers whatever text is set.
#pragma once

#include <string>
#include <utility>

#include "host/JavaSide.h"

namespace testsupport {

class TextAnswerJava : public host::JavaSide {
public:
    TextAnswerJava(std::string method, std::string text)
        : host::JavaSide(Mode::Manual), answer(std::move(text)), method_(std::move(method)) {}
    engine::JavaResult callStaticMethod(const std::string& cls, const std::string& method, const std::string& sig,
                                        const std::string& arg) override {
        engine::JavaResult r = host::JavaSide::callStaticMethod(cls, method, sig, arg);
        if (method == method_) r.text = answer;
        return r;
    }

    std::string answer;

private:
    std::string method_;
};

}  // namespace testsupport
