#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

// The fields of a plain record (a struct held in a component's field), declared once in the
// record's `static void describeRecord(RecordFields<R>&)`. With that, the record reads from and
// writes to files as a JSON object of its fields by name, and its references follow copies.
template <typename R>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<void(R&, const nlohmann::json&, const FieldContext&)> read;
        std::function<nlohmann::json(const R&, const FieldContext&)> write;
        std::function<void(R&, const FieldContext&)> remap;
    };

    template <typename M>
    void field(std::string name, M R::*member) {
        entries_.push_back({std::move(name),
                            [member](R& r, const nlohmann::json& j, const FieldContext& c) {
                                FieldCodec<M>::read(j, r.*member, c);
                            },
                            [member](const R& r, const FieldContext& c) { return FieldCodec<M>::write(r.*member, c); },
                            [member](R& r, const FieldContext& c) { FieldCodec<M>::remap(r.*member, c); }});
    }

    const std::vector<Entry>& entries() const { return entries_; }

    static const RecordFields& of() {
        static const RecordFields fields = [] {
            RecordFields f;
            R::describeRecord(f);
            return f;
        }();
        return fields;
    }

private:
    std::vector<Entry> entries_;
};

template <typename R>
inline constexpr bool kIsRecord = requires(RecordFields<R>& fields) { R::describeRecord(fields); };

[[noreturn]] void throwRecordFieldError(const std::string& field, const FieldError& inner);
[[noreturn]] void throwUnknownRecordField(const std::string& key);

// A record in a file: {"field": value, ...}; fields left out keep the record's defaults, and a key
// that names no field is refused.
template <typename R>
struct FieldCodec<R, std::enable_if_t<kIsRecord<R>>> {
    static const char* typeName() { return "record"; }
    static void read(const nlohmann::json& j, R& out, const FieldContext& context) {
        if (!j.is_object()) throwFieldError(typeName(), j);
        R value = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* entry = find(it.key());
            if (!entry) throwUnknownRecordField(it.key());
            try {
                entry->read(value, it.value(), context);
            } catch (const FieldError& e) {
                throwRecordFieldError(it.key(), e);
            }
        }
        out = std::move(value);
    }
    static nlohmann::json write(const R& value, const FieldContext& context) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& entry : RecordFields<R>::of().entries()) j[entry.name] = entry.write(value, context);
        return j;
    }
    static void remap(R& value, const FieldContext& context) {
        for (const auto& entry : RecordFields<R>::of().entries()) entry.remap(value, context);
    }

private:
    static const typename RecordFields<R>::Entry* find(const std::string& name) {
        for (const auto& entry : RecordFields<R>::of().entries()) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
};

}  // namespace engine
