#include "state/DataManager.h"

namespace {
DataManager* g_dataManager = nullptr;
}

DataManager* DataManager::getInstance() {
    if (!g_dataManager) g_dataManager = new DataManager();
    return g_dataManager;
}

void DataManager::resetForTests() {
    if (g_dataManager) *g_dataManager = DataManager();
}

std::vector<std::string> DataManager::getStringVector(std::string text, std::string delimiter) const {
    std::vector<std::string> pieces;
    std::string::size_type p = 0;
    if (!delimiter.empty()) {
        while (p < text.size()) {
            auto hit = text.find(delimiter, p);
            if (hit == std::string::npos) break;
            if (hit > p) pieces.push_back(text.substr(p, hit - p));
            p = hit + delimiter.size();
        }
    }
    if (p < text.size()) pieces.push_back(text.substr(p));
    return pieces;
}
