// A list of callbacks run in the order they were added; ids remove them again. A running hook may
// add or remove hooks: the run indexes the list afresh and holds the hook it is calling.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class HookList {
public:
    using Hook = std::function<void()>;
    int add(Hook h) {
        int id = nextId_++;
        hooks_.push_back({id, std::make_shared<Hook>(std::move(h))});
        return id;
    }
    void remove(int id) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Entry& e) { return e.id == id; }),
                     hooks_.end());
    }
    void run() {
        for (std::size_t i = 0; i < hooks_.size(); ++i) {
            std::shared_ptr<Hook> fn = hooks_[i].fn;
            (*fn)();
        }
    }
    bool empty() const { return hooks_.empty(); }

private:
    struct Entry {
        int id;
        std::shared_ptr<Hook> fn;
    };
    int nextId_ = 1;
    std::vector<Entry> hooks_;
};

}  // namespace engine
