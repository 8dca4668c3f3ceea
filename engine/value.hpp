// Named variables of an entity kind, kept in a plain struct per kind and described by a
// field table, so that dumps, scripts and a change of kind can reach them by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/types.hpp"

namespace quillo {

// A reference to another entity, checked for "no longer exists" through the world.
struct EntityRef {
    EntityId id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const EntityRef&, const EntityRef&) = default;
};

struct Value {
    enum class Type { Number, Ref, Text };
    Type type = Type::Number;
    double number = 0;
    EntityId ref = 0;
    std::string text;

    static Value num(double n) { return {Type::Number, n, 0, {}}; }
    static Value reference(EntityId id) { return {Type::Ref, 0, id, {}}; }
    static Value str(std::string s) { return {Type::Text, 0, 0, std::move(s)}; }
};

struct KindVars {
    virtual ~KindVars() = default;
};

// Stands for a struct of kind variables in checks: one address per type, usable while the type is
// only declared.
using VarsType = const void*;
template <class T>
VarsType varsType() {
    static const char key = 0;
    return &key;
}

struct VarField {
    std::string name;
    std::function<Value(const KindVars&)> get;
    std::function<void(KindVars&, const Value&)> set;
};

struct VarTable {
    VarsType type = nullptr;  // the struct `make` makes; null for a kind without variables
    std::function<std::unique_ptr<KindVars>()> make;
    std::function<std::unique_ptr<KindVars>(const KindVars&)> copy;
    std::vector<VarField> fields;

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> of();
};

template <class T>
class VarTable::Builder {
public:
    template <class M>
    Builder& field(std::string name, M T::*member) {
        VarField f;
        f.name = std::move(name);
        f.get = [member](const KindVars& v) { return toValue(static_cast<const T&>(v).*member); };
        f.set = [member](KindVars& v, const Value& value) { fromValue(static_cast<T&>(v).*member, value); };
        table_.fields.push_back(std::move(f));
        return *this;
    }
    operator VarTable() const { return table_; }  // NOLINT: a builder reads best without a build() call

private:
    friend struct VarTable;
    VarTable table_;

    static Value toValue(double v) { return Value::num(v); }
    static Value toValue(int v) { return Value::num(v); }
    static Value toValue(const EntityRef& v) { return Value::reference(v.id); }
    static Value toValue(const std::string& v) { return Value::str(v); }
    static void fromValue(double& v, const Value& x) { v = x.number; }
    static void fromValue(int& v, const Value& x) { v = static_cast<int>(x.number); }
    static void fromValue(EntityRef& v, const Value& x) { v.id = x.ref; }
    static void fromValue(std::string& v, const Value& x) { v = x.text; }
};

template <class T>
VarTable::Builder<T> VarTable::of() {
    static_assert(std::is_base_of_v<KindVars, T>);
    Builder<T> b;
    b.table_.type = varsType<T>();
    b.table_.make = [] { return std::make_unique<T>(); };
    b.table_.copy = [](const KindVars& v) { return std::make_unique<T>(static_cast<const T&>(v)); };
    return b;
}

}  // namespace quillo
