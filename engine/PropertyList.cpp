/*
 * Reads XML property lists into Value trees. pugixml first parses the whole buffer into a
 * document, then a recursive reader turns each element into a Value and hands it up to its parent.
 * The first failure makes the calls return false one after another up to parse, which logs it and
 * returns null. The file functions build on each other: the dictionary and array readers call
 * readFile, which loads the bytes and calls parse.
 */
#include "engine/PropertyList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace plist {

namespace {
const char* kTag = "plist";
// Bounds the recursion, and so the stack, on deep input. The root value has depth 0, so a value at
// depth 256 is still read and one at 257 fails.
constexpr int kMaxDepth = 256;

struct Reader {
    std::string what;
    std::string error;

    // Returns false in every case so that callers can write return fail(...). Only the first
    // message is kept.
    bool fail(const pugi::xml_node& n, const std::string& msg) {
        if (error.empty()) error = msg + " (element <" + std::string(n.name()) + ">)";
        return false;
    }

    // Whitespace around a number has to go because the number checks below demand that parsing
    // ends at the terminator: "42\n" would fail without this. Text of blanks alone gives an empty
    // string.
    static std::string trimmed(const char* s) {
        std::string t(s);
        size_t a = t.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return "";
        size_t b = t.find_last_not_of(" \t\r\n");
        return t.substr(a, b - a + 1);
    }

    // Writes to out only on success, so a failed read leaves it as it was.
    bool read(const pugi::xml_node& n, int depth, Value& out) {
        if (depth > kMaxDepth) return fail(n, "nesting too deep");
        const char* name = n.name();
        if (!std::strcmp(name, "dict")) {
            ValueMap m;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                // Stray text between the elements is skipped, not reported.
                if (c.type() != pugi::node_element) continue;
                if (std::strcmp(c.name(), "key") != 0) return fail(c, "expected <key> in <dict>");
                std::string key = c.child_value();
                pugi::xml_node v = c.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                // A key directly followed by another key, or by the end of the dict, is an error:
                // <key>a</key><key>b</key> fails naming "a".
                if (!v || !std::strcmp(v.name(), "key")) return fail(c, "key \"" + key + "\" has no value");
                Value val;
                if (!read(v, depth + 1, val)) return false;
                // A repeated key replaces the earlier value.
                m[key] = std::move(val);
                // Steps onto the value, so that the loop's next_sibling moves on to the following
                // key.
                c = v;
            }
            out = Value(std::move(m));
            return true;
        }
        if (!std::strcmp(name, "array")) {
            ValueVector vec;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                Value val;
                if (!read(c, depth + 1, val)) return false;
                vec.push_back(std::move(val));
            }
            out = Value(std::move(vec));
            return true;
        }
        // The text is kept exactly as written: it is not trimmed, data is not decoded and dates
        // are not interpreted. An empty element gives an empty string.
        if (!std::strcmp(name, "string") || !std::strcmp(name, "data") || !std::strcmp(name, "date")) {
            out = Value(std::string(n.child_value()));
            return true;
        }
        if (!std::strcmp(name, "integer")) {
            std::string t = trimmed(n.child_value());
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would spoil a good number.
            errno = 0;
            long long v = std::strtoll(t.c_str(), &end, 10);
            // "3.7" stops strtoll at the point, is read again as a real and is cut to 3, while
            // "12abc" fails both ways.
            if (t.empty() || *end != '\0' || errno == ERANGE) {
                // Some writers put reals into <integer>; accept a plain number.
                double d = std::strtod(t.c_str(), &end);
                if (t.empty() || *end != '\0') return fail(n, "bad integer \"" + t + "\"");
                out = Value(static_cast<int64_t>(d));
                return true;
            }
            out = Value(static_cast<int64_t>(v));
            return true;
        }
        if (!std::strcmp(name, "real")) {
            std::string t = trimmed(n.child_value());
            char* end = nullptr;
            double d = std::strtod(t.c_str(), &end);
            if (t.empty() || *end != '\0') return fail(n, "bad real \"" + t + "\"");
            out = Value(d);
            return true;
        }
        if (!std::strcmp(name, "true")) {
            out = Value(true);
            return true;
        }
        if (!std::strcmp(name, "false")) {
            out = Value(false);
            return true;
        }
        return fail(n, "unknown element");
    }
};
}  // namespace

Value parse(const char* data, size_t len, const std::string& what) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(data, len, pugi::parse_default, pugi::encoding_auto);
    if (!res) {
        EERROR(kTag, "malformed property list %s: %s at offset %lld", what.c_str(), res.description(),
               static_cast<long long>(res.offset));
        return Value();
    }
    pugi::xml_node root = doc.document_element();
    // The plist wrapper is optional. Inside it the first element is the root value, and later
    // siblings are ignored.
    if (!std::strcmp(root.name(), "plist")) {
        pugi::xml_node c = root.first_child();
        while (c && c.type() != pugi::node_element) c = c.next_sibling();
        root = c;
    }
    if (!root) {
        EERROR(kTag, "malformed property list %s: no root value", what.c_str());
        return Value();
    }
    Reader r{what, {}};
    Value out;
    if (!r.read(root, 0, out)) {
        EERROR(kTag, "malformed property list %s: %s", what.c_str(), r.error.c_str());
        return Value();
    }
    return out;
}

Value readFile(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(name, bytes)) {
        EERROR(kTag, "property list not found: %s", name.c_str());
        return Value();
    }
    return parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name);
}

ValueMap readDictionary(const std::string& name) {
    Value v = readFile(name);
    if (v.getType() != Value::Type::Dictionary) {
        // Null means that readFile has already logged the reason, so only a root of another kind
        // is reported here.
        if (!v.isNull()) EERROR(kTag, "property list %s is not a dictionary", name.c_str());
        return {};
    }
    return v.asValueMap();
}

ValueVector readArray(const std::string& name) {
    Value v = readFile(name);
    if (v.getType() != Value::Type::Array) {
        if (!v.isNull()) EERROR(kTag, "property list %s is not an array", name.c_str());
        return {};
    }
    return v.asValueVector();
}

}  // namespace plist
}  // namespace engine
