// A loosely typed value: null, bool, integer, real, string, array or dictionary.
// Property lists and layout files read into it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    Value() = default;
    explicit Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0), real_(b ? 1 : 0) {}
    explicit Value(int i) : Value(static_cast<int64_t>(i)) {}
    explicit Value(int64_t i) : type_(Type::Integer), int_(i), real_(static_cast<double>(i)) {}
    explicit Value(double d) : type_(Type::Real), int_(static_cast<int64_t>(d)), real_(d) {}
    explicit Value(std::string s) : type_(Type::String), str_(std::move(s)) {}
    explicit Value(const char* s) : type_(Type::String), str_(s) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Conversions are lenient: numbers and bools convert into each other, strings are parsed
    // ("true"/"yes"/non-zero are true); anything else gives the fallback.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    std::string asString() const;

    // Empty containers for any other type; the mutable forms first turn any other type into
    // an empty container of the asked kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Member of a dictionary, or a null value.
    const Value& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;

private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0;
    std::string str_;
    std::shared_ptr<ValueVector> vec_;
    std::shared_ptr<ValueMap> map_;
};

}  // namespace engine
