// What of a promoted app may be handed to the Java side: a package name to download, or a link
// to open. Server text that fits neither is not passed on.
#pragma once

#include <string>

class AppLink {
public:
    // A Java package name: identifiers of ASCII letters, digits and '_' (not starting with a
    // digit) joined by single dots, at most SDKManager::kMaxPackageBytes.
    static bool isPackageName(const std::string& name);
    // An absolute http or https address of the characters RFC 3986 allows (printable ASCII but
    // for space and "\"<>\\^`{|}"), any '%' starting an escape of two hex digits.
    static bool isWebLink(const std::string& link);
    // "market://details?id=<package>", optionally followed by "&key=value" pairs whose keys and
    // values are made of ASCII letters, digits and "._-%".
    static bool isMarketLink(const std::string& link);
    // A web or a market link.
    static bool isOpenable(const std::string& link);
};
