#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/World.h"
#include "engine/data/Data.h"

// Plain records as JSON files, one per name. A record type gives nlohmann's to_json and from_json
// (missing members keep their defaults); floats go through engine::jsonFloat.
class JsonMgr {
public:
    static JsonMgr& Instance();

    // Written atomically to "<persistent-data>/<name>.json". Names hold letters, digits, '_' and '-' only.
    template <typename T>
    void SvaeData(const T& record, const std::string& name) {
        engine::records().save(name, nlohmann::json(record));
    }

    // The streaming-assets file first, then the persistent-data one; a missing or damaged file
    // gives a record with every field at its default.
    template <typename T>
    T LoadData(const std::string& name) {
        const std::optional<nlohmann::json> stored = engine::records().load(name);
        if (!stored) return T{};
        try {
            return stored->get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::log().error("record \"" + name + "\" does not fit its type: " + e.what());
            return T{};
        }
    }

private:
    JsonMgr() = default;
    static JsonMgr instacne;
};
