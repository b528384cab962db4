#include "framework/LanguageManager.h"

#include "engine/Log.h"
#include "state/LocalManager.h"

namespace {
LanguageManager* g_languageManager = nullptr;
}

LanguageManager* LanguageManager::getInstance() {
    if (!g_languageManager) g_languageManager = new LanguageManager();
    return g_languageManager;
}

void LanguageManager::resetForTests() {
    if (g_languageManager) *g_languageManager = LanguageManager();
}

void LanguageManager::setCurrentLanguage(int language) {
    if (language < 0 || language > kLanguageCount) {
        EWARN("language", "unknown language %d, using English", language);
        language = 0;
    }
    // The device's language is not asked yet: English stands in for it.
    if (language == 0) language = kEnglish;
    currentLanguage_ = language;
    LocalManager::getInstance()->writeLocal_Language();
}
