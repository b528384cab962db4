// The interface language (LANGUAGE_TYPE): 0 = ask the device, 1 to 13 the game's languages
// (1 Chinese, 2 English, ...). Stored under "language" by LocalManager::writeLocal_Language.
//
// For now the device is not asked: 0, and any number outside 1 to 13, select English (2).
// Text tables are not loaded yet.
#pragma once

class LanguageManager {
public:
    static constexpr int kLanguageCount = 13;
    static constexpr int kEnglish = 2;

    // The singleton, language 1 at creation.
    static LanguageManager* getInstance();
    // Tests: back to language 1.
    static void resetForTests();

    int getCurrentLanguage() const { return currentLanguage_; }
    // Selects the language and stores its number.
    void setCurrentLanguage(int language);

private:
    LanguageManager() = default;
    int currentLanguage_ = 1;
};
