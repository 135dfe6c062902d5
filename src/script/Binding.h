#pragma once
// How engine functions are registered into Lua: each bind_<area>.cpp holds
// one table of {name, form, handler}; a function set lists the tables.
//
// Fixed-signature functions declare their parameters as letters ('n' number,
// 'i' integer = number truncated toward zero, 'b' boolean) and a result
// kind. registerBindings checks every call against the declaration once,
// for all of them, before the handler runs. Overloaded functions get the
// raw lua_State and read their arguments themselves (BindingHelpers.h).

#include <span>

struct lua_State;
class FixedCall;

using FixedHandler = void (*)(FixedCall& call);
using OverloadedHandler = int (*)(lua_State* L);

enum class BindingResult : unsigned char { None,
    Number,
    Boolean };

// An overloaded function's argument lists as the reference shows them, one
// string per list: "name: type, ...", types number, integer, string (a
// number passes as its text), boolean, any, id (an actor's id); "..." when
// further arguments are ignored.
using BindingForms = std::span<const char* const>;

struct Binding {
    const char* name;
    const char* params; // fixed form's parameter letters; null for the overloaded form
    BindingResult result;
    FixedHandler fixed;
    OverloadedHandler overloaded;
    BindingForms forms = {};          // overloaded only
    const char* returns = nullptr;    // overloaded only: what it answers, null for nothing
    const char* paramNames = nullptr; // fixed only: "x, y", for the reference
};

constexpr Binding fixedBinding(const char* name, const char* params, BindingResult result, FixedHandler handler,
    const char* paramNames = nullptr)
{
    return Binding{name, params, result, handler, nullptr, {}, nullptr, paramNames};
}

constexpr Binding overloadedBinding(const char* name, OverloadedHandler handler, BindingForms forms = {},
    const char* returns = nullptr)
{
    return Binding{name, nullptr, BindingResult::None, nullptr, handler, forms, returns};
}

using BindingTable = std::span<const Binding>;

// A fixed-signature call after its arguments passed the check.
constexpr int kMaxFixedParams = 8;

class FixedCall {
public:
    FixedCall(lua_State* L, const Binding& binding) : L_(L), binding_(binding) {}

    lua_State* lua() const { return L_; }
    const char* name() const { return binding_.name; }

    double number(int k) const { return numbers_[k]; }
    int integer(int k) const { return integers_[k]; }
    bool boolean(int k) const { return booleans_[k]; }

    void returnNumber(double v) { resultNumber_ = v; }
    void returnBoolean(bool b) { resultBoolean_ = b; }

private:
    friend int callFixedBinding(lua_State* L);
    lua_State* L_;
    const Binding& binding_;
    double numbers_[kMaxFixedParams] = {};
    int integers_[kMaxFixedParams] = {};
    bool booleans_[kMaxFixedParams] = {};
    double resultNumber_ = 0.0;
    bool resultBoolean_ = false;
};

// Register every function of `table` as a global of its name.
void registerBindings(lua_State* L, const BindingTable& table);

// A named collection of tables: StageApi and TalkApi. The tables of `base`
// (when given) come first. When `only` is not empty, just those names are
// registered, each taken from the last table that has it, so a reduced set
// picks functions out of the full one and may replace a few of them.
struct FunctionSet {
    std::span<const BindingTable* const> tables;
    std::span<const char* const> only;
    const FunctionSet* base = nullptr;
};

void registerFunctionSet(lua_State* L, const FunctionSet& set);
