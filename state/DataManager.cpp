/*
 * Creates the shared state object on first use and provides a text splitter that needs none of its
 * fields.
 */
#include "state/DataManager.h"

#include "engine/Director.h"

DataManager* DataManager::getInstance() {
    // A director reset puts it back to its creation values.
    static DataManager* instance = engine::Director::resetting(new DataManager(), [] { return DataManager(); });
    return instance;
}

std::vector<std::string> DataManager::getStringVector(std::string text, std::string delimiter) const {
    std::vector<std::string> pieces;
    std::string::size_type p = 0;
    if (!delimiter.empty()) {
        while (p < text.size()) {
            auto hit = text.find(delimiter, p);
            if (hit == std::string::npos) break;
            // Skips empty pieces: "a,,b," split at "," gives "a" and "b", since the second hit is
            // at p itself.
            if (hit > p) pieces.push_back(text.substr(p, hit - p));
            p = hit + delimiter.size();
        }
    }
    if (p < text.size()) pieces.push_back(text.substr(p));
    return pieces;
}
