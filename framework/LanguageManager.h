// The interface language (LANGUAGE_TYPE): 0 = ask the device, 1 to 13 the game's languages
// (1 Chinese, 2 English, ...). Stored under "language" by LocalManager::writeLocal_Language.
//
// Selecting a language tells the Java side, loads that language's text table
// ("language/language_" + file word + ".xml", a property list of {"id", "info"} dictionaries)
// and stores the number. 0 asks the device through the Java side; an answer outside 1 to 13,
// and any number outside 0 to 13 given here, selects English. With the Java method missing, 0
// changes nothing.
#pragma once

#include <string>

#include "engine/Value.h"

class LanguageManager {
public:
    static constexpr int kLanguageCount = 13;
    static constexpr int kEnglish = 2;

    // The singleton, language 1 and an empty table at creation.
    static LanguageManager* getInstance();

    int getCurrentLanguage() const { return currentLanguage_; }
    void setCurrentLanguage(int language);
    // Loads the table of the current language (empty when the file is missing or unreadable).
    void readLanguage();
    // Its section of the stored state: the stored language (one outside 0 to 13 asks the
    // device) selected / the current one stored.
    void readLocal();
    void writeLocal();
    // The "info" of the first entry whose "id" is the key; "" when none. Entries that are no
    // dictionary or have no "id" are skipped.
    std::string getInfo(const std::string& key) const;

    // The file word of a language ("zhongwen", "yingyu", ...); "" outside 1 to 13.
    static std::string fileWord(int language);
    const engine::ValueVector& getLanguageTable() const { return languageTable_; }

private:
    LanguageManager() = default;
    int currentLanguage_ = 1;
    engine::ValueVector languageTable_;
};
