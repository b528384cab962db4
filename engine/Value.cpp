/*
 * Converts loosely typed values and gives access to their containers. Scalars sit in the object
 * itself, while arrays and dictionaries sit behind shared pointers, so copying a Value shares its
 * container until one side asks for mutable access. Reads that find nothing return shared empty
 * objects, which lets lookups be chained without checks.
 */
#include "engine/Value.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// A static object, so the returned reference outlives the call.
const ValueVector& emptyVector() {
    static const ValueVector v;
    return v;
}
const ValueMap& emptyMap() {
    static const ValueMap m;
    return m;
}
const Value& nullValue() {
    static const Value v;
    return v;
}
}  // namespace

Value::Value(ValueVector v) : type_(Type::Array), vec_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::Dictionary), map_(std::make_shared<ValueMap>(std::move(m))) {}

bool Value::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        case Type::String:
            if (str_ == "true" || str_ == "yes" || str_ == "YES" || str_ == "True") return true;
            if (str_ == "false" || str_ == "no" || str_ == "NO" || str_ == "False" || str_.empty()) return false;
            // Other text counts as a number: "2" is true, while "maybe" does not parse and is
            // false.
            return asDouble(0) != 0;
        default: return fallback;
    }
}

int64_t Value::asInt64(int64_t fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_;
        case Type::Real: {
            // The limit lies just below 2^63, beyond which the cast would be undefined. The cast
            // drops the fraction: -2.7 gives -2.
            if (!std::isfinite(real_) || std::fabs(real_) > 9.2e18) return fallback;
            return static_cast<int64_t>(real_);
        }
        case Type::String: {
            double d = asDouble(static_cast<double>(fallback));
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return fallback;
            return static_cast<int64_t>(d);
        }
        default: return fallback;
    }
}

int Value::asInt(int fallback) const {
    int64_t v = asInt64(fallback);
    // Out-of-range values give the fallback instead of wrapping.
    if (v > INT32_MAX || v < INT32_MIN) return fallback;
    return static_cast<int>(v);
}

double Value::asDouble(double fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: {
            if (str_.empty()) return fallback;
            char* end = nullptr;
            errno = 0;
            double d = std::strtod(str_.c_str(), &end);
            // No digits were read. Trailing text is accepted, so "12px" gives 12.
            if (end == str_.c_str()) return fallback;
            return d;
        }
        default: return fallback;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return str_;
        case Type::Bool: return int_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: {
            char buf[64];
            // 17 significant digits let a double be read back exactly; 0.1 prints as
            // 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", real_);
            return buf;
        }
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : emptyVector(); }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : emptyMap(); }

// Any other type loses its old content here. A reference taken before the Value was copied still
// points at the shared vector, so ask again before writing.
ValueVector& Value::asValueVector() {
    if (type_ != Type::Array) *this = Value(ValueVector{});
    if (vec_.use_count() > 1) vec_ = std::make_shared<ValueVector>(*vec_);  // copy on write
    return *vec_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Dictionary) *this = Value(ValueMap{});
    if (map_.use_count() > 1) map_ = std::make_shared<ValueMap>(*map_);
    return *map_;
}

const Value& Value::operator[](const std::string& key) const {
    // A missing key gives null and inserts nothing, so v["a"]["b"] works when "a" is absent.
    if (!map_) return nullValue();
    auto it = map_->find(key);
    return it == map_->end() ? nullValue() : it->second;
}

bool Value::hasKey(const std::string& key) const { return map_ && map_->count(key) > 0; }

}  // namespace engine
