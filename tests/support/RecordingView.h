// A screen for game tests that keeps every message its children send it, in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/BaseView.h"

namespace testsupport {

class RecordingView : public BaseView {
public:
    void callback(const std::string& message) override { messages.push_back(message); }
    // How many of the messages were `message`.
    int count(const std::string& message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }

    std::vector<std::string> messages;
};

}  // namespace testsupport
