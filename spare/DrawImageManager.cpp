#include "spare/DrawImageManager.h"

engine::Image* DrawImageManager::lookup(std::vector<DrawImageIcon>& cache, const std::string& file) {
    for (auto& icon : cache)
        if (icon.name == file) return icon.image.get();
    auto image = std::make_unique<engine::Image>();
    image->initWithImageFile(file);
    cache.push_back({file, std::move(image)});
    return cache.back().image.get();
}

engine::Image* DrawImageManager::getInitImageIcon(std::string file) { return lookup(initIconList, file); }

engine::Image* DrawImageManager::getDrawImageIcon(std::string file) { return lookup(drawIconList, file); }
