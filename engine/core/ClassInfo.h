#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Routine;
class FieldContext;

// How one type of field value is read from a file, written to one and carried into a copy.
// Defined for each supported type in FieldCodec.h; include that where a class describes its fields.
template <typename T, typename Enable = void>
struct FieldCodec;

// The life-cycle callbacks a class defines. Only those are ever dispatched to it.
enum Callback : unsigned {
    kCreated = 1u << 0,
    kEnabled = 1u << 1,
    kStarted = 1u << 2,
    kFrameStep = 1u << 3,
    kLateStep = 1u << 4,
    kFixedStep = 1u << 5,
    kDisabled = 1u << 6,
    kDestroyed = 1u << 7,
    kPause = 1u << 8,
    kQuit = 1u << 9,
    kTriggerEnter = 1u << 10,
    kTriggerStay = 1u << 11,
    kTriggerExit = 1u << 12,
    kCollisionEnter = 1u << 13,
    kCollisionStay = 1u << 14,
    kCollisionExit = 1u << 15,
    kBecameVisible = 1u << 16,
    kBecameInvisible = 1u << 17,
    kRootMotion = 1u << 18,
};

// The single argument a method called by name may take.
using MethodArgument = std::variant<std::monostate, int, float, std::string>;

enum class ArgumentKind { None, Int, Float, String };

struct Method {
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component&, const MethodArgument&)> call;
};

// A field of a component class: settable from a scene file, readable by name, and what a copy of
// a component takes from its original (state that is not a field starts afresh in the copy).
struct Field {
    std::string name;
    std::string typeName;  // as a file author would call it: "float", "object", "list of int"
    std::type_index type = typeid(void);
    std::function<void(Component&, const nlohmann::json&, const FieldContext&)> read;  // throws FieldError
    std::function<nlohmann::json(const Component&, const FieldContext&)> write;
    std::function<void(Component& copy, const Component& original)> copy;
    // Points references at their counterparts (in a copy of an object tree).
    std::function<void(Component&, const FieldContext&)> remap;
    std::function<void*(Component&)> address;
};

// What the engine knows of one component class: its name, the callbacks it defines, its
// execution priority, its fields and the methods and routines callable by name.
struct ClassInfo {
    std::string name;
    size_t id = 0;  // order of registration, for tables by class
    std::type_index type = typeid(void);
    unsigned callbacks = 0;
    int priority = 0;
    // Empty when not default-constructible: such a class is neither made from files nor copied.
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::vector<Method>, std::less<>> methods;
    std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;
    std::vector<Field> fields;  // in declaration order, base class first

    const Field* findField(std::string_view fieldName) const;
    bool defines(Callback callback) const { return (callbacks & callback) != 0; }
    // The method of that name taking that kind of argument, else the one taking none.
    const Method* findMethod(std::string_view methodName, ArgumentKind argument = ArgumentKind::None) const;
};

// Handed to a class's static describe(ClassBuilder&) to declare what it offers by name.
// A derived class calls its base's describe first to inherit the base's methods.
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <typename C>
    void method(std::string name, void (C::*fn)()) {
        add(std::move(name), ArgumentKind::None, [fn](Component& c, const MethodArgument&) { (as<C>(c).*fn)(); });
    }
    template <typename C>
    void method(std::string name, void (C::*fn)(int)) {
        add(std::move(name), ArgumentKind::Int,
            [fn](Component& c, const MethodArgument& a) { (as<C>(c).*fn)(std::get<int>(a)); });
    }
    template <typename C>
    void method(std::string name, void (C::*fn)(float)) {
        add(std::move(name), ArgumentKind::Float,
            [fn](Component& c, const MethodArgument& a) { (as<C>(c).*fn)(std::get<float>(a)); });
    }
    template <typename C>
    void method(std::string name, void (C::*fn)(const std::string&)) {
        add(std::move(name), ArgumentKind::String,
            [fn](Component& c, const MethodArgument& a) { (as<C>(c).*fn)(std::get<std::string>(a)); });
    }
    // A field of type M: settable from files, copied with references remapped, readable by name.
    template <typename C, typename M>
    void field(std::string name, M C::*member) {
        Field f;
        f.name = std::move(name);
        f.typeName = FieldCodec<M>::typeName();
        f.type = typeid(M);
        f.read = [member](Component& c, const nlohmann::json& value, const FieldContext& context) {
            FieldCodec<M>::read(value, as<C>(c).*member, context);
        };
        f.write = [member](const Component& c, const FieldContext& context) {
            return FieldCodec<M>::write(static_cast<const C&>(c).*member, context);
        };
        f.copy = [member](Component& copy, const Component& original) {
            as<C>(copy).*member = static_cast<const C&>(original).*member;
        };
        f.remap = [member](Component& c, const FieldContext& context) {
            FieldCodec<M>::remap(as<C>(c).*member, context);
        };
        f.address = [member](Component& c) -> void* { return &(as<C>(c).*member); };
        addField(std::move(f));
    }
    template <typename C>
    void routine(std::string name, Routine (C::*fn)()) {
        info_.routines[std::move(name)] = [fn](Component& c) { return (as<C>(c).*fn)(); };
    }

private:
    template <typename C>
    static C& as(Component& c) {
        return static_cast<C&>(c);
    }
    void add(std::string name, ArgumentKind argument, std::function<void(Component&, const MethodArgument&)> call);
    void addField(Field field);

    ClassInfo& info_;
};

// The closed set of component classes. Classes enter it through classOf<T>(), once each;
// a class registered by name can be made from a scene file.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    const ClassInfo& define(ClassInfo info);
    const ClassInfo* find(std::string_view name) const;
    // Execution priority (default 0): lower runs first. Applies to classes defined before or after.
    void setPriority(std::string_view className, int priority);
    // Every class back to priority 0 (engine reset). The classes themselves stay: components
    // hold references to their entries.
    void resetPriorities();

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
    std::map<std::string, int, std::less<>> priorities_;
};

}  // namespace engine
