/*
 * Converts component fields to and from JSON, with one FieldCodec specialization for each kind of
 * field: read checks the JSON and fills the field or throws, write gives the JSON back, and remap
 * redirects references after an object tree has been copied. Lists hand their elements to the
 * codec of the element type and enumerations borrow the int codec, so the context travels down to
 * references nested inside. Of these codecs, only the one for references calls the context:
 * resolve finds the entity for a file id, idOf does the reverse, and counterpart finds the copy.
 * refTo then fits that entity to the reference's type.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/JsonFloat.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A field value that does not fit its field.
class FieldError : public Failure {
public:
    explicit FieldError(const std::string& what) : Failure(what) {}
};

// Resolves references while a file is read or written, or an object tree is copied.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reading: the object or component that carries this id in the file, or nullptr.
    virtual Entity* resolve(int64_t id) const = 0;
    // Writing: the id in the file of this object, transform or component; 0 when it is not in the file.
    virtual int64_t idOf(EntityId entity) const = 0;
    // Copying: the copy of this original, or nullptr when the original lies outside the copied tree.
    virtual Entity* counterpart(EntityId original) const = 0;
};

// Callers depend on this not returning: after "if (!v) throwFieldError(...)" they dereference the
// optional without another check.
[[noreturn]] void throwFieldError(const char* expected, const nlohmann::json& value);

// Base for values that hold no references. A copied value is already right, so remap has nothing
// to do; the codecs for lists and for Ref define their own.
template <typename T>
struct PlainCodec {
    static void remap(T&, const FieldContext&) {}
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static const char* typeName() { return "bool"; }
    static void read(const nlohmann::json& j, bool& out, const FieldContext&) {
        // Numbers are not taken as truth values: 1 throws "expected bool, got number 1".
        if (!j.is_boolean()) throwFieldError(typeName(), j);
        out = j.get<bool>();
    }
    static nlohmann::json write(bool v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static const char* typeName() { return "int"; }
    static void read(const nlohmann::json& j, int& out, const FieldContext&) {
        const std::optional<int64_t> v = wholeNumberIn(j, INT32_MIN, INT32_MAX);
        // The message tells a wrong size from a wrong kind: 3000000000 is whole but past
        // 2147483647, so it gives "int within 32 bits", while 1.5 and "7" give plain "int".
        if (!v) throwFieldError(j.is_number_integer() ? "int within 32 bits" : typeName(), j);
        out = static_cast<int>(*v);
    }
    static nlohmann::json write(int v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static const char* typeName() { return "float"; }
    static void read(const nlohmann::json& j, float& out, const FieldContext&) {
        const std::optional<float> v = floatNumber(j);
        // 1e39 is a number but larger than a float can hold, so it gets the message about the
        // range; a string gets plain "float".
        if (!v) throwFieldError(j.is_number() ? "float within its range" : typeName(), j);
        out = *v;
    }
    static nlohmann::json write(float v, const FieldContext&) { return jsonFloat(v); }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void read(const nlohmann::json& j, std::string& out, const FieldContext&) {
        if (!j.is_string()) throwFieldError(typeName(), j);
        out = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v, const FieldContext&) { return v; }
};

// Vectors and quaternions are arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
void readNumbers(const nlohmann::json& j, float* out, size_t count, const char* expected);
nlohmann::json writeNumbers(const float* values, size_t count);

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static const char* typeName() { return "vector2"; }
    static void read(const nlohmann::json& j, Vec2& out, const FieldContext&) {
        float v[2];
        // The numbers land in v first, so the field keeps its old value when the array has the
        // wrong length or one entry does not fit. The Vec3 and Quat codecs do the same.
        readNumbers(j, v, 2, typeName());
        out = {v[0], v[1]};
    }
    static nlohmann::json write(Vec2 v, const FieldContext&) {
        const float values[] = {v.x, v.y};
        return writeNumbers(values, 2);
    }
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static const char* typeName() { return "vector3"; }
    static void read(const nlohmann::json& j, Vec3& out, const FieldContext&) {
        float v[3];
        readNumbers(j, v, 3, typeName());
        out = {v[0], v[1], v[2]};
    }
    static nlohmann::json write(Vec3 v, const FieldContext&) {
        const float values[] = {v.x, v.y, v.z};
        return writeNumbers(values, 3);
    }
};

template <>
struct FieldCodec<Quat> : PlainCodec<Quat> {
    static const char* typeName() { return "quaternion"; }
    static void read(const nlohmann::json& j, Quat& out, const FieldContext&) {
        float v[4];
        readNumbers(j, v, 4, typeName());
        out = {v[0], v[1], v[2], v[3]};
    }
    static nlohmann::json write(Quat q, const FieldContext&) {
        const float values[] = {q.x, q.y, q.z, q.w};
        return writeNumbers(values, 4);
    }
};

// Enumerations are stored as their numbers.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static const char* typeName() { return "enumeration number"; }
    static void read(const nlohmann::json& j, E& out, const FieldContext& context) {
        int v = 0;
        // The int codec sets the rules here: 2 is accepted, 2.0 and "2" are refused, and the error
        // then speaks of an int, not of an enumeration number.
        FieldCodec<int>::read(j, v, context);
        out = static_cast<E>(v);
    }
    static nlohmann::json write(E v, const FieldContext&) { return static_cast<int>(v); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return std::string("list of ") + FieldCodec<T>::typeName(); }
    static void read(const nlohmann::json& j, std::vector<T>& out, const FieldContext& context) {
        if (!j.is_array()) throwFieldError("list", j);
        // Elements are read into a separate list that replaces out at the end. If the third of
        // five elements throws, out still holds its former contents.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], values[i], context);
        out = std::move(values);
    }
    static nlohmann::json write(const std::vector<T>& values, const FieldContext& context) {
        nlohmann::json j = nlohmann::json::array();
        for (const T& v : values) j.push_back(FieldCodec<T>::write(v, context));
        return j;
    }
    static void remap(std::vector<T>& values, const FieldContext& context) {
        for (T& v : values) FieldCodec<T>::remap(v, context);
    }
};

// What a reference of type Ref<T> can point at, given the entity a file id or a copy names.
template <typename T>
Ref<T> refTo(Entity* entity) {
    if (!entity) return {};
    // Transform is tested before the general cases because it accepts two kinds of entity: the id
    // of a scene object stands for that object's transform, and the id of a transform stands for
    // itself.
    if constexpr (std::is_same_v<T, Transform>) {
        if (auto* object = dynamic_cast<SceneObject*>(entity)) return Ref<Transform>(object->transform());
        if (auto* transform = dynamic_cast<Transform*>(entity)) return Ref<Transform>(*transform);
        return {};
    } else if constexpr (std::is_base_of_v<Entity, T> && !std::is_base_of_v<Component, T>) {
        T* match = dynamic_cast<T*>(entity);
        return match ? Ref<T>(match, match) : Ref<T>();
    } else {
        // A component, or an interface that components implement.
        auto* component = dynamic_cast<Component*>(entity);
        // T may be an interface that does not derive from Entity, so the component is found first
        // and then cast across to T. The Ref gets both pointers: match to call through, and
        // component as the entity behind it.
        T* match = component ? dynamic_cast<T*>(component) : nullptr;
        return match ? Ref<T>(match, component) : Ref<T>();
    }
}

const char* referenceTypeName(bool toAsset, bool toObject, bool toTransform);

// References: null, {"ref": id} for an object or component of the same file, {"asset": "path"} for an asset.
template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kAsset = std::is_base_of_v<Asset, T>;

    static const char* typeName() {
        return referenceTypeName(kAsset, std::is_same_v<T, SceneObject>, std::is_same_v<T, Transform>);
    }
    static void read(const nlohmann::json& j, Ref<T>& out, const FieldContext& context) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if constexpr (kAsset) {
            if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) throwFieldError(typeName(), j);
            // refTo gives an empty reference both for a null result and for an asset of another
            // type, so one message covers the two cases. By the time it is thrown, out has already
            // been emptied.
            out = refTo<T>(findAsset(j["asset"].get<std::string>()));
            if (!out) throw FieldError("no asset of the right kind at " + shownText(j["asset"].get<std::string>()));
        } else {
            // A missing "ref", a fraction and a quoted number end up alike as nullopt, and so as
            // one error about the expected kind of reference.
            const std::optional<int64_t> ref =
                j.is_object() && j.contains("ref") ? wholeNumberIn(j["ref"], INT64_MIN, INT64_MAX) : std::nullopt;
            if (!ref) throwFieldError(typeName(), j);
            const int64_t id = *ref;
            Entity* target = context.resolve(id);
            if (!target) throw FieldError("dangling id " + std::to_string(id));
            out = refTo<T>(target);
            // The id exists in the file but names the wrong kind of entity, for example a scene
            // object where a component is wanted.
            if (!out) throw FieldError("id " + std::to_string(id) + " is not " + typeName());
        }
    }
    static nlohmann::json write(const Ref<T>& ref, const FieldContext& context) {
        if (!ref) return nullptr;
        if constexpr (kAsset) {
            return {{"asset", ref->path()}};
        } else {
            const int64_t id = context.idOf(ref.entityId());
            // A target outside the file has id 0 and is written as null, so the reference is empty
            // when read back instead of failing as a dangling id.
            return id == 0 ? nlohmann::json(nullptr) : nlohmann::json{{"ref", id}};
        }
    }
    static void remap(Ref<T>& ref, const FieldContext& context) {
        // Assets are not part of a copied tree, so references to them stay as they are. A
        // reference to an entity moves to its copy if there is one; without a counterpart it keeps
        // pointing at the original outside the tree.
        if constexpr (!kAsset) {
            if (!ref) return;
            if (Entity* copy = context.counterpart(ref.entityId())) ref = refTo<T>(copy);
        }
    }
};

// Reads a field by name; a Failure when the class has no such field of that type.
template <typename T>
T& fieldByName(Component& component, std::string_view name) {
    const Field* field = component.classInfo().findField(name);
    // The type must match exactly: asking for a float on an int field throws, with no conversion.
    // The cast below relies on this check, since reading the address as another type would be
    // undefined behaviour.
    if (!field || field->type != typeid(T)) {
        throw Failure(component.className() + " has no field \"" + std::string(name) + "\" of that type");
    }
    return *static_cast<T*>(field->address(component));
}

}  // namespace engine
