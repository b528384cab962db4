/*
 * Keeps the selected interface language and its text table in step. Both readLocal and the
 * language picker go through setCurrentLanguage, which settles on a valid number, loads the
 * matching table and has the number stored. getInfo then looks texts up in the table held in
 * memory, without reading the file again.
 */
#include "framework/LanguageManager.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "framework/Platform.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {
const char* const kFileWords[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu", "yinniyu",
                                  "eyu",      "fayu",    "hanyu",   "riyu",      "taiyu",     "deyu"};
}  // namespace

LanguageManager* LanguageManager::getInstance() {
    // A director reset puts it back to its creation values.
    static LanguageManager* instance = Director::resetting(new LanguageManager(), [] { return LanguageManager(); });
    return instance;
}

std::string LanguageManager::fileWord(int language) {
    // Languages count from 1 and the table from 0, so 13 reads index 12, "deyu", while 0 or 14
    // would read outside the table.
    if (language < 1 || language > kLanguageCount) return "";
    return kFileWords[language - 1];
}

void LanguageManager::setCurrentLanguage(int language) {
    if (language == 0) {
        // The device's answer comes back here as 1 to 13 (never 0), so this does not recurse.
        Platform::get()->getLanguage();
        return;
    }
    if (language < 0 || language > kLanguageCount) {
        EWARN("language", "unknown language %d, using English", language);
        language = kEnglish;
    }
    // The number is set first because the steps below take no argument: readLanguage builds the
    // file name from this member. Given 20, the member becomes 2 and
    // "language/language_yingyu.xml" is loaded.
    currentLanguage_ = language;
    Platform::get()->ChangeLanguage();
    readLanguage();
    LocalManager::getInstance()->writeLocal_Language();
}

void LanguageManager::readLocal() {
    int language = LocalManager::getInstance()->getInt(StoredKey::Language);
    if (language < 0 || language > kLanguageCount) {
        EWARN("local", "stored language %d out of range, asking the device", language);
        language = 0;
    }
    setCurrentLanguage(language);
}

void LanguageManager::writeLocal() { LocalManager::getInstance()->setInt(StoredKey::Language, getCurrentLanguage()); }

void LanguageManager::readLanguage() {
    languageTable_ = plist::readArray("language/language_" + fileWord(currentLanguage_) + ".xml");
}

std::string LanguageManager::getInfo(const std::string& key) const {
    for (const Value& entry : languageTable_) {
        // The type is checked first because only a dictionary can be looked into by "id".
        if (entry.getType() != Value::Type::Dictionary) continue;
        const Value& id = entry["id"];
        if (id.isNull() || id.asString() != key) continue;
        return entry["info"].asString();
    }
    return "";
}
