/*
 * Words the errors for bad record fields, cutting long keys so a file cannot flood the message.
 */
#include "engine/core/RecordCodec.h"

namespace engine {

namespace {

constexpr size_t kShownKey = 40;

std::string shown(const std::string& key) { return key.size() > kShownKey ? key.substr(0, kShownKey) + "..." : key; }

}  // namespace

// Nested records add one prefix per level, outermost first, giving the path to the bad value.
void throwRecordFieldError(const std::string& field, const FieldError& inner) {
    throw FieldError("record field \"" + shown(field) + "\": " + inner.what());
}

void throwUnknownRecordField(const std::string& key) { throw FieldError("unknown record field \"" + shown(key) + "\""); }

}  // namespace engine
