// The selection frames around a picked object.
// Not built yet: only the removal that the navigator calls at every scene change.
#pragma once

class SelectOperateManager {
public:
    static SelectOperateManager* getInstance();
    void removeSelectOperate() {}

private:
    SelectOperateManager() = default;
};
